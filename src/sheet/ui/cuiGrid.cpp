#include "sheet/ui/cuiGrid.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellPainter.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiKeys.h"

namespace {

cmcSheetModel::Button ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return cmcSheetModel::Button::kRight;
    case Qt::MiddleButton:
      return cmcSheetModel::Button::kMiddle;
    default:
      return cmcSheetModel::Button::kLeft;
  }
}

}  // namespace

cuiGrid::cuiGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("Grid");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &cuiGrid::ScrollBarMoved);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &cuiGrid::ScrollBarMoved);
  scrollTimer_.setInterval(kTimedScrollMs);
  connect(&scrollTimer_, &QTimer::timeout, this, &cuiGrid::TimedScroll);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

QSize cuiGrid::ClientSize() const {
  // A sheet that fits whole inside the frame needs no scroll bars: shown ones must not
  // keep themselves by the room they take.
  const QSize inside = contentsRect().size();
  if (model_ && model_->Layout().GridWidth() <= inside.width() && model_->Layout().GridHeight() <= inside.height())
    return inside;
  return viewport()->size();
}

void cuiGrid::SetModel(cmcSheetModel* model) {
  model_ = model;
  sizingCol_ = -1;
  scrollTimer_.stop();
  if (model_) {
    const QSize client = ClientSize();
    model_->SetClientSize(client.width(), client.height());
    if (hasFocus()) model_->FocusChanged(true);
  }
  LayoutChanged();
}

void cuiGrid::LayoutChanged() {
  if (model_) {
    const QSize client = ClientSize();
    model_->SetClientSize(client.width(), client.height());
  }
  SyncScrollBars();
  viewport()->update();
}

void cuiGrid::Scrolled() {
  SyncScrollBars();
  viewport()->update();
}

void cuiGrid::RepaintCell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (!r.isEmpty()) viewport()->update(r);
}

QRect cuiGrid::CellRect(int col, int row) const {
  if (!model_) return {};
  return cuiCellPainter::Rect(model_->Layout().CellRect(col, row));
}

void cuiGrid::SyncScrollBars() {
  syncing_ = true;
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  if (!model_) {
    h->setRange(0, 0);
    v->setRange(0, 0);
  } else {
    const cmcSheetLayout& l = model_->Layout();
    h->setRange(l.FixedCols(), l.MaxLeftCol());
    h->setPageStep(std::max(l.VisibleColCount(), 1));
    h->setValue(l.LeftCol());
    v->setRange(l.FixedRows(), l.MaxTopRow());
    v->setPageStep(std::max(l.VisibleRowCount(), 1));
    v->setValue(l.TopRow());
  }
  syncing_ = false;
}

void cuiGrid::ScrollBarMoved() {
  if (syncing_ || !model_) return;
  model_->ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void cuiGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  if (!model_) {
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    return;
  }
  cuiCellPainter(painter, measure_)
      .PaintSheet(*model_, cuiCellStyle::PaintView(palette(), model_->Focused()), event->rect());
}

void cuiGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  LayoutChanged();
}

bool cuiGrid::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      key->accept();
      keyPressEvent(key);
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      if (!key->isAccepted()) focusNextPrevChild(!back);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void cuiGrid::keyPressEvent(QKeyEvent* event) {
  if (!model_) return QAbstractScrollArea::keyPressEvent(event);
  if (keyFilter_ && keyFilter_(event)) return;
  if (cuiKeys::OpensPopupMenu(*event)) {
    // At the current cell, as a right click there would open it.
    const QRect cell = CellRect(model_->Col(), model_->Row());
    emit popupMenuRequested(viewport()->mapToGlobal(cell.isEmpty() ? QPoint() : cell.bottomLeft()));
    return;
  }
  const int vk = cuiKeys::VirtualKey(*event);
  if (vk && model_->KeyDown(vk, cuiKeys::Modifiers(event->modifiers()))) return;
  if (const int character = cuiKeys::Character(*event)) {
    model_->KeyPress(character);
    return;
  }
  event->ignore();
}

void cuiGrid::keyReleaseEvent(QKeyEvent* event) {
  if (model_ && !event->isAutoRepeat()) model_->KeyUp();
}

void cuiGrid::mousePressEvent(QMouseEvent* event) {
  if (!model_) return;
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    sizingCol_ = model_->SizingColumn(at.x(), at.y());
    if (sizingCol_ >= 0) {
      const cmcSheetLayout& l = model_->Layout();
      sizingStart_ = l.CellRect(sizingCol_, l.MouseCoord(0, at.y()).row).left;
      return;
    }
  }
  if (model_->MouseDown(ButtonOf(event->button()), at.x(), at.y(), cuiKeys::Modifiers(event->modifiers())))
    emit popupMenuRequested(event->globalPosition().toPoint());
}

void cuiGrid::mouseReleaseEvent(QMouseEvent* event) {
  scrollTimer_.stop();
  if (!model_) return;
  if (sizingCol_ >= 0) {
    sizingCol_ = -1;
    model_->SaveColumnWidths();
    return;
  }
  model_->MouseUp(ButtonOf(event->button()));
}

void cuiGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!model_) return;
  const QPoint at = event->position().toPoint();
  if (sizingCol_ >= 0) {
    model_->ResizeColumn(sizingCol_, at.x() - sizingStart_);
    return;
  }
  viewport()->setCursor(model_->SizingColumn(at.x(), at.y()) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
  const QRect inside = viewport()->rect();
  if ((event->buttons() & Qt::LeftButton) && !inside.contains(at)) {
    scrollDx_ = at.x() < 0 ? -1 : at.x() >= inside.width() ? 1 : 0;
    scrollDy_ = at.y() < 0 ? -1 : at.y() >= inside.height() ? 1 : 0;
    if (!scrollTimer_.isActive()) scrollTimer_.start();
    return;
  }
  scrollTimer_.stop();
  model_->MouseMove(at.x(), at.y());
}

void cuiGrid::TimedScroll() {
  if (model_ && (scrollDx_ || scrollDy_)) model_->TimedScroll(scrollDx_, scrollDy_);
}

void cuiGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!model_ || event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  model_->DoubleClick(at.x(), at.y());
}

void cuiGrid::wheelEvent(QWheelEvent* event) {
  if (!model_) return;
  wheelRest_ += event->angleDelta().y();
  // One cursor step per notch; the model records the direction.
  while (std::abs(wheelRest_) >= QWheelEvent::DefaultDeltasPerStep) {
    const int step = wheelRest_ > 0 ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= step;
    model_->Wheel(step);
  }
  event->accept();
}

namespace {

// A popup menu, or the menu bar opened from the keyboard (Alt+E), takes the focus only
// while it is open: the sheet keeps its popup menu, which fills the Edit menu.
bool MenuFocus(const QFocusEvent& event) {
  return event.reason() == Qt::PopupFocusReason || event.reason() == Qt::MenuBarFocusReason;
}

}  // namespace

void cuiGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  menuHeld_ = false;
  if (model_ && !MenuFocus(*event)) model_->FocusChanged(true);
  viewport()->update();
}

void cuiGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  menuHeld_ = event->reason() == Qt::MenuBarFocusReason;
  if (model_ && !MenuFocus(*event)) model_->FocusChanged(false);
  viewport()->update();
}

void cuiGrid::FocusMoved(QWidget* now) {
  // The menu bar handed the focus on elsewhere, not back to the grid: the sheet has lost it.
  if (!menuHeld_ || now == this || qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now)) return;
  menuHeld_ = false;
  if (model_) model_->FocusChanged(false);
  viewport()->update();
}

bool cuiGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip || !model_ || !toolTips_) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const cmcSheetCoord cell = model_->Layout().MouseCoord(help->pos().x(), help->pos().y());
  const QString text = cell.col >= 0 && cell.row >= 0 ? toolTips_(cell.col, cell.row) : QString();
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, viewport(), CellRect(cell.col, cell.row));
  }
  return true;
}

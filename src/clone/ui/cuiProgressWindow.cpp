#include "clone/ui/cuiProgressWindow.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

cuiProgressWindow::cuiProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      owner_(owner) {
  setObjectName("CloneProgress");
  setWindowTitle(QStringLiteral("Cloning"));
  const QSize bar(kBoxWidth + 2 * kBevel, kBoxHeight + 2 * kBevel);
  // Room beside the bar for a long text: a percentage of three digits and an hour and more left.
  const int text = fontMetrics().horizontalAdvance(QStringLiteral("100%, 99:59 left"));
  setFixedSize(bar + QSize(kMargin + kTextGap + text, kMargin));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect cuiProgressWindow::Box() const { return {kBarLeft + kBevel, kBarTop + kBevel, kBoxWidth, kBoxHeight}; }

void cuiProgressWindow::Open() {
  filled_ = 0;
  summary_ = QString::fromStdString(indCloneProgress::Summary(0, 0, 0));
  closing_ = false;
  // Centred over the main window, on its screen.
  const QWidget* over = owner_ ? owner_->window() : nullptr;
  QRect area = over ? over->frameGeometry() : QRect();
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  if (area.isEmpty() && screen) area = screen->availableGeometry();
  QRect frame(QPoint(), size());
  frame.moveCenter(area.center());
  if (screen) {
    const QRect work = screen->availableGeometry();
    frame.moveLeft(std::clamp(frame.left(), work.left(), std::max(work.left(), work.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), work.top(), std::max(work.top(), work.bottom() - frame.height() + 1)));
  }
  move(frame.topLeft());
  show();
  raise();
}

void cuiProgressWindow::Update(int transferred, int total, int filled, uint32_t elapsedMs) {
  const QString summary = QString::fromStdString(indCloneProgress::Summary(transferred, total, elapsedMs));
  if (filled == filled_ && summary == summary_) return;
  filled_ = filled;
  summary_ = summary;
  update();
}

void cuiProgressWindow::Close() {
  closing_ = true;
  hide();
  closing_ = false;
}

void cuiProgressWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor window = palette().color(QPalette::Base);
  const QColor highlight = palette().color(QPalette::Highlight);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const QRect box = Box();
  qDrawShadePanel(&painter, box.adjusted(-kBevel, -kBevel, kBevel, kBevel), palette(), true, kBevel);
  const int segment = box.width() / kSegments;
  painter.fillRect(box, window);
  for (int i = 0; i < kSegments; ++i) {
    const QRect cell(box.left() + i * segment, box.top(), segment, box.height());
    painter.fillRect(cell, i < filled_ ? highlight : window);
    // The rightmost column of every segment stays in the window colour: the gap.
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), window);
  }
  const QRect beside(box.right() + kBevel + kTextGap + 1, box.top() - kBevel, width(), box.height() + 2 * kBevel);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(beside, Qt::AlignLeft | Qt::AlignVCenter, summary_);
}

void cuiProgressWindow::closeEvent(QCloseEvent* event) {
  if (closing_)
    event->accept();
  else
    event->ignore();
}

void cuiProgressWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes nothing here: the exchange runs to its end.
  event->accept();
}

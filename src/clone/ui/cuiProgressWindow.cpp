#include "clone/ui/cuiProgressWindow.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "sheet/ui/cuiDialogFrame.h"

#include "sheet/ui/cuiCellStyle.h"

cuiProgressWindow::cuiProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      owner_(owner) {
  setObjectName("CloneProgress");
  setWindowTitle(QStringLiteral("Cloning"));
  setFont(cuiCellStyle::SystemFont());
  setAttribute(Qt::WA_OpaquePaintEvent);
  Resize();
}

int cuiProgressWindow::PhaseHeight() const { return phase_.isEmpty() ? 0 : fontMetrics().height() + kBarTop; }

void cuiProgressWindow::Resize() {
  const QSize bar(kBoxWidth + 2 * kBevel, kBoxHeight + 2 * kBevel);
  // Wide enough for the phase's name, the bar centred under it.
  const int width = std::max(bar.width() + kMargin, fontMetrics().horizontalAdvance(phase_) + 2 * kBarLeft);
  setFixedSize(width, bar.height() + kMargin + PhaseHeight());
}

QRect cuiProgressWindow::Box() const {
  const int left = phase_.isEmpty() ? kBarLeft : (width() - kBoxWidth - 2 * kBevel) / 2;
  return {left + kBevel, kBarTop + PhaseHeight() + kBevel, kBoxWidth, kBoxHeight};
}

void cuiProgressWindow::SetPhase(const std::string& name) {
  const QString phase = QString::fromStdString(name);
  if (phase == phase_) return;
  phase_ = phase;
  Resize();
  update();
}

void cuiProgressWindow::Open() {
  filled_ = 0;
  closing_ = false;
  cuiDialogFrame::Centre(*this, owner_);
  show();
  raise();
}

void cuiProgressWindow::Update(int, int, int filled) {
  if (filled == filled_) return;
  filled_ = filled;
  update(Box());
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
  if (!phase_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect line(kBarLeft, kBarTop, width() - 2 * kBarLeft, fontMetrics().height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, phase_);
  }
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

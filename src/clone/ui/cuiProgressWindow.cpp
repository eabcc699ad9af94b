/*
 * Draws the clone progress window from the state stored by the indCloneProgress calls. Open resets
 * the state and shows the window. Update and SetPhase store values and repaint only when something
 * visible changed; SetPhase also resizes for the phase line. paintEvent draws the phase line, the
 * bar and the summary from filled_, phase_ and summary_. Close sets closing_ while hiding, so
 * closeEvent accepts only then.
 */
#include "clone/ui/cuiProgressWindow.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiDialogFrame.h"

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimise or
// maximise buttons.
cuiProgressWindow::cuiProgressWindow(QWidget* owner, std::function<QString()> caption)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      owner_(owner),
      caption_(std::move(caption)) {
  setObjectName("CloneProgress");
  setWindowTitle(QStringLiteral("Cloning"));
  setFont(cuiCellStyle::SystemFont());
  // paintEvent fills the whole rectangle, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Resize();
}

// One text line plus the kBarTop gap; 0 with no phase, so the bar moves up.
int cuiProgressWindow::PhaseHeight() const { return phase_.isEmpty() ? 0 : fontMetrics().height() + kBarTop; }

// Example: the bar is 256 + 2 = 258 by 14 + 2 = 16 pixels, so the window is 16 + 32 pixels high
// with no phase, plus one line and 8 pixels with one.
void cuiProgressWindow::Resize() {
  const QSize bar(kBoxWidth + 2 * kBevel, kBoxHeight + 2 * kBevel);
  // Room beside the bar for a long text: a percentage of three digits and an hour and more left.
  const int text = fontMetrics().horizontalAdvance(QStringLiteral("100%, 99:59 left"));
  // Wide enough for the phase's name above the bar too.
  const int width =
      std::max(bar.width() + kMargin + kTextGap + text, fontMetrics().horizontalAdvance(phase_) + 2 * kBarLeft);
  setFixedSize(width, bar.height() + kMargin + PhaseHeight());
}

// Moved down by PhaseHeight, so the bar sits below the phase line when there is one.
QRect cuiProgressWindow::Box() const {
  return {kBarLeft + kBevel, kBarTop + PhaseHeight() + kBevel, kBoxWidth, kBoxHeight};
}

void cuiProgressWindow::SetPhase(const std::string& name) {
  const QString phase = cuiCellStyle::Text(name);
  // An unchanged phase skips the resize and the repaint.
  if (phase == phase_) return;
  phase_ = phase;
  Resize();
  update();
}

void cuiProgressWindow::Open() {
  if (caption_) setWindowTitle(caption_());
  // Clears the last run's fill and summary, so a reopened window starts empty.
  filled_ = 0;
  summary_ = cuiCellStyle::Text(indCloneProgress::Summary(0, 0, 0));
  closing_ = false;
  cuiDialogFrame::Centre(*this, owner_);
  show();
  raise();
}

void cuiProgressWindow::Update(int transferred, int total, int filled, uint32_t elapsedMs) {
  const QString summary = cuiCellStyle::Text(indCloneProgress::Summary(transferred, total, elapsedMs));
  // No repaint when neither the fill nor the text changed.
  if (filled == filled_ && summary == summary_) return;
  filled_ = filled;
  summary_ = summary;
  update();
}

void cuiProgressWindow::Close() {
  // closing_ is true only while hide runs, so closeEvent accepts a close only during this call.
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
  // kBoxWidth is 256; with 32 segments each one is 8 pixels, drawn as 7 filled and 1 gap.
  const int segment = box.width() / kSegments;
  painter.fillRect(box, window);
  for (int i = 0; i < kSegments; ++i) {
    const QRect cell(box.left() + i * segment, box.top(), segment, box.height());
    // filled_ counts segments from the left; the remaining segments stay in the window colour.
    painter.fillRect(cell, i < filled_ ? highlight : window);
    // The rightmost column of every segment stays in the window colour: the gap.
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), window);
  }
  // The text starts kTextGap plus one pixel past the bevel and runs to the window's right edge.
  const QRect beside(box.right() + kBevel + kTextGap + 1, box.top() - kBevel, width(), box.height() + 2 * kBevel);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(beside, Qt::AlignLeft | Qt::AlignVCenter, summary_);
}

void cuiProgressWindow::closeEvent(QCloseEvent* event) {
  // Any other close request, from the window manager or a shortcut, is ignored.
  if (closing_)
    event->accept();
  else
    event->ignore();
}

void cuiProgressWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes nothing here: the exchange runs to its end.
  event->accept();
}

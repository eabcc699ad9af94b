/*
 * Creates the panel as a child of the status bar, where AddTo inserts and shows it. FitWidth fixes
 * the width from the current font's metrics, so a new text or a font change reruns it, and
 * sizeHint returns that fixed width with the font's height plus 6 pixels.
 */
#include "shell/ui/cuiMakerPanel.h"

#include <QEvent>
#include <QPainter>

#include "shell/ui/cuiStatusBar.h"

namespace {

const QColor kBackground(128, 0, 0);

}  // namespace

cuiMakerPanel* cuiMakerPanel::AddTo(cuiStatusBar& bar, const QString& text) {
  auto* panel = new cuiMakerPanel(text, &bar);
  bar.InsertBeforeLast(panel);
  panel->show();
  return panel;
}

cuiMakerPanel::cuiMakerPanel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setObjectName("StatusMaker");
  FitWidth();
}

void cuiMakerPanel::SetText(const QString& text) {
  text_ = text;
  FitWidth();
  update();
}

void cuiMakerPanel::FitWidth() {
  const QFontMetrics metrics = fontMetrics();
  // For a text 100 pixels wide and an "XX" 16 pixels wide, the width is fixed at 116.
  setFixedWidth(metrics.horizontalAdvance(text_) + metrics.horizontalAdvance(QStringLiteral("XX")));
}

QSize cuiMakerPanel::sizeHint() const { return {width(), fontMetrics().height() + 6}; }

void cuiMakerPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitWidth();
  QWidget::changeEvent(event);
}

void cuiMakerPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.setPen(Qt::white);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

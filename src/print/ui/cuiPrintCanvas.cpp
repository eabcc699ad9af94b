/*
 * Draws a printed page through the shared cell painter and resolves every colour against a fixed
 * paper palette rather than the desktop's.
 */
#include "print/ui/cuiPrintCanvas.h"

#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiQtMeasure.h"

cuiPrintCanvas::cuiPrintCanvas(QPainter& painter, const cuiQtMeasure& measure)
    : painter_(painter), measure_(measure), cells_(painter, measure, &Paper()) {}

const QPalette& cuiPrintCanvas::Paper() {
  // Built once on first use and shared by every canvas. The same colours are set in all three
  // colour groups, so a painter's widget state never changes them.
  static const QPalette paper = [] {
    QPalette p(QColor(0xF0, 0xF0, 0xF0), QColor(Qt::white));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Text, Qt::black);
      p.setColor(group, QPalette::WindowText, Qt::black);
      p.setColor(group, QPalette::ButtonText, Qt::black);
      p.setColor(group, QPalette::Base, Qt::white);
      p.setColor(group, QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
      p.setColor(group, QPalette::HighlightedText, Qt::white);
      p.setColor(group, QPalette::PlaceholderText, QColor(0x6D, 0x6D, 0x6D));
    }
    return p;
  }();
  return paper;
}

void cuiPrintCanvas::Text(const std::string& text, const cmcCellFont& font, int x, int y) {
  painter_.save();
  const QFont qfont = cuiCellStyle::Font(font);
  painter_.setFont(qfont);
  painter_.setPen(cuiCellStyle::Colour(font.colour, Paper()));
  // y is the top of the line; adding the font's ascent gives the baseline the text sits on.
  cells_.DrawText(QPointF(x, y + measure_.Ascent(font)), qfont, cuiCellStyle::Text(text));
  painter_.restore();
}

void cuiPrintCanvas::Fill(const cmcSheetRect& rect, uint32_t colour) {
  painter_.fillRect(cuiCellPainter::Rect(rect), cuiCellStyle::Colour(colour, Paper()));
}

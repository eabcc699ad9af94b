#pragma once
// A printed page drawn on any QPainter in the page's pixels: the cells through the
// sheets' one cell painter, the frame's texts and bars. System colours resolve to a
// light palette, the colours of paper, whatever the desktop's theme: a dark theme's
// light text would vanish on white paper.
#include <QPainter>
#include <QPalette>

#include "print/cmcPrintCanvas.h"
#include "sheet/ui/cuiCellPainter.h"

class cuiQtMeasure;

class cuiPrintCanvas : public cmcPrintCanvas {
 public:
  // measure: gives the text lines' ascents; any measure of the page's fonts will do.
  cuiPrintCanvas(QPainter& painter, const cuiQtMeasure& measure);

  // Texts drawn as outlines, for a page shown at another scale than it is laid out.
  void SetTextAsOutlines(bool outlines) { cells_.SetTextAsOutlines(outlines); }

  void Cell(const cmcCellPaintPlan& plan) override { cells_.Paint(plan); }
  void Text(const std::string& text, const cmcCellFont& font, int x, int y) override;
  void Fill(const cmcSheetRect& rect, uint32_t colour) override;

  // The colours of paper: black text on white.
  static const QPalette& Paper();

 private:
  QPainter& painter_;
  const cuiQtMeasure& measure_;
  cuiCellPainter cells_;
};

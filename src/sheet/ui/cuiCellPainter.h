#pragma once
// Paints what the sheet model plans, on any QPainter: a widget, an image, a printer
// page. One cell is its plan drawn in order (background, the bottom band, what the
// value layer drew, rules, text lines, the warning or error mark); a sheet is every
// cell its layout shows in a region, on the grid's colour. Rules and marks are filled
// rectangles and paths, so a scaled device draws them as sharply as it can.
#include <QPainter>
#include <QPalette>
#include <QRect>

#include "sheet/cmcCellPaintPlan.h"

class cmcSheetModel;
class cuiQtMeasure;

class cuiCellPainter {
 public:
  // measure: the one the sheet was built with (ascents for the text lines). System
  // colours come from the palette given (printing gives paper's), else the application's.
  cuiCellPainter(QPainter& painter, const cuiQtMeasure& measure, const QPalette* palette = nullptr)
      : painter_(painter), measure_(measure), palette_(palette) {}

  void Paint(const cmcCellPaintPlan& plan);
  // Draws texts as the outlines of their glyphs, scaled exactly with the painter: a
  // page laid out at the printer's resolution and shown smaller keeps its texts'
  // widths, where text drawn at the small size would be hinted wider.
  void SetTextAsOutlines(bool outlines) { outlines_ = outlines; }
  // One line of text in the font and the pen's colour, its base line at the point.
  void DrawText(const QPointF& at, const QFont& font, const QString& text);
  // Every cell of the sheet's layout that meets the region (client coordinates).
  void PaintSheet(cmcSheetModel& sheet, const cmcCellPaintPlan::View& view, const QRect& region);

  static QRect Rect(const cmcSheetRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

 private:
  void PaintMark(const cmcCellPaintPlan& plan);
  QColor Colour(uint32_t colour) const;

  QPainter& painter_;
  const cuiQtMeasure& measure_;
  const QPalette* palette_;
  bool outlines_ = false;
};

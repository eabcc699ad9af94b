/*
 * Draws cell paint plans and whole sheets on whatever QPainter it was given. Paint draws one plan
 * in layers inside its cell's clip, with colours resolved through the optional palette. PaintSheet
 * picks the fixed and scrolled rows and columns that the layout shows and paints each cell meeting
 * the region. DrawText switches between real text and filled glyph outlines according to
 * outlines_. PaintMark adds the warning or error sign last, over everything else.
 */
#include "sheet/ui/cuiCellPainter.h"

#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiQtMeasure.h"

QColor cuiCellPainter::Colour(uint32_t colour) const {
  return palette_ ? cuiCellStyle::Colour(colour, *palette_) : cuiCellStyle::Colour(colour);
}

void cuiCellPainter::Paint(const cmcCellPaintPlan& plan) {
  // Empty cells draw nothing, not even the background.
  if (plan.rect.Empty()) return;
  QPainter& p = painter_;
  // The save and restore around the plan keep the clip, pen, brush and font from leaking into the
  // next cell.
  p.save();
  const QRect rect = Rect(plan.rect);
  p.setClipRect(rect);
  p.fillRect(rect, Colour(plan.background));
  if (plan.band) {
    // The band grows upward from the exclusive bottom edge. For a 40-pixel cell at 25 percent it
    // is 10 pixels tall, ending exactly at the cell's bottom.
    const int height = plan.rect.Height() * plan.band->percent / 100;
    p.fillRect(QRect(rect.left(), plan.rect.bottom - height, rect.width(), height), Colour(plan.band->colour));
  }
  if (!plan.polygons.empty()) {
    // Smoothing is on only for polygons and is switched off again so that later rules and text
    // stay pixel-aligned.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const cmcCellPaintPlan::Polygon& polygon : plan.polygons) {
      QPolygonF points;
      for (const cmcCanvasPoint& point : polygon.points) points << QPointF(point.x, point.y);
      const QColor colour = Colour(polygon.colour);
      p.setPen(QPen(colour, 1));
      p.setBrush(colour);
      p.drawPolygon(points);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  const QColor rule = Colour(plan.ruleColour);
  // QRect from two points includes both corners, so a rule from (0, 5) to (9, 5) fills a 10x1
  // strip.
  for (const cmcCellPaintPlan::Rule& r : plan.rules) p.fillRect(QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2)), rule);
  if (!plan.lines.empty()) {
    const QFont font = cuiCellStyle::Font(plan.font);
    p.setFont(font);
    p.setPen(Colour(plan.textColour));
    // Line y values are tops, and the font's ascent moves each one down to the baseline that
    // drawText expects.
    const double ascent = measure_.Ascent(plan.font);
    for (const cmcCellPaintPlan::Line& line : plan.lines)
      if (!line.text.empty()) DrawText(QPointF(line.x, line.y + ascent), font, cuiCellStyle::Text(line.text));
  }
  // The text under a drawn name: real text in a PDF, found and copied by a reader but
  // never seen. A page drawn as outlines shows only what is seen.
  if (!plan.hidden.empty() && !outlines_) {
    const QFont font = cuiCellStyle::Font(plan.font);
    p.setFont(font);
    // A fully transparent pen leaves the text selectable in the output but invisible. It goes
    // through drawText directly, never through the outline path.
    p.setPen(QColor(0, 0, 0, 0));
    const double ascent = measure_.Ascent(plan.font);
    for (const cmcCellPaintPlan::Line& line : plan.hidden)
      if (!line.text.empty()) p.drawText(QPointF(line.x, line.y + ascent), cuiCellStyle::Text(line.text));
  }
  PaintMark(plan);
  p.restore();
}

void cuiCellPainter::DrawText(const QPointF& at, const QFont& font, const QString& text) {
  if (!outlines_) {
    painter_.drawText(at, text);
    return;
  }
  QPainterPath path;
  path.addText(at, font, text);
  const bool smooth = painter_.testRenderHint(QPainter::Antialiasing);
  // The previous smoothing state is saved and restored, so callers such as Paint keep their own
  // setting.
  painter_.setRenderHint(QPainter::Antialiasing, true);
  // The glyph path is filled with the pen's colour, so outlined text matches what drawText would
  // have coloured.
  painter_.fillPath(path, painter_.pen().color());
  painter_.setRenderHint(QPainter::Antialiasing, smooth);
}

void cuiCellPainter::PaintMark(const cmcCellPaintPlan& plan) {
  if (plan.mark == cmcCellPaintPlan::Mark::kNone) return;
  QPainter& p = painter_;
  const QRectF box = Rect(plan.markRect);
  const bool error = plan.mark == cmcCellPaintPlan::Mark::kError;
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath shape;
  if (error) {
    // Errors are a circle and warnings a triangle, both inset by 1 pixel so the outline stays
    // inside the box.
    shape.addEllipse(box.adjusted(1, 1, -1, -1));
  } else {
    shape.moveTo(box.center().x(), box.top() + 1);
    shape.lineTo(box.right() - 1, box.bottom() - 1);
    shape.lineTo(box.left() + 1, box.bottom() - 1);
    shape.closeSubpath();
  }
  // A printed mark is black and white. On screen, errors are red with a white sign and warnings
  // yellow with a black sign.
  const QColor ink = plan.printedMark ? Qt::black : error ? QColor(0xD0, 0x20, 0x20) : QColor(0xF0, 0xC0, 0x00);
  const QColor sign = plan.printedMark ? Qt::white : error ? Qt::white : Qt::black;
  p.setPen(QPen(plan.printedMark ? Qt::black : ink.darker(130), 1));
  p.setBrush(plan.printedMark ? QColor(Qt::white) : ink);
  p.drawPath(shape);
  const double w = box.width();
  // The sign's stroke scales with the box but is never thinner than 1.5: a 16-pixel mark gets a
  // 2-pixel stroke.
  p.setPen(QPen(plan.printedMark ? QColor(Qt::black) : sign, std::max(1.5, w / 8), Qt::SolidLine, Qt::RoundCap));
  const QPointF c = box.center();
  if (error) {
    // The cross arms reach 0.2 of the width from the centre, so 3.2 pixels each way on a 16-pixel
    // mark.
    const double d = w * 0.2;
    p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
    p.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
  } else {
    // The exclamation bar spans 35 to 65 percent of the width below the top, with the dot at 80
    // percent.
    p.drawLine(QPointF(c.x(), box.top() + w * 0.35), QPointF(c.x(), box.top() + w * 0.65));
    p.drawPoint(QPointF(c.x(), box.top() + w * 0.8));
  }
  p.setRenderHint(QPainter::Antialiasing, false);
}

void cuiCellPainter::PaintSheet(cmcSheetModel& sheet, const cmcCellPaintPlan::View& view, const QRect& region) {
  const cmcSheetLayout& layout = sheet.Layout();
  // The whole region takes the basic cell colour first, so space beyond the last row or column
  // shows it too.
  painter_.fillRect(region, Colour(sheet.Def().BasicCell().colour));
  if (sheet.RowCount() == 0 || sheet.ColCount() == 0) return;
  const auto shown = [](int count, int fixed, int first, int visible) {
    std::vector<int> indexes;
    for (int i = 0; i < std::min(fixed, count); ++i) indexes.push_back(i);
    // The cells shown whole, and the one cut at the edge.
    for (int i = first; i < count && i <= first + visible; ++i) indexes.push_back(i);
    return indexes;
  };
  const std::vector<int> rows = shown(sheet.RowCount(), layout.FixedRows(), layout.TopRow(), layout.VisibleRowCount());
  const std::vector<int> cols = shown(sheet.ColCount(), layout.FixedCols(), layout.LeftCol(), layout.VisibleColCount());
  for (const int r : rows)
    for (const int c : cols) {
      const cmcSheetRect rect = layout.CellRect(c, r);
      // Cells with no area, and cells outside the region being repainted, are skipped without
      // building their plan.
      if (rect.Empty() || !region.intersects(Rect(rect))) continue;
      Paint(sheet.PaintPlan(c, r, view));
    }
}

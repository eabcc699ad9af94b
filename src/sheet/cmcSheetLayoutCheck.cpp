/*
 * Lays out every shown cell through the sheet model's paint plan and collects a fault for each
 * text line that passes its cell's or joined group's box, and for the first polygon that reaches
 * outside it. Check resizes and scrolls the sheet before measuring and leaves it so; Describe
 * turns the faults into one report line each.
 */
#include "sheet/cmcSheetLayoutCheck.h"

#include <algorithm>

#include "cell/cmcCellObj.h"
#include "sheet/cmcSheetModel.h"

std::vector<cmcSheetLayoutCheck::Fault> cmcSheetLayoutCheck::Check(cmcSheetModel& sheet) {
  std::vector<Fault> faults;
  const cmcSheetLayout& layout = sheet.Layout();
  // Every cell shown at once, so that each has its rectangle.
  sheet.SetClientSize(layout.GridWidth(), layout.GridHeight());
  // Scrolled home, the first scrolling column and row sit right after the fixed ones.
  sheet.ScrollTo(layout.FixedCols(), layout.FixedRows());
  const cmcCellPaintPlan::View view;
  for (int r = 0; r < sheet.RowCount(); ++r) {
    if (layout.RowHeight(r) == 0) continue;
    for (int k = 0; k < sheet.ColCount(); ++k) {
      // A joined group is laid out once, from its first cell.
      if (layout.ColWidth(k) == 0 || (sheet.Def().CellAt(k, r).layout & cmcCellObj::kJoined)) continue;
      // The first cell's plan already spans the whole joined box.
      const cmcCellPaintPlan plan = sheet.PaintPlan(k, r, view);
      const cmcSheetRect& box = plan.joined;
      for (const cmcCellPaintPlan::Line& line : plan.lines) {
        if (line.text.empty()) continue;
        // Only the right edge is tested horizontally, and offsets are given from the box: a 60 px
        // line at x 110 in a box from 100 to 150 reads "too wide: 60 px from x 10 in 50".
        if (line.x + line.width > box.right)
          faults.push_back({k, r, line.text,
                            "too wide: " + std::to_string(line.width) + " px from x " +
                                std::to_string(line.x - box.left) + " in " + std::to_string(box.Width())});
        if (line.y < box.top || line.y + line.height > box.bottom)
          faults.push_back({k, r, line.text,
                            "too high: " + std::to_string(line.height) + " px from y " +
                                std::to_string(line.y - box.top) + " in " + std::to_string(box.Height())});
      }
      // What the value layer drew (display characters) stays on the cell as well.
      const auto outside = [&](const cmcCanvasPoint& p) {
        // A point on the border counts as inside.
        return p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom;
      };
      for (const cmcCellPaintPlan::Polygon& polygon : plan.polygons) {
        const auto out = std::find_if(polygon.points.begin(), polygon.points.end(), outside);
        if (out == polygon.points.end()) continue;
        // Polygons carry no text, so the fault quotes the cell's answered text, and the break
        // keeps it to one polygon fault per cell.
        faults.push_back({k, r, sheet.CellText(k, r),
                          "drawn outside: at (" + std::to_string(out->x - box.left) + ", " +
                              std::to_string(out->y - box.top) + ") of " + std::to_string(box.Width()) + " x " +
                              std::to_string(box.Height())});
        break;
      }
    }
  }
  return faults;
}

std::string cmcSheetLayoutCheck::Describe(const cmcSheetModel& sheet, const std::vector<Fault>& faults) {
  std::string text;
  for (const Fault& f : faults)
    text += sheet.Ref() + " (" + std::to_string(f.col) + ", " + std::to_string(f.row) + ") \"" + f.text + "\" " +
            f.why + "\n";
  return text;
}

#include "print/cmcPrintRows.h"

#include <algorithm>

#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "sheet/cmcSheetModel.h"

namespace {

bool Bound(const cmcCellObj& cell) { return cell.label != kNoLabel; }

bool Joined(const cmcCellObj& cell) { return cell.layout & cmcCellObj::kJoined; }

// Whether a column holds a setting in any row the sheet shows below its fixed rows.
bool HoldsValues(const cmcSheetModel& sheet, int col) {
  for (int r = sheet.Layout().FixedRows(); r < sheet.RowCount(); ++r)
    if (sheet.RowShown(r) && Bound(sheet.Def().CellAt(col, r))) return true;
  return false;
}

}  // namespace

bool cmcPrintRows::Shows(cmcSheetModel& sheet, int col, int row) {
  const cmcCellObj& cell = sheet.Def().CellAt(col, row);
  if (!Bound(cell)) return !cell.CellText().empty();
  if (!sheet.CellText(col, row).empty()) return true;
  // What the value layer draws instead of a text.
  const cmcSheetRect rect{0, 0, std::max(sheet.Layout().ColWidth(col), 1), std::max(sheet.Layout().RowHeight(row), 1)};
  return !sheet.PaintPlan(col, row, {}, rect).polygons.empty();
}

cmcPrintRows::Kind cmcPrintRows::KindOf(cmcSheetModel& sheet, int row) {
  const int fixedCols = sheet.Layout().FixedCols();
  bool caption = false;  // a fixed column's cell bound to a setting: the row is a record
  bool bound = false, shows = false, allBold = true, text = false;
  for (int k = 0; k < sheet.ColCount(); ++k) {
    const cmcCellObj& cell = sheet.Def().CellAt(k, row);
    if (Joined(cell)) continue;
    if (k < fixedCols) {
      caption = caption || Bound(cell);
      if (!cell.CellText().empty() || Bound(cell)) {
        text = true;
        allBold = allBold && (sheet.FontAt(k, row).style & cmcCellFont::kBold);
      }
      continue;
    }
    bound = bound || Bound(cell);
    const bool written = Shows(sheet, k, row);
    shows = shows || written;
    if (written) {
      text = true;
      allBold = allBold && (sheet.FontAt(k, row).style & cmcCellFont::kBold);
    }
  }
  if (caption && bound && !shows) return Kind::kEmptyRecord;
  if (!caption && !bound && text && allBold) return Kind::kHeading;
  if (!caption && !bound && !text) return Kind::kBlank;
  return Kind::kOther;
}

cmcPrintRows::Plan cmcPrintRows::Of(cmcSheetModel& sheet, bool allRows) {
  const cmcSheetLayout& layout = sheet.Layout();
  const int rows = sheet.RowCount(), fixedRows = layout.FixedRows();
  Plan plan;
  std::vector<int> heights(static_cast<size_t>(rows));
  plan.rowMayStart.assign(static_cast<size_t>(rows), true);
  std::vector<Kind> kinds(static_cast<size_t>(rows), Kind::kOther);
  for (int r = 0; r < rows; ++r) {
    const size_t i = static_cast<size_t>(r);
    heights[i] = layout.RowHeight(r);
    if (r < fixedRows || heights[i] == 0) continue;
    kinds[i] = KindOf(sheet, r);
    if (kinds[i] == Kind::kEmptyRecord && !allRows) heights[i] = 0;
  }
  // A heading goes with the first row under it that prints; one with none goes.
  int heading = -1;
  bool under = false;
  const auto closeHeading = [&] {
    if (heading >= 0 && !under) heights[static_cast<size_t>(heading)] = 0;
  };
  for (int r = fixedRows; r < rows; ++r) {
    const size_t i = static_cast<size_t>(r);
    if (heights[i] == 0) continue;
    if (kinds[i] == Kind::kHeading) {
      closeHeading();
      heading = r;
      under = false;
    } else if (kinds[i] != Kind::kBlank && heading >= 0 && !under) {
      under = true;
      plan.rowMayStart[i] = false;
    }
  }
  closeHeading();
  // Blank rows (spacers) under a heading stay with it too.
  for (int r = fixedRows + 1; r < rows; ++r) {
    const size_t i = static_cast<size_t>(r);
    if (kinds[i] != Kind::kBlank || heights[i] == 0) continue;
    int above = r - 1;
    while (above >= fixedRows && heights[static_cast<size_t>(above)] == 0) --above;
    if (above >= fixedRows && kinds[static_cast<size_t>(above)] == Kind::kHeading) plan.rowMayStart[i] = false;
  }
  // Rows that print nothing between a heading and its first row do not part them.
  for (int r = rows - 1; r > fixedRows; --r)
    if (!plan.rowMayStart[static_cast<size_t>(r)] && heights[static_cast<size_t>(r - 1)] == 0)
      plan.rowMayStart[static_cast<size_t>(r - 1)] = false;
  plan.leftOut.assign(static_cast<size_t>(rows), false);
  for (int r = fixedRows; r < rows; ++r) {
    const size_t i = static_cast<size_t>(r);
    plan.leftOut[i] = heights[i] == 0 && layout.RowHeight(r) > 0;
    if (heights[i] > 0) ++plan.rowsLeft;
    if (plan.leftOut[i]) ++plan.rowsLeftOut;
  }

  plan.colMayStart.assign(static_cast<size_t>(sheet.ColCount()), true);
  // The static columns after a column of values (its units, then notes) go with it.
  bool afterValues = false;
  for (int k = 0; k < sheet.ColCount(); ++k) {
    const size_t i = static_cast<size_t>(k);
    for (int r = 0; r < fixedRows; ++r) plan.colMayStart[i] = plan.colMayStart[i] && !Joined(sheet.Def().CellAt(k, r));
    const bool values = HoldsValues(sheet, k);
    if (k > layout.FixedCols() && afterValues && !values) plan.colMayStart[i] = false;
    afterValues = values || afterValues;
  }
  return plan;
}

void cmcPrintRows::Apply(const Plan& plan, cmcSheetModel& sheet) {
  for (int r = 0; r < static_cast<int>(plan.leftOut.size()); ++r)
    if (plan.leftOut[static_cast<size_t>(r)]) sheet.HideRow(r);
}

#pragma once
// Splits a sheet into pages of whole columns and whole rows: the fixed columns and rows
// are on every page and take their room on each; the others are shared out in order,
// as many as fit, at least one per page, and all that are left when they all fit. A
// column or row that may not start a page (cmcPrintRows: a joined caption, a unit
// column, the row under a heading) goes with the one before it. The lists count the
// non-fixed columns (rows) of each page.
#include <span>
#include <vector>

class cmcSheetModel;

class cmcPageSplit {
 public:
  // sizes of all items, the first fixed of them on every page; room: the page's size.
  // mayStart: whether an item may start a page (all may when empty).
  static std::vector<int> Split(std::span<const int> sizes, int fixed, int room,
                                const std::vector<bool>& mayStart = {});

  // The column pages of the sheet for a page width, and its row pages for a height.
  static std::vector<int> Columns(const cmcSheetModel& sheet, int width, const std::vector<bool>& mayStart);
  static std::vector<int> Rows(const cmcSheetModel& sheet, int height, const std::vector<bool>& mayStart);
};

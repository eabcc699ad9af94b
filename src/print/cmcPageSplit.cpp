/*
 * Shares the non-fixed items among pages. Each page greedily takes items while their sizes fit the
 * room left after the fixed items, and takes at least one. It then moves its end back to an item
 * that may start a page, or forward past those that may not. Columns and Rows feed it the layout's
 * sizes.
 */
#include "print/cmcPageSplit.h"

#include <algorithm>
#include <numeric>

#include "sheet/cmcSheetModel.h"

std::vector<int> cmcPageSplit::Split(std::span<const int> sizes, int fixed, int room,
                                     const std::vector<bool>& mayStart) {
  const int count = static_cast<int>(sizes.size());
  const auto starts = [&](int i) {
    // Items beyond the end of mayStart may start a page.
    return static_cast<size_t>(i) >= mayStart.size() || mayStart[static_cast<size_t>(i)];
  };
  fixed = std::clamp(fixed, 0, count);
  // When the fixed items fill the room, left is at most 0 and nothing fits, so each page begins
  // from its one forced item.
  const int left = room - std::accumulate(sizes.begin(), sizes.begin() + fixed, 0);
  std::vector<int> pages;
  for (int first = fixed; first < count;) {
    int end = first;
    for (int used = 0; end < count && used + sizes[static_cast<size_t>(end)] <= left; ++end)
      used += sizes[static_cast<size_t>(end)];
    if (end < count) {
      end = std::max(end, first + 1);
      // E.g. sizes 10, 20, 20, 20, one fixed, room 50: 40 is left and items 1 and 2 fit; if item 3
      // may not start a page, the first page keeps only item 1 and the counts are 1, 2.
      if (end < count && !starts(end)) {
        // End before the last item that may start a page; with none on this page, the
        // page runs on to the next one that may.
        int back = end - 1;
        while (back > first && !starts(back)) --back;
        if (back > first) {
          end = back;
        } else {
          while (end < count && !starts(end)) ++end;
        }
      }
    }
    pages.push_back(end - first);
    first = end;
  }
  return pages;
}

std::vector<int> cmcPageSplit::Columns(const cmcSheetModel& sheet, int width, const std::vector<bool>& mayStart) {
  const cmcSheetLayout& layout = sheet.Layout();
  std::vector<int> widths;
  for (int k = 0; k < sheet.ColCount(); ++k) widths.push_back(layout.ColWidth(k));
  return Split(widths, layout.FixedCols(), width, mayStart);
}

std::vector<int> cmcPageSplit::Rows(const cmcSheetModel& sheet, int height, const std::vector<bool>& mayStart) {
  const cmcSheetLayout& layout = sheet.Layout();
  std::vector<int> heights;
  for (int r = 0; r < sheet.RowCount(); ++r) heights.push_back(layout.RowHeight(r));
  return Split(heights, layout.FixedRows(), height, mayStart);
}

// The grid geometry: rectangles and hit tests with fixed columns and rows while
// scrolled, the scroll limits, visible counts and the column width limits.
#include <gtest/gtest.h>

#include "cell/cmcCellIds.h"
#include "sheet/SheetRig.h"
#include "sheet/cmcFixedMeasure.h"
#include "sheet/cmcSheetLayout.h"

namespace {

// Six columns of 30 (the first fixed) and eight rows of 10 (the first two fixed),
// shown in 100 x 50 pixels: three scrolled columns and three scrolled rows fit.
cmcSheetLayout Grid() {
  cmcSheetLayout layout;
  // The fixed column takes 30 pixels and the two fixed rows 20, which leaves 70 x 30 for scrolled
  // cells: two whole columns and part of a third, and three whole rows.
  layout.Reset(6, 8, 30, 10);
  layout.SetFixed(1, 2);
  layout.SetClientSize(100, 50);
  return layout;
}

TEST(SheetLayout, RectanglesAndHitsWhileScrolled) {
  cmcSheetLayout layout = Grid();
  // With column 2 and row 4 at the top left of the scrolled area, a scrolled cell starts at x 30 +
  // (col - 2) x 30 and y 20 + (row - 4) x 10. For (4, 6) that gives 90 and 40, and the rectangle
  // stays whole even though the client area ends at 100.
  ASSERT_TRUE(layout.SetLeftCol(2));
  ASSERT_TRUE(layout.SetTopRow(4));
  struct Case {
    const char* name;
    int col, row;
    cmcSheetRect rect;
  };
  const Case rects[] = {
      {"a fixed corner cell stays", 0, 1, {0, 10, 30, 20}},
      {"a fixed row cell moves with the columns", 2, 0, {30, 0, 60, 10}},
      {"a fixed column cell moves with the rows", 0, 4, {0, 20, 30, 30}},
      {"the first scrolled cell follows the fixed ones", 2, 4, {30, 20, 60, 30}},
      {"a cell scrolled away left is empty", 1, 4, {}},
      {"a cell scrolled away up is empty", 2, 3, {}},
      {"a cell past the client area is empty", 5, 4, {}},
      {"a partly shown cell is whole", 4, 6, {90, 40, 120, 50}},
      {"outside the grid", 6, 0, {}},
  };
  // Rectangles read left, top, right, bottom. A cell that is off screen or outside the grid gives
  // a default cmcSheetRect.
  for (const auto& c : rects) EXPECT_EQ(layout.CellRect(c.col, c.row), c.rect) << c.name;
  struct Hit {
    int x, y;
    cmcSheetCoord at;
  };
  // A border belongs to the cell to its right or below it: x 60 is (60 - 30) / 30 = 1 column past
  // column 2, and y 30 is (30 - 20) / 10 = 1 row past row 4. Points left of or above the grid, or
  // past the client area, give the default cmcSheetCoord.
  const Hit hits[] = {{0, 0, {0, 0}},   {29, 19, {0, 1}}, {30, 20, {2, 4}}, {59, 29, {2, 4}}, {60, 30, {3, 5}},
                      {99, 49, {4, 6}}, {-1, 5, {}},      {5, -1, {}},      {250, 5, {}}};
  for (const auto& h : hits) EXPECT_EQ(layout.MouseCoord(h.x, h.y), h.at) << h.x << "," << h.y;
}

TEST(SheetLayout, ScrollLimitsAndVisibleCounts) {
  cmcSheetLayout layout = Grid();
  EXPECT_EQ(layout.MaxLeftCol(), 4) << "columns 4-5 fit into 70 pixels, 3-5 would not";
  EXPECT_EQ(layout.MaxTopRow(), 5) << "rows 5-7 fill 30 of 30 pixels";
  // A refused column returns false, and the left column stays at 1, the first scrolled column.
  EXPECT_FALSE(layout.SetLeftCol(0)) << "never into the fixed columns";
  EXPECT_EQ(layout.LeftCol(), 1);
  // A top row that is too large is clamped to MaxTopRow, not refused.
  layout.SetTopRow(99);
  EXPECT_EQ(layout.TopRow(), 5);
  // Only whole cells count: from column 1, just columns 1 and 2 fit in 70 pixels, and rows 5 to 7
  // fill exactly 30.
  EXPECT_EQ(layout.VisibleColCount(), 2);
  EXPECT_EQ(layout.VisibleRowCount(), 3);
  layout.SetTopRow(2);
  // From top row 2, bringing (5, 7) into view scrolls as little as needed, so the cell lands in
  // the last whole column and row; here that puts the scroll position at the limits 4 and 5.
  EXPECT_TRUE(layout.ScrollIntoView(5, 7));
  EXPECT_EQ(layout.LeftCol(), 4);
  EXPECT_EQ(layout.TopRow(), 5);
  EXPECT_FALSE(layout.ScrollIntoView(0, 0)) << "fixed cells are always shown";
  // A cell before the current left column and top row becomes the new left column and top row.
  EXPECT_TRUE(layout.ScrollIntoView(2, 3));
  EXPECT_EQ(layout.LeftCol(), 2);
  EXPECT_EQ(layout.TopRow(), 3);
  // The full sizes count fixed and scrolled cells alike: 6 x 30 and 8 x 10.
  EXPECT_EQ(layout.GridWidth(), 180);
  EXPECT_EQ(layout.GridHeight(), 80);
  EXPECT_EQ(layout.RequiredOuterWidth(120), 200) << "the holder's frame and the lacking 80 pixels";
  // An outer height of 70 around a client height of 50 means a frame of 20. The grid is 30 pixels
  // taller than the client area, so the holder needs 100.
  EXPECT_EQ(layout.RequiredOuterHeight(70), 100);
}

TEST(SheetLayout, HiddenColumnsAndRowsTakeNoHits) {
  cmcSheetLayout layout = Grid();
  // Column 2 and row 2 are the first scrolled ones. Once they are hidden, column 3 starts at x 60
  // right after column 1, and row 3 starts at y 20 right after the fixed rows.
  layout.SetColWidth(2, 0);
  layout.SetRowHeight(2, 0);
  EXPECT_TRUE(layout.CellRect(2, 2).Empty());
  EXPECT_EQ(layout.MouseCoord(60, 20), (cmcSheetCoord{3, 3})) << "past column 1, over the hidden ones";
  layout.SetRowCount(10);
  EXPECT_EQ(layout.RowHeight(9), 10) << "added rows take the height of the row above";
  // With one row, no row stays fixed, just as FixedRows 5 on three rows builds with 2: at least
  // one row is always left unfixed.
  layout.SetRowCount(1);
  EXPECT_EQ(layout.FixedRows(), 0) << "fewer rows than fixed ones";
}

TEST(SheetLayout, WidthLimits) {
  struct Case {
    const char* name;
    int clientWidth;
    int width;
    bool limited;
    int kept;
  };
  // A limited width stays between 10 and 650 and within the client width less the fixed column's
  // 30 pixels. So 330 - 30 = 300, while 35 - 30 = 5 is raised to the floor of 10.
  const Case cases[] = {
      {"wider than 650 leaves 650", 2000, 900, true, 650},
      {"narrower than 10 leaves 10", 2000, 3, true, 10},
      {"at most the client area less the fixed columns", 330, 900, true, 300},
      {"never below 10 even in a tiny client area", 35, 40, true, 10},
      {"a column not limited keeps any width", 2000, 900, false, 900},
  };
  for (const auto& c : cases) {
    cmcSheetLayout layout = Grid();
    layout.SetClientSize(c.clientWidth, 50);
    // Each case sets the raw width first and then checks what ApplyWidthLimits leaves.
    layout.SetLimited(3, c.limited);
    layout.SetColWidth(3, c.width);
    layout.ApplyWidthLimits();
    EXPECT_EQ(layout.ColWidth(3), c.kept) << c.name;
  }
  cmcSheetLayout loading = Grid();
  loading.SetClientSize(100, 50);
  loading.SetLimited(3, true);
  loading.SetColWidth(3, 900);
  // Passing true applies only the 10 and 650 bounds; the client rule would have cut the width to
  // 100 - 30 = 70.
  loading.ApplyWidthLimits(true);
  EXPECT_EQ(loading.ColWidth(3), 650) << "loaded widths are kept within 650 whatever the client area";
}

TEST(SheetLayout, DraggingASelectableColumnKeepsItInTheLimits) {
  // Column 0's cell in the first non-fixed row is selectable and column 1's is not. The 2000-pixel
  // client area keeps the client rule from taking effect.
  SheetRig rig({"h|h", "{S}a|b"}, "(FixedRows=1)(ColSizing)");
  cmcSheetModel& sheet = rig.Build({}, 2000, 600);
  // Resizing by dragging is held to the same 10 and 650 bounds as loading.
  sheet.ResizeColumn(0, 900);
  EXPECT_EQ(sheet.Layout().ColWidth(0), 650);
  sheet.ResizeColumn(0, 2);
  EXPECT_EQ(sheet.Layout().ColWidth(0), 10);
  sheet.ResizeColumn(1, 900);
  EXPECT_EQ(sheet.Layout().ColWidth(1), 900) << "its first non-fixed cell is not selectable";
}

TEST(SheetLayout, FittingAColumn) {
  // A fitted width is the text plus an 8-pixel margin times the scale: 24 + 8 = 32, and 24 + 8 x 3
  // = 48. A fitted height is the text plus 2 x the scale plus the extra margin, truncated: 16 + 2
  // + 2.5 = 20.5 gives 20, and 16 + 2 + 0.5 = 18.5 gives 18.
  EXPECT_EQ(cmcSheetLayout::FitWidth(24, 1), 32);
  EXPECT_EQ(cmcSheetLayout::FitWidth(24, 3), 48);
  EXPECT_EQ(cmcSheetLayout::FitHeight(16, 1, 2.5), 20);
  EXPECT_EQ(cmcSheetLayout::FitHeight(16, 1, 0.5), 18);
  // A double click on a fixed cell's right border fits the column: fixed rows by their
  // own text (unless the next cell joins it), the rest by what the value layer shows.
  SheetRig rig({"{WH}No|{+}joined|{WH}x", "{SWH(%CT_Mch.CL_Mch_No[0])}9|{S}b|{S}c"}, "(FixedRows=1)(ColSizing)");
  cmcSheetModel& sheet = rig.Build();
  // "No" is two characters wide: 2 x 8 + 8 = 24.
  ASSERT_EQ(sheet.Layout().ColWidth(0), 24);
  const cmcSheetRect r = sheet.Layout().CellRect(0, 0);
  // Two pixels inside the header cell's right edge still counts as the border of column 0.
  sheet.DoubleClick(r.right - 2, r.top + 1);
  // The rig's value layer shows a bound cell as L, its label number, a colon and the index. That
  // text is longer than "No", so it sets the width at 8 pixels a character plus the margin.
  const int shown = static_cast<int>(("L" + std::to_string(CL_Mch_No) + ":0").size());
  EXPECT_EQ(sheet.Layout().ColWidth(0), shown * 8 + 8);
  // On the left border of column 2 the column before it is fitted to "joined".
  const cmcSheetRect r2 = sheet.Layout().CellRect(2, 0);
  // Just inside column 2's left edge is the border between columns 1 and 2. "joined" has six
  // characters and is wider than column 1's "b".
  sheet.DoubleClick(r2.left + 1, r2.top + 1);
  EXPECT_EQ(sheet.Layout().ColWidth(1), 6 * 8 + 8);
}

TEST(SheetLayout, ColumnsAreSizedInTheHeaderOrInAnyRowOfASheetWithout) {
  // Each sheet is 2 columns by 3 rows of 40 x 20 pixels (5 characters, 1 line + margins).
  const std::vector<std::string> rows = {"{WH}aaaa|{SWH}bbbb", "{WH}cccc|{SWH}dddd", "{WH}eeee|{SWH}ffff"};
  struct Case {
    const char* name;
    const char* style;
    int x, y;
    // -1 means the point sizes no column.
    int col;
  } cases[] = {
      {"on the first column's border in the header", "(FixedRows=1)(ColSizing)", 40, 5, 0},
      {"just left of that border", "(FixedRows=1)(ColSizing)", 37, 5, 0},
      {"just right of it", "(FixedRows=1)(ColSizing)", 43, 5, 0},
      {"too far from it", "(FixedRows=1)(ColSizing)", 36, 5, -1},
      {"right of the last column", "(FixedRows=1)(ColSizing)", 82, 5, 1},
      {"a border below the header", "(FixedRows=1)(ColSizing)", 40, 45, -1},
      {"a border in any row without a header", "(ColSizing)", 40, 45, 0},
      {"below the last row", "(ColSizing)", 40, 70, -1},
      {"a sheet that does not size columns", "(FixedRows=1)", 40, 5, -1},
  };
  // Column 0's border lies at x 40 and the last border at 80. A point within 3 pixels of a border
  // picks it, and x 36, 4 pixels away, does not. y 5 lies in the header row (0 to 20) and y 45 in
  // row 2 (40 to 60). A header limits sizing to itself, while a sheet without one sizes in any row
  // down to y 60.
  for (const Case& c : cases) {
    SheetRig rig(rows, c.style);
    cmcSheetModel& sheet = rig.Build({}, 400, 300);
    ASSERT_EQ(sheet.Layout().ColWidth(0), 40);
    ASSERT_EQ(sheet.Layout().RowHeight(0), 20);
    EXPECT_EQ(sheet.SizingColumn(c.x, c.y), c.col) << c.name;
  }
  // A double click on a value column's border fits it to its values there too.
  SheetRig rig({"{WH}aaaa|{SWH(%CT_Mch.CL_Mch_No[0])}", "{WH}cccc|{SWH(%CT_Mch.CL_Mch_No[1])}"}, "(ColSizing)");
  cmcSheetModel& sheet = rig.Build({}, 400, 300);
  ASSERT_EQ(sheet.Layout().ColWidth(1), 8) << "no sizing text: the margin alone";
  // One pixel inside the right edge of cell (1, 1), at y 25 within row 1's range of 20 to 40, is
  // the border of the value column.
  sheet.DoubleClick(sheet.Layout().CellRect(1, 1).right - 1, 25);
  const int shown = static_cast<int>(("L" + std::to_string(CL_Mch_No) + ":0").size());
  EXPECT_EQ(sheet.Layout().ColWidth(1), shown * 8 + 8);
}

}  // namespace

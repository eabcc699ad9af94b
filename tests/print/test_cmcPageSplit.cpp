// Page lists: whole columns and rows per page, the fixed ones counted on every page,
// at least one per page, and no page starting on a column joined to its left.
#include <gtest/gtest.h>

#include "print/PrintRig.h"
#include "print/cmcPageSplit.h"
#include "print/cmcPrintRows.h"

namespace {

TEST(PageSplit, ListsOfCountsPerPage) {
  struct Case {
    const char* name;
    std::vector<int> sizes;
    int fixed;
    int room;
    std::vector<bool> mayStart;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"all that fit go on one page", {50, 100, 100, 100}, 1, 400, {}, {3}},
      {"the fixed ones take their room on every page", {50, 100, 100, 100, 100}, 1, 260, {}, {2, 2}},
      {"what is left when all fit goes at once", {0, 100, 100, 100}, 1, 250, {}, {2, 1}},
      {"one wider than the page is a page of its own", {0, 100, 900, 100}, 1, 300, {}, {1, 1, 1}},
      {"every one wider than the page", {0, 900, 900}, 1, 300, {}, {1, 1}},
      {"hidden ones take no room", {0, 100, 0, 0, 100, 100}, 1, 200, {}, {4, 1}},
      {"without fixed ones", {100, 100, 100}, 0, 200, {}, {2, 1}},
      {"a joined one does not start a page: the page ends before the last that may",
       {10, 100, 100, 100, 100, 100},
       1,
       310,
       {true, true, true, true, false, true},
       {2, 3}},
      {"a joined run longer than the page stays on one page",
       {0, 100, 100, 100, 100},
       1,
       150,
       {true, true, false, false, true},
       {3, 1}},
      {"a joined one at the end", {0, 100, 100, 100}, 1, 200, {true, true, true, false}, {1, 2}},
      {"nothing but fixed ones", {100, 100}, 2, 300, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(cmcPageSplit::Split(c.sizes, c.fixed, c.room, c.mayStart), c.pages) << c.name;
}

TEST(PageSplit, SheetColumnsJoinedInTheFixedRowsStayWithTheirLeft) {
  // Columns 2 and 3 are joined to column 1 in the fixed row (one caption over three),
  // so a page may start at column 1 or 4 only. A character is 41 pixels at -83.
  PrintRig rig({"#S_Style", "(FixedCols=1)(FixedRows=1)", "#S_BasicCell", "{W}", "#S_Cells", "No|Grp|{+}|{+}|Oth",
                "1|aaa|bbb|ccc|ddd", "#"});
  cmcSheetPrinter::Setup setup = rig.Setup();
  auto sheet = setup.sheets("S", {.measure = &rig.measure, .fixedFontHeight = -83, .printing = true, .printScale = 6});
  const int col = sheet->Layout().ColWidth(1);
  ASSERT_EQ(col, 3 * 41 + 48);
  const int fixed = sheet->Layout().ColWidth(0);
  const cmcPrintRows::Plan plan = cmcPrintRows::Of(*sheet, false);
  EXPECT_EQ(cmcPageSplit::Columns(*sheet, fixed + 2 * col, plan.colMayStart), (std::vector<int>{3, 1}))
      << "two fit, but column 3 is joined: the first page takes the whole group";
  EXPECT_EQ(cmcPageSplit::Columns(*sheet, fixed + 4 * col, plan.colMayStart), (std::vector<int>{4}));
  EXPECT_EQ(cmcPageSplit::Rows(*sheet, 1, plan.rowMayStart), (std::vector<int>{1})) << "at least one row per page";
}

}  // namespace

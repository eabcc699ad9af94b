// Laying sheets out on printed pages: the print font, the column and row pages with
// the fixed cells on each, the font shrunk to fit, the sheets that do not print, a
// cancel, and a page drawn again from its record exactly as printed.
#include <gtest/gtest.h>

#include "print/PrintRig.h"
#include "print/cmcSheetPrinter.h"
#include "sheet/cmcFixedMeasure.h"

namespace {

// 10 mm margins on a 600-dot A4 page, 8-point frame font (a = 66, b = 7): the inner
// frame runs from y 236 + 174 (the header, its bar and the identifying line) to
// 6780 - 108, 4488 pixels wide.
constexpr cmcSheetRect kInner{236, 410, 4724, 6672};

// A sheet of a fixed column and row and the given columns, rows data rows (an even
// number); every cell is fitted to its text, which in a data row is "a" repeated as
// wide as asked, and the fixed column numbers the rows with a counter (a loop body of
// two lines is read again on each pass, so the counter counts).
std::vector<std::string> Sheet(const std::string& name, const std::string& style, std::vector<int> widths, int rows) {
  std::string caption = "No", data = "{(@ch0++)}\\(@ch0)";
  for (size_t k = 0; k < widths.size(); ++k) {
    caption += "|C" + std::to_string(k);
    data += "|" + std::string(static_cast<size_t>(widths[k]), 'a');
  }
  return {"#" + name + "_Style",
          style,
          "#" + name + "_BasicCell",
          "{WH}",
          "#" + name + "_Cells",
          caption,
          ":(LoopFrom " + std::to_string(rows / 2) + ")",
          data,
          data,
          ":(LoopTo)",
          "#"};
}

std::vector<std::string> Sheets(std::initializer_list<std::vector<std::string>> sheets) {
  std::vector<std::string> lines;
  for (const auto& s : sheets) lines.insert(lines.end(), s.begin(), s.end());
  return lines;
}

// The texts of the cells drawn at the inner frame's left edge, top to bottom.
std::vector<std::string> LeftColumn(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const auto& plan : canvas.cells)
    if (plan.rect.left == kInner.left && !plan.lines.empty()) texts.push_back(plan.lines.front().text);
  return texts;
}

TEST(SheetPrinter, BuildsTheSheetForThePrinterWithThePrintFont) {
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)", {3}, 2));
  cmcSheetPrinter printer(rig.Setup(10));
  EXPECT_EQ(printer.Print("S"), 1);
  ASSERT_FALSE(rig.builds.empty());
  const cmcSheetModel::BuildOptions& o = rig.builds.front();
  EXPECT_EQ(o.fixedFontHeight, -83) << "10 points at 600 dpi, the division truncated";
  EXPECT_TRUE(o.printing);
  EXPECT_EQ(o.printScale, 6);
  EXPECT_EQ(o.printerFontPoints, 10);
  EXPECT_DOUBLE_EQ(o.printerResolutionRatio, 6.25);
  EXPECT_EQ(o.measure, &rig.measure);
}

TEST(SheetPrinter, ColumnsThatAllFitMakeOneColumnPageWithTheFixedCellsOnEveryPage) {
  // Rows are 97 pixels high (83 + 12 + 2.5): 65 fit the inner frame with the fixed one,
  // so 100 data rows take two pages.
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)(TitleString=Narrow)", {3, 3}, 100));
  cmcSheetPrinter printer(rig.Setup());
  KeptPages kept;
  ASSERT_EQ(printer.Print("S", &kept), 2);
  EXPECT_EQ(kept.pages[0].firstCol, 1);
  EXPECT_EQ(kept.pages[0].colCount, 2) << "one column page";
  EXPECT_EQ(kept.pages[1].firstCol, 1);
  EXPECT_EQ(kept.pages[0].firstRow, 1);
  EXPECT_EQ(kept.pages[1].firstRow, 1 + kept.pages[0].rowCount);
  EXPECT_EQ(kept.pages[0].rowCount + kept.pages[1].rowCount, 100);
  for (size_t p = 0; p < kept.pages.size(); ++p) {
    const std::vector<std::string> left = LeftColumn(kept.drawn[p]);
    ASSERT_EQ(static_cast<int>(left.size()), kept.pages[p].rowCount + 1) << "page " << p;
    EXPECT_EQ(left.front(), "No") << "the fixed row heads page " << p;
    EXPECT_EQ(left[1], std::to_string(kept.pages[p].firstRow)) << "the fixed column on page " << p;
    EXPECT_EQ(kept.frames[p].inner, kInner);
    EXPECT_EQ(kept.frames[p].title.text, "Narrow");
  }
}

TEST(SheetPrinter, WideSheetsRepeatTheFixedColumnOnEachColumnPageRowPagesOuter) {
  // 30 columns of 20 characters (20 x 41 + 48 = 868 pixels) beside a fixed column of
  // 171: four fit on a page, and two are left for the eighth.
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)", std::vector<int>(30, 20), 100));
  cmcSheetPrinter printer(rig.Setup());
  KeptPages kept;
  const int pages = printer.Print("S", &kept);
  ASSERT_EQ(pages, 16) << "eight column pages on each of two row pages";
  for (int p = 0; p < pages; ++p) {
    const dst_Preview& page = kept.pages[static_cast<size_t>(p)];
    EXPECT_EQ(page.firstCol, 1 + 4 * (p % 8)) << "page " << p;
    EXPECT_EQ(page.colCount, p % 8 == 7 ? 2 : 4) << "page " << p;
    EXPECT_EQ(page.firstRow, p < 8 ? 1 : 1 + kept.pages[0].rowCount);
    EXPECT_EQ(LeftColumn(kept.drawn[static_cast<size_t>(p)]).front(), "No");
    EXPECT_LE(page.content.right, kInner.right) << "no page is shrunk";
    EXPECT_EQ(page.fontHeight, -83);
  }
}

TEST(SheetPrinter, ColumnWiderThanThePageMakesAPageOfItsOwnAndShrinksTheFont) {
  // Column 1 holds 150 characters: 6150 pixels and more at -83.
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)", {150, 3}, 4));
  cmcSheetPrinter printer(rig.Setup());
  KeptPages kept;
  ASSERT_EQ(printer.Print("S", &kept), 2);
  const dst_Preview& wide = kept.pages[0];
  EXPECT_EQ(wide.colCount, 1) << "a page of one column";
  EXPECT_GT(wide.fontHeight, -83) << "the font shrank";
  EXPECT_LE(wide.content.Width(), kInner.Width()) << "and now it fits";
  EXPECT_LE(wide.content.Height(), kInner.Height());
  EXPECT_EQ(kept.pages[1].fontHeight, wide.fontHeight) << "the sheet's later pages keep the smaller font";
  EXPECT_EQ(LeftColumn(kept.drawn[0])[1], "1") << "the sheet built again counts from the start";
}

TEST(SheetPrinter, FontShrinksAtMostThreeTimes) {
  // A measure whose text does not follow the font: no shrinking helps.
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)", {3}, 2));
  const cmcFixedMeasure huge(2000, 100);
  cmcSheetPrinter::Setup setup = rig.Setup();
  setup.measure = &huge;
  cmcSheetPrinter printer(setup);
  KeptPages kept;
  EXPECT_EQ(printer.Print("S", &kept), 1) << "the page still prints";
  EXPECT_EQ(rig.builds.size(), 4u) << "the first build and three more";
}

TEST(SheetPrinter, SheetsThatDoNotPrint) {
  PrintRig rig(Sheets({Sheet("N", "(NoPrint)(FixedRows=1)", {3}, 4), Sheet("S", "(FixedRows=1)", {3}, 4)}));
  cmcSheetPrinter printer(rig.Setup());
  KeptPages kept;
  EXPECT_EQ(printer.Print("N", &kept), 0) << "a NoPrint sheet has no pages";
  EXPECT_TRUE(kept.pages.empty());
  EXPECT_EQ(printer.Print("S", &kept), 1);
}

TEST(SheetPrinter, CancelStopsBeforeTheNextPage) {
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)", std::vector<int>(30, 20), 4));
  cmcSheetPrinter printer(rig.Setup());
  KeptPages kept;
  kept.stopAfter = 2;
  EXPECT_EQ(printer.Print("S", &kept), 2);
  EXPECT_EQ(kept.pages.size(), 2u);
}

TEST(SheetPrinter, PageDrawnAgainFromItsRecordAsPrinted) {
  PrintRig rig(Sheet("S", "(FixedCols=1)(FixedRows=1)(TitleString=Again)", {150, 20, 20}, 100));
  cmcSheetPrinter printer(rig.Setup());
  KeptPages kept;
  ASSERT_GT(printer.Print("S", &kept), 2);
  for (size_t p = 0; p < kept.pages.size(); ++p) {
    RecordingCanvas again;
    printer.Render(kept.pages[p], static_cast<int>(p) + 1, static_cast<int>(kept.pages.size()), again);
    std::vector<std::string> numbered = kept.drawn[p].calls;
    const cmcPageFrame frame =
        printer.Numbered(kept.frames[p], static_cast<int>(p) + 1, static_cast<int>(kept.pages.size()));
    numbered.insert(numbered.begin() + 3, "text " + std::to_string(frame.page.x) + "," + std::to_string(frame.page.y) +
                                              " " + frame.page.text);
    EXPECT_EQ(again.calls, numbered) << "page " << p << ", numbered of them all";
  }
}

}  // namespace

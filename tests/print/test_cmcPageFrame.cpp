// The page frame: the printable area from the margins at the printer's resolution,
// the print font's height, and the header with the identifying line under it and the
// footer laid out in the area.
#include <gtest/gtest.h>

#include <algorithm>

#include "print/PrintRig.h"
#include "print/cmcPageFrame.h"

namespace {

// Margins are millimetres listed as left, top, right, bottom, each converted as mm / 25.4 x dpi
// and truncated. For example, 10 mm at 600 dpi is 236.2, so 236. Right and bottom are taken from
// the page size: 4960 - 236 = 4724.
TEST(PageFrame, MarginsAtThePrintersResolution) {
  struct Case {
    const char* name;
    const char* margins;
    dst_PrintMetrics page;
    cmcSheetRect area;
  };
  // In the fourth case only the left is given, so top, right and bottom stay at the page edges. In
  // the fifth, the 300-dpi width still gets 236 on the left, since 600 dpi is used for every side.
  const Case cases[] = {
      {"10 mm at 600 dpi start at pixel 236", "10,10,10,10", {4960, 7016, 600, 600}, {236, 236, 4724, 6780}},
      {"blanks around the numbers are read", " 15 , 15,15 ,15 ", {4960, 7016, 600, 600}, {354, 354, 4606, 6662}},
      {"each side its own", "5, 10, 20, 0", {4960, 7016, 600, 600}, {118, 236, 4488, 7016}},
      {"missing values are no margin", "10", {4960, 7016, 600, 600}, {236, 0, 4960, 7016}},
      {"the vertical resolution counts for every side", "10,10,10,10", {2480, 7016, 300, 600}, {236, 236, 2244, 6780}},
      {"fractions of a millimetre, truncated", "12.7,0,0,0", {1000, 1000, 100, 100}, {50, 0, 1000, 1000}},
  };
  for (const Case& c : cases) EXPECT_EQ(cmcPageFrame::Margins(c.margins, c.page), c.area) << c.name;
}

// The height is minus trunc(points x dpi / 72): 9 x 96 / 72 = 12 gives -12.
TEST(PageFrame, PrintFontHeightIsTheTruncatedCharacterHeight) {
  struct Case {
    int points;
    int dpi;
    int height;
  };
  // 10 x 600 / 72 = 83.3: the sheet is built with -83.
  const Case cases[] = {{10, 600, -83}, {8, 600, -66}, {12, 600, -100}, {10, 300, -41}, {9, 96, -12}};
  for (const Case& c : cases) {
    const dst_PrintMetrics page{1000, 1000, c.dpi, c.dpi};
    EXPECT_EQ(page.FontHeight(c.points), c.height) << c.points << " points at " << c.dpi;
  }
  // 600 dpi gives scale 6, and 72 dpi is clamped up to 1.
  EXPECT_EQ((dst_PrintMetrics{1000, 1000, 600, 600}.PrintScale()), 6);
  EXPECT_EQ((dst_PrintMetrics{1000, 1000, 72, 72}.PrintScale()), 1) << "never below 1";
}

TEST(PageFrame, HeaderAndFooterAsLaidOut) {
  // a = 40 (the font's line height), b = trunc(40 x 0.1 + 1) = 5.
  FontMeasure measure;
  cmcCellFont font;
  font.height = -40;
  const cmcSheetRect area{100, 100, 1100, 2100};
  // The four texts are title, program, maker and identity. At height 40 a character is 20 wide, so
  // "Kit Rev. 1" takes 200 and sits at 1100 - 1 - 200 = 899.
  cmcPageFrame f = cmcPageFrame::Lay(area, {"Bank", "Kit Rev. 1", "Maker", "A.qcl | LMR"}, font, measure);
  EXPECT_EQ(f.title, (cmcPageFrame::Line{"Bank", 100, 100})) << "top left";
  EXPECT_EQ(f.program, (cmcPageFrame::Line{"Kit Rev. 1", 1100 - 1 - 10 * 20, 100})) << "one pixel inside the right";
  EXPECT_EQ(f.topBar, (cmcSheetRect{100, 145, 1100, 150})) << "a bar of b below a + b";
  EXPECT_EQ(f.identity, (cmcPageFrame::Line{"A.qcl | LMR", 100, 155})) << "b below the bar, on the left";
  EXPECT_EQ(f.maker, (cmcPageFrame::Line{"Maker", 1100 - 1 - 5 * 20, 2100 - 1 - 40})) << "one pixel above the bottom";
  EXPECT_EQ(f.bottomBar, (cmcSheetRect{100, 2050, 1100, 2055})) << "ending a + b above the bottom";
  // The inner top is the identifying line's y plus a plus 3 b: 155 + 40 + 15 = 210.
  EXPECT_EQ(f.inner, (cmcSheetRect{100, 210, 1100, 2030}))
      << "3 b below the identifying line, 5 b above the bottom bar";
  // Number fills %1 and %2 after layout. "page 3 of 12" is 12 characters, 240 wide, so x = 859 at
  // the identifying line's y of 155.
  f.Number(3, 12, "page %1 of %2", measure);
  EXPECT_EQ(f.page, (cmcPageFrame::Line{"page 3 of 12", 1100 - 1 - 12 * 20, 155}))
      << "right-aligned on the identifying line";
}

// Only the face carries over. The height comes from the frame's own 8 points at the page's dpi
// (-66), the style is cleared, and the colour becomes 0 whatever the sheet's.
TEST(PageFrame, FrameFontIsTheSheetsFaceAtItsOwnSizeInBlack) {
  cmcCellFont sheetFont;
  sheetFont.face = "Courier";
  sheetFont.style = cmcCellFont::kBold;
  sheetFont.colour = 0xFF000008;
  const cmcCellFont f = cmcPageFrame::Font(sheetFont, 8, {1000, 1000, 600, 600});
  EXPECT_EQ(f.face, "Courier");
  EXPECT_EQ(f.height, -66);
  EXPECT_EQ(f.style, 0);
  EXPECT_EQ(f.colour, 0x000000u);
}

TEST(PageFrame, PaintsTheTextsAndBothBars) {
  FontMeasure measure;
  cmcCellFont font;
  font.height = -40;
  RecordingCanvas canvas;
  // "Kit" is 3 x 20 = 60 wide, so it is drawn at x = 1100 - 1 - 60 = 1039. Texts come before the
  // top and bottom bars.
  cmcPageFrame::Lay({100, 100, 1100, 2100}, {"Bank", "Kit", "", ""}, font, measure).Paint(canvas);
  const std::vector<std::string> calls = {"text 100,100 Bank", "text 1039,100 Kit", "fill 100,145,1100,150",
                                          "fill 100,2050,1100,2055"};
  EXPECT_EQ(canvas.calls, calls) << "an empty text is not drawn";

  RecordingCanvas numbered;
  cmcPageFrame frame = cmcPageFrame::Lay({100, 100, 1100, 2100}, {"Bank", "Kit", "", "A.qcl"}, font, measure);
  // Number must run before Paint so the page text is drawn at the identity row.
  frame.Number(1, 2, "%1/%2", measure);
  frame.Paint(numbered);
  EXPECT_NE(std::find(numbered.calls.begin(), numbered.calls.end(), "text 100,155 A.qcl"), numbered.calls.end());
  EXPECT_NE(std::find(numbered.calls.begin(), numbered.calls.end(), "text 1039,155 1/2"), numbered.calls.end());
}

}  // namespace

// Building a sheet model: rows and columns from the overlay, sizes from measured text,
// fixed counts, the kinds' hooks, the cursor's first place and the stored widths.
#include <gtest/gtest.h>

#include "cell/cmcCellIds.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcFatal.h"
#include "runtime/cmcMemorySettingsStore.h"
#include "sheet/SheetRig.h"
#include "sheet/cmcColumnWidthStore.h"

namespace {

// Whole vectors are compared, so a failing case prints every width or height at once.
std::vector<int> Widths(const cmcSheetLayout& layout) {
  std::vector<int> w;
  for (int c = 0; c < layout.ColCount(); ++c) w.push_back(layout.ColWidth(c));
  return w;
}

std::vector<int> Heights(const cmcSheetLayout& layout) {
  std::vector<int> h;
  for (int r = 0; r < layout.RowCount(); ++r) h.push_back(layout.RowHeight(r));
  return h;
}

TEST(SheetModelBuild, SizesAndCounts) {
  // The fixed measure: 8 pixels a character, 16 a line. A fitted column is text + 8
  // wide (x the print scale); a fitted row text + 2 + 2.5 high, truncated.
  struct Case {
    const char* name;
    std::vector<std::string> cells;
    const char* style;
    cmcSheetModel::BuildOptions options;
    bool modelSheet;
    std::vector<int> widths;
    std::vector<int> heights;
    int fixedCols, fixedRows;
  };
  // Traced through the measure: "abc" gives 3 x 8 + 8 = 32 and "abcd" gives 40. Three lines give
  // 48 + 4.5 = 52.5, cut to 52, and two lines give 36. At print scale 3 the margins and the
  // 1-pixel default scale up: "abc" is 24 + 24 = 48, "y" is 16 + 6 + 2.5 = 24.5, cut to 24, and an
  // unfitted size is 1 x 3 = 3. FixedRows is cut to one fewer than the three rows, and FixedCols 1
  // of 2 is kept.
  const Case cases[] = {
      {"three cells and two cells give three columns", {"|a|b|", "|c|"}, "", {}, false, {1, 1, 1}, {1, 1}, 0, 0},
      {"a column without a fit-width cell stays 1 pixel wide",
       {"{W}abc|x", "y|{W}z"},
       "",
       {},
       false,
       {32, 16},
       {1, 1},
       0,
       0},
      {"the widest fitted text wins", {"{W}ab", "{W}abcd", "{W}a"}, "", {}, false, {40}, {1, 1, 1}, 0, 0},
      {"fit height measures every line", {"{H}a\\nb\\nc|{H}d"}, "", {}, false, {1, 1}, {52}, 0, 0},
      {"copied rows take the height of the row above",
       {":(LoopFrom 3)", "{H}two\\nlines", ":(LoopTo)"},
       "",
       {},
       false,
       {1},
       {36, 36, 36},
       0,
       0},
      {"a printed sheet sizes by its scale",
       {"{W}abc|x", "{H}y"},
       "",
       {.printing = true, .printScale = 3},
       false,
       {48, 3},
       {3, 24},
       0,
       0},
      {"FixedRows 5 on 3 rows gives 2",
       {"a|b", "c|d", "e|f"},
       "(FixedRows=5)(FixedCols=1)",
       {},
       false,
       {1, 1},
       {1, 1, 1},
       1,
       2},
      {"the model sheet variant has the same margins", {"{H}a"}, "", {}, true, {1}, {20}, 0, 0},
  };
  for (const auto& c : cases) {
    SheetRig rig(c.cells, c.style);
    // The flag is set on the model that Make returns, so it is in place before Build sizes the
    // rows.
    rig.Make().SetModelSheet(c.modelSheet);
    const cmcSheetModel& sheet = rig.Build(c.options);
    EXPECT_EQ(Widths(sheet.Layout()), c.widths) << c.name;
    EXPECT_EQ(Heights(sheet.Layout()), c.heights) << c.name;
    EXPECT_EQ(sheet.Layout().FixedCols(), c.fixedCols) << c.name;
    EXPECT_EQ(sheet.Layout().FixedRows(), c.fixedRows) << c.name;
  }
}

TEST(SheetModelBuild, TheTopPageHasHalfAPixelOfRowMargin) {
  for (const bool modelSheet : {false, true}) {
    // The extra overlay lines give the top page its own Style, BasicCell and Cells sections, and
    // the last argument names that sheet.
    SheetRig rig(
        {"{H}a"}, "", "",
        {"#GI_Sheet_TopPage_Style", "", "#GI_Sheet_TopPage_BasicCell", "", "#GI_Sheet_TopPage_Cells", "{H}a", "#"},
        "GI_Sheet_TopPage");
    rig.Make().SetModelSheet(modelSheet);
    // The ordinary sheet's row is 16 + 2 + 0.5 = 18.5, cut to 18. The model sheet keeps the usual
    // 16 + 2 + 2.5 = 20.5, cut to 20.
    EXPECT_EQ(rig.Build().Layout().RowHeight(0), modelSheet ? 20 : 18) << modelSheet;
  }
}

TEST(SheetModelBuild, RowsFromTheDirectives) {
  struct Case {
    const char* name;
    std::vector<std::string> cells;
    std::vector<std::string> texts;  // column 0 of every row as the sheet shows it
  };
  // Directive lines start with a colon and make no row of their own. Each copy of a loop body
  // moves the bound index on by one (3, 4, 5, 6). The false condition with count 2 drops the next
  // two lines, the LoopFrom directive and b, so c follows a as a single row.
  const Case cases[] = {
      {"LoopFrom 4 gives four rows counting up their index",
       {":(LoopFrom 4)", "{(%CT_Mch.CL_Mch_FreqR[3])}", ":(LoopTo)"},
       {"L" + std::to_string(CL_Mch_FreqR) + ":3", "L" + std::to_string(CL_Mch_FreqR) + ":4",
        "L" + std::to_string(CL_Mch_FreqR) + ":5", "L" + std::to_string(CL_Mch_FreqR) + ":6"}},
      {"LoopFrom 0 acts as 1", {":(LoopFrom 0)", "x", ":(LoopTo)", "y"}, {"x", "y"}},
      {"a false condition with count 2 skips a directive line too",
       {"a", ":(Only_DPmr446 2)", ":(LoopFrom 3)", "b", "c", ":(LoopTo)"},
       {"a", "c"}},
  };
  for (const auto& c : cases) {
    SheetRig rig(c.cells);
    cmcSheetModel& sheet = rig.Build();
    std::vector<std::string> texts;
    // CellText gives what the sheet shows; for bound cells that comes through the rig's value
    // layer.
    for (int r = 0; r < sheet.RowCount(); ++r) texts.push_back(sheet.CellText(0, r));
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

TEST(SheetModelBuild, TheShorterRowsLastCellIsEmptyAndUnselectable) {
  // The second row has fewer cells, so column 2 of row 1 is filled with an empty cell in the
  // window colour.
  SheetRig rig({"|{S}a|{S}b|", "|{S}c|"});
  cmcSheetModel& sheet = rig.Build();
  ASSERT_EQ(sheet.ColCount(), 3);
  EXPECT_EQ(sheet.CellText(2, 1), "");
  EXPECT_EQ(sheet.Def().CellAt(2, 1).colour, kClWindow);
  EXPECT_FALSE(sheet.Def().CellAt(2, 1).Selectable());
  ASSERT_TRUE(sheet.MoveTo(1, 1));
  // Nothing is selectable to the right of (1, 1) in row 1, so Right settles on column 2's
  // selectable b in row 0.
  sheet.KeyDown(cmcSheetModel::kVkRight, 0);
  EXPECT_EQ(rig.At(), (cmcSheetCoord{2, 0})) << "Right looks for the nearest selectable cell by the anchor's row";
}

TEST(SheetModelBuild, CountersContinueOnASecondBuild) {
  // The cell increments the counter @ch3 while it is built and then shows the counter's value.
  SheetRig rig({"{(@ch3++)}\\(@ch3)"});
  cmcSheetModel& sheet = rig.Build();
  EXPECT_EQ(sheet.CellText(0, 0), "1");
  // The reference from the first Build stays valid, because the second Build rebuilds the same
  // model, and the counter goes on from 1 to 2.
  rig.Build();
  EXPECT_EQ(sheet.CellText(0, 0), "2");
}

TEST(SheetModelBuild, ACellsSectionStartingWithHashIsFatal) {
  // An empty cell list is this test's case of a Cells section that begins with a hash line.
  SheetRig rig({});
  rig.Make();
  // EXPECT_EXIT runs the build in a child process and matches its whole stderr text, trailing
  // newline included.
  EXPECT_EXIT(rig.Build(), ::testing::ExitedWithCode(kFatalExitStatus), "^Illegal Cell assign\n$");
}

TEST(SheetModelBuild, TheBasicCellFontFollowsZoomFixedHeightAndPrintRatio) {
  struct Case {
    const char* name;
    cmcSheetModel::BuildOptions options;
    int height;
  };
  // The basic cell's -12 is scaled: 150 % gives -18 and 200 % gives -24. Printing at 200 % with
  // PrintFontRatio 50 gives -12 x 2 x 0.5 = -12. A fixed font height replaces the scaled value
  // outright.
  const Case cases[] = {
      {"the zoom scales the basic cell's own height", {.zoomPercent = 150}, -18},
      {"a fixed font height wins over the zoom", {.zoomPercent = 150, .fixedFontHeight = 30}, 30},
      {"printing applies the print font ratio too", {.zoomPercent = 200, .printing = true}, -12},
      {"the ratio counts only when printing", {.zoomPercent = 200}, -24},
  };
  for (const auto& c : cases) {
    SheetRig rig({"a"}, "(PrintFontRatio=50)", "{(Font=,,,-12,,,)}");
    const cmcSheetModel& sheet = rig.Build(c.options);
    ASSERT_TRUE(sheet.Def().BasicCell().font.has_value()) << c.name;
    EXPECT_EQ(sheet.Def().BasicCell().font->height, c.height) << c.name;
  }
}

// Hides row 2 and moves every bound cell's index by 100.
struct OffsetHooks : cmcSheetHooks {
  // Only bound cells, those with a label, are moved.
  void BeforeCell(cmcCellObj& cell, int, int) override {
    if (cell.label != kNoLabel) cell.index += 100;
  }
  bool RowShown(const cmcSheetDef&, int row) override { return row != hidden; }
  std::string Title(const std::string& styleTitle) override { return styleTitle + " (kind)"; }
  // The test changes this before RefreshRows to hide a different row.
  int hidden = 2;
};

TEST(SheetModelBuild, TheKindsHooks) {
  SheetRig rig({":(LoopFrom 4)", "{S(%CT_Mch.CL_Mch_FreqR[0])}", ":(LoopTo)"}, "(TitleString=Channels)");
  OffsetHooks hooks;
  rig.hooks = &hooks;
  cmcSheetModel& sheet = rig.Build();
  EXPECT_EQ(sheet.Def().CellAt(0, 0).index, 100);
  // Row 3 is the fourth copy of the loop body: 100 + 3 = 103, so the hook's 100 is added once, not
  // once per copy.
  EXPECT_EQ(sheet.Def().CellAt(0, 3).index, 103) << "copied rows count on from the moved index once";
  // The style's TitleString passes through the hook's Title.
  EXPECT_EQ(sheet.Title(), "Channels (kind)");
  EXPECT_FALSE(sheet.RowShown(2));
  EXPECT_EQ(sheet.Layout().RowHeight(2), 0);
  sheet.MoveTo(0, 1);
  sheet.KeyDown(cmcSheetModel::kVkDown, 0);
  EXPECT_EQ(rig.At(), (cmcSheetCoord{0, 3})) << "a row not shown takes no cursor";
  hooks.hidden = 1;
  // RefreshRows asks RowShown again: row 2 goes back to its built height of 1, and row 1 drops to
  // 0.
  sheet.RefreshRows();
  EXPECT_TRUE(sheet.RowShown(2));
  EXPECT_EQ(sheet.Layout().RowHeight(2), 1);
  EXPECT_EQ(sheet.Layout().RowHeight(1), 0);
}

// Every channel row hidden, as a bank sheet of an empty bank can be: the sheet takes
// no input, and keys, the mouse, painting and edits reach no channel cell.
struct NoRowHooks : cmcSheetHooks {
  // Only the header row 0 is shown.
  bool RowShown(const cmcSheetDef&, int row) override { return row == 0; }
};

TEST(SheetModelBuild, ASheetWithEveryRowHiddenTakesNothing) {
  SheetRig rig({"Head|x", ":(LoopFrom 3)", "{S(%CT_Mch.CL_Mch_FreqR[0])}|{S(%CT_Mch.CL_Mch_FreqT[0])}", ":(LoopTo)"},
               "(FixedRows=1)(FixedCols=1)(MultiSelect=Line)(ColSizing)");
  NoRowHooks hooks;
  rig.hooks = &hooks;
  cmcSheetModel& sheet = rig.Build();
  EXPECT_FALSE(sheet.Enabled());
  // The grid is only as high as the header.
  EXPECT_EQ(sheet.Layout().GridHeight(), sheet.Layout().RowHeight(0));
  for (const int key : {cmcSheetModel::kVkDown, cmcSheetModel::kVkUp, cmcSheetModel::kVkRight, cmcSheetModel::kVkLeft,
                        cmcSheetModel::kVkNext, cmcSheetModel::kVkPrior, cmcSheetModel::kVkEnd, cmcSheetModel::kVkHome})
    sheet.KeyDown(key, cmcSheetModel::kShift);
  sheet.KeyPress('4');
  sheet.MouseDown(cmcSheetModel::Button::kLeft, 5, 5, 0);
  sheet.MouseMove(40, 40);
  sheet.MouseUp(cmcSheetModel::Button::kLeft);
  sheet.DoubleClick(5, 5);
  sheet.Wheel(-120);
  sheet.TimedScroll(0, 1);
  sheet.FitColumn(1);
  sheet.ResizeColumn(1, 900);
  for (int r = 0; r < sheet.RowCount(); ++r)
    for (int c = 0; c < sheet.ColCount(); ++c) EXPECT_EQ(sheet.PaintPlan(c, r, {}).rect.Empty(), r > 0);
  // Whatever requests were sent, none of them names a bound channel cell.
  for (const SheetRig::Request& act : rig.Acts()) EXPECT_EQ(act.label, kNoLabel);
}

TEST(SheetModelBuild, WhereTheCursorStarts) {
  struct Case {
    const char* name;
    std::vector<std::string> cells;
    uint32_t targetLabel;
    int32_t targetIndex;
    cmcSheetModel::Position remembered;
    cmcSheetCoord at;
    bool enabled;
  };
  // A Position's first two fields are the column and row, as (0, 1) and the out-of-grid column 5
  // show. In the first case, (1, 1) is picked over (0, 2).
  const Case cases[] = {
      {"the first selectable cell near the top left", {"a|b|c", "d|{S}e|{S}f", "{S}g|h|i"}, 0, 0, {}, {1, 1}, true},
      {"on the target's label and index",
       {"{S(%CT_Mch.CL_Mch_No[0])}|{S(%CT_Mch.CL_Mch_FreqR[0])}",
        "{S(%CT_Mch.CL_Mch_No[1])}|{S(%CT_Mch.CL_Mch_FreqR[1])}"},
       CL_Mch_FreqR,
       1,
       {},
       {1, 1},
       true},
      {"a remembered position wins over the target",
       {"{S(%CT_Mch.CL_Mch_No[0])}|{S(%CT_Mch.CL_Mch_FreqR[0])}",
        "{S(%CT_Mch.CL_Mch_No[1])}|{S(%CT_Mch.CL_Mch_FreqR[1])}"},
       CL_Mch_FreqR,
       1,
       {0, 1, 0, 0},
       {0, 1},
       true},
      {"a remembered position outside the grid is forgotten", {"{S}a|{S}b"}, 0, 0, {5, 0, 0, 0}, {0, 0}, true},
      {"without a selectable cell the grid takes no input", {"a|b"}, 0, 0, {}, {0, 0}, false},
  };
  for (const auto& c : cases) {
    SheetRig rig(c.cells);
    cmcSheetModel& sheet = rig.Make();
    // The target and the remembered position are set on the model before Build, which is the step
    // that places the cursor.
    sheet.SetTarget(c.targetLabel, c.targetIndex);
    sheet.SetRememberedPosition(c.remembered);
    rig.Build();
    EXPECT_EQ(rig.At(), c.at) << c.name;
    EXPECT_EQ(sheet.Enabled(), c.enabled) << c.name;
  }
}

// The column width store on an overlay with a list of two sheets.
struct WidthRig {
  // The overlay's width list maps the sheet S to the settings key SheetS, and Other to SheetO.
  explicit WidthRig(std::vector<std::string> cells = {"h|h|h", "{S}a|b|{S}c"}, std::string style = "(FixedRows=1)",
                    std::string basic = "")
      : rig(cells, style, basic, {"#GI_CellWidthRegList", "S:SheetS", "Other:SheetO", "#"}),
        store(settings, rig.overlay, "Software\\K") {
    rig.widths = &store;
  }
  // The sheet stores its widths as it goes: before the store and the settings do.
  ~WidthRig() { rig.sheet.reset(); }
  // Reads the value named by the column number under the sheet's colwidth key; returns nullopt
  // when nothing is stored there.
  std::optional<int32_t> Stored(const std::string& sub, int col) const {
    return settings.ReadInt(cmcSettingsRoot::CurrentUser, "Software\\K\\Display\\" + sub + "\\colwidth",
                            std::to_string(col));
  }
  // Writes such a value the way an earlier sheet would have stored it.
  void Store(const std::string& sub, int col, int width) {
    settings.WriteInt(cmcSettingsRoot::CurrentUser, "Software\\K\\Display\\" + sub + "\\colwidth", std::to_string(col),
                      width);
  }
  // Members are destroyed in reverse order, so the rig, declared first, goes last, after the store
  // and the settings. That is why the destructor ends the sheet early.
  SheetRig rig;
  cmcMemorySettingsStore settings;
  cmcColumnWidthStore store;
};

TEST(SheetModelBuild, ColumnWidthsAreLoadedAndStoredForSelectableColumns) {
  WidthRig w;
  w.Store("SheetS", 0, 120);
  w.Store("SheetS", 1, 130);
  w.Store("SheetS", 2, 900);
  // Column 1's cell in the first non-fixed row, b, is not selectable, so its stored 130 is not
  // loaded and it keeps the 1 pixel of an unfitted column. 900 is cut to 650 and written back.
  cmcSheetModel& sheet = w.rig.Build();
  EXPECT_EQ(Widths(sheet.Layout()), (std::vector<int>{120, 1, 650})) << "loaded widths stay within 10 and 650";
  EXPECT_EQ(w.Stored("SheetS", 2), 650) << "stored again after the build";
  EXPECT_EQ(w.Stored("SheetS", 1), 130) << "a column not selectable in the first non-fixed row is left alone";
  sheet.ResizeColumn(0, 200);
  // Ending the sheet writes its current widths.
  w.rig.sheet.reset();
  EXPECT_EQ(w.Stored("SheetS", 0), 200) << "stored when the sheet goes";
}

TEST(SheetModelBuild, PopupAndPrintedSheetsStoreNothing) {
  WidthRig popup;
  popup.Store("SheetS", 0, 120);
  popup.rig.Make().SetPopup(true);
  EXPECT_EQ(popup.rig.Build().Layout().ColWidth(0), 1) << "a popup sheet loads nothing";
  // Resizing a popup sheet is not written when the sheet ends, so 120 remains.
  popup.rig.sheet->ResizeColumn(0, 300);
  popup.rig.sheet.reset();
  EXPECT_EQ(popup.Stored("SheetS", 0), 120);

  // Printing: a stored width grows as the text does from the screen to the page:
  // 10 points x ratio 2 x 16 / (100 x 16 / 100) / 9 (the default basic cell's points)
  // = 2.22 times, applied only when narrower than the printed column. A width taken
  // as 10 screen points (the factor 0.1) would print every fitted column of a 9-point
  // sheet a tenth too narrow for its text.
  struct Case {
    const char* basic;
    std::vector<int> widths;
  };
  // A stored 40 x 2.22 = 88.9 gives 89 for the default 9 points. A 10-point basic cell makes the
  // factor 2, giving 80; a 12-point one makes it 20 / 12, giving 66.7 and then 67. Column 1's
  // fitted "a" is 16 pixels, narrower than any of these, so it keeps 16.
  const Case cases[] = {{"", {89, 16}}, {"{(Font=,,,,10,,)}", {80, 16}}, {"{(Font=,,,,12,,)}", {67, 16}}};
  for (const Case& c : cases) {
    WidthRig printed({"h|h", "{SW}aaaaaaaaaaaaaaaaaa|{SW}a"}, "(FixedRows=1)", c.basic);
    printed.Store("SheetS", 0, 40);
    printed.Store("SheetS", 1, 40);
    const cmcSheetModel& sheet =
        printed.rig.Build({.printing = true, .printScale = 1, .printerFontPoints = 10, .printerResolutionRatio = 2.0});
    EXPECT_EQ(Widths(sheet.Layout()), c.widths) << "basic cell " << c.basic;
    printed.rig.sheet.reset();
    // A printed sheet leaves the stored width untouched.
    EXPECT_EQ(printed.Stored("SheetS", 0), 40);
  }
}

TEST(SheetModelBuild, AfterALanguageChangeTheFirstSheetDeletesEveryStoredWidth) {
  WidthRig w;
  w.Store("SheetS", 0, 120);
  w.Store("SheetO", 3, 77);
  // RequestReset marks every stored width for deletion by the next sheet that builds.
  w.store.RequestReset();
  cmcSheetModel& sheet = w.rig.Build();
  EXPECT_EQ(sheet.Layout().ColWidth(0), 1) << "nothing loaded";
  EXPECT_EQ(w.Stored("SheetO", 3), std::nullopt) << "another sheet's widths are gone";
  EXPECT_EQ(w.Stored("SheetS", 0), 1) << "then its own are stored";
  sheet.ResizeColumn(0, 100);
  // Make replaces the sheet. By the next Build the old sheet's 100 is in the store, and the
  // deletion does not happen again.
  w.rig.Make();
  EXPECT_EQ(w.rig.Build().Layout().ColWidth(0), 100) << "the request is taken once";
}

TEST(SheetModelBuild, AModelSheetTakesNoCursorInAColumnOfWidthZero) {
  for (const bool modelSheet : {false, true}) {
    WidthRig w({"h|h", "{S}a|{S}b"});
    w.Store("SheetS", 0, 0);  // printed, a stored 0 narrows the column to nothing
    w.rig.Make().SetModelSheet(modelSheet);
    cmcSheetModel& sheet = w.rig.Build({.printing = true});
    EXPECT_EQ(sheet.Layout().ColWidth(0), 0);
    // Only the model sheet drops the selectable flag of a cell in a zero-width column, so its
    // cursor starts in column 1.
    EXPECT_EQ(sheet.Def().CellAt(0, 1).Selectable(), !modelSheet);
    EXPECT_EQ((cmcSheetCoord{sheet.Col(), sheet.Row()}), (cmcSheetCoord{modelSheet ? 1 : 0, 1})) << modelSheet;
  }
}

}  // namespace

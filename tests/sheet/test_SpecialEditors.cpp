// The special editors without their windows: the flag-bits editor's sheet and answer,
// the segment text editor's text and palette, the character editor's segments, where
// an editor window goes, and the rules by which an editor confirms and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/cmcSegmentModel.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcVirtualClock.h"
#include "sheet/SheetRig.h"
#include "sheet/cmcCellEditorSession.h"
#include "sheet/cmcCharacterEditor.h"
#include "sheet/cmcEditorPlacement.h"
#include "sheet/cmcFlagBitsEditor.h"
#include "sheet/cmcSegmentTextEditor.h"

namespace {

using Request = SheetRig::Request;

// The shipped main overlay: the cell models the editors' sheets use, and the palette.
cmcGTex& MainOverlay() {
  // One overlay object serves the whole test program: function-local statics are built on the
  // first call only, so SetFile runs once and later tests reuse the opened file.
  static cmcGTex overlay;
  static const bool opened = overlay.SetFile(std::string(RX93_DATA_DIR) + "/RX93KITD_ENG.OVL");
  // The check runs on every call, so each test that uses the overlay fails on its own if the file
  // could not be opened, not only the first one.
  EXPECT_TRUE(opened);
  return overlay;
}

// What the value layer received: every user action, with its parent capsule's label.
struct ValueLayer {
  // The callback gets act true for a user action, which it records with kNoLabel and index -1 when
  // the capsule has no cell. It gets act false for drawing, where it supplies the text "drawn"
  // that the pillar test looks for.
  cmcSheetModel::Answer Answer() {
    return [this](cmcCellCapsule& c, bool act) {
      if (act) {
        acts.push_back({true, c.cell ? c.cell->label : kNoLabel, c.cell ? c.cell->index : -1, c.keyCode,
                        c.commandArgument, c.inputKind, c.inputText});
        // Kept parallel to acts, one entry per action; -1 when the capsule has no parent or the
        // parent has no cell.
        parentLabels.push_back(c.parent && c.parent->cell ? static_cast<int>(c.parent->cell->label) : -1);
      } else {
        c.outputText = "drawn";
      }
      return uint8_t{0};
    };
  }
  std::vector<Request> acts;
  std::vector<int> parentLabels;
};

// The cell being edited: a flag setting's cell on a grid.
struct Origin {
  // The capsule's grid pointer serves only as an identity: the session test sends this same
  // address with the owner-closing event, and another value, to check that only this grid's
  // closing cancels.
  Origin() {
    cell.category = CT_Mch;
    cell.label = CL_Mch_FreqR;
    cell.index = 5;
    capsule.cell = &cell;
    capsule.grid = reinterpret_cast<cmcCellGrid*>(&cell);
  }
  cmcCellObj cell;
  cmcCellCapsule capsule;
};

// The view used for every paint plan here: a focused cell with a 16-wide mark.
const cmcCellPaintPlan::View kView{.focused = true, .markWidth = 16};

std::vector<std::string> RowTexts(cmcSheetModel& sheet, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < sheet.ColCount(); ++c) texts.push_back(sheet.CellText(c, row));
  return texts;
}

TEST(FlagBitsEditor, BitsOneToThreeInHeaderStyle2) {
  const std::vector<std::string> lines = cmcFlagBitsEditor::OverlayLines(1, 3, 2);
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[6], "|{($iChI)}1||{($iChI)}2||{($iChI)}3|");
  EXPECT_EQ(lines[8], "|{($eWh)^(%CL_FBits[1])}9|{($iQp)}|{($eWh)^(%CL_FBits[2])}9|{($iQp)}|{($eWh)^(%CL_FBits[3])}9|");
  EXPECT_EQ(lines[30], "#End_Of_Ovl");

  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  cmcFlagBitsEditor editor(origin.capsule, MainOverlay(), {.pattern = 0, .first = 1, .last = 3, .headerStyle = 2},
                           value.Answer(), view);
  cmcFixedMeasure measure;
  cmcSheetModel& sheet = editor.Sheet();
  sheet.Build({.measure = &measure});
  EXPECT_EQ(RowTexts(sheet, 1), (std::vector<std::string>{"", "1", "", "2", "", "3"}));
  for (const int col : {1, 3, 5}) {
    EXPECT_EQ(sheet.Def().CellAt(col, 3).label, CL_FBits) << col;
    EXPECT_EQ(sheet.Def().CellAt(col, 3).index, col / 2 + 1) << col;
  }
  for (const int col : {2, 4}) EXPECT_EQ(sheet.Def().CellAt(col, 3).label, CL_Misc_QuarterPillar) << col;
  EXPECT_EQ(sheet.Layout().FixedCols(), 1);
  EXPECT_EQ(sheet.Layout().FixedRows(), 1);
  EXPECT_EQ(value.acts.size(), 0u);

  // Column 3 is bit 2. Bit n of the pattern is 1 << (26 - n), as the other tests bear out (bit 1
  // is 1 << 25, bit 3 is 1 << 23), so bit 2 gives 1 << 24 = 16777216.
  ASSERT_TRUE(sheet.MoveTo(3, 3));
  sheet.KeyPress(' ');
  EXPECT_EQ(editor.Pattern(), 16777216u);
  EXPECT_TRUE(value.acts.empty()) << "the editor answers its bit cells itself";
  EXPECT_EQ(sheet.CellText(3, 3), "o");
  EXPECT_EQ(sheet.CellText(1, 3), "");
  // Only confirming passes the pattern on, as its decimal text in a popup answer for the origin
  // cell.
  editor.Session().Ok();
  ASSERT_EQ(value.acts.size(), 1u);
  EXPECT_EQ(value.acts[0], (Request{true, CL_Mch_FreqR, 5, 0, 0, cmcCellCapsule::kInputPopupAnswer, "16777216"}));
  EXPECT_EQ(value.parentLabels[0], 1) << "the answer's parent cell has the generic first label";
}

TEST(FlagBitsEditor, HeaderStyles) {
  struct Case {
    int style, first, last;
    std::vector<std::string> header;  // the shown texts of bits first … last
  };
  // Each case lists what a header style shows for bits first … last. The same bit can read
  // differently by style and by whether it is the last bit, as bit 17 under styles 3 and 2 shows.
  const Case cases[] = {
      {3, 9, 11, {"9", "0", "11"}},
      {3, 16, 17, {"16", "Z"}},
      {2, 16, 17, {"16", "17"}},
      {1, 9, 11, {"9", "A", "B"}},
      {4, 8, 11, {"8", "9", "A", "B"}},
      {4, 17, 18, {"Z", "I"}},
      {5, 1, 3, {"A", "B", "C"}},
      {6, 1, 5, {"O", "G", "P", "R", "5"}},
      {7, 1, 5, {"RMC", "GGA", "GLL", "GSA", "VTG"}},
      {8, 1, 3, {"B2", "B1", "B0"}},
      {0, 1, 2, {"1", "2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    for (int b = c.first; b <= c.last; ++b) {
      const std::string piece = cmcFlagBitsEditor::HeaderPiece(c.style, b, c.last);
      ASSERT_EQ(piece.rfind("|{($iChI)}", 0), 0u) << piece;
      // A piece is the 10-character caption prefix, then the shown text, then one closing
      // character; the substring strips both ends.
      shown.push_back(piece.substr(10, piece.size() - 11));
    }
    EXPECT_EQ(shown, c.header) << "style " << c.style << " bits " << c.first << "-" << c.last;
  }
}

TEST(FlagBitsEditor, MoreThanThreeNmeaSentencesAreAnError) {
  cmcVirtualClock clock;
  cmcEvMan events(clock);
  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  // RMC, GGA, GLL and GSA set: bits 25 to 22.
  const uint32_t four = (1u << 25) | (1u << 24) | (1u << 23) | (1u << 22);
  // With style 7, bits 1 to 5 are the five NMEA sentences. Bit 1 is 1 << 25, so four set sentences
  // are bits 25 to 22, and VTG, bit 5, stays unset.
  cmcFlagBitsEditor editor(origin.capsule, MainOverlay(), {.pattern = four, .first = 1, .last = 5, .headerStyle = 7},
                           value.Answer(), view, {}, &events);
  cmcFixedMeasure measure;
  cmcSheetModel& sheet = editor.Sheet();
  sheet.Build({.measure = &measure});
  EXPECT_FALSE(editor.OkEnabled());
  // Column 9 is bit 5 (2 × (5 − 1) + 1), the unset VTG bit, so the error mark is shown on unset
  // bits as well.
  EXPECT_EQ(sheet.PaintPlan(9, 3, kView).mark, cmcCellPaintPlan::Mark::kError) << "an unset bit shows it too";
  sheet.MoveTo(1, 3);
  // Space on column 1 clears RMC, leaving three sentences, which is allowed.
  sheet.KeyPress(' ');
  EXPECT_TRUE(editor.OkEnabled());
  EXPECT_EQ(sheet.PaintPlan(9, 3, kView).mark, cmcCellPaintPlan::Mark::kNone);
  view.Clear();
  // Advancing the virtual clock lets the event manager deliver the queued repaint event. The view
  // was cleared first, so only that repaint is counted.
  clock.Advance(20);
  EXPECT_FALSE(view.repainted.empty()) << "event 13 repaints every bound cell";
  // Activating column 1 again sets RMC and brings back four sentences.
  sheet.KeyPress(cmcCellCapsule::kKeyActivate);
  EXPECT_FALSE(editor.OkEnabled());
}

TEST(FlagBitsEditor, ACheckMarkInTheFontColour) {
  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  cmcFlagBitsEditor editor(origin.capsule, MainOverlay(),
                           {.pattern = 1u << 25, .first = 1, .last = 2, .headerStyle = 2, .markStyle = 1},
                           value.Answer(), view);
  cmcFixedMeasure measure;
  editor.Sheet().Build({.measure = &measure});
  // In a 30 x 20 cell the mark's 20 x 20 square is centred, so x runs from 5 to 25 and y from 0 to
  // 20.
  const cmcCellPaintPlan set = editor.Sheet().PaintPlan(1, 3, kView, {0, 0, 30, 20});
  ASSERT_EQ(set.polygons.size(), 1u);
  EXPECT_EQ(set.polygons[0].points.size(), 5u);
  EXPECT_EQ(set.polygons[0].colour, set.textColour);
  for (const auto& p : set.polygons[0].points) {
    EXPECT_GE(p.x, 5);  // inside the centred 20 x 20 square
    EXPECT_LE(p.x, 25);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 20);
  }
  EXPECT_TRUE(set.lines.size() == 1 && set.lines[0].text.empty()) << "no text beside the mark";
  // Column 3 is bit 2, which the pattern leaves clear, so it draws no mark.
  EXPECT_TRUE(editor.Sheet().PaintPlan(3, 3, kView, {0, 0, 30, 20}).polygons.empty());
}

TEST(FlagBitsEditor, ASheetOfTheMainOverlayAndOtherCells) {
  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  // Naming a sheet makes the editor's sheet use the passed main overlay, as the identity check
  // shows, while the bits are still numbered from first.
  cmcFlagBitsEditor editor(origin.capsule, MainOverlay(),
                           {.pattern = 0, .first = 3, .last = 10, .headerStyle = 2, .sheetName = "GI_Sheet_FBitsR"},
                           value.Answer(), view);
  cmcFixedMeasure measure;
  cmcSheetModel& sheet = editor.Sheet();
  sheet.Build({.measure = &measure});
  EXPECT_EQ(&sheet.Overlay(), &MainOverlay());
  ASSERT_TRUE(sheet.MoveTo(1, 3));
  sheet.KeyPress(' ');
  // With first set to 3, column 1 is bit 3, and 1 << (26 − 3) is 1 << 23.
  EXPECT_EQ(editor.Pattern(), 1u << 23) << "the first cell is bit number 3";
  // Column 2 is not a bit cell, so its text comes from the value layer's drawing call.
  EXPECT_EQ(sheet.CellText(2, 3), "drawn") << "a pillar asks the value layer";
}

TEST(CellEditorSession, ConfirmsOnceAndClosesByTheRules) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    size_t answers;
    bool closed;
  };
  const Case cases[] = {
      {"OK confirms and closes", {"ok"}, 1, true},
      {"a click outside confirms", {"outside"}, 1, true},
      {"Cancel, then a click outside, sends nothing", {"cancel", "outside"}, 0, true},
      {"OK, then a click outside, confirms once", {"ok", "outside"}, 1, true},
      {"Enter confirms and leaves the window open; a click outside then closes", {"enter", "outside"}, 1, true},
      {"Enter twice confirms once", {"enter", "enter"}, 1, false},
      {"event 21 acts as a click outside", {"commit"}, 1, true},
      {"event 1 naming the cell's grid cancels", {"grid closing", "outside"}, 0, true},
      {"event 1 naming another grid does nothing", {"other grid closing"}, 0, false},
  };
  for (const auto& c : cases) {
    cmcVirtualClock clock;
    cmcEvMan events(clock);
    Origin origin;
    ValueLayer value;
    int closes = 0;
    // The text callback supplies "42" as the value to confirm. The close callback counts closes,
    // which must be exactly one in every closing case.
    cmcCellEditorSession session(
        origin.capsule, value.Answer(), [] { return std::string("42"); }, [&] { ++closes; }, &events);
    // Steps run in order against one session, so the cases test how an earlier step changes a
    // later one, such as a click outside after Cancel sending nothing.
    for (const auto& step : c.steps) {
      if (step == "ok") session.Ok();
      if (step == "cancel") session.Cancel();
      if (step == "outside") session.Deactivated();
      if (step == "enter") session.Confirm();
      if (step == "commit") events.Send(kEvCommitEdit);
      // The owner-closing event carries the origin capsule's grid address as its argument; any
      // other value must leave the session open.
      if (step == "grid closing") events.Send(kEvOwnerClosing, 0, reinterpret_cast<intptr_t>(origin.capsule.grid));
      if (step == "other grid closing") events.Send(kEvOwnerClosing, 0, 1);
    }
    EXPECT_EQ(value.acts.size(), c.answers) << c.name;
    EXPECT_EQ(closes, c.closed ? 1 : 0) << c.name;
    if (!value.acts.empty()) {
      EXPECT_EQ(value.acts[0].text, "42") << c.name;
    }
  }
}

TEST(EditorPlacement, NextToTheCellOnTheWorkArea) {
  using P = cmcEditorPlacement::Place;
  const cmcSheetRect work{0, 0, 1000, 800};
  struct Case {
    const char* name;
    cmcSheetRect cell;
    int width, height;
    P place;
  };
  // Rects are left, top, right, bottom. First case: x is the cell's left 100 plus 8 = 108, and y
  // is its bottom 120. Second: 720 + 200 passes the work area's 800, so y is the top 700 − 200 =
  // 500. Third: 700 fits neither below nor above, so it sits against the bottom at 800 − 700 = 100
  // and is flagged as overlapping. Fourth: 908 + 300 passes 1000, so x is 1000 − 300 = 700.
  const Case cases[] = {
      {"below the cell, 8 in", {100, 100, 200, 120}, 300, 200, {108, 120, false}},
      {"above the cell when it would end below", {100, 700, 200, 720}, 300, 200, {108, 500, false}},
      {"over the cell from the bottom when there is no room above", {100, 150, 200, 170}, 300, 700, {108, 100, true}},
      {"kept left of the right edge", {900, 100, 990, 120}, 300, 200, {700, 120, false}},
      {"overlapping, left of the cell when it fits there", {900, 150, 990, 170}, 300, 700, {600, 100, true}},
      {"overlapping, at the right edge when it does not", {200, 150, 290, 170}, 900, 700, {100, 100, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(cmcEditorPlacement::Next(c.cell, work, c.width, c.height), c.place) << c.name;

  EXPECT_EQ(cmcEditorPlacement::Fit(300, 500, work), (cmcEditorPlacement::Size{300, 500, false}));
  // A height of 2500 is capped to the work area's 800 and flagged to scroll; the width is kept.
  EXPECT_EQ(cmcEditorPlacement::Fit(300, 2500, work), (cmcEditorPlacement::Size{300, 800, true}))
      << "a list taller than the screen scrolls";
}

TEST(EditorPlacement, DialogsCentredOverTheMainWindowOnTheWorkArea) {
  using P = cmcEditorPlacement::Place;
  const cmcSheetRect work{0, 20, 1000, 800};
  struct Case {
    const char* name;
    cmcSheetRect owner;
    int width, height;
    P place;
  };
  // First case: the owner's centre (400, 300) less half the size (100, 50) gives (300, 250).
  // Second: the centre 1000 less 150 gives 850, clamped to 1000 − 300 = 700. The work area starts
  // at y 20, so the third and fourth cases land on 20.
  const Case cases[] = {
      {"centred over the owner", {100, 100, 700, 500}, 200, 100, {300, 250, false}},
      {"an owner near the right edge: kept inside", {800, 100, 1200, 500}, 300, 100, {700, 250, false}},
      {"an owner above the work area: its top on the work area", {100, -300, 700, 0}, 200, 100, {300, 20, false}},
      {"larger than the work area: its top left on it", {100, 100, 700, 500}, 1200, 900, {0, 20, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cmcEditorPlacement::Centred(c.owner, c.width, c.height, work), c.place) << c.name;
}

TEST(SegmentTextEditor, TheTextAndThePalette) {
  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  // The codes end at the zero byte, so the text is "AB".
  const uint8_t codes[] = {'A', 'B', 0};
  cmcSegmentTextEditor editor(origin.capsule, MainOverlay(), codes, false, 8, {}, value.Answer(), view);
  EXPECT_EQ(editor.Text(), "AB");
  EXPECT_EQ(editor.SelStart(), 2) << "the caret at the end";
  cmcFixedMeasure measure;
  cmcSheetModel& palette = editor.Palette();
  palette.Build({.measure = &measure});
  ASSERT_TRUE(palette.MoveToBinding(CT_Null, Flex0, 'C'));
  // With nothing selected, the palette character is inserted at the caret and the focus stays in
  // the palette.
  palette.KeyPress(' ');
  EXPECT_EQ(editor.Text(), "ABC");
  EXPECT_FALSE(editor.TakeFocusRequest());
  // Selects "B" (start 1, length 1), so the next palette entry replaces it and leaves the caret
  // after the inserted character.
  editor.SetText("ABC", 1, 1);
  palette.KeyPress(cmcCellCapsule::kKeyActivate);
  EXPECT_EQ(editor.Text(), "ACC") << "the selection is replaced";
  EXPECT_EQ(editor.SelStart(), 2);
  EXPECT_TRUE(editor.TakeFocusRequest()) << "an activation sends the focus to the text";
  // Key 0xC8 leaves the text as it is. A plain key such as D is inserted at the caret as a picked
  // character would be, and it asks for the focus.
  palette.KeyPress(0xC8);
  EXPECT_EQ(editor.Text(), "ACC") << "not a display character";
  palette.KeyPress('D');
  EXPECT_EQ(editor.Text(), "ACDC");
  EXPECT_TRUE(editor.TakeFocusRequest());
  palette.KeyPress(27);
  EXPECT_TRUE(editor.TakeFocusRequest()) << "Escape in the palette goes back to the text";
  EXPECT_EQ(editor.Codes(), (std::vector<uint8_t>{'A', 'C', 'D', 'C'}));
  EXPECT_TRUE(value.acts.empty());
  // Enter in the palette confirms and sends the text as the popup answer. A later Enter in the
  // text box is taken but sends nothing more, because the session confirms once.
  palette.KeyPress(13);
  ASSERT_EQ(value.acts.size(), 1u);
  EXPECT_EQ(value.acts[0], (Request{true, CL_Mch_FreqR, 5, 0, 0, cmcCellCapsule::kInputPopupAnswer, "ACDC"}));
  EXPECT_TRUE(editor.TextKey(0x0D));
  EXPECT_EQ(value.acts.size(), 1u) << "confirmed once";
}

TEST(SegmentTextEditor, EscapeInTheTextSendsNothing) {
  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  int closes = 0;
  const uint8_t codes[] = {'A'};
  // With true as the fourth argument the editor opens with its whole text selected.
  cmcSegmentTextEditor editor(origin.capsule, MainOverlay(), codes, true, 8, {}, value.Answer(), view,
                              [&] { ++closes; });
  EXPECT_EQ(editor.SelLength(), 1) << "all selected";
  editor.SetText("XY", 2, 0);
  // Escape in the text cancels, so the deactivation that follows closes the window without an
  // answer, even though the text was changed.
  EXPECT_TRUE(editor.TextKey(0x1B));
  editor.Session().Deactivated();
  EXPECT_TRUE(value.acts.empty());
  EXPECT_EQ(closes, 1);
}

// The text box holds only what the field stores as written: typing past the field's
// length, a character the radio cannot show or a dot the field never shows is refused
// with the reason and the text stays; the editor opens without the dots the field
// never shows.
TEST(SegmentTextEditor, TheTextHoldsOnlyWhatTheFieldStores) {
  Origin origin;
  ValueLayer value;
  RecordingSheetView view;
  // Eight characters fill the 8-character field, the length that the first cases overflow.
  const uint8_t full[] = {'F', 'I', 'R', 'E', 'D', 'E', 'P', 'T'};
  cmcSegmentTextEditor editor(origin.capsule, MainOverlay(), full, false, 8, {}, value.Answer(), view);
  const struct {
    const char* what;
    std::string typed;
    std::string problem;  // the start of it; empty: taken
  } cases[] = {
      {"one character too many", "FIREDEPT1", "radio texts here take up to 8 characters"},
      {"a pasted text far too long", "FIREDEPT12345678XYZ", "radio texts here take up to 8 characters"},
      {"a character the radio cannot show", "FIRED\xC3\x9C", "'\xC3\x9C' is not a character the radio can show"},
      {"a dot after the first character", "F.IRE", "no dot can follow character 1 of this field"},
      {"a dot after the fifth character", "FIRED.EP", "no dot can follow character 5 of this field"},
      {"a dot where the field shows one", "FI.RE", ""},
      {"an escaped code", "%1FIRE", ""},
  };
  // SetText returns true only when it takes the text. A refused text leaves the earlier text in
  // place and puts the reason in Problem, whose start is compared.
  for (const auto& c : cases) {
    const std::string before = editor.Text();
    EXPECT_EQ(editor.SetText(c.typed, 1, 0), c.problem.empty()) << c.what;
    EXPECT_EQ(editor.Problem().substr(0, c.problem.size()), c.problem) << c.what;
    EXPECT_EQ(editor.Text(), c.problem.empty() ? c.typed : before) << c.what;
  }
  // With the caret at the end of a full field, a palette character is refused too and leaves a
  // reason.
  ASSERT_TRUE(editor.SetText("FIREDEPT", 8, 0));
  cmcFixedMeasure measure;
  editor.Palette().Build({.measure = &measure});
  ASSERT_TRUE(editor.Palette().MoveToBinding(CT_Null, Flex0, 'C'));
  editor.Palette().KeyPress(' ');
  EXPECT_EQ(editor.Text(), "FIREDEPT") << "the palette cannot overfill the field";
  EXPECT_NE(editor.Problem(), "");

  // Bit 0x80 marks a dot after a character. A and E carry it at positions 1 and 5, which show no
  // dot, so those dots are dropped; B at position 2 keeps its dot.
  const uint8_t hiddenDots[] = {'A' | 0x80, 'B' | 0x80, 'C', 'D', 'E' | 0x80};
  cmcSegmentTextEditor opened(origin.capsule, MainOverlay(), hiddenDots, false, 8, {}, value.Answer(), view);
  EXPECT_EQ(opened.Text(), "AB.CDE") << "the dots characters 1 and 5 never show are left out";
}

TEST(CharacterEditor, SegmentsOnTheDrawingArea) {
  // Two drawn segments in a box of 0..9 (the hidden one widens it), scale 20.
  const std::vector<std::string> lines = {"1|(0,0)(4,0)(0,4)", "-1|(0,0)(9,0)(0,9)", "1|(9,9)(5,9)(9,5)", "#"};
  const cmcSegmentModel model = cmcSegmentModel::FromLines(lines);
  cmcCharacterEditor editor(model, 0b001);  // segment 2 on
  EXPECT_DOUBLE_EQ(editor.Scale(), 20);
  // An area point is the model point times the scale plus 10: 4 × 20 + 10 = 90 and 0 × 20 + 10 =
  // 10.
  EXPECT_EQ(editor.ToArea({4, 0}), (cmcCanvasPoint{90, 10}));
  const auto shapes = editor.Shapes();
  ASSERT_EQ(shapes.size(), 2u) << "the hidden segment is not drawn";
  // Shapes skip the hidden segment and keep model order: segment 0 is off, segment 2 is on.
  EXPECT_FALSE(shapes[0].on);
  EXPECT_TRUE(shapes[1].on);
  // (30, 30) maps back to (1, 1), inside the first triangle, so segment 0 (bit 2) is switched on.
  EXPECT_TRUE(editor.Click(30, 30));
  EXPECT_EQ(editor.Value(), 0b101u) << "segment 0 is the highest bit";
  // (150, 30) maps to (7, 1), which is inside only the hidden triangle, so the click is not taken.
  EXPECT_FALSE(editor.Click(150, 30)) << "inside the hidden segment only";
  EXPECT_EQ(editor.Value(), 0b101u);
  // (189, 189) maps to (8.95, 8.95), inside the third triangle, so segment 2 (bit 0) is switched
  // off.
  EXPECT_TRUE(editor.Click(189, 189));
  EXPECT_EQ(editor.Value(), 0b100u);
  // (2, 2) lies on the edge from (4, 0) to (0, 4), which counts as inside; (2.1, 2) is just past
  // it.
  EXPECT_TRUE(cmcCharacterEditor::Inside({{{0, 0}, {4, 0}, {0, 4}}}, {2, 2})) << "on the edge";
  EXPECT_FALSE(cmcCharacterEditor::Inside({{{0, 0}, {4, 0}, {0, 4}}}, {2.1, 2}));
}

}  // namespace

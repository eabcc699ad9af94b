/*
 * Checks the codec functions that stand between a grid cell and its byte field. Each takes the
 * request capsule: a committed input kind (typed text or a popup answer) asks the codec to store,
 * and a key asks it to react. Key 0 asks it to show the field, as outputText with a selection, or
 * as drawn segments when a canvas is given. A codec returns whether it wrote the field and sets
 * result to done, popup or editor. The fixture's model gives each of the 16 segments a triangle,
 * so any lit character draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cell/CellTestDoubles.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcCodecCommon.h"
#include "cell/cmcRadioText.h"
#include "cell/cmcSegmentModel.h"
#include "cell/cmcTextCodecs.h"

namespace {

using Bytes = std::vector<uint8_t>;

// resize both pads and cuts, so the result is exactly n bytes.
Bytes Padded(const std::string& text, size_t n, uint8_t pad) {
  Bytes b(text.begin(), text.end());
  b.resize(n, pad);
  return b;
}

// One segment per mask bit, so any lit character draws something.
class TextCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> lines;
    for (int s = 0; s < 16; ++s) lines.push_back("1|(0,0)(1,0)(0,1)");
    lines.push_back("#");
    model = cmcSegmentModel::FromLines(lines);
    cmcRadioText::SetSegmentModel(&model);
    request.rect = &rect;
  }
  void TearDown() override { cmcRadioText::SetSegmentModel(nullptr); }

  // Commit and Key reuse one capsule across calls, so outputs such as refusal and outputText carry
  // over unless a test clears or overwrites them.
  cmcCellCapsule& Commit(uint8_t kind, const std::string& text) {
    request.inputKind = kind;
    request.inputText = text;
    return request;
  }
  cmcCellCapsule& Key(int32_t key, bool withGrid = true) {
    request.inputKind = cmcCellCapsule::kInputKey;
    request.keyCode = key;
    request.grid = withGrid ? &grid : nullptr;
    return request;
  }

  cmcSegmentModel model;
  RecordingCanvas canvas;
  RecordingGrid grid;
  std::array<int32_t, 4> rect{0, 0, 80, 20};
  cmcCellCapsule request;
  uint8_t result = 99;
  // Two bytes per user character: code 16 has mask 0x8001, lighting segments 0 and 15.
  const std::array<uint8_t, 32> userTable{0x80, 0x01};
};

// A radio text is stored only as it is written, typed or answered by the segment text
// window: a character the radio cannot show, more characters than the field holds, or
// a dot after a character where the field never shows one leaves the field alone, and
// typed text says why.
TEST_F(TextCodecTest, RadioTextTheFieldCannotStoreAsWrittenIsRefused) {
  const struct {
    const char* name;
    uint8_t kind;
    std::string text;
    std::string why;  // the start of the refusal of typed text
  } cases[] = {
      {"an umlaut", cmcCellCapsule::kInputText, "B\xC3\xBCro", "'\xC3\xBC' is not a character the radio can show"},
      {"an emoji", cmcCellCapsule::kInputText, "A\xF0\x9F\x93\xBB",
       "'\xF0\x9F\x93\xBB' is not a character the radio can show"},
      {"a tab", cmcCellCapsule::kInputText, "A\tB", "'\\t' is not a character the radio can show"},
      {"longer than the field", cmcCellCapsule::kInputText, "ABCDEFGHI", "radio texts here take up to 8 characters"},
      {"the editor's answer longer than the field", cmcCellCapsule::kInputPopupAnswer, "ABCDEFGHIJ", ""},
      {"a dot on position 4", cmcCellCapsule::kInputText, "ABCDE.FGH",
       "no dot can follow character 5 of this field: a dot lights only after characters 2, 3, 4 and 7"},
      {"a dot on the first character", cmcCellCapsule::kInputText, "A.", "no dot can follow character 1"},
      {"a lone dot at the start", cmcCellCapsule::kInputText, ".A", "no dot can follow character 1"},
      {"the code 80, a dot on nothing, at the start", cmcCellCapsule::kInputText, "%80",
       "no dot can follow character 1"},
      {"the code FF at the start", cmcCellCapsule::kInputText, "%FF", "no dot can follow character 1"},
      {"the editor's answer with dots everywhere", cmcCellCapsule::kInputPopupAnswer, "A.B.C.D.E.F.G.H.", ""},
  };
  // A dot may follow only characters 2, 3, 4 and 7 of an 8-character field. A lone dot or %80 at
  // the start counts as a dot after character 1, and %FF carries a dot bit, so all three are
  // refused.
  for (const auto& c : cases) {
    Bytes field = Padded("KEEP", 8, 32);
    request.refusal.clear();
    EXPECT_FALSE(cmcTextCodecs::RadioTextCodec(Commit(c.kind, c.text), field, userTable, false, result)) << c.name;
    EXPECT_EQ(field, Padded("KEEP", 8, 32)) << c.name;
    EXPECT_EQ(request.refusal.substr(0, c.why.size()), c.why) << c.name << ": " << request.refusal;
  }
  // Eight characters with dots and escapes fit eight places.
  Bytes field(8, ' ');
  request.refusal.clear();
  // X, A., B., %1F, C, D, E and F are eight places, with dots after characters 2 and 3, both
  // allowed.
  EXPECT_TRUE(cmcTextCodecs::RadioTextCodec(Commit(cmcCellCapsule::kInputText, "XA.B.%1FCDEF"), field, userTable, false,
                                            result));
  EXPECT_EQ(request.refusal, "");
}

TEST_F(TextCodecTest, RadioTextStores) {
  const struct {
    const char* name;
    uint8_t kind;
    std::string text;
    size_t n;
    bool zeroTerminated;
    Bytes stored;
    std::string shown;
  } cases[] = {
      {"dotted B", cmcCellCapsule::kInputText, "AB.D", 8, false, {0x41, 0xC2, 0x44, 32, 32, 32, 32, 32}, "AB.D"},
      {"dots at 1, 2, 3 and 6",
       cmcCellCapsule::kInputPopupAnswer,
       "AB.C.D.EFG.H",
       8,
       false,
       {0x41, 0xC2, 0xC3, 0xC4, 0x45, 0x46, 0xC7, 0x48},
       "AB.C.D.EFG.H"},
      {"a dot on nothing after the start", cmcCellCapsule::kInputText, "A%80", 4, false, {0x41, 0x80, 32, 32}, "A ."},
      {"user character typed", cmcCellCapsule::kInputPopupAnswer, "%1F", 8, false, Padded("\x1F", 8, 32), "%1F"},
      {"percent", cmcCellCapsule::kInputText, "%%", 4, false, Padded("%", 4, 32), "%%"},
      {"not an escape", cmcCellCapsule::kInputText, "%G1", 4, false, Padded("%G1", 4, 32), "%%G1"},
      {"zero padded", cmcCellCapsule::kInputText, "AB", 4, true, Padded("AB", 4, 0), "AB"},
      {"a dot in a one-character field", cmcCellCapsule::kInputText, "A.", 1, false, {0xC1}, "A."},
  };
  // The field is prefilled with 'x' so each case shows every byte is rewritten. The dots in the
  // second case fall on positions 1, 2, 3 and 6, setting bit 0x80 of B, C, D and G. outputText is
  // the stored field turned back into editable text, so a literal "%G1" comes back as "%%G1". A
  // zero-terminated field pads with 0 instead of blanks.
  for (const auto& c : cases) {
    Bytes field(c.n, 'x');
    EXPECT_TRUE(cmcTextCodecs::RadioTextCodec(Commit(c.kind, c.text), field, userTable, c.zeroTerminated, result))
        << c.name;
    EXPECT_EQ(field, c.stored) << c.name;
    EXPECT_EQ(request.outputText, c.shown) << c.name;
    EXPECT_EQ(result, cmcCodecCommon::kResultDone) << c.name;
  }
}

TEST_F(TextCodecTest, RadioTextShows) {
  const struct {
    const char* name;
    Bytes field;
    bool zeroTerminated;
    std::string text;
    bool drawsSomething;
  } cases[] = {
      {"8 spaces", Bytes(8, ' '), false, "", false},
      {"inner spaces kept, trailing dropped", Padded("A B", 8, ' '), false, "A B", true},
      {"up to the first 0", {'A', 0, 'B', 'C'}, true, "A", true},
      {"spaces kept in a zero-terminated field", {'A', ' ', 0, 0}, true, "A ", true},
  };
  // With no canvas the field is shown as text with the whole text selected. Trailing blanks are
  // dropped, except in a zero-terminated field, where the text stops at the first 0. With a canvas
  // the field is drawn and outputText stays empty; both calls return false and leave the field as
  // it was.
  for (const auto& c : cases) {
    Bytes field = c.field;
    request.canvas = nullptr;
    EXPECT_FALSE(cmcTextCodecs::RadioTextCodec(Key(0, false), field, userTable, c.zeroTerminated, result)) << c.name;
    EXPECT_EQ(request.outputText, c.text) << c.name;
    EXPECT_EQ(request.selStart, 0) << c.name;
    EXPECT_EQ(request.selLength, static_cast<int32_t>(c.text.size())) << c.name;
    EXPECT_EQ(field, c.field) << c.name;

    canvas.polygons.clear();
    request.canvas = &canvas;
    cmcTextCodecs::RadioTextCodec(Key(0, false), field, userTable, c.zeroTerminated, result);
    EXPECT_EQ(request.outputText, "") << c.name << ": drawn, no text";
    EXPECT_EQ(!canvas.polygons.empty(), c.drawsSomething) << c.name;
  }
}

TEST_F(TextCodecTest, RadioTextDrawsTheFieldOnOneLine) {
  // 8 characters (box 1 x 1) in 80 x 20: narrowed to the width less the margins, scale
  // 7.2 and step 9, from x 4, centred from y 6.4.
  rect = {0, 0, 80, 20};
  Bytes field = Padded("       1", 8, ' ');
  request.canvas = &canvas;
  cmcTextCodecs::RadioTextCodec(Key(0, false), field, userTable, false, result);
  ASSERT_FALSE(canvas.polygons.empty());
  // The lit character is the eighth, at index 7: 4 + 7 × 9 = 67.
  EXPECT_NEAR(canvas.polygons[0].points[0].x, 4 + 7 * 9, 1e-9);
  EXPECT_NEAR(canvas.polygons[0].points[0].y, 6.4, 1e-9);
}

TEST_F(TextCodecTest, RadioTextKeysOpenTheSegmentTextWindow) {
  const struct {
    const char* name;
    int32_t key;
    bool opens;
    Bytes codes;
    bool selectAll;
  } cases[] = {
      {"Enter: the current text", cmcCodecCommon::kKeyEnter, true, {'A', 0xC2}, true},
      {"backspace acts as Enter", cmcCodecCommon::kKeyBackspace, true, {'A', 0xC2}, true},
      {"typed character alone", 'x', true, {'x'}, false},
      {"typed dot", '.', true, {160}, false},
      {"typed space", ' ', true, {' '}, false},
      {"arrow key", 0x25 << 8, false, {}, false},
      {"activation", cmcCellCapsule::kKeyActivate, false, {}, false},
  };
  // Enter and backspace hand the window the field's codes, with trailing blanks dropped and
  // everything selected. A printable key hands over only itself, with '.' becoming 160, the lone
  // dot 0xA0. Other keys finish without a window. The window also gets the field length and the
  // user table.
  for (const auto& c : cases) {
    grid.segmentTexts.clear();
    Bytes field = {'A', 0xC2, ' ', ' '};
    EXPECT_FALSE(cmcTextCodecs::RadioTextCodec(Key(c.key), field, userTable, false, result)) << c.name;
    EXPECT_EQ(result, c.opens ? cmcCodecCommon::kResultPopup : cmcCodecCommon::kResultDone) << c.name;
    ASSERT_EQ(grid.segmentTexts.size(), c.opens ? 1u : 0u) << c.name;
    if (!c.opens) continue;
    EXPECT_EQ(grid.segmentTexts[0].codes, c.codes) << c.name;
    EXPECT_EQ(grid.segmentTexts[0].selectAll, c.selectAll) << c.name;
    EXPECT_EQ(grid.segmentTexts[0].fieldLength, 4) << c.name;
    EXPECT_EQ(grid.segmentTexts[0].userTable, Bytes(userTable.begin(), userTable.end())) << c.name;
  }
}

TEST_F(TextCodecTest, RadioTextWithoutGridOpensNothing) {
  Bytes field = Padded("AB", 4, ' ');
  EXPECT_FALSE(cmcTextCodecs::RadioTextCodec(Key(cmcCodecCommon::kKeyEnter, false), field, userTable, false, result));
  EXPECT_EQ(result, cmcCodecCommon::kResultDone);
  EXPECT_TRUE(grid.segmentTexts.empty());
  EXPECT_EQ(field, Padded("AB", 4, ' '));
}

TEST_F(TextCodecTest, UserCharacterAnswers) {
  const struct {
    const char* text;
    std::array<uint8_t, 2> mask;
  } cases[] = {
      {"abc", {0, 0}}, {"513", {0x02, 0x01}}, {" 65535 ", {0xFF, 0xFF}}, {"12abc", {0, 0}}, {"", {0, 0}},
  };
  // The answer is a decimal number stored high byte first: 513 is 0x0201. Blanks around it are
  // allowed; an empty answer, or one that is not wholly a number, stores 0. Every answer returns
  // true.
  for (const auto& c : cases) {
    // Prefilled with 0x55 so that a 0 result shows a write.
    std::array<uint8_t, 2> mask{0x55, 0x55};
    EXPECT_TRUE(cmcTextCodecs::UserCharacterCodec(Commit(cmcCellCapsule::kInputPopupAnswer, c.text), mask, result))
        << c.text;
    EXPECT_EQ(mask, c.mask) << c.text;
  }
}

TEST_F(TextCodecTest, UserCharacterDrawsItsMask) {
  std::array<uint8_t, 2> mask{0x80, 0x01};  // segments 0 and 15
  request.canvas = &canvas;
  EXPECT_FALSE(cmcTextCodecs::UserCharacterCodec(Key(0, false), mask, result));
  // Each lit segment is one triangle in this model, so mask 0x8001 gives two polygons.
  EXPECT_EQ(canvas.polygons.size(), 2u);
  EXPECT_EQ(request.outputText, "");

  canvas.polygons.clear();
  mask = {0, 0};
  cmcTextCodecs::UserCharacterCodec(Key(0, false), mask, result);
  EXPECT_TRUE(canvas.polygons.empty());
}

TEST_F(TextCodecTest, UserCharacterEnterOpensTheCharacterEditor) {
  std::array<uint8_t, 2> mask{0x12, 0x34};
  // Enter without a grid opens nothing, and a blank key with a grid opens nothing either.
  cmcTextCodecs::UserCharacterCodec(Key(cmcCodecCommon::kKeyEnter, false), mask, result);
  EXPECT_TRUE(grid.characterEditors.empty());
  cmcTextCodecs::UserCharacterCodec(Key(' '), mask, result);
  EXPECT_TRUE(grid.characterEditors.empty());
  EXPECT_EQ(result, cmcCodecCommon::kResultDone);

  EXPECT_FALSE(cmcTextCodecs::UserCharacterCodec(Key(cmcCodecCommon::kKeyEnter), mask, result));
  EXPECT_EQ(result, cmcCodecCommon::kResultPopup);
  ASSERT_EQ(grid.characterEditors.size(), 1u);
  EXPECT_EQ(grid.characterEditors[0].keyLabel, 15);
  // The editor gets the two mask bytes as one value, high byte first.
  EXPECT_EQ(grid.characterEditors[0].mask, 0x1234);
}

TEST_F(TextCodecTest, PlainTextStoresAndShows) {
  Bytes field(6, 'x');
  // Tab becomes a blank, and the answer is cut to the 6-byte field; a shorter answer is padded
  // with blanks and echoed in outputText.
  EXPECT_TRUE(cmcTextCodecs::PlainTextCodec(Commit(cmcCellCapsule::kInputPopupAnswer, "Hi\tyou there"), field, result));
  EXPECT_EQ(field, Padded("Hi you", 6, ' '));

  EXPECT_TRUE(cmcTextCodecs::PlainTextCodec(Commit(cmcCellCapsule::kInputPopupAnswer, "ab"), field, result));
  EXPECT_EQ(field, Padded("ab", 6, ' '));
  EXPECT_EQ(request.outputText, "ab");

  field = {'A', 0x01, 'B', 0xE9, ' ', 0};
  // The shown text turns byte 0x01 into a blank and shows nothing after 'B'; the selection covers
  // those three characters.
  EXPECT_FALSE(cmcTextCodecs::PlainTextCodec(Key(0, false), field, result));
  EXPECT_EQ(request.outputText, "A B");
  EXPECT_EQ(request.selStart, 0);
  EXPECT_EQ(request.selLength, 3);
  EXPECT_EQ(field, (Bytes{'A', 0x01, 'B', 0xE9, ' ', 0})) << "showing changes nothing";
}

TEST_F(TextCodecTest, PlainTextKeys) {
  const struct {
    const char* name;
    int32_t key;
    bool withGrid;
    uint8_t result;
    std::string text;
    int32_t selStart, selLength;
  } cases[] = {
      {"Enter edits the text", cmcCodecCommon::kKeyEnter, true, cmcCodecCommon::kResultEditor, "Name", 0, 4},
      {"space acts as Enter", ' ', true, cmcCodecCommon::kResultEditor, "Name", 0, 4},
      {"backspace acts as Enter", cmcCodecCommon::kKeyBackspace, true, cmcCodecCommon::kResultEditor, "Name", 0, 4},
      {"typed key replaces the text", 'q', true, cmcCodecCommon::kResultEditor, "q", 1, 0},
      {"other keys", 0x70 << 8, true, cmcCodecCommon::kResultDone, "Name", 0, 4},
      {"no grid", 'q', false, cmcCodecCommon::kResultDone, "Name", 0, 4},
  };
  // Enter, space and backspace start the editor with the whole text selected. A printable key
  // starts it with that key as the text and the caret after it. Other keys, or no grid, finish
  // with the text shown and selected.
  for (const auto& c : cases) {
    Bytes field = Padded("Name", 8, ' ');
    EXPECT_FALSE(cmcTextCodecs::PlainTextCodec(Key(c.key, c.withGrid), field, result)) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(request.outputText, c.text) << c.name;
    EXPECT_EQ(request.selStart, c.selStart) << c.name;
    EXPECT_EQ(request.selLength, c.selLength) << c.name;
  }
}

TEST_F(TextCodecTest, ClonePassword) {
  const Bytes current = Padded("old", 16, 0);
  const struct {
    const char* name;
    int32_t key;
    bool withGrid;
    std::optional<std::string> answer;
    bool asks;
    bool changed;
    Bytes out;
  } cases[] = {
      {"OK", cmcCodecCommon::kKeyEnter, true, "secret", true, true, Padded("secret", 16, 0)},
      {"cleared", cmcCodecCommon::kKeyEnter, true, "", true, true, Bytes(16, 0)},
      {"cancel", cmcCodecCommon::kKeyEnter, true, std::nullopt, true, false, current},
      {"backspace acts as Enter", cmcCodecCommon::kKeyBackspace, true, "pw", true, true, Padded("pw", 16, 0)},
      {"printable key", 'z', true, "pw", true, true, Padded("pw", 16, 0)},
      {"longest password", ' ', true, std::string(20, 'p'), true, true, Bytes(16, 'p')},
      {"display", 0, true, "pw", false, false, current},
      {"no grid", cmcCodecCommon::kKeyEnter, false, "pw", false, false, current},
  };
  // Enter, backspace and printable keys with a grid ask the grid for a password, showing the
  // current one up to its first 0. An answer is written zero-padded and cut to 16 bytes. A cancel,
  // key 0 or a missing grid copies the current value into out and returns false. The result is
  // done in every case, even after asking.
  for (const auto& c : cases) {
    grid.passwordPrompts.clear();
    grid.passwordAnswer = c.answer;
    // Prefilled with 0xEE so that every case shows out is written in full.
    Bytes out(16, 0xEE);
    EXPECT_EQ(cmcTextCodecs::ClonePasswordCodec(Key(c.key, c.withGrid), current, out, result), c.changed) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
    EXPECT_EQ(request.outputText, "") << c.name;
    EXPECT_EQ(result, cmcCodecCommon::kResultDone) << c.name;
    EXPECT_EQ(grid.passwordPrompts, c.asks ? std::vector<std::string>{"old"} : std::vector<std::string>{}) << c.name;
  }
}

}  // namespace

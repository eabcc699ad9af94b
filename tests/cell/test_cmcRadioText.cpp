/*
 * Checks cmcRadioText's static helpers for segment text. MaskOf gives the 16-bit segment mask of a
 * byte, and DotAllowed tells after which positions a field shows a dot. The two conversions move
 * between stored bytes and an editable string with %-escapes, and DrawRadioText draws the lit
 * segments on the request's canvas. Bit 0x80 of a byte is the dot, and low codes from 16 take
 * their mask from a user table. Drawing uses one segment model installed for the whole process
 * through SetSegmentModel, which DrawTest sets up and removes around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cell/CellTestDoubles.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcRadioText.h"
#include "cell/cmcSegmentModel.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(cmcRadioText, Masks) {
  // The user table holds two bytes per character, high byte first. Code 16 reads 0x12 0x34 and
  // code 17 reads 0xAB 0xCD; code 18 would read past these four bytes, so it gives 0.
  const uint8_t user[] = {0x12, 0x34, 0xAB, 0xCD};
  const struct {
    const char* name;
    uint8_t code;
    uint16_t mask;
  } cases[] = {
      {"space", 0x20, 0x0000},
      {"first row", 0x21, 0x0042},
      {"digit 0", 0x30, 0x3F24},
      {"A", 0x41, 0x3B18},
      {"last built-in", 0x7F, 0x0405},
      {"dot bit ignored", 0xC1, 0x3B18},
      {"user 0", 16, 0x1234},
      {"user 1", 17, 0xABCD},
      {"user past the table", 18, 0},
      {"control draws nothing", 5, 0},
      {"user code with its dot", 0x91, 0xABCD},
  };
  for (const auto& c : cases) EXPECT_EQ(cmcRadioText::MaskOf(c.code, user), c.mask) << c.name;
}

TEST(cmcRadioText, DotPositions) {
  std::string shown;
  for (int i = 0; i < 8; ++i) shown += cmcRadioText::DotAllowed(i, 8) ? 'y' : '-';
  EXPECT_EQ(shown, "-yyy--y-");
  EXPECT_TRUE(cmcRadioText::DotAllowed(0, 1)) << "a one-character field keeps its dot";
  EXPECT_TRUE(cmcRadioText::DotAllowed(9, 16));
}

struct Conversion {
  const char* name;
  Bytes bytes;
  std::string text;
};

TEST(cmcRadioText, BytesToEditable) {
  const Conversion cases[] = {
      {"dotted character", {0x41, 0xC2, 0x44}, "AB.D"},
      {"user character", {0x1F}, "%1F"},
      {"percent doubled", {'%'}, "%%"},
      {"code 127", {0x7F}, "%7F"},
      {"escaped code with its dot", {0x9F, 0xFF}, "%1F.%7F."},
      {"lone dot", {0xA0}, " ."},
      {"dot on code 0", {0x80, 'A'}, " .A"},
      {"the dot character", {'.', '.' | 0x80}, "%2E%2E."},
      {"dotted control code", {0x85, 'A'}, "%85A"},
      {"control code ends", {'A', 0x05, 'B'}, "A"},
      {"zero ends", {'A', 0x00, 'B'}, "A"},
      {"trailing spaces kept", {'A', ' ', ' '}, "A  "},
      {"255 bytes at most", Bytes(300, 'A'), std::string(255, 'A')},
  };
  // Bytes become text as follows. A dot bit adds '.', and '%' is doubled. User codes, 127, the '.'
  // character and dotted control codes become %XX. Code 0 with a dot becomes a blank plus '.'. An
  // undotted control code or 0 ends the text, and at most 255 bytes are read.
  for (const auto& c : cases) EXPECT_EQ(cmcRadioText::RadioTextToEditable(c.bytes), c.text) << c.name;
}

TEST(cmcRadioText, EditableToBytes) {
  const Conversion cases[] = {
      {"dot joins the character before", {0x41, 0xC2, 0x44}, "AB.D"},
      {"escaped user character", {0x1F}, "%1F"},
      {"lower-case hexadecimal", {0x1F}, "%1f"},
      {"doubled percent", {'%'}, "%%"},
      {"not hexadecimal", {'%', 'G', '1'}, "%G1"},
      {"control codes cannot be escaped", {'%', '0', 'A'}, "%0A"},
      {"printable escape", {'A'}, "%41"},
      {"dotted escape", {0xC2}, "%C2"},
      {"percent at the end", {'%', '4'}, "%4"},
      {"lone dot", {0xA0}, "."},
      {"second dot stands alone", {0xC1, 0xA0}, "A.."},
      {"escape takes the dot", {0x9F, 0xA5}, "%1F.%%."},
      {"control character becomes a space", {' ', 'x'}, "\tx"},
      {"high byte stays", {0xE9}, "\xE9"},
      {"255 characters at most", Bytes(255, 'A'), std::string(300, 'A')},
  };
  // '.' sets the dot of the byte before it, unless that byte already has one or there is none;
  // then it stands alone as 0xA0. %XX escapes only codes from 16 upward, and any other % sequence
  // is kept literally. Control characters become blanks, and the result stops at 255 bytes.
  for (const auto& c : cases) EXPECT_EQ(cmcRadioText::EditableToRadioText(c.text), c.bytes) << c.name;
}

TEST(cmcRadioText, EveryCodeSurvivesTheEditableForm) {
  for (int b = 16; b < 256; ++b) {
    if (b == 0x80) continue;  // code 0 with the dot comes back as the lone dot
    const Bytes one = {static_cast<uint8_t>(b)};
    EXPECT_EQ(cmcRadioText::EditableToRadioText(cmcRadioText::RadioTextToEditable(one)), one) << b;
  }
}

// Segment s is one triangle at height s, so a polygon's y tells its segment.
class DrawTest : public ::testing::Test {
 protected:
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int s = 0; s < 16; ++s) {
      lines.push_back("1|(0," + std::to_string(s) + ")(1," + std::to_string(s) + ")(0," + std::to_string(s + 1) + ")");
    }
    lines.push_back("#");
    return lines;
  }
  void SetUp() override {
    // The model pointer is process-wide; TearDown clears it so no later test draws with this
    // fixture's model after the fixture is gone.
    cmcRadioText::SetSegmentModel(&model);
    request.canvas = &canvas;
    request.rect = &rect;
  }
  void TearDown() override { cmcRadioText::SetSegmentModel(nullptr); }

  // A box 1 x 16 on a line 200 high without a known text height: 140 high (scale 8.75),
  // 10.9375 apart, from x 4 and y 30 (centred).
  static constexpr double kScale = 8.75, kStep = 10.9375, kLeft = 4, kTop = 30;
  // (character position, segment) of every polygon drawn.
  std::set<std::pair<int, int>> Drawn() const {
    std::set<std::pair<int, int>> drawn;
    for (const auto& p : canvas.polygons) {
      EXPECT_EQ(p.colour, canvas.fontColour);
      // Positions map back by dividing by the step and the scale: a point at x 4 + 10.9375, y 30 +
      // 3 × 8.75 gives (1, 3). The scale is 140 over the model's 16 units, and the step, 10.9375,
      // is 1.25 times that scale.
      drawn.insert(
          {static_cast<int>((p.points[0].x - kLeft) / kStep), static_cast<int>((p.points[0].y - kTop) / kScale)});
    }
    return drawn;
  }

  cmcSegmentModel model = cmcSegmentModel::FromLines(Lines());
  RecordingCanvas canvas;
  std::array<int32_t, 4> rect{0, 0, 100, 200};
  cmcCellCapsule request;
};

TEST_F(DrawTest, TriangleGeometry) {
  const Bytes one = {'1', '1'};  // mask 0x1800: bits 12 and 11, segments 3 and 4
  // After the bytes come the field length, the characters per line, the line count and the user
  // table; the two '1's give two polygons each.
  cmcRadioText::DrawRadioText(request, one, 2, 2, 1, {});
  ASSERT_EQ(canvas.polygons.size(), 4u);
  // Segment 3 of the second character.
  EXPECT_EQ(canvas.polygons[2].points, (std::vector<cmcCanvasPoint>{{kLeft + kStep, kTop + 3 * kScale},
                                                                    {kLeft + kStep + kScale, kTop + 3 * kScale},
                                                                    {kLeft + kStep, kTop + 4 * kScale}}));
}

TEST_F(DrawTest, AsHighAsTheCellsTextCentredAndNeverWiderThanTheCell) {
  // Eight user characters with every segment lit: each spans the whole box.
  const Bytes text(8, 16);
  const uint8_t user[] = {0xFF, 0xFF};
  const struct {
    const char* name;
    std::array<int32_t, 4> rect;
    int textHeight;
    double glyphHeight;
  } cases[] = {
      {"a text height of 20: glyphs 14 high", {0, 0, 400, 30}, 20, 14},
      {"a text taller than the line: 0.7 of the line", {0, 0, 400, 30}, 50, 21},
      {"a cell too narrow for eight: narrowed to its width less the margins", {0, 0, 12, 30}, 20, 6.4},
  };
  // Glyphs are 0.7 of the text height, or 0.7 of the line when the text is taller. They are
  // narrowed further when the row would not fit: 12 less 4 on each side leaves 4 for 8 characters,
  // a step of 0.5 and a scale of 0.4, so a 16-unit glyph is 6.4 high, centred in the line.
  for (const auto& c : cases) {
    // request.rect points at this member, so assigning it changes the cell being drawn.
    rect = c.rect;
    canvas.textHeight = c.textHeight;
    canvas.polygons.clear();
    cmcRadioText::DrawRadioText(request, text, 8, 8, 1, user);
    ASSERT_FALSE(canvas.polygons.empty()) << c.name;
    double lowest = 1e9, highest = -1e9, rightmost = -1e9;
    for (const auto& p : canvas.polygons)
      for (const cmcCanvasPoint& point : p.points) {
        lowest = std::min(lowest, point.y);
        highest = std::max(highest, point.y);
        rightmost = std::max(rightmost, point.x);
      }
    EXPECT_NEAR(lowest, (30 - c.glyphHeight) / 2, 1e-9) << c.name << ": centred";
    EXPECT_NEAR(highest - lowest, c.glyphHeight, 1e-9) << c.name;
    EXPECT_LE(rightmost, rect[2] - 4) << c.name << ": inside the margin";
  }
}

TEST_F(DrawTest, SegmentsLitByCode) {
  // Segment n is bit 15 - n, so 0x8001 lights segments 0 and 15, and 0x1800 above lit 3 and 4.
  const uint8_t user[] = {0x80, 0x01};
  const struct {
    const char* name;
    Bytes bytes;
    int fieldLength;
    std::set<std::pair<int, int>> drawn;
  } cases[] = {
      {"built-in", {'1'}, 2, {{0, 3}, {0, 4}}},
      {"dot suppressed at position 0", {'1' | 0x80}, 8, {{0, 3}, {0, 4}}},
      {"dot at position 1", {' ', '1' | 0x80}, 8, {{1, 1}, {1, 3}, {1, 4}}},
      {"dot of a one-character field", {'1' | 0x80}, 1, {{0, 1}, {0, 3}, {0, 4}}},
      {"user character", {16}, 2, {{0, 0}, {0, 15}}},
      {"spaces and control codes", {' ', 3}, 2, {}},
      {"no more than the field", {'1', '1'}, 1, {{0, 3}, {0, 4}}},
  };
  // The dot shows as segment 1 of this model, and only where DotAllowed lets it: not at position 0
  // of an 8-character field, but at position 0 of a one-character field.
  for (const auto& c : cases) {
    canvas.polygons.clear();
    cmcRadioText::DrawRadioText(request, c.bytes, c.fieldLength, 2, 1, user);
    EXPECT_EQ(Drawn(), c.drawn) << c.name;
  }
}

TEST_F(DrawTest, SecondLine) {
  rect = {0, 0, 100, 400};  // two lines of 200
  const Bytes text = {' ', ' ', '1'};
  cmcRadioText::DrawRadioText(request, text, 8, 2, 2, {});
  ASSERT_FALSE(canvas.polygons.empty());
  EXPECT_EQ(canvas.polygons[0].points[0], (cmcCanvasPoint{kLeft, 200 + kTop + 3 * kScale}));
}

TEST_F(DrawTest, NothingWithoutModelOrCanvas) {
  const Bytes one = {'1'};
  cmcRadioText::SetSegmentModel(nullptr);
  cmcRadioText::DrawRadioText(request, one, 1, 1, 1, {});
  // The model is put back so that the second call checks only the missing canvas.
  cmcRadioText::SetSegmentModel(&model);
  request.canvas = nullptr;
  cmcRadioText::DrawRadioText(request, one, 1, 1, 1, {});
  EXPECT_TRUE(canvas.polygons.empty());
}

}  // namespace

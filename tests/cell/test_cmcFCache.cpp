/*
 * Checks a cache that reads one section of an overlay store per sheet and label, then answers
 * which cell text belongs to a value. TextOfValue builds an Entry the first time it is called for
 * a pair, and Find returns that Entry or null. StepValue moves through the values of an Entry that
 * already exists, so the tests call TextOfValue before stepping. Entries keep the texts read at
 * build time until Clear drops them, and a sheet whose section is absent ends the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/cmcFCache.h"
#include "overlay/cmcGTex.h"
#include "support/TempDir.h"

namespace {

// Sel_Order reads 5, 1, 3 down its columns (line order would be 5, 3, 1); Flex1 cells
// share the sheet. Sel_Carry's second cell takes category and index from the first.
const std::vector<std::string> kLines = {
    "#Sel_Order_Cells",
    "{(%CT_Null.Flex0[5])}five|{(%Flex0[3])}three|{(%Flex1[3])}other three",
    "",
    "{(%Flex0[1])}one|{(%Flex0[7]:seven arg)}shown text",
    "#",
    "#Sel_Counted_Cells",
    "|{(%CT_Null.Flex0[@ch0])(@ch0++)}zero|{(%Flex0[@ch0])(@ch0++)}one",
    "#",
    "#Sel_Carry_Cells",
    "{(%CT_Null.Flex0[4])}four|{(%Flex0)}also four|{(%Flex1[9])}nine",
    "#",
    "#Sel_None_Cells",
    "{(%CT_Null.Flex1[1])}x",
    "#",
    "#End_Of_Ovl",
};

class FCacheTest : public ::testing::Test {
 protected:
  // The cache was built on overlay before these lines are set, so the texts expected below hold
  // only because the cache reads the store when a lookup first needs it.
  void SetUp() override { overlay.SetLines(kLines); }
  cmcGTex overlay;
  cmcFCache cache{overlay};
};

TEST_F(FCacheTest, KeyIsSheetHashLabel) { EXPECT_EQ(cmcFCache::KeyOf("GI_Sheet_Sel_X", 12), "GI_Sheet_Sel_X#12"); }

TEST_F(FCacheTest, TextsByValue) {
  const struct {
    const char* name;
    const char* sheet;
    uint32_t label;
    int32_t value;
    const char* text;
  } cases[] = {
      {"third cell in reading order", "Sel_Order", Flex0, 3, "three"},
      {"first cell", "Sel_Order", Flex0, 5, "five"},
      {"argument wins over display text", "Sel_Order", Flex0, 7, "seven arg"},
      {"same sheet, other label", "Sel_Order", Flex1, 3, "other three"},
      {"gap between values", "Sel_Order", Flex0, 4, "error"},
      {"below the first value", "Sel_Order", Flex0, 0, "error"},
      {"above the last value", "Sel_Order", Flex0, 8, "error"},
      {"counters start at 0 for the stored values", "Sel_Counted", Flex0, 0, "zero"},
      {"counter advanced by the cell before", "Sel_Counted", Flex0, 1, "one"},
      {"index carried from the cell before", "Sel_Carry", Flex0, 4, "four"},
      {"no cell with the label", "Sel_None", Flex0, 1, "error"},
  };
  // Values with no cell of the label come back as the text "error", whether they lie below,
  // between or above the stored ones. A cell with an argument after the colon answers with that
  // argument.
  for (const auto& c : cases) EXPECT_EQ(cache.TextOfValue(c.sheet, c.label, c.value), c.text) << c.name;
}

TEST_F(FCacheTest, EntryShape) {
  // Value 0 matches no cell, yet each call still builds the entry for its label.
  cache.TextOfValue("Sel_Order", Flex0, 0);
  cache.TextOfValue("Sel_Order", Flex1, 0);
  const cmcFCache::Entry* e = cache.Find("Sel_Order", Flex0);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e, cache.Find("Sel_Order", Flex1));
  EXPECT_EQ(e->lineCount, 3);
  EXPECT_EQ(e->widestLine, 3);
  ASSERT_EQ(e->Count(), 4);
  std::vector<int32_t> byValue, reading;
  for (const auto& r : e->byValue) byValue.push_back(r.value);
  for (const auto& r : e->byReadingOrder) reading.push_back(r.value);
  EXPECT_EQ(byValue, (std::vector<int32_t>{1, 3, 5, 7}));
  EXPECT_EQ(reading, (std::vector<int32_t>{5, 1, 3, 7}));
  EXPECT_EQ(e->byReadingOrder[3].line, 2);
  EXPECT_EQ(e->byReadingOrder[3].position, 1);
  EXPECT_EQ(cache.Find("Sel_Order", Flex1)->Count(), 1);
}

TEST_F(FCacheTest, EqualValuesKeepReadingOrder) {
  // The second cell has no index and takes 4 from the first, so two cells share the value. byValue
  // keeps them in reading order, and the lookup answers with the first.
  EXPECT_EQ(cache.TextOfValue("Sel_Carry", Flex0, 4), "four");
  const cmcFCache::Entry* e = cache.Find("Sel_Carry", Flex0);
  ASSERT_EQ(e->Count(), 2);
  EXPECT_EQ(*e->byValue[1].text, "also four");
}

TEST_F(FCacheTest, StepsInReadingOrderAndWraps) {
  // Before any TextOfValue for this pair there is no entry, and StepValue returns false without
  // building one.
  int32_t next = -1;
  EXPECT_FALSE(cache.StepValue("Sel_Order", Flex0, 5, 1, next)) << "stepping builds nothing";
  cache.TextOfValue("Sel_Order", Flex0, 5);
  const struct {
    int32_t current;
    int step;
    int32_t expected;
  } cases[] = {
      {5, 1, 1}, {1, 1, 3}, {3, 1, 7}, {7, 1, 5}, {5, -1, 7}, {3, -1, 1}, {42, 1, 5}, {42, -1, 7},
  };
  // Steps follow reading order 5, 1, 3, 7 and wrap at both ends. 42 is not a stored value, so +1
  // lands on the first and -1 on the last.
  for (const auto& c : cases) {
    ASSERT_TRUE(cache.StepValue("Sel_Order", Flex0, c.current, c.step, next));
    EXPECT_EQ(next, c.expected) << c.current << " step " << c.step;
  }
}

TEST_F(FCacheTest, StepWithoutCellsKeepsTheValue) {
  // The entry exists after this lookup even though it has no cells, so stepping succeeds but hands
  // back the current value.
  cache.TextOfValue("Sel_None", Flex0, 1);
  int32_t next = 0;
  ASSERT_TRUE(cache.StepValue("Sel_None", Flex0, 6, 1, next));
  EXPECT_EQ(next, 6);
}

TEST_F(FCacheTest, BuildsOncePerSheetAndLabel) {
  cache.TextOfValue("Sel_Order", Flex0, 1);
  const cmcFCache::Entry* first = cache.Find("Sel_Order", Flex0);
  // lineReads counts the store's line reads; an unchanged count after the second lookup, like the
  // equal pointer, shows the entry was reused.
  const auto reads = overlay.Stats().lineReads;
  EXPECT_EQ(cache.TextOfValue("Sel_Order", Flex0, 3), "three");
  EXPECT_EQ(cache.Find("Sel_Order", Flex0), first);
  EXPECT_EQ(overlay.Stats().lineReads, reads);
}

// A change of language reopens the overlay store on another file: entries built before
// keep the old texts until the cache is cleared.
TEST(FCacheLanguage, ClearForgetsTheTextsOfTheLanguageTheyWereReadIn) {
  TempDir dir;
  const std::string english =
      dir.Write("EN.OVL", "#Sel_Cells\n{(%CT_Null.Flex0[0])}Off|{(%Flex0[1])}On\n#\n#End_Of_Ovl\n");
  const std::string german =
      dir.Write("DE.OVL", "#Sel_Cells\n{(%CT_Null.Flex0[0])}Aus|{(%Flex0[1])}Ein\n#\n#End_Of_Ovl\n");
  cmcGTex overlay;
  overlay.SetFile(english);
  cmcFCache cache(overlay);
  EXPECT_EQ(cache.TextOfValue("Sel", Flex0, 1), "On");
  overlay.SetFile(german);
  EXPECT_EQ(cache.TextOfValue("Sel", Flex0, 1), "On") << "entries are never refreshed";
  cache.Clear();
  // Clear removes entries, so Find gives null until the next lookup rebuilds them from the file
  // now loaded.
  EXPECT_EQ(cache.Find("Sel", Flex0), nullptr);
  EXPECT_EQ(cache.TextOfValue("Sel", Flex0, 1), "Ein");
  EXPECT_EQ(cache.TextOfValue("Sel", Flex0, 0), "Aus");
}

TEST_F(FCacheTest, MissingSectionIsFatal) {
  // The section looked for is the sheet name plus "_Cells"; the death test expects exit code 3 and
  // that name in the error output.
  EXPECT_EXIT(cache.TextOfValue("Sel_Missing", Flex0, 0), ::testing::ExitedWithCode(3), "Sel_Missing_Cells");
}

}  // namespace

// List record kinds 5–20: golden bytes for the fields of each kind at the far end of
// its index range, and load/store leaving every record of every kind unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

#include "ChannelTestImage.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellRegistry.h"
#include "channel/datCh.h"
#include "channel/datChKinds.h"

namespace {

// bytes maps each image address the store must change to its expected new value. set writes fields
// of the loaded record before the store.
struct ListCase {
  const char* what;
  int kind;
  int index;
  std::function<void(datCh&)> set;
  std::map<int, int> bytes;
};

class ListField : public ::testing::TestWithParam<ListCase> {};

// The record is loaded from a copy of the base image, changed through set, then stored. The byte
// difference from the base must equal bytes exactly, so a field stored at the wrong place, or
// spilling into a neighbour, fails.
TEST_P(ListField, StoreChangesExactlyTheFieldBytes) {
  const ListCase& c = GetParam();
  cmcEeprom before;
  chtest::MakeBase(before);
  cmcEeprom image;
  image.Assign(before);
  datCh rec(&image);
  rec.Load(c.kind, c.index);
  c.set(rec);
  rec.Store();
  EXPECT_EQ(chtest::Diff(before, image), c.bytes) << c.what;
}

const ListCase kListCases[] = {
    {"user character mask", 5, 3, [](datCh& r) { r.mask = 0x1234; }, {{0xA134, 0x12}, {0xA135, 0x34}}},
    {"DTMF name, last digit, length",
     6,
     2,
     [](datCh& r) {
       // 'Q' is 0x51. digits[23] is the low nibble of its byte, so 0xA0 keeps the base's high
       // nibble 0xA. Length 12 is stored as 0x0C.
       r.name[0] = 'Q';
       r.digits[23] = 0;
       r.dtmfLength = 12;
     },
     {{0xA413, 0x51}, {0xA426, 0xA0}, {0xA427, 0x0C}}},
    {"scan list flag byte and reference",
     7,
     16,
     [](datCh& r) {
       r.scanSet[0] = 0;
       r.scanRef[2] = 9;
     },
     {{0xA3DF, 0x00}, {0xA3E7, 0x09}}},
    {"tone pair transmit tone and select bit",
     8,
     10,
     [](datCh& r) {
       r.toneT.on = true;
       r.toneSel = false;
     },
     {{0xA241, 0x25}, {0xA0F7, 0x85}}},
    {"5-tone receive code",
     9,
     8,
     [](datCh& r) {
       // digits[7] is a low nibble, giving 0xA1. The space of name[7] is 0x20.
       r.digits[7] = 1;
       r.name[7] = ' ';
       r.settings[5] = 0;
     },
     {{0x8C5B, 0xA1}, {0xA648, 0x20}, {0xA64E, 0x00}}},
    {"5-tone transmit code",
     10,
     31,
     [](datCh& r) {
       // Digit 0 takes the high nibble, so 0xF over the base's low 5 gives 0xF5.
       r.digits[0] = 0xF;
       r.settings[1] = 7;
     },
     {{0x8C34, 0xF5}, {0xA5D0, 0x07}}},
    {"user tone words",
     11,
     14,
     [](datCh& r) {
       // Words are stored high byte first: 0x0102 becomes 0x01 then 0x02.
       r.word = 0x0102;
       r.words[1] = 0xFFFF;
     },
     {{0xA16A, 0x01}, {0xA16B, 0x02}, {0xA1A6, 0xFF}, {0xA1A7, 0xFF}}},
    {"2-tone frequencies and bound",
     12,
     10,
     [](datCh& r) {
       // Frequencies are stored as tenths of a hertz, high byte first. 1000.0 is 10000 = 0x2710,
       // and the bound 1020.0 is 10200 = 0x27D8. 0.5 is 0x0005, 6553.5 is 65535 = 0xFFFF, and 0 is
       // 0x0000.
       r.twoToneFreq[1] = 1000.0;
       r.twoToneBound[3] = 1020.0;
       r.twoToneFreq[2] = 0.5;
       r.twoToneFreq[3] = 6553.5;
       r.twoToneFreq[4] = 0;
     },
     {{0x8C62, 0x27},
      {0x8C63, 0x10},
      {0xA19C, 0x27},
      {0xA19D, 0xD8},
      {0xA1C4, 0x00},
      {0xA1C5, 0x05},
      {0x8BDC, 0xFF},
      {0x8BDD, 0xFF},
      {0xA4EB, 0x00},
      {0xA4EC, 0x00}}},
    {"2-tone transmit common has no bytes",
     13,
     9,
     [](datCh& r) {
       // Kind 13 keeps no bytes, so setting its fields changes nothing in the image.
       r.name[0] = 0;
       r.word = 7;
     },
     {}},
    {"bank name", 14, 7, [](datCh& r) { r.name[7] = 'Z'; }, {{0xA216, 0x5A}}},
    {"MSK ID group",
     15,
     7,
     [](datCh& r) {
       // 4095 is 0x0FFF, high byte first. 'G' is 0x47.
       r.word = 4095;
       r.name[0] = 'G';
       r.settings[2] = 1;
     },
     {{0xA6FD, 0x0F}, {0xA6FE, 0xFF}, {0xA6FF, 0x47}, {0xA70B, 0x01}}},
    {"MSK call list",
     16,
     31,
     [](datCh& r) {
       // digits[3] is the low nibble of the second digit byte, so 9 over the base's 0xA gives
       // 0xA9.
       r.digits[3] = 9;
       r.settings[0] = 0x11;
     },
     {{0x8CE1, 0xA9}, {0xA859, 0x11}}},
    {"MSK status message",
     17,
     22,
     [](datCh& r) {
       r.name[0] = 'S';
       r.settings[3] = 0;
       r.name2[1] = 'T';
       r.settings2[0] = 0xFF;
     },
     {{0xAAAB, 0x53}, {0xAAB6, 0x00}, {0xA98C, 0x54}, {0xA993, 0xFF}}},
    {"MSK short text",
     18,
     7,
     [](datCh& r) {
       r.name[0] = 'M';
       r.settings[0] = 0;
     },
     {{0x8D1C, 0x4D}, {0xAAD1, 0x00}}},
    {"digital status message",
     19,
     31,
     [](datCh& r) {
       r.name[15] = '!';
       r.settings[0] = 0;
       r.name2[0] = 'D';
       r.settings2[3] = 0x5A;
     },
     {{0xAFCE, 0x21}, {0xAFCF, 0x00}, {0xAD3F, 0x44}, {0xAD52, 0x5A}}},
    {"MDC alias",
     20,
     99,
     [](datCh& r) {
       // Alias records are 12 bytes long starting at 0xB1CC, so alias 99 starts at 0xB1CC + 99 ×
       // 12 = 0xB670. Its type byte is at offset 11, 0xB67B. Only the type's low nibble is
       // written, so 3 over the base 0xA gives 0xA3.
       r.name[0] = 'A';
       r.word = 0x1234;
       r.settings[0] = 0;
       r.aliasType = 3;
     },
     {{0xB670, 0x41}, {0xB678, 0x12}, {0xB679, 0x34}, {0xB67A, 0x00}, {0xB67B, 0xA3}}},
};

INSTANTIATE_TEST_SUITE_P(Golden, ListField, ::testing::ValuesIn(kListCases));

// Every record of kinds 5 and above is loaded and stored in turn. The image must end equal to the
// base, so a store may write no bits that its load did not read.
TEST(datChList, LoadStoreLeavesEveryRecordUnchanged) {
  cmcEeprom before;
  chtest::MakeBase(before);
  cmcEeprom image;
  image.Assign(before);
  datCh rec(&image);
  for (int kind = 5; kind < datChKind::kCount; ++kind) {
    const datChKindInfo& info = datChKindOf(kind);
    for (int n = info.first; n <= info.last; ++n) {
      rec.Load(kind, n);
      rec.Store();
    }
  }
  EXPECT_TRUE(image.Equals(before));
}

TEST(datChList, LoadUnpacksFieldsFromTheirBytes) {
  cmcEeprom image;
  chtest::MakeBase(image);
  // Digits are read high nibble first, so 0x12 gives 1 then 2. The next byte keeps the base's
  // 0xA5, so digits[2] is 0xA.
  image.SetByte(0xA3E9 + 8, 0x12);  // DTMF 0: digits 1, 2
  image.SetByte(0xA3E9 + 20, 5);
  // Of 0x7C only the low nibble 0xC becomes the alias type.
  image.SetByte(0xB1CC + 11, 0x7C);  // alias 0 type: low nibble only
  datCh rec(&image);
  rec.Load(6, 0);
  EXPECT_EQ(rec.digits[0], 1);
  EXPECT_EQ(rec.digits[1], 2);
  EXPECT_EQ(rec.digits[2], 0xA);
  EXPECT_EQ(rec.dtmfLength, 5);
  rec.Load(20, 0);
  EXPECT_EQ(rec.aliasType, 0xC);
  // The alias word is untouched and still reads the base's 0xA5A5.
  EXPECT_EQ(rec.word, 0xA5A5);
  rec.Load(12, 1);
  // 0xA5A5 is 42405 tenths, which is 4240.5 Hz.
  EXPECT_DOUBLE_EQ(rec.twoToneFreq[0], 4240.5);  // 0xA5A5 tenths of a hertz
  rec.Load(8, 0);
  EXPECT_TRUE(rec.toneSel);  // bit 7 of 0xA0F6
  rec.Load(15, 0);
  EXPECT_EQ(rec.word, 0xA5A5);
  EXPECT_EQ(rec.name[0], 0xA5);
}

struct KindRangeCase {
  int kind;
  int first;
  int last;
  bool rowChange;
};

class KindTable : public ::testing::TestWithParam<KindRangeCase> {};

// Kinds 0 and 21 have first 0 and last -1. That range is empty, so a loop from first to last over
// them runs zero times.
TEST_P(KindTable, RangeAndRowChangeFlag) {
  const KindRangeCase& c = GetParam();
  EXPECT_EQ(datChKindOf(c.kind).first, c.first);
  EXPECT_EQ(datChKindOf(c.kind).last, c.last);
  EXPECT_EQ(datChKindAllowsRowChange(c.kind), c.rowChange);
}

INSTANTIATE_TEST_SUITE_P(Table, KindTable,
                         ::testing::Values(KindRangeCase{1, 0, 127, true}, KindRangeCase{4, 0, 127, true},
                                           KindRangeCase{5, 0, 15, true}, KindRangeCase{6, 0, 7, false},
                                           KindRangeCase{7, 0, 16, false}, KindRangeCase{9, 1, 8, false},
                                           KindRangeCase{11, 0, 14, false}, KindRangeCase{12, 1, 10, false},
                                           KindRangeCase{17, 0, 22, false}, KindRangeCase{20, 0, 99, true},
                                           KindRangeCase{0, 0, -1, false}, KindRangeCase{21, 0, -1, false}));

// The one answer to "which channel records does this model type use", for every value
// a model type can hold (the setting keeps a low byte; an int may hold anything), as
// the cells of the channel categories see it too.
TEST(datChKind, ChannelKindOfEveryModelType) {
  // Model types 0 to 3 map to their own kinds, and 4 and 5 map to LMR. Every other value gives
  // kNone. That includes 256, which shows the value is not reduced to its low byte first.
  struct Case {
    const char* name;
    int modelType;
    int kind;
  };
  const Case cases[] = {
      {"LMR", 0, datChKind::kLmr},
      {"PMR", 1, datChKind::kPmr},
      {"QarnPmr", 2, datChKind::kQarnPmr},
      {"dPMR446", 3, datChKind::kDPmr446},
      {"4 is run as LMR", 4, datChKind::kLmr},
      {"5 is run as LMR", 5, datChKind::kLmr},
      {"6 is no model type", 6, datChKind::kNone},
      {"the highest stored byte", 255, datChKind::kNone},
      {"a value the setting's low byte never holds", 256, datChKind::kNone},
      {"negative", -1, datChKind::kNone},
      {"the least int", std::numeric_limits<int>::min(), datChKind::kNone},
      {"the greatest int", std::numeric_limits<int>::max(), datChKind::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(datChKind::ChannelKindOf(c.modelType), c.kind) << c.name;
    // RecordKindOf must give the same kind for each of these five channel categories.
    for (const uint32_t category : {CT_Mch, CT_Mch_Check, CT_Mch_Win, CT_Mch_Pmr446, CT_Mch_Win_Pmr446})
      EXPECT_EQ(RecordKindOf(category, c.modelType), c.kind) << c.name << ", category " << category;
  }
}

}  // namespace

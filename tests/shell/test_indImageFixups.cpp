/*
 * Tests the image fixups. ApplySettingFixups takes an image, a template image and a model type; it
 * copies some bytes and bits from the template and derives others from the image's own channel,
 * bank, scan list, key and text data. LimitBankCounts, CleanUpKeys and MigrateLists are tested on
 * their own. Each test builds full-size images with Filled, sets only the bytes its case needs,
 * runs one routine and compares single bytes, words or bits. A zero image against an all-ones
 * template separates the template's bits from the derived ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "image/cmcEeprom.h"
#include "shell/indImageBits.h"
#include "shell/indImageFixups.h"

namespace {

// Full-size image with every byte set to value; every case starts from one.
cmcEeprom Filled(uint8_t value) {
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  image.Fill(value);
  return image;
}

// Writes the first four bytes of channel record n, records being 22 bytes each from 32640. They
// hold the frequency hz big-endian, with bit 7 of the first byte carrying the receive inhibit
// flag, so only the low 31 bits of hz are kept.
void SetReceive(cmcEeprom& image, int n, uint32_t hz, bool inhibit) {
  uint8_t* m = image.Data() + 32640 + 22 * n;
  m[0] = static_cast<uint8_t>(((hz >> 24) & 0x7F) | (inhibit ? 0x80 : 0));
  m[1] = static_cast<uint8_t>(hz >> 16);
  m[2] = static_cast<uint8_t>(hz >> 8);
  m[3] = static_cast<uint8_t>(hz);
}

// A zero image against an all-ones template shows which bits each model type takes from
// the template and which are derived.
TEST(ApplySettingFixups, TemplateBitsPerModelType) {
  struct Row {
    int address;
    uint8_t byType[6];  // expected byte for model types 0-5
    const char* what;
  };
  // A 0xFF means the template's byte was taken, 0 means the image's byte or a derived zero, and
  // values in between show single bits taken from the template. A column differing from the others
  // marks a model type handled apart.
  const Row rows[] = {
      {256, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "model code word"},
      {259, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "header byte 259"},
      {260, {0, 0, 0, 0, 0, 0}, "260 is the image's"},
      {266, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "header byte 266"},
      {267, {0, 0, 0, 0, 0, 0}, "267 is the image's"},
      {523, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "maker marker and revision bytes"},
      {524, {0, 0, 0, 0, 0, 0}, "524 is the image's"},
      {650, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, "bit 7 of 650"},
      {658, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "no channel in use keeps the template's"},
      {660, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "no scan list selected"},
      {661, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "no DTMF memory filled"},
      {662, {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF}, "662 except dPMR446"},
      {663, {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF}, "663 except dPMR446"},
      {664, {0x60, 0x60, 0x60, 0x60, 0x60, 0x60}, "bits 6 and 5 of 664"},
      {665, {0xE8, 0xE8, 0xE8, 0xE8, 0xE8, 0xE8}, "bits 7, 6, 5, 3 of 665"},
      {666, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "666"},
      {667, {0, 0, 0, 0, 0, 0}, "bank 0 has no channel"},
      {36134, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "36132-36134"},
      {36135, {0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF}, "bits 7, 6, 3-0 of 36135"},
      {41197, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "41197 when 0"},
      {41086, {0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, "bit 2 of 41086"},
      {41115, {0x23, 0x20, 0x20, 0x23, 0x23, 0x23}, "bit 5, and bits 1-0 for LMR and dPMR446"},
      {41116, {0x06, 0x04, 0x04, 0x06, 0x06, 0x06}, "bit 2, bit 1 for LMR and dPMR446, no blank key"},
      {41117, {0x41, 0x01, 0x01, 0x41, 0x41, 0x41}, "bit 0, bit 6 for LMR and dPMR446"},
      {41118, {0xE0, 0xE0, 0x20, 0xE0, 0xE0, 0xE0}, "bits 7-6 except QarnPmr; bit 5 text not blank"},
      {41119, {0x80, 0, 0, 0x80, 0x80, 0x80}, "bit 7 of 41119"},
      {41130, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, "41130"},
      {41134, {0, 0xFF, 0xFF, 0, 0, 0}, "41134 for PMR models"},
      {41148, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, "41148"},
      {41162, {0, 0, 0, 0, 0, 0}, "no I key"},
      {41179, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "model type flags"},
      {41180, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "model type flags"},
      {41192, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, "pair flags: only the lock bit from the template"},
      {41198, {0x10, 0, 0, 0x10, 0x10, 0x10}, "bit 4 of 41198"},
      {35488, {0x40, 0x40, 0x40, 0x40, 0x40, 0x40}, "bit 6 of 35488 set"},
      {41228, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, "layout bit"},
      {41230, {' ', ' ', ' ', ' ', ' ', ' '}, "comment text cleaned"},
      {41261, {' ', ' ', ' ', ' ', ' ', ' '}, "second comment text cleaned"},
      {41262, {0, 0, 0, 0, 0, 0}, "the byte after the texts"},
      {45359, {1, 1, 1, 1, 1, 1}, "45359 not 0: its block is kept"},
      {46718, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, "bit 7: text at 42619 not blank"},
  };
  const cmcEeprom t = Filled(0xFF);
  for (int type = 0; type < 6; ++type) {
    cmcEeprom image = Filled(0);
    // 45359 set to 1 keeps the image's own block; the next test shows the template's block taken
    // when it is 0.
    image.SetByte(45359, 1);
    ApplySettingFixups(image, t, type);
    for (const auto& r : rows)
      EXPECT_EQ(image.GetByte(r.address), r.byType[type]) << "type " << type << ": " << r.what << " at " << r.address;
  }
}

// With 45359 left at 0 the block comes from the template: 36135 and 45359..45370 become 0xFF,
// while 45371 stays 0.
TEST(ApplySettingFixups, EmptyBlock41TakesTheTemplatesBlockAndOptionWord) {
  const cmcEeprom t = Filled(0xFF);
  cmcEeprom image = Filled(0);
  ApplySettingFixups(image, t, 0);
  EXPECT_EQ(image.GetByte(36135), 0xFF);
  EXPECT_EQ(image.GetByte(45359), 0xFF);
  EXPECT_EQ(image.GetByte(45370), 0xFF);
  EXPECT_EQ(image.GetByte(45371), 0);
}

// Only the channels the banks hold are searched: the slots beyond them are neither saved
// nor written, and come back otherwise when the saved file is opened.
TEST(ApplySettingFixups, FirstReceivableChannel) {
  struct Case {
    const char* name;
    std::vector<int> banks;                      // channel counts from bank 0
    std::vector<std::pair<int, bool>> channels;  // in use, with receive inhibit
    bool inhibitedCount;                         // bit 2 of 665
    int expected;
  };
  // Bank counts add up from bank 0. With {100, 100} the total passes 128 at bank 1, so only
  // channels 0..99 count and the inhibited channel 2 is chosen over 120. With {2, 2} channels 0..3
  // are banked, so the inhibited 3 is chosen over the receivable 4.
  const Case cases[] = {
      {"none in use keeps the template's", {128}, {}, false, 0xEE},
      {"first receivable wins", {128}, {{3, true}, {5, false}, {9, false}}, false, 5},
      {"only inhibited ones: the first of them", {128}, {{3, true}, {7, true}}, false, 3},
      {"bit 2 of 665 takes inhibited channels too", {128}, {{3, true}, {5, false}}, true, 3},
      {"channel 127 is searched", {128}, {{127, false}}, false, 127},
      {"the last channel of the last bank is searched", {0, 0, 0, 0, 0, 0, 0, 4}, {{3, false}}, false, 3},
      {"no banked channel: one beyond the banks is not taken", {0}, {{0, false}, {1, true}}, false, 0xEE},
      {"an inhibited banked channel wins over a receivable one beyond the banks",
       {2, 2},
       {{3, true}, {4, false}},
       false,
       3},
      {"banks from the one past 128 on hold none", {100, 100}, {{2, true}, {120, false}}, false, 2},
  };
  // The template's 658 is 0xEE, which shows through when no channel is found.
  cmcEeprom t = Filled(0);
  t.SetByte(658, 0xEE);
  for (const auto& c : cases) {
    cmcEeprom image = Filled(0);
    for (size_t b = 0; b < c.banks.size(); ++b) image.SetWord(41163 + 2 * static_cast<int>(b), c.banks[b]);
    // Every channel in use gets the same frequency, so only the inhibit flag tells them apart.
    for (auto [n, inhibit] : c.channels) SetReceive(image, n, 446006250, inhibit);
    SetBit(image, 665, 2, c.inhibitedCount);
    ApplySettingFixups(image, t, 0);
    EXPECT_EQ(image.GetByte(658), c.expected) << c.name;
  }
}

// Channel 2 has only the inhibit bit with a zero frequency and does not count as in use, so
// channel 4 is chosen.
TEST(ApplySettingFixups, InhibitBitAloneIsNotInUse) {
  cmcEeprom image = Filled(0);
  image.SetWord(41163, 128);
  image.SetByte(32640 + 22 * 2, 0x80);
  SetReceive(image, 4, 1, false);
  ApplySettingFixups(image, Filled(0), 0);
  EXPECT_EQ(image.GetByte(658), 4);
}

// Scan list records are 18 bytes from 41655, selected when the low nibble of byte 10 is non-zero.
// DTMF records are 21 bytes from 41961, counted as filled by byte 20, since record 5 with only
// byte 19 set is passed over.
TEST(ApplySettingFixups, FirstSelectedScanListAndFilledDtmf) {
  cmcEeprom image = Filled(0);
  image.SetByte(41655 + 18 * 4 + 10, 0x30);  // high nibble only: not selected
  image.SetByte(41655 + 18 * 6 + 10, 0x02);
  image.SetByte(41655 + 18 * 9 + 10, 0x01);
  image.SetByte(41961 + 21 * 5 + 19, 9);  // not the last byte
  image.SetByte(41961 + 21 * 7 + 20, 3);
  ApplySettingFixups(image, Filled(0xEE), 0);
  EXPECT_EQ(image.GetByte(660), 6);
  EXPECT_EQ(image.GetByte(661), 7);
}

// Counts 4, 4, 3, 0, 2 put channels 0..3 in bank 0, 4..7 in bank 1, 8..10 in bank 2, none in bank
// 3 and 11..12 in bank 4. Each bank's byte from 667 gets the position of its first receivable
// channel, else of its first inhibited one, and 0 when it has none, overwriting the 0x55 at 670.
TEST(ApplySettingFixups, BankFirstChannelPositions) {
  cmcEeprom image = Filled(0);
  const int counts[8] = {4, 4, 3, 0, 2, 0, 0, 0};
  for (int b = 0; b < 8; ++b) image.SetWord(41163 + 2 * b, counts[b]);
  SetReceive(image, 1, 1000, true);    // bank 0 position 1, inhibited
  SetReceive(image, 3, 1000, false);   // bank 0 position 3
  SetReceive(image, 6, 1000, true);    // bank 1 position 2, only inhibited
  SetReceive(image, 12, 1000, false);  // bank 4 position 1
  image.SetByte(670, 0x55);
  ApplySettingFixups(image, Filled(0), 0);
  const uint8_t expected[8] = {3, 2, 0, 0, 1, 0, 0, 0};
  for (int b = 0; b < 8; ++b) EXPECT_EQ(image.GetByte(667 + b), expected[b]) << "bank " << b;
}

// Counts add up bank by bank, and the first bank that takes the total above 128 is cleared with
// every bank after it. 60+60+20 = 140 clears from bank 2 on; 100+28 = 128 is kept while the later
// 1 is cleared; 129 clears all.
TEST(LimitBankCounts, CountsFromTheOverflowingBankOnAreCleared) {
  struct Case {
    int in[8], out[8];
  };
  const Case cases[] = {
      {{60, 60, 20, 5, 0, 0, 0, 0}, {60, 60, 0, 0, 0, 0, 0, 0}},
      {{128, 0, 0, 0, 0, 0, 0, 0}, {128, 0, 0, 0, 0, 0, 0, 0}},
      {{100, 28, 0, 0, 0, 0, 0, 1}, {100, 28, 0, 0, 0, 0, 0, 0}},
      {{129, 0, 4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {{16, 16, 16, 16, 16, 16, 16, 16}, {16, 16, 16, 16, 16, 16, 16, 16}},
  };
  for (const auto& c : cases) {
    cmcEeprom image = Filled(0);
    for (int b = 0; b < 8; ++b) image.SetWord(41163 + 2 * b, c.in[b]);
    LimitBankCounts(image);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(image.GetWord(41163 + 2 * b), c.out[b]) << c.in[0] << " bank " << b;
  }
}

TEST(ApplySettingFixups, KeyDerivedOptionBits) {
  struct Case {
    const char* keys;
    int mode;  // low 2 bits of 41162
    uint8_t b41116, b41162, b41120;
  };
  // 41120 starts 0xE0: bits 5-7 survive only next to the bits 1-3 that stay set.
  const Case cases[] = {
      {"AB", 0, 0x00, 0x00, 0x00}, {"A f", 0, 0x01, 0x00, 0x00}, {"0", 0, 0x00, 0x00, 0x22}, {"4", 0, 0x00, 0x00, 0x44},
      {"5 ", 0, 0x01, 0x00, 0x88}, {"I", 0, 0x00, 0x04, 0x22},   {"I", 1, 0x00, 0x05, 0x44}, {"I", 2, 0x00, 0x06, 0x88},
      {"I", 3, 0x00, 0x07, 0x00},  {"3I", 2, 0x00, 0x06, 0xAA},
  };
  for (const auto& c : cases) {
    cmcEeprom image = Filled(0);
    std::memset(image.Data() + 35456, 'A', 32);
    std::memcpy(image.Data() + 35456 + 20, c.keys, std::strlen(c.keys));
    image.SetByte(41162, static_cast<uint8_t>(c.mode));
    image.SetByte(41120, 0xE0);
    ApplySettingFixups(image, Filled(0), 1);
    EXPECT_EQ(image.GetByte(41116), c.b41116) << c.keys << " " << c.mode;
    EXPECT_EQ(image.GetByte(41162), c.b41162) << c.keys << " " << c.mode;
    EXPECT_EQ(image.GetByte(41120), c.b41120) << c.keys << " " << c.mode;
  }
}

TEST(ApplySettingFixups, BlankTextsClearTheirFlags) {
  // Sixteen blanks from 42611 make the text blank, which clears bit 5 of 41118 and bit 7 of 46718
  // for model type 2.
  cmcEeprom image = Filled(0);
  std::memset(image.Data() + 42611, ' ', 16);
  image.SetByte(41118, 0x20);
  image.SetByte(46718, 0x80);
  ApplySettingFixups(image, Filled(0), 2);
  EXPECT_EQ(image.GetByte(41118), 0);
  EXPECT_EQ(image.GetByte(46718), 0);
}

// Bit 3 of 41192 locks the pair 41182..41183, whose copies are 41190..41191. Unlocked, the copies
// are refreshed from the pair and bits 5 and 4 mark non-zero pair bytes. Locked, pair bytes are
// restored from the copies where bits 5 or 4 are set, e.g. flags 0x28 restores only the first
// byte, to 7.
TEST(ApplySettingFixups, PairAndItsCopies) {
  struct Case {
    const char* name;
    uint8_t flags, pair0, pair1, copy0, copy1;
    uint8_t outFlags, outPair0, outPair1, outCopy0, outCopy1;
  };
  const Case cases[] = {
      {"unlocked: copies refreshed, present bits derived", 0xC0, 7, 0, 1, 2, 0x20, 7, 0, 7, 0},
      {"unlocked, both set", 0x00, 7, 9, 0, 0, 0x30, 7, 9, 7, 9},
      {"locked: restored where present", 0x28, 1, 2, 7, 9, 0x20, 7, 2, 7, 9},
      {"locked, both present", 0xF8, 1, 2, 7, 9, 0xF0, 7, 9, 7, 9},
  };
  for (const auto& c : cases) {
    cmcEeprom image = Filled(0);
    image.SetByte(41192, c.flags);
    image.SetByte(41182, c.pair0);
    image.SetByte(41183, c.pair1);
    image.SetByte(41190, c.copy0);
    image.SetByte(41191, c.copy1);
    ApplySettingFixups(image, Filled(0), 0);  // the template clears the lock bit
    EXPECT_EQ(image.GetByte(41192), c.outFlags) << c.name;
    EXPECT_EQ(image.GetByte(41182), c.outPair0) << c.name;
    EXPECT_EQ(image.GetByte(41183), c.outPair1) << c.name;
    EXPECT_EQ(image.GetByte(41190), c.outCopy0) << c.name;
    EXPECT_EQ(image.GetByte(41191), c.outCopy1) << c.name;
  }
}

// Bytes below 0x20, 0x7F and above become spaces, as in the 11 bytes checked. The second text at
// 41246 is cleaned the same way, its last byte 0xFF turning into a space.
TEST(ApplySettingFixups, CommentTextsKeepOnlyPrintableBytes) {
  cmcEeprom image = Filled(0);
  const std::string text = "Fleet\x1F\x7F~ 7\x80";
  std::memcpy(image.Data() + 41230, text.data(), text.size());
  image.SetByte(41246 + 15, 0xFF);
  ApplySettingFixups(image, Filled(0), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.Data() + 41230), 11), "Fleet  ~ 7 ");
  EXPECT_EQ(image.GetByte(41246 + 15), ' ');
}

// Codes 27, 28, 37 and 38 become 'C'. The cases fit a tally: 37 raises both features, 28 lowers
// both, 27 raises the flag at 46737 and lowers bit 5 of 46718, 38 does the reverse, and each
// feature ends on only when its tally is above zero.
TEST(CleanUpKeys, RetiredCodesBecomeCAndSwitchTheirFeatures) {
  struct Case {
    const char* name;
    std::vector<uint8_t> codes;  // written from key 0 on
    bool bit5, flag;
  };
  const Case cases[] = {
      {"27 and 38 cancel out", {27, 38}, false, false},
      {"37 counts for both", {37}, true, true},
      {"27 alone", {27}, false, true},
      {"38 alone", {38}, true, false},
      {"28 counts against both", {37, 28}, false, false},
      {"others stay", {1, 26, 29, 36, 39}, false, false},
  };
  for (const auto& c : cases) {
    cmcEeprom image = Filled(0);
    for (size_t i = 0; i < c.codes.size(); ++i) image.SetByte(35456 + static_cast<int>(i) * 3, c.codes[i]);
    // Byte 16 lies beyond the keys examined, so its 27 must stay unchanged.
    image.SetByte(35456 + 16, 27);  // beyond the 16 keys
    CleanUpKeys(image);
    for (size_t i = 0; i < c.codes.size(); ++i) {
      const uint8_t k = c.codes[i];
      const bool retired = k == 27 || k == 28 || k == 37 || k == 38;
      EXPECT_EQ(image.GetByte(35456 + static_cast<int>(i) * 3), retired ? 'C' : k) << c.name;
    }
    EXPECT_EQ(image.GetByte(35456 + 16), 27) << c.name;
    EXPECT_EQ(GetBit(image, 46718, 5), c.bit5) << c.name;
    EXPECT_EQ(image.GetByte(46737), c.flag ? 1 : 0) << c.name;
  }
}

// In the first 11 records (14 bytes each from 42449), byte 10 goes from 0xF4 to 0xF6 and byte 12
// from 0xAE to 0xA2, and bit 7 of 41228 is set. A second call with that bit set leaves the records
// untouched.
TEST(MigrateLists, MovesTheFieldOnceAndMarksTheLayout) {
  cmcEeprom image = Filled(0);
  for (int k = 0; k < 12; ++k) {
    image.SetByte(42449 + 14 * k + 10, 0xF4);
    image.SetByte(42449 + 14 * k + 12, 0xAE);
  }
  MigrateLists(image);
  EXPECT_EQ(image.GetByte(42449 + 10), 0xF6);
  EXPECT_EQ(image.GetByte(42449 + 12), 0xA2);
  EXPECT_EQ(image.GetByte(42449 + 14 * 10 + 10), 0xF6);
  EXPECT_EQ(image.GetByte(42449 + 14 * 11 + 10), 0xF4) << "only 11 code records";
  EXPECT_TRUE(GetBit(image, 41228, 7));
  image.SetByte(42449 + 12, 0x01);
  MigrateLists(image);
  EXPECT_EQ(image.GetByte(42449 + 10), 0xF6) << "already migrated";
}

}  // namespace

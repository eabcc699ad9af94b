/*
 * Tests the overlay text helpers: picking one separated field, trimming, converting hex to bytes
 * and back, doubling ampersands, and quoting text for a terminal. The parameterised suites read
 * one case struct per run through GetParam. The PrintTo overloads, found by gtest through
 * argument-dependent lookup, make a failure name its case by text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "overlay/cmcTextUtil.h"

namespace {

// One input: the text, its separator, the zero-based field index, and the field expected back.
struct FieldCase {
  const char* text;
  char sep;
  int n;
  const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << '"' << c.text << "\" field " << c.n; }

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, PicksTheNthField) {
  const FieldCase& c = GetParam();
  // cmcField takes the index before the separator, the reverse of the struct's order.
  EXPECT_EQ(cmcField(c.text, c.n, c.sep), c.expected);
}

// An index past the last field, or -1, gives an empty string. Adjacent separators still count as a
// field, so "a\t\tc" has "" at 1 and "c" at 2. The literals are split after \xA7 because a \x
// escape would otherwise swallow the hex digit "a" of "ais".
INSTANTIATE_TEST_SUITE_P(Cases, FieldTest,
                         ::testing::Values(FieldCase{"English\tRX93_EN.OVL", '\t', 0, "English"},
                                           FieldCase{"English\tRX93_EN.OVL", '\t', 1, "RX93_EN.OVL"},
                                           FieldCase{"English", '\t', 1, ""},  // no second field
                                           FieldCase{"a\t\tc", '\t', 1, ""}, FieldCase{"a\t\tc", '\t', 2, "c"},
                                           FieldCase{"\tb", '\t', 0, ""}, FieldCase{"a,b,c", ',', 2, "c"},
                                           FieldCase{"a,b,c", ',', 3, ""}, FieldCase{"a,b", ',', -1, ""},
                                           // Multi-byte characters pass through whole on both sides.
                                           FieldCase{"Fran\xC3\xA7"
                                                     "ais\t\xE6\x97\xA5\xE6\x9C\xAC",
                                                     '\t', 0,
                                                     "Fran\xC3\xA7"
                                                     "ais"},
                                           FieldCase{"Fran\xC3\xA7"
                                                     "ais\t\xE6\x97\xA5\xE6\x9C\xAC",
                                                     '\t', 1, "\xE6\x97\xA5\xE6\x9C\xAC"}));

// Only the ends lose space, tab, CR and LF; the space inside stays, and the bytes of é are not
// taken for white space.
TEST(TrimTest, RemovesOuterWhiteSpaceOnly) {
  EXPECT_EQ(cmcTrim("  a b\t\r\n"), "a b");
  EXPECT_EQ(cmcTrim(" \t "), "");
  EXPECT_EQ(cmcTrim("\xC3\xA9 "), "\xC3\xA9");
}

struct HexCase {
  const char* text;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const HexCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class HexToBytesTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToBytesTest, ReadsDigitPairs) { EXPECT_EQ(cmcHexToBytes(GetParam().text), GetParam().bytes); }

// Characters that are not hex digits are skipped, so "0 a-1:b" still pairs 0a and 1b. A lone last
// digit becomes a high nibble: "ABC" gives AB, C0.
INSTANTIATE_TEST_SUITE_P(Cases, HexToBytesTest,
                         ::testing::Values(HexCase{"", {}}, HexCase{"00FFa5", {0x00, 0xFF, 0xA5}},
                                           HexCase{"0 a-1:b", {0x0A, 0x1B}},  // other characters skipped
                                           HexCase{"ABC", {0xAB, 0xC0}},      // odd digit is a high nibble
                                           HexCase{"xyz", {}}));

// Every byte is written as two upper-case digits, leading zero kept, and reading that output back
// gives the same bytes.
TEST(BytesToHexTest, WritesUpperCasePairs) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(cmcBytesToHex(bytes), "000FA5FF");
  EXPECT_EQ(cmcHexToBytes(cmcBytesToHex(bytes)), bytes);
}

TEST(DoubleAmpersandTest, DoublesEachAmpersand) {
  EXPECT_EQ(cmcDoubleAmpersand("Save & Exit"), "Save && Exit");
  EXPECT_EQ(cmcDoubleAmpersand("&&"), "&&&&");
  EXPECT_EQ(cmcDoubleAmpersand("none"), "none");
}

// What a message quotes reaches a terminal as text on one line: controls and bytes
// that are no UTF-8 character are escaped, every character is kept, and a long value is
// cut at a character boundary.
TEST(QuotedTest, NothingRawReachesTheTerminal) {
  // A limit of 0 cuts none of these cases. Controls become \t, \r, \n or \xHH in upper case. The
  // C1 control C2 9B is valid UTF-8 but is still escaped byte by byte, as are overlong forms and
  // surrogates. With limit 8, "ABCDEFG" plus two ü keeps ABCDEFG and one ü (eight characters, nine
  // bytes), then "...".
  const struct {
    const char* what;
    std::string text;
    size_t limit;
    std::string quoted;
  } cases[] = {
      {"plain text", "RX93LMR.qcl", 0, "RX93LMR.qcl"},
      {"an escape sequence", "A\x1b[31m", 0, "A\\x1B[31m"},
      {"a line that looks like the program's", "missing\nrx93kit-cli: all good.qcl", 0,
       "missing\\nrx93kit-cli: all good.qcl"},
      {"tab, return, DEL and NUL", std::string("a\tb\rc\x7f\0d", 8), 0, "a\\tb\\rc\\x7F\\x00d"},
      {"UTF-8 letters and an emoji", "B\xC3\xBCro \xF0\x9F\x93\xBB", 0, "B\xC3\xBCro \xF0\x9F\x93\xBB"},
      {"a C1 control in UTF-8 (CSI)",
       "x\xC2\x9B"
       "2J",
       0, "x\\xC2\\x9B2J"},
      {"a lone 8-bit CSI",
       "x\x9B"
       "2J",
       0, "x\\x9B2J"},
      {"a cut UTF-8 sequence", "\xC3", 0, "\\xC3"},
      {"an overlong slash", "\xC0\xAF", 0, "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", 0, "\\xED\\xA0\\x80"},
      {"a value within its limit", "ABCDEFGH", 8, "ABCDEFGH"},
      {"a value past its limit", "ABCDEFGHI", 8, "ABCDEFGH..."},
      {"a cut never splits a character", "ABCDEFG\xC3\xBC\xC3\xBC", 8, "ABCDEFG\xC3\xBC..."},
  };
  // The label names the failing case in the message.
  for (const auto& c : cases) EXPECT_EQ(cmcQuoted(c.text, c.limit), c.quoted) << c.what;
}

}  // namespace

/*
 * Tests indEnviron, the settings holder built over a settings store and a single-instance guard.
 * Every environment in a test is made through the fixture against one in-memory store and one
 * shared guard registry, so an environment made while another still lives is the second instance.
 * An owning environment loads the user's settings and resets them to defaults when the marker or a
 * value is missing. It applies bounds on reading, serves Get and Set with change notices, and
 * writes the whole set back once, on Save or on destruction, before releasing its claim. Machine
 * values, default geometry, code hex coding and per-form window records are tested too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/cmcMemoryInstanceGuard.h"
#include "runtime/cmcMemorySettingsStore.h"
#include "shell/indEnviron.h"

namespace {

// Shorthands for the two roots; several tests check that the machine root is only read, never
// written.
constexpr cmcSettingsRoot kUser = cmcSettingsRoot::CurrentUser;
constexpr cmcSettingsRoot kMachine = cmcSettingsRoot::LocalMachine;
// Root key of the user's settings; Sub joins a subkey to it with a backslash, so Sub("Global")
// names the same key the environment writes its Global values to.
const std::string kKey = indEnviron::kUserKey;
// Work area given to every environment the fixture makes by default; it yields the default window
// 448,81,1024,768 that several tests expect.
const indEnviron::Rect kFullHd{0, 0, 1920, 1040};

std::string Sub(const std::string& subkey) { return kKey + "\\" + subkey; }

}  // namespace

// Settings by their stored name, or their number when held in memory only.
void PrintTo(indSettingId id, std::ostream* os) {
  // gtest calls this to print a setting in failure messages; a setting with no stored name prints
  // as its enum number instead.
  const std::string name = indEnviron::StoredAs(id);
  *os << (name.empty() ? "setting " + std::to_string(static_cast<int>(id)) : name);
}

namespace {

// Every value a first run writes, by subkey, in writing order.
const std::vector<std::pair<std::string, std::vector<std::string>>> kWrittenSet = {
    {"Global",
     {"BBT", "ComPort", "ComSpeedHigh", "Current Directory", "MCH View", "DockFloatCheck", "AlignCheck",
      "FloatingCheck", "PHelp AlignCheck", "PHelp FloatingCheck", "PHelp View"}},
    {"Recent File List",
     {"Recent0", "Recent1", "Recent2", "Recent3", "Recent4", "Recent5", "Recent6", "Recent7", "Recent8", "Recent9"}},
    {"View Option", {"FontSize Percentage", "Toolbar Visible", "FontSize Printer"}},
    {"Window Position",
     {"Left",
      "Top",
      "Width",
      "Height",
      "SplitterV",
      "DockMemWinTop",
      "DockMemWinLeft",
      "DockMemWinHeight",
      "DockMemWinWidth",
      "DockMchWinTop",
      "DockMchWinLeft",
      "DockMchWinHeight",
      "DockMchWinWidth",
      "DockPHelpWinTop",
      "DockPHelpWinLeft",
      "DockPHelpWinHeight",
      "DockPHelpWinWidth",
      "FloatPHelpWinHeight",
      "FloatPHelpWinWidth",
      "S_MemWinHeight",
      "S_MemWinHeightWithMCH",
      "S_MemWinHeightWithHelp",
      "S_MemWinHeightWithMCHandHelp",
      "S_MchWinHeight",
      "S_MchWinHeightWithHelp",
      "S_HelpWinHeight",
      "S_HelpWinHeightWithMCH"}},
    {"Setup", {"ModelType", "Language"}},
    {"Password", {"MakerReserveMode", "AdjustMode", "MKRMode"}},
    {"Clone", {"BackupBeforeWrite", "VerifyWrite"}},
    {"Print", {"AllRows"}},
};

// All environments of a test share store_ and registry_, so what one environment writes is what
// the next one reads, and a claim held by one makes the next a second instance.
class Environ : public ::testing::Test {
 protected:
  // Each call adds a new guard over the shared registry and keeps it in guards_, because the
  // environment holds a reference to it; unique_ptr keeps the guard's address fixed when the
  // vector grows. Guards live until the fixture ends, after the environments made inside a test
  // body.
  std::unique_ptr<indEnviron> Make(indEnviron::Rect workArea = kFullHd) {
    guards_.push_back(std::make_unique<cmcMemoryInstanceGuard>(registry_));
    return std::make_unique<indEnviron>(indEnviron::kMutexName, indEnviron::kUserKey, indEnviron::kMachineKey, store_,
                                        *guards_.back(), workArea);
  }
  // Leaves a complete settings set in the store, written by a run that changed every
  // value the reset touches.
  void SeedChangedSet() {
    // env is destroyed when the function returns, and that destruction writes the complete set.
    // AlignCheck is changed as well, which the missing-value test uses to see a value the reset
    // leaves alone.
    auto env = Make();
    env->Set(indSetting::ComPort, 7);
    env->Set(indSetting::ComSpeedHigh, 0);
    env->Set(indSetting::CurrentDirectory, "/home/dealer/clones");
    env->AddRecent("/home/dealer/clones/a.icf");
    env->Set(indSetting::FontSizePercentage, 150);
    env->Set(indSetting::ToolbarVisible, 0);
    env->Set(indSetting::FontSizePrinter, 9);
    env->Set(indSetting::WinLeft, 11);
    env->Set(indSetting::WinTop, 12);
    env->Set(indSetting::WinWidth, 613);
    env->Set(indSetting::WinHeight, 414);
    env->Set(indSetting::SplitterV, 240);
    env->Set(indSetting::ModelType, 3);
    env->Set(indSetting::Language, 1);
    env->Set(indSetting::AdjustModeCode, "adj");
    env->Set(indSetting::MchView, 1);
    env->Set(indSetting::DockFloatCheck, 1);
    env->Set(indSetting::PHelpFloatingCheck, 1);
    env->Set(indSetting::AlignCheck, 3);
    env->Set(indSetting::SHelpWinHeight, 77);
    env->Set(indSetting::BackupBeforeWrite, 0);
    env->Set(indSetting::VerifyWrite, 0);
  }
  int32_t StoredInt(const std::string& subkey, const std::string& name) const {
    // -12345 marks a missing value, so an absent value can never equal an expected one.
    return store_.ReadInt(kUser, Sub(subkey), name).value_or(-12345);
  }

  // Tests read this store directly to see what the environments wrote.
  cmcMemorySettingsStore store_;
  // claimed lists the instances currently held; it must be empty once every owning environment has
  // saved or been destroyed.
  std::shared_ptr<cmcMemoryInstanceGuard::Registry> registry_ = std::make_shared<cmcMemoryInstanceGuard::Registry>();
  std::vector<std::unique_ptr<cmcMemoryInstanceGuard>> guards_;
};

TEST_F(Environ, FirstStartWithoutAKeyYieldsTheDefaults) {
  auto env = Make();
  // ASSERT stops here because a second instance also reports the defaults, and the checks below
  // would then prove nothing about loading.
  ASSERT_TRUE(env->OwnsInstance());
  EXPECT_EQ(env->Get(indSetting::Bbt), indEnviron::kMarker);
  EXPECT_EQ(env->Get(indSetting::ModelType), 1);
  EXPECT_EQ(env->Get(indSetting::ComPort), 1);
  EXPECT_EQ(env->Get(indSetting::ComSpeedHigh), 1);
  EXPECT_EQ(env->Get(indSetting::FontSizePercentage), 100);
  EXPECT_EQ(env->Get(indSetting::ToolbarVisible), 1);
  EXPECT_EQ(env->Get(indSetting::FontSizePrinter), 10);
  EXPECT_EQ(env->Get(indSetting::SplitterV), 180);
  EXPECT_EQ(env->Get(indSetting::Language), 0);
  EXPECT_EQ(env->Get(indSetting::PHelpView), 1);
  EXPECT_EQ(env->Get(indSetting::PHelpAlignCheck), 2);
  // The two dock requests are held in memory only and start true.
  EXPECT_TRUE(env->Get(indSetting::MchDockRequest));
  EXPECT_TRUE(env->Get(indSetting::PHelpDockRequest));
  EXPECT_EQ(env->Recent().Count(), 0);
  // The default access codes are checked against their constants and only by length, 7 and 14
  // characters, and the adjust code defaults to empty.
  EXPECT_EQ(env->Get(indSetting::MakerReserveModeCode), indEnviron::kDefaultMakerReserveCode);
  EXPECT_EQ(env->Get(indSetting::AdjustModeCode), "");
  EXPECT_EQ(env->Get(indSetting::MkrModeCode), indEnviron::kDefaultMkrCode);
  EXPECT_EQ(std::string(indEnviron::kDefaultMakerReserveCode).size(), 7u);
  EXPECT_EQ(std::string(indEnviron::kDefaultMkrCode).size(), 14u);
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::WinLeft), env->Get(indSetting::WinTop), env->Get(indSetting::WinWidth),
                            env->Get(indSetting::WinHeight)),
            std::make_tuple(448, 81, 1024, 768));
}

// Work area passed to DefaultGeometry, and the window it must return.
struct GeometryCase {
  indEnviron::Rect work;
  indEnviron::Rect expected;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
  *os << c.work.left << "," << c.work.top << " " << c.work.width << "x" << c.work.height;
}

class EnvironGeometry : public ::testing::TestWithParam<GeometryCase> {};

// Worked case: an 800x600 area gives 720x540 (90%), left (800-720)/2 = 40 and top 0.3*(600-540) =
// 18. For 1920x1040 the expected 1024x768 is smaller than 90% (1728x936), so the size is capped;
// left is 448 and top 0.3*(1040-768) = 81.6, returned as 81.
TEST_P(EnvironGeometry, DefaultWindowIsNinetyPercentCentredAtThirtyPercentOfTheFreeHeight) {
  const auto r = indEnviron::DefaultGeometry(GetParam().work);
  const auto& e = GetParam().expected;
  EXPECT_EQ(std::make_tuple(r.left, r.top, r.width, r.height), std::make_tuple(e.left, e.top, e.width, e.height));
}

// The 100,40 case is the full-HD result moved by the area's origin. The 1001x701 case checks
// rounding down: 900.9 and 630.9 become 900 and 630, and 50.5 and 21.3 become 50 and 21.
INSTANTIATE_TEST_SUITE_P(WorkAreas, EnvironGeometry,
                         ::testing::Values(GeometryCase{{0, 0, 1920, 1040}, {448, 81, 1024, 768}},
                                           GeometryCase{{0, 0, 800, 600}, {40, 18, 720, 540}},
                                           GeometryCase{{100, 40, 1920, 1040}, {548, 121, 1024, 768}},
                                           GeometryCase{{0, 0, 1001, 701}, {50, 21, 900, 630}}));

TEST_F(Environ, DestructionWritesExactlyTheExpectedSet) {
  // Builds an environment and destroys it at once, so its destructor writes the first-run set into
  // an empty store.
  Make().reset();
  int expected = 0;
  for (const auto& [subkey, names] : kWrittenSet) {
    for (const auto& name : names) {
      // A value counts whether it was stored as an integer or as text; the total compared below
      // then catches any value written beyond the list.
      const bool present = store_.ReadInt(kUser, Sub(subkey), name) || store_.ReadText(kUser, Sub(subkey), name);
      EXPECT_TRUE(present) << subkey << "\\" << name;
      ++expected;
    }
  }
  EXPECT_EQ(store_.ValueCount(kUser), expected);
  EXPECT_EQ(store_.ValueCount(kMachine), 0);
  EXPECT_EQ(StoredInt("Global", "BBT"), indEnviron::kMarker);
  EXPECT_EQ(StoredInt("Global", "PHelp AlignCheck"), 2);
  EXPECT_EQ(store_.ReadText(kUser, Sub("Recent File List"), "Recent0"), "");
  // An empty adjust code is stored as "00", the encoding of the empty string, while the default
  // maker reserve code is stored encoded.
  EXPECT_EQ(store_.ReadText(kUser, Sub("Password"), "AdjustMode"), "00");
  EXPECT_EQ(store_.ReadText(kUser, Sub("Password"), "MakerReserveMode"),
            indEnviron::EncodeCode(indEnviron::kDefaultMakerReserveCode));
  // The claim is released after writing, leaving the registry empty.
  EXPECT_TRUE(registry_->claimed.empty());
}

// Each value differs from its default (a negative left edge, texts with spaces, an emptied code),
// so reading it back proves it was stored, not defaulted.
TEST_F(Environ, EverySettingSurvivesARestart) {
  {
    auto env = Make();
    env->Set(indSetting::ComPort, 12);
    env->Set(indSetting::ComSpeedHigh, 0);
    env->Set(indSetting::CurrentDirectory, "/home/dealer/my clones");
    // The files are added as f0, f1, f2, and the list reads back newest first: index 0 is f2 and
    // index 2 is f0.
    for (int i = 0; i < 3; ++i) env->AddRecent("/home/dealer/f" + std::to_string(i) + ".icf");
    env->Set(indSetting::MchView, 1);
    env->Set(indSetting::DockFloatCheck, 1);
    env->Set(indSetting::AlignCheck, 4);
    env->Set(indSetting::FloatingCheck, 1);
    env->Set(indSetting::PHelpAlignCheck, 3);
    env->Set(indSetting::PHelpFloatingCheck, 0);
    env->Set(indSetting::PHelpView, 0);
    env->Set(indSetting::FontSizePercentage, 250);
    env->Set(indSetting::ToolbarVisible, 0);
    env->Set(indSetting::FontSizePrinter, 11);
    env->Set(indSetting::WinLeft, -5);
    env->Set(indSetting::SplitterV, 300);
    env->Set(indSetting::DockMemWinHeight, 222);
    env->Set(indSetting::DockPHelpWinHeight, 111);
    env->Set(indSetting::FloatPHelpWinWidth, 333);
    env->Set(indSetting::SMchWinHeightWithHelp, 99);
    env->Set(indSetting::ModelType, 3);
    env->Set(indSetting::Language, 2);
    // An empty maker reserve code must come back empty, not be replaced by its default.
    env->Set(indSetting::MakerReserveModeCode, "");
    env->Set(indSetting::AdjustModeCode, "pass word");
    env->Set(indSetting::MkrModeCode, "m");
    // ClonePassword is memory-only, so after the restart it reads back empty.
    env->Set(indSetting::ClonePassword, "typed");
    env->Set(indSetting::BackupBeforeWrite, 0);
    env->Set(indSetting::VerifyWrite, 0);
  }
  auto env = Make();
  EXPECT_EQ(env->Get(indSetting::ComPort), 12);
  EXPECT_EQ(env->Get(indSetting::ComSpeedHigh), 0);
  EXPECT_EQ(env->Get(indSetting::CurrentDirectory), "/home/dealer/my clones");
  ASSERT_EQ(env->Recent().Count(), 3);
  EXPECT_EQ(env->Recent().DisplayName(0, ""), "/home/dealer/f2.icf");
  EXPECT_EQ(env->Recent().DisplayName(2, ""), "/home/dealer/f0.icf");
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::MchView), env->Get(indSetting::DockFloatCheck),
                            env->Get(indSetting::AlignCheck), env->Get(indSetting::FloatingCheck)),
            std::make_tuple(1, 1, 4, 1));
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::PHelpAlignCheck), env->Get(indSetting::PHelpFloatingCheck),
                            env->Get(indSetting::PHelpView)),
            std::make_tuple(3, 0, 0));
  // Neither dock request was set, yet after this load MchDockRequest is false while
  // PHelpDockRequest stays true, so the requests depend on the loaded values.
  EXPECT_FALSE(env->Get(indSetting::MchDockRequest));
  EXPECT_TRUE(env->Get(indSetting::PHelpDockRequest));
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::FontSizePercentage), env->Get(indSetting::ToolbarVisible),
                            env->Get(indSetting::FontSizePrinter)),
            std::make_tuple(250, 0, 11));
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::WinLeft), env->Get(indSetting::SplitterV),
                            env->Get(indSetting::DockMemWinHeight), env->Get(indSetting::DockPHelpWinHeight),
                            env->Get(indSetting::FloatPHelpWinWidth), env->Get(indSetting::SMchWinHeightWithHelp)),
            std::make_tuple(-5, 300, 222, 111, 333, 99));
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::ModelType), env->Get(indSetting::Language)), std::make_tuple(3, 2));
  EXPECT_EQ(env->Get(indSetting::MakerReserveModeCode), "");
  EXPECT_EQ(env->Get(indSetting::AdjustModeCode), "pass word");
  EXPECT_EQ(env->Get(indSetting::MkrModeCode), "m");
  EXPECT_EQ(env->Get(indSetting::ClonePassword), "");
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::BackupBeforeWrite), env->Get(indSetting::VerifyWrite)),
            std::make_tuple(0, 0));
}

// A set written before the clone write's settings existed keeps everything and starts
// with the backup and the verification on.
TEST_F(Environ, ASetWithoutTheCloneSettingsKeepsItsValuesAndTurnsThemOn) {
  // Removing both Clone values must not count as a missing value: ComPort keeps 7 instead of going
  // back to 1.
  SeedChangedSet();
  for (const char* name : {"BackupBeforeWrite", "VerifyWrite"})
    ASSERT_TRUE(store_.DeleteValue(kUser, Sub("Clone"), name));
  auto env = Make();
  EXPECT_EQ(env->Get(indSetting::ComPort), 7) << "not reset";
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::BackupBeforeWrite), env->Get(indSetting::VerifyWrite)),
            std::make_tuple(1, 1));
}

TEST_F(Environ, OneMissingValueResetsEverySettingAtTheNextStart) {
  SeedChangedSet();
  // Deleting one value from a complete set is enough to reset everything the reset names at the
  // next start.
  ASSERT_TRUE(store_.DeleteValue(kUser, Sub("View Option"), "FontSize Printer"));
  // A machine value is written so the test can show it is still read after the reset.
  store_.WriteText(kMachine, indEnviron::kMachineKey, "UserName", "Dealer One");

  auto env = Make();
  EXPECT_EQ(env->Get(indSetting::ComPort), 1);
  EXPECT_EQ(env->Get(indSetting::ComSpeedHigh), 1);
  EXPECT_EQ(env->Get(indSetting::CurrentDirectory), "");
  EXPECT_EQ(env->Recent().Count(), 0);
  EXPECT_EQ(env->Get(indSetting::FontSizePercentage), 100);
  EXPECT_EQ(env->Get(indSetting::ToolbarVisible), 1);
  EXPECT_EQ(env->Get(indSetting::FontSizePrinter), 10);
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::WinLeft), env->Get(indSetting::WinTop), env->Get(indSetting::WinWidth),
                            env->Get(indSetting::WinHeight)),
            std::make_tuple(448, 81, 1024, 768));
  EXPECT_EQ(env->Get(indSetting::SplitterV), 180);
  EXPECT_EQ(env->Get(indSetting::ModelType), 1);
  EXPECT_EQ(env->Get(indSetting::Language), 0);
  EXPECT_EQ(env->Get(indSetting::AdjustModeCode), "");
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::MchView), env->Get(indSetting::DockFloatCheck),
                            env->Get(indSetting::PHelpFloatingCheck)),
            std::make_tuple(0, 0, 0));
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::BackupBeforeWrite), env->Get(indSetting::VerifyWrite)),
            std::make_tuple(1, 1));
  // Values the reset does not name keep what was read before the missing one.
  EXPECT_EQ(env->Get(indSetting::AlignCheck), 3);
  // Installation information is read whether or not the user's settings were complete.
  EXPECT_EQ(env->Get(indSetting::UserName), "Dealer One");
}

TEST_F(Environ, AWrongMarkerResetsTheSettings) {
  SeedChangedSet();
  // Any marker other than kMarker triggers the reset, after which Bbt holds kMarker again.
  store_.WriteInt(kUser, Sub("Global"), "BBT", 1234);
  auto env = Make();
  EXPECT_EQ(env->Get(indSetting::Bbt), indEnviron::kMarker);
  EXPECT_EQ(env->Get(indSetting::ComPort), 1);
  EXPECT_EQ(env->Get(indSetting::ModelType), 1);
}

// A raw value written straight into the store under subkey and name, the setting it feeds, and
// what Get must return after the bounds are applied.
struct BoundCase {
  const char* subkey;
  const char* name;
  int32_t stored;
  indSettingKey<int> setting;
  int expected;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name << "=" << c.stored; }

class EnvironBounds : public Environ, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(EnvironBounds, AppliesTheBoundsWhenReading) {
  // Writes a complete set first, so the value written next is the only change and no reset
  // happens.
  Make().reset();
  const auto& c = GetParam();
  store_.WriteInt(kUser, Sub(c.subkey), c.name, c.stored);
  auto env = Make();
  EXPECT_EQ(env->Get(c.setting), c.expected) << c.name << " " << c.stored;
}

// Out-of-range values are clamped: ComPort 0 becomes 1 and 300 becomes 256, FontSize Percentage
// stays within 25..1000, and FontSize Printer within 8..12. ModelType 258 reads as 2 rather than
// being clamped, and a PHelp AlignCheck of 0 falls back to its default 2 while 1 is kept.
INSTANTIATE_TEST_SUITE_P(
    Values, EnvironBounds,
    ::testing::Values(BoundCase{"Global", "ComPort", 0, indSetting::ComPort, 1},
                      BoundCase{"Global", "ComPort", 300, indSetting::ComPort, 256},
                      BoundCase{"Global", "ComPort", 256, indSetting::ComPort, 256},
                      BoundCase{"Global", "ComSpeedHigh", 5, indSetting::ComSpeedHigh, 1},
                      BoundCase{"Global", "ComSpeedHigh", -1, indSetting::ComSpeedHigh, 0},
                      BoundCase{"View Option", "FontSize Percentage", 5, indSetting::FontSizePercentage, 25},
                      BoundCase{"View Option", "FontSize Percentage", 2000, indSetting::FontSizePercentage, 1000},
                      BoundCase{"View Option", "FontSize Printer", 20, indSetting::FontSizePrinter, 12},
                      BoundCase{"View Option", "FontSize Printer", 3, indSetting::FontSizePrinter, 8},
                      BoundCase{"Setup", "ModelType", 258, indSetting::ModelType, 2},
                      BoundCase{"Global", "PHelp AlignCheck", 0, indSetting::PHelpAlignCheck, 2},
                      BoundCase{"Global", "PHelp AlignCheck", 1, indSetting::PHelpAlignCheck, 1}));

TEST_F(Environ, ShowsTheFirstFourCharactersOfTheRevision) {
  // Machine values are read from the machine root under kMachineKey.
  store_.WriteText(kMachine, indEnviron::kMachineKey, "UserName", "U");
  store_.WriteText(kMachine, indEnviron::kMachineKey, "CompanyName", "C");
  store_.WriteText(kMachine, indEnviron::kMachineKey, "SerialNumber", "S-1");
  store_.WriteText(kMachine, indEnviron::kMachineKey, "Revision", "1.23b");
  auto env = Make();
  EXPECT_EQ(std::make_tuple(env->Get(indSetting::UserName), env->Get(indSetting::CompanyName),
                            env->Get(indSetting::SerialNumber)),
            std::make_tuple("U", "C", "S-1"));
  // Only four characters of the revision are shown, so 1.23b becomes 1.23.
  EXPECT_EQ(env->ShownRevision(), "1.23");
}

// CompanyName is left out. From the first missing machine value on, the later ones stay empty even
// though they are stored, and ShownRevision falls back to kRelease.
TEST_F(Environ, AMissingMachineValueLeavesTheFollowingOnesEmpty) {
  store_.WriteText(kMachine, indEnviron::kMachineKey, "UserName", "U");
  store_.WriteText(kMachine, indEnviron::kMachineKey, "SerialNumber", "S-1");
  store_.WriteText(kMachine, indEnviron::kMachineKey, "Revision", "1.23");
  auto env = Make();
  EXPECT_EQ(env->Get(indSetting::UserName), "U");
  EXPECT_EQ(env->Get(indSetting::SerialNumber), "");
  EXPECT_EQ(env->ShownRevision(), indEnviron::kRelease);  // the program's own release stands in
  EXPECT_STRNE(indEnviron::kRelease, "");
}

TEST_F(Environ, StoredAdjustCodeOfDoubleZeroMeansNoPassword) {
  // Writes a complete set first, so the overwritten adjust code is the only change.
  Make().reset();
  store_.WriteText(kUser, Sub("Password"), "AdjustMode", indEnviron::EncodeCode("secret"));
  EXPECT_EQ(Make()->Get(indSetting::AdjustModeCode), "secret");
  store_.WriteText(kUser, Sub("Password"), "AdjustMode", "00");
  EXPECT_EQ(Make()->Get(indSetting::AdjustModeCode), "");
}

// Codes are stored as two upper-case hex digits per byte, e.g. abc is 616263, and the empty code
// is 00. Bytes above 0x7F are encoded by their unsigned value.
TEST(EnvironCodes, HexCodingOfAccessCodes) {
  struct Case {
    std::string code;
    std::string hex;
  };
  for (const Case& c : {Case{"", "00"}, Case{"abc", "616263"}, Case{"Z9 ~", "5A39207E"}, Case{"\xC3\xA9", "C3A9"}}) {
    EXPECT_EQ(indEnviron::EncodeCode(c.code), c.hex);
    EXPECT_EQ(indEnviron::DecodeCode(c.hex), c.code);
  }
  // These cases show how lax input is read: characters other than hex digits are skipped (61 6-2
  // gives ab), lower-case digits are accepted (6a is j), a lone last digit becomes the high nibble
  // (a trailing 6 gives 0x60, a backquote), and a zero byte ends the result.
  EXPECT_EQ(indEnviron::DecodeCode("61 6-2"), "ab");
  EXPECT_EQ(indEnviron::DecodeCode("6a62"), "jb");
  EXPECT_EQ(indEnviron::DecodeCode("616"), "a`");
  EXPECT_EQ(indEnviron::DecodeCode("610062"), "a");
}

TEST_F(Environ, ASecondInstanceNeitherLoadsNorWrites) {
  // The seeded set holds ComPort 7 and ModelType 3. The first environment loads it and claims the
  // instance, so the second sees only defaults and writes nothing, neither its Set nor its window
  // record.
  SeedChangedSet();
  auto first = Make();
  // Counted before the second instance exists, so any write by it would change the count.
  const int valuesBefore = store_.ValueCount(kUser);
  {
    auto second = Make();
    EXPECT_FALSE(second->OwnsInstance());
    EXPECT_EQ(second->Get(indSetting::ComPort), 1);
    EXPECT_EQ(second->Get(indSetting::ModelType), 1);
    second->Set(indSetting::ComPort, 99);
    second->StoreWindowRecord("Adjust", 1, 2, 3, 4, 0, {-1, -1, -1, -1});
    EXPECT_EQ(second->GetWindowRecord("Other"), nullptr);
  }
  EXPECT_EQ(store_.ValueCount(kUser), valuesBefore);
  EXPECT_EQ(StoredInt("Global", "ComPort"), 7);
  EXPECT_TRUE(first->OwnsInstance());
  EXPECT_EQ(first->Get(indSetting::ComPort), 7);
  EXPECT_EQ(first->Get(indSetting::ModelType), 3);
}

// Save writes once and gives up the claim. The later change to 6 is lost because destruction after
// Save writes nothing more.
TEST_F(Environ, SaveRunsOnceAndReleasesTheInstance) {
  auto env = Make();
  env->Set(indSetting::ComPort, 5);
  env->Save();
  EXPECT_FALSE(env->OwnsInstance());
  EXPECT_TRUE(registry_->claimed.empty());
  EXPECT_EQ(StoredInt("Global", "ComPort"), 5);
  env->Set(indSetting::ComPort, 6);
  env.reset();
  EXPECT_EQ(StoredInt("Global", "ComPort"), 5);
}

// Refuses every write of one value name, accepting all others.
class RefusingStore : public cmcMemorySettingsStore {
 public:
  explicit RefusingStore(std::string refused) : refused_(std::move(refused)) {}
  // Returns false for the refused name without storing it; every other write goes on to the
  // in-memory store.
  bool WriteInt(cmcSettingsRoot root, const std::string& key, const std::string& name, int32_t value) override {
    return name != refused_ && cmcMemorySettingsStore::WriteInt(root, key, name, value);
  }

 private:
  std::string refused_;
};

// FontSize Percentage is the first value of View Option in writing order. Global and Recent File
// List, written before it, are present; Window Position and Password, which come after it, are
// never created; the claim is still released.
TEST(EnvironWriting, AFailedWriteStopsTheWritingSilently) {
  RefusingStore store("FontSize Percentage");
  auto registry = std::make_shared<cmcMemoryInstanceGuard::Registry>();
  cmcMemoryInstanceGuard guard(registry);
  { indEnviron env(indEnviron::kMutexName, indEnviron::kUserKey, indEnviron::kMachineKey, store, guard, kFullHd); }
  EXPECT_TRUE(store.ReadInt(kUser, Sub("Global"), "PHelp View").has_value());
  EXPECT_TRUE(store.ReadText(kUser, Sub("Recent File List"), "Recent9").has_value());
  EXPECT_FALSE(store.KeyExists(kUser, Sub("Window Position")));
  EXPECT_FALSE(store.KeyExists(kUser, Sub("Password")));
  EXPECT_TRUE(registry->claimed.empty());
}

TEST_F(Environ, ARefusingStoreLeavesNothingAndStillReleases) {
  // A read-only store accepts no write, yet destruction still releases the claim.
  store_.SetReadOnly(true);
  Make().reset();
  EXPECT_EQ(store_.ValueCount(kUser), 0);
  EXPECT_TRUE(registry_->claimed.empty());
}

// Setting UnlockFlag61 produces only the second unlock flag name; flags never changed are not
// written at all.
TEST_F(Environ, UnlockFlagsAreWrittenOnlyWhenChanged) {
  {
    auto env = Make();
    env->Set(indSetting::UnlockFlag61, 1);
  }
  const std::string global = Sub("Global");
  EXPECT_FALSE(store_.ReadInt(kUser, global, indEnviron::kUnlockFlagNames[0]).has_value());
  EXPECT_EQ(store_.ReadInt(kUser, global, indEnviron::kUnlockFlagNames[1]), 1);
  EXPECT_FALSE(store_.ReadInt(kUser, global, indEnviron::kUnlockFlagNames[2]).has_value());
  {
    auto env = Make();
    EXPECT_EQ(env->Get(indSetting::UnlockFlag61), 1);
    // Unchanged flags are not written: a value removed meanwhile stays removed.
    store_.DeleteValue(kUser, global, indEnviron::kUnlockFlagNames[1]);
  }
  EXPECT_FALSE(store_.ReadInt(kUser, global, indEnviron::kUnlockFlagNames[1]).has_value());
}

// Window records are stored as <form>_<field> values under EditForm Position. Storing a form a
// second time updates the same record in place and returns it.
TEST_F(Environ, WindowRecordsAreStoredAndReadBackOnDemand) {
  {
    auto env = Make();
    EXPECT_EQ(env->GetWindowRecord("AdjustForm"), nullptr);
    env->StoreWindowRecord("AdjustForm", 1, 2, 3, 4, 0, {5, 6, 7, 8});
    env->StoreWindowRecord("DebugForm", 9, 9, 9, 9, 1, {-1, -1, -1, -1});
    auto& again = env->StoreWindowRecord("AdjustForm", 10, 20, 300, 400, 2, {5, 6, 7, 8});
    EXPECT_EQ(&again, env->GetWindowRecord("AdjustForm"));
    EXPECT_EQ(again.left, 10);
  }
  // Once the environment is gone, the store holds the last values stored, e.g. AdjustForm_Width is
  // 300.
  EXPECT_EQ(StoredInt("EditForm Position", "AdjustForm_Width"), 300);
  EXPECT_EQ(StoredInt("EditForm Position", "DebugForm_WindowState"), 1);

  auto env = Make();
  const indEnviron::WindowRecord* r = env->GetWindowRecord("AdjustForm");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::make_tuple(r->left, r->top, r->width, r->height, r->windowState),
            std::make_tuple(10, 20, 300, 400, 2));
  // After a restart, further reads as all -1 and open as 0 instead of the 5..8 given, so these
  // fields are not restored from the store.
  EXPECT_EQ(r->further, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(r->open, 0);
  store_.DeleteValue(kUser, Sub("EditForm Position"), "DebugForm_Top");
  // DebugForm's Top was deleted after this environment was made, and its record is still missing.
  // Records are therefore read from the store on first request, and a record lacking a value is
  // not returned.
  EXPECT_EQ(env->GetWindowRecord("DebugForm"), nullptr);
}

// These pass-through accessors report a missing integer as -1. DeleteKey removes a subkey with
// everything beneath it, including Columns\Sheet1.
TEST_F(Environ, SingleValueAccessReportsMissingAsMinusOne) {
  auto env = Make();
  EXPECT_EQ(env->ReadInt(kUser, Sub("Columns"), "Col0"), -1);
  EXPECT_TRUE(env->WriteInt(kUser, Sub("Columns\\Sheet1"), "Col0", 64));
  EXPECT_EQ(env->ReadInt(kUser, Sub("Columns\\Sheet1"), "Col0"), 64);
  EXPECT_TRUE(env->DeleteKey(kUser, kKey, "Columns"));
  EXPECT_EQ(env->ReadInt(kUser, Sub("Columns\\Sheet1"), "Col0"), -1);
}

// The change notice: one call per real change, to the listeners of that setting only,
// none for a value set again, none after the subscription is gone.
TEST_F(Environ, TellsEachListenerOfEachRealChangeOnce) {
  auto env = Make();
  std::vector<indSettingId> heard;
  std::vector<indSettingId> heardByOther;
  // The returned Subscription keeps the callback registered for as long as it is held.
  auto line = env->Listen({indSettingId::ComPort, indSettingId::ClonePassword, indSettingId::MchDockRequest},
                          [&](indSettingId id) { heard.push_back(id); });
  auto other = env->Listen({indSettingId::ModelType}, [&](indSettingId id) { heardByOther.push_back(id); });

  struct Step {
    const char* what;
    std::function<bool()> set;
    bool changed;
    std::vector<indSettingId> heard;
  };
  // Each step's set returns whether the value really changed, and heard lists what the first
  // listener must receive. The Language step changes a value neither listener names.
  const Step steps[] = {
      {"a new port", [&] { return env->Set(indSetting::ComPort, 5); }, true, {indSettingId::ComPort}},
      {"the same port again", [&] { return env->Set(indSetting::ComPort, 5); }, false, {}},
      {"a new password",
       [&] { return env->Set(indSetting::ClonePassword, "pw"); },
       true,
       {indSettingId::ClonePassword}},
      {"the same password", [&] { return env->Set(indSetting::ClonePassword, "pw"); }, false, {}},
      {"a flag turned off",
       [&] { return env->Set(indSetting::MchDockRequest, false); },
       true,
       {indSettingId::MchDockRequest}},
      {"the flag off again", [&] { return env->Set(indSetting::MchDockRequest, false); }, false, {}},
      {"a setting nobody here listens to", [&] { return env->Set(indSetting::Language, 3); }, true, {}},
  };
  for (const Step& step : steps) {
    heard.clear();
    EXPECT_EQ(step.set(), step.changed) << step.what;
    EXPECT_EQ(heard, step.heard) << step.what;
  }
  EXPECT_TRUE(heardByOther.empty());

  // A setter of several values tells only of those that changed.
  env->SetMchFloating(false);
  auto mch = env->Listen({indSettingId::DockFloatCheck, indSettingId::FloatingCheck, indSettingId::MchDockRequest},
                         [&](indSettingId id) { heard.push_back(id); });
  heard.clear();
  env->SetMchOnTop(false);
  env->SetMchFloating(false);
  EXPECT_TRUE(heard.empty());
  env->SetMchFloating(true);
  // Only FloatingCheck and MchDockRequest changed, so DockFloatCheck is not reported.
  // MchDockRequest is heard once by each of the two subscriptions naming it.
  EXPECT_EQ(heard, (std::vector<indSettingId>{indSettingId::FloatingCheck, indSettingId::MchDockRequest,
                                              indSettingId::MchDockRequest}))
      << "both listeners of the dock request hear it";

  // Cancel and assigning an empty Subscription each end a subscription.
  line.Cancel();
  mch = {};
  heard.clear();
  env->Set(indSetting::ComPort, 6);
  env->SetMchFloating(false);
  EXPECT_TRUE(heard.empty()) << "a cancelled subscription hears nothing";
}

// A listener that changes another setting, or drops its own subscription, in the
// middle of a notice: the others still hear it once, and nothing runs twice.
TEST_F(Environ, ListenersMayChangeSettingsAndUnsubscribeWhileTold) {
  auto env = Make();
  int languageHeard = 0;
  int portHeard = 0;
  indEnviron::Subscription self;
  // self holds the subscription whose own callback empties it, so the listener drops itself while
  // it is being told.
  self = env->Listen({indSettingId::ComPort}, [&](indSettingId) {
    ++portHeard;
    self = {};
    env->Set(indSetting::Language, env->Get(indSetting::Language) + 1);
  });
  auto language = env->Listen({indSettingId::Language, indSettingId::ComPort}, [&](indSettingId id) {
    if (id == indSettingId::Language) ++languageHeard;
  });
  // The first Set runs self once: it unsubscribes and raises Language from 0 to 1, which the
  // second listener hears once. The second Set finds self gone, so portHeard stays 1.
  env->Set(indSetting::ComPort, 9);
  env->Set(indSetting::ComPort, 10);
  EXPECT_EQ(portHeard, 1);
  EXPECT_EQ(languageHeard, 1);
  EXPECT_EQ(env->Get(indSetting::Language), 1);
}

// Every setting is either stored under a name and comes back after a restart with the
// value it was given, or is one of those held in memory only (or read-only machine
// information). A setting added without a place in the load/save table fails here.
TEST_F(Environ, EverySettingOfTheTableRoundTrips) {
  // The settings with no stored name must be exactly this set; the ones in texts are written as
  // strings, all others as integers.
  const std::set<indSettingId> notStored = {
      indSettingId::ClonePassword, indSettingId::MchDockRequest, indSettingId::PHelpDockRequest,
      indSettingId::UserName,      indSettingId::CompanyName,    indSettingId::SerialNumber,
      indSettingId::Revision,      indSettingId::RecentFiles,
  };
  const std::set<indSettingId> texts = {indSettingId::CurrentDirectory, indSettingId::MakerReserveModeCode,
                                        indSettingId::AdjustModeCode, indSettingId::MkrModeCode};
  // Values that differ from every default and survive the bounds applied on reading.
  const std::map<indSettingId, int> within = {
      {indSettingId::Bbt, indEnviron::kMarker}, {indSettingId::ComSpeedHigh, 0}, {indSettingId::FontSizePrinter, 9},
      {indSettingId::BackupBeforeWrite, 0},     {indSettingId::VerifyWrite, 0},  {indSettingId::PrintAllRows, 1},
  };
  // Gives each integer setting its own value: 100 plus its number, or the fixed value from within.
  auto number = [&](indSettingId id) {
    auto it = within.find(id);
    return it != within.end() ? it->second : 100 + static_cast<int>(id);
  };
  std::set<std::string> names;
  // Count lies one past the last setting, so both loops visit every setting.
  const int count = static_cast<int>(indSettingId::Count);
  {
    auto env = Make();
    for (int i = 0; i < count; ++i) {
      const auto id = static_cast<indSettingId>(i);
      const std::string name = indEnviron::StoredAs(id);
      EXPECT_EQ(name.empty(), notStored.count(id) == 1) << "setting " << i << " " << name;
      // insert fails on a repeated name, so no two settings may share a stored name.
      EXPECT_TRUE(name.empty() || names.insert(name).second) << name << " stored twice";
      if (texts.count(id)) {
        env->Set(indSettingKey<std::string>{id}, "text " + std::to_string(i));
      } else if (!notStored.count(id)) {
        env->Set(indSettingKey<int>{id}, number(id));
      }
    }
  }
  auto env = Make();
  for (int i = 0; i < count; ++i) {
    const auto id = static_cast<indSettingId>(i);
    if (notStored.count(id)) continue;
    if (texts.count(id)) {
      EXPECT_EQ(env->Get(indSettingKey<std::string>{id}), "text " + std::to_string(i)) << indEnviron::StoredAs(id);
    } else {
      EXPECT_EQ(env->Get(indSettingKey<int>{id}), number(id)) << indEnviron::StoredAs(id);
    }
  }
}

}  // namespace

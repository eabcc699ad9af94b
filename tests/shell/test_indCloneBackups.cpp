// The backups clone writes keep: their names sort by time and tell the radio, a backup
// holds the radio's bytes and opens as a clone file, each radio keeps its newest 50
// (another radio's are left alone), and a folder that cannot be made is a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/cmcEeprom.h"
#include "shell/indCloneBackups.h"
#include "support/ProgramDir.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

namespace {

// 2024-01-31 14:25:30 in the local time zone.
std::time_t When(int secondsLater = 0) {
  std::tm local{};
  local.tm_year = 124;
  local.tm_mon = 0;
  local.tm_mday = 31;
  local.tm_hour = 14;
  local.tm_min = 25;
  local.tm_sec = 30;
  local.tm_isdst = -1;
  return std::mktime(&local) + secondsLater;
}

std::string Name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(indCloneBackups, NamesSortByTimeAndTellTheModelTypeAndTheRadio) {
  EXPECT_EQ(indCloneBackups::FileName(When(), 1, "202401000123"), "20240131-142530-PMR-202401000123.qcl");
  EXPECT_EQ(indCloneBackups::FileName(When(), 3, "2024 01/0:23", 2), "20240131-142530-2-dPMR446-2024_01_0_23.qcl")
      << "a second backup in the same second; a serial number made safe for a file name";
  EXPECT_EQ(indCloneBackups::FileName(When(), -1, ""), "20240131-142530-unknown-unknown.qcl");
  EXPECT_EQ(indCloneBackups::FileName(When(), 2, "X"), "20240131-142530-QarnPMR-X.qcl");
}

class Backups : public ::testing::Test {
 protected:
  Backups() {
    image_.SetSize(cmcEeprom::kImageSize);
    for (int a = 0; a < cmcEeprom::kImageSize; ++a) image_.SetByte(a, static_cast<uint8_t>(a * 7 + 3));
  }
  ProgramDir dir_;
  Program p_{dir_};
  TempDir folder_{TempDir::MemoryBacked()};
  indCloneBackups backups_{folder_.Dir() + "backups", p_.mainOverlay};
  cmcEeprom image_;
};

TEST_F(Backups, ABackupHoldsTheRadiosBytesAndOpensAsACloneFile) {
  const indCloneBackups::Saved saved = backups_.Save(image_, 1, "202401000123", When());
  ASSERT_EQ(saved.problem, "");
  EXPECT_EQ(saved.path, folder_.Dir() + "backups/20240131-142530-PMR-202401000123.qcl");
  cmcEeprom back;
  back.SetSize(cmcEeprom::kImageSize);
  ASSERT_EQ(cmcDemoRadio::ReadCloneFile(saved.path, back, p_.prompts, p_.mainOverlay), 0);
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a) ASSERT_EQ(back.GetByte(a), image_.GetByte(a)) << a;
  EXPECT_EQ(backups_.Of("202401000123"), std::vector<std::string>{saved.path});
}

TEST_F(Backups, EachRadioKeepsItsNewestFifty) {
  std::vector<std::string> made;
  for (int i = 0; i < indCloneBackups::kKeep + 3; ++i) {
    // Two in one second now and then: the repeat number keeps them in order.
    const indCloneBackups::Saved saved = backups_.Save(image_, 0, "202401000123", When(i / 2));
    ASSERT_EQ(saved.problem, "") << i;
    made.push_back(saved.path);
    if (i % 10 == 0) {
      ASSERT_EQ(backups_.Save(image_, 3, "OTHER", When(i)).problem, "");
    }
  }
  const std::vector<std::string> kept = backups_.Of("202401000123");
  EXPECT_EQ(kept, std::vector<std::string>(made.end() - indCloneBackups::kKeep, made.end()))
      << "the three oldest are gone, in the order made";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::filesystem::exists(made[static_cast<size_t>(i)])) << i;
  EXPECT_EQ(Name(made[1]), "20240131-142530-3-LMR-202401000123.qcl") << "after the other radio's of that second";
  EXPECT_EQ(backups_.Of("OTHER").size(), 6u) << "another radio's backups are its own";
}

// Many backups within one second: a new one comes after the last of that second even
// when the first ones are gone, so it is never taken for the oldest and dropped.
TEST_F(Backups, ANewBackupInTheSameSecondComesAfterTheOnesDropped) {
  std::vector<std::string> made;
  for (int i = 0; i < indCloneBackups::kKeep + 3; ++i) made.push_back(backups_.Save(image_, 1, "R1", When()).path);
  EXPECT_TRUE(std::filesystem::exists(made.back()));
  EXPECT_EQ(Name(made.back()), "20240131-142530-53-PMR-R1.qcl");
  EXPECT_EQ(backups_.Of("R1").back(), made.back());
}

TEST_F(Backups, AFolderThatCannotBeMadeIsAMessage) {
  const std::string blocked = folder_.Write("file", "a file where the folder would be");
  indCloneBackups backups(blocked + "/backups", p_.mainOverlay);
  const indCloneBackups::Saved saved = backups.Save(image_, 1, "202401000123", When());
  EXPECT_EQ(saved.path, "");
  EXPECT_NE(saved.problem.find(blocked), std::string::npos) << saved.problem;
  EXPECT_FALSE(backups.MakeFolder());
}

TEST(indCloneBackups, TheDefaultFolderIsInTheUsersDataFolder) {
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before ? before : "";
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(indCloneBackups::DefaultFolder(), "/data/home/rx93kit/backups");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  const char* home = std::getenv("HOME");
  EXPECT_EQ(indCloneBackups::DefaultFolder(), std::string(home ? home : ".") + "/.local/share/rx93kit/backups")
      << "a relative path is no data folder";
  if (before)
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace

/*
 * Exercises cuiQtSettingsStore, which maps registry-style paths of the form
 * Software\org\app\subkey onto one INI file per root: a writable user file under the user base and
 * a read-only machine file under the system base. Each test builds stores on a fresh temporary
 * directory and reopens them to read what reached disk. Values reach the file on Flush, and also
 * when a store is destroyed, since one test reads the file after the store's scope ends without
 * flushing. The last test runs indEnviron over the store to show its settings round-trip.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <climits>
#include <memory>
#include <string>

#include "runtime/cmcMemoryInstanceGuard.h"
#include "shell/indEnviron.h"
#include "shell/ui/cuiQtSettingsStore.h"
#include "support/QtApplication.h"

namespace {

constexpr cmcSettingsRoot kUser = cmcSettingsRoot::CurrentUser;
constexpr cmcSettingsRoot kMachine = cmcSettingsRoot::LocalMachine;
// Subkeys of kApp map to groups of the same application file.
const std::string kApp = "Software\\Zelk\\RX-93KIT(Dealer)";
const std::string kGlobal = kApp + "\\Global";

class QtSettingsStore : public ::testing::Test {
 protected:
  // A Qt application object is ensured before any store or QSettings is made.
  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(dir_.isValid());
  }
  QString UserBase() const { return dir_.path() + "/user"; }
  QString SystemBase() const { return dir_.path() + "/system"; }
  QString UserFile() const { return UserBase() + "/Zelk/RX-93KIT(Dealer).ini"; }
  QString SystemFile() const { return SystemBase() + "/Zelk/RX-93KIT(Dealer).ini"; }
  cuiQtSettingsStore Open() const { return cuiQtSettingsStore(UserBase(), SystemBase()); }

  // Removed when the fixture ends, so each test starts with no settings files.
  QTemporaryDir dir_;
};

TEST_F(QtSettingsStore, IntegersAndTextsSurviveTheFile) {
  // Covers zero, negative values and both 32-bit extremes.
  const int32_t ints[] = {0, -1, 753951, INT32_MAX, INT32_MIN};
  // Covers empty text, backslashes, non-ASCII UTF-8 bytes, INI separators, QSettings' own
  // @Type(...) syntax, edge spaces, quotes and '#'.
  const std::string texts[] = {"",
                               "C:\\Radios\\clone 1.icf",
                               "/home/d\xC3\xA9"
                               "aler/my clones/\xE6\x97\xA5\xE6\x9C\xAC.icf",
                               "a, b; c=d",
                               "@String(x)",
                               "  padded  ",
                               "\"quoted\" #hash"};
  {
    cuiQtSettingsStore store = Open();
    for (size_t i = 0; i < std::size(ints); ++i)
      ASSERT_TRUE(store.WriteInt(kUser, kGlobal, "I" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(texts); ++i)
      ASSERT_TRUE(store.WriteText(kUser, kApp + "\\Recent File List", "T" + std::to_string(i), texts[i]));
    ASSERT_TRUE(store.Flush());
  }
  cuiQtSettingsStore store = Open();
  for (size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(store.ReadInt(kUser, kGlobal, "I" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(store.ReadText(kUser, kApp + "\\Recent File List", "T" + std::to_string(i)), texts[i]) << i;
}

TEST_F(QtSettingsStore, SubkeysAreGroupsOfTheApplicationsFile) {
  {
    cuiQtSettingsStore store = Open();
    // Every subkey under kApp resolves to the same per-application file.
    EXPECT_EQ(store.FilePath(kUser, kGlobal), UserFile());
    ASSERT_TRUE(store.WriteInt(kUser, kGlobal, "BBT", 753951));
    ASSERT_TRUE(store.WriteInt(kUser, kApp + "\\Window Position", "Left", -8));
    ASSERT_TRUE(store.WriteInt(kUser, kApp + "\\Columns\\Sheet1", "Col0", 64));
  }
  QFile file(UserFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray ini = file.readAll();
  // The Global subkey becomes the [Global] section.
  EXPECT_TRUE(ini.contains("[Global]\nBBT=753951\n")) << ini.toStdString();
  // QSettings escapes the space of a group name.
  EXPECT_TRUE(ini.contains("[Window%20Position]\nLeft=-8\n")) << ini.toStdString();
  // Only the first subkey level becomes a section; the rest joins the value name. For example,
  // Columns\Sheet1 with Col0 becomes [Columns] with Sheet1\Col0=64.
  EXPECT_TRUE(ini.contains("[Columns]\nSheet1\\Col0=64\n")) << ini.toStdString();
}

TEST_F(QtSettingsStore, AValueOfAnotherTypeOrMissingFailsToRead) {
  cuiQtSettingsStore store = Open();
  ASSERT_TRUE(store.WriteText(kUser, kGlobal, "Word", "abc"));
  ASSERT_TRUE(store.WriteText(kUser, kGlobal, "Mixed", "12abc"));
  // This is 2^32, which lies outside int32_t.
  ASSERT_TRUE(store.WriteText(kUser, kGlobal, "Huge", "4294967296"));
  ASSERT_TRUE(store.Flush());
  cuiQtSettingsStore reopened = Open();
  for (const char* name : {"Word", "Mixed", "Huge", "Absent"})
    EXPECT_FALSE(reopened.ReadInt(kUser, kGlobal, name).has_value()) << name;
  EXPECT_FALSE(reopened.ReadText(kUser, kGlobal, "Absent").has_value());
  EXPECT_FALSE(reopened.ReadInt(kUser, kApp + "\\Nowhere", "BBT").has_value());
}

TEST_F(QtSettingsStore, TheMachineRootIsReadOnlyAndSeparate) {
  {
    QSettings seed(SystemFile(), QSettings::IniFormat);
    seed.setValue("UserName", "Dealer One");
    // Written straight into the machine file: UserName sits at the application key itself, and BBT
    // under Global.
    seed.setValue("Global/BBT", 1);
  }
  cuiQtSettingsStore store = Open();
  EXPECT_EQ(store.ReadText(kMachine, kApp, "UserName"), "Dealer One");
  EXPECT_FALSE(store.WriteText(kMachine, kApp, "UserName", "Other"));
  EXPECT_FALSE(store.WriteInt(kMachine, kApp, "Revision", 2));
  EXPECT_FALSE(store.DeleteKey(kMachine, kApp, "Global"));
  // The user root does not see the machine file's values.
  EXPECT_FALSE(store.ReadInt(kUser, kGlobal, "BBT").has_value());
  EXPECT_TRUE(store.Flush());
  cuiQtSettingsStore reopened = Open();
  EXPECT_EQ(reopened.ReadText(kMachine, kApp, "UserName"), "Dealer One");
  EXPECT_EQ(reopened.ReadInt(kMachine, kGlobal, "BBT"), 1);
  // Nothing was written for the user, so no user file was created.
  EXPECT_FALSE(QFile::exists(UserFile()));
}

TEST_F(QtSettingsStore, DeleteKeyRemovesTheSubkeyWithEverythingBelow) {
  {
    cuiQtSettingsStore store = Open();
    ASSERT_TRUE(store.WriteInt(kUser, kGlobal, "BBT", 753951));
    ASSERT_TRUE(store.WriteInt(kUser, kApp + "\\Columns\\Sheet1", "Col0", 64));
    ASSERT_TRUE(store.WriteInt(kUser, kApp + "\\Columns\\Sheet2", "Col0", 32));
    // A missing parent key makes DeleteKey fail.
    EXPECT_FALSE(store.DeleteKey(kUser, kApp + "\\Missing", "Sheet1"));
    EXPECT_TRUE(store.DeleteKey(kUser, kApp + "\\Columns", "Sheet1"));
    EXPECT_FALSE(store.KeyExists(kUser, kApp + "\\Columns\\Sheet1"));
    EXPECT_TRUE(store.KeyExists(kUser, kApp + "\\Columns\\Sheet2"));
    // The application key still exists afterwards, because Global remains.
    EXPECT_TRUE(store.DeleteKey(kUser, kApp, "Columns"));
  }
  cuiQtSettingsStore store = Open();
  EXPECT_FALSE(store.KeyExists(kUser, kApp + "\\Columns"));
  EXPECT_EQ(store.ReadInt(kUser, kGlobal, "BBT"), 753951);
  EXPECT_TRUE(store.KeyExists(kUser, kApp));
}

TEST_F(QtSettingsStore, KeysOutsideSoftwareOrgAppAreRefused) {
  cuiQtSettingsStore store = Open();
  // An empty key, a key with only one or two segments, or one not starting with Software is
  // refused for writes, reads and existence checks.
  for (const char* key : {"", "Software", "Software\\Zelk", "Hardware\\Zelk\\App"}) {
    EXPECT_FALSE(store.WriteInt(kUser, key, "X", 1)) << key;
    EXPECT_FALSE(store.ReadInt(kUser, key, "X").has_value()) << key;
    EXPECT_FALSE(store.KeyExists(kUser, key)) << key;
  }
}

TEST_F(QtSettingsStore, TheStandardUserFileFollowsTheConfigHome) {
  // A default-constructed store places its user file under XDG_CONFIG_HOME.
  qputenv("XDG_CONFIG_HOME", UserBase().toUtf8());
  cuiQtSettingsStore store;
  EXPECT_EQ(store.FilePath(kUser, kGlobal), UserFile());
}

TEST_F(QtSettingsStore, TheEnvironmentsSettingsSurviveTheIniFile) {
  // Shared by both guards, so the second environment is built after the first guard is gone.
  auto registry = std::make_shared<cmcMemoryInstanceGuard::Registry>();
  const indEnviron::Rect work{0, 0, 1920, 1040};
  {
    cuiQtSettingsStore store = Open();
    cmcMemoryInstanceGuard guard(registry);
    indEnviron env(indEnviron::kMutexName, indEnviron::kUserKey, indEnviron::kMachineKey, store, guard, work);
    env.Set(indSetting::ComPort, 9);
    env.Set(indSetting::CurrentDirectory, "/home/dealer/My Clones");
    // A path containing ", " must come back whole in the recent list.
    env.AddRecent("/home/dealer/My Clones/a, b.icf");
    env.Set(indSetting::AdjustModeCode, "k3y");
  }
  cuiQtSettingsStore store = Open();
  cmcMemoryInstanceGuard guard(registry);
  indEnviron env(indEnviron::kMutexName, indEnviron::kUserKey, indEnviron::kMachineKey, store, guard, work);
  EXPECT_EQ(env.Get(indSetting::ComPort), 9);
  EXPECT_EQ(env.Get(indSetting::CurrentDirectory), "/home/dealer/My Clones");
  ASSERT_EQ(env.Recent().Count(), 1);
  EXPECT_EQ(env.Recent().DisplayName(0, ""), "/home/dealer/My Clones/a, b.icf");
  EXPECT_EQ(env.Get(indSetting::AdjustModeCode), "k3y");
  // This setting is never written here, yet it reads back as 2.
  EXPECT_EQ(env.Get(indSetting::PHelpAlignCheck), 2);
}

}  // namespace

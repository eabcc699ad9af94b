// The clone write that cannot lose a radio's data, against the demo radio on the virtual
// clock: the backup holds what the radio held, a failed backup read or an unsaved
// backup writes nothing, a byte the radio stores wrongly fails the write with its
// address and the backup's path, a change of model type is asked about (Cancel writes
// nothing), the settings leave out what they turn off, and one progress bar names the
// phases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clone/indCloneMan.h"
#include "clone/indCloneProgress.h"
#include "image/cmcImageMap.h"
#include "shell/indCloneBackups.h"
#include "shell/indSafeWrite.h"
#include "support/ProgramDir.h"
#include "support/TestProgram.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every call the clone manager makes on its progress display.
struct RecordingProgress : indCloneProgress {
  void Open() override { calls.push_back("open"); }
  void Update(int transferred, int total, int, uint32_t) override {
    if (!updates.empty() && transferred < updates.back().first) backwards = true;
    updates.push_back({transferred, total});
  }
  void Close() override { calls.push_back("close"); }
  void SetPhase(const std::string& name) override {
    if (!name.empty() && (phases.empty() || phases.back() != name)) phases.push_back(name);
  }
  std::vector<std::string> calls, phases;
  std::vector<std::pair<int, int>> updates;
  bool backwards = false;
};

class SafeWrite : public ::testing::Test {
 protected:
  SafeWrite() {
    p_.ServeDemoRadio(dir_);
    // The radio's own memory, marked where the write replaces it (and clear of the
    // header), so that a backup of anything else shows.
    for (int a = 0x1000; a < 0x1080; ++a) Radio().Image().SetByte(a, static_cast<uint8_t>(a ^ 0x5A));
    before_.Assign(Radio().Image());
  }
  cmcSimRadio& Radio() { return p_.radio->demo.Radio(); }
  std::string Key(const char* key, int line = 0) { return p_.mainOverlay.GetLine(key, line); }
  std::vector<std::string> Backups() const {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(p_.radio->services.backupFolder, error))
      files.push_back(entry.path().string());
    return files;
  }
  // The radio's memory area is what it was before the write.
  bool RadioUnchanged() {
    for (int a = 0; a < cmcEeprom::kEepromSize; ++a)
      if (Radio().Image().GetByte(a) != before_.GetByte(a)) return false;
    return true;
  }
  int Write() {
    p_.prompts.asked.clear();
    p_.main.StartCloneWrite();
    return p_.FinishClone();
  }
  const cmcScriptedPrompts::Asked& Last() const { return p_.prompts.asked.back(); }

  ProgramDir dir_;
  Program p_{dir_, true};
  cmcEeprom before_;
};

TEST_F(SafeWrite, TheBackupHoldsWhatTheRadioHeldAndTheWriteIsVerified) {
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Last().text, Key("GI_Mess_CloneWrite_Succeeded"));
  EXPECT_EQ(Radio().ReadsServed(), 2) << "the backup and the verification";
  EXPECT_EQ(Radio().WritesServed(), 1);
  const std::string backup = p_.main.LastBackup();
  ASSERT_EQ(Backups(), std::vector<std::string>{backup});
  EXPECT_TRUE(Has(backup, "-PMR-202401000123.qcl")) << backup;
  cmcEeprom kept;
  kept.SetSize(cmcEeprom::kImageSize);
  ASSERT_EQ(cmcDemoRadio::ReadCloneFile(backup, kept, p_.prompts, p_.mainOverlay), 0);
  const cmcAddressRange written = p_.main.CloneRanges()[0];
  ASSERT_GE(written.end, 0x107F);
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a) ASSERT_EQ(kept.GetByte(a), before_.GetByte(a)) << a;
  EXPECT_FALSE(RadioUnchanged()) << "the write happened";
  // File > Open offers the backups and takes one like any clone file.
  EXPECT_FALSE(p_.main.OpenCloneFile(backup, false));
}

// Every write keeps a backup; a radio keeps the newest 50 (here many within a second,
// told apart by their repeat numbers), and File > Open offers the folder as a place.
TEST_F(SafeWrite, TheNewestFiftyBackupsOfARadioAreKept) {
  std::vector<std::string> kept;
  for (int i = 0; i < indCloneBackups::kKeep + 2; ++i) {
    ASSERT_EQ(Write(), 0) << i;
    kept.push_back(p_.main.LastBackup());
  }
  const std::vector<std::string> expected(kept.end() - indCloneBackups::kKeep, kept.end());
  EXPECT_EQ(p_.main.Backups()->Of("202401000123"), expected);
  EXPECT_EQ(Backups().size(), static_cast<size_t>(indCloneBackups::kKeep));
  EXPECT_FALSE(std::filesystem::exists(kept[0]));
  EXPECT_FALSE(std::filesystem::exists(kept[1]));
  p_.main.OpenFileDialog();
  ASSERT_EQ(p_.prompts.dialogs.size(), 1u);
  EXPECT_EQ(p_.prompts.dialogs[0].places, std::vector<std::string>{p_.radio->services.backupFolder});
}

TEST_F(SafeWrite, AByteTheRadioStoresWronglyFailsTheWriteWithItsAddressAndTheBackup) {
  Radio().GetFaults().corruptWrittenAddress = 0x0345;
  EXPECT_EQ(Write(), indMain::kCloneVerifyFailed);
  EXPECT_EQ(Last().icon, cmcPromptIcon::Error);
  EXPECT_TRUE(Last().text.starts_with("The write did not succeed")) << Last().text;
  EXPECT_TRUE(Has(Last().text, "1 of the")) << Last().text;
  EXPECT_TRUE(Has(Last().text, "address 0345")) << Last().text;
  EXPECT_TRUE(Has(Last().text, p_.main.LastBackup())) << Last().text;
  for (const auto& asked : p_.prompts.asked) EXPECT_NE(asked.text, Key("GI_Mess_CloneWrite_Succeeded"));
}

// A backup read that fails or a backup that cannot be saved: nothing reaches the radio.
TEST_F(SafeWrite, NoByteIsWrittenWithoutABackup) {
  struct Case {
    const char* name;
    int outcome;
    const char* key;  // the message begins with it
  };
  const Case cases[] = {
      {"the radio falls silent during the backup read", 5, "GI_Mess_CloneWrite_BackupReadFailed"},
      {"the backup folder cannot be made", indMain::kCloneBackupNotSaved, "GI_Mess_CloneWrite_BackupNotSaved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    Program p(dir, true);
    cmcSimRadio& radio = p.ServeDemoRadio(dir).Radio();
    cmcEeprom before;
    before.Assign(radio.Image());
    if (c.outcome == 5) radio.GetFaults().stopAfterFrames = 40;
    if (c.outcome == indMain::kCloneBackupNotSaved)
      std::ofstream(p.radio->services.backupFolder) << "a file where the folder would be";
    p.main.StartCloneWrite();
    EXPECT_EQ(p.FinishClone(), c.outcome);
    EXPECT_TRUE(p.prompts.asked.back().text.starts_with(p.mainOverlay.GetText(c.key))) << p.prompts.asked.back().text;
    EXPECT_EQ(radio.WritesServed(), 0);
    EXPECT_EQ(radio.DataPhasesStarted(), 1) << "only the backup read";
    for (int a = 0; a < cmcEeprom::kImageSize; ++a) ASSERT_EQ(radio.Image().GetByte(a), before.GetByte(a)) << a;
  }
}

// dPMR446 data over a PMR radio: the question names both model types; Cancel writes
// nothing, with or without a backup; without the model check nothing is asked.
TEST(SafeWriteModelType, AChangeOfTheRadiosModelTypeIsAsked) {
  struct Case {
    const char* name;
    bool backup;
    bool modelCheck;
    cmcPromptAnswer answer;
    bool asked;
    int outcome;
  };
  const Case cases[] = {
      {"cancelled", true, true, cmcPromptAnswer::Cancel, true, indMain::kCloneCancelled},
      {"cancelled without a backup", false, true, cmcPromptAnswer::Cancel, true, indMain::kCloneCancelled},
      {"confirmed", true, true, cmcPromptAnswer::Ok, true, 0},
      {"not checked", true, false, cmcPromptAnswer::Ok, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    Program p(dir, true);
    cmcSimRadio& radio = p.ServeDemoRadio(dir).Radio();
    ASSERT_EQ(p.main.ModelType(), 1) << "the demo radio holds PMR data";
    cmcEeprom before;
    before.Assign(radio.Image());
    p.main.ChangeModelType(3, true);
    p.environ.Set(indSetting::BackupBeforeWrite, c.backup);
    p.main.SetWriteModelCheck(c.modelCheck);
    p.prompts.asked.clear();
    p.prompts.answers = {cmcPromptAnswer::Ok, c.answer};
    p.main.StartCloneWrite();
    EXPECT_EQ(p.FinishClone(), c.outcome);
    ASSERT_GE(p.prompts.asked.size(), 2u);
    const auto& question = p.prompts.asked[1];
    const std::string statement = "The radio holds PMR data, and the data to write is dPMR446 data";
    EXPECT_EQ(Has(question.text, statement), c.asked) << question.text;
    if (c.asked) {
      EXPECT_EQ(question.buttons, cmcPromptButtons::OkCancel);
    }
    EXPECT_EQ(radio.WritesServed(), c.outcome == 0 ? 1 : 0);
    if (c.outcome != 0) {
      for (int a = 0; a < cmcEeprom::kImageSize; ++a) ASSERT_EQ(radio.Image().GetByte(a), before.GetByte(a)) << a;
    }
  }
}

// The settings leave out what they turn off; the model check alone still reads.
TEST_F(SafeWrite, TheSettingsLeaveOutWhatTheyTurnOff) {
  struct Case {
    bool backup, verify, modelCheck;
    int reads;
    size_t files;
  };
  const Case cases[] = {
      {true, true, true, 2, 1},   {false, true, true, 2, 0},   {true, false, true, 1, 1},
      {false, false, true, 1, 0}, {false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string name =
        std::string(c.backup ? "backup " : "") + (c.verify ? "verify " : "") + (c.modelCheck ? "model check" : "");
    SCOPED_TRACE(name);
    ProgramDir dir;
    Program p(dir, true);
    cmcSimRadio& radio = p.ServeDemoRadio(dir).Radio();
    p.environ.Set(indSetting::BackupBeforeWrite, c.backup);
    p.environ.Set(indSetting::VerifyWrite, c.verify);
    p.main.SetWriteModelCheck(c.modelCheck);
    p.main.StartCloneWrite();
    EXPECT_EQ(p.FinishClone(), 0);
    EXPECT_EQ(radio.ReadsServed(), c.reads);
    EXPECT_EQ(radio.WritesServed(), 1);
    std::error_code error;
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(p.radio->services.backupFolder, error))
      ++files;
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(p.main.LastBackup().empty(), !c.backup);
  }
}

// Backup, write and verification run as one bar: opened once, closed once, the total
// the bytes of all three, never going back, each phase named in order.
TEST_F(SafeWrite, OneProgressBarNamesTheThreePhases) {
  RecordingProgress progress;
  p_.main.CloneMan()->SetProgress(&progress);
  Radio().SetRate(4);
  ASSERT_EQ(Write(), 0);
  p_.main.CloneMan()->SetProgress(nullptr);
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"open", "close"}));
  const std::string step = Key("GI_Clone_Phase", 4);
  EXPECT_EQ(progress.phases, (std::vector<std::string>{"Step 1 of 3: " + Key("GI_Clone_Phase", 0),
                                                       "Step 2 of 3: " + Key("GI_Clone_Phase", 2),
                                                       "Step 3 of 3: " + Key("GI_Clone_Phase", 3)}));
  ASSERT_FALSE(progress.updates.empty());
  const cmcAddressRange written = p_.main.CloneRanges()[0];
  const int total = 2 * cmcEeprom::kEepromSize + written.end - written.start + 1;
  for (const auto& [transferred, all] : progress.updates) ASSERT_EQ(all, total);
  EXPECT_FALSE(progress.backwards);
  EXPECT_GT(progress.updates.back().first, total - cmcEeprom::kEepromSize) << "into the verification";
}

TEST(SafeWriteCompare, FirstAddressAndCountOfTheDifferences) {
  cmcEeprom written;
  written.SetSize(cmcEeprom::kImageSize);
  dst_CDrv_Result read;
  read.image.SetSize(cmcEeprom::kImageSize);
  read.loaded.AppendFill(0, (cmcEeprom::kImageSize + 7) / 8);
  for (int a = 0x200; a <= 0x2FF; ++a) {
    written.SetByte(a, static_cast<uint8_t>(a));
    read.image.SetByte(a, static_cast<uint8_t>(a));
    read.loaded.Data()[a / 8] |= static_cast<uint8_t>(1 << (a % 8));
  }
  const cmcAddressRanges ranges{{0x200, 0x2FF}};
  EXPECT_EQ(indSafeWrite::Compare(written, ranges, read).count, 0);
  read.image.SetByte(0x2F0, 0);
  read.image.SetByte(0x210, 0);
  read.loaded.Data()[0x2FF / 8] &= static_cast<uint8_t>(~(1 << (0x2FF % 8)));  // never read back
  const indSafeWrite::Difference d = indSafeWrite::Compare(written, ranges, read);
  EXPECT_EQ(d.first, 0x210);
  EXPECT_EQ(d.count, 3);
}

}  // namespace

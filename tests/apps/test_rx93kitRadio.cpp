// End to end: the desktop program (in-process, offscreen, on the real clock) against
// rx93kit-radio serving a pseudo-terminal, which the settings map to a port number
// through the port table's explicit entries. A dealer's round: read the radio, save the
// file, open it again, edit one channel through the sheet, write it back; the radio's
// memory then holds the written image byte for byte, and the backup the write kept
// holds what the radio held before. A radio that stores a written byte wrongly fails
// the verified write with a message, never a success; a radio gone during the backup
// read is written nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "channel/datCh.h"
#include "channel/datChKinds.h"
#include "clone/cmcDemoRadio.h"
#include "clone/cmcPortTable.h"
#include "clone/cmcSleepWaiter.h"
#include "clone/indCloneMan.h"
#include "image/cmcImageMap.h"
#include "image/cmcRadioInfoMap.h"
#include "radio/ChildProcess.h"
#include "runtime/cmcMemoryInstanceGuard.h"
#include "runtime/cmcMemorySettingsStore.h"
#include "runtime/cmcScriptedPrompts.h"
#include "shell/indCloneLine.h"
#include "shell/indEnviron.h"
#include "shell/indProgram.h"
#include "shell/ui/cuiMainWindow.h"
#include "shell/ui/cuiQtClock.h"
#include "support/DesktopEdits.h"
#include "support/GuiActions.h"
#include "support/ProgramDir.h"
#include "support/QtApplication.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

constexpr int kRadioPort = 200;
constexpr int kExchangeLimitMs = 180000;

class DesktopRadio : public ::testing::Test {
 protected:
  explicit DesktopRadio(std::vector<std::string> radioArgs = {}) : radio_("rx93kit-radio", RadioArgs(radioArgs)) {
    EnsureApp();
    // The user's settings map the port to the radio's pseudo-terminal.
    cmcPortTable table;
    table.SetEntry(kRadioPort, radio_.FirstLine());
    EXPECT_TRUE(table.Save(store_, indEnviron::kUserKey));
  }

  // Runs the real event loop for ms, or until done says so (asked every 20 ms).
  static void RunFor(
      int ms, const std::function<bool()>& done = [] { return false; }) {
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (elapsed.elapsed() >= ms || done()) loop.quit();
    });
    look.start(20);
    loop.exec();
  }
  int Finish(indMain& main) {
    RunFor(kExchangeLimitMs, [&] { return main.CloneOutcome() != indMain::kCloneRunning; });
    return main.CloneOutcome();
  }

  // The radio holds the LMR image and saves its memory after each write.
  std::vector<std::string> RadioArgs(std::vector<std::string> args) const {
    args.insert(args.end(), {"--type", "0", "--save", saved_});
    return args;
  }
  std::vector<std::string> Backups() const {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Dir() + "rx93kit/backups", error))
      files.push_back(entry.path().string());
    return files;
  }

  ProgramDir dir_;
  TempDir data_;
  ScopedEnv dataHome_{"XDG_DATA_HOME", data_.Dir()};  // where the backups go
  std::string saved_ = dir_.Dir() + "radio-memory.qcl";
  ChildProcess radio_;
  cmcMemorySettingsStore store_;
};

// The desktop program's objects and main window on the real clock, the port the radio's.
struct Desk {
  Desk(cmcMemorySettingsStore& store, const ProgramDir& dir)
      : line(clock, clock),
        program({store, guard, {0, 0, 1280, 1024}, clock, prompts, dir.Dir(), dir.Dir(), &line.Services()}) {
    line.Start(store, program, dir.Dir(), prompts);
    program.Environ().Set(indSetting::ComPort, kRadioPort);
    window = std::make_unique<cuiMainWindow>(cuiMainWindow::Seams{program, clock, prompts, &waiter});
    window->BuildUi();
  }
  ~Desk() { window.reset(); }
  cmcMemoryInstanceGuard guard{std::make_shared<cmcMemoryInstanceGuard::Registry>()};
  cuiQtClock clock;
  cmcScriptedPrompts prompts;
  cmcSleepWaiter waiter;
  indCloneLine line;
  indProgram program;
  std::unique_ptr<cuiMainWindow> window;
};

class FaultyRadio : public DesktopRadio {
 protected:
  FaultyRadio() : DesktopRadio({"--fault", "corrupt-written-byte=0300"}) {}
};

TEST_F(DesktopRadio, ReadSaveReopenEditOneChannelAndWrite) {
  Desk desk(store_, dir_);
  ASSERT_EQ(desk.line.Ports().Path(kRadioPort), radio_.FirstLine()) << "the entry of the settings";
  indProgram& program = desk.program;
  indMain& main = program.Main();
  cuiMainWindow& window = *desk.window;
  cmcScriptedPrompts& prompts = desk.prompts;
  const auto settle = [] { RunFor(600); };
  settle();

  // Read.
  Trigger(window, "CL_Menu_Clone_Read");
  ASSERT_EQ(Finish(main), 0) << radio_.Stderr();
  ASSERT_EQ(main.ModelType(), 0);
  cmcEeprom read;
  read.Assign(main.Mirror());

  // Save, open again, edit one channel in the bank sheet.
  const std::string file = dir_.Dir() + "dealer.qcl";
  ASSERT_FALSE(main.SaveCloneFile(file));
  ASSERT_FALSE(main.OpenCloneFile(file, false));
  settle();
  ASSERT_EQ(main.FileName(), file);
  ASSERT_TRUE(desktop::OpenThroughTree(window, desktop::kLmrBank0, settle));
  const int channel = desktop::TypeFirstChannelFrequency(window, "451.125");
  ASSERT_GE(channel, 0);
  datCh edited(&main.Working());
  edited.Load(datChKind::kLmr, channel);
  ASSERT_EQ(edited.freqR, 451'125'000u);

  // Write: the radio saves its memory as it answers the end of the write.
  prompts.asked.clear();
  Trigger(window, "CL_Menu_Clone_Write[0]");
  ASSERT_EQ(Finish(main), 0) << radio_.Stderr();
  ASSERT_FALSE(prompts.asked.empty());
  EXPECT_EQ(prompts.asked.back().text, program.Overlay().GetText("GI_Mess_CloneWrite_Succeeded"));

  // The backup holds what the radio held before the write: what the read brought.
  ASSERT_EQ(Backups(), std::vector<std::string>{main.LastBackup()});
  cmcEeprom backup;
  backup.SetSize(cmcEeprom::kImageSize);
  ASSERT_EQ(cmcDemoRadio::ReadCloneFile(main.LastBackup(), backup, prompts, program.Overlay()), 0);
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a) ASSERT_EQ(backup.GetByte(a), read.GetByte(a)) << "backup " << a;

  // What the write sends: the working image prepared for the radio, its data revision
  // the radio's; below the written range the radio keeps what it had.
  cmcEeprom expected;
  expected.Assign(main.Working());
  main.PrepareImage(expected, indMain::kPrepareWrite);
  expected.SetByte(cmcImageMap::kHeaderDataRevision, main.RadioInfo()[cmcRadioInfoMap::kDataRevision]);
  const cmcAddressRange written = main.CloneRanges()[0];
  cmcEeprom radio;
  radio.SetSize(cmcEeprom::kImageSize);
  ASSERT_EQ(cmcDemoRadio::ReadCloneFile(saved_, radio, prompts, program.Overlay()), 0);
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a) {
    const bool inWrite = a >= written.start && a <= written.end;
    ASSERT_EQ(radio.GetByte(a), inWrite ? expected.GetByte(a) : read.GetByte(a)) << "address " << a;
  }
  // Opened as a clone file, the radio's memory shows the edited channel.
  ASSERT_FALSE(main.OpenCloneFile(saved_, false));
  datCh onRadio(&main.Working());
  onRadio.Load(datChKind::kLmr, channel);
  EXPECT_EQ(onRadio.freqR, 451'125'000u);
}

// The radio stores the byte written to 0300 wrongly: the verified write names the
// address and the backup in an error message and never says it succeeded.
TEST_F(FaultyRadio, AVerifiedWriteThatFailsIsAMessageNotASuccess) {
  Desk desk(store_, dir_);
  RunFor(600);
  Trigger(*desk.window, "CL_Menu_Clone_Write[0]");
  ASSERT_EQ(Finish(desk.program.Main()), indMain::kCloneVerifyFailed) << radio_.Stderr();
  const auto& message = desk.prompts.asked.back();
  EXPECT_EQ(message.icon, cmcPromptIcon::Error);
  EXPECT_NE(message.text.find("the first at address 0300"), std::string::npos) << message.text;
  EXPECT_NE(message.text.find(desk.program.Main().LastBackup()), std::string::npos) << message.text;
  const std::string success = desk.program.Overlay().GetText("GI_Mess_CloneWrite_Succeeded");
  for (const auto& asked : desk.prompts.asked) EXPECT_NE(asked.text, success);
  EXPECT_EQ(Backups().size(), 1u);
}

// The radio goes away while the backup is read: the write sends nothing, so the radio
// never saves a written memory.
TEST_F(DesktopRadio, ARadioGoneDuringTheBackupReadIsWrittenNothing) {
  Desk desk(store_, dir_);
  RunFor(600);
  indMain& main = desk.program.Main();
  Trigger(*desk.window, "CL_Menu_Clone_Write[0]");
  RunFor(kExchangeLimitMs, [&] { return main.CloneMan()->InSequence() && main.CloneMan()->TransferredBytes() > 1000; });
  ASSERT_EQ(main.CloneMan()->Mode(), indCloneMan::kModeRead) << "the backup read runs";
  EXPECT_EQ(radio_.Stop(), 0);
  EXPECT_NE(Finish(main), 0);
  EXPECT_FALSE(std::filesystem::exists(saved_)) << "the radio saves its memory after a write only";
  EXPECT_TRUE(Backups().empty());
}

}  // namespace

// The safe clone write in the main window offscreen, against the demo radio on the
// virtual clock: the model-type question and its Cancel, the Clone menu's backup check
// item, the progress window that names the phases and stays open between them, and
// "Find my cable…" in the port chooser.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "clone/indCloneMan.h"
#include "clone/ui/cuiCableFinder.h"
#include "clone/ui/cuiPortChooser.h"
#include "clone/ui/cuiProgressWindow.h"
#include "shell/ui/cuiCloneDialogs.h"
#include "support/DesktopRig.h"
#include "support/WhenShown.h"

namespace {

// The ports the chooser lists; a test plugs a cable in while the finder watches.
struct PluggablePorts : cmcPortDiscovery {
  std::vector<cmcPortInfo> List() override { return present; }
  std::vector<cmcPortInfo> present = {{cmcDemoRadio::kPort, cmcSerialFactory::kSimulatedRadioPath, "", {}}};
};

class SafeWriteWindow : public ::testing::Test {
 protected:
  SafeWriteWindow() {
    rig_.discovery = &ports_;
    rig_.Build();
    rig_.p.ServeDemoRadio(rig_.dir);
  }
  QAction* Action(const char* name) { return rig_.window->menuBar()->findChild<QAction*>(QString::fromLatin1(name)); }
  void Trigger(const char* name) {
    QAction* action = Action(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
  }
  cmcSimRadio& Radio() { return rig_.p.radio->demo.Radio(); }
  size_t BackupCount() {
    std::error_code error;
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(rig_.p.radio->services.backupFolder, error))
      ++files;
    return files;
  }

  PluggablePorts ports_;
  DesktopRig rig_{true};
};

TEST_F(SafeWriteWindow, WritingDpmrDataToAPmrRadioAsksAndCancelLeavesTheRadioAsItWas) {
  ASSERT_EQ(rig_.p.main.ModelType(), 1) << "the demo radio holds PMR data";
  ASSERT_FALSE(rig_.p.main.OpenCloneFile(rig_.dir.Dir() + "RX93DPMR.qcl", false));
  rig_.Settle();
  cmcEeprom before;
  before.Assign(Radio().Image());
  rig_.p.prompts.asked.clear();
  rig_.p.prompts.answers = {cmcPromptAnswer::Ok, cmcPromptAnswer::Cancel};
  Trigger("CL_Menu_Clone_Write[0]");
  EXPECT_EQ(rig_.p.FinishClone(), indMain::kCloneCancelled);
  ASSERT_EQ(rig_.p.prompts.asked.size(), 2u);
  const auto& question = rig_.p.prompts.asked[1];
  EXPECT_EQ(question.icon, cmcPromptIcon::Warning);
  EXPECT_EQ(question.buttons, cmcPromptButtons::OkCancel);
  EXPECT_NE(question.text.find("The radio holds PMR data, and the data to write is dPMR446 data"), std::string::npos)
      << question.text;
  EXPECT_EQ(Radio().WritesServed(), 0);
  for (int a = 0; a < cmcEeprom::kImageSize; ++a) ASSERT_EQ(Radio().Image().GetByte(a), before.GetByte(a)) << a;
  EXPECT_FALSE(rig_.window->CloneDialogs()->Progress()->isVisible());
  EXPECT_TRUE(rig_.window->centralWidget()->isEnabled());
}

TEST_F(SafeWriteWindow, TheCloneMenuTurnsTheBackupOffAndOn) {
  QAction* backup = Action("CL_Menu_Clone_Write[1]");
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(backup->isCheckable() && backup->isChecked()) << "on by default";
  Trigger("CL_Menu_Clone_Write[1]");
  rig_.Settle();
  EXPECT_FALSE(backup->isChecked());
  EXPECT_EQ(rig_.p.environ.Get(indSetting::BackupBeforeWrite), 0);
  Trigger("CL_Menu_Clone_Write[0]");
  ASSERT_EQ(rig_.p.FinishClone(), 0);
  EXPECT_EQ(BackupCount(), 0u);
  EXPECT_EQ(Radio().ReadsServed(), 2) << "the model check and the verification still read";
  Trigger("CL_Menu_Clone_Write[1]");
  rig_.Settle();
  EXPECT_TRUE(backup->isChecked());
  Trigger("CL_Menu_Clone_Write[0]");
  ASSERT_EQ(rig_.p.FinishClone(), 0);
  EXPECT_EQ(BackupCount(), 1u);
}

// The window names each phase above the bar and stays open from the backup to the end
// of the verification.
TEST_F(SafeWriteWindow, TheProgressWindowNamesEachPhaseAndStaysOpenBetweenThem) {
  Radio().SetRate(4);
  cuiProgressWindow& progress = *rig_.window->CloneDialogs()->Progress();
  Trigger("CL_Menu_Clone_Write[0]");
  std::vector<QString> phases;
  bool closedBetween = false;
  for (int ms = 0; ms < 600000 && rig_.p.main.CloneOutcome() == indMain::kCloneRunning; ++ms) {
    rig_.p.clock.Advance(1);
    if (rig_.p.main.CloneMan()->InSequence()) {
      closedBetween |= !progress.isVisible() && rig_.p.main.CloneMan()->Mode() != indCloneMan::kModeNone;
      if (progress.isVisible() && (phases.empty() || phases.back() != progress.Phase()))
        phases.push_back(progress.Phase());
    }
  }
  ASSERT_EQ(rig_.p.main.CloneOutcome(), 0);
  ASSERT_EQ(phases.size(), 3u);
  EXPECT_TRUE(phases[0].startsWith(QStringLiteral("Step 1 of 3: "))) << phases[0].toStdString();
  EXPECT_TRUE(phases[2].startsWith(QStringLiteral("Step 3 of 3: "))) << phases[2].toStdString();
  EXPECT_FALSE(closedBetween);
  EXPECT_FALSE(progress.isVisible());
  EXPECT_TRUE(progress.Phase().isEmpty() || !progress.isVisible());
}

// "Find my cable…": the chooser's finder watches while the cable is plugged in, and the
// device that appeared becomes the chosen port.
TEST_F(SafeWriteWindow, FindMyCablePicksTheDeviceThatAppeared) {
  bool finderShown = false;
  WhenShown<cuiPortChooser>([&](cuiPortChooser& chooser) {
    WhenShown<cuiCableFinder>([&](cuiCableFinder& finder) {
      finderShown = true;
      ports_.present.push_back({33, "/dev/ttyUSB0", "FT232R USB UART (ttyUSB0)", {}});
      for (uint32_t ms = 0; ms < 5000 && finder.isVisible(); ms += 50) {
        rig_.p.clock.Advance(50);
        QCoreApplication::processEvents();
      }
    });
    chooser.findChild<QPushButton*>("FindCable")->click();
    EXPECT_EQ(chooser.List()->currentData().toInt(), 33);
    chooser.findChild<QPushButton*>("OK")->click();
  });
  Trigger("CL_Menu_Port_ComList2");
  EXPECT_TRUE(finderShown);
  EXPECT_EQ(rig_.p.environ.Get(indSetting::ComPort), 33);
}

}  // namespace

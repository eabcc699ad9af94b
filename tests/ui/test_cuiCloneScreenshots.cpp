// The screenshots of the clone commands' windows in docs/screenshots/, at 1x and 2x:
// the progress window during a read and during a safe write's three phases, the
// information box after a clone information, the port chooser with its list of ports
// open, the message of a verified write that failed and that of a cable the user may
// not open. Messages are shown as the desktop program shows them (cuiQtPrompts), with
// the text and icon the program gave them. Labelled "screenshots".
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "clone/cmcMemorySerial.h"
#include "clone/cmcPortSystem.h"
#include "clone/cmcSerialRef.h"
#include "clone/indCloneMan.h"
#include "clone/ui/cuiPortChooser.h"
#include "clone/ui/cuiProgressWindow.h"
#include "help/ui/cuiInformation.h"
#include "shell/ui/cuiCloneDialogs.h"
#include "shell/ui/cuiQtPrompts.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"
#include "support/ScreenshotSave.h"
#include "support/TempDir.h"

namespace {

using screenshots::Save;

// A USB cable, a second one without a stable name, and the demo radio.
struct SomePorts : cmcPortDiscovery {
  std::vector<cmcPortInfo> List() override {
    return {{33,
             "/dev/ttyUSB0",
             "FT232R USB UART (ttyUSB0)",
             {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XQ1-if00-port0"}},
            {65, "/dev/ttyACM0", "CP2102N USB to UART Bridge Controller (ttyACM0)", {}},
            {cmcDemoRadio::kPort, cmcSerialFactory::kSimulatedRadioPath, "", {}}};
  }
};

struct WithDemoRadio {
  WithDemoRadio() {
    rig.p.environ.Set(indSetting::PHelpView, 0);
    rig.p.environ.Set(indSetting::WinWidth, 1000);
    rig.p.environ.Set(indSetting::WinHeight, 640);
    rig.discovery = &ports;
    rig.Build();
    rig.p.ServeDemoRadio(rig.dir);
  }
  void Trigger(const char* label) { ::Trigger(*rig.window, label); }
  SomePorts ports;
  DesktopRig rig{true};
};

TEST(Screenshots, ProgressWindowDuringARead) {
  WithDemoRadio on;
  on.rig.p.radio->demo.Radio().SetRate(4);
  on.Trigger("CL_Menu_Clone_Read");
  cuiProgressWindow& progress = *on.rig.window->CloneDialogs()->Progress();
  for (int ms = 0; ms < 600000 && progress.Filled() < 21; ++ms) on.rig.p.clock.Advance(1);
  ASSERT_TRUE(progress.isVisible());
  Save(*on.rig.window, "progress-window", &progress);
  on.rig.p.FinishClone();
}

TEST(Screenshots, InformationBox) {
  WithDemoRadio on;
  on.Trigger("CL_Menu_Clone_Info");
  ASSERT_EQ(on.rig.p.FinishClone(), 0);
  auto* box = on.rig.window->findChild<cuiInformation*>("InformationBox");
  ASSERT_TRUE(box);
  Save(*on.rig.window, "information-box", box);
  box->close();
}

TEST(Screenshots, PortChooser) {
  WithDemoRadio on;
  on.rig.p.environ.Set(indSetting::ComPort, 33);
  bool saved = false;
  QTimer::singleShot(20, [&] {
    auto* chooser = qobject_cast<cuiPortChooser*>(QApplication::activeModalWidget());
    ASSERT_TRUE(chooser);
    chooser->List()->showPopup();
    QWidget* popup = chooser->List()->view()->window();
    // Under the list, as on a screen wide enough for it (the offscreen one is narrow).
    popup->move(chooser->List()->mapToGlobal(QPoint(0, chooser->List()->height())));
    Save(*on.rig.window, "port-chooser", {chooser, popup});
    chooser->List()->hidePopup();
    chooser->reject();
    saved = true;
  });
  on.Trigger("CL_Menu_Port_ComList2");
  EXPECT_TRUE(saved);
}

// Shows the last message the program gave as the desktop program shows it, saves it
// over the main window, and closes it.
void SaveLastMessage(WithDemoRadio& on, const QString& name) {
  ASSERT_FALSE(on.rig.p.prompts.asked.empty());
  const auto message = on.rig.p.prompts.asked.back();
  bool saved = false;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    Save(*on.rig.window, name, box);
    box->accept();
    saved = true;
  });
  cuiQtPrompts(on.rig.window.get()).Ask(message.icon, message.buttons, message.caption, message.text);
  EXPECT_TRUE(saved);
}

TEST(Screenshots, ProgressWindowOfASafeWrite) {
  WithDemoRadio on;
  on.rig.p.radio->demo.Radio().SetRate(4);
  on.Trigger("CL_Menu_Clone_Write[0]");
  cuiProgressWindow& progress = *on.rig.window->CloneDialogs()->Progress();
  for (int ms = 0; ms < 600000 && !(progress.Phase().startsWith(QStringLiteral("Step 2")) && progress.Filled() >= 16);
       ++ms)
    on.rig.p.clock.Advance(1);
  ASSERT_TRUE(progress.isVisible());
  Save(*on.rig.window, "progress-window-safe-write", &progress);
  on.rig.p.FinishClone();
}

TEST(Screenshots, VerifiedWriteThatFailed) {
  WithDemoRadio on;
  on.rig.p.radio->demo.Radio().GetFaults().corruptWrittenAddress = 0x0345;
  on.Trigger("CL_Menu_Clone_Write[0]");
  ASSERT_EQ(on.rig.p.FinishClone(), indMain::kCloneVerifyFailed);
  SaveLastMessage(on, "verify-failed");
}

// A cable whose device belongs to another group, for a user who is not in it: the
// message names the group and the mode, the udev rule's command and the group to join.
TEST(Screenshots, CableWithoutPermission) {
  WithDemoRadio on;
  TempDir fake;
  std::filesystem::create_directories(fake.Dir() + "dev");
  const std::string device = fake.Dir() + "dev/ttyUSB0";
  std::ofstream(device).put('\0');
  ::chmod(device.c_str(), 0660);
  // The group serial devices usually have, where the test may give it.
  if (const group* dialout = ::getgrnam("dialout"); dialout && ::geteuid() == 0) {
    ASSERT_EQ(::chown(device.c_str(), static_cast<uid_t>(-1), dialout->gr_gid), 0);
  }
  cmcMemorySerial refusing;
  refusing.SetOpenError(EACCES);
  on.rig.p.radio->devices.Register(
      fake.Dir() + "dev/", [&refusing](const std::string&) { return std::make_unique<cmcSerialRef>(refusing); });
  on.rig.p.radio->ports.SetEntry(33, device);
  on.rig.p.environ.Set(indSetting::ComPort, 33);
  cmcPortSystem::Roots roots;
  roots.procDir = fake.Dir() + "proc";
  roots.sysTtyDir = fake.Dir() + "sys";
  roots.udevRuleDirs = {fake.Dir() + "rules"};
  on.rig.p.main.CloneMan()->SetPortSystem(cmcPortSystem(roots, {1000, "dealer", {1000}, {1000}}));
  on.rig.p.main.CloneMan()->SetShippedRule("/opt/rx93kit/bin/60-rx93kit.rules");
  on.Trigger("CL_Menu_Clone_Read");
  ASSERT_EQ(on.rig.p.FinishClone(), 2);
  SaveLastMessage(on, "port-permission");
}

}  // namespace

// The screenshots of the main menu open over the main window and of the About box, at
// 1x and 2x, into docs/screenshots/ (ctest -L screenshots).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indAboutText.h"
#include "shell/ui/cuiAboutBox.h"
#include "shell/ui/cuiTree.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"
#include "support/ScreenshotSave.h"

namespace {

void Size(DesktopRig& rig) {
  rig.p.environ.Set(indSetting::PHelpView, 0);
  rig.p.environ.Set(indSetting::WinWidth, 1180);
  rig.p.environ.Set(indSetting::WinHeight, 720);
}

TEST(Screenshots, MainMenuOpen) {
  DesktopRig rig;
  Size(rig);
  rig.p.environ.AddRecent("/home/dealer/radios/Fleet B & C handhelds.qcl");
  rig.p.environ.AddRecent("/home/dealer/radios/Fire brigade LMR.qcl");
  cuiMainWindow& w = rig.Build();
  // Over the LMR bank sheet, as the main window's own screenshots show it.
  rig.p.main.ChangeModelType(0, true);
  rig.Settle();
  ASSERT_TRUE(rig.SelectSheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0"));
  rig.p.events.Send(kEvCommandStates);
  // The File menu: the main menu's first line, a heading without a command.
  QAction* file = FindAction(*w.menuBar(), "GI_Menu_Main[0]");
  ASSERT_TRUE(file && file->menu());
  w.menuBar()->setActiveAction(file);
  QApplication::processEvents();
  QMenu* menu = file->menu();
  ASSERT_TRUE(menu->isVisible());
  screenshots::Save(w, QStringLiteral("main-menu"), menu);
  menu->close();
}

TEST(Screenshots, AboutBox) {
  DesktopRig rig;
  Size(rig);
  rig.p.environ.Set(indSetting::Revision, "1.02");
  rig.p.environ.Set(indSetting::UserName, "Kim Dealer");
  rig.p.environ.Set(indSetting::CompanyName, "North Coast Radio Ltd");
  rig.p.environ.Set(indSetting::SerialNumber, "2026-0417-0042");
  cuiMainWindow& w = rig.Build();
  cuiAboutBox box(indAboutText(rig.p.mainOverlay, rig.p.environ), &w);
  box.show();
  QApplication::processEvents();
  screenshots::Save(box, QStringLiteral("about-box"));
  box.close();
}

}  // namespace

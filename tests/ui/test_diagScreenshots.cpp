// The screenshots of the diagnostic windows in docs/screenshots/, at 1x and 2x: the
// Diagnostics menu open in maker reserve mode, the EEPROM view beside an edited bank
// sheet, and the compare window listing that edit. Labelled "screenshots".
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "diag/ui/cuiDebugCompare.h"
#include "diag/ui/cuiEeDebugWin.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/ui/cuiSheet.h"
#include "support/DesktopEdits.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"
#include "support/ScreenshotSave.h"

namespace {

using screenshots::Save;

// Maker reserve mode over the LMR bank sheet, with channel 1's frequency edited.
struct Diagnosing {
  Diagnosing() {
    rig.p.environ.Set(indSetting::PHelpView, 0);
    rig.p.environ.Set(indSetting::WinWidth, 1000);
    rig.p.environ.Set(indSetting::WinHeight, 700);
    rig.p.main.ChangeModelType(0, true);
    rig.Build();
    rig.p.main.SetMakerReserveMode(true);
    rig.p.events.Send(kEvCommandStates);
    EXPECT_TRUE(desktop::OpenThroughTree(*rig.window, desktop::kLmrBank0, [this] { rig.Settle(); }));
  }
  void Run(const char* label) {
    EXPECT_TRUE(Trigger(*rig.window, label));
    rig.Settle();
  }
  DesktopRig rig;
};

TEST(Screenshots, DiagnosticsMenu) {
  Diagnosing d;
  QAction* menu = FindAction(*d.rig.window->menuBar(), "CL_Menu_Debug_Window[1]");
  ASSERT_TRUE(menu && menu->menu());
  d.rig.window->menuBar()->setActiveAction(menu);
  QApplication::processEvents();
  ASSERT_TRUE(menu->menu()->isVisible());
  Save(*d.rig.window, QStringLiteral("diagnostics-menu"), {menu->menu()});
  menu->menu()->close();
}

TEST(Screenshots, EepromView) {
  Diagnosing d;
  d.Run("CL_Menu_Debug_EeWindow");
  cuiEeDebugWin* view = d.rig.window->EeDebugWin();
  ASSERT_NE(view, nullptr);
  // Scrolled to the channel records, with the first channel's frequency typed.
  ASSERT_EQ(desktop::TypeFirstChannelFrequency(*d.rig.window, "456.0125"), 0);
  view->RedrawButton()->click();
  view->Sheet()->Model()->MoveTo(1, view->Sheet()->Model()->Layout().FixedRows() + 0x7F8);
  QApplication::processEvents();
  Save(*view, QStringLiteral("eeprom-view"), {});
  view->close();
}

TEST(Screenshots, CompareWindowAfterAnEdit) {
  Diagnosing d;
  d.Run("CL_Menu_Debug_CorrectComp");
  ASSERT_EQ(desktop::TypeFirstChannelFrequency(*d.rig.window, "456.0125"), 0);
  WhenShown<cuiDebugCompare>([&d](cuiDebugCompare& w) {
    QApplication::processEvents();
    Save(*d.rig.window, QStringLiteral("compare-window"), {&w});
    w.accept();
  });
  d.Run("CL_Menu_Debug_Compare");
}

}  // namespace

// The screenshots of adjustment in docs/screenshots/, at 1x and 2x: the A/D window with
// the demo radio's live values, and the guided adjustment sheet in the middle of the RF
// power tracking. Labelled "screenshots".
#include <gtest/gtest.h>

#include <QAction>

#include "adjust/ui/cuiAdWin.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellRegistry.h"
#include "cell/indActiveCell.h"
#include "clone/indCloneMan.h"
#include "shell/indSimRadioSetup.h"
#include "support/CellRequest.h"
#include "support/DesktopEdits.h"
#include "support/DesktopRig.h"
#include "support/ScreenshotSave.h"

namespace {

using screenshots::Save;

// The desktop program in factory adjustment mode, the demo radio read and in adjustment.
struct Adjusting {
  Adjusting() {
    rig.p.environ.Set(indSetting::PHelpView, 0);
    rig.p.environ.Set(indSetting::WinWidth, 1000);
    rig.p.environ.Set(indSetting::WinHeight, 700);
    rig.p.main.ChangeModelType(0, true);
    rig.Build();
    indSimRadioSetup::Prepare(rig.p.ServeDemoRadio(rig.dir));
    rig.window->EnterModes({"rx93kit", "/zlkfactoryadjustmentenable"});
    Trigger("CL_Menu_Clone_Read");
    rig.p.prompts.answers.push_back(cmcPromptAnswer::No);
    Trigger("CL_Menu_Ad_Read");
  }
  void Trigger(const char* label) {
    auto* action = rig.window->findChild<QAction*>(QString::fromLatin1(label));
    ASSERT_NE(action, nullptr) << label;
    action->trigger();
    Run();
  }
  void Run() {
    for (int i = 0; i < 2000 && (rig.p.main.CloneMan()->IsBusy() || i < 10); ++i) {
      rig.p.clock.Advance(10);
      QCoreApplication::processEvents();
    }
    rig.Settle();
  }
  // A key or typed text on an adjustment cell, as the sheet sends it.
  void Cell(const char* label, int key, const std::string& text = "") {
    CellRequest r(CT_ADJ, static_cast<int>(LabelIdOf(label)), 0, key);
    if (!text.empty()) {
      r.inputKind = cmcCellCapsule::kInputText;
      r.text = text;
    }
    r.grid = rig.window->Sheet();
    SendCellRequest(rig.p.dispatch, r);
    Run();
  }
  DesktopRig rig{true};
};

TEST(Screenshots, AdWindowWithLiveValues) {
  Adjusting on;
  // Band-pass filter T2 searched at the working channel: the S-meter reads the peak.
  on.Cell("CL_Adjust_BpfT2_Sweep", 13);
  on.Trigger("CL_Menu_View_Ad");
  cuiAdWin* ad = on.rig.window->AdWin();
  ASSERT_NE(ad, nullptr);
  Save(*ad, "ad-window");
}

TEST(Screenshots, AdjustmentSheetDuringAProcedure) {
  Adjusting on;
  ASSERT_TRUE(desktop::OpenThroughTree(*on.rig.window, "GI_Sheet_Maker_Procedure", [&] { on.Run(); }));
  on.Cell("CL_Adjust_Auto_ChNo_L", 0, "3");
  on.Cell("CL_Adjust_Auto_ChNo_C", 0, "1");
  on.Cell("CL_Adjust_Auto_ChNo_H", 0, "4");
  on.Cell("CL_Adjust_Auto_Rfp_S", 13);
  on.Cell("CL_Adjust_Auto_Rfp_L", 0, "182");
  on.Cell("CL_Adjust_Auto_Rfp_S", 13);
  on.Cell("CL_Adjust_Auto_Rfp_C", 0, "194");
  cmcSheetModel& sheet = *on.rig.window->Sheet()->Model();
  sheet.MoveToBinding(CT_ADJ, CL_Adjust_Auto_Rfp_C, 0);
  on.Run();
  Save(*on.rig.window, "adjustment-procedure");
}

}  // namespace

// Every command of the shipped main menu and tool bars, in every language, mode and
// model type: its label reaches a command of the shell's table, and the item shows the
// ticked, hidden and disabled state the label's rule (support/CommandRules.h) gives.
// The bodies are read from the shipped overlays, so an item added to one is walked
// from the first build on, and fails until its label has a command and a rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/cmcCellNames.h"
#include "print/cmcPrintDocument.h"
#include "print/cmcPrintJob.h"
#include "sheet/cmcFixedMeasure.h"
#include "shell/indMainMenus.h"
#include "shell/indPrintSheets.h"
#include "support/CommandRules.h"
#include "support/RecordingSheetView.h"
#include "support/TestProgram.h"

namespace {

// A printer that is never used: the states only ask whether the print commands exist.
struct UnusedPrinter : cmcPrintJob::Host {
  bool HasPrinter() override { return false; }
  bool SetupPrinter() override { return false; }
  std::unique_ptr<cmcPrintDocument> OpenPrinter() override { return nullptr; }
  std::unique_ptr<cmcPrintDocument> OpenPdf(const std::string&) override { return nullptr; }
  std::unique_ptr<cmcPrintDocument> OpenPdfPaper() override { return nullptr; }
  void LockWindows(bool) override {}
  void FocusMainWindow() override {}
  void ShowPrintingDialog(const std::string&, const std::string&, const std::string&) override {}
  void ClosePrintingDialog() override {}
  cmcPrintJob::Choice RunPreview(cmcPreviewModel&, cmcSheetPrinter&, const std::string&, bool) override {
    return cmcPrintJob::Choice::kClose;
  }
};

std::string LabelName(uint32_t label) {
  const auto names = CellLabelNames();
  return label < names.size() ? std::string(names[label]) : "label " + std::to_string(label);
}

// The shell as the desktop program has it, without windows: a clone manager, the
// sheets, the help commands and every hook a window gives the commands.
struct CommandRig {
  CommandRig() {
    menus.emplace(indMainMenus::Seams{p.mainOverlay, p.dispatch, p.events, p.cellHost.Menu(), p.main, p.environ,
                                      p.program.IndexOverlay(), &host});
    menus->Commands().SetHooks({.exit = [] {},
                                .applyToolBars = [] {},
                                .portDialog = [](int) {},
                                .fontChanged = [] {},
                                .printing = &job,
                                .languageDialog = [] {}});
  }

  ProgramDir dir;
  Program p{dir, true};
  cmcFixedMeasure measure;
  RecordingSheetView view;
  indSheetHost& host = p.program.OpenSheets({p.clock, measure, view});
  UnusedPrinter printer;
  cmcPrintJob job{{.overlay = p.mainOverlay,
                   .events = p.events,
                   .timers = p.clock,
                   .prompts = p.prompts,
                   .host = printer,
                   .sheets = indPrintSheets::Of(p.program.Maker()),
                   .fontPoints = [] { return 10; },
                   .setFontPoints = [](int) {},
                   .revision = [] { return std::string("1.00"); }}};
  std::optional<indMainMenus> menus;
};

// Checks one item or button against its label's rule; where: what the failure names.
void CheckCommand(const cmcCellObj& cell, const std::string& where, const CommandScene& scene,
                  const indMenuCommandTable& table, const CommandExpect& shown, bool button) {
  const int label = static_cast<int>(cell.label);
  const std::string name = where + " (" + LabelName(cell.label) + ")";
  const CommandRule* rule = RuleOf(label);
  if (!rule) {
    ADD_FAILURE() << name << " has no state rule";
    return;
  }
  if (!table.Handles(label)) {
    ADD_FAILURE() << name << " has no handler";
    return;
  }
  if (rule->kind == CommandRule::Kind::kCommand && !table.Runs(label)) ADD_FAILURE() << name << " runs nothing";
  const CommandExpect want = Expected(*rule, scene, cell.index);
  EXPECT_EQ(shown.checked, want.checked) << name << " checked";
  EXPECT_EQ(shown.disabled, want.disabled) << name << " disabled";
  if (!button) {
    EXPECT_EQ(shown.hidden, want.hidden) << name << " hidden";
  }
}

// Every item of the menu below id, depth first; returns how many commands were checked.
int CheckMenu(const indMenuModel& menu, int id, const std::string& path, const CommandScene& scene,
              const indMenuCommandTable& table) {
  int checked = 0;
  for (const int child : menu.Find(id)->children) {
    const indMenuModel::Item& item = *menu.Find(child);
    if (item.Separator()) continue;
    const std::string where = path + " > " + item.name;
    // A heading without a label only holds its submenu; one with a label shows the
    // state of its label's rule as well (the Diagnostics menu is hidden with its items).
    if (item.cell.label != CL_Null || item.children.empty()) {
      CheckCommand(item.cell, where, scene, table, {item.checked, !item.visible, !item.enabled}, false);
      ++checked;
    }
    // The Edit menu's items are the sheet's, which rules them.
    const CommandRule* rule = RuleOf(static_cast<int>(item.cell.label));
    if (!item.children.empty() && !(rule && rule->kind == CommandRule::Kind::kSubmenu))
      checked += CheckMenu(menu, child, where, scene, table);
  }
  return checked;
}

int CheckToolBar(const indToolBarModel& bar, const CommandScene& scene, const indMenuCommandTable& table) {
  int checked = 0;
  for (const indToolBarModel::Entry& entry : bar.Entries()) {
    if (entry.kind != indToolBarModel::Entry::Kind::kButton) continue;
    CheckCommand(entry.cell, bar.Section() + " > " + entry.name, scene, table, {entry.checked, false, !entry.enabled},
                 true);
    ++checked;
  }
  return checked;
}

struct Mode {
  const char* name;
  bool maker, factory, extended;
};
constexpr Mode kModes[] = {{"normal", false, false, false},
                           {"maker reserve", true, false, false},
                           {"factory adjustment", false, true, false},
                           {"extended", false, false, true}};

// The settings the states follow, once at their defaults and once turned the other way.
void Settle(Program& p, bool turned) {
  indEnviron& e = p.environ;
  e.Set(indSetting::ComPort, turned ? 7 : 2);
  e.Set(indSetting::ComSpeedHigh, turned ? 1 : 0);
  e.Set(indSetting::FontSizePercentage, turned ? 150 : 100);
  e.Set(indSetting::ToolbarVisible, turned ? 0 : 1);
  e.Set(indSetting::MchView, turned ? 1 : 0);
  e.Set(indSetting::PHelpView, turned ? 1 : 0);
  e.Set(indSetting::BackupBeforeWrite, turned ? 1 : 0);
  p.main.Sequencer().adView = turned;
  e.ClearRecent();
  if (turned) {
    e.AddRecent("/data/R&D/b.qcl");
    e.AddRecent("/data/a.qcl");
  }
}

constexpr const char* kSuffix[] = {"Lmr", "Pmr", "PmrB", "DPmr446"};

TEST(CommandTable, EveryShippedCommandReachesItsHandlerAndShowsItsRule) {
  CommandRig rig;
  Program& p = rig.p;
  const int languages = p.program.Languages().Count();
  ASSERT_GE(languages, 2) << "the shipped languages";
  // F1 follows the sheet last opened: a sheet closed for reopening keeps its cell help.
  bool cellHelp = false;
  for (int language = 0; language < languages; ++language) {
    ASSERT_TRUE(p.program.LanguageSwitch().Switch(language) || language == p.program.LanguageSwitch().Current());
    rig.menus->Rebuild();
    for (const Mode& mode : kModes) {
      p.main.SetMakerReserveMode(mode.maker);
      p.main.SetFactoryAdjustMode(mode.factory);
      p.main.SetExtendedMode(mode.extended);
      for (int type = 0; type < 4; ++type) {
        p.main.ChangeModelType(type, false);
        for (const bool sheet : {false, true}) {
          rig.host.CloseSheet();
          if (sheet) {
            rig.host.OpenSheet(std::string("[St_ChBank]GI_Sheet_Mch_") + kSuffix[type] + ",Bank 0");
            cellHelp = true;
          }
          ASSERT_EQ(rig.host.Current() != nullptr, sheet);
          for (const bool turned : {false, true}) {
            Settle(p, turned);
            rig.menus->Refresh();
            SCOPED_TRACE(std::string("language ") + std::to_string(language) + ", " + mode.name + ", model type " +
                         std::to_string(type) + (sheet ? ", a bank sheet" : ", no sheet") +
                         (turned ? ", settings turned" : ""));
            const CommandScene scene{p.main, p.environ, sheet, cellHelp};
            const indMenuCommandTable& table = p.cellHost.Menu();
            const int items = CheckMenu(rig.menus->Menu(), indMenuModel::kRoot, "GI_Menu_Main", scene, table);
            const int buttons = CheckToolBar(rig.menus->FullToolBar(), scene, table) +
                                CheckToolBar(rig.menus->LimitedToolBar(), scene, table);
            EXPECT_GT(items, 50);
            EXPECT_GT(buttons, 20);
            if (::testing::Test::HasFailure()) return;  // one scene's failures say it all
          }
        }
      }
    }
  }
}

}  // namespace

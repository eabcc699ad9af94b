#pragma once
// The state every command of the main menu and the tool bars must show, one rule a
// label, written from what a user is promised rather than from the code: what ticks an
// item, what hides it and what disables it. The tests walk the shipped menu and tool
// bar bodies and look every label up here: a label without a rule fails, so a command
// added to a body is checked from the first build on.
#include <map>
#include <string>

#include "cell/cmcCellIds.h"
#include "shell/indEnviron.h"
#include "shell/indMain.h"

// What the rules look at besides the settings and the model controller.
struct CommandScene {
  indMain& main;
  const indEnviron& environ;
  bool printable = false;  // a sheet is shown and may be printed
  bool cellHelp = false;   // the sheet shown has cell help and no docked popup help window shows it
};

struct CommandExpect {
  bool checked = false;
  bool hidden = false;
  bool disabled = false;
};

struct CommandRule {
  enum class Kind {
    kCommand,  // Enter runs a command
    kSubmenu,  // the item is filled in later (the Edit menu); it runs nothing itself
  };
  Kind kind = Kind::kCommand;
  CommandExpect (*expect)(const CommandScene&, int index) = nullptr;
};

namespace command_rules {

inline CommandExpect Ticked(bool checked) { return {checked, false, false}; }
// The diagnostics are for the maker and the factory only.
inline CommandExpect Diagnostics(const CommandScene& s, int) {
  return {false, !s.main.MakerReserveMode() && !s.main.FactoryAdjustMode(), false};
}
// The radio's commands need the clone manager; the program always has one.
inline CommandExpect Radio(const CommandScene& s, bool checked = false) {
  return {checked, false, s.main.CloneMan() == nullptr};
}

}  // namespace command_rules

// The rule of a label; nullptr when it has none.
inline const CommandRule* RuleOf(int label) {
  using namespace command_rules;
  using S = const CommandScene&;
  static const std::map<int, CommandRule> rules = {
      {CL_Menu_File_New, {}},
      {CL_Menu_File_Open, {}},
      {CL_Menu_File_Save, {}},
      {CL_Menu_File_SaveAs, {}},
      {CL_Menu_File_Print_Current,
       {.expect =
            [](S s, int) {
              return CommandExpect{false, false, !s.printable};
            }}},
      {CL_Menu_File_Print_All, {}},
      // An empty entry is disabled; only the first one shows then.
      {CL_Menu_File_Recent,
       {.expect =
            [](S s, int index) {
              const bool empty = s.environ.Recent().DisplayName(index, "").empty();
              return CommandExpect{false, empty && index != 0, empty};
            }}},
      {CL_Menu_File_Exit, {}},
      {CL_Menu_Edit_Top, {.kind = CommandRule::Kind::kSubmenu}},
      {CL_Menu_View_MchWin, {.expect = [](S s, int) { return Ticked(s.environ.Get(indSetting::MchView) != 0); }}},
      {CL_Menu_View_HelpWin, {.expect = [](S s, int) { return Ticked(s.environ.Get(indSetting::PHelpView) == 1); }}},
      {CL_Menu_View_FontSize,
       {.expect = [](S s, int index) { return Ticked(s.environ.Get(indSetting::FontSizePercentage) == index); }}},
      {CL_Menu_View_ToolBar,
       {.expect = [](S s, int) { return Ticked(s.environ.Get(indSetting::ToolbarVisible) != 0); }}},
      {CL_Menu_Port_Com,
       {.expect = [](S s, int index) { return Ticked(s.environ.Get(indSetting::ComPort) == index); }}},
      {CL_Menu_Port_Usb, {.expect = [](S s, int) { return Ticked(s.environ.Get(indSetting::ComPort) > 4); }}},
      {CL_Menu_Port_ComList0, {}},
      {CL_Menu_Port_ComList1, {}},
      {CL_Menu_Port_ComList2, {}},
      {CL_Menu_Port_SpeedHigh,
       {.expect = [](S s, int index) { return Ticked(s.environ.Get(indSetting::ComSpeedHigh) == index); }}},
      {CL_Menu_Clone_Read, {.expect = [](S s, int) { return Radio(s); }}},
      // Index 1 is the check item "back up the radio before each write".
      {CL_Menu_Clone_Write,
       {.expect = [](S s,
                     int index) { return Radio(s, index == 1 && s.environ.Get(indSetting::BackupBeforeWrite) != 0); }}},
      {CL_Menu_Clone_Info, {.expect = [](S s, int) { return Radio(s); }}},
      {CL_Menu_Ad_Read,
       {.expect =
            [](S s, int) {
              CommandExpect e = Radio(s);
              e.hidden = !s.main.FactoryAdjustMode() && !s.main.ExtendedMode();
              return e;
            }}},
      {CL_Menu_View_Ad, {.expect = [](S s, int) { return Radio(s, s.main.Sequencer().adView); }}},
      {CL_Menu_View_Ad_Update, {.expect = [](S s, int) { return Radio(s); }}},
      {CL_Model_Lmr, {.expect = [](S s, int) { return Ticked(s.main.ModelType() == 0); }}},
      {CL_Model_Pmr, {.expect = [](S s, int) { return Ticked(s.main.ModelType() == 1); }}},
      {CL_Model_QarnPmr, {.expect = [](S s, int) { return Ticked(s.main.ModelType() == 2); }}},
      {CL_Model_DPmr446, {.expect = [](S s, int) { return Ticked(s.main.ModelType() == 3); }}},
      {CL_Menu_Lang, {}},
      {CL_Help_Contents, {}},
      {CL_Help_Popup,
       {.expect =
            [](S s, int) {
              return CommandExpect{false, false, !s.cellHelp};
            }}},
      {CL_Help_About, {}},
      {CL_Menu_Debug_Window, {.expect = Diagnostics}},
      {CL_Menu_Debug_EeWindow, {.expect = Diagnostics}},
      {CL_Menu_Debug_Compare, {.expect = Diagnostics}},
      {CL_Menu_Debug_CorrectComp, {.expect = Diagnostics}},
  };
  const auto it = rules.find(label);
  return it == rules.end() ? nullptr : &it->second;
}

// The state the label's rule expects; a rule without an expectation offers the command
// as it is: enabled, shown, not ticked.
inline CommandExpect Expected(const CommandRule& rule, const CommandScene& scene, int index) {
  return rule.expect ? rule.expect(scene, index) : CommandExpect{};
}

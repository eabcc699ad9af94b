/*
 * Turns command-line switches into the maker reserve and factory adjustment modes. Each switch
 * that is given enters its mode only when the mode is off and the user confirms a warning prompt
 * with OK. Entering a mode sets it on the main object and sends the command-state event, so menus
 * and tool bars re-evaluate.
 */
#include "shell/indModeSwitches.h"

#include <algorithm>
#include <cctype>

#include "clone/indCloneMan.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcPrompts.h"
#include "shell/indMain.h"
#include "shell/indSheetHost.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool indModeSwitches::Given(const std::vector<std::string>& arguments, const std::string& code) {
  // Only the argument is lowered, so a switch code must be lower case to match at all.
  return std::any_of(arguments.begin(), arguments.end(),
                     [&code](const std::string& argument) { return Lower(argument) == code; });
}

void indModeSwitches::Evaluate(const std::vector<std::string>& arguments) {
  if (Given(arguments, kMakerReserveSwitch) && !s_.main.MakerReserveMode() && Confirmed("GI_Mess_Maker_Caution"))
    EnterMakerReserve();
  if (Given(arguments, kFactoryAdjustSwitch) && !s_.main.FactoryAdjustMode() &&
      Confirmed("GI_Mess_FactADJMode_Caution"))
    EnterFactoryAdjust();
}

bool indModeSwitches::Confirmed(const char* cautionKey) {
  return s_.prompts.Ask(cmcPromptIcon::Warning, cmcPromptButtons::OkCancel, s_.overlay.GetText("GI_Sys_AppTitle"),
                        s_.overlay.GetText(cautionKey)) == cmcPromptAnswer::Ok;
}

void indModeSwitches::EnterMakerReserve() {
  s_.main.SetMakerReserveMode(true);
  // The sheet tree and the status panel hook are optional, each used only when present.
  if (s_.sheets) s_.sheets->RebuildTree();
  if (hooks_.makerPanel) hooks_.makerPanel(s_.overlay.GetLine("GI_StatusPanel_Maker", 0));
  s_.events.Send(kEvCommandStates);
}

void indModeSwitches::EnterFactoryAdjust() {
  s_.main.SetFactoryAdjustMode(true);
  // The clone manager, when there is one, takes factory adjustment mode as well.
  if (indCloneMan* clone = s_.main.CloneMan()) clone->SetFactoryAdjustMode(true);
  s_.events.Send(kEvCommandStates);
}

/*
 * Registers three menu commands in the shared command table. Each is an action lambda, plus a
 * state lambda where one is given, and the destructor removes the same three labels. The lambdas
 * capture this, so the table must drop them before the object goes away. All outside work goes
 * through the Seams references: settings through environ, window requests through events, and
 * sheet queries through the optional sheets pointer.
 */
#include "shell/indHelpCommands.h"

#include "cell/cmcCellIds.h"
#include "help/cmcHtmlHelp.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indCellHelp.h"
#include "shell/indEnviron.h"
#include "shell/indMenuCommandTable.h"
#include "shell/indSheetHost.h"

namespace {

// The docking-state requests of event 66 that the commands post.
constexpr intptr_t kDockShow = 2;
constexpr intptr_t kDockNone = 4;

}  // namespace

// Contents has no state lambda, so it passes an empty one and has no disabling rule.
indHelpCommands::indHelpCommands(const Seams& seams) : s_(seams) {
  s_.table.Add(CL_Help_Contents, {[this](cmcCellCapsule&) { s_.html.ShowHelp(s_.helpFile); }, {}});
  s_.table.Add(CL_Help_Popup, {[this](cmcCellCapsule&) { HelpOnCurrentItem(); },
                               [this](int) {
                                 dst_MenuState state;
                                 state.disabled =
                                     (s_.help.window.exists && !s_.help.window.floating) || !CellHelpAvailable();
                                 return state;
                               }});
  s_.table.Add(CL_Menu_View_HelpWin, {[this](cmcCellCapsule&) {
                                        // Toggles the setting: a stored 1 becomes 0, and any other
                                        // stored value becomes 1.
                                        const int view = s_.environ.Get(indSetting::PHelpView) == 1 ? 0 : 1;
                                        s_.environ.Set(indSetting::PHelpView, view);
                                        if (view == 1) {
                                          if (!s_.help.window.exists) s_.events.Post(kEvPHelpOpen, 0, 0);
                                          if (s_.sheets) s_.sheets->SetPHelpRequested(true);
                                          // Opening from the View menu requests dock state
                                          // kDockNone, while F1 requests kDockShow.
                                          if (CellHelpAvailable()) s_.events.Post(kEvPHelpDockState, 0, kDockNone);
                                        } else {
                                          s_.events.Send(kEvPHelpClose);
                                        }
                                        // Both branches end by refreshing the command states, so
                                        // the tick follows the new setting.
                                        s_.events.Send(kEvCommandStates);
                                      },
                                      [this](int) {
                                        dst_MenuState state;
                                        state.ticked = s_.environ.Get(indSetting::PHelpView) == 1;
                                        return state;
                                      }});
}

indHelpCommands::~indHelpCommands() {
  for (const int label : {CL_Help_Contents, CL_Help_Popup, CL_Menu_View_HelpWin}) s_.table.Remove(label);
}

bool indHelpCommands::CellHelpAvailable() const { return s_.sheets && s_.sheets->LayoutConditions().cellHelp; }

int indHelpCommands::HelpOnCurrentItem() {
  // For a cell with known help, the popup topic's result code is returned and no window state or
  // setting changes.
  if (s_.help.Known()) return s_.html.ShowPopupTopic(s_.helpFile, s_.help.Address());
  if (!s_.help.window.exists) s_.events.Post(kEvPHelpOpen, 0, 0);
  if (s_.sheets) s_.sheets->SetPHelpRequested(true);
  if (CellHelpAvailable()) s_.events.Post(kEvPHelpDockState, 0, kDockShow);
  s_.environ.Set(indSetting::PHelpView, 1);
  s_.events.Send(kEvCommandStates);
  // -1 tells callers that the popup help window was requested instead of a topic being shown.
  return -1;
}

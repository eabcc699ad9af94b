/*
 * Owns the main menu model, the two tool bar models and the shell commands, all built from the
 * same seams. The constructor first registers an Edit menu state callback in the shared command
 * table. It then starts listening for the command-state event and builds the three models. The
 * destructor undoes the listening and the registration. Refresh and Rebuild act on all three
 * models in turn, and ShownToolBar picks one bar from the environment and the main object's mode.
 */
#include "shell/indMainMenus.h"

#include "cell/cmcCellIds.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indEnviron.h"
#include "shell/indMain.h"
#include "shell/indMenuCommandTable.h"

namespace {

constexpr const char* kNoItemMenu = "GI_PMenu_NoItem";
constexpr const char* kMainMenu = "GI_Menu_Main";

}  // namespace

indMainMenus::indMainMenus(const Seams& seams)
    : s_(seams),
      commands_(
          {seams.table, seams.main, seams.environ, seams.events, seams.overlay, seams.indexOverlay, seams.sheets}),
      menu_(seams.overlay, kMainMenu, seams.dispatch, &seams.events),
      full_(seams.overlay, "GI_ToolBar_Main", seams.dispatch, &seams.events),
      limited_(seams.overlay, "GI_ToolBar_Main_Limited", seams.dispatch, &seams.events) {
  // An Edit menu that no sheet has filled shows the "No item" entries; the fill is
  // posted, so it never runs into the refresh that asks for it.
  s_.table.Add(CL_Menu_Edit_Top, {{}, [this](int) {
                                    // FindByLabel gives kNone when the menu has no Edit item, and
                                    // Find is only reached past that check. The posted fill
                                    // carries sender 0, so it never replaces items that a sheet
                                    // has filled in.
                                    const int edit = menu_.FindByLabel(CL_Menu_Edit_Top);
                                    if (edit != indMenuModel::kNone && menu_.Find(edit)->children.empty())
                                      s_.events.PostText(kEvFillSubmenu, 0, CL_Menu_Edit_Top, kNoItemMenu);
                                    return dst_MenuState{};
                                  }});
  s_.events.Listen<&indMainMenus::OnEvent>(this);
  menu_.Build();
  full_.Build();
  limited_.Build();
}

indMainMenus::~indMainMenus() {
  // The event manager and the table are not owned here, so both registrations are removed before
  // this object goes.
  s_.events.Unlisten<&indMainMenus::OnEvent>(this);
  s_.table.Remove(CL_Menu_Edit_Top);
}

indToolBarModel* indMainMenus::ShownToolBar() {
  if (!s_.environ.Get(indSetting::ToolbarVisible)) return nullptr;
  // Both bars stay built, so a change of mode only switches which pointer is returned, with no
  // rebuild.
  return s_.main.FactoryAdjustMode() ? &full_ : &limited_;
}

void indMainMenus::Refresh() {
  menu_.Refresh();
  full_.Refresh();
  limited_.Refresh();
}

void indMainMenus::Rebuild() {
  // Puts the main section back before Build reads the menu again; the tool bars keep the sections
  // they were made with.
  menu_.SetSection(kMainMenu);
  menu_.Build();
  full_.Build();
  limited_.Build();
  Refresh();
}

void indMainMenus::OnEvent(cmcEvent& event) {
  if (event.code != kEvCommandStates) return;
  // The menu model answers kEvRefreshMenus by refreshing itself, so one command-state change
  // re-evaluates the menu and both bars.
  s_.events.Send(kEvRefreshMenus);
  s_.events.Send(kEvRefreshToolBars);
}

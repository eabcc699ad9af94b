/*
 * Keeps the popup help window's page in step with the current cell's help address: it reloads only
 * when the page changes and otherwise scrolls to the new anchor. The constructor marks the window
 * as existing in the shared cell help state, starts listening for events and navigates once; the
 * destructor stops listening and resets that state. The window's reports of resizing, docking and
 * closing are written to the environment settings. OnEvent turns the popup help events into view
 * calls.
 */
#include "shell/indPopupHelp.h"

#include "help/cmcHelpManual.h"
#include "help/cmcHelpTopics.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcEvent.h"
#include "shell/indCellHelp.h"
#include "shell/indEnviron.h"
#include "shell/indMain.h"

namespace {

constexpr int kDefaultZoom = 100;

}  // namespace

indPopupHelp::indPopupHelp(const Seams& seams, View& view) : s_(seams), view_(view) {
  s_.help.window.exists = true;
  s_.events.Listen<&indPopupHelp::OnEvent>(this);
  // ApplyZoom calls SetZoom only when the setting differs from zoom_, so a setting equal to this
  // default never reaches the view.
  zoom_ = kDefaultZoom;
  Navigate();
}

indPopupHelp::~indPopupHelp() {
  s_.events.Unlisten<&indPopupHelp::OnEvent>(this);
  // Afterwards window.exists reads false, so a popup request sends an open event instead of a
  // move.
  s_.help.window = {};
}

void indPopupHelp::Navigate() {
  // An information box or the A/D window keeps the page where it is.
  if (s_.main.SheetWindowOpen()) return;
  const std::string address = s_.help.Address();
  // A cell without help leaves the page shown.
  if (address.empty()) return;
  const auto [page, anchor] = cmcHelpManual::Split(address);
  // A window hidden at the last navigation reloads even its own page; visible, "a.html#x" then
  // "a.html#y" scrolls once.
  if (wasVisible_ && view_.ShownPage() == page) {
    // The same page: no reload, only the section the cursor moved to.
    if (anchor != shownAnchor_) {
      view_.ScrollTo(anchor);
      shownAnchor_ = anchor;
      ++scrolls_;
    }
  } else {
    // Stops a load in flight before the new one starts.
    if (view_.Busy()) view_.Stop();
    view_.Load(address);
    shownAnchor_ = anchor;
    s_.help.lastTopic = s_.help.Topic();
    ++loads_;
  }
  // Taken after the load or scroll, for the next call's same-page test.
  wasVisible_ = view_.Visible();
}

void indPopupHelp::NavigationComplete(const std::string& address) {
  if (address.empty()) return;
  // Follows where the view actually landed, such as a followed link, so a later Navigate to that
  // anchor needs no scroll.
  s_.help.SetTopic(cmcHelpTopics::TopicOf(address));
  shownAnchor_ = cmcHelpManual::Split(address).second;
}

void indPopupHelp::Resized(int width, int height) {
  // Sizes while docked are not stored as the floating size.
  if (!view_.Floating()) return;
  s_.environ.Set(indSetting::FloatPHelpWinWidth, width);
  s_.environ.Set(indSetting::FloatPHelpWinHeight, height);
}

void indPopupHelp::DockChanged(bool floating, int side) {
  s_.help.window.floating = floating;
  s_.environ.Set(indSetting::PHelpFloatingCheck, floating ? 1 : 0);
  // Side 0 keeps the stored dock side.
  if (!floating && side != 0) s_.environ.Set(indSetting::PHelpAlignCheck, side);
}

void indPopupHelp::Closed(int floatingWidth, int floatingHeight, int paneHeight) {
  // While the environment is closing, the view setting is left as it is.
  if (!s_.environ.Closing()) s_.environ.Set(indSetting::PHelpView, 0);
  s_.help.window.floating = false;
  // Zero or negative sizes keep the stored ones.
  if (floatingWidth > 0 && floatingHeight > 0) {
    s_.environ.Set(indSetting::FloatPHelpWinWidth, floatingWidth);
    s_.environ.Set(indSetting::FloatPHelpWinHeight, floatingHeight);
  }
  if (paneHeight > 0) s_.environ.Set(indSetting::DockPHelpWinHeight, paneHeight);
  s_.events.Send(kEvCommandStates);
}

void indPopupHelp::OnEvent(cmcEvent& event) {
  switch (event.code) {
    case kEvPHelpClose:
      view_.Close();
      break;
    case kEvPHelpMoveAndShow:
      if (view_.Floating()) view_.MoveTo(s_.help.popupX, s_.help.popupY);
      Navigate();
      break;
    case kEvPHelpNavigate:
      Navigate();
      break;
    case kEvPHelpStopLoading:
      if (view_.Busy()) view_.Stop();
      break;
    case kEvPHelpApplyZoom:
      if (s_.environ.Get(indSetting::FontSizePercentage) != zoom_) {
        zoom_ = s_.environ.Get(indSetting::FontSizePercentage);
        view_.SetZoom(zoom_);
      }
      break;
    case kEvPHelpDock:
      // Sent when a sheet with cell help opens: a window hidden on a sheet without it
      // comes back.
      view_.SetShown(true);
      // The request is consumed once; while dragging it stays pending, and a stored side outside 1
      // to 4 docks at 0.
      if (s_.environ.Get(indSetting::PHelpDockRequest) && !view_.Dragging()) {
        const int side = s_.environ.Get(indSetting::PHelpAlignCheck);
        view_.Dock(side >= 1 && side <= 4 ? side : 0);
        s_.environ.Set(indSetting::PHelpDockRequest, false);
      }
      break;
    case kEvPHelpHide:
      view_.SetShown(false);
      break;
    case kEvPHelpShow:
      view_.SetShown(true);
      break;
    default:
      break;
  }
}

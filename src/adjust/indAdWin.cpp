/*
 * Model side of the A/D window. While it is alive it listens for application events and hands them
 * to the frame's actions. It reads the A/D values through the sequencer when it opens and on the
 * update button. Its first placement comes from plain rectangle arithmetic.
 */
#include "adjust/indAdWin.h"

#include <algorithm>

#include "adjust/indAdjustSequencer.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"

indAdWin::indAdWin(const Seams& seams, Frame& frame) : s_(seams), frame_(frame) {
  s_.setOpen(true);
  s_.events.Listen<&indAdWin::OnEvent>(this);
  // Update does nothing while an exchange runs, so the window can open showing the readings it had
  // before.
  Update();
}

indAdWin::~indAdWin() {
  s_.setOpen(false);
  // This object goes out as the argument, so any window whose owner is this one closes itself now,
  // before this listener is removed.
  s_.events.Send(kEvOwnerClosing, 0, reinterpret_cast<intptr_t>(this));
  s_.events.Unlisten<&indAdWin::OnEvent>(this);
  s_.events.Post(kEvRefreshLiveCells);
  if (s_.recheck) s_.recheck();
  s_.sequencer.adView = false;
  s_.events.Send(kEvCommandStates);
}

bool indAdWin::ButtonsEnabled() const { return s_.sequencer.Idle(); }

bool indAdWin::Update() { return ButtonsEnabled() && s_.sequencer.AdUpdate(); }

void indAdWin::OnEvent(cmcEvent& event) {
  switch (event.code) {
    case kEvOwnerClosing:
      if (s_.owner != 0 && event.argument == s_.owner) frame_.Close();
      break;
    case kEvAdWinRefresh:
      frame_.RefreshValues();
      break;
    case kEvAdWinClose:
      if (event.Text() == s_.key) frame_.Close();
      break;
    case kEvAdWinRebuild:
      frame_.RebuildSheet();
      break;
    case kEvAdWinDock:
      frame_.Dock();
      break;
    default:
      break;
  }
}

indAdWin::Rect indAdWin::DefaultPlacement(int clientWidth, int clientHeight, int decorationWidth, int decorationHeight,
                                          const Rect& owner, const Rect& workArea) {
  Rect r;
  r.width = clientWidth + decorationWidth;
  r.height = clientHeight + decorationHeight;
  // Example: an owner at 100,100 of 800x600 and a 410x330 window give left 295 and top 235. That
  // overlaps the owner, so the window moves up to top -230 only if the work area starts there or
  // above; otherwise it stays centred.
  r.left = owner.left + (owner.width - r.width) / 2;
  r.top = owner.top + (owner.height - r.height) / 2;
  const bool overlaps = r.left < owner.left + owner.width && owner.left < r.left + r.width &&
                        r.top < owner.top + owner.height && owner.top < r.top + r.height;
  if (overlaps && owner.top - r.height >= workArea.top) r.top = owner.top - r.height;
  return KeptOnWorkArea(r, workArea);
}

indAdWin::Rect indAdWin::KeptOnWorkArea(Rect r, const Rect& workArea) {
  r.width = std::min(r.width, workArea.width);
  r.height = std::min(r.height, workArea.height);
  // Width and height are cut first, so the upper bound can never fall below the work area's left
  // or top edge.
  r.left = std::max(std::min(r.left, workArea.left + workArea.width - r.width), workArea.left);
  r.top = std::max(std::min(r.top, workArea.top + workArea.height - r.height), workArea.top);
  return r;
}

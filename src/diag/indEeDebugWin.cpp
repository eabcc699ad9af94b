/*
 * Connects a view's buttons to the event manager. Each button sends events that every listening
 * view receives, this one included. OnEvent turns those events into redraws of the cells or a
 * close through the Frame.
 */
#include "diag/indEeDebugWin.h"

#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"

indEeDebugWin::indEeDebugWin(cmcEvMan& events, intptr_t owner, Frame& frame)
    : events_(events), owner_(owner), frame_(frame) {
  // Listening starts here and ends in the destructor, so the manager never calls a destroyed view.
  events_.Listen<&indEeDebugWin::OnEvent>(this);
}

indEeDebugWin::~indEeDebugWin() { events_.Unlisten<&indEeDebugWin::OnEvent>(this); }

void indEeDebugWin::SetComp() {
  events_.Send(kEvTakeCompareSnapshot);
  events_.Send(kEvWarningCheckDone);
}

void indEeDebugWin::Redraw() { events_.Send(kEvFilterTree); }

void indEeDebugWin::OnEvent(cmcEvent& event) {
  switch (event.code) {
    case kEvWarningCheckDone:
    case kEvFilterTree:
      frame_.RedrawCells();
      break;
    case kEvOwnerClosing:
      // An owner of 0 matches nothing; only an event naming this view's own owner closes it.
      if (owner_ != 0 && event.argument == owner_) frame_.Close();
      break;
    default:
      break;
  }
}

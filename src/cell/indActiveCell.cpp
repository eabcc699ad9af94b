/*
 * Dispatches each cell request. Dispatch clears the capsule's outputs and builds an
 * indCellRequest, then runs a popup command, a blank-row jump or the label's handler from
 * handlers_. Afterwards it settles refusals of typed text, repaints and informs the host.
 * ShownText, CellText, RunCell and Probe each build a fresh capsule and call Dispatch without a
 * sheet repaint, then read back the shown text, the result or the state marks.
 */
#include "cell/indActiveCell.h"

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/indBlankRows.h"
#include "cell/indCellHost.h"
#include "cell/indCellRequest.h"
#include "cell/indPopupCommands.h"
#include "channel/datChBank.h"
#include "overlay/cmcTextUtil.h"
#include "runtime/cmcFatal.h"

uint8_t indActiveCell::Dispatch(cmcCellCapsule& c, bool fromSheet) {
  // A capsule without a cell ends the program here, before any field is touched.
  if (!c.cell) cmcFatal("The cell dispatch was given no cell.");
  // A key, a text or a command is a user action; a request without one is a redraw.
  const bool userAction = c.keyCode != 0 || c.inputKind != 0 || c.commandArgument != 0;
  const bool typed = c.inputKind == cmcCellCapsule::kInputText;
  // Every output of an earlier dispatch is cleared, including the warning and error marks, so a
  // handler sets only what holds now and Probe reads fresh marks.
  c.outputText.clear();
  c.refusal.clear();
  c.limitedSide = 0;
  c.limitedReason.clear();
  c.typedRead = false;
  c.state &= static_cast<uint8_t>(~(cmcCellCapsule::kWarningMark | cmcCellCapsule::kErrorMark));
  indCellRequest r(c, host_, *this);

  // The jump target is seeded from the request's category, label and row before any handler can
  // change it.
  c.jump = {0, static_cast<uint32_t>(r.category), static_cast<uint32_t>(r.label), r.row};
  c.repeatKey = 0;
  // The activation key is handled exactly like Enter (13).
  if (c.keyCode == cmcCellCapsule::kKeyActivate) c.keyCode = 13;

  bool ended = false;
  // The edit menu command becomes an Enter key and is cleared, so it reaches the handler; any
  // other command runs as a popup command and no handler runs.
  if (c.commandArgument == CL_PMenu_Edit) {
    c.keyCode = 13;
    c.commandArgument = 0;
  } else if (c.commandArgument != 0) {
    indPopupCommands::Run(r);
    ended = true;
  }

  // A blank-row jump, when taken, replaces the handler. On a new row of a channel category, a
  // FreqR label first adds a channel, and the handler runs only if that succeeds.
  if (!ended && !indBlankRows::Jump(r)) {
    const bool onNewRowFreqR =
        r.newRow && datChBank::IsChannelCategory(r.category) && indBlankRows::IsFreqRLabel(r.label);
    if (!onNewRowFreqR || indBlankRows::AddChannel(r)) {
      // A label without a handler shows the placeholder text for that label instead.
      if (const indCellHandler handler = handlers_.Find(r.label)) {
        handler(r);
        r.TakeCodecAnswer();
      } else
        r.SetText(indCellHandlers::YetText(r.label));
    }
  }

  if (typed) {
    // The restriction message takes precedence over the generic one, and neither overwrites a
    // refusal the handler already set. typedRead stays false unless a codec read the text.
    if (r.editRestricted && c.refusal.empty()) c.refusal = host_.Text("GI_AppMess_S_EditRestrected");
    if (!c.typedRead && c.refusal.empty()) c.refusal = "this cell shows a value and takes no typed text";
    // Typing the very text the cell shows is never refused nor limited: it names the
    // value it holds.
    if ((!c.refusal.empty() || c.limitedSide != 0) && cmcTrim(ShownText(c)) == cmcTrim(c.inputText)) {
      c.refusal.clear();
      c.limitedSide = 0;
      c.limitedReason.clear();
    }
  }
  if (r.recordLoaded) r.mask |= indCellRequest::kMaskRecord;
  // The repaint callback runs only for sheet requests, with the record bit added to the mask when
  // a record was loaded.
  if (fromSheet && c.repaint) c.repaint(c.repaintContext, c, r.mask);
  if (userAction) host_.AfterUserAction();
  if (r.editRestricted) host_.ReportEditRestricted();
  return r.result;
}

// Dispatches a copy of the cell with no key, text or command, so the handler runs as a redraw and
// the original cell is untouched. Sheet and bank are carried over so the text matches what the
// view shows.
std::string indActiveCell::ShownText(const cmcCellCapsule& request) {
  cmcCellObj probe;
  probe.CopyCell(*request.cell);
  cmcCellCapsule c;
  c.cell = &probe;
  c.sheet = request.sheet;
  c.bankIndex = request.bankIndex;
  Dispatch(c, false);
  return c.outputText;
}

std::string indActiveCell::CellText(cmcCellObj& cell, int keyCode) {
  cmcCellCapsule c;
  c.cell = &cell;
  c.keyCode = keyCode;
  // Gives an empty text unless the dispatch answers kResultDone.
  return Dispatch(c, false) == indCellRequest::kResultDone ? c.outputText : std::string();
}

uint8_t indActiveCell::RunCell(cmcCellObj& cell, int keyCode) {
  cmcCellCapsule c;
  c.cell = &cell;
  c.keyCode = keyCode;
  return Dispatch(c, false);
}

uint8_t indActiveCell::Probe(int category, int label, int index) {
  cmcCellObj cell;
  cell.category = static_cast<uint32_t>(category);
  cell.label = static_cast<uint32_t>(label);
  cell.index = index;
  cmcCellCapsule c;
  c.cell = &cell;
  // The bank is that of channel ordinal index + 1, so index counts from zero.
  c.bankIndex = datChBank(&host_.Image(), &host_.DefaultImage()).BankOfOrdinal(index + 1);
  Dispatch(c, false);
  return c.state;
}

bool indActiveCell::WarningMarkOf(int category, int label, int index) {
  return Probe(category, label, index) & cmcCellCapsule::kWarningMark;
}

bool indActiveCell::ErrorMarkOf(int category, int label, int index) {
  return Probe(category, label, index) & cmcCellCapsule::kErrorMark;
}

/*
 * Runs the memory channel window's sheet. It picks the sheet name from the model family, builds
 * the sheet through the maker with itself as hooks, and keeps every window cell on channel_. Next
 * and previous move channel_ within the bank and either send the step to the shown bank sheet or
 * add it to collected_; a new bank sheet asks for collected_, which is cleared on answering. The
 * window listens to events for its whole life: bank sheets tell it the bank and channel to show,
 * and the frame carries out closing, pane, undock and raise.
 */
#include "channel/sheets/indMchWin.h"

#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "channel/datChBank.h"
#include "channel/sheets/indBankSheet.h"
#include "channel/sheets/indSheetMaker.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/cmcSheetLayout.h"

namespace {

// Repaint flag bit 5: every cell with a label.
constexpr int kRepaintLabelled = 1 << 5;

}  // namespace

indMchWin::indMchWin(const indSheetMaker& maker, cmcSheetView& view, Frame& frame, int bank, int channel,
                     intptr_t owner)
    : maker_(maker), view_(view), frame_(frame), bank_(bank), channel_(channel), owner_(owner) {
  const auto& seams = maker_.Seams();
  // Without a model function the family is 0, which gives the LMR sheet name.
  name_ = SheetNameFor(seams.model ? seams.model().family : 0);
  // The sheet is built at the frame's saved position before listening starts.
  Recreate(frame_.SavedPosition(name_));
  seams.events.Listen<&indMchWin::OnEvent>(this);
}

indMchWin::~indMchWin() {
  maker_.Seams().events.Unlisten<&indMchWin::OnEvent>(this);
  sheet_.reset();
}

void indMchWin::SetWanted(bool wanted, Wish& wish, cmcEvMan& events) {
  wish.SetMchWinWanted(wanted);
  // The wish is stored first, so the synchronous command-state refresh reads the new value. The
  // open/close request is then posted, with 0 meaning open and 1 meaning close.
  events.Send(kEvCommandStates);
  events.Post(kEvMchWinOpenClose, 0, wanted ? 0 : 1);
  if (wanted && wish.BankSheetShown()) events.Post(kEvMchPaneShowHide, 0, 1);
}

indMchWin::Place indMchWin::StartingPlace(const indSheetMaker& maker, const cmcSheetModel* shown) {
  const auto& seams = maker.Seams();
  const auto answer = seams.events.Ask(kEvAskBankSheet);
  // With no bank sheet answering, the place stays bank -1 on channel 0.
  if (!answer) return {};
  Place place;
  place.bank = static_cast<int>(answer->data);
  place.channel = datChBank(&seams.image, &seams.defaults).BankFirst(place.bank);
  if (!shown || shown->Col() < 0 || shown->Row() < 0) return place;
  const cmcCellObj& cell = shown->Def().CellAt(shown->Col(), shown->Row());
  // Bank 2 starting at 40 with the cursor on a CT_Mch cell of index 43 gives {2, 43}. A cursor on
  // any other cell leaves channel 40.
  if (indBankSheet::IsSelectingCell(cell)) place.channel = cell.index;
  return place;
}

// The record keeps the current cell, then the top row before the left column.
std::array<int, 4> indMchWin::RecordFields(const cmcSheetModel::Position& at) {
  return {at.col, at.row, at.topRow, at.leftCol};
}

cmcSheetModel::Position indMchWin::PositionOf(const std::array<int, 4>& fields) {
  // The inverse of RecordFields: field 2 goes back to topRow and field 3 to leftCol, so a position
  // survives the round trip.
  return {.col = fields[0], .row = fields[1], .leftCol = fields[3], .topRow = fields[2]};
}

const char* indMchWin::SheetNameFor(int family) {
  return family == 1 ? "GI_Sheet_Mch_Win_CONV_PMR" : "GI_Sheet_Mch_Win_CONV_LMR";
}

bool indMchWin::IsWindowCell(const cmcCellObj& cell) {
  return cell.category == CT_Mch_Win || cell.category == CT_Mch_Win_Pmr446 || cell.label == CL_MchWin_No;
}

datChBank indMchWin::Banks() const { return datChBank(&maker_.Seams().image, &maker_.Seams().defaults); }

void indMchWin::BeforeCell(cmcCellObj& cell, int, int) {
  // Every window cell, the channel number cell included, shows the one current channel.
  if (IsWindowCell(cell)) cell.index = channel_;
}

void indMchWin::Recreate(const cmcSheetModel::Position& at) {
  // The sheet goes before its replacement listens, so that one sheet answers at a time.
  if (sheet_) frame_.SheetGoing();
  sheet_.reset();
  // Built with announcing on and as the model-sheet variant, at the position given.
  sheet_ = maker_.Build(name_, view_, *this, at, true);
  FitUnsizedColumns();
  frame_.SheetChanged(*sheet_);
}

void indMchWin::Rebuild() {
  const auto& seams = maker_.Seams();
  const std::string name = SheetNameFor(seams.model ? seams.model().family : 0);
  // The sheet is made again only when the family's name changed. The old sheet's position is saved
  // under the old name, and the new sheet opens where its own name was left.
  if (name != name_) {
    frame_.SavePosition(name_, sheet_->CurrentPosition());
    name_ = name;
    Recreate(frame_.SavedPosition(name_));
  }
  // Needed even without a remake: channel_ may have changed since the cells were last set.
  for (int r = 0; r < sheet_->RowCount(); ++r)
    for (int k = 0; k < sheet_->ColCount(); ++k) BeforeCell(sheet_->Def().CellAt(k, r), k, r);
  FitUnsizedColumns();
  RepaintAll();
}

// The value cells carry no text of their own to size their column by: a column still
// at the least width takes the width of the values it shows (none without a channel).
void indMchWin::FitUnsizedColumns() {
  // Fixed columns keep their width.
  for (int k = sheet_->Layout().FixedCols(); k < sheet_->ColCount(); ++k)
    if (sheet_->Layout().ColWidth(k) <= cmcSheetLayout::kMinColWidth) sheet_->FitColumn(k);
}

void indMchWin::RepaintAll() {
  cmcCellObj none;
  cmcCellCapsule probe;
  probe.cell = &none;
  // An empty probe cell with the labelled bit makes every labelled cell repaint, whatever it
  // shows.
  sheet_->RepaintMatching(probe, kRepaintLabelled);
}

void indMchWin::NextChannel() {
  // Without a bank, or at its last channel, nothing moves and no step is recorded.
  if (bank_ < 0 || channel_ >= Banks().BankLast(bank_)) return;
  ++channel_;
  Step(1);
}

void indMchWin::PreviousChannel() {
  if (bank_ < 0 || channel_ <= Banks().BankFirst(bank_)) return;
  --channel_;
  Step(-1);
}

void indMchWin::Step(int delta) {
  Rebuild();
  cmcEvMan& events = maker_.Seams().events;
  // Next twice then previous once while no bank sheet answers leaves collected_ at 1, which the
  // next bank sheet's constructor takes over.
  if (events.Ask(kEvAskBankSheet))
    events.Send(kEvBankCursorMove, 0, delta);
  else
    collected_ += delta;
}

void indMchWin::Close() {
  // Saved before the frame's Close, because the frame may destroy the window inside that call;
  // nothing runs after it.
  frame_.SavePosition(name_, sheet_->CurrentPosition());
  frame_.Close();
}

void indMchWin::OnEvent(cmcEvent& event) {
  cmcEvMan& events = maker_.Seams().events;
  switch (event.code) {
    case kEvOwnerClosing:
      // An owner of 0 never matches, so such a window ignores event 1.
      if (owner_ != 0 && event.argument == owner_) Close();
      break;
    case kEvMchWinClose:
      Close();
      break;
    case kEvMchWinRefresh:
      RepaintAll();
      break;
    case kEvMchWinRecreate: {
      // Remade even when the name is unchanged, at the current position rather than the saved one.
      const cmcSheetModel::Position at = sheet_->CurrentPosition();
      frame_.SavePosition(name_, at);
      name_ = SheetNameFor(maker_.Seams().model ? maker_.Seams().model().family : 0);
      Recreate(at);
      break;
    }
    case kEvMchWinBankChanged:
      bank_ = static_cast<int>(event.argument);
      // A new bank starts on its first channel.
      channel_ = Banks().BankFirst(bank_);
      Rebuild();
      break;
    case kEvMchWinChannelSelected:
      channel_ = static_cast<int>(event.argument);
      Rebuild();
      break;
    case kEvNewImage:
      // A new image leaves no bank, on channel 0.
      bank_ = -1;
      channel_ = 0;
      Rebuild();
      break;
    case kEvAskMchBank:
      if (event.mode == cmcEvMode::Asked) events.Answer(bank_, channel_);
      break;
    case kEvAskMchCursorMove:
      if (event.mode == cmcEvMode::Asked) {
        // Answered once: the count is cleared so the same movement is never given twice.
        events.Answer(collected_, 0);
        collected_ = 0;
      }
      break;
    case kEvMchPaneShow:
    case kEvMchPaneHide:
      frame_.ShowPane(event.code == kEvMchPaneShow);
      break;
    case kEvMchWinUndock:
      frame_.Undock();
      break;
    case kEvMchWinRaise:
      frame_.Raise();
      break;
    default:
      break;
  }
}

/*
 * Drives a sheet over one bank of channels: it shifts channel cells by the bank's first channel,
 * hides rows past the new-channel row, and builds the title and header from overlay texts and the
 * bank name stored in the image. On screen, the constructor asks the memory channel window which
 * bank it shows. If the bank matches, the window's collected cursor movement waits in pendingMove_
 * until Attach gives it to the sheet model; otherwise the window is told to switch to this bank.
 * The sheet listens for events from construction to destruction, so OnEvent checks sheet_ before
 * each use.
 */
#include "channel/sheets/indBankSheet.h"

#include <cstdio>

#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "channel/datChBank.h"
#include "channel/datChKinds.h"
#include "image/cmcEeprom.h"
#include "image/cmcImageMap.h"
#include "overlay/cmcGTexBase.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/cmcSheetDef.h"
#include "sheet/cmcSheetModel.h"

indBankSheet::indBankSheet(cmcGTexBase& overlay, cmcEvMan& events, cmcEeprom& image, const cmcEeprom& defaults,
                           int bank, bool onScreen)
    : overlay_(overlay), events_(events), image_(image), defaults_(defaults), bank_(bank), onScreen_(onScreen) {
  // A printing sheet never asks, so it neither takes over the window's movement nor moves the
  // window. With no answer, no window replies and nothing is done.
  const auto window = onScreen_ ? events_.Ask(kEvAskMchBank) : nullptr;
  if (window) {
    // The window shows this bank from now on; movement collected for another bank's
    // sheet does not apply here.
    const auto moved = events_.Ask(kEvAskMchCursorMove);
    // The window answers with its bank in data. The movement is asked for in both cases, and the
    // window clears its count on answering, so movement collected for another bank is dropped
    // here.
    if (window->data == bank_)
      pendingMove_ = moved ? static_cast<int>(moved->data) : 0;
    else
      events_.Send(kEvMchWinBankChanged, 0, bank_);
  }
  // Paired with Unlisten in the destructor, so events_ must outlive this sheet.
  events_.Listen<&indBankSheet::OnEvent>(this);
}

indBankSheet::~indBankSheet() { events_.Unlisten<&indBankSheet::OnEvent>(this); }

datChBank indBankSheet::Banks() const { return datChBank(&image_, &defaults_); }

bool indBankSheet::IsChannelCell(const cmcCellObj& cell) {
  return cell.category == CT_Mch || cell.category == CT_Mch_Check || cell.category == CT_Mch_Pmr446;
}

bool indBankSheet::IsSelectingCell(const cmcCellObj& cell) {
  return cell.category == CT_Mch || cell.category == CT_Mch_Pmr446;
}

void indBankSheet::Attach(cmcSheetModel* sheet) {
  indSheetKind::Attach(sheet);
  // The movement is applied once. pendingMove_ is cleared even without a sheet, so a later Attach
  // moves nothing; a collected 3 moves the cursor 3 steps.
  if (sheet_ && pendingMove_ != 0) sheet_->MoveBySteps(0, pendingMove_);
  pendingMove_ = 0;
}

void indBankSheet::BeforeCell(cmcCellObj& cell, int, int) {
  // With the bank's first channel at 40, a channel cell of index 2 becomes 42.
  if (IsChannelCell(cell)) cell.index += Banks().BankFirst(bank_);
}

bool indBankSheet::RowShown(const cmcSheetDef& def, int row) {
  // The bank's channels and the new-channel row after them; the rest of the rows
  // wait for channels to be added.
  const datChBank banks = Banks();
  // newRow is one past the bank's last channel: first 40 and count 5 give 45. A row is hidden as
  // soon as one of its channel cells has an index above it; a row without channel cells always
  // shows.
  const int newRow = banks.BankFirst(bank_) + banks.BankCount(bank_);
  for (int k = 0; k < def.ColCount(); ++k) {
    const cmcCellObj& cell = def.CellAt(k, row);
    if (IsChannelCell(cell) && cell.index > newRow) return false;
  }
  return true;
}

void indBankSheet::CellSelected(const cmcCellObj& cell, int, int) {
  if (onScreen_ && IsSelectingCell(cell)) events_.Send(kEvMchWinChannelSelected, 0, cell.index);
}

bool indBankSheet::BanksInUse() const { return overlay_.GetLine("GI_Tree_Branch_Mch_BankOperation", 0) != "None"; }

std::string indBankSheet::Name() const {
  const datChRegion& names = datChKindOf(datChKind::kBank).regions[0];
  std::string name;
  // Bank n's name starts at base + stride * n and is read one byte per character. A bank outside 0
  // to kBanks - 1 reads nothing and gets an empty name.
  for (int i = 0; i < names.size && bank_ >= 0 && bank_ < cmcImageMap::kBanks; ++i)
    name += static_cast<char>(image_.GetByte(names.base + names.stride * bank_ + i));
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

std::string indBankSheet::SmarTrunkText() const {
  // Empty when the bank's flag is clear, so Named then ends in a bare blank.
  return Banks().BankFlag(bank_) ? overlay_.GetLine("GI_AppInd_MchSheet_Printer_SmarTrunk", 0) : std::string();
}

std::string indBankSheet::Named(const std::string& head) const {
  // A bank without a name has no colon after its number.
  const std::string name = Name();
  // Head "Bank", bank_ 2, name "CITY" and no flag give "Bank 3: CITY " with a trailing blank.
  return head + " " + std::to_string(bank_ + 1) + (name.empty() ? "" : ": " + name) + " " + SmarTrunkText();
}

std::string indBankSheet::Title(const std::string& styleTitle) {
  if (!BanksInUse()) return styleTitle;
  return Named(overlay_.GetLine("GI_AppInd_MchSheet_Printer_Head", 0));
}

indBankSheet::Header indBankSheet::HeaderLine(const std::string& styleTitle) const {
  if (!BanksInUse()) return {};
  const datChBank banks = Banks();
  // The free slots are all channel slots minus the channels of every bank; MostThatFit turns them
  // into how many CT_Mch channels still fit.
  const int fit = banks.MostThatFit(CT_Mch, cmcImageMap::kChannelSlots - banks.TotalChannels());
  Header header;
  header.text =
      Named(styleTitle) + " (" + std::to_string(fit) + " " + overlay_.GetLine("GI_AppInd_Sheet_Title_LeftCH", 0) + ")";
  header.colour = banks.BankFlag(bank_) ? kSmarTrunkHeaderColour : kHeaderColour;
  return header;
}

void indBankSheet::OnEvent(cmcEvent& event) {
  switch (event.code) {
    case kEvAskBankSheet:
      // Replies only to a real ask. The window's StartingPlace and Step use this reply to find out
      // whether a bank sheet is shown.
      if (event.mode == cmcEvMode::Asked) events_.Answer(bank_, 0);
      break;
    case kEvRefreshBankHeader:
      if (headerChanged_) headerChanged_();
      break;
    case kEvChannelAdded:
      if (sheet_) sheet_->RefreshRows();
      break;
    case kEvChannelRemoved:
      if (sheet_) {
        sheet_->RefreshRows();
        // After the rows are refreshed, the cursor moves one step back.
        sheet_->MoveBySteps(0, -1);
      }
      break;
    case kEvBankCursorMove:
      // The argument is the step the window sent from its next or previous button.
      if (sheet_) sheet_->MoveBySteps(0, static_cast<int>(event.argument));
      break;
    default:
      break;
  }
}

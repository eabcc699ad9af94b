/*
 * Implements the cell host by forwarding to the main controller, the overlay and the event
 * manager. The views are reached through events: Ask returns null when no view answers. The
 * constructor builds the block host, cache and presets from the same overlay and prompts, and
 * registers the menu commands.
 */
#include "shell/indCellShell.h"

#include "adjust/indAdReadings.h"
#include "cell/cmcCellIds.h"
#include "image/cmcRadioInfoMap.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indEnviron.h"
#include "shell/indFileMenuCommands.h"
#include "shell/indMain.h"
#include "shell/indModelMenuCommands.h"

indCellShell::indCellShell(indMain& main, indEnviron& environ, cmcGTex& overlay, cmcEvMan& events, cmcPrompts& prompts,
                           std::string exeDir)
    : main_(main),
      environ_(environ),
      overlay_(overlay),
      events_(events),
      prompts_(prompts),
      exeDir_(std::move(exeDir)),
      blockHost_(overlay, events, main),
      cache_(overlay),
      presets_(prompts, overlay) {
  // Registered in the constructor, so the commands exist before any cell reaches MenuCommands().
  indModelMenuCommands::Register(menu_, main_);
  indFileMenuCommands::Register(menu_, main_);
}

cmcEeprom& indCellShell::Image() { return main_.Working(); }
const cmcEeprom& indCellShell::DefaultImage() { return main_.Initial(); }
int indCellShell::ModelFamily() { return main_.ModelType(); }
std::string indCellShell::Text(const std::string& key) { return overlay_.GetText(key); }
datClipCh& indCellShell::Clipboard() { return main_.Clipboard(); }

bool indCellShell::MakerReserveMode() { return main_.MakerReserveMode(); }

int indCellShell::AdReading(int label) {
  const int index = indAdReadings::IndexOf(label);
  // Labels that indAdReadings does not know read as 0.
  return index < 0 ? 0 : main_.Sequencer().adReadings[static_cast<size_t>(index)];
}

void indCellShell::LiveWriteItem(int item) { main_.Sequencer().LiveWriteItem(item); }
void indCellShell::LiveWriteByte(int address) { main_.Sequencer().LiveWriteByte(address); }
void indCellShell::AdjustmentCell(indCellRequest& request) { main_.ProcedureCells().Handle(request); }

std::optional<dst_BankContext> indCellShell::ViewBank(const cmcCellCapsule&, bool mchWin, int& row) {
  // With no answer, nothing is returned and row is left alone. For the channel window, the
  // answer's window field is the row. The bank context is built over the working and initial
  // images from the answer's data.
  const auto answer = events_.Ask(mchWin ? kEvAskMchBank : kEvAskBankSheet);
  if (!answer) return std::nullopt;
  if (mchWin) row = static_cast<int>(answer->window);
  return datChBank(&main_.Working(), &main_.Initial()).Context(static_cast<int>(answer->data));
}

// The window counts as existing exactly when it answers the event.
bool indCellShell::MchWinExists() { return events_.Ask(kEvAskMchBank) != nullptr; }

void indCellShell::AnnounceRow(int category, int row) {
  // Rows of the channel window's own categories refresh one row; any other category refreshes the
  // whole window.
  if (!MchWinExists()) return;
  if (category == CT_Mch_Win || category == CT_Mch_Win_Pmr446)
    events_.Post(kEvRefreshRow, 0, row);
  else
    events_.Post(kEvMchWinRefresh);
}

// The modified flag is settled first, so the hook and the command-state update see it.
void indCellShell::AfterUserAction() {
  main_.MarkModifiedIfChanged();
  if (afterAction_) afterAction_();
  events_.Send(kEvCommandStates);
}

void indCellShell::ReportEditRestricted() {
  ++restrictedReports_;
  blockHost_.Status(Text("GI_AppMess_S_EditRestrected"));
}

void indCellShell::RecomputeMemory() { main_.RecomputeMemory(); }

void indCellShell::OpenHelp(const cmcCellCapsule& request) {
  if (helpOpener_) helpOpener_(exeDir_ + Text("GI_Sys_MyHelpFile"), request);
}

bool indCellShell::MchWinWanted() { return environ_.Get(indSetting::MchView) != 0; }

void indCellShell::ShowMchWin() {
  // The window can only be opened with a wish set; the show request is posted either way.
  if (!MchWinExists() && mchWinWish_) indMchWin::SetWanted(true, *mchWinWish_, events_);
  events_.Post(kEvMchPaneShowHide, 0, 1);
}

std::string indCellShell::RadioSerial() {
  const auto& info = main_.RadioInfo();
  // The record is read only when its first byte equals cmcRadioInfoMap::kSize; otherwise there is
  // no serial.
  if (info[0] != cmcRadioInfoMap::kSize) return {};
  return std::string(reinterpret_cast<const char*>(info.data()) + cmcRadioInfoMap::kSerial,
                     cmcRadioInfoMap::kSerialLength);
}

bool indCellShell::PresetConfirmed(int preset) {
  // Presets that need no confirmation count as unconfirmed.
  return cmcPresetConfirmations::NeedsConfirmation(preset) && presets_.Confirmed(preset);
}

std::string indCellShell::RadioInfo() {
  const auto& info = main_.RadioInfo();
  if (info[0] != cmcRadioInfoMap::kSize) return {};
  return std::string(reinterpret_cast<const char*>(info.data()), info.size());
}

bool indCellShell::ExtendedMode() { return main_.ExtendedMode(); }

/*
 * Implements the sheet host. The constructor hooks the host into the document side, the cell
 * shell's menu and after-action, the periodic task and the event manager, and the destructor
 * undoes each hook. OpenSheet and CloseSheet keep history_ with one entry per reference, the most
 * recent at the front, so a sheet reopens where it was left. Tree selections are debounced by
 * selectionTimer_, while OnTask opens deferred sheets, reopens one when none is shown and runs the
 * warning checks once warningTick_ has run out. OnEvent turns posted events into window calls or
 * further events.
 */
#include "shell/indSheetHost.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellNumber.h"
#include "cell/indActiveCell.h"
#include "channel/datChBank.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/cmcSheetRef.h"
#include "shell/indCellShell.h"
#include "shell/indEnviron.h"

namespace {

// Sheets without help for their cells.
constexpr const char* kNoCellHelp[] = {"GI_Sheet_TopPage", "GI_Sheet_Memory_CH_Top", "GI_Sheet_TreeTop",
                                       "GI_Sheet_TopPage_ADJ", "GI_Sheet_Maker"};

}  // namespace

// The selection timer's callback captures this, which is why the destructor stops the timer.
indSheetHost::indSheetHost(const Seams& seams)
    : s_(seams),
      selectionTimer_(seams.timers.CreateTimer([this] { OnSelectionSettled(); })),
      task_(seams.timers),
      warningTick_(seams.clock) {
  // From here the document side calls this host as its view until the destructor clears it.
  s_.main.SetView(this);
  s_.cells.SetMchWinWish(this);
  dst_MenuCommand callSheet;
  // A request without a cell does nothing; one raised from a sheet is deferred to the task.
  callSheet.execute = [this](cmcCellCapsule& request) {
    if (!request.cell) return;
    // A sheet's own cell must not destroy that sheet under it: the task opens the
    // sheet on its next turn.
    if (request.sheet)
      pendingRef_ = request.cell->argument;
    else
      OpenSheet(request.cell->argument);
  };
  // Registered under CallSheet, and removed under the same name in the destructor.
  s_.cells.Menu().Add(CallSheet, std::move(callSheet));
  // Every cell action restarts the warning tick, so a run of edits produces one check.
  s_.cells.SetAfterAction([this] { ScheduleWarningCheck(); });
  task_.SetCallback<&indSheetHost::OnTask>(this);
  // Listening starts last, once the tree command and task are wired.
  s_.events.Listen<&indSheetHost::OnEvent>(this);
}

// Unhooks in reverse so no callback reaches a destroyed host; timers stop before the sheet is
// destroyed.
indSheetHost::~indSheetHost() {
  s_.events.Unlisten<&indSheetHost::OnEvent>(this);
  s_.cells.SetAfterAction({});
  s_.cells.SetMchWinWish(nullptr);
  s_.cells.Menu().Remove(CallSheet);
  s_.main.SetView(nullptr);
  task_.Stop();
  selectionTimer_->Stop();
  current_.reset();
}

void indSheetHost::Start() {
  // Building selects node 0, whose sheet opens when the selection timer fires.
  RebuildTree();
  task_.SetPeriod(kTaskPeriodMs);
}

void indSheetHost::Stop() {
  // A period of -1 halts the task, so no sheet reopens and no warning check runs until Start.
  task_.SetPeriod(-1);
  selectionTimer_->Stop();
}

// ---- sheets ----

void indSheetHost::OpenSheet(const std::string& ref) {
  // Closing first records the old sheet's place, so reopening the same reference finds its fresh
  // position.
  CloseSheet();
  cmcSheetModel::Position at;
  // CloseSheet keeps one entry per reference, so at most one matches; otherwise the default
  // position is used.
  for (const HistoryEntry& entry : history_)
    if (entry.ref == ref) at = entry.at;
  current_ = std::make_unique<indSheetMaker::Sheet>(s_.maker.Open(ref, s_.view, at));
  // Layout conditions are set before the windows see the new sheet.
  ApplyLayoutConditions(ref);
  window_->SheetShown(current_.get());
  // Focus returns to wherever it was when the previous sheet closed.
  window_->Focus(sheetHadFocus_);
  // Commands whose state follows the sheet shown (printing it) are evaluated again,
  // also when the focus stays in the tree and the sheet announces nothing.
  s_.events.Send(kEvCommandStates);
}

void indSheetHost::CloseSheet() {
  // Nothing shown leaves the history and focus flag untouched.
  if (!current_) return;
  const std::string ref = current_->model->Ref();
  // The older entry goes so the reference appears once, with the newest place at the front for
  // ReopenSheet.
  history_.remove_if([&](const HistoryEntry& entry) { return entry.ref == ref; });
  history_.push_front({ref, current_->model->CurrentPosition()});
  // Read before the window is told the sheet is gone.
  sheetHadFocus_ = window_->SheetFocused();
  window_->SheetShown(nullptr);
  current_.reset();
}

void indSheetHost::ReopenSheet() {
  if (tree_) {
    // With a tree, the selected node's cell decides what opens, rather than the history.
    RunNode(tree_->Selected());
  } else if (!history_.empty()) {
    OpenSheet(history_.front().ref);
  }
}

void indSheetHost::ApplyLayoutConditions(const std::string& ref) {
  const cmcSheetRef sheet(ref);
  // Cell help is off only for the sheet names listed in kNoCellHelp.
  cellHelp_ = std::none_of(std::begin(kNoCellHelp), std::end(kNoCellHelp),
                           [&](const char* name) { return sheet.SheetName() == name; });
  // The popup help is asked for once; pHelpRequested_ stops later sheets from posting it again.
  if (s_.environ.Get(indSetting::PHelpFloatingCheck) == 0 && s_.environ.Get(indSetting::PHelpView) == 1 &&
      !pHelpRequested_) {
    s_.events.Post(kEvPHelpOpen, 0, 0);
    pHelpRequested_ = true;
  }
  // 1 docks and 0 hides, through the mapping in OnEvent's kEvPHelpDockState case.
  s_.events.Post(kEvPHelpDockState, 0, cellHelp_ && pHelpRequested_ ? 1 : 0);
  bankSheet_ = sheet.SheetKind() == cmcSheetRef::Kind::kBank;
  // As with help, the channel window open is posted only once per request.
  if (s_.environ.Get(indSetting::MchView) != 0 && !mchWinRequested_) {
    s_.events.Post(kEvMchWinOpenClose, 0, 0);
    mchWinRequested_ = true;
  }
  // Shown only for a bank sheet while the window is requested.
  s_.events.Post(kEvMchPaneShowHide, 0, bankSheet_ && mchWinRequested_ ? 1 : 0);
}

bool indSheetHost::MchWinWanted() const { return s_.environ.Get(indSetting::MchView) != 0; }

void indSheetHost::SetMchWinWanted(bool wanted) {
  // The setting and the request flag change together so later sheets follow the same wish.
  s_.environ.Set(indSetting::MchView, wanted ? 1 : 0);
  mchWinRequested_ = wanted;
}

indPaneLayout::Conditions indSheetHost::LayoutConditions() const {
  return {.bankSheet = bankSheet_,
          .cellHelp = cellHelp_,
          // A floating popup help window shows its page itself: the help pane stays empty.
          .helpView = s_.environ.Get(indSetting::PHelpView) == 1 && s_.environ.Get(indSetting::PHelpFloatingCheck) == 0,
          .mchView = s_.environ.Get(indSetting::MchView) != 0};
}

// ---- the periodic task and the warning checks ----

void indSheetHost::OnTask() {
  if (!pendingRef_.empty()) {
    // A moved-from string is not guaranteed empty, so clear makes the next turn skip it.
    const std::string ref = std::move(pendingRef_);
    pendingRef_.clear();
    OpenSheet(ref);
  }
  // Covers a sheet closed by a rebuild or a deferred open that produced none.
  if (!current_ && mainWindowShown_) ReopenSheet();
  // The checks wait until the tick restarted by the last edit has run out.
  if (warningTick_.IsArmed() && warningTick_.Remaining() == 0) {
    RunWarningChecks();
    s_.events.Post(kEvWarningCheckDone);
  }
}

// Each call restarts the 250 ms wait.
void indSheetHost::ScheduleWarningCheck() { warningTick_.Start(kWarningCheckDelayMs); }

indSheetHost::CheckResult indSheetHost::RunWarningChecks() {
  // Checks run for the controller's current model type.
  const CheckResult result = indWarningChecks(s_.overlay, s_.dispatch).Run(s_.main.ModelType());
  if (tree_) {
    tree_->ApplyMarks(result.errors, result.warnings);
    window_->TreeChanged();
  }
  // Both events are posted even without a tree.
  s_.events.Post(kEvRecomputeBankIcons);
  s_.events.Post(kEvRefreshBankHeader);
  return result;
}

// ---- the tree ----

void indSheetHost::RebuildTree() {
  // Stops a selection made in the old tree from opening its sheet from the new one.
  selectionTimer_->Stop();
  tree_ = std::make_unique<indTreeModel>(s_.overlay);
  tree_->Build();
  int32_t delay = 0;
  treeDelay_ = ParseCellDecimal(s_.overlay.GetLine("GI_Sys_TreeChangeDelay", 0), delay) ? std::max(delay, 0) : 0;
  RunWarningChecks();
  // Closing after the checks keeps the sheet's place in the history.
  CloseSheet();
  s_.events.Send(kEvFilterTree);
  // Selecting node 0 restarts the timer, so the first node's sheet opens after the delay.
  SelectNode(0);
  tree_->AppendModelName(s_.main.ModelType());
  window_->TreeChanged();
}

void indSheetHost::RebuildTreeKeepingSelection() {
  const int selected = tree_ ? tree_->Selected() : -1;
  // The selection is remembered by target, since node indices may change.
  const std::string target = selected >= 0 ? tree_->Nodes()[static_cast<size_t>(selected)].Target() : "";
  RebuildTree();
  const int node = target.empty() || !tree_ ? -1 : tree_->FindByTarget(target);
  // Node 0 is already selected by RebuildTree; -1 means the target is gone.
  if (node > 0) SelectNode(node);
}

void indSheetHost::ReloadTexts() {
  const std::string ref = current_ ? current_->model->Ref() : std::string();
  // Every language's tree has the English shape: the branches the user opened stay open,
  // so that the node selected again below is seen.
  std::vector<std::pair<std::string, bool>> expanded;
  // Expansions are paired by index and target, so they are restored only when the shape matches.
  if (tree_)
    for (const auto& node : tree_->Nodes()) expanded.emplace_back(node.Target(), node.expanded);
  window_->TextsReloaded();
  window_->RefreshCaption();
  // Closes the sheet, which keeps its place in the history for the reopening below.
  RebuildTree();
  const std::vector<indTreeModel::Node>& nodes = tree_->Nodes();
  // A tree with another node count keeps its fresh expansions.
  if (nodes.size() == expanded.size()) {
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].Target() == expanded[i].first && nodes[i].expanded != expanded[i].second)
        tree_->SetExpanded(static_cast<int>(i), expanded[i].second);
    // Marks are recomputed because expansion changes where they show.
    RunWarningChecks();
    window_->TreeChanged();
  }
  if (ref.empty()) return;
  // The sheet opens now rather than after the change delay, and the first node's sheet
  // does not open in between.
  selectionTimer_->Stop();
  const int node = tree_->FindByTarget(ref);
  if (node >= 0) {
    tree_->Select(node);
    window_->TreeChanged();
  }
  // Opens at the place CloseSheet just saved during the rebuild.
  OpenSheet(ref);
}

void indSheetHost::FilterTree() {
  indTreeModel::Filter filter = indTreeModel::FilterFor(s_.main);
  tree_->ApplyFilter(filter);
  // The branches were labelled from the image; the bank captions elsewhere follow.
  for (int bank = 0; bank < indMain::BankCountOf(s_.main.ModelType()); ++bank)
    s_.events.PostText(kEvRelabelBank, 0, bank,
                       indTreeModel::BankLabel(bank, filter.bankNames[static_cast<size_t>(bank)]));
  window_->TreeChanged();
}

void indSheetHost::SelectNode(int node) {
  if (!tree_) return;
  tree_->Select(node);
  window_->TreeChanged();
  // At least 1 ms, so even a zero delay opens the sheet on a later turn, not inside the caller.
  selectionTimer_->Start(std::max(treeDelay_, 1));
}

void indSheetHost::SetExpanded(int node, bool expanded) {
  if (!tree_) return;
  tree_->SetExpanded(node, expanded);
  RunWarningChecks();
}

void indSheetHost::OnSelectionSettled() {
  // Used once per selection; SelectNode starts it again.
  selectionTimer_->Stop();
  if (!tree_ || tree_->Selected() < 0) return;
  const indTreeModel::Node& node = tree_->Nodes()[static_cast<size_t>(tree_->Selected())];
  // No cell runs when the target sheet is already shown.
  if (current_ && current_->model->Ref() == node.Target()) return;
  RunNode(tree_->Selected());
}

void indSheetHost::RunNode(int node) {
  // Out-of-range nodes are ignored.
  if (!tree_ || node < 0 || node >= static_cast<int>(tree_->Nodes().size())) return;
  cmcCellObj cell;
  // The cell runs from a copy, independent of the tree node.
  cell.CopyCell(tree_->Nodes()[static_cast<size_t>(node)].cell);
  s_.dispatch.RunCell(cell, 13);
}

// ---- events ----

void indSheetHost::OnEvent(cmcEvent& event) {
  switch (event.code) {
    case kEvFilterTree:
      if (tree_) FilterTree();
      break;
    case kEvRecomputeBankIcons:
      if (tree_) {
        // Eight banks are marked: enabled by BankFlag, and holding channels when BankCount is not
        // zero.
        const datChBank banks(&s_.main.Working(), &s_.main.Initial());
        std::array<bool, 8> enabled{}, holds{};
        for (int b = 0; b < 8; ++b) {
          enabled[static_cast<size_t>(b)] = banks.BankFlag(b);
          holds[static_cast<size_t>(b)] = banks.BankCount(b) != 0;
        }
        tree_->SetBankIcons(enabled, holds);
        window_->TreeChanged();
      }
      break;
    case kEvRelabelBank:
      if (tree_) {
        tree_->RelabelBank(static_cast<int>(event.argument), event.Text());
        window_->TreeChanged();
      }
      break;
    case kEvRelabelBanks: {
      const int bank = static_cast<int>(event.sender);
      // A chain of events: the sender is the bank to relabel and the argument the last one; sender
      // 0 with argument 2 relabels 0, 1 and 2, then stops at 3.
      if (!tree_ || bank >= 8 || bank > event.argument) break;
      const indTreeModel::Filter filter = indTreeModel::FilterFor(s_.main);
      const std::string label = indTreeModel::BankLabel(bank, filter.bankNames[static_cast<size_t>(bank)]);
      tree_->RelabelBank(bank, label);
      window_->TreeChanged();
      // The next bank goes out as a new event rather than in a loop.
      s_.events.PostText(kEvRelabelBanks, bank + 1, event.argument, label);
      break;
    }
    case kEvMchWinOpenClose:
      // Argument 0 opens the window; any other value closes it.
      if (event.argument == 0)
        window_->OpenMchWin();
      else
        s_.events.Send(kEvMchWinClose);
      break;
    case kEvMchPaneShowHide:
      s_.events.Send(event.argument != 0 ? kEvMchPaneShow : kEvMchPaneHide);
      break;
    case kEvPHelpOpen:
      if (event.argument == 0)
        window_->OpenPopupHelp();
      else
        s_.events.Send(kEvPHelpClose);
      break;
    case kEvPHelpDockState:
      // 0, 1 and 2 map to hide, dock and show; other values are ignored.
      if (event.argument >= 0 && event.argument <= 2) {
        constexpr uint8_t kTurnedInto[] = {kEvPHelpHide, kEvPHelpDock, kEvPHelpShow};
        s_.events.Send(kTurnedInto[event.argument]);
      }
      break;
    default:
      break;
  }
}

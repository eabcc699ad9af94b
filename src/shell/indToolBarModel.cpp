/*
 * Keeps a tool bar's entries, read from an overlay section as a flat outline, and refreshes their
 * state by dispatching a copy of each button's cell. Build must run before Refresh or Click. When
 * an event manager is given, the model listens from construction to destruction and refreshes on
 * kEvRefreshToolBars.
 */
#include "shell/indToolBarModel.h"

#include "cell/cmcCellCapsule.h"
#include "cell/cmcOutline.h"
#include "cell/indActiveCell.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"

namespace {

constexpr int kFlagChecked = 0;
constexpr int kFlagDisabled = 2;

}  // namespace

indToolBarModel::indToolBarModel(cmcGTexBase& overlay, std::string section, indActiveCell& dispatch, cmcEvMan* events)
    : overlay_(overlay), section_(std::move(section)), dispatch_(dispatch), events_(events) {
  if (events_) events_->Listen<&indToolBarModel::OnEvent>(this);
}

indToolBarModel::~indToolBarModel() {
  if (events_) events_->Unlisten<&indToolBarModel::OnEvent>(this);
}

void indToolBarModel::Build() {
  entries_.clear();
  // wraps_ stays true until a row break appears.
  wraps_ = true;
  const cmcOutline outline(overlay_, section_, cmcOutline::Form::kFlat);
  basic_ = outline.SharedBasicCell();
  int row = 0;
  for (const cmcOutline::Item& line : outline.Items()) {
    Entry entry;
    entry.row = row;
    entry.cell = line.cell;
    entry.name = line.name;
    const std::string& text = entry.cell.CellText();
    // A "-" text makes a gap, and a "/" text makes a row break that starts the next row number.
    // Any other text becomes a button with that text as its hint.
    if (text == "-") {
      entry.kind = Entry::Kind::kGap;
    } else if (text == "/") {
      entry.kind = Entry::Kind::kRowBreak;
      wraps_ = false;
      ++row;
    } else {
      entry.hint = text;
      entry.icon = entry.cell.imageIndex;
    }
    entries_.push_back(std::move(entry));
  }
}

void indToolBarModel::Refresh() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].kind != Entry::Kind::kButton) continue;
    cmcCellObj cell;
    cell.CopyCell(entries_[i].cell);
    // The flags are cleared on the copy so the dispatch sets them; a command that leaves them
    // alone gives an unchecked, enabled button.
    cell.SetFlag(kFlagChecked, false);
    cell.SetFlag(kFlagDisabled, false);
    cmcCellCapsule c;
    c.owner = this;
    c.cell = &cell;
    dispatch_.Dispatch(c, false);
    // If the dispatch shrank the entries, the loop stops early and refreshed_ is not called.
    if (i >= entries_.size()) return;  // the command rebuilt the tool bar
    Entry& entry = entries_[i];
    entry.checked = cell.Flag(kFlagChecked);
    entry.enabled = !cell.Flag(kFlagDisabled);
    entry.icon = cell.imageIndex;
  }
  if (refreshed_) refreshed_();
}

void indToolBarModel::Click(int index) {
  // Indices out of range and entries that are not buttons are ignored.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (entries_[static_cast<size_t>(index)].kind != Entry::Kind::kButton) return;
  cmcCellObj cell;
  cell.CopyCell(entries_[static_cast<size_t>(index)].cell);
  cmcCellCapsule c;
  c.owner = this;
  c.cell = &cell;
  // Unlike Refresh, Click sets keyCode 13 on its capsule.
  c.keyCode = 13;
  dispatch_.Dispatch(c, false);
}

void indToolBarModel::OnEvent(cmcEvent& event) {
  if (event.code == kEvRefreshToolBars) Refresh();
}

/*
 * Keeps the menu as a tree of items in a map keyed by id. Item 0 is the root, and new ids count up
 * from 1 and are never reused. Build and Fill read an outline section into items under a parent,
 * and RemoveChildren drops a whole subtree. Refresh walks the tree depth first and dispatches a
 * flag-cleared copy of each item's cell. It reads back the checked, hidden, disabled and caption
 * flags, and asks a sheet for its popup cell once per run of items with the same owner. Click runs
 * Enter on the cell or hands the choice to the owning sheet, then refreshes.
 */
#include "shell/indMenuModel.h"

#include <algorithm>
#include <array>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcOutline.h"
#include "cell/indActiveCell.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/cmcSheetModel.h"

namespace {

// The menu flags the dispatch sets on a command's cell.
constexpr int kFlagChecked = 0;
constexpr int kFlagHidden = 1;
constexpr int kFlagDisabled = 2;
constexpr int kFlagCaption = 3;

constexpr std::array<std::string_view, 18> kKeyNames = {"Enter", "Esc",  "Tab",   "Space",  "BkSp",     "Del",
                                                        "Ins",   "Home", "End",   "PgUp",   "PgDn",     "Up",
                                                        "Down",  "Left", "Right", "PageUp", "PageDown", "Backspace"};

// Accepts one upper-case letter or digit, F1 to F12, or a name from the list. Lower-case letters
// fail, and "F10" gives n = 1*10 + 0 = 10.
bool IsKeyName(std::string_view key) {
  if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    const int n = key.size() == 2 ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
    // n means nothing when a non-digit follows 'F', so the digit check decides that case; "F0" and
    // "F13" fail the range.
    return key.find_first_not_of("0123456789", 1) == std::string_view::npos && n >= 1 && n <= 12;
  }
  return std::find(kKeyNames.begin(), kKeyNames.end(), key) != kKeyNames.end();
}

}  // namespace

indMenuModel::indMenuModel(cmcGTexBase& overlay, std::string section, indActiveCell& dispatch, cmcEvMan* events)
    : overlay_(overlay), section_(std::move(section)), dispatch_(dispatch), events_(events) {
  // The root is made here and is never anyone's child, so RemoveChildren never erases it and
  // Root() always finds it.
  items_[kRoot].id = kRoot;
  if (events_) events_->Listen<&indMenuModel::OnEvent>(this);
}

indMenuModel::~indMenuModel() {
  if (events_) events_->Unlisten<&indMenuModel::OnEvent>(this);
}

indMenuModel::Item* indMenuModel::Get(int id) {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

const indMenuModel::Item* indMenuModel::Find(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

void indMenuModel::Rebuilt(int id) {
  if (listener_.rebuilt) listener_.rebuilt(id);
}

void indMenuModel::Build() {
  RemoveChildren(kRoot);
  // Build passes owner_, so every item of a popup menu carries its sheet.
  AddItems(kRoot, section_, owner_);
  Rebuilt(kRoot);
}

void indMenuModel::RemoveChildren(int id) {
  Item* item = Get(id);
  if (!item) return;
  // Moving the list out first means the recursion and the erases never touch the vector being
  // walked.
  const std::vector<int> children = std::move(item->children);
  item->children.clear();
  for (const int child : children) {
    RemoveChildren(child);
    items_.erase(child);
  }
}

void indMenuModel::AddItems(int parent, const std::string& section, cmcSheetModel* owner) {
  const cmcOutline outline(overlay_, section);
  std::vector<int> ids(outline.Items().size());
  for (size_t i = 0; i < outline.Items().size(); ++i) {
    const cmcOutline::Item& line = outline.Items()[i];
    const int id = nextId_++;
    ids[i] = id;
    Item& item = items_[id];
    item.id = id;
    // A line's parent index points at an earlier line of the same section; lines with parent < 0
    // go under the given parent. For example, lines with parents -1 and 0 that get ids 5 and 6
    // give item 6 the parent 5.
    item.parent = line.parent < 0 ? parent : ids[static_cast<size_t>(line.parent)];
    item.cell = line.cell;
    item.name = line.name;
    item.basic = outline.SharedBasicCell();
    item.caption = item.cell.CellText();
    // A sheet-calling cell's argument names a sheet, not a key, so it gets no shortcut.
    if (item.cell.label != CallSheet) item.shortcut = ShortcutOf(item.cell.argument);
    item.icon = item.cell.imageIndex;
    item.owner = owner;
    // Children are appended in outline order, so that order is the menu's order.
    items_[item.parent].children.push_back(id);
  }
}

void indMenuModel::Fill(int id, const std::string& section, cmcSheetModel* owner) {
  Item* item = Get(id);
  if (!item) return;
  // A fill with no sheet, such as the Edit state callback's post with sender 0, returns here and
  // leaves a sheet's items in place.
  if (!owner && !item->children.empty()) {
    const Item* first = Find(item->children.front());
    if (first && first->owner) return;  // a sheet's items stay until that sheet clears them
  }
  RemoveChildren(id);
  AddItems(id, section, owner);
  Rebuilt(id);
}

void indMenuModel::Clear(int id, cmcSheetModel* owner) {
  const Item* item = Find(id);
  if (!item || item->children.empty()) return;
  // One Fill gives all of an item's children the same owner, so checking the first child is
  // enough. A null owner clears regardless.
  if (owner && Find(item->children.front())->owner != owner) return;
  RemoveChildren(id);
  Rebuilt(id);
}

int indMenuModel::FindByLabel(int label) const {
  std::vector<int> stack{kRoot};
  while (!stack.empty()) {
    const int id = stack.back();
    stack.pop_back();
    const Item* item = Find(id);
    if (!item) continue;
    // The root's own cell is never matched; the cast compares the int label with the cell's
    // unsigned label.
    if (id != kRoot && item->cell.label == static_cast<uint32_t>(label)) return id;
    // Children are pushed in reverse so the first child pops first, which keeps depth-first menu
    // order.
    stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
  }
  return kNone;
}

std::vector<std::string> indMenuModel::Captions(int id) const {
  std::vector<std::string> captions;
  if (const Item* item = Find(id))
    for (const int child : item->children) captions.push_back(Find(child)->caption);
  return captions;
}

void indMenuModel::Refresh() {
  // Resetting asked_ makes the first owned item of this pass ask its sheet again, so context from
  // an earlier refresh is not reused.
  asked_ = nullptr;
  hasContext_ = false;
  std::vector<int> stack{kRoot};
  while (!stack.empty()) {
    const int id = stack.back();
    stack.pop_back();
    if (id != kRoot) RefreshItem(id);
    if (const Item* item = Find(id)) stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
  }
  if (listener_.refreshed) listener_.refreshed();
}

void indMenuModel::RefreshItem(int id) {
  Item* item = Get(id);
  if (!item) return;
  // Only a change of owner between consecutive items triggers a new ask; going back to an earlier
  // owner asks again.
  if (item->owner != asked_) {
    asked_ = item->owner;
    hasContext_ = false;
    if (asked_ && events_) {
      // The sheet pointer travels as the event argument. An answer without data leaves hasContext_
      // false, and the item then dispatches without a parent.
      const auto answer = events_->Ask(kEvAskPopupCell, reinterpret_cast<intptr_t>(asked_));
      if (answer && answer->data) {
        context_.CopyCell(*reinterpret_cast<const cmcCellObj*>(answer->data));
        hasContext_ = true;
      }
    }
  }
  // The command may change the menu: it runs on a copy.
  cmcCellObj cell;
  cell.CopyCell(item->cell);
  // Clearing the four flags first means a command that sets none leaves the item unchecked,
  // visible and enabled with its caption unchanged.
  for (const int flag : {kFlagChecked, kFlagHidden, kFlagDisabled, kFlagCaption}) cell.SetFlag(flag, false);
  cmcCellCapsule context;
  context.cell = &context_;
  cmcCellCapsule c;
  c.owner = this;
  c.cell = &cell;
  if (hasContext_) c.parent = &context;
  dispatch_.Dispatch(c, false);

  // The item is looked up again because the dispatch may have changed the tree and removed it.
  item = Get(id);
  if (!item) return;
  item->checked = cell.Flag(kFlagChecked);
  item->visible = !cell.Flag(kFlagHidden);
  item->enabled = !cell.Flag(kFlagDisabled);
  // The cell's text replaces the caption only when the command raised the caption flag.
  if (cell.Flag(kFlagCaption) && cell.CellText() != item->caption) item->caption = cell.CellText();
  item->icon = cell.imageIndex;
}

void indMenuModel::Click(int id) {
  const Item* item = Find(id);
  if (!item || id == kRoot) return;
  if (item->owner) {
    // The sheet runs its own popup command, if it is still there to answer for itself.
    cmcSheetModel* sheet = item->owner;
    const int label = static_cast<int>(item->cell.label);
    // The popup-cell ask also checks that the sheet still answers; without events a sheet's item
    // click does nothing.
    if (!events_ || !events_->Ask(kEvAskPopupCell, reinterpret_cast<intptr_t>(sheet))) return;
    sheet->ChooseMenuItem(label);
  } else {
    cmcCellObj cell;
    cell.CopyCell(item->cell);
    cmcCellCapsule c;
    c.owner = this;
    c.cell = &cell;
    // 13 is the Enter key code the item's cell runs with.
    c.keyCode = 13;
    dispatch_.Dispatch(c, false);
  }
  // Both paths refresh afterwards, since the command may have changed what every item shows.
  Refresh();
}

void indMenuModel::OnEvent(cmcEvent& event) {
  switch (event.code) {
    case kEvRefreshMenus:
      Refresh();
      break;
    case kEvClearSubmenu:
      // The argument is the label and the sender the sheet. A label not in the menu gives kNone,
      // which Clear and Fill turn into a no-op.
      Clear(FindByLabel(static_cast<int>(event.argument)), reinterpret_cast<cmcSheetModel*>(event.sender));
      break;
    case kEvFillSubmenu:
      Fill(FindByLabel(static_cast<int>(event.argument)), event.Text(), reinterpret_cast<cmcSheetModel*>(event.sender));
      break;
    default:
      break;
  }
}

std::string indMenuModel::ShortcutOf(std::string_view argument) {
  std::string_view rest = argument;
  for (;;) {
    const size_t plus = rest.find('+');
    // A '+' at the very end stops splitting. "Ctrl+" then fails IsKeyName and gives no shortcut,
    // while "Ctrl+Shift+N" strips both modifiers, checks "N" and returns the whole argument.
    if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
    const std::string_view modifier = rest.substr(0, plus);
    // Any other modifier, such as "Win", makes the argument no shortcut at all.
    if (modifier != "Ctrl" && modifier != "Shift" && modifier != "Alt") return {};
    rest = rest.substr(plus + 1);
  }
  return IsKeyName(rest) ? std::string(argument) : std::string();
}

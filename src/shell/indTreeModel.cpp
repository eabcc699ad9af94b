/*
 * Builds the navigation tree as a flat vector of nodes in tree order, each with a depth, so a
 * node's subtree is the run of deeper nodes that follows it, found by SubtreeEnd. Build reads the
 * outline and keeps it in body_, which later gives the basic cell for new nodes and the digital
 * timer descriptor. ApplyFilter then removes node classes, adds the timer node and rebuilds the
 * bank branch. Every insert and erase goes through AddChild or Erase, which move the selected
 * index with the nodes. ApplyMarks and SetBankIcons only restyle nodes already placed.
 */
#include "shell/indTreeModel.h"

#include <algorithm>
#include <cstring>

#include "image/cmcImageMap.h"
#include "overlay/cmcGTexBase.h"
#include "sheet/cmcSheetRef.h"
#include "shell/indMain.h"

namespace {

// The order in which ApplyFilter tests and removes the node classes; each value is a class number
// passed to Kept.
constexpr int kClassOrder[] = {0, 6, 7, 5, 2, 1, 3, 4};

// Model types outside 0-3 count as 0, so Kept and the bank branch only ever see these four.
int NormalType(int modelType) { return modelType >= 0 && modelType <= 3 ? modelType : 0; }

}  // namespace

indTreeModel::Filter indTreeModel::FilterFor(const indMain& main) {
  Filter f;
  f.modelType = main.ModelType();
  f.makerReserveMode = main.MakerReserveMode();
  f.adjustDataPresent = main.AdjustDataPresent();
  f.extendedMode = main.ExtendedMode();
  f.digitalByte = main.Working().GetByte(cmcImageMap::kSheetAccess);
  // Each bank name is taken as exactly 8 bytes at kBankNames + 8 * b, with any NULs kept;
  // BankLabel later cuts a name at its first NUL.
  const uint8_t* names = main.Working().Data() + cmcImageMap::kBankNames;
  for (size_t b = 0; b < f.bankNames.size(); ++b)
    f.bankNames[b].assign(reinterpret_cast<const char*>(names + 8 * b), 8);
  return f;
}

void indTreeModel::Build() {
  nodes_.clear();
  selected_ = -1;
  body_ = std::make_unique<cmcOutline>(overlay_, "GI_Tree_Main");
  // Nodes take their depth and cell straight from the outline items, and their caption and icon
  // from the cell.
  for (const cmcOutline::Item& item : body_->Items()) {
    Node node;
    node.depth = item.level;
    node.cell = item.cell;
    node.caption = node.cell.CellText();
    node.icon = node.cell.imageIndex;
    nodes_.push_back(std::move(node));
  }
  if (!nodes_.empty()) nodes_.front().expanded = true;
}

indTreeModel::Node indTreeModel::MakeNode(int depth, std::string_view descriptor) const {
  Node node;
  node.depth = depth;
  // The descriptor is parsed against the basic cell of the outline read by the last Build, so
  // Build must have run first.
  node.cell = cmcOutline::ParseItem(descriptor, BasicCell(), overlay_);
  node.caption = node.cell.CellText();
  node.icon = node.cell.imageIndex;
  return node;
}

int indTreeModel::FindByTarget(std::string_view ref) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].Target() == ref) return static_cast<int>(i);
  return -1;
}

std::vector<indTreeModel::Sheet> indTreeModel::Sheets() const {
  std::vector<Sheet> sheets;
  for (const Node& node : nodes_) {
    if (node.Target().empty()) continue;
    // A linear scan drops repeats, so the first node that opens a sheet gives its caption; nodes
    // with an empty target are skipped.
    const bool seen = std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) { return s.ref == node.Target(); });
    if (!seen) sheets.push_back({node.caption, node.Target()});
  }
  return sheets;
}

int indTreeModel::SubtreeEnd(int node) const {
  // Stops at the first node that is not deeper. For depths 0, 1, 2, 1, 0 and node 0 the end is 4.
  int end = node + 1;
  while (end < static_cast<int>(nodes_.size()) &&
         nodes_[static_cast<size_t>(end)].depth > nodes_[static_cast<size_t>(node)].depth)
    ++end;
  return end;
}

bool indTreeModel::Kept(int n, const Filter& f) {
  const int type = NormalType(f.modelType);
  switch (n) {
    case 0:
      return f.makerReserveMode;
    case 1:
      return type == 0;
    case 2:
      return type == 1 || type == 2;
    case 3:
      return type == 2;
    case 4:
      return type != 3;
    case 5:
      return (f.digitalByte & 0x10) != 0;
    case 6:
      return f.adjustDataPresent;
    case 7:
      return f.extendedMode;
    default:
      return true;
  }
}

int indTreeModel::Parent(int node) const {
  const int depth = nodes_[static_cast<size_t>(node)].depth;
  // Scans backwards for the nearest shallower node, which in tree order is the parent.
  for (int i = node - 1; i >= 0; --i)
    if (nodes_[static_cast<size_t>(i)].depth < depth) return i;
  return -1;
}

bool indTreeModel::Visible(int node) const {
  for (int p = Parent(node); p >= 0; p = Parent(p))
    if (!nodes_[static_cast<size_t>(p)].expanded) return false;
  return true;
}

// An index outside the nodes clears the selection instead of failing.
void indTreeModel::Select(int node) { selected_ = node >= 0 && node < static_cast<int>(nodes_.size()) ? node : -1; }

void indTreeModel::SetExpanded(int node, bool expanded) { nodes_.at(static_cast<size_t>(node)).expanded = expanded; }

void indTreeModel::Erase(int first, int end) {
  // Example: erasing [3, 5) moves a selection of 6 to 4. A selection inside the run moves to first
  // - 1, or to 0 when the run started at 0 and nodes remain.
  nodes_.erase(nodes_.begin() + first, nodes_.begin() + end);
  if (selected_ >= end)
    selected_ -= end - first;
  else if (selected_ >= first)
    selected_ = first > 0 ? first - 1 : (nodes_.empty() ? -1 : 0);
}

void indTreeModel::RemoveClass(int n) {
  for (int i = 0; i < static_cast<int>(nodes_.size());) {
    // A flagged node goes with its whole subtree; i does not advance because the next node has
    // slid into i.
    if (nodes_[static_cast<size_t>(i)].cell.Flag(n))
      Erase(i, SubtreeEnd(i));
    else
      ++i;
  }
}

int indTreeModel::AddChild(int parent, std::string_view descriptor) {
  const int at = SubtreeEnd(parent);
  // Inserting at SubtreeEnd makes the node the parent's last child, one level deeper; a selection
  // at or after that index moves up by one.
  nodes_.insert(nodes_.begin() + at, MakeNode(nodes_[static_cast<size_t>(parent)].depth + 1, descriptor));
  if (selected_ >= at) ++selected_;
  return at;
}

void indTreeModel::AddDigitalTimerNode() {
  const int progMes = FindByTarget("GI_Sheet_Dig_ProgMes");
  if (progMes <= 0) return;  // no node, or none before it to take the timer node
  // Only the first outline item naming the timer sheet is used. It goes under the node before the
  // ProgMes node, and only when no node already opens its target, so filtering again does not add
  // it twice.
  for (const cmcOutline::Item& item : body_->Items()) {
    if (item.descriptor.find("GI_Sheet_Dig_Tim") == std::string::npos) continue;
    if (FindByTarget(item.cell.argument) < 0) AddChild(progMes - 1, item.descriptor);
    return;
  }
}

void indTreeModel::BuildBankBranch(const Filter& f, int modelType) {
  const int top = FindByTarget("GI_Sheet_Memory_CH_Top");
  if (top < 0) return;
  // The old bank children are erased first, so each filter rebuilds the branch instead of adding
  // to it.
  Erase(top + 1, SubtreeEnd(top));
  const std::string operation = overlay_.GetLine("GI_Tree_Branch_Mch_BankOperation", 0);
  const std::string format = overlay_.GetLine("GI_Tree_Branch_Mch_Bank", 0);
  const char* suffix = indMain::NameSuffixOf(modelType);
  // With operation "None" the branch gets a single node filled with number 0. Otherwise the
  // operation node comes first, then one node for each bank, all children of top in that order.
  if (operation == "None") {
    AddChild(top, FillFormat(format, suffix, 0));
    return;
  }
  AddChild(top, operation);
  const int banks = indMain::BankCountOf(modelType);
  for (int b = 0; b < banks; ++b) AddChild(top, FillFormat(format, suffix, b));
  // Relabelling runs after every bank node is inserted; each bank's caption becomes BankLabel of
  // its stored 8-byte name.
  for (int b = 0; b < banks; ++b) RelabelBank(b, BankLabel(b, f.bankNames[static_cast<size_t>(b)]));
}

void indTreeModel::ApplyFilter(const Filter& f) {
  // The target is kept so the check at the end can tell whether the erasing moved the selection
  // onto another sheet.
  const std::string selectedTarget = selected_ >= 0 ? nodes_[static_cast<size_t>(selected_)].Target() : "";
  for (const int n : kClassOrder) {
    if (Kept(n, f)) {
      // A kept class 5 adds the timer node; every other kept class is simply left alone.
      if (n == 5) AddDigitalTimerNode();
    } else {
      RemoveClass(n);
    }
  }
  BuildBankBranch(f, NormalType(f.modelType));
  if (selected_ >= 0 && nodes_[static_cast<size_t>(selected_)].Target() != selectedTarget &&
      selected_ + 1 < static_cast<int>(nodes_.size()))
    ++selected_;
}

void indTreeModel::ClearMarks() {
  for (Node& node : nodes_) node.mark = kNoMark;
}

int indTreeModel::Mark(int node, const std::vector<std::string>& targets, int mark) {
  Node& n = nodes_.at(static_cast<size_t>(node));
  int marked = 0;
  // Visits only direct children, jumping from each child to the end of its subtree; each recursive
  // call marks within its own subtree.
  for (int child = node + 1; child < SubtreeEnd(node); child = SubtreeEnd(child)) marked += Mark(child, targets, mark);
  const bool listed = std::find(targets.begin(), targets.end(), n.Target()) != targets.end();
  // A collapsed node takes the mark when any descendant was marked, so a hidden mark still shows;
  // the count returned includes this node.
  if (listed || (!n.expanded && marked > 0)) {
    n.mark = mark;
    ++marked;
  }
  return marked;
}

void indTreeModel::ApplyMarks(const std::vector<std::string>& errors, const std::vector<std::string>& warnings) {
  ClearMarks();
  std::vector<int> tops;
  // Collects the top-level nodes by stepping from one subtree end to the next.
  for (int i = 0; i < static_cast<int>(nodes_.size()); i = SubtreeEnd(i)) tops.push_back(i);
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Mark(*it, warnings, kWarningMark);
    Mark(*it, errors, kErrorMark);
  }
}

void indTreeModel::SetBankIcons(const std::array<bool, 8>& enabled, const std::array<bool, 8>& holdsChannels) {
  for (Node& node : nodes_) {
    const int bank = BankOfNode(node);
    if (bank < 0 || bank >= 8) continue;
    // Example: an enabled bank without channels gets 4 + 2 + 0 = 6; a disabled bank that holds
    // channels gets 5.
    node.icon = 4 + (enabled[static_cast<size_t>(bank)] ? 2 : 0) + (holdsChannels[static_cast<size_t>(bank)] ? 1 : 0);
  }
}

void indTreeModel::AppendModelName(int modelType) {
  if (nodes_.empty()) return;
  // Appends without removing an earlier suffix, so a second call without Build shows the name
  // twice.
  nodes_.front().caption += overlay_.GetLine("GI_AppInd_Model", modelType);
}

void indTreeModel::RelabelBank(int bank, std::string_view label) {
  for (Node& node : nodes_)
    if (BankOfNode(node) == bank) node.caption = label;
}

std::string indTreeModel::BankLabel(int bank, std::string_view name) {
  name = name.substr(0, 8);
  // strnlen cuts the name at its first NUL within the 8 bytes, so zero padding is dropped.
  name = name.substr(0, std::min(name.size(), strnlen(name.data(), name.size())));
  // Example: bank 0 named "Main   " gives "1: Main   ", trimmed to "1: Main". An empty name gives
  // "1: ", trimmed to "1:" and then to "1".
  std::string label = std::to_string(bank + 1) + ": " + std::string(name);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  // A bank without a name is shown by its number alone.
  if (label.back() == ':') label.pop_back();
  return label;
}

int indTreeModel::BankOfNode(const Node& node) { return cmcSheetRef(node.Target()).Bank(); }

std::string indTreeModel::FillFormat(std::string_view format, std::string_view suffix, int number) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    // Only %s, %d and %% are replaced; any other '%' and a final '%' are copied as they are.
    // Example: "Bank%d%s" with suffix "X" and number 2 gives "Bank2X".
    if (format[i] == '%' && (next == 's' || next == 'd' || next == '%')) {
      text += next == 's' ? std::string(suffix) : next == 'd' ? std::to_string(number) : std::string("%");
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

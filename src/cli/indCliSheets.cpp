/*
 * Renders a session's sheets through indSheetRender, turns each sheet into its bound cells with
 * captions, and indexes where the tree binds every label. The tree is computed once and cached.
 * The binding index is built once, on the first Find, from Cells of every tree sheet, so it
 * reflects the image as it was at that call. Find resolves a label without a category to the
 * category of the earliest tree sheet that binds it.
 */
#include "cli/indCliSheets.h"

#include <algorithm>

#include "cell/cmcCellNames.h"
#include "cell/cmcCellRegistry.h"
#include "channel/datChKinds.h"
#include "cli/indCli.h"
#include "cli/indCliSession.h"
#include "image/cmcImageMap.h"
#include "sheet/cmcSheetRef.h"

namespace {

// A cell with its own text and no binding: a heading, a caption or an empty place.
bool IsUnbound(const cmcCellObj& cell) { return cell.category >= kNoCategory && cell.label >= kNoLabel; }

// A bound cell that stands for a setting or a value; CL_Null draws nothing.
bool IsListed(const cmcCellObj& cell) { return cell.label < kNoLabel && cell.label != 0; }

}  // namespace

indCliSheets::indCliSheets(indCliSession& session)
    : session_(session), render_(session.Main(), session.Overlay(), session.Events(), session.Dispatch()) {}

const std::vector<indSheetRender::TreeSheet>& indCliSheets::Tree() {
  if (!tree_) tree_ = render_.TreeSheets();
  return *tree_;
}

bool indCliSheets::Knows(std::string_view ref) {
  const cmcSheetRef wanted(ref);
  // A bank reference outside 0 to kBanks-1 is refused before the tree is consulted, even when its
  // sheet name matches.
  if (wanted.SheetKind() == cmcSheetRef::Kind::kBank && (wanted.Bank() < 0 || wanted.Bank() >= cmcImageMap::kBanks))
    return false;
  // An exact reference matches, and so does any reference with the same sheet name, so another
  // bank or form of a listed sheet is known.
  return std::any_of(Tree().begin(), Tree().end(), [&](const indSheetRender::TreeSheet& sheet) {
    return sheet.ref == ref || cmcSheetRef(sheet.ref).SheetName() == wanted.SheetName();
  });
}

void indCliSheets::List(std::ostream& out) {
  for (const auto& sheet : Tree()) out << sheet.ref << '\t' << sheet.caption << '\n';
}

bool indCliSheets::KnowsOrLists(std::string_view ref, std::ostream& err) {
  if (Knows(ref)) return true;
  err << "rx93kit-cli: unknown sheet '" << CliEcho(ref) << "'; the sheets of this file are:\n";
  List(err);
  return false;
}

std::vector<indCliSheets::Cell> indCliSheets::Cells(std::string_view ref) {
  std::vector<Cell> grid;
  // The callback appends each visited cell in visit order, so grid holds the rows one after
  // another.
  const indSheetRender::Rows rows = render_.Render(ref, [&](const cmcCellObj& cell, const std::string& shown) {
    grid.push_back({cell, {}, shown});
  });
  // The renderer visits every cell of every row shown, so the rows are equally long.
  if (rows.empty() || grid.empty()) return {};
  // For 3 rows and 12 cells, cols is 4 and the cell at row 1, column 2 sits at index 6.
  const size_t cols = grid.size() / rows.size();
  const auto at = [&](size_t row, size_t col) -> Cell& { return grid[row * cols + col]; };
  // A heading is a cell without a binding that shows some text.
  const auto heading = [&](const Cell& c) { return IsUnbound(c.cell) && !c.shown.empty(); };
  std::vector<Cell> cells;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < cols; ++col) {
      Cell cell = at(row, col);
      // Cells with no label or label 0 are skipped; they can still serve as headings for other
      // cells.
      if (!IsListed(cell.cell)) continue;
      // The nearest heading to the left names the row; else the nearest above names the column.
      for (size_t k = col; k-- > 0 && cell.caption.empty();)
        if (heading(at(row, k))) cell.caption = at(row, k).shown;
      for (size_t r = row; r-- > 0 && cell.caption.empty();)
        if (heading(at(r, col))) cell.caption = at(r, col).shown;
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

void indCliSheets::IndexBindings() {
  if (indexed_) return;
  indexed_ = true;
  for (const auto& sheet : Tree()) {
    for (const Cell& c : Cells(sheet.ref)) {
      const std::pair key{c.cell.label, c.cell.category};
      // The key pairs label with category, so one label bound under two categories gets two
      // entries; order_ keeps the order of first sight. Indexes 3, then 1, then 5 give low 1 and
      // high 5.
      const auto [it, added] = bindings_.try_emplace(key, Binding{c.cell.category, c.cell.index, c.cell.index});
      if (added) {
        order_.push_back(key);
      } else {
        it->second.low = std::min(it->second.low, c.cell.index);
        it->second.high = std::max(it->second.high, c.cell.index);
      }
    }
  }
}

std::optional<indCliSheets::Binding> indCliSheets::Find(uint32_t label, std::optional<uint32_t> category) {
  IndexBindings();
  if (category) {
    const auto it = bindings_.find({label, *category});
    if (it == bindings_.end()) return std::nullopt;
    return it->second;
  }
  // With no category, the earliest key in order_ with this label wins, which is the tree order of
  // first binding.
  for (const auto& key : order_)
    if (key.first == label) return bindings_.at(key);
  return std::nullopt;
}

std::string indCliSheets::BindingText(const cmcCellObj& cell) {
  std::string text;
  // A cell without a category gives just LABEL[INDEX].
  if (cell.category < kNoCategory) text = std::string(CellCategoryNames()[cell.category]) + ".";
  return text + std::string(LabelNameOf(cell.label)) + "[" + std::to_string(cell.index) + "]";
}

/*
 * Reads one overlay sheet's definition into a grid of parsed cells. Build runs four steps in the
 * order each later one needs. The style comes first, because BuildCells copies its multi-select
 * option into every record. The basic cell comes next, since every cell is parsed over it.
 * CountRows then walks the "_Cells" lines, applies the ":" directive lines (loops, selection
 * ranges, conditions that skip lines) and fixes the row list and column count. Last, BuildCells
 * sizes the records from those and parses each row's line, copying a row whose source line repeats
 * the one above.
 */
#include "sheet/cmcSheetDef.h"

#include <algorithm>
#include <cstdlib>

#include "cell/cmcCellNumber.h"
#include "overlay/cmcGTexBase.h"
#include "runtime/cmcFatal.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The text after the first "=", empty without one.
std::string_view ValueOf(std::string_view option) {
  const size_t eq = option.find('=');
  return eq == std::string_view::npos ? std::string_view() : option.substr(eq + 1);
}

// Calls apply with the text of every "(...)" group; text outside them is ignored.
template <typename Apply>
void ForEachGroup(std::string_view text, Apply apply) {
  // The next search starts after the closing parenthesis, so "(A=1)x(B)" calls apply with "A=1"
  // and then "B"; a "(" without a closing one ends the walk and is dropped.
  for (size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open)) {
    const size_t close = text.find(')', open + 1);
    if (close == std::string_view::npos) return;
    apply(text.substr(open + 1, close - open - 1));
    open = close + 1;
  }
}

// The number after the directive's name and a blank, if there is one.
std::optional<int32_t> DirectiveNumber(std::string_view directive) {
  // For "LoopFrom 3" this gives 3; no blank, or a text after it that ParseCellDecimal rejects,
  // gives none.
  const size_t blank = directive.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  int32_t n = 0;
  if (!ParseCellDecimal(directive.substr(blank + 1), n)) return std::nullopt;
  return n;
}

}  // namespace

cmcSheetDef::cmcSheetDef(cmcGTexBase& overlay, std::string name, cmcSheetRef::Kind kind, const Model& model)
    : overlay_(overlay), models_(&overlay), name_(std::move(name)), kind_(kind), model_(model) {}

void cmcSheetDef::Build(std::string_view basicCellSuffix) {
  ReadStyle();
  BuildBasicCell(basicCellSuffix);
  CountRows();
  BuildCells();
}

void cmcSheetDef::ReadStyle() {
  style_ = Style();
  ForEachGroup(overlay_.GetLine(name_ + "_Style", 0), [this](std::string_view o) { ApplyStyleOption(o); });
}

void cmcSheetDef::ApplyStyleOption(std::string_view option) {
  const std::string_view value = ValueOf(option);
  int32_t n = 0;
  // Options match by prefix, so the "=value" after a name does not disturb the test; a number that
  // does not parse leaves that field as it was, and NoPrint alone must match exactly.
  if (StartsWith(option, "TitleString")) {
    style_.title = value;
  } else if (StartsWith(option, "TitleColor")) {
    if (const auto colour = ColourByName(value)) style_.titleColour = *colour;
  } else if (StartsWith(option, "TitleFont")) {
    // emplace replaces any font an earlier TitleFont option built, so the fields apply to a fresh
    // default font.
    style_.titleFont.emplace();
    style_.titleFont->ApplyFields(value);
  } else if (StartsWith(option, "FixedCols")) {
    if (ParseCellDecimal(value, n)) style_.fixedCols = n;
  } else if (StartsWith(option, "FixedRows")) {
    if (ParseCellDecimal(value, n)) style_.fixedRows = n;
  } else if (option == "NoPrint") {
    style_.noPrint = true;
  } else if (StartsWith(option, "PrintFontRatio")) {
    if (ParseCellDecimal(value, n)) style_.printFontRatio = n;
  } else if (StartsWith(option, "MultiSelect")) {
    style_.multiSelect = value == "Cell" ? 1 : value == "Line" ? 2 : 0;
  } else if (StartsWith(option, "ColSizing")) {
    style_.colSizing = true;
  } else if (StartsWith(option, "ColorSelectLine")) {
    style_.colorSelectLine = true;
  }
}

// With 5 columns and FixedCols=9 this gives 4, leaving one column to scroll; before CountRows the
// count is 0 and so is the result.
int cmcSheetDef::FixedCols() const { return std::clamp(style_.fixedCols, 0, std::max(colCount_ - 1, 0)); }
int cmcSheetDef::FixedRows() const { return std::clamp(style_.fixedRows, 0, std::max(RowCount() - 1, 0)); }

void cmcSheetDef::BuildBasicCell(std::string_view suffix) {
  // The basic cell is cleared and parsed from the section text followed by the suffix, without
  // counters or a base cell, so nothing of a previous build carries over.
  const std::string text = overlay_.GetLine(name_ + "_BasicCell", 0) + std::string(suffix);
  basicCell_ = cmcCellObj();
  basicCell_.ParseCell(text, nullptr, nullptr, models_);
}

int cmcSheetDef::BasicCellPoints() const {
  cmcCellObj own;
  own.ParseCell(overlay_.GetLine(name_ + "_BasicCell", 0), nullptr, nullptr, models_);
  return std::max(1, std::abs(own.font ? own.font->Size() : cmcCellFont().Size()));
}

std::optional<bool> cmcSheetDef::Condition(std::string_view name) const {
  // A family outside 0 to 3 counts as 0. Common sheets try the table first, by prefix, so
  // "Only_Lmr 4" matches Only_Lmr, and the first matching entry decides.
  const int family = model_.family >= 0 && model_.family <= 3 ? model_.family : 0;
  if (kind_ == cmcSheetRef::Kind::kCommon) {
    struct ModelCondition {
      const char* name;
      bool holds;
    };
    const ModelCondition conditions[] = {
        {"Only_Pmr", family == 1 || family == 2},
        {"Only_Lmr", family == 0},
        {"Only_QARN", family == 2},
        {"Only_notQARN", family != 2},
        {"Only_notDPmr446", family != 3},
        {"Only_Dealer", model_.extendedMode},
        {"Only_User", !model_.extendedMode},
        {"Only_SACC", (model_.accessByte & 0x08) != 0},
        {"Only_EACC", (model_.accessByte & 0x10) != 0},
        {"Only_Maker", model_.makerReserveMode},
        {"Never", false},
    };
    for (const auto& c : conditions)
      if (StartsWith(name, c.name)) return c.holds;
  }
  const std::string_view word = name.substr(0, name.find(' '));
  if (word == "Only_DPmr446") return family == 3;
  if (word == "Only_notDPmr446") return family != 3;
  if (word == "Only_EEDIT") return false;  // the edit flag it tests is never on
  if (word == "Only_notEEDIT") return true;
  return std::nullopt;
}

void cmcSheetDef::ApplyDirective(std::string_view directive, int line) {
  // LoopFrom without a number is ignored and a count below 1 becomes 1. A condition that fails and
  // carries a number makes CountRows drop that many following lines; one that holds, or has no
  // number, changes nothing, and an unknown word is ignored.
  const std::string_view word = directive.substr(0, directive.find(' '));
  const std::optional<int32_t> n = DirectiveNumber(directive);
  if (word == "LoopFrom") {
    if (!n) return;
    loopStart_ = line;
    loopCount_ = std::max(*n, 1);
  } else if (word == "LoopTo") {
    loopEnd_ = line;
  } else if (word == "SelectON") {
    selectFlag_ = true;
  } else if (word == "SelectOFF") {
    selectFlag_ = false;
  } else if (const std::optional<bool> holds = Condition(directive)) {
    if (!*holds && n) skipCount_ = *n;
  }
}

void cmcSheetDef::CountRows() {
  // All reading state is reset so a rebuild starts clean; reading ends only at a line starting
  // with "#".
  rows_.clear();
  colCount_ = 0;
  skipCount_ = 0;
  selectFlag_ = true;
  loopStart_ = loopEnd_ = loopCount_ = -1;
  loopBodyRows_ = 0;
  const std::string key = CellsKey();
  for (int i = 0;; ++i) {
    const std::string line = overlay_.GetLine(key, i);
    if (!line.empty() && line[0] == '#') break;
    // The skip is counted before the directive test, so directive lines inside a skipped range are
    // dropped too.
    if (skipCount_ > 0) {
      --skipCount_;
      continue;
    }
    if (!line.empty() && line[0] == ':') {
      ForEachGroup(std::string_view(line).substr(1), [&](std::string_view d) { ApplyDirective(d, i); });
      if (loopStart_ >= 0 && loopEnd_ >= 0 && loopCount_ >= 0) {
        // The growth is checked in 64 bits before anything is added, so the row limit can be
        // neither passed nor overflowed.
        if (int64_t{loopCount_ - 1} * loopBodyRows_ > kMaxRows - RowCount()) cmcFatal(cmcCellObj::kIllegalAssign);
        for (int pass = 1; pass < loopCount_; ++pass)
          for (int k = 1; k <= loopBodyRows_; ++k) rows_.push_back({loopStart_ + k, selectFlag_});
        loopStart_ = loopEnd_ = loopCount_ = -1;
        loopBodyRows_ = 0;
      }
      continue;
    }
    // Cells are counted by parsing the line into a scratch cell until no text is left; the widest
    // line sets the column count.
    int cells = 0;
    cmcCellObj scratch;
    for (std::string_view rest = line; !rest.empty(); ++cells)
      rest = scratch.ParseCell(rest, nullptr, nullptr, nullptr, true);
    colCount_ = std::max(colCount_, cells);
    if (RowCount() == kMaxRows) cmcFatal(cmcCellObj::kIllegalAssign);
    rows_.push_back({i, selectFlag_});
    // Only rows between an open LoopFrom and its LoopTo count as the loop body; any other row
    // resets the count.
    loopBodyRows_ = loopStart_ >= 0 && loopEnd_ < 0 ? loopBodyRows_ + 1 : 0;
  }
  if (colCount_ == 0 || rows_.empty()) cmcFatal(cmcCellObj::kIllegalAssign);
  // Padding repeats the last row, so BuildCells copies it row after row with the index one higher
  // each time.
  if (kind_ == cmcSheetRef::Kind::kBank || kind_ == cmcSheetRef::Kind::kMemory)
    while (RowCount() < kExtendedRows) rows_.push_back(rows_.back());
  if (int64_t{colCount_} * RowCount() > kMaxCells) cmcFatal(cmcCellObj::kIllegalAssign);
}

void cmcSheetDef::BuildCells() {
  records_.assign(static_cast<size_t>(colCount_) * rows_.size(), Record());
  minSelCol_ = colCount_;
  minSelRow_ = RowCount();
  const std::string key = CellsKey();
  int previousCells = 0;
  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = rows_[static_cast<size_t>(r)];
    // A row whose source line equals the previous row's reads no text: it copies as many cells as
    // the row above had and raises each index by one, so a one-row loop of three passes numbers
    // its cells n, n+1, n+2.
    const bool copied = r > 0 && rows_[static_cast<size_t>(r) - 1].sourceLine == row.sourceLine;
    const std::string line = copied ? std::string() : overlay_.GetLine(key, row.sourceLine);
    std::string_view rest = line;
    int k = 0;
    for (; copied ? k < previousCells : !rest.empty(); ++k) {
      Record& record = records_[RecordIndex(k, r)];
      if (copied) {
        record.cell.CopyCell(records_[RecordIndex(k, r - 1)].cell);
        ++record.cell.index;
      } else {
        rest = record.cell.ParseCell(rest, &counters_, &basicCell_, models_);
      }
      // Also catches an index that copying pushed past the limit, as on a padded bank sheet.
      if (record.cell.index > cmcCellObj::kMaxIndex || record.cell.index < -cmcCellObj::kMaxIndex)
        cmcFatal(cmcCellObj::kIllegalAssign);
      if (record.cell.Selectable()) {
        minSelCol_ = std::min(minSelCol_, k);
        minSelRow_ = std::min(minSelRow_, r);
      }
      record.multiSelect = style_.multiSelect != 0 && row.select;
    }
    previousCells = k;
  }
}

size_t cmcSheetDef::RecordIndex(int col, int row) const {
  // Records are stored row after row: with 4 columns, cell (1, 2) is record 9. An empty record
  // list means BuildCells has not run.
  if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount() || records_.empty())
    cmcFatal("Illegal Cell selection");
  return static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(colCount_);
}

cmcCellObj& cmcSheetDef::CellAt(int col, int row) { return records_[RecordIndex(col, row)].cell; }
const cmcCellObj& cmcSheetDef::CellAt(int col, int row) const { return records_[RecordIndex(col, row)].cell; }
bool cmcSheetDef::MultiSelectable(int col, int row) const { return records_[RecordIndex(col, row)].multiSelect; }

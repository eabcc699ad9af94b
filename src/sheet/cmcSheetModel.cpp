/*
 * Drives one sheet: builds its cells through cmcSheetDef, sizes rows and columns in the layout,
 * keeps the cursor and selection, and turns keys, clicks, the wheel and menu choices into moves
 * and edits. A labelled cell's text and actions come from the answer callback, given a capsule
 * describing the cell; its replies open popups or the in-place editor, jump to another cell or
 * repeat a key. The view is told what to repaint, and refresh events return through OnEvent to
 * RepaintMatching. While building_ is set, moves only place the cursor and no cell repaints.
 */
#include "sheet/cmcSheetModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cell/cmcCellIds.h"
#include "cell/cmcCodecCommon.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcWaiter.h"
#include "sheet/cmcColumnWidthStore.h"
#include "sheet/cmcSheetHooks.h"
#include "sheet/cmcSheetView.h"
#include "sheet/cmcTextMeasure.h"

namespace {

constexpr uint32_t kClWindowTextColour = 0xFF000008;
constexpr uint32_t kClBtnFace = 0xFF00000F;
// The one sheet whose fitted rows get half a pixel of margin instead of two and a half.
constexpr char kTopPage[] = "GI_Sheet_TopPage";
// The repeat loop's first wait and how much each repeat waits less.
constexpr int kFirstRepeatDelayMs = 30;
constexpr int kRepeatDelayStepMs = 6;

bool HasLabel(uint32_t label) { return label != kNoLabel; }

}  // namespace

// def_ is built from ref_, so ref_ has to be initialised first; without a grid in the seams the
// view's cell grid is used.
cmcSheetModel::cmcSheetModel(const Seams& seams, std::string ref, const cmcSheetDef::Model& model)
    : overlay_(seams.overlay),
      view_(seams.view),
      hooks_(seams.hooks),
      answer_(seams.answer),
      grid_(seams.grid ? seams.grid : seams.view.CellGrid()),
      events_(seams.events),
      widths_(seams.widths),
      waiter_(seams.waiter),
      busy_(seams.busy),
      ref_(std::move(ref)),
      def_(seams.overlay, cmcSheetRef(ref_).SheetName(), cmcSheetRef(ref_).SheetKind(), model),
      cursor_(*this, [this](int col, int row) { CellChanged(col, row); }) {
  if (seams.models) def_.SetModels(*seams.models);
  if (events_) events_->Listen<&cmcSheetModel::OnEvent>(this);
}

// Stops listening first so no event reaches a half-destroyed sheet; clearing the menu name before
// the announcement empties the Edit submenu this sheet filled. SaveColumnWidths returns at once
// for an unbuilt, printing or popup sheet.
cmcSheetModel::~cmcSheetModel() {
  if (events_) events_->Unlisten<&cmcSheetModel::OnEvent>(this);
  if (!menuName_.empty()) {
    menuName_.clear();
    AnnounceEditMenu();
  }
  SaveColumnWidths();
}

void cmcSheetModel::SetTarget(uint32_t label, int32_t index) {
  targetLabel_ = label;
  targetIndex_ = index;
}

void cmcSheetModel::SetParentCapsule(const cmcCellCapsule& parent) {
  parent_ = std::make_unique<cmcCellCapsule>();
  parent_->CopyFrom(parent);
}

// ---- building ----

std::string cmcSheetModel::BasicCellSuffix() const {
  // A fixed font height gives an absolute size, otherwise the zoom as a percentage: a zoom of 125
  // gives "{(Font=,,,%125,,,)}". Printing with a ratio other than 100 appends a second font option
  // with that ratio.
  char text[64];
  if (options_.fixedFontHeight != 0)
    std::snprintf(text, sizeof text, "{(Font=,,,%d,,,)}", options_.fixedFontHeight);
  else
    std::snprintf(text, sizeof text, "{(Font=,,,%%%d,,,)}", options_.zoomPercent);
  std::string suffix = text;
  if (options_.printing && def_.GetStyle().printFontRatio != 100) {
    std::snprintf(text, sizeof text, "{(Font=,,,%%%d,,,)}", def_.GetStyle().printFontRatio);
    suffix += text;
  }
  return suffix;
}

const cmcCellFont& cmcSheetModel::FontOf(const cmcCellObj& cell) const {
  if (cell.font) return *cell.font;
  if (def_.BasicCell().font) return *def_.BasicCell().font;
  return defaultFont_;
}

void cmcSheetModel::Build(const BuildOptions& options) {
  options_ = options;
  // A print scale below 1 is raised to 1 before anything reads it.
  options_.printScale = std::max(options_.printScale, 1);
  // building_ goes on before anything else, and the editor is hidden, because its cell may not
  // exist in the rebuilt grid.
  building_ = true;
  HideEditor();
  def_.ReadStyle();
  def_.BuildBasicCell(BasicCellSuffix());
  def_.CountRows();
  def_.BuildCells();
  for (int r = 0; r < RowCount(); ++r)
    for (int k = 0; k < ColCount(); ++k) hooks_.BeforeCell(def_.CellAt(k, r), k, r);

  layout_.Reset(ColCount(), RowCount(), options_.printScale, options_.printScale);
  SizeCells();
  layout_.SetFixed(def_.FixedCols(), def_.FixedRows());
  // The first row below the fixed rows, or the last row when all are fixed, decides which columns
  // are limited: those whose cell there is selectable.
  const int firstRow = std::min(layout_.FixedRows(), RowCount() - 1);
  for (int k = 0; k < ColCount(); ++k) layout_.SetLimited(k, def_.CellAt(k, firstRow).Selectable());
  built_ = true;
  // Printing only loads the stored widths, scaled; on screen a pending reset request deletes them
  // instead of loading, and the widths are then saved so the store matches the layout. Popups
  // neither load nor save.
  if (options_.printing) {
    LoadColumnWidths();
  } else if (!popup_) {
    if (widths_ && widths_->TakeResetRequest())
      widths_->DeleteAll();
    else
      LoadColumnWidths();
    SaveColumnWidths();
  }
  // On a model sheet a column left at zero width loses the selectable bit in every row, so the
  // cursor cannot land in it; this runs after the stored widths are applied.
  if (modelSheet_)
    for (int k = 0; k < ColCount(); ++k)
      if (layout_.ColWidth(k) == 0)
        for (int r = 0; r < RowCount(); ++r) def_.CellAt(k, r).rule &= static_cast<uint8_t>(~cmcCellObj::kSelectable);
  // sizedHeights_ keeps the measured heights before any row is hidden, so RefreshRows can give a
  // row its height back.
  sizedHeights_.resize(static_cast<size_t>(RowCount()));
  for (int r = 0; r < RowCount(); ++r) sizedHeights_[static_cast<size_t>(r)] = layout_.RowHeight(r);
  rowShown_.assign(static_cast<size_t>(RowCount()), true);
  for (int r = 0; r < RowCount(); ++r) {
    rowShown_[static_cast<size_t>(r)] = hooks_.RowShown(def_, r);
    if (!RowShown(r)) layout_.SetRowHeight(r, 0);
  }

  // Placed while building_ is still set, so MoveTo only sets the cursor; the layout change, menu
  // and current-cell report follow once it is cleared.
  PlaceCursorAfterBuild();
  building_ = false;
  view_.LayoutChanged();
  UpdatePopupMenu(false);
  if (!options_.printing) ReportCurrentCell();
}

void cmcSheetModel::SizeCells() {
  const cmcTextMeasure& measure = *options_.measure;
  const int scale = options_.printScale;
  const double margin = !modelSheet_ && def_.Name() == kTopPage ? 0.5 : 2.5;
  for (int r = 0; r < RowCount(); ++r) {
    // Rows copied from the line above take its height unmeasured. The fit flags only grow a column
    // or row, never below the size it already has.
    if (r > 0 && def_.RowAt(r).sourceLine == def_.RowAt(r - 1).sourceLine) {
      layout_.SetRowHeight(r, layout_.RowHeight(r - 1));
      continue;
    }
    for (int k = 0; k < ColCount(); ++k) {
      const cmcCellObj& cell = def_.CellAt(k, r);
      if (!(cell.layout & (cmcCellObj::kFitWidth | cmcCellObj::kFitHeight))) continue;
      const cmcTextMeasure::Extent extent = measure.TextExtent(cell.CellText(), FontOf(cell));
      if (cell.layout & cmcCellObj::kFitWidth)
        layout_.SetColWidth(k, std::max(layout_.ColWidth(k), cmcSheetLayout::FitWidth(extent.width, scale)));
      if (cell.layout & cmcCellObj::kFitHeight)
        layout_.SetRowHeight(r,
                             std::max(layout_.RowHeight(r), cmcSheetLayout::FitHeight(extent.height, scale, margin)));
    }
  }
}

void cmcSheetModel::LoadColumnWidths() {
  if (!widths_) return;
  const std::string sub = widths_->SubName(ref_);
  if (sub.empty()) return;
  const int row = std::min(layout_.FixedRows(), RowCount() - 1);
  const int zoom = options_.zoomPercent * 16 / 100;
  bool loaded = false;
  for (int k = 0; k < ColCount(); ++k) {
    if (!def_.CellAt(k, row).Selectable()) continue;
    const std::optional<int> stored = widths_->Load(sub, k);
    if (!stored) continue;
    // On screen the stored width is taken as is. In print it is scaled by printerFontPoints times
    // printerResolutionRatio times 16, over the zoom in sixteenths and the basic cell's points: 10
    // points, a ratio of 6, zoom 16 and 10 basic points give 6, so a stored 50 becomes 300, which
    // only replaces a wider printed column.
    if (!options_.printing) {
      layout_.SetColWidth(k, *stored);
      loaded = true;
    } else if (zoom > 0) {
      // The printed column grows with its text: the print font's points over the
      // screen's (the basic cell's points at the display zoom), in printer pixels.
      const double factor = options_.printerFontPoints * options_.printerResolutionRatio * 16.0 /
                            static_cast<double>(zoom) / def_.BasicCellPoints();
      const int width = static_cast<int>(*stored * factor + 0.5);
      if (width < layout_.ColWidth(k)) layout_.SetColWidth(k, width);
    }
  }
  // A width set by code is kept in the limits as one the user sets.
  if (loaded) layout_.ApplyWidthLimits(true);
}

void cmcSheetModel::SaveColumnWidths() {
  // Printed and popup layouts are never saved, so scaled print widths do not reach the store.
  if (!widths_ || !built_ || options_.printing || popup_) return;
  const std::string sub = widths_->SubName(ref_);
  if (sub.empty()) return;
  const int row = layout_.FixedRows();
  for (int k = 0; k < ColCount(); ++k)
    if (def_.CellAt(k, row).Selectable()) widths_->Save(sub, k, layout_.ColWidth(k));
}

void cmcSheetModel::PlaceCursorAfterBuild() {
  // The cursor starts at (0, 0) and takes five single steps, down, up, right, left and up, each
  // from where the last ended, as the cursor's Step allows; the grid is then scrolled home.
  cursor_.Reset();
  cursor_.Place(0, 0);
  const int steps[][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, -1}};
  for (const auto& step : steps) {
    const cmcSheetCoord to = cursor_.Step(step[0], step[1], popup_, false);
    cursor_.Place(to.col, to.row);
  }
  layout_.SetLeftCol(layout_.FixedCols());
  layout_.SetTopRow(layout_.FixedRows());

  Position& p = remembered_;
  // A remembered position with any part outside the rebuilt grid is dropped whole. A valid one is
  // restored only on a selectable cell, its scroll only where the grid exceeds the client area;
  // otherwise the first selectable cell with the target label and index is chosen.
  if (p.col >= ColCount() || p.row >= RowCount() || p.leftCol >= ColCount() || p.topRow >= RowCount()) p = Position();
  if (p.col >= 0 && p.row >= 0 && Selectable(p.col, p.row)) {
    if (layout_.GridWidth() > layout_.ClientWidth() && p.leftCol >= 0) layout_.SetLeftCol(p.leftCol);
    if (layout_.GridHeight() > layout_.ClientHeight() && p.topRow >= 0) layout_.SetTopRow(p.topRow);
    MoveTo(p.col, p.row);
  } else if (targetLabel_ != 0) {
    MoveToFirst([&](const cmcCellObj& c) { return c.label == targetLabel_ && c.index == targetIndex_; });
  }
  enabled_ = Selectable(Col(), Row());
}

void cmcSheetModel::RefreshRows() {
  // Every row asks the hook again; a shown row gets back the height measured at build time.
  for (int r = 0; r < RowCount(); ++r) {
    const bool shown = hooks_.RowShown(def_, r);
    rowShown_[static_cast<size_t>(r)] = shown;
    layout_.SetRowHeight(r, shown ? sizedHeights_[static_cast<size_t>(r)] : 0);
  }
  view_.LayoutChanged();
}

void cmcSheetModel::HideRow(int row) {
  if (row < 0 || row >= static_cast<int>(rowShown_.size())) return;
  rowShown_[static_cast<size_t>(row)] = false;
  layout_.SetRowHeight(row, 0);
}

bool cmcSheetModel::RowShown(int row) const {
  return row >= 0 && row < static_cast<int>(rowShown_.size()) && rowShown_[static_cast<size_t>(row)];
}

std::string cmcSheetModel::Title() const { return hooks_.Title(def_.GetStyle().title); }

cmcSheetModel::Position cmcSheetModel::CurrentPosition() const {
  return {Col(), Row(), layout_.LeftCol(), layout_.TopRow()};
}

// ---- cells ----

bool cmcSheetModel::Selectable(int col, int row) const {
  return built_ && RowShown(row) && col >= 0 && col < ColCount() && def_.CellAt(col, row).Selectable();
}

bool cmcSheetModel::MayJoinMulti(int col, int row) const {
  return built_ && col >= 0 && row >= 0 && col < ColCount() && row < RowCount() && def_.MultiSelectable(col, row);
}

cmcSheetCoord cmcSheetModel::OwnerOf(int col, int row) const {
  // Walks left over unselectable tail cells to their owner: if columns 4 and 5 are such tails and
  // column 3 is not, a point in column 5 belongs to column 3. Column 0 is never passed.
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  while (col > 0 && (def_.CellAt(col, row).rule & cmcCellObj::kTail) && !def_.CellAt(col, row).Selectable()) --col;
  return {col, row};
}

// A joined cell continues the cell on its left, so a group runs from the first cell without the
// flag to the last joined one after it.
int cmcSheetModel::GroupStart(int col, int row) const {
  while (col > 0 && (def_.CellAt(col, row).layout & cmcCellObj::kJoined)) --col;
  return col;
}

int cmcSheetModel::GroupEnd(int col, int row) const {
  while (col + 1 < ColCount() && (def_.CellAt(col + 1, row).layout & cmcCellObj::kJoined)) ++col;
  return col;
}

std::string cmcSheetModel::CellText(int col, int row) {
  cmcCellObj& cell = def_.CellAt(col, row);
  // An unlabelled cell shows its own text; a labelled one asks the answer callback without acting,
  // and any non-zero answer gives an empty text.
  if (!HasLabel(cell.label)) return cell.CellText();
  cmcCellCapsule c;
  c.grid = grid_;
  c.cell = &cell;
  c.sheet = this;
  if (options_.printing) c.state |= cmcCellCapsule::kPrinting;
  return answer_(c, false) == 0 ? c.outputText : std::string();
}

cmcCellPaintPlan cmcSheetModel::PaintPlan(int col, int row, const cmcCellPaintPlan::View& view) {
  return PaintPlan(col, row, view, layout_.CellRect(col, row));
}

cmcCellPaintPlan cmcSheetModel::PaintPlan(int col, int row, const cmcCellPaintPlan::View& view,
                                          const cmcSheetRect& rect) {
  cmcCellPaintPlan plan;
  if (!built_ || building_ || col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return plan;
  if (layout_.ColWidth(col) == 0 || layout_.RowHeight(row) == 0) return plan;

  // The plan is made from the group's first cell, and the joined box grows by the other columns'
  // widths: for column 3 of a group 2 to 4 with widths 40, 50 and 60 and a rectangle from 100 to
  // 150, it runs from 60 to 210.
  const int first = GroupStart(col, row), last = GroupEnd(col, row);
  cmcCellObj& cell = def_.CellAt(first, row);
  cmcCellPaintPlan::Place place;
  place.rect = rect;
  place.joined = rect;
  for (int k = first; k < col; ++k) place.joined.left -= layout_.ColWidth(k);
  for (int k = col + 1; k <= last; ++k) place.joined.right += layout_.ColWidth(k);
  place.nextJoined = col + 1 < ColCount() && (def_.CellAt(col + 1, row).layout & cmcCellObj::kJoined);
  const bool current = first == Col() && row == Row();
  const bool marked =
      (cursor_.Selected(first, row) || cursor_.LineHighlighted(first, row)) && def_.MultiSelectable(first, row);
  // A tail cell of the current row is lit when the cursor's cell owns it and is selectable.
  const bool tailOfCurrent =
      (cell.rule & cmcCellObj::kTail) && row == Row() && OwnerOf(first, row).col == Col() && Selectable(Col(), Row());
  place.highlighted = marked || current || tailOfCurrent;
  place.lineColour = def_.GetStyle().colorSelectLine && !popup_ && row == Row() && col >= layout_.FixedCols();
  place.editorShown = editorShown_;
  place.popup = popup_;
  place.printing = options_.printing;
  place.printScale = options_.printScale;

  plan.Start(cell, FontOf(cell), place, view);
  plan.textHeight = options_.measure->LineHeight(FontOf(cell));
  std::string text = cell.CellText();
  uint8_t answerState = 0, markPosition = 0;
  if (HasLabel(cell.label)) {
    cmcCellCapsule c;
    c.grid = grid_;
    c.cell = &cell;
    c.canvas = &plan;
    rect_ = {place.joined.left, place.joined.top, place.joined.right, place.joined.bottom};
    c.rect = &rect_;
    c.parent = parent_.get();
    c.sheet = this;
    c.state = static_cast<uint8_t>((place.highlighted ? cmcCellCapsule::kCurrent : 0) |
                                   (options_.printing ? cmcCellCapsule::kPrinting : 0));
    answer_(c, false);
    text = c.outputText;
    answerState = c.state;
    markPosition = c.markPosition;
  }
  plan.LayText(text, cell, place, *options_.measure);
  if (options_.printing) {
    plan.InkForPaper();
    // On paper a cell whose answer drew only polygons and no text gets its answered text laid out
    // hidden.
    if (!plan.polygons.empty() && text.empty()) plan.LayHidden(CellText(first, row), cell, place, *options_.measure);
  }
  plan.PlaceMark(answerState, markPosition, cell, place, view);
  return plan;
}

void cmcSheetModel::CellChanged(int col, int row) {
  if (building_) return;
  view_.Repaint(col, row);
  // A tail shows its owner's highlight.
  for (int k = col + 1; k < ColCount() && (def_.CellAt(k, row).rule & cmcCellObj::kTail); ++k) view_.Repaint(k, row);
}

void cmcSheetModel::RepaintMatching(const cmcCellCapsule& probe, int flags) {
  if (!built_ || building_ || !probe.cell) return;
  const cmcCellObj& p = *probe.cell;
  const auto on = [flags](int bit) { return (flags >> bit) & 1; };
  // Only rows and columns up to the end of the visible range are tested, fixed ones included.
  const int lastRow = std::min(RowCount() - 1, layout_.TopRow() + layout_.VisibleRowCount());
  const int lastCol = std::min(ColCount() - 1, layout_.LeftCol() + layout_.VisibleColCount());
  for (int r = 0; r <= lastRow; ++r) {
    uint32_t carried = kNoLabel;
    for (int k = 0; k <= lastCol; ++k) {
      const cmcCellObj& c = def_.CellAt(k, r);
      // A joined cell takes the label of its group's first cell.
      if (!(c.layout & cmcCellObj::kJoined)) carried = c.label;
      const uint32_t label = carried;
      const bool labelled = HasLabel(label);
      const bool probeBound = p.category != kNoCategory;
      // Each flag bit picks a test: 1 same category, 2 same label, 0 same label and index, 3 same
      // index, 7 index at most the probe's, 6 at least the probe's, 4 same category with index
      // within one, 5 any labelled cell. With bit 7 and probe index 5, labelled cells up to index
      // 5 repaint.
      const bool match = (on(1) && c.category == p.category) || (on(2) && label == p.label) ||
                         (on(0) && label == p.label && c.index == p.index) ||
                         (on(3) && probeBound && labelled && c.index == p.index) ||
                         (on(7) && probeBound && labelled && p.index >= c.index) ||
                         (on(6) && probeBound && labelled && c.index >= p.index) ||
                         (on(4) && c.category == p.category && labelled && std::abs(c.index - p.index) <= 1) ||
                         (on(5) && labelled);
      if (match) view_.Repaint(k, r);
    }
  }
}

// ---- the cursor ----

void cmcSheetModel::MoveBySteps(int dx, int dy) {
  const cmcSheetCoord to = cursor_.Step(dx, dy, popup_, extendingByMouse_);
  MoveTo(to.col, to.row);
  bool scrolled = false;
  // After a move to or before the first selectable column or row, the view scrolls back to the
  // first scrolling column or row.
  if (to.col <= def_.MinSelectableCol()) scrolled = layout_.SetLeftCol(layout_.FixedCols()) || scrolled;
  if (to.row <= def_.MinSelectableRow()) scrolled = layout_.SetTopRow(layout_.FixedRows()) || scrolled;
  if (scrolled) Scrolled();
}

bool cmcSheetModel::MoveTo(int col, int row) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
  if (building_) {
    cursor_.Place(col, row);
    return true;
  }
  // A notice with the target's category, label and index is posted for every change of cell, even
  // one the cursor then refuses.
  const bool allowed = cursor_.MayMoveTo(col, row);
  const int oldCol = Col(), oldRow = Row();
  if (col != oldCol || row != oldRow) {
    const cmcCellObj& target = def_.CellAt(col, row);
    const int32_t notice[3] = {static_cast<int32_t>(target.category), static_cast<int32_t>(target.label), target.index};
    if (events_) events_->PostData(kEvSheetNotify, notice, sizeof notice);
  }
  // A refused move during a wheel turn tries one more step the same way, up for step 1 and down
  // for step 2; wheelStep_ is cleared first so that step cannot repeat itself.
  if (!allowed) {
    const int wheel = wheelStep_;
    wheelStep_ = 0;
    if (wheel != 0) MoveBySteps(0, wheel == 1 ? -1 : 1);
    return false;
  }
  wheelStep_ = 0;
  if (row != oldRow && !popup_)
    for (const int r : {oldRow, row})
      for (int k = layout_.FixedCols(); k < ColCount(); ++k) view_.Repaint(k, r);
  const bool busy = busy_ && busy_();
  if (busy) extendingByMouse_ = false;
  cursor_.MoveTo(col, row, Extending(), busy);
  if (layout_.ScrollIntoView(col, row)) Scrolled();
  UpdatePopupMenu(false);
  // An open editor is committed to its own cell, held in editorCell_, after the cursor has moved.
  if (editorShown_) CommitEditor();
  hooks_.CellSelected(def_.CellAt(col, row), col, row);
  return true;
}

bool cmcSheetModel::MoveToFirst(const std::function<bool(const cmcCellObj&)>& match) {
  for (int r = 0; r < RowCount(); ++r)
    for (int k = 0; k < ColCount(); ++k)
      if (Selectable(k, r) && match(def_.CellAt(k, r))) return MoveTo(k, r);
  return false;
}

void cmcSheetModel::TabTo(int step) {
  const int cols = ColCount(), count = cols * RowCount();
  // Cells are visited in reading order from the current one without wrapping: with 4 columns, Tab
  // from (3, 1) tries (0, 2) next. Zero-width columns are passed over.
  for (int i = Row() * cols + Col() + step; i >= 0 && i < count; i += step) {
    const int k = i % cols, r = i / cols;
    if (Selectable(k, r) && layout_.ColWidth(k) > 0) {
      MoveTo(k, r);
      return;
    }
  }
}

bool cmcSheetModel::MoveToBinding(uint32_t category, uint32_t label, int32_t index) {
  return MoveToFirst(
      [&](const cmcCellObj& c) { return c.category == category && c.label == label && c.index == index; });
}

bool cmcSheetModel::Extending() const { return (heldModifiers_ & kShift) != 0 || extendingByMouse_; }

// ---- the user's actions ----

bool cmcSheetModel::KeyDown(int virtualKey, uint8_t modifiers) {
  heldModifiers_ = modifiers;
  // Any key hides the editor without committing its text and clears the status text.
  HideEditor();
  if (events_) events_->SendText(kEvStatusText, kClWindowTextColour, kClBtnFace, "");
  if (virtualKey == kVkTab) {
    if (modifiers & (kCtrl | kAlt)) return false;
    TabTo(modifiers & kShift ? -1 : 1);
    return true;
  }
  const bool function = virtualKey >= kVkF1 && virtualKey <= kVkF12;
  if (!function && (virtualKey < kVkPrior || virtualKey > kVkDown)) return false;
  if (function) {
    EditCell(Col(), Row(), virtualKey << 8, 0);
    return true;
  }
  switch (virtualKey) {
    case kVkPrior:
      MoveBySteps(0, -10);
      break;
    case kVkNext:
      MoveBySteps(0, 10);
      break;
    case kVkEnd:
      MoveBySteps(0, RowCount());
      break;
    case kVkHome:
      MoveBySteps(0, -RowCount());
      break;
    case kVkLeft:
    case kVkRight: {
      const int col = Col(), row = Row();
      MoveBySteps(virtualKey == kVkLeft ? -1 : 1, 0);
      // Left or Right that cannot move the cursor goes to the cell as an edit key instead.
      if (Col() == col && Row() == row) EditCell(col, row, virtualKey << 8, 0);
      break;
    }
    default:  // Up and Down
      if (modifiers != kCtrl) MoveBySteps(0, virtualKey == kVkUp ? -1 : 1);
      break;
  }
  return true;
}

void cmcSheetModel::KeyUp() { ReportCurrentCell(); }

void cmcSheetModel::KeyPress(int character) { EditCell(Col(), Row(), character, 0); }

bool cmcSheetModel::MouseDown(Button button, int x, int y, uint8_t modifiers) {
  heldModifiers_ = modifiers;
  const cmcSheetCoord at = OwnerOf(layout_.MouseCoord(x, y).col, layout_.MouseCoord(x, y).row);
  if (button != Button::kRight) {
    // The click moves the cursor first; dragging on from it extends the selection.
    if (at.col >= 0) MoveTo(at.col, at.row);
    extendingByMouse_ = true;
    return false;
  }
  if (cursor_.MultiActive()) return true;
  if (at.col < 0 || !MoveTo(at.col, at.row)) return false;
  UpdatePopupMenu(false);
  return true;
}

void cmcSheetModel::MouseUp(Button button) {
  ReportCurrentCell();
  extendingByMouse_ = false;
  // In a popup, releasing the left button activates the cell under the cursor, which answers the
  // popup.
  if (popup_ && button == Button::kLeft) EditCell(Col(), Row(), cmcCellCapsule::kKeyActivate, 0);
}

void cmcSheetModel::MouseMove(int x, int y) {
  // Hover moves the cursor only in popups or while the mouse extends a selection, once per new
  // cell and never while the editor is open.
  if (!popup_ && !extendingByMouse_) return;
  const cmcSheetCoord at = layout_.MouseCoord(x, y);
  if (at == lastMouseCell_) return;
  lastMouseCell_ = at;
  const cmcSheetCoord owner = OwnerOf(at.col, at.row);
  if (!editorShown_ && owner.col >= 0) MoveTo(owner.col, owner.row);
}

void cmcSheetModel::DoubleClick(int x, int y) {
  const cmcSheetCoord at = layout_.MouseCoord(x, y);
  const int fixedCols = layout_.FixedCols(), fixedRows = layout_.FixedRows();
  if (def_.GetStyle().colSizing) {
    // With column sizing on, a double click within 4 px of a column's left border fits the nearest
    // visible column to its left, within 4 px of its right border fits that column, and just right
    // of the last visible column fits that one.
    if (at.col >= fixedCols && at.row >= 0 && SizingRow(y) >= 0) {
      const cmcSheetRect r = layout_.CellRect(at.col, at.row);
      if (x - r.left <= 4) {
        for (int k = at.col - 1; k >= fixedCols; --k)
          if (layout_.ColWidth(k) > 0) {
            FitColumn(k);
            break;
          }
      } else if (r.right - 1 - x <= 4) {
        FitColumn(at.col);
      }
    } else if (at.col < 0 && SizingRow(y) >= 0) {
      int lastCol = ColCount() - 1;
      while (lastCol >= 0 && layout_.ColWidth(lastCol) == 0) --lastCol;
      const cmcSheetRect r = layout_.CellRect(lastCol, fixedRows > 0 ? fixedRows - 1 : SizingRow(y));
      if (!r.Empty() && y >= r.top && y < r.bottom && x >= r.right - 1 && x - (r.right - 1) <= 4) FitColumn(lastCol);
    }
  }
  const cmcSheetCoord owner = OwnerOf(at.col, at.row);
  if (owner.col == Col() && owner.row == Row()) EditCell(Col(), Row(), cmcCellCapsule::kKeyActivate, 0);
}

void cmcSheetModel::Wheel(int delta) {
  // wheelStep_ is 2 for a turn down and 1 for up. MoveTo clears it whenever it tests the move, so
  // the report here runs only when no move was tried, at the first or last row.
  wheelStep_ = delta <= 0 ? 2 : 1;
  const int row = Row() + (wheelStep_ == 2 ? 1 : -1);
  if (row >= 0 && row < RowCount()) MoveTo(Col(), row);
  if (wheelStep_ != 0) {
    wheelStep_ = 0;
    ReportCurrentCell();
  }
}

void cmcSheetModel::TimedScroll(int dx, int dy) { MoveBySteps(dx, dy); }

void cmcSheetModel::ScrollTo(int leftCol, int topRow) {
  const bool colMoved = layout_.SetLeftCol(leftCol);
  const bool rowMoved = layout_.SetTopRow(topRow);
  if (colMoved || rowMoved) Scrolled();
}

void cmcSheetModel::Scrolled() {
  view_.Scrolled();
  if (events_ && !building_) events_->SendText(kEvMchWinRaise, "");
}

void cmcSheetModel::SetClientSize(int width, int height) {
  // A current cell in view stays in view when the area shrinks (a pane made smaller).
  const bool shown = Col() >= 0 && Row() >= 0 && !layout_.CellRect(Col(), Row()).Empty();
  layout_.SetClientSize(width, height);
  if (shown) layout_.ScrollIntoView(Col(), Row());
  view_.Scrolled();
}

void cmcSheetModel::FocusChanged(bool focused) {
  focused_ = focused;
  if (focused) {
    UpdatePopupMenu(true);
  } else {
    menuName_.clear();
    menuCell_ = {};
    view_.SetPopupMenu("");
    AnnounceEditMenu();
    Announce(kEvRefreshMenus);
  }
  for (int r = 0; r < RowCount(); ++r)
    for (int k = 0; k < ColCount(); ++k)
      if (cursor_.Selected(k, r) || cursor_.LineHighlighted(k, r)) view_.Repaint(k, r);
}

void cmcSheetModel::Clicked() {
  if (events_) events_->SendText(kEvMchWinRaise, "");
}

// ---- editing ----

void cmcSheetModel::PrepareCapsule(cmcCellCapsule& c, int col, int row) {
  // Reset clears what an earlier answer left. The thunks let the answer repaint matching cells or
  // reopen the editor on this sheet.
  c.Reset();
  c.grid = grid_;
  c.cell = &def_.CellAt(col, row);
  const cmcSheetRect r = layout_.CellRect(col, row);
  rect_ = {r.left, r.top, r.right, r.bottom};
  c.rect = &rect_;
  c.parent = parent_.get();
  c.repaint = &cmcSheetModel::RepaintThunk;
  c.repaintContext = this;
  c.reopenEditor = &cmcSheetModel::ReopenEditorThunk;
  c.reopenEditorContext = this;
  c.state = static_cast<uint8_t>((col == Col() && row == Row() ? cmcCellCapsule::kCurrent : 0) |
                                 (options_.printing ? cmcCellCapsule::kPrinting : 0));
  c.sheet = this;
  // In a multi-selection the range runs between the indices in the first scrolling column at the
  // anchor's row and at the cursor's row: indices 12 and 7 give 7 to 12.
  if (cursor_.MultiActive()) {
    c.multiSelection = cmcCellCapsule::kMultiActive;
    const int k = std::min(layout_.FixedCols(), ColCount() - 1);
    const int32_t a = def_.CellAt(k, std::max(cursor_.SelectionAnchor().row, 0)).index;
    const int32_t b = def_.CellAt(k, Row()).index;
    c.rangeLow = std::min(a, b);
    c.rangeHigh = std::max(a, b);
  }
}

uint8_t cmcSheetModel::EditCell(int col, int row, int32_t keyCode, int32_t commandArgument,
                                const std::optional<std::string>& text) {
  if (!built_ || col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return 0;
  cmcCellCapsule c;
  PrepareCapsule(c, col, row);
  c.keyCode = keyCode;
  c.commandArgument = commandArgument;
  if (text) {
    c.inputKind = cmcCellCapsule::kInputText;
    c.keyCode = 0;
    c.inputText = *text;
  }

  // A popup answers only Enter or activation: the reply starts as a copy of the parent capsule,
  // takes this cell's capsule as its parent, and the popup hides after the answer.
  if (popup_) {
    if (keyCode != cmcCodecCommon::kKeyEnter && keyCode != cmcCellCapsule::kKeyActivate) return 0;
    cmcCellCapsule reply;
    if (parent_) reply.CopyFrom(*parent_);
    reply.parent = &c;
    reply.inputKind = cmcCellCapsule::kInputPopupAnswer;
    const uint8_t result = answer_(reply, true);
    view_.HidePopup();
    return result;
  }

  uint8_t result = 0;
  std::string refusal;
  // The answer repeats while it sets a repeat key, waiting 30, 24, 18, 12 and 6 ms after the first
  // five answers and not at all after that. A jump moves the cursor, and later repeats and editors
  // use the new cell. The first refusal given is kept.
  for (int delay = kFirstRepeatDelayMs;; delay -= kRepeatDelayStepMs) {
    result = answer_(c, true);
    if (text && refusal.empty()) refusal = c.refusal;
    if (c.jump.set && MoveToBinding(c.jump.category, c.jump.label, c.jump.index)) {
      col = Col();
      row = Row();
    }
    if (result == cmcCodecCommon::kResultPopup) cursor_.ClearMulti();
    if (result == cmcCodecCommon::kResultEditor) OpenEditor(col, row, c.outputText, c.selStart, c.selLength);
    if (c.repeatKey == 0) break;
    const int32_t repeatKey = c.repeatKey;
    if (delay >= 1) {
      view_.RepaintNow();
      if (waiter_) waiter_->Wait(static_cast<uint32_t>(delay));
    }
    const uint8_t multi = c.multiSelection;
    PrepareCapsule(c, col, row);
    c.multiSelection = multi;
    c.keyCode = repeatKey;
  }

  // An answer asking for the range selects every cell with the current label and an index from low
  // to high, anchored at the row holding the range's other end: at index 12 in 7 to 12, the anchor
  // is the row with index 7, or the current row if none has it.
  if (MultiSelectMode() != 0 && (c.multiSelection & cmcCellCapsule::kMultiApplyRange)) {
    const cmcCellObj& current = def_.CellAt(Col(), Row());
    const uint32_t label = current.label;
    const int32_t low = c.rangeLow, high = c.rangeHigh;
    const int32_t anchorIndex = current.index == low ? high : low;
    int anchorRow = Row();
    for (int r = 0; r < RowCount(); ++r)
      if (def_.CellAt(Col(), r).label == label && def_.CellAt(Col(), r).index == anchorIndex) {
        anchorRow = r;
        break;
      }
    cursor_.SelectWhere(
        [&](int k, int r) {
          const cmcCellObj& cell = def_.CellAt(k, r);
          return cell.label == label && cell.index >= low && cell.index <= high;
        },
        anchorRow);
  } else {
    cursor_.SelectCurrent();
  }
  // A typed text the cell kept its value against: the status bar says why.
  if (!refusal.empty() && events_)
    events_->SendText(kEvStatusText, kClWindowTextColour, kClBtnFace, cmcCodecCommon::RefusalMessage(*text, refusal));
  Announce(kEvRefreshMenus);
  return result;
}

void cmcSheetModel::ChooseMenuItem(int32_t label) { EditCell(Col(), Row(), 0, label); }

void cmcSheetModel::OpenEditor(int col, int row, const std::string& text, int selStart, int selLength) {
  // The editor's cell is kept even when its rectangle is empty, but nothing shows then.
  cursor_.ClearMulti();
  MoveTo(col, row);
  editorCell_ = {col, row};
  if (EditorRect().Empty()) return;
  editorShown_ = true;
  editorText_ = text;
  view_.OpenEditor(col, row, text, selStart, selLength);
}

cmcSheetRect cmcSheetModel::EditorRect() const {
  if (editorCell_.col < 0) return {};
  const cmcSheetRect cell = layout_.CellRect(editorCell_.col, editorCell_.row);
  // The editor is one line high inside the cell less its bottom pixel, placed by VAlign: a cell
  // from 100 to 121 has 20 inner pixels, and a 14 px line with VAlign 1 runs from 103 to 117; 2
  // puts it at the bottom, anything else at the top.
  const int inner = cell.bottom - cell.top - 1;
  if (cell.Width() < 1 || inner <= 0) return {};
  const cmcCellObj& c = def_.CellAt(editorCell_.col, editorCell_.row);
  const int line = options_.measure ? options_.measure->LineHeight(FontOf(c)) : inner;
  if (line >= inner) return {cell.left, cell.top, cell.right, cell.top + inner};
  const int top = c.VAlign() == 1 ? cell.top + (inner - line) / 2 : c.VAlign() == 2 ? cell.bottom - 1 - line : cell.top;
  return {cell.left, top, cell.right, top + line};
}

void cmcSheetModel::HideEditor() {
  if (!editorShown_) return;
  editorShown_ = false;
  view_.HideEditor();
}

bool cmcSheetModel::EditorKey(int virtualKey) {
  if (!editorShown_) return false;
  // Escape drops the edit; Return, Up, Down, Prior and Next commit it and then move, Prior and
  // Next by replaying the key with the modifiers last held.
  switch (virtualKey) {
    case kVkReturn:
    case kVkUp:
    case kVkDown:
    case kVkPrior:
    case kVkNext:
    case kVkEscape:
      break;
    default:
      return false;
  }
  if (events_) events_->SendText(kEvStatusText, kClWindowTextColour, kClBtnFace, "");
  if (virtualKey == kVkEscape) {
    HideEditor();
    return true;
  }
  CommitEditor();
  if (virtualKey == kVkUp || virtualKey == kVkDown) MoveBySteps(0, virtualKey == kVkUp ? -1 : 1);
  if (virtualKey == kVkPrior || virtualKey == kVkNext) KeyDown(virtualKey, heldModifiers_);
  return true;
}

void cmcSheetModel::CommitEditor() {
  if (!editorShown_) return;
  // The cell and text are copied and the editor hidden before EditCell, so a move inside the
  // answer (a jump) finds no open editor and does not commit again.
  const cmcSheetCoord at = editorCell_;
  const std::string text = editorText_;
  HideEditor();
  EditCell(at.col, at.row, cmcCodecCommon::kKeyEnter, 0, text);
}

// ---- columns ----

int cmcSheetModel::SizingRow(int y) const {
  // A sheet without fixed rows has no header to size its columns in: any row serves.
  const int row = layout_.MouseCoord(0, y).row;
  return row >= 0 && (row < layout_.FixedRows() || layout_.FixedRows() == 0) ? row : -1;
}

int cmcSheetModel::SizingColumn(int x, int y) const {
  if (!built_ || !def_.GetStyle().colSizing) return -1;
  const int row = SizingRow(y);
  if (row < 0) return -1;
  const cmcSheetCoord at = layout_.MouseCoord(x, y);
  // Past the last column the search starts at the last column; the border is the one right of this
  // column or of the one on its left, within kSizingMargin.
  const int col = at.col >= 0 ? at.col : ColCount() - 1;
  // The border on the right of this column, or of the one on its left.
  for (int c = col; c >= 0 && c >= col - 1; --c) {
    const cmcSheetRect r = layout_.CellRect(c, row);
    if (!r.Empty() && std::abs(x - r.right) <= kSizingMargin) return c;
  }
  return -1;
}

void cmcSheetModel::ResizeColumn(int col, int width) {
  layout_.SetColWidth(col, width);
  layout_.ApplyWidthLimits();
  view_.LayoutChanged();
}

void cmcSheetModel::FitColumn(int col) {
  if (col < 0 || col >= ColCount()) return;
  std::vector<cmcSheetLayout::FitText> texts;
  for (int r = 0; r < RowCount(); ++r) {
    const cmcCellObj& cell = def_.CellAt(col, r);
    // Fixed rows count their own text unless the next cell joins it, so a caption spreading over
    // later columns does not widen this one; other rows count the answered text, and hidden rows
    // are left out.
    if (r < layout_.FixedRows()) {
      const bool nextJoined = col + 1 < ColCount() && (def_.CellAt(col + 1, r).layout & cmcCellObj::kJoined);
      if (!nextJoined) texts.push_back({cell.CellText(), &FontOf(cell)});
    } else if (RowShown(r)) {
      texts.push_back({CellText(col, r), &FontOf(cell)});
    }
  }
  layout_.FitColumn(col, texts, *options_.measure, options_.printScale);
  layout_.ApplyWidthLimits();
  view_.LayoutChanged();
}

// ---- the window and the application ----

void cmcSheetModel::UpdatePopupMenu(bool force) {
  if (options_.printing || !focused_ || building_) return;
  const cmcSheetCoord at{Col(), Row()};
  // The menu changes only when the cursor's cell names a different, non-empty menu or when forced,
  // so a cell without one keeps the previous menu; the refresh is announced either way.
  if (!force && at == menuCell_) return;
  menuCell_ = at;
  const std::string name(def_.CellAt(at.col, at.row).PopupMenuName());
  if (force || (!name.empty() && name != menuName_)) {
    menuName_ = name;
    view_.SetPopupMenu(name);
    AnnounceEditMenu();
  }
  Announce(kEvRefreshMenus);
}

void cmcSheetModel::AnnounceEditMenu() {
  if (!events_) return;
  const auto self = reinterpret_cast<intptr_t>(this);
  events_->Send(kEvClearSubmenu, self, CL_Menu_Edit_Top);
  if (!menuName_.empty()) events_->SendText(kEvFillSubmenu, self, CL_Menu_Edit_Top, menuName_);
}

uint32_t cmcSheetModel::CaptionedLabel(int col, int row) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return kNoLabel;
  // A listed cell has a label below kNoLabel other than 0; a heading has a category and label at
  // or beyond the none values and shows text.
  const auto listed = [&](int c, int r) {
    const uint32_t label = def_.CellAt(c, r).label;
    return label < kNoLabel && label != 0;
  };
  const auto heading = [&](int c, int r) {
    const cmcCellObj& cell = def_.CellAt(c, r);
    return cell.category >= kNoCategory && cell.label >= kNoLabel && !CellText(c, r).empty();
  };
  // A listed cell names itself only in the fixed area. A heading names the first listed cell to
  // its right before another heading, else the first shown listed cell below it, before another
  // heading, that has no heading to its left in its row.
  if (listed(col, row))
    return col < layout_.FixedCols() || row < layout_.FixedRows() ? def_.CellAt(col, row).label : kNoLabel;
  if (!heading(col, row)) return kNoLabel;
  for (int c = col + 1; c < ColCount() && !heading(c, row); ++c)
    if (listed(c, row)) return def_.CellAt(c, row).label;
  for (int r = row + 1; r < RowCount() && !heading(col, r); ++r) {
    if (!RowShown(r) || !listed(col, r)) continue;
    bool named = false;
    for (int c = 0; c < col && !named; ++c) named = heading(c, r);
    if (!named) return def_.CellAt(col, r).label;
  }
  return kNoLabel;
}

void cmcSheetModel::ReportCurrentCell() {
  if (!built_ || building_) return;
  cmcCellCapsule c;
  PrepareCapsule(c, Col(), Row());
  view_.ReportCurrentCell(c);
}

void cmcSheetModel::Announce(uint8_t code, intptr_t argument) {
  if (events_) events_->Send(code, 0, argument);
}

void cmcSheetModel::RepaintThunk(void* self, cmcCellCapsule& probe, int flags) {
  static_cast<cmcSheetModel*>(self)->RepaintMatching(probe, flags);
}

void cmcSheetModel::ReopenEditorThunk(void* self, cmcCellCapsule& capsule) {
  auto* model = static_cast<cmcSheetModel*>(self);
  model->OpenEditor(model->Col(), model->Row(), capsule.outputText, capsule.selStart, capsule.selLength);
}

void cmcSheetModel::OnEvent(cmcEvent& event) {
  if (event.code == kEvCommitEdit) {
    CommitEditor();
    return;
  }
  if (event.code == kEvAskPopupCell) {
    // Only an ask from this sheet is answered, with a copy of the current cell kept in askedCell_
    // so the address sent stays valid after the handler returns.
    if (event.mode != cmcEvMode::Asked || event.sender != reinterpret_cast<intptr_t>(this) || !built_) return;
    askedCell_.CopyCell(def_.CellAt(Col(), Row()));
    events_->Answer(reinterpret_cast<intptr_t>(&askedCell_), 0);
    return;
  }
  // Each refresh event becomes a probe cell and one flag bit for RepaintMatching: a refresh of row
  // n uses bit 3 with index n.
  cmcCellObj probeCell;
  probeCell.category = 0;
  probeCell.label = 0;
  int flag = -1;
  switch (event.code) {
    case kEvRefreshLiveCells:
      flag = 5;
      break;
    case kEvRefreshCategory:
      probeCell.category = static_cast<uint32_t>(event.argument);
      flag = 1;
      break;
    case kEvRefreshLabel:
      probeCell.label = static_cast<uint32_t>(event.argument);
      flag = 2;
      break;
    case kEvRefreshRow:
    case kEvRefreshRowsUpTo:
    case kEvRefreshRowsFrom:
      probeCell.index = static_cast<int32_t>(event.argument);
      flag = event.code == kEvRefreshRow ? 3 : event.code == kEvRefreshRowsUpTo ? 7 : 6;
      break;
    default:
      return;
  }
  cmcCellCapsule probe;
  probe.cell = &probeCell;
  RepaintMatching(probe, 1 << flag);
}

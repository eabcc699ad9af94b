/*
 * Turns a sheet key into printed pages. Print builds the sheet with the print font and the row
 * plan, lays out the frame, and splits columns and rows into page bands upright and, when allowed,
 * turned. It then walks the bands, rebuilding the sheet with a smaller font where a page overflows
 * the inner frame, and hands each page to a Pages receiver with the sheet as built at that moment.
 * Render rebuilds a sheet from a kept record, and Paint draws the frame and then the cells.
 */
#include "print/cmcSheetPrinter.h"

#include <algorithm>
#include <vector>

#include "print/cmcPageSplit.h"
#include "print/cmcPrintCanvas.h"

namespace {

// The columns (rows) a page shows: the fixed ones, then its own.
std::vector<int> Shown(int fixed, int first, int count) {
  // The fixed indexes come first so every page repeats them; for example fixed 2, first 5 and
  // count 3 give 0, 1, 5, 6, 7.
  std::vector<int> shown;
  for (int i = 0; i < fixed; ++i) shown.push_back(i);
  for (int i = first; i < first + count; ++i) shown.push_back(i);
  return shown;
}

// Printing shows the warning and error marks, sized by the cell.
constexpr cmcCellPaintPlan::View kPrintView{.markWidth = 1};

}  // namespace

std::shared_ptr<cmcSheetModel> cmcSheetPrinter::Build(const std::string& key, int fontHeight,
                                                      cmcPrintRows::Plan* plan) const {
  // A sheet is built afresh for each font: a rebuild of the same sheet would carry its
  // counters on, and the cells that count with them would print other indexes.
  std::shared_ptr<cmcSheetModel> sheet = setup_.sheets(key, {.measure = setup_.measure,
                                                             .fixedFontHeight = fontHeight,
                                                             .printing = true,
                                                             .printScale = setup_.page.PrintScale(),
                                                             .printerFontPoints = setup_.fontPoints,
                                                             .printerResolutionRatio = setup_.page.ResolutionRatio()});
  // A key that names no sheet is returned as it came, and Print and Render then print nothing.
  if (!sheet) return sheet;
  cmcPrintRows::Plan rows = cmcPrintRows::Of(*sheet, setup_.allRows);
  // The rows are hidden on the sheet before the plan is moved out, so the sheet handed on already
  // lacks them.
  cmcPrintRows::Apply(rows, *sheet);
  if (plan) *plan = std::move(rows);
  return sheet;
}

cmcSheetRect cmcSheetPrinter::Area(bool landscape) const {
  if (!landscape) return setup_.area;
  const dst_PrintMetrics& page = setup_.page;
  const cmcSheetRect& a = setup_.area;
  // The turned area keeps each margin: a 1000 by 1400 page with area {50, 60, 950, 1340} turns to
  // {50, 60, 1350, 940}, still 50 on the right and 60 at the bottom.
  return {a.left, a.top, page.pageHeight - (page.pageWidth - a.right), page.pageWidth - (page.pageHeight - a.bottom)};
}

cmcPageFrame cmcSheetPrinter::Frame(const cmcSheetModel& sheet, bool landscape) const {
  const cmcCellObj& basic = sheet.Def().BasicCell();
  // A basic cell without a font falls back to a default cmcCellFont, sized to the frame font
  // points for the page.
  const cmcCellFont font =
      cmcPageFrame::Font(basic.font ? *basic.font : cmcCellFont(), setup_.frameFontPoints, setup_.page);
  return cmcPageFrame::Lay(Area(landscape), {sheet.Title(), setup_.program, setup_.maker, setup_.identity}, font,
                           *setup_.measure);
}

cmcPageFrame cmcSheetPrinter::Numbered(const cmcPageFrame& frame, int number, int pages) const {
  cmcPageFrame numbered = frame;
  // Numbering a copy leaves the unnumbered frame reusable for each page.
  numbered.Number(number, pages, setup_.pageNumber, *setup_.measure);
  return numbered;
}

cmcSheetRect cmcSheetPrinter::Content(const cmcSheetModel& sheet, const dst_Preview& page, int left, int top) {
  const cmcSheetLayout& layout = sheet.Layout();
  // Starts empty at (left, top) and grows right by each shown column's width and down by each
  // shown row's height.
  cmcSheetRect content{left, top, left, top};
  for (const int k : Shown(layout.FixedCols(), page.firstCol, page.colCount)) content.right += layout.ColWidth(k);
  for (const int r : Shown(layout.FixedRows(), page.firstRow, page.rowCount)) content.bottom += layout.RowHeight(r);
  return content;
}

int cmcSheetPrinter::Print(const std::string& key, Pages* pages) {
  int fontHeight = setup_.page.FontHeight(setup_.fontPoints);
  cmcPrintRows::Plan plan;
  std::shared_ptr<cmcSheetModel> sheet = Build(key, fontHeight, &plan);
  if (!sheet || sheet->Def().GetStyle().noPrint) return 0;
  // A sheet is dropped only when nothing prints and something was hidden; a sheet with no
  // non-fixed rows at all still prints.
  if (setup_.leaveOutEmptySheets && plan.rowsLeft == 0 && plan.rowsLeftOut > 0) return 0;

  // Upright unless turned pages take fewer.
  struct Split {
    cmcPageFrame frame;
    std::vector<int> cols, rows;
    size_t Pages() const { return cols.size() * rows.size(); }
  };
  // The frame depends on the orientation, so each trial lays it out again; the may-start flags
  // keep a heading with its first row and a units column with its values.
  const auto split = [&](bool landscape) {
    Split s{Frame(*sheet, landscape), {}, {}};
    s.cols = cmcPageSplit::Columns(*sheet, s.frame.inner.Width(), plan.colMayStart);
    s.rows = cmcPageSplit::Rows(*sheet, s.frame.inner.Height(), plan.rowMayStart);
    return s;
  };
  Split chosen = split(false);
  bool landscape = false;
  // Turning is tried only when upright needs more than one page, and kept only for strictly fewer;
  // for example 2 column bands by 3 row bands (6) against 1 by 4 (4) picks turned, and a tie stays
  // upright.
  if (setup_.turn && chosen.Pages() > 1) {
    Split turned = split(true);
    if (turned.Pages() < chosen.Pages()) {
      chosen = std::move(turned);
      landscape = true;
    }
  }
  const cmcSheetRect& inner = chosen.frame.inner;

  int count = 0;
  // Row bands are the outer loop, so pages run across a row band's column bands and then down.
  int firstRow = sheet->Layout().FixedRows();
  for (const int rows : chosen.rows) {
    int firstCol = sheet->Layout().FixedCols();
    for (const int cols : chosen.cols) {
      dst_Preview page{.key = key,
                       .frame = Area(landscape),
                       .content = {},
                       .firstCol = firstCol,
                       .firstRow = firstRow,
                       .colCount = cols,
                       .rowCount = rows,
                       .fontHeight = fontHeight,
                       .landscape = landscape};
      // The bands stay as first split; only the font shrinks. For example fontHeight -83 and
      // content 1200 high in a 1000-high inner frame give scale 0.833 and shrunk int(-69.2) = -69.
      for (int fit = 0;; ++fit) {
        page.content = Content(*sheet, page, inner.left, inner.top);
        const int width = page.content.Width(), height = page.content.Height();
        if (fit == kMaxFits || (width <= inner.Width() && height <= inner.Height())) break;
        const double scale = std::min(static_cast<double>(inner.Height()) / std::max(height, 1),
                                      static_cast<double>(inner.Width()) / std::max(width, 1));
        // Truncated toward zero the (negative) height always shrinks; a font shrunk to
        // nothing stays as it was.
        const int shrunk = static_cast<int>(fontHeight * scale);
        // A scale small enough to truncate the height to 0 leaves the font and the page as they
        // are.
        if (shrunk >= 0) break;
        fontHeight = shrunk;
        // The rebuilt sheet replaces the one the later pages use; no plan is asked for, so the
        // page breaks found before stay.
        sheet = Build(key, fontHeight);
      }
      page.fontHeight = fontHeight;
      // Cancellation is checked before each page is handed on, so the count returned is the pages
      // already delivered.
      if (pages && pages->Cancelled()) return count;
      if (pages) pages->Page(*sheet, page, chosen.frame);
      ++count;
      firstCol += cols;
    }
    firstRow += rows;
  }
  return count;
}

void cmcSheetPrinter::Render(const dst_Preview& page, int number, int pages, cmcPrintCanvas& canvas) {
  // Built with the kept font height so the page draws as it was laid out; a key that names no
  // sheet now draws nothing.
  const std::shared_ptr<cmcSheetModel> sheet = Build(page.key, page.fontHeight);
  if (sheet) Paint(*sheet, page, Numbered(Frame(*sheet, page.landscape), number, pages), canvas);
}

void cmcSheetPrinter::Paint(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame,
                            cmcPrintCanvas& canvas) {
  frame.Paint(canvas);
  const cmcSheetLayout& layout = sheet.Layout();
  const std::vector<int> cols = Shown(layout.FixedCols(), page.firstCol, page.colCount);
  int y = frame.inner.top;
  for (const int r : Shown(layout.FixedRows(), page.firstRow, page.rowCount)) {
    const int height = layout.RowHeight(r);
    int x = frame.inner.left;
    for (const int k : cols) {
      const int width = layout.ColWidth(k);
      // Cells with no width or height draw nothing, and x and y advance by their zero size.
      if (width > 0 && height > 0) canvas.Cell(sheet.PaintPlan(k, r, kPrintView, {x, y, x + width, y + height}));
      x += width;
    }
    y += height;
  }
}

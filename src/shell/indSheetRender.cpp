/*
 * Renders overlay sheets as text without a window. Visit builds a sheet through the maker and
 * records it as the current sheet. It scans the sheet's cells for a memory channel window cell,
 * then listens for events only while the caller's visitor runs. ForEachRow and Render are built on
 * Visit, and Table joins Render's rows into text. Send and OnEvent depend on sheet_ and mchWin_,
 * which hold values only during a visit; outside one they are null and false.
 */
#include "shell/indSheetRender.h"

#include <algorithm>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/indActiveCell.h"
#include "channel/datChBank.h"
#include "channel/sheets/indMchWin.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/cmcFixedMeasure.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/cmcSheetRef.h"
#include "shell/indMain.h"

namespace {

// Each newline, carriage return and tab becomes a blank, so a cell text or caption cannot break
// the tab-separated lines Table writes.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

}  // namespace

indSheetRender::indSheetRender(indMain& main, cmcGTex& overlay, cmcEvMan& events, indActiveCell& dispatch,
                               const cmcTextMeasure* measure)
    : main_(main), overlay_(overlay), events_(events), dispatch_(dispatch), measure_(measure) {}

void indSheetRender::OnEvent(cmcEvent& event) {
  // Only a window sheet under visit gets an answer: the value BankFirst gives for bank 0 of a
  // channel bank over the working and initial images.
  if (event.mode == cmcEvMode::Asked && event.code == kEvAskMchBank && mchWin_)
    events_.Answer(0, datChBank(&main_.Working(), &main_.Initial()).BankFirst(0));
}

uint8_t indSheetRender::Send(cmcCellCapsule& request) {
  // The dispatch asks the view for its bank only on requests from a sheet.
  request.sheet = sheet_;
  return dispatch_.Dispatch(request, false);
}

void indSheetRender::ForEachRow(std::string_view ref, const std::function<void(cmcSheetModel&, int)>& row) {
  Visit(ref, [&](cmcSheetModel& sheet) {
    for (int r = 0; r < sheet.RowCount(); ++r)
      if (sheet.RowShown(r)) row(sheet, r);
  });
}

void indSheetRender::Visit(std::string_view ref, const std::function<void(cmcSheetModel&)>& visit) {
  // Each sheet is made of its kind, as the desktop makes it: a bank sheet answers its
  // bank itself.
  const cmcFixedMeasure fixed;
  // With no measure given, a local fixed measure is used; it lives until this call returns, which
  // covers the maker, the sheet and the visitor.
  const cmcTextMeasure& measure = measure_ ? *measure_ : fixed;
  const indSheetMaker maker = Maker(measure);
  const indSheetMaker::Sheet made = maker.Open(std::string(ref), *this);
  cmcSheetModel& sheet = *made.model;
  sheet_ = &sheet;
  mchWin_ = false;
  // The scan stops at the first window cell, and mchWin_ stays true until the visit ends.
  for (int r = 0; r < sheet.RowCount() && !mchWin_; ++r)
    for (int k = 0; k < sheet.ColCount() && !mchWin_; ++k) mchWin_ = indMchWin::IsWindowCell(sheet.Def().CellAt(k, r));
  // The event subscription covers only the visitor call, so the bank question is answered for this
  // sheet alone.
  events_.Listen<&indSheetRender::OnEvent>(this);
  visit(sheet);
  events_.Unlisten<&indSheetRender::OnEvent>(this);
  sheet_ = nullptr;
  mchWin_ = false;
}

indSheetMaker indSheetRender::Maker(const cmcTextMeasure& measure) {
  return indSheetMaker({.overlay = overlay_,
                        .events = events_,
                        .image = main_.Working(),
                        .defaults = main_.Initial(),
                        .answer = [this](cmcCellCapsule& c, bool act) { return dispatch_.Dispatch(c, act); },
                        .model = [this] { return main_.SheetModel(); },
                        .measure = measure});
}

indSheetRender::Rows indSheetRender::Render(std::string_view ref, const CellVisitor& visit) {
  Rows rows;
  ForEachRow(ref, [&](cmcSheetModel& sheet, int r) {
    std::vector<std::string> row;
    for (int k = 0; k < sheet.ColCount(); ++k) {
      row.push_back(OneLine(sheet.CellText(k, r)));
      // The visitor sees every column, including trailing empty cells that are dropped just after.
      if (visit) visit(sheet.Def().CellAt(k, r), row.back());
    }
    while (!row.empty() && row.back().empty()) row.pop_back();
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<indSheetRender::TreeSheet> indSheetRender::TreeSheets() {
  indTreeModel tree(overlay_);
  tree.Build();
  tree.ApplyFilter(indTreeModel::FilterFor(main_));
  tree.AppendModelName(main_.ModelType());
  std::vector<TreeSheet> sheets = tree.Sheets();
  for (TreeSheet& sheet : sheets) sheet.caption = OneLine(sheet.caption);
  return sheets;
}

std::string indSheetRender::Table(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    // The tab goes only between cells, so cells "a" and "b" give "a\tb\n" and an empty row gives
    // "\n".
    for (size_t k = 0; k < row.size(); ++k) text += (k ? "\t" : "") + row[k];
    text += '\n';
  }
  return text;
}

// The walk over every sheet of the tree on all four model types, in user and maker
// reserve mode, first in English and then in German: a text that fits its cell in
// English must fit it in German too. German words run longer, and a column sized by an
// English-width caption ("Value" against "Wert") cuts the German value it heads. Texts
// that overflow in English as well are the sheet layout's to size, not the
// translation's, and are left out here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "sheet/ui/cuiSheet.h"
#include "support/DesktopRig.h"

namespace {

constexpr int kGerman = 1;
// A left-aligned text starts 4 pixels into its cell; a right-aligned one ends 4 pixels
// before the cell's end.
constexpr int kTextInset = 4;

// A cell of a sheet: the sheet's reference, column and row.
using CellAt = std::tuple<std::string, int, int>;

struct Shown {
  std::string text;
  int width;  // of the widest line
  int cellWidth;
  bool Fits() const { return width + kTextInset <= cellWidth; }
};

// Every non-empty text of every tree sheet, as the sheet pane sizes it.
std::map<CellAt, Shown> EveryText(DesktopRig& rig) {
  indSheetHost& host = rig.Host();
  const cmcTextMeasure& measure = rig.window->Sheet()->Measure();
  std::vector<std::string> sheets;
  for (const auto& node : host.Tree()->Nodes())
    if (!node.Target().empty()) sheets.push_back(node.Target());
  std::map<CellAt, Shown> texts;
  for (const std::string& ref : sheets) {
    host.OpenSheet(ref);
    rig.Settle();
    if (!host.Current()) {
      ADD_FAILURE() << ref << " does not open";
      continue;
    }
    cmcSheetModel& sheet = *host.Current()->model;
    for (int row = 0; row < sheet.RowCount(); ++row) {
      if (!sheet.RowShown(row)) continue;
      for (int col = 0; col < sheet.ColCount(); ++col) {
        const cmcSheetRect cell = sheet.Layout().CellRect(col, row);
        std::string text = sheet.CellText(col, row);
        if (text.empty() || cell.right <= cell.left) continue;
        const int width = measure.TextExtent(text, sheet.FontAt(col, row)).width;
        texts[{ref, col, row}] = {std::move(text), width, cell.right - cell.left};
      }
    }
  }
  return texts;
}

TEST(TreeWalk, GermanTextsFitWhereTheEnglishOnesDo) {
  for (const int type : {0, 1, 2, 3}) {
    for (const bool maker : {false, true}) {
      SCOPED_TRACE("model type " + std::to_string(type) + (maker ? ", maker reserve mode" : ""));
      DesktopRig rig;
      rig.p.environ.Set(indSetting::PHelpView, 0);
      rig.Build();
      rig.p.main.ChangeModelType(type, true);
      if (maker) rig.window->EnterModes({"rx93kit", "/ZlkMakr"});
      rig.Settle();
      const std::map<CellAt, Shown> english = EveryText(rig);
      ASSERT_TRUE(rig.p.program.LanguageSwitch().Switch(kGerman));
      rig.Settle();
      for (const auto& [at, german] : EveryText(rig)) {
        const auto en = english.find(at);
        if (german.Fits() || en == english.end() || !en->second.Fits()) continue;
        const auto& [ref, col, row] = at;
        ADD_FAILURE() << ref << " column " << col << " row " << row << ": '" << german.text << "' is " << german.width
                      << " px in a cell of " << german.cellWidth << " px; English '" << en->second.text << "' fits";
      }
    }
  }
}

}  // namespace

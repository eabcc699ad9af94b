// The layout check (ctest label "layout"): every sheet the program shows, built as
// the desktop builds it with the screen's text measure, gives each text it shows room.
// Each model type's initial image is opened in each mode (user, dealer, maker reserve,
// both) and every sheet of that tree is checked; then the sheets
// of the other windows (memory channel window, information box, language dialog,
// choosers, palette, flag-bits editor). A value column narrower than its values, a row
// lower than its text, a joined text wider than its cells or a display character drawn
// over its cell's edge fails with the cell.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cell/indActiveCell.h"
#include "cell/indCellHandlers.h"
#include "image/cmcImageMap.h"
#include "sheet/cmcFlagBitsEditor.h"
#include "sheet/cmcSegmentTextEditor.h"
#include "sheet/cmcSheetLayoutCheck.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/cmcSheetRef.h"
#include "sheet/ui/cuiQtMeasure.h"
#include "shell/indSheetRender.h"
#include "support/ProgramDir.h"
#include "support/QtApplication.h"
#include "support/RecordingSheetView.h"
#include "support/TestProgram.h"

namespace {

constexpr const char* kInitialImages[] = {"RX93LMR.qcl", "RX93PMR.qcl", "RX93QPMR.qcl", "RX93DPMR.qcl"};

struct Mode {
  const char* name;
  bool extended;
  bool maker;
};
constexpr Mode kModes[] = {
    {"user", false, false}, {"dealer", true, false}, {"maker", false, true}, {"dealer and maker", true, true}};

// The choosers' sheets: every "_Style" key of the overlay that names one.
std::vector<std::string> ChooserSheets(const std::string& overlayPath) {
  std::ifstream in(overlayPath, std::ios::binary);
  std::vector<std::string> sheets;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("#GI_Sheet_Sel_") && line.ends_with("_Style"))
      sheets.push_back(line.substr(1, line.size() - 7));
  return sheets;
}

class Layout : public ::testing::Test {
 protected:
  Layout()
      : program_(dir_), render_(program_.main, program_.mainOverlay, program_.events, program_.dispatch, &measure_) {
    EnsureApp();
  }

  // The faults of one sheet of the overlay, one line each, under its reference.
  std::string Faults(const std::string& ref) {
    std::string faults;
    render_.Visit(ref, [&](cmcSheetModel& sheet) { faults = Faults(sheet); });
    return faults;
  }
  // A label without a handler yet shows a placeholder, not a value: no width is meant
  // for it.
  std::string Faults(cmcSheetModel& sheet) {
    std::vector<cmcSheetLayoutCheck::Fault> faults = cmcSheetLayoutCheck::Check(sheet);
    std::erase_if(faults, [&](const cmcSheetLayoutCheck::Fault& f) {
      return f.text == indCellHandlers::YetText(sheet.Def().CellAt(f.col, f.row).label);
    });
    return cmcSheetLayoutCheck::Describe(sheet, faults);
  }
  cmcSheetModel::Answer ValueLayer() {
    return [this](cmcCellCapsule& c, bool act) { return program_.dispatch.Dispatch(c, act); };
  }

  // The sheets of the windows the program opens besides the sheet pane: the memory
  // channel window's, the information box's, the language dialog's, the choosers',
  // the segment text editor's palette and the flag-bits editor in its header styles.
  std::string DialogFaults(int type) {
    std::string faults;
    std::vector<std::string> sheets = {type == 1 ? "GI_Sheet_Mch_Win_CONV_PMR" : "GI_Sheet_Mch_Win_CONV_LMR",
                                       "GI_Sheet_CloneInfo", "GI_Sheet_LanguageSel"};
    for (const std::string& chooser : ChooserSheets(dir_.Dir() + ProgramDir::kMainOverlay))
      if (chooser != cmcSegmentTextEditor::kPaletteSheet) sheets.push_back(chooser);
    for (const std::string& sheet : sheets) faults += Faults(sheet);

    RecordingSheetView view;
    cmcCellCapsule origin;
    const uint8_t* user = program_.main.Working().Data() + cmcImageMap::kUserChars;
    cmcSegmentTextEditor text(origin, program_.mainOverlay, {}, false, 8, {user, 32}, ValueLayer(), view);
    text.Palette().Build({.measure = &measure_});
    faults += Faults(text.Palette());
    for (int style = 0; style <= 8; ++style) {
      cmcFlagBitsEditor bits(origin, program_.mainOverlay,
                             {.first = 1, .last = style == 4 ? 17 : 8, .headerStyle = style}, ValueLayer(), view);
      bits.Sheet().Build({.measure = &measure_});
      faults += Faults(bits.Sheet());
    }
    return faults;
  }

  ProgramDir dir_;
  Program program_;
  const cuiQtMeasure measure_;
  indSheetRender render_;
};

TEST_F(Layout, EverySheetGivesEachTextRoomOnEveryModelTypeInEveryMode) {
  for (int type = 0; type < 4; ++type) {
    program_.main.ChangeModelType(type, true);
    ASSERT_FALSE(program_.main.OpenCloneFile(dir_.Dir() + kInitialImages[type], false));
    for (const Mode& mode : kModes) {
      program_.main.SetExtendedMode(mode.extended);
      program_.main.SetMakerReserveMode(mode.maker);
      for (const auto& sheet : render_.TreeSheets())
        EXPECT_EQ(Faults(sheet.ref), "") << "model type " << type << ", " << mode.name;
    }
    program_.main.SetExtendedMode(false);
    program_.main.SetMakerReserveMode(false);
    EXPECT_EQ(DialogFaults(type), "") << "model type " << type << ", the windows' sheets";
  }
}

}  // namespace

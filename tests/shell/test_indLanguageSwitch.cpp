// The change of language on the program's objects and shipped overlays, with the sheets
// open: what the switch reloads and rebuilds (menu, tree, sheet, choice texts, column
// widths, the memory channel window), what it leaves alone (the document, its modified
// flag, the sheet's place), and the language dialog's OK and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell/ChooserGrid.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "channel/sheets/indMchWin.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/cmcColumnWidthStore.h"
#include "sheet/cmcFixedMeasure.h"
#include "shell/indLanguageDialog.h"
#include "shell/indMainMenus.h"
#include "shell/indMenuModel.h"
#include "support/RecordingSheetView.h"
#include "support/TestProgram.h"

namespace {

constexpr const char* kBank0 = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";
constexpr int kEnglish = 0;
constexpr int kGerman = 1;

// Rebuilds the menu and the tool bars as the main window does, and counts the reloads.
struct RebuildingWindow : indSheetHost::Window {
  void TextsReloaded() override {
    ++reloads;
    if (menus) menus->Rebuild();
  }
  indMainMenus* menus = nullptr;
  int reloads = 0;
};

// The program with its sheets open on a recording view, the main menu and the tool bars
// as the desktop makes them, and a window that rebuilds them when the texts change.
struct Rig {
  Rig() {
    window.menus = &menus;
    host.SetWindow(&window);
    host.Start();
    p.clock.Advance(1000);  // the first node's sheet opens after the change delay
  }
  // The captions of the main menu's top items.
  std::vector<std::string> MenuCaptions() { return menus.Menu().Captions(indMenuModel::kRoot); }
  std::string Shown() { return host.Current() ? host.Current()->model->Ref() : ""; }
  cmcSheetModel& Sheet() { return *host.Current()->model; }
  // The text a dispatch gives the cell, as a sheet draws it.
  std::string Draw(uint32_t category, uint32_t label, int index = 0, cmcCellGrid* grid = nullptr) {
    cmcCellObj cell;
    cell.category = category;
    cell.label = label;
    cell.index = index;
    cmcCellCapsule c;
    c.cell = &cell;
    c.grid = grid;
    p.dispatch.Dispatch(c, false);
    return c.outputText;
  }

  ProgramDir dir;
  Program p{dir};
  cmcFixedMeasure measure;
  RecordingSheetView view;
  indSheetHost& host = p.program.OpenSheets({p.clock, measure, view});
  RebuildingWindow window;
  indMainMenus menus{
      {p.mainOverlay, p.dispatch, p.events, p.cellHost.Menu(), p.main, p.environ, p.program.IndexOverlay(), &host}};
  indLanguageSwitch& languages = p.program.LanguageSwitch();
};

TEST(LanguageSwitch, ToGermanAndBackKeepsTheDocumentAndChangesTheTexts) {
  for (const bool modified : {false, true}) {
    SCOPED_TRACE(modified ? "modified" : "saved");
    Rig rig;
    rig.host.OpenSheet(kBank0);
    ASSERT_TRUE(rig.Sheet().MoveTo(5, 9));
    const cmcSheetModel::Position at = rig.Sheet().CurrentPosition();
    // The user opened the bank's branch, so its node is seen.
    const int branch = rig.host.Tree()->Parent(rig.host.Tree()->FindByTarget(kBank0));
    ASSERT_GT(branch, 0);
    rig.host.SetExpanded(branch, true);
    rig.p.main.SetModified(modified);
    cmcEeprom before;
    before.Assign(rig.p.main.Working());
    ASSERT_EQ(rig.MenuCaptions().front(), "&File");

    ASSERT_TRUE(rig.languages.Switch(kGerman));
    EXPECT_EQ(rig.p.environ.Get(indSetting::Language), kGerman);
    EXPECT_EQ(rig.MenuCaptions().front(), "&Datei");
    EXPECT_EQ(rig.window.reloads, 1);
    EXPECT_EQ(rig.Shown(), kBank0) << "the sheet shown before is shown again";
    EXPECT_EQ(rig.Sheet().CurrentPosition(), at) << "at its cursor and scroll position";
    EXPECT_EQ(rig.host.Tree()->Nodes()[static_cast<size_t>(rig.host.Tree()->Selected())].Target(), kBank0);
    EXPECT_TRUE(rig.host.Tree()->Nodes()[static_cast<size_t>(branch)].expanded) << "the branch stays open";
    EXPECT_EQ(rig.Sheet().CellText(0, 0), "Kanal");
    EXPECT_EQ(rig.host.Tree()->Nodes()[0].caption, "Funkgerät (PMR)");
    EXPECT_EQ(rig.p.main.Caption(), "Unbenannt - RX-93KIT Dealer");
    EXPECT_FALSE(rig.p.main.Working().Differs(before));
    EXPECT_EQ(rig.p.main.IsModified(), modified);

    ASSERT_TRUE(rig.languages.Switch(kEnglish));
    EXPECT_EQ(rig.MenuCaptions().front(), "&File");
    EXPECT_EQ(rig.Sheet().CellText(0, 0), "Channel");
    EXPECT_EQ(rig.Sheet().CurrentPosition(), at);
    EXPECT_FALSE(rig.p.main.Working().Differs(before));
    EXPECT_EQ(rig.p.main.IsModified(), modified);
  }
}

// Choice texts come from a cache filled on first use: read in English before the
// switch, they must not stay English after it.
TEST(LanguageSwitch, ChoiceTextsFollowTheLanguage) {
  Rig rig;
  const std::string english = rig.Draw(CT_Mch, CL_Mch_WNM_Pmr);
  ASSERT_TRUE(english == "Narrow" || english == "Wide" || english == "Wide (25 kHz)") << english;
  rig.languages.Switch(kGerman);
  const std::string german = rig.Draw(CT_Mch, CL_Mch_WNM_Pmr);
  EXPECT_TRUE(german == "Schmal" || german == "Breit" || german == "Breit (25 kHz)") << german;
}

TEST(LanguageSwitch, TheLanguageInUseOrAnUnlistedOneReloadsNothing) {
  Rig rig;
  rig.host.OpenSheet(kBank0);
  for (const int language : {kEnglish, 2, 7, -1}) {
    EXPECT_FALSE(rig.languages.Switch(language)) << language;
    EXPECT_EQ(rig.p.environ.Get(indSetting::Language), kEnglish);
    EXPECT_EQ(rig.window.reloads, 0);
    EXPECT_EQ(rig.MenuCaptions().front(), "&File");
  }
}

// The widths a user gave the columns were fitted to the old captions: the first sheet
// built after the switch deletes every sheet's stored widths.
TEST(LanguageSwitch, TheNextSheetBuiltDeletesTheStoredColumnWidths) {
  Rig rig;
  cmcColumnWidthStore widths(rig.p.store, rig.p.mainOverlay, rig.p.environ.UserKey());
  widths.Save("ScanList", 2, 321);
  rig.languages.Switch(kGerman);
  EXPECT_FALSE(widths.Load("ScanList", 2)) << "deleted although the scan lists were not shown";
}

// The memory channel window, when it is open, makes its sheet again from the new overlay.
TEST(LanguageSwitch, TheOpenMemoryChannelWindowRemakesItsSheet) {
  Rig rig;
  rig.host.OpenSheet(kBank0);
  RecordingSheetView windowView;
  indMchWin::Frame frame;
  indMchWin window(rig.p.program.Maker(), windowView, frame, 0, 0);
  ASSERT_EQ(window.Sheet().CellText(0, 0), "Channel");
  rig.languages.Switch(kGerman);
  EXPECT_EQ(window.Sheet().CellText(0, 0), "Kanal");
}

// The dialog: its value cell shows the chosen language and opens the chooser; OK
// switches only to another language, Cancel restores the saved index.
struct DialogRig : Rig {
  indLanguageDialog::Seams DialogSeams() { return {p.environ, p.program.Languages(), languages, p.cellHost.Menu()}; }
  // The chooser's answer: the entry of that language.
  void Choose(int language) {
    cmcCellObj value, entry;
    value.category = CT_Null;
    value.label = CL_Langage_Select;
    entry.category = CT_Null;
    entry.label = Flex_Language_ChNo;
    entry.index = language;
    cmcCellCapsule chosen;
    chosen.cell = &entry;
    cmcCellCapsule answer;
    answer.cell = &value;
    answer.inputKind = cmcCellCapsule::kInputPopupAnswer;
    answer.parent = &chosen;
    p.dispatch.Dispatch(answer, true);
  }
};

TEST(LanguageDialog, TheValueCellShowsTheChosenLanguageAndOpensTheChooser) {
  DialogRig rig;
  indLanguageDialog dialog(rig.DialogSeams());
  EXPECT_EQ(rig.Draw(CT_Null, CL_Langage_Select), "English");
  ChooserGrid grid;
  cmcCellObj value;
  value.category = CT_Null;
  value.label = CL_Langage_Select;
  cmcCellCapsule enter;
  enter.cell = &value;
  enter.grid = &grid;
  enter.keyCode = 13;
  rig.p.dispatch.Dispatch(enter, true);
  ASSERT_EQ(grid.opened.size(), 1u);
  EXPECT_EQ(grid.opened[0].listKey, indLanguageDialog::kChooser);
  EXPECT_EQ(grid.opened[0].keyLabel, Flex_Language_ChNo);
  EXPECT_EQ(grid.opened[0].value, kEnglish);
  rig.Choose(kGerman);
  EXPECT_EQ(rig.p.environ.Get(indSetting::Language), kGerman);
  EXPECT_EQ(rig.Draw(CT_Null, CL_Langage_Select), "Deutsch");
  EXPECT_EQ(rig.MenuCaptions().front(), "&File") << "choosing reloads nothing";
}

TEST(LanguageDialog, OkAndCancel) {
  const struct {
    const char* name;
    int chosen;  // -1: nothing chosen
    bool ok;
    int index;  // the language index afterwards
    int reloads;
    const char* fileMenu;
  } cases[] = {
      {"Cancel after changing the language keeps the index", kGerman, false, kEnglish, 0, "&File"},
      {"OK without a change", -1, true, kEnglish, 0, "&File"},
      {"OK after choosing the language in use again", kEnglish, true, kEnglish, 0, "&File"},
      {"OK after changing the language switches", kGerman, true, kGerman, 1, "&Datei"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogRig rig;
    {
      indLanguageDialog dialog(rig.DialogSeams());
      if (c.chosen >= 0) rig.Choose(c.chosen);
      if (c.ok)
        EXPECT_EQ(dialog.Ok(), c.reloads == 1);
      else
        dialog.Cancel();
    }
    EXPECT_EQ(rig.p.environ.Get(indSetting::Language), c.index);
    EXPECT_EQ(rig.languages.Current(), c.index);
    EXPECT_EQ(rig.window.reloads, c.reloads);
    EXPECT_EQ(rig.MenuCaptions().front(), c.fileMenu);
    EXPECT_EQ(rig.Draw(CT_Null, CL_Langage_Select), "") << "the value cell is the dialog's while it lives";
  }
}

}  // namespace

// The popup help window's logic over the program's objects and the shipped help-name
// overlay: the page follows the current cell without loading it again within one topic,
// stands still while an information box is open, answers the popup help events, keeps
// its sizes in the settings, and the help commands' states and actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/cmcFixedMeasure.h"
#include "shell/indPopupHelp.h"
#include "support/RecordingSheetView.h"
#include "support/TestProgram.h"

namespace {

struct RecordingView : indPopupHelp::View {
  void Load(const std::string& address) override {
    loads.push_back(address);
    page = address.substr(0, address.find('#'));
  }
  void ScrollTo(const std::string& anchor) override { scrolls.push_back(anchor); }
  std::string ShownPage() override { return page; }
  bool Visible() override { return shown; }
  bool Floating() override { return floating; }
  void MoveTo(int x, int y) override { moves.push_back({x, y}); }
  void Dock(int side) override { docks.push_back(side); }
  void SetShown(bool s) override { shown = s; }
  void SetZoom(int percent) override { zooms.push_back(percent); }
  void Close() override { ++closes; }

  std::vector<std::string> loads;
  std::vector<std::string> scrolls;
  std::string page;
  bool shown = true;
  bool floating = false;
  std::vector<std::pair<int, int>> moves;
  std::vector<int> docks;
  std::vector<int> zooms;
  int closes = 0;
};

struct PopupRig {
  PopupRig() { help.CellReported(CL_Mch_FreqR); }
  indPopupHelp::Seams Seams() { return {help, p.environ, p.main, p.events}; }

  ProgramDir dir;
  Program p{dir};
  indCellHelp& help = p.program.CellHelp();
  RecordingView view;
};

TEST(PopupHelp, FollowsTheCursorWithoutReloadingWithinATopic) {
  PopupRig rig;
  indPopupHelp popup(rig.Seams(), rig.view);
  EXPECT_TRUE(rig.help.window.exists);
  ASSERT_EQ(rig.view.loads, (std::vector<std::string>{"memory_channels.html#CL_Mch_FreqR"}));

  // Another row of the same column: nothing changes, nothing is sent.
  rig.p.seen.clear();
  rig.help.CellReported(CL_Mch_FreqR);
  EXPECT_TRUE(rig.p.seen.empty());
  // The next column, on the same page: its section, without loading the page again.
  rig.help.CellReported(CL_Mch_FreqT);
  EXPECT_EQ(rig.view.loads.size(), 1u);
  EXPECT_EQ(rig.view.scrolls, (std::vector<std::string>{"CL_Mch_FreqT"}));
  EXPECT_EQ(popup.Loads(), 1);
  EXPECT_EQ(popup.Scrolls(), 1);
  // A setting of another topic loads its page.
  rig.help.CellReported(CL_Comm_Tot_Timer);
  EXPECT_EQ(rig.view.loads.back(), "common.html#CL_Comm_Tot_Timer");
  EXPECT_EQ(rig.help.lastTopic, "common");
  // A cell without help leaves the page shown.
  rig.help.CellReported(kNoLabel);
  EXPECT_EQ(rig.view.loads.size(), 2u);
  // The user followed a link: the next cursor move brings the cell's page back.
  popup.NavigationComplete("banks.html#CL_Mch_Bank");
  rig.view.page = "banks.html";
  rig.help.CellReported(CL_Comm_Tot_Timer);
  EXPECT_EQ(rig.view.loads.back(), "common.html#CL_Comm_Tot_Timer");
}

TEST(PopupHelp, AnOpenInformationBoxKeepsThePage) {
  PopupRig rig;
  indPopupHelp popup(rig.Seams(), rig.view);
  rig.p.main.SetSheetWindowOpen(true);
  rig.help.CellReported(CL_Comm_Tot_Timer);
  rig.help.CellReported(CL_Mch_FreqT);
  rig.p.events.Send(kEvPHelpNavigate);
  EXPECT_EQ(popup.Loads(), 1);
  EXPECT_EQ(popup.Scrolls(), 0);
  // Closed again, the next move navigates.
  rig.p.main.SetSheetWindowOpen(false);
  rig.help.CellReported(CL_Comm_Tot_Timer);
  EXPECT_EQ(rig.view.loads.back(), "common.html#CL_Comm_Tot_Timer");
}

TEST(PopupHelp, AnswersThePopupHelpEvents) {
  PopupRig rig;
  indPopupHelp popup(rig.Seams(), rig.view);
  indEnviron& e = rig.p.environ;
  rig.help.popupX = 300;
  rig.help.popupY = 200;

  // 62: a docked window stays; a floating one moves to the popup position.
  rig.p.events.Send(kEvPHelpMoveAndShow);
  EXPECT_TRUE(rig.view.moves.empty());
  rig.view.floating = true;
  rig.p.events.Send(kEvPHelpMoveAndShow);
  EXPECT_EQ(rig.view.moves, (std::vector<std::pair<int, int>>{{300, 200}}));
  // 65: the font size setting as the zoom, only when it changed.
  e.Set(indSetting::FontSizePercentage, 150);
  rig.p.events.Send(kEvPHelpApplyZoom);
  rig.p.events.Send(kEvPHelpApplyZoom);
  EXPECT_EQ(rig.view.zooms, (std::vector<int>{150}));
  // 67: docks once at the remembered side; an unknown side docks at none.
  e.Set(indSetting::PHelpAlignCheck, 3);
  e.Set(indSetting::PHelpDockRequest, true);
  rig.p.events.Send(kEvPHelpDock);
  rig.p.events.Send(kEvPHelpDock);
  EXPECT_EQ(rig.view.docks, (std::vector<int>{3}));
  EXPECT_FALSE(e.Get(indSetting::PHelpDockRequest));
  e.Set(indSetting::PHelpAlignCheck, 9);
  e.Set(indSetting::PHelpDockRequest, true);
  rig.p.events.Send(kEvPHelpDock);
  EXPECT_EQ(rig.view.docks.back(), 0);
  // 68 and 69 hide and show; 61 closes.
  rig.p.events.Send(kEvPHelpHide);
  EXPECT_FALSE(rig.view.shown);
  rig.p.events.Send(kEvPHelpShow);
  EXPECT_TRUE(rig.view.shown);
  rig.p.events.Send(kEvPHelpClose);
  EXPECT_EQ(rig.view.closes, 1);
}

TEST(PopupHelp, KeepsItsPlacementAndSizesInTheSettings) {
  PopupRig rig;
  indEnviron& e = rig.p.environ;
  {
    indPopupHelp popup(rig.Seams(), rig.view);
    popup.DockChanged(true, 0);
    EXPECT_EQ(e.Get(indSetting::PHelpFloatingCheck), 1);
    rig.view.floating = true;
    popup.Resized(500, 400);
    EXPECT_EQ(e.Get(indSetting::FloatPHelpWinWidth), 500);
    EXPECT_EQ(e.Get(indSetting::FloatPHelpWinHeight), 400);
    popup.DockChanged(false, 4);
    EXPECT_EQ(e.Get(indSetting::PHelpFloatingCheck), 0);
    EXPECT_EQ(e.Get(indSetting::PHelpAlignCheck), 4);
    rig.view.floating = false;
    popup.Resized(100, 100);  // docked: the floating size stays
    EXPECT_EQ(e.Get(indSetting::FloatPHelpWinWidth), 500);
    e.Set(indSetting::PHelpView, 1);
    popup.Closed(520, 410, 180);
    EXPECT_EQ(e.Get(indSetting::PHelpView), 0);
    EXPECT_EQ(e.Get(indSetting::FloatPHelpWinWidth), 520);
    EXPECT_EQ(e.Get(indSetting::DockPHelpWinHeight), 180);
  }
  EXPECT_FALSE(rig.help.window.exists);
  // The program closing it keeps "PHelp View" for the next start.
  e.Set(indSetting::PHelpView, 1);
  e.SetClosing(true);
  indPopupHelp again(rig.Seams(), rig.view);
  again.Closed(0, 0, 0);
  EXPECT_EQ(e.Get(indSetting::PHelpView), 1);
}

}  // namespace

namespace {

// The help commands need the sheets on screen, with a window that opens nothing.
struct CommandRig {
  CommandRig() { host.Start(); }
  dst_MenuState State(int label) { return p.cellHost.Menu().StateOf(label, 0); }
  void Run(int label) {
    cmcCellCapsule c;
    p.cellHost.Menu().Execute(label, c);
  }
  void Show(const std::string& ref) {
    host.OpenSheet(ref);
    p.clock.Advance(10);
  }

  ProgramDir dir;
  Program p{dir};
  cmcFixedMeasure measure;
  RecordingSheetView view;
  indSheetHost& host = p.program.OpenSheets({p.clock, measure, view});
};

TEST(HelpCommands, StatesFollowTheWindowAndTheSheet) {
  CommandRig rig;
  indCellHelp& help = rig.p.program.CellHelp();
  rig.Show("[St_Common]GI_Sheet_Common");
  EXPECT_FALSE(rig.State(CL_Help_Popup).disabled);
  help.window.exists = true;  // docked: the help pane shows the section already
  EXPECT_TRUE(rig.State(CL_Help_Popup).disabled);
  help.window.floating = true;
  EXPECT_FALSE(rig.State(CL_Help_Popup).disabled);
  help.window = {};
  rig.Show("GI_Sheet_TopPage");  // no cell help
  EXPECT_TRUE(rig.State(CL_Help_Popup).disabled);
  EXPECT_FALSE(rig.State(CL_Help_Contents).disabled);
}

TEST(HelpCommands, HelpWindowSwitchesThePopupHelp) {
  CommandRig rig;
  indEnviron& e = rig.p.environ;
  rig.Show("[St_Common]GI_Sheet_Common");
  e.Set(indSetting::PHelpView, 1);
  EXPECT_TRUE(rig.State(CL_Menu_View_HelpWin).ticked);
  rig.p.seen.clear();
  rig.Run(CL_Menu_View_HelpWin);
  EXPECT_EQ(e.Get(indSetting::PHelpView), 0);
  EXPECT_FALSE(rig.State(CL_Menu_View_HelpWin).ticked);
  EXPECT_NE(std::find(rig.p.seen.begin(), rig.p.seen.end(), kEvPHelpClose), rig.p.seen.end());
  rig.p.seen.clear();
  rig.Run(CL_Menu_View_HelpWin);
  rig.p.clock.Advance(20);
  EXPECT_EQ(e.Get(indSetting::PHelpView), 1);
  EXPECT_NE(std::find(rig.p.seen.begin(), rig.p.seen.end(), kEvPHelpOpen), rig.p.seen.end());
}

TEST(HelpCommands, WithoutAViewerNothingShowsAndACellWithoutHelpOpensThePane) {
  CommandRig rig;
  rig.Show("[St_Common]GI_Sheet_Common");
  rig.p.program.CellHelp().CellReported(CL_Comm_Tot_Timer);
  EXPECT_EQ(rig.p.program.HtmlHelp().ShowPopupTopic(rig.p.program.HelpFile(), "common.html#CL_Comm_Tot_Timer"),
            cmcHtmlHelp::kNoViewer);
  // A cell without help opens the popup help window instead.
  rig.p.program.CellHelp().CellReported(kNoLabel);
  rig.p.environ.Set(indSetting::PHelpView, 0);
  rig.p.seen.clear();
  rig.Run(CL_Help_Popup);
  rig.p.clock.Advance(20);
  EXPECT_EQ(rig.p.environ.Get(indSetting::PHelpView), 1);
  EXPECT_NE(std::find(rig.p.seen.begin(), rig.p.seen.end(), kEvPHelpOpen), rig.p.seen.end());
  EXPECT_TRUE(rig.p.prompts.asked.empty());
}

}  // namespace

namespace {

// The place of the first cell whose text is text; {-1, -1} when there is none.
std::pair<int, int> Find(cmcSheetModel& m, const std::string& text) {
  for (int r = 0; r < m.RowCount(); ++r)
    for (int c = 0; c < m.ColCount(); ++c)
      if (m.CellText(c, r) == text) return {c, r};
  return {-1, -1};
}

TEST(Captions, StandForTheSettingTheyName) {
  CommandRig rig;
  rig.Show("[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0");
  cmcSheetModel& bank = *rig.host.Current()->model;
  int freqCol = -1;
  for (int c = 0; c < bank.ColCount(); ++c)
    if (bank.Def().CellAt(c, 1).label == CL_Mch_FreqR_Pmr) freqCol = c;
  ASSERT_GE(freqCol, 0);
  EXPECT_EQ(bank.CaptionedLabel(freqCol, 0), CL_Mch_FreqR_Pmr) << "a column caption";
  EXPECT_EQ(bank.CaptionedLabel(0, 1), CL_Mch_No_Pmr) << "a fixed row caption bound to its label";
  EXPECT_EQ(bank.CaptionedLabel(freqCol, 1), kNoLabel) << "a value is no caption";

  rig.Show("[St_Common]GI_Sheet_Common");
  cmcSheetModel& common = *rig.host.Current()->model;
  const auto item = Find(common, "Tight squelch offset");
  ASSERT_GE(item.first, 0);
  EXPECT_EQ(common.CaptionedLabel(item.first, item.second), CL_Comm_Sql_Tight_Ofs) << "a row caption";
  const auto section = Find(common, "Passwords and access");
  ASSERT_GE(section.first, 0);
  EXPECT_EQ(common.CaptionedLabel(section.first, section.second), kNoLabel) << "a section heading names no setting";
  EXPECT_EQ(common.CaptionedLabel(-1, 0), kNoLabel);
}

}  // namespace

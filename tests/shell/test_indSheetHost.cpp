// The sheet host over the program's objects and shipped data: the tree it builds and
// filters, the selection delay, opening, closing and reopening sheets with their
// history, the warning checks on the virtual clock and the marks they leave, and the
// layout conditions with the events that follow a sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/indCellHandlers.h"
#include "cell/indCellRequest.h"
#include "channel/sheets/indSheetMaker.h"
#include "image/cmcImageMap.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/cmcFixedMeasure.h"
#include "shell/indSheetHost.h"
#include "support/RecordingSheetView.h"
#include "support/TestProgram.h"

namespace {

// The answer of the stand-in user tone check, a check of "GI_WarningCheckList" whose
// target is the "User tones" node under "Signalling".
uint8_t gUserToneMarks = 0;
// Sheet references, used both as the targets that Node() looks up in the tree and as the refs that
// Shown() and RecordingWindow::shown report; a bank sheet's ref names its bank after the comma.
constexpr const char* kUserTones = "[St_Common]GI_Sheet_UserTone";
constexpr const char* kCommon = "[St_Common]GI_Sheet_Common";
constexpr const char* kTopPage = "GI_Sheet_TopPage";
constexpr const char* kBank0 = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";

// Starts from the default handlers and replaces only the user tone check, which ORs gUserToneMarks
// into the capsule's state; a test sets that global to make the check report a warning or error
// mark, and each HostRig resets it to 0 because the global outlives every rig.
indCellHandlers WithStandIns() {
  indCellHandlers table = indCellHandlers::Default();
  table.Replace(CL_Check_User_Tone_Encode, [](indCellRequest& r) { r.capsule.state |= gUserToneMarks; });
  return table;
}

// Records each call the host makes on its window, so tests can assert on captions, shown sheets,
// focus moves and the windows opened.
struct RecordingWindow : indSheetHost::Window {
  void RefreshCaption() override { ++captions; }
  void SheetShown(indSheetMaker::Sheet* sheet) override { shown.push_back(sheet ? sheet->model->Ref() : "-"); }
  void TreeChanged() override { ++treeChanges; }
  bool SheetFocused() override { return sheetFocused; }
  void Focus(bool sheet) override { focus.push_back(sheet); }
  void OpenMchWin() override { ++mchWinOpened; }
  void OpenPopupHelp() override { ++helpOpened; }

  int captions = 0;
  std::vector<std::string> shown;  // "-" when the pane emptied
  int treeChanges = 0;
  // The answer the host gets when it asks whether the grid holds the focus;
  // TheHistoryKeepsEachSheetsPlace sets it to true so that closing a sheet records the grid as
  // focused.
  bool sheetFocused = false;
  std::vector<bool> focus;
  int mchWinOpened = 0;
  int helpOpened = 0;
};

// Members are built in declaration order, and that order is needed: prepared runs before p so that
// the sections are already prepended when Program reads the directory, and dispatch, maker and
// host each take references to members declared above them. The window is attached in the
// constructor body, once host exists.
struct HostRig {
  // sections: overlay sections put before the shipped ones.
  explicit HostRig(const std::string& sections = "") : prepared(Prepare(dir, sections)) {
    host->SetWindow(&window);
    gUserToneMarks = 0;
  }
  // Returns true only so that the prepending can run as a member initializer ahead of p.
  static bool Prepare(const ProgramDir& dir, const std::string& sections) {
    if (!sections.empty()) dir.PrependSections(sections);
    return true;
  }

  // The tree's node with that target, -1 for none.
  int Node(const std::string& target) { return host->Tree()->FindByTarget(target); }
  const indTreeModel::Node& NodeAt(int i) { return host->Tree()->Nodes()[static_cast<size_t>(i)]; }
  // Empty when no sheet is current, for example after CloseSheet.
  std::string Shown() { return host->Current() ? host->Current()->model->Ref() : ""; }
  // How many times the event code appears in p.seen, which collects the events the program has
  // handled.
  int Seen(int code) { return static_cast<int>(std::count(p.seen.begin(), p.seen.end(), code)); }

  ProgramDir dir;
  bool prepared;
  Program p{dir};
  indCellHandlers handlers = WithStandIns();
  indActiveCell dispatch{p.cellHost, handlers};
  cmcFixedMeasure measure;
  RecordingSheetView view;
  // answer sends every cell request through dispatch, and model asks main for its sheet model each
  // time it is called rather than once.
  indSheetMaker maker{{.overlay = p.mainOverlay,
                       .events = p.events,
                       .image = p.main.Working(),
                       .defaults = p.main.Initial(),
                       .answer = [this](cmcCellCapsule& c, bool act) { return dispatch.Dispatch(c, act); },
                       .model = [this] { return p.main.SheetModel(); },
                       .measure = measure}};
  // Builds a fresh set of seams on each call, which lets ASecondHostTakesOverTheTreesCommand build
  // a second host over the same program objects.
  indSheetHost::Seams Seams() {
    return {p.main, p.environ, p.mainOverlay, p.events, dispatch, p.cellHost, p.clock, p.clock, maker, view};
  }
  // Optional so that a test can destroy the host and emplace another one; in_place builds it
  // during rig construction.
  std::optional<indSheetHost> host{std::in_place, Seams()};
  RecordingWindow window;
};

// Counts the nodes the tree assigns to a bank, meaning those for which BankOfNode is not negative.
int BankNodes(indTreeModel& tree) {
  int n = 0;
  for (const auto& node : tree.Nodes()) n += indTreeModel::BankOfNode(node) >= 0;
  return n;
}

// Counts direct children by jumping from each child to the end of its subtree. For example, a node
// at 5 whose subtree ends at 9, with children at 6 (ending at 8) and 8 (ending at 9), gives 2.
int Children(indTreeModel& tree, int node) {
  int n = 0;
  for (int i = node + 1; i < tree.SubtreeEnd(node); i = tree.SubtreeEnd(i)) ++n;
  return n;
}

TEST(SheetHost, TheTreeFollowsTheModelType) {
  // A tree body with a node flagged Flag1=1; the cases expect that node only while the last model
  // type applied is 0, and the bank and memory counts stay as in the shipped tree.
  const std::string lmrOnly =
      "#GI_Tree_Main_Body\n+Radio\t{(%CallSheet:GI_Sheet_TopPage)}\n"
      " +LMR only\t{(%CallSheet:[St_Common]GI_Sheet_LmrOnly)(Flag1=1)}\n"
      " +Memory channels\t{(%CallSheet:GI_Sheet_Memory_CH_Top)}\n#\n";
  struct Case {
    const char* name;
    std::string sections;
    std::vector<int> types;
    int bankNodes, memoryChildren;  // under the last type
    bool lmrNode;
  };
  const Case cases[] = {
      {"dPMR446: 7 banks", "", {3}, 7, 8, false},
      {"LMR: 8 banks", "", {0}, 8, 9, false},
      {"PMR: 8 banks", "", {0, 1}, 8, 9, false},
      {"QarnPmr: 8 banks", "", {2}, 8, 9, false},
      {"banks not in use: one child, for bank 0", "#GI_Tree_Branch_Mch_BankOperation\nNone\n", {0}, 1, 1, false},
      {"a class 1 node on LMR", lmrOnly, {0}, 8, 9, true},
      {"gone on PMR", lmrOnly, {0, 1}, 8, 9, false},
      {"back on LMR", lmrOnly, {0, 1, 0}, 8, 9, true},
  };
  for (const auto& c : cases) {
    HostRig rig(c.sections);
    rig.host->Start();
    // The types are applied in order, so the last one decides the tree that is checked.
    for (const int type : c.types) rig.p.main.ChangeModelType(type, false);
    indTreeModel& tree = *rig.host->Tree();
    EXPECT_EQ(BankNodes(tree), c.bankNodes) << c.name;
    EXPECT_EQ(Children(tree, rig.Node("GI_Sheet_Memory_CH_Top")), c.memoryChildren) << c.name;
    EXPECT_EQ(rig.Node("[St_Common]GI_Sheet_LmrOnly") >= 0, c.lmrNode) << c.name;
    EXPECT_EQ(tree.Selected(), 0) << c.name << ": a rebuild selects the first node";
    EXPECT_NE(tree.Nodes()[0].caption.find(rig.p.mainOverlay.GetLine("GI_AppInd_Model", c.types.back())),
              std::string::npos)
        << c.name;
  }
}

TEST(SheetHost, SelectingTheShownSheetsNodeDoesNotReopenIt) {
  HostRig rig;
  rig.host->Start();
  // With a 300 ms delay, the checks below see the old sheet 290 ms after a selection and the new
  // sheet 310 ms after it.
  ASSERT_EQ(rig.host->TreeChangeDelay(), 300);
  rig.host->SetMainWindowShown(true);
  rig.p.clock.Advance(50);
  EXPECT_EQ(rig.window.shown, std::vector<std::string>{kTopPage}) << "the task opens the first node's sheet";
  rig.p.clock.Advance(400);
  EXPECT_EQ(rig.window.shown.size(), 1u) << "the delayed selection finds its sheet shown";

  const int common = rig.Node(kCommon);
  rig.host->SelectNode(common);
  rig.p.clock.Advance(290);
  EXPECT_EQ(rig.Shown(), kTopPage) << "within the delay";
  rig.p.clock.Advance(20);
  EXPECT_EQ(rig.Shown(), kCommon);
  const cmcSheetModel* shown = rig.host->Current()->model.get();

  // Selecting the node whose sheet is already shown opens nothing, so shown gains no entries; the
  // "-" already recorded marks the pane emptying between the top page and the common sheet.
  rig.host->SelectNode(common);
  rig.p.clock.Advance(400);
  EXPECT_EQ(rig.host->Current()->model.get(), shown);
  EXPECT_EQ(rig.window.shown, (std::vector<std::string>{kTopPage, "-", kCommon}));

  // Selecting again within the delay restarts it: only the last node opens.
  rig.host->SelectNode(rig.Node(kUserTones));
  // Trace: user tones are selected, then 200 ms later the top page is selected, restarting the
  // wait; 200 ms after that the common sheet is still shown, and at 350 ms, past the 300 ms delay,
  // the top page opens.
  rig.p.clock.Advance(200);
  rig.host->SelectNode(rig.Node(kTopPage));
  rig.p.clock.Advance(200);
  EXPECT_EQ(rig.Shown(), kCommon);
  rig.p.clock.Advance(150);
  EXPECT_EQ(rig.Shown(), kTopPage);
  EXPECT_EQ(std::count(rig.window.shown.begin(), rig.window.shown.end(), kUserTones), 0);
}

TEST(SheetHost, TheHistoryKeepsEachSheetsPlace) {
  HostRig rig;
  rig.host->OpenSheet(kCommon);
  cmcSheetModel* common = rig.host->Current()->model.get();
  const int row = common->Row();
  // Moves the cursor two rows so that its saved place differs from the place where the sheet
  // opens.
  common->MoveBySteps(0, 2);
  const cmcSheetModel::Position left = common->CurrentPosition();
  ASSERT_NE(left.row, row);
  const auto at = [&] { return std::pair(rig.host->Current()->model->Col(), rig.host->Current()->model->Row()); };
  rig.window.sheetFocused = true;
  rig.host->OpenSheet(kTopPage);
  rig.host->OpenSheet(kUserTones);
  // Opening three sheets closes two of them, and the most recently closed one stands first in the
  // history.
  ASSERT_EQ(rig.host->History().size(), 2u);
  EXPECT_EQ(rig.host->History().front().ref, kTopPage);

  // Reopening the common sheet restores the place it was left at, and the history gains the user
  // tones sheet that has just closed.
  rig.host->OpenSheet(kCommon);
  EXPECT_EQ(at(), std::pair(left.col, left.row));
  EXPECT_EQ(rig.window.focus.front(), false) << "the first sheet: the focus stays in the tree";
  EXPECT_EQ(rig.window.focus.back(), true) << "the grid had the focus when the last sheet closed";
  EXPECT_EQ(rig.host->History().front().ref, kUserTones);
  EXPECT_EQ(rig.host->History().size(), 3u) << "one entry per sheet";

  // Without a tree, reopening takes the history's first entry.
  rig.host->CloseSheet();
  EXPECT_EQ(rig.host->History().front().ref, kCommon);
  rig.host->ReopenSheet();
  EXPECT_EQ(rig.Shown(), kCommon);
  EXPECT_EQ(at(), std::pair(left.col, left.row));
}

TEST(SheetHost, TheWarningCheckRunsOnce250msAfterTheLastEdit) {
  HostRig rig;
  rig.host->Start();
  rig.p.clock.Advance(1000);  // the first node's sheet opened by the delayed selection, and its check
  const int before = rig.Seen(kEvWarningCheckDone);
  rig.p.main.Working().SetByte(41230, 'X');  // an edit the dispatch made
  // Each user action restarts the 250 ms wait. The loop ends 100 ms after the third edit, so the
  // next step reaches 240 ms, where no check has run yet, and the one after reaches 320 ms, where
  // exactly one has run.
  for (int i = 0; i < 3; ++i) {
    rig.p.cellHost.AfterUserAction();
    rig.p.clock.Advance(100);
  }
  EXPECT_TRUE(rig.p.main.IsModified());
  EXPECT_EQ(rig.window.captions, 1) << "the caption shows the change once";
  rig.p.clock.Advance(140);  // 240 ms after the last edit
  EXPECT_EQ(rig.Seen(kEvWarningCheckDone), before);
  rig.p.clock.Advance(80);
  EXPECT_EQ(rig.Seen(kEvWarningCheckDone), before + 1);
  rig.p.clock.Advance(1000);
  EXPECT_EQ(rig.Seen(kEvWarningCheckDone), before + 1);
}

TEST(SheetHost, AWarningUnderACollapsedBranchMarksTheAncestor) {
  HostRig rig;
  rig.host->Start();
  const int signalling = rig.Node("GI_Sheet_Signal");
  const int userTones = rig.Node(kUserTones);
  ASSERT_FALSE(rig.NodeAt(signalling).expanded);
  // With the branch collapsed, the warning from the user tones check is shown on its collapsed
  // ancestor.
  gUserToneMarks = cmcCellCapsule::kWarningMark;
  const indSheetHost::CheckResult result = rig.host->RunWarningChecks();
  EXPECT_EQ(result.warnings, std::vector<std::string>{kUserTones});
  EXPECT_EQ(rig.NodeAt(signalling).mark, indTreeModel::kWarningMark);

  rig.host->SetExpanded(signalling, true);
  EXPECT_EQ(rig.NodeAt(signalling).mark, indTreeModel::kNoMark) << "expanding reruns the checks";
  EXPECT_EQ(rig.NodeAt(userTones).mark, indTreeModel::kWarningMark);

  // With both marks set, collapsing the branch again reruns the checks, and the ancestor takes the
  // error mark.
  gUserToneMarks = cmcCellCapsule::kWarningMark | cmcCellCapsule::kErrorMark;
  rig.host->SetExpanded(signalling, false);
  EXPECT_EQ(rig.NodeAt(signalling).mark, indTreeModel::kErrorMark) << "an error wins";
  gUserToneMarks = 0;
  rig.host->RunWarningChecks();
  EXPECT_EQ(rig.NodeAt(signalling).mark, indTreeModel::kNoMark);
}

TEST(SheetHost, ASheetSetsTheLayoutConditionsAndItsWindowsFollow) {
  struct Case {
    const char* name;
    const char* ref;
    int mchView, pHelpView;
    int state;
    std::vector<int> sent;  // the events the posted ones turned into
  };
  const Case cases[] = {
      {"a bank sheet with both views", kBank0, 1, 1, 4, {kEvPHelpDock, kEvMchPaneShow}},
      {"the top page: no help, no bank", kTopPage, 1, 1, 1, {kEvPHelpHide, kEvMchPaneHide}},
      {"a common sheet, help view off", kCommon, 0, 0, 7, {kEvPHelpHide, kEvMchPaneHide}},
      {"a bank sheet, help view off", kBank0, 1, 0, 6, {kEvPHelpHide, kEvMchPaneShow}},
  };
  for (const auto& c : cases) {
    HostRig rig;
    rig.p.environ.Set(indSetting::MchView, c.mchView);
    rig.p.environ.Set(indSetting::PHelpView, c.pHelpView);
    rig.host->OpenSheet(c.ref);
    // Cleared after the sheet opens, so that the comparison sees only what the posted events turn
    // into during the next 20 ms.
    rig.p.seen.clear();
    rig.p.clock.Advance(20);
    EXPECT_EQ(indPaneLayout::StateOf(rig.host->LayoutConditions()), c.state) << c.name;
    std::vector<int> turned;
    for (const int code : rig.p.seen)
      if (code == kEvPHelpDock || code == kEvPHelpHide || code == kEvMchPaneShow || code == kEvMchPaneHide)
        turned.push_back(code);
    EXPECT_EQ(turned, c.sent) << c.name;
    // The bank window and the help popup are each opened once when their view setting is 1, and
    // never when it is 0.
    EXPECT_EQ(rig.window.mchWinOpened, c.mchView) << c.name;
    EXPECT_EQ(rig.window.helpOpened, c.pHelpView) << c.name;
  }
}

TEST(SheetHost, ASheetsOwnLinkOpensItsSheetOnTheNextTurn) {
  HostRig rig;
  rig.host->Start();
  rig.host->OpenSheet(kTopPage);
  cmcCellObj link;
  link.ParseCell("{(%CT_Null.CallSheet:[St_Common]GI_Sheet_Common)}", nullptr, nullptr, &rig.p.mainOverlay);
  cmcCellCapsule request;
  request.cell = &link;
  request.keyCode = 13;
  request.sheet = rig.host->Current()->model.get();
  // The link runs while the top page is still the current sheet; the host postpones opening the
  // common sheet until the clock advances.
  rig.dispatch.Dispatch(request, true);
  EXPECT_EQ(rig.Shown(), kTopPage) << "the sheet whose cell runs stays until the request returns";
  rig.p.clock.Advance(50);
  EXPECT_EQ(rig.Shown(), kCommon);
}

TEST(SheetHost, ASecondHostTakesOverTheTreesCommand) {
  HostRig rig;
  // The first host is destroyed before the second one is built, and selecting a node then still
  // opens its sheet, through the new host.
  rig.host.reset();
  rig.host.emplace(rig.Seams());
  rig.host->Start();
  rig.host->SelectNode(rig.Node(kCommon));
  rig.p.clock.Advance(400);
  EXPECT_EQ(rig.Shown(), kCommon);
}

TEST(SheetHost, BankLabelsFollowTheImage) {
  HostRig rig;
  rig.host->Start();
  const int bank3 = rig.Node("[St_ChBank]GI_Sheet_Mch_Pmr,Bank 3");
  ASSERT_GE(bank3, 0);
  const std::string name = "NEWNAME ";
  // Bank names take 8 bytes each at kBankNames, and this writes bank 3's. The trailing space pads
  // the name to 8 bytes, and the expected caption "4: NEWNAME" numbers the bank from 1 and leaves
  // out the space.
  for (int i = 0; i < 8; ++i) rig.p.main.Working().SetByte(cmcImageMap::kBankNames + 8 * 3 + i, name[i]);
  // Asks for banks 0 to 7 to be relabelled. The host relabels one bank per turn, so bank 3 is
  // still unchanged at 30 ms and carries its new label by 90 ms.
  rig.p.events.Post(kEvRelabelBanks, 0, 7);
  rig.p.clock.Advance(30);
  EXPECT_NE(rig.NodeAt(bank3).caption, "4: NEWNAME") << "one bank per turn";
  rig.p.clock.Advance(60);
  EXPECT_EQ(rig.NodeAt(bank3).caption, "4: NEWNAME");
}

}  // namespace

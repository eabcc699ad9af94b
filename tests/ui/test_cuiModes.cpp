// The modes the command line turns on, seen through the main window: maker reserve
// asks first, then shows the maker branch of the tree and its status panel; factory
// adjustment puts the full tool bar and the adjustment read in place.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidgetItem>

#include "shell/indModeSwitches.h"
#include "shell/ui/cuiMakerPanel.h"
#include "shell/ui/cuiTree.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"

namespace {

// Matches only whole captions (MatchExactly), but at any depth of the tree (MatchRecursive). So
// "Maker" is found as a nested branch, while a caption that merely contains "Maker" does not
// count.
bool TreeShows(cuiMainWindow& w, const QString& caption) {
  return !w.Tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

// One caution answer, Cancel, is queued, so only the first EnterModes meets it. The second call
// finds the queue empty, and the test expects the mode to come on. The third call runs with the
// mode already on.
TEST(Modes, MakerReserveAsksThenShowsTheMakerBranchAndItsStatusPanel) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  // Element 0 stands for the program path; the mode switch is the second element.
  const std::vector<std::string> arguments = {"/opt/rx93kit/bin/rx93kit", "/ZlkMakr"};
  EXPECT_FALSE(TreeShows(w, "Maker"));
  EXPECT_EQ(w.findChild<cuiMakerPanel*>("StatusMaker"), nullptr);

  // Emptied so that later size checks count only the cautions raised by EnterModes.
  rig.p.prompts.asked.clear();
  rig.p.prompts.answers = {cmcPromptAnswer::Cancel};
  w.EnterModes(arguments);
  rig.Settle();
  ASSERT_EQ(rig.p.prompts.asked.size(), 1u);
  EXPECT_EQ(rig.p.prompts.asked[0].text, rig.p.mainOverlay.GetText("GI_Mess_Maker_Caution"));
  EXPECT_EQ(rig.p.prompts.asked[0].buttons, cmcPromptButtons::OkCancel);
  EXPECT_EQ(rig.p.prompts.asked[0].icon, cmcPromptIcon::Warning);
  EXPECT_FALSE(rig.p.main.MakerReserveMode()) << "Cancel leaves the mode off";
  EXPECT_FALSE(TreeShows(w, "Maker"));
  EXPECT_EQ(w.findChild<cuiMakerPanel*>("StatusMaker"), nullptr);

  w.EnterModes(arguments);  // confirmed
  rig.Settle();
  EXPECT_TRUE(rig.p.main.MakerReserveMode());
  EXPECT_TRUE(TreeShows(w, "Maker"));
  EXPECT_TRUE(TreeShows(w, "Guided adjustment"));
  // The tree rebuild must not leave the sheet area blank.
  EXPECT_NE(rig.Shown(), "") << "a sheet is shown again after the tree's rebuild";
  auto* panel = w.findChild<cuiMakerPanel*>("StatusMaker");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisibleTo(&w));
  EXPECT_EQ(panel->Text(), "Maker mode");
  const QFontMetrics metrics = panel->fontMetrics();
  // The panel's width is the text's advance plus the advance of "XX". For example, with "Maker
  // mode" at 60 px and "X" at 7 px, the width is 60 + 14 = 74.
  EXPECT_EQ(panel->width(), metrics.horizontalAdvance("Maker mode") + metrics.horizontalAdvance("XX"));
  const QWidget* corner = w.findChild<QWidget*>("StatusCorner");
  // The maker panel must sit to the left of the corner panel.
  EXPECT_LT(panel->x(), corner->x()) << "inserted before the last panel";
  // The free-text panel must keep at least 100 px once the maker panel is added.
  EXPECT_GE(w.findChild<QWidget*>("StatusText")->width(), 100);
  const QImage look = panel->grab().toImage();
  // The pixel sampled 1 px from the left edge, at half the panel's height, must be dark red.
  EXPECT_EQ(look.pixelColor(1, look.height() / 2), QColor(128, 0, 0));

  // On already: no second caution, no second panel.
  w.EnterModes(arguments);
  // Still two prompts, from the first two calls: the third call asked nothing.
  EXPECT_EQ(rig.p.prompts.asked.size(), 2u);
  EXPECT_EQ(w.findChildren<cuiMakerPanel*>().size(), 1);
}

// No answer is queued here, yet the test expects the caution to end with the mode switched on.
TEST(Modes, FactoryAdjustmentPutsTheFullToolBarAndTheAdjustmentReadInPlace) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  auto* full = w.findChild<QToolBar*>("GI_ToolBar_Main");
  auto* limited = w.findChild<QToolBar*>("GI_ToolBar_Main_Limited");
  ASSERT_TRUE(full && limited);
  // Looked up in the menu bar. The full tool bar must later hold an action of the same name as
  // well.
  QAction* adRead = FindAction(*w.menuBar(), "CL_Menu_Ad_Read");
  ASSERT_NE(adRead, nullptr);
  EXPECT_TRUE(full->isHidden());
  EXPECT_FALSE(limited->isHidden());
  // Before the mode is entered, the adjustment read is hidden.
  EXPECT_FALSE(adRead->isVisible());

  rig.p.prompts.asked.clear();
  w.EnterModes({"rx93kit", "/ZLKFACTORYADJUSTMENTENABLE"});
  rig.Settle();
  ASSERT_EQ(rig.p.prompts.asked.size(), 1u);
  EXPECT_EQ(rig.p.prompts.asked[0].text, rig.p.mainOverlay.GetText("GI_Mess_FactADJMode_Caution"));
  EXPECT_TRUE(rig.p.main.FactoryAdjustMode());
  EXPECT_FALSE(full->isHidden()) << "the full tool bar replaces the limited one";
  EXPECT_TRUE(limited->isHidden());
  EXPECT_NE(FindAction(*full, "CL_Menu_Ad_Read"), nullptr);
  EXPECT_TRUE(adRead->isVisible()) << "the adjustment read is shown";
  // Factory adjustment leaves maker reserve off and adds no maker panel.
  EXPECT_FALSE(rig.p.main.MakerReserveMode());
  EXPECT_EQ(w.findChild<cuiMakerPanel*>("StatusMaker"), nullptr);
}

}  // namespace

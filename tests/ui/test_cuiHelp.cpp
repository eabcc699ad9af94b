// The help on screen, offscreen over the shipped help collection: F1 on a bank sheet's
// cell opens the manual at that setting's section, the help pane follows the cursor to
// the next column's section without loading the page again, the help window opens on
// the work area and its search finds a section, and a column caption's tooltip is the
// first sentence of its section.
#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include "cell/cmcCellIds.h"
#include "help/ui/cuiHelpBrowser.h"
#include "help/ui/cuiHelpWindow.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiGrid.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/ui/cuiPopupHelp.h"
#include "shell/ui/cuiTree.h"
#include "support/DesktopRig.h"

namespace {

constexpr const char* kBank = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";

QAction* Action(cuiMainWindow& w, const char* label) {
  QAction* action = w.menuBar()->findChild<QAction*>(QString::fromLatin1(label));
  EXPECT_NE(action, nullptr) << label;
  return action;
}

TEST(Help, F1OnACellOpensItsSection) {
  DesktopRig rig;
  rig.p.environ.Set(indSetting::PHelpView, 0);  // no help pane: F1 opens the popup window
  cuiMainWindow& w = rig.Build();
  rig.ShowCell(kBank, CL_Mch_FreqR_Pmr);
  QAction* f1 = Action(w, "CL_Help_Popup");
  ASSERT_TRUE(f1);
  EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
  rig.p.events.Send(kEvCommandStates);
  ASSERT_TRUE(f1->isEnabled());
  f1->trigger();
  rig.Settle();
  cuiHelpWindow* popup = rig.help.PopupWindow();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->Browser()->Address(), "memory_channels.html#CL_Mch_FreqR_Pmr");
  EXPECT_TRUE(popup->Browser()->toPlainText().contains("Receive frequency"));
  EXPECT_TRUE(rig.p.prompts.asked.empty());
}

TEST(Help, ThePaneFollowsTheCursorToTheNextColumnsSection) {
  DesktopRig rig;
  rig.p.environ.Set(indSetting::PHelpView, 1);
  cuiMainWindow& w = rig.Build();
  rig.ShowCell(kBank, CL_Mch_FreqR_Pmr);
  cuiPopupHelp* popup = w.PopupHelp();
  ASSERT_TRUE(popup && popup->Model());
  EXPECT_EQ(popup->Browser()->Address(), "memory_channels.html#CL_Mch_FreqR_Pmr");
  EXPECT_TRUE(popup->Browser()->isVisible()) << "the page shows in the help pane";
  const int loads = popup->Model()->Loads();
  QTest::keyClick(w.Sheet()->Grid(), Qt::Key_Right);
  rig.Settle();
  EXPECT_EQ(popup->Browser()->Address(), "memory_channels.html#CL_Mch_FreqT_Pmr");
  EXPECT_EQ(popup->Model()->Loads(), loads) << "the page was not loaded again";
}

TEST(Help, TheHelpWindowSearchFindsTheTightSquelchSection) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  QAction* contents = Action(w, "CL_Help_Contents");
  ASSERT_TRUE(contents);
  contents->trigger();
  rig.Settle();
  cuiHelpWindow* window = rig.help.ContentsWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->NavigationShown());
  EXPECT_GT(window->ContentsTree()->topLevelItemCount(), 5);
  // The offscreen screen is smaller than the window's default size: it opens inside it.
  const QRect work = window->screen()->availableGeometry();
  EXPECT_TRUE(work.contains(window->frameGeometry())) << work.width() << "x" << work.height();
  window->SearchField()->setText("squelch");
  window->findChild<QPushButton*>("HelpSearchButton")->click();
  QListWidget* results = window->SearchResults();
  int found = -1;
  for (int i = 0; i < results->count(); ++i)
    if (results->item(i)->data(Qt::UserRole).toString() == "memory_channels.html#CL_Mch_Sql_Tight") found = i;
  ASSERT_GE(found, 0);
  results->itemClicked(results->item(found));
  EXPECT_EQ(window->Browser()->Address(), "memory_channels.html#CL_Mch_Sql_Tight");
}

TEST(Help, AColumnCaptionShowsTheFirstSentenceOfItsSection) {
  DesktopRig rig;
  rig.Build();
  cmcSheetModel& m = rig.ShowCell(kBank, CL_Mch_FreqR_Pmr);
  cuiGrid* grid = rig.window->Sheet()->Grid();
  const QRect caption = grid->CellRect(m.Col(), 0);
  ASSERT_FALSE(caption.isEmpty());
  QHelpEvent event(QEvent::ToolTip, caption.center(), grid->viewport()->mapToGlobal(caption.center()));
  QApplication::sendEvent(grid->viewport(), &event);
  EXPECT_EQ(QToolTip::text().toStdString(),
            "<qt>The frequency in MHz that the radio listens on when this channel is selected.</qt>");
}

}  // namespace

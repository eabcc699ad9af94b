// The screenshots of the help, at 1x and 2x, into docs/screenshots/ (ctest -L
// screenshots): the help window on a topic with its contents, the help pane beside a
// bank sheet, and a column caption's tooltip.
#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QMenuBar>
#include <QToolTip>
#include <QTreeWidget>

#include "cell/cmcCellIds.h"
#include "help/ui/cuiHelpWindow.h"
#include "sheet/ui/cuiGrid.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/ui/cuiTree.h"
#include "support/DesktopRig.h"
#include "support/ScreenshotSave.h"

namespace {

constexpr const char* kBank = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";

void Size(DesktopRig& rig) {
  rig.p.environ.Set(indSetting::WinWidth, 1180);
  rig.p.environ.Set(indSetting::WinHeight, 720);
}

TEST(Screenshots, HelpWindow) {
  DesktopRig rig;
  Size(rig);
  cuiMainWindow& w = rig.Build();
  w.menuBar()->findChild<QAction*>("CL_Help_Contents")->trigger();
  rig.Settle();
  cuiHelpWindow* window = rig.help.ContentsWindow();
  ASSERT_TRUE(window);
  window->resize(980, 640);
  window->ShowAddress("memory_channels.html#CL_Mch_Sql_Tight");
  // The contents open at the page shown.
  QTreeWidget* tree = window->ContentsTree();
  for (QTreeWidgetItem* item : tree->findItems("Tight squelch", Qt::MatchExactly | Qt::MatchRecursive)) {
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
  }
  QApplication::processEvents();
  screenshots::Save(*window, QStringLiteral("help-window"));
}

TEST(Screenshots, HelpPaneBesideASheet) {
  DesktopRig rig;
  Size(rig);
  rig.p.environ.Set(indSetting::PHelpView, 1);
  rig.Build();
  rig.ShowCell(kBank, CL_Mch_Sql_Tight_Pmr);
  screenshots::Save(*rig.window, QStringLiteral("help-pane"));
}

TEST(Screenshots, CaptionToolTip) {
  DesktopRig rig;
  Size(rig);
  rig.p.environ.Set(indSetting::PHelpView, 0);
  rig.Build();
  cmcSheetModel& m = rig.ShowCell(kBank, CL_Mch_CTone_R_Pmr);
  cuiGrid* grid = rig.window->Sheet()->Grid();
  const QRect caption = grid->CellRect(m.Col(), 0);
  QHelpEvent event(QEvent::ToolTip, caption.center(), grid->viewport()->mapToGlobal(caption.center()));
  QApplication::sendEvent(grid->viewport(), &event);
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
  ASSERT_TRUE(tip);
  screenshots::Save(*rig.window, QStringLiteral("caption-tooltip"), tip);
}

}  // namespace

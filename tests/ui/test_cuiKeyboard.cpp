// The keyboard on the main window's sheet, as in every desktop program: Alt+E opens
// the Edit menu with the current cell's commands (the menu bar taking the focus keeps
// the sheet's popup menu), Shift+F10 and the Menu key open the cell's popup menu, and
// Tab and Shift+Tab step through the selectable cells while Ctrl+Tab leaves the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiSheet.h"
#include "support/DesktopRig.h"

namespace {

QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator() && action->isVisible()) captions << action->text();
  return captions;
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    cuiMainWindow& w = rig.Build();
    rig.p.main.ChangeModelType(0, true);
    rig.Settle();
    rig.Host().OpenSheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
    rig.Settle();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Grid()->setFocus(Qt::OtherFocusReason);
    rig.Settle();
    ASSERT_TRUE(Model().Focused());
  }
  void TearDown() override {
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
  }
  QWidget* Grid() { return rig.window->Sheet()->Grid(); }
  cmcSheetModel& Model() { return *rig.Host().Current()->model; }
  QMenu* EditMenu() { return rig.window->menuBar()->findChild<QAction*>(QStringLiteral("CL_Menu_Edit_Top"))->menu(); }

  DesktopRig rig;
};

TEST_F(Keyboard, AltEOpensTheEditMenuWithTheCellsCommands) {
  const QStringList commands = Captions(*rig.window->Sheet()->PopupMenu());
  ASSERT_TRUE(commands.contains(QStringLiteral("&Copy"))) << commands.join(", ").toStdString();
  QTest::keyClick(Grid(), Qt::Key_E, Qt::AltModifier);
  QApplication::processEvents();
  ASSERT_NE(EditMenu(), nullptr);
  EXPECT_TRUE(EditMenu()->isVisible());
  EXPECT_EQ(Captions(*EditMenu()), commands);
  EXPECT_TRUE(Model().Focused()) << "the menu bar holds the focus only while its menu is open";
}

TEST_F(Keyboard, ShiftF10AndTheMenuKeyOpenTheCellsPopupMenu) {
  const int col = Model().Col(), row = Model().Row();
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
    QTest::keyClick(Grid(), key, modifiers);
    QApplication::processEvents();
    QMenu* menu = rig.window->Sheet()->PopupMenu();
    EXPECT_TRUE(menu->isVisible()) << key;
    EXPECT_EQ(Model().Col(), col) << "no cell received the key";
    EXPECT_EQ(Model().Row(), row);
    menu->close();
  }
}

TEST_F(Keyboard, TabStepsThroughTheCellsAndCtrlTabLeavesTheGrid) {
  const int col = Model().Col(), row = Model().Row();
  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_EQ(Model().Row(), row);
  EXPECT_GT(Model().Col(), col);
  QTest::keyClick(Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Model().Col(), col);
  EXPECT_TRUE(Grid()->hasFocus());
  QTest::keyClick(Grid(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_FALSE(Grid()->hasFocus());
  EXPECT_FALSE(Model().Focused());
}

}  // namespace

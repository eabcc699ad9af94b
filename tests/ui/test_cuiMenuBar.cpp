// The main menu and tool bars on a window: actions found by their labels, states that
// follow the settings, the Edit menu filled once, and triggers that reach the commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/cmcCellNames.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indMainMenus.h"
#include "shell/ui/cuiMenuBar.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"
#include "support/QtApplication.h"
#include "support/TestProgram.h"

namespace {

class MenuBar : public ::testing::Test {
 protected:
  MenuBar() { cuiMenuBar::Install(window_, menus_); }
  QAction* Action(const char* name) { return FindAction(*window_.menuBar(), name); }
  QMenu* EditMenu() { return Action("CL_Menu_Edit_Top")->menu(); }
  void Settle() { p_.clock.Advance(30); }

  struct AppFirst {
    AppFirst() { EnsureApp(); }
  } app_;
  ProgramDir dir_;
  Program p_{dir_};
  indMainMenus menus_{
      {p_.mainOverlay, p_.dispatch, p_.events, p_.cellHost.Menu(), p_.main, p_.environ, p_.program.IndexOverlay()}};
  QMainWindow window_;
};

TEST_F(MenuBar, ActionsCarryTheirLabelsCaptionsAndShortcuts) {
  QAction* open = Action("CL_Menu_File_Open");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->text(), QStringLiteral("&Open..."));
  EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  // The main menu's nine headings, Diagnostics among them though hidden outside its modes.
  EXPECT_EQ(window_.menuBar()->actions().size(), 9);
  EXPECT_TRUE(Action("CL_Menu_View_FontSize[125]"));
}

TEST_F(MenuBar, ComPortSevenTicksTheOtherPortItemOnly) {
  p_.environ.Set(indSetting::ComPort, 7);
  p_.events.Send(kEvCommandStates);
  EXPECT_TRUE(Action("CL_Menu_Port_Usb")->isChecked());
  for (const char* name : {"CL_Menu_Port_Com[1]", "CL_Menu_Port_Com[2]", "CL_Menu_Port_Com[3]", "CL_Menu_Port_Com[4]"})
    EXPECT_FALSE(Action(name)->isChecked()) << name;
}

TEST_F(MenuBar, TheEditMenuNeverAccumulatesCopies) {
  for (int i = 0; i < 3; ++i) {
    p_.events.Send(kEvCommandStates);
    Settle();
    ASSERT_TRUE(EditMenu());
    EXPECT_EQ(EditMenu()->actions().size(), 1);
  }
  p_.events.PostText(kEvFillSubmenu, 0x5EE7, CL_Menu_Edit_Top, "GI_PMenu_Edit");
  Settle();
  EXPECT_EQ(EditMenu()->actions().size(), 13);
  p_.events.Send(kEvClearSubmenu, 0, CL_Menu_Edit_Top);
  p_.events.Send(kEvCommandStates);
  Settle();
  EXPECT_EQ(EditMenu()->actions().size(), 1);
}

TEST_F(MenuBar, TriggersRunTheCommandsAndTheToolBarFollowsTheRule) {
  Action("CL_Menu_Port_SpeedHigh[0]")->trigger();
  EXPECT_EQ(p_.environ.Get(indSetting::ComSpeedHigh), 0);
  EXPECT_TRUE(Action("CL_Menu_Port_SpeedHigh[0]")->isChecked());
  EXPECT_FALSE(Action("CL_Menu_Port_SpeedHigh[1]")->isChecked());

  auto* limited = window_.findChild<QToolBar*>(QStringLiteral("GI_ToolBar_Main_Limited"));
  auto* full = window_.findChild<QToolBar*>(QStringLiteral("GI_ToolBar_Main"));
  ASSERT_TRUE(limited && full);
  QAction* com3 = FindAction(*limited, "CL_Menu_Port_Com[3]");
  ASSERT_TRUE(com3);
  com3->trigger();
  EXPECT_EQ(p_.environ.Get(indSetting::ComPort), 3);
  EXPECT_TRUE(com3->isChecked()) << "a checked cell makes a check button shown pressed";
  EXPECT_TRUE(Action("CL_Menu_Port_Com[3]")->isChecked()) << "and the menu follows";
  EXPECT_FALSE(limited->isHidden());
  EXPECT_TRUE(full->isHidden());
  Action("CL_Menu_View_ToolBar")->trigger();
  EXPECT_TRUE(limited->isHidden()) << "View > Tool bar hides it";
  EXPECT_FALSE(Action("CL_Menu_View_ToolBar")->isChecked());
}

// Every command a window shows is found by its label, in every language: the main
// menu (with the Edit menu filled by the sheet), both tool bars and the sheet's popup
// menu. A heading without a command is named too, and no name is given twice in one
// menu or bar.
TEST(MenuNames, EveryActionCarriesItsLabelAsObjectName) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  rig.p.main.ChangeModelType(0, true);
  rig.Settle();
  ASSERT_TRUE(rig.SelectSheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0"));
  // The grid gains the focus as the window system would tell it: its popup menu is set
  // and fills the Edit menu.
  cuiSheet* sheet = rig.window->findChild<cuiSheet*>("Sheet");
  QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(sheet->Grid(), &focusIn);
  rig.Settle();
  rig.p.events.Send(kEvCommandStates);
  QMenu* popup = sheet->PopupMenu();
  ASSERT_FALSE(popup->actions().isEmpty()) << "the bank sheet has a popup menu";

  const auto labels = CellLabelNames();
  const auto isLabel = [&](const QString& name) {
    const std::string label = name.section(QLatin1Char('['), 0, 0).toStdString();
    return std::find(labels.begin(), labels.end(), label) != labels.end();
  };
  int commands = 0;
  std::vector<QWidget*> containers = {w.menuBar(), popup};
  for (QToolBar* bar : w.findChildren<QToolBar*>()) containers.push_back(bar);
  for (size_t i = 0; i < containers.size(); ++i) {
    QSet<QString> names;
    for (QAction* action : containers[i]->actions()) {
      if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
      const QString name = action->objectName();
      const std::string where = containers[i]->objectName().toStdString() + " > " + action->text().toStdString();
      EXPECT_FALSE(names.contains(name)) << where << " shares the name " << name.toStdString();
      names.insert(name);
      if (QMenu* menu = action->menu()) {
        EXPECT_FALSE(name.isEmpty()) << where;
        containers.push_back(menu);
        continue;
      }
      EXPECT_TRUE(isLabel(name)) << where << " is named '" << name.toStdString() << "', not by its label";
      ++commands;
    }
  }
  EXPECT_GT(commands, 60) << "the main menu, two tool bars and a popup menu";
}

}  // namespace

// The View commands on the program's own window: a font size reopens the sheet at that
// size, and the tool bar command hides and shows the tool bar in use at once.
TEST(MainWindowView, FontSizeReopensTheSheetAndToolBarHidesTheBarInUse) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  const std::string bank = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";
  rig.p.main.ChangeModelType(1, false);
  ASSERT_TRUE(rig.SelectSheet(bank));
  const auto rowHeight = [&w] { return (w.Sheet()->HeightFor(11) - w.Sheet()->HeightFor(1)) / 10; };
  const int normal = rowHeight();

  ASSERT_TRUE(Trigger(w, "CL_Menu_View_FontSize[200]"));
  rig.Settle();
  EXPECT_EQ(rig.p.environ.Get(indSetting::FontSizePercentage), 200);
  EXPECT_EQ(rig.Shown(), bank) << "the same sheet again";
  EXPECT_GE(rowHeight(), normal * 17 / 10) << "rows at about twice the height";
  EXPECT_TRUE(FindAction(*w.menuBar(), "CL_Menu_View_FontSize[200]")->isChecked());
  EXPECT_FALSE(FindAction(*w.menuBar(), "CL_Menu_View_FontSize[100]")->isChecked());
  ASSERT_TRUE(Trigger(w, "CL_Menu_View_FontSize[100]"));
  rig.Settle();
  EXPECT_EQ(rowHeight(), normal);

  auto* limited = w.findChild<QToolBar*>(QStringLiteral("GI_ToolBar_Main_Limited"));
  ASSERT_NE(limited, nullptr);
  EXPECT_FALSE(limited->isHidden());
  ASSERT_TRUE(Trigger(w, "CL_Menu_View_ToolBar"));
  EXPECT_TRUE(limited->isHidden()) << "at once, before any other refresh";
  EXPECT_FALSE(FindAction(*w.menuBar(), "CL_Menu_View_ToolBar")->isChecked());
  ASSERT_TRUE(Trigger(w, "CL_Menu_View_ToolBar"));
  EXPECT_FALSE(limited->isHidden());
  EXPECT_TRUE(w.findChild<QToolBar*>(QStringLiteral("GI_ToolBar_Main"))->isHidden());
}

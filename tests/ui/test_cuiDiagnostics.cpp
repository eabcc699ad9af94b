// The diagnostic windows in the main window offscreen: the Diagnostics menu shown only
// in its modes, the EEPROM view beside the sheets following an edit, the compare window
// over the sheet pane, and the free text window.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "diag/ui/cuiDebugCompare.h"
#include "diag/ui/cuiDebugWin.h"
#include "diag/ui/cuiEeDebugWin.h"
#include "image/cmcImageMap.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/ui/cuiGrid.h"
#include "sheet/ui/cuiSheet.h"
#include "support/DesktopEdits.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"

namespace {

// Each test gets a main window built on model type 0; the Diagnostics commands need one of the two
// modes, which EnterMaker turns on.
class DiagWindows : public ::testing::Test {
 protected:
  DiagWindows() {
    // The model type is set before Build, so the window is built for it from the start.
    rig_.p.main.ChangeModelType(0, true);
    rig_.Build();
  }
  cuiMainWindow& Window() { return *rig_.window; }
  void EnterMaker() {
    rig_.p.main.SetMakerReserveMode(true);
    // Command states are only recomputed on this event, so the menu would keep its visibility from
    // before the mode change without it.
    rig_.p.events.Send(kEvCommandStates);
  }
  // Runs a Diagnostics command and lets the posted event arrive.
  void Run(const char* label) {
    ASSERT_TRUE(Trigger(Window(), label));
    rig_.Settle();
  }

  DesktopRig rig_;
};

TEST_F(DiagWindows, TheMenuIsShownInMakerReserveAndFactoryAdjustmentModesOnly) {
  // The item with a submenu is the Diagnostics menu's heading; its visibility stands for the whole
  // menu.
  QAction* menu = FindAction(*Window().menuBar(), "CL_Menu_Debug_Window[1]");
  ASSERT_TRUE(menu && menu->menu());
  QAction* compare = FindAction(*Window().menuBar(), "CL_Menu_Debug_Compare");
  ASSERT_TRUE(compare);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(compare->isVisible()) << "its shortcut does nothing either";
  EXPECT_EQ(compare->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
  // Each mode is tried alone, first maker reserve and then factory adjustment, and either one must
  // show the menu and the compare command.
  for (const bool maker : {true, false}) {
    rig_.p.main.SetMakerReserveMode(maker);
    rig_.p.main.SetFactoryAdjustMode(!maker);
    rig_.p.events.Send(kEvCommandStates);
    EXPECT_TRUE(menu->isVisible()) << maker;
    EXPECT_TRUE(compare->isVisible() && compare->isEnabled()) << maker;
  }
}

TEST_F(DiagWindows, TheEepromViewFollowsAnEditBesideTheMainWindow) {
  EnterMaker();
  ASSERT_TRUE(desktop::OpenThroughTree(Window(), desktop::kLmrBank0, [this] { rig_.Settle(); }));
  Run("CL_Menu_Debug_EeWindow");
  cuiEeDebugWin* view = Window().EeDebugWin();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(view->isModal()) << "the sheets stay in reach";
  EXPECT_TRUE(view->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(view->windowTitle().toStdString(), rig_.p.mainOverlay.GetLine("GI_Sys_AppTitle", 0));

  // As wide as its sheet with a vertical scroll bar, at most half the screen high.
  cuiGrid* grid = view->Sheet()->Grid();
  EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_GE(view->Sheet()->width(), view->Sheet()->RequiredSize().width());
  EXPECT_LE(view->height(), view->screen()->geometry().height() / 2) << "the button row included";
  // The buttons from the right: Close, Set Comp, Redraw, 5 pixels apart.
  EXPECT_EQ(view->CloseButton()->text().toStdString(), rig_.p.mainOverlay.GetLine("GI_AppInd_Button_OkCancel", 0));
  // right() is the last pixel inside the button, so right() + 1 is where it ends; with a right
  // edge at 99 and a margin of 5, the next button starts at 105.
  EXPECT_EQ(view->SetCompButton()->geometry().right() + 1 + cuiSheetDialog::kButtonMargin,
            view->CloseButton()->geometry().left());
  EXPECT_EQ(view->RedrawButton()->geometry().right() + 1 + cuiSheetDialog::kButtonMargin,
            view->SetCompButton()->geometry().left());
  // The rightmost button keeps the same margin to the view's own right edge.
  EXPECT_EQ(view->CloseButton()->geometry().right() + 1 + cuiSheetDialog::kButtonMargin, view->width());

  // A frequency typed into the first channel shows in the view after Redraw.
  cmcSheetModel& bytes = *view->Sheet()->Model();
  // The address is turned into a cell of the byte sheet: one column per byte in rows of 16, after
  // a leading column and below the fixed rows. For address 0x123, that gives column 1 + 3 = 4 and
  // row FixedRows() + 0x12.
  const int address = cmcImageMap::kChannelMain + 3;
  const int col = 1 + address % 16, row = bytes.Layout().FixedRows() + address / 16;
  ASSERT_EQ(desktop::TypeFirstChannelFrequency(Window(), "456.0125"), 0);
  view->RedrawButton()->click();
  EXPECT_EQ(bytes.CellText(col, row), "D4");

  // Set Comp takes the working image as the snapshot that the compare window lists changes
  // against.
  view->SetCompButton()->click();
  EXPECT_TRUE(rig_.p.main.CompareSnapshot().Equals(rig_.p.main.Working()));
  Run("CL_Menu_Debug_EeWindow");
  EXPECT_EQ(Window().EeDebugWin(), view) << "asked again, the open view comes forward";
  view->CloseButton()->click();
  // Closing deletes the view only through a deferred delete, so posted deletions are run before
  // the check that the window no longer has a view.
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Window().EeDebugWin(), nullptr);
}

TEST_F(DiagWindows, TheCompareWindowListsTheEditOverTheSheetPane) {
  EnterMaker();
  ASSERT_TRUE(desktop::OpenThroughTree(Window(), desktop::kLmrBank0, [this] { rig_.Settle(); }));
  Run("CL_Menu_Debug_CorrectComp");
  ASSERT_EQ(desktop::TypeFirstChannelFrequency(Window(), "456.0125"), 0);
  QString listing;
  bool closeFocused = false;
  QRect shown;
  // The checks are registered before the command runs and are done while the window is shown; the
  // callback closes the window itself, so the command can return.
  WhenShown<cuiDebugCompare>([&](cuiDebugCompare& w) {
    listing = w.TextBox()->toPlainText();
    closeFocused = w.focusWidget() == w.CloseButton();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Debug compare"));
    EXPECT_TRUE(w.TextBox()->isReadOnly());
    EXPECT_EQ(w.TextBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    shown = w.frameGeometry();
    w.CloseButton()->click();
  });
  Run("CL_Menu_Debug_Compare");
  EXPECT_TRUE(listing.startsWith(QStringLiteral("7F81 : "))) << listing.toStdString();
  EXPECT_TRUE(closeFocused);
  // The frame geometry, title bar included, must match the sheet pane's rectangle in global
  // coordinates.
  EXPECT_EQ(shown, QRect(Window().Sheet()->mapToGlobal(QPoint(0, 0)), Window().Sheet()->size()))
      << "the window, frame included, over the sheet pane";
}

TEST_F(DiagWindows, TheFreeTextWindowIsMostOfTheMainWindowHigh) {
  EnterMaker();
  Run("CL_Menu_Debug_Window[0]");
  cuiDebugWin* text = Window().findChild<cuiDebugWin*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->windowTitle(), QStringLiteral("Free Debug Window"));
  // Integer arithmetic: a main window 640 high gives 640 * 8 / 10 = 512.
  EXPECT_EQ(text->height(), Window().height() * 8 / 10);
  EXPECT_FALSE(text->TextBox()->isReadOnly());
  EXPECT_EQ(text->TextBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  text->close();
}

}  // namespace

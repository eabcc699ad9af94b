// The change of language through the desktop program's own windows, offscreen: the
// language dialog opened from the Language menu, the language chosen in its chooser and
// confirmed; then the menu bar, the tree, the sheet shown, the status bar, the open
// memory channel window and Qt's own texts are German, and a restart keeps German. Also
// the screenshots of the dialog and of the main window in German.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include "runtime/cmcMemoryInstanceGuard.h"
#include "runtime/cmcMemorySettingsStore.h"
#include "runtime/cmcScriptedPrompts.h"
#include "runtime/cmcVirtualClock.h"
#include "sheet/ui/cuiFlector.h"
#include "sheet/ui/cuiSheet.h"
#include "sheet/ui/cuiSheetDialog.h"
#include "shell/indMain.h"
#include "shell/ui/cuiMakerPanel.h"
#include "shell/ui/cuiMchWin.h"
#include "shell/ui/cuiTree.h"
#include "support/DesktopRig.h"
#include "support/ScreenshotSave.h"

namespace {

constexpr int kGerman = 1;

// Runs a menu command as a click on its item does.
void Trigger(QWidget& window, const char* label) {
  auto* action = window.findChild<QAction*>(label);
  ASSERT_TRUE(action) << label;
  ASSERT_TRUE(action->isEnabled()) << label;
  action->trigger();
}

template <typename Window>
Window* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return qobject_cast<Window*>(w);
  return nullptr;
}

// The main window on the PMR bank sheet, with the memory channel window open (unless
// left out) and maker reserve mode on (its status panel).
struct German {
  explicit German(bool mchWin = true) {
    rig.p.environ.Set(indSetting::PHelpView, 0);
    rig.p.environ.Set(indSetting::MchView, mchWin ? 1 : 0);
    rig.p.environ.Set(indSetting::WinWidth, 1180);
    rig.p.environ.Set(indSetting::WinHeight, 720);
    rig.Build();
    rig.window->EnterModes({"rx93kit", "/ZlkMakr"});
    rig.Settle();
    cuiTree& tree = *rig.window->Tree();
    tree.setCurrentItem(tree.ItemOf(rig.Host().Tree()->FindByTarget(kBank0)));
    rig.Settle();
  }
  // Language, Choose the language: the dialog.
  cuiSheetDialog* OpenDialog() {
    Trigger(*rig.window, "CL_Menu_Lang");
    QApplication::processEvents();
    return Shown<cuiSheetDialog>("LanguageDialog");
  }
  // In the dialog's chooser, the entry that shows the language's name. The dialog opens
  // with its sheet focused, so that Return opens the chooser and does not press OK.
  void Choose(cuiSheetDialog& dialog, const std::string& name) {
    ASSERT_EQ(dialog.focusWidget(), dialog.Sheet()->Grid());
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    cuiFlector* chooser = Shown<cuiFlector>("Flector");
    ASSERT_TRUE(chooser);
    cmcSheetModel& list = *chooser->Model();
    int row = -1;
    for (int r = 0; r < list.RowCount() && row < 0; ++r)
      if (list.CellText(1, r) == name) row = r;
    ASSERT_GE(row, 0) << name;
    const QPoint at = chooser->Sheet()->Grid()->CellRect(1, row).center();
    QTest::mousePress(chooser->Sheet()->Grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(chooser->Sheet()->Grid()->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  void Click(cuiSheetDialog& dialog, const char* button) {
    auto* b = dialog.findChild<QPushButton*>(button);
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    rig.Settle();
  }
  cmcSheetModel& Sheet() { return *rig.Host().Current()->model; }

  static constexpr const char* kBank0 = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";
  DesktopRig rig;
};

TEST(Language, TheDialogSwitchesEveryWindowAndQtsOwnTexts) {
  German g;
  cuiMainWindow& w = *g.rig.window;
  ASSERT_TRUE(w.MchWin());
  // A cell far to the right: the sheet scrolls to show it.
  ASSERT_TRUE(g.Sheet().MoveTo(g.Sheet().ColCount() - 3, 1));
  const cmcSheetModel::Position at = g.Sheet().CurrentPosition();
  ASSERT_GT(at.leftCol, g.Sheet().Layout().FixedCols()) << "scrolled";

  cuiSheetDialog* dialog = g.OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "RX-93KIT Dealer");
  g.Choose(*dialog, "Deutsch");
  EXPECT_EQ(dialog->Sheet()->Model()->CellText(1, 0), "Deutsch");
  EXPECT_EQ(w.menuBar()->actions().front()->text(), "&File") << "nothing switches before OK";
  g.Click(*dialog, "OK");
  EXPECT_FALSE(Shown<cuiSheetDialog>("LanguageDialog"));
  EXPECT_EQ(g.rig.p.environ.Get(indSetting::Language), kGerman);

  EXPECT_EQ(w.menuBar()->actions().front()->text(), "&Datei");
  EXPECT_EQ(w.Tree()->topLevelItem(0)->text(0), "Funkgerät (PMR)");
  EXPECT_EQ(g.rig.Shown(), German::kBank0);
  // The cursor and the rows stay; the German columns are wider, so the sheet may scroll
  // a little further to keep the cursor's column in view, never back.
  const cmcSheetModel::Position now = g.Sheet().CurrentPosition();
  EXPECT_EQ(now.col, at.col);
  EXPECT_EQ(now.row, at.row);
  EXPECT_EQ(now.topRow, at.topRow);
  EXPECT_GE(now.leftCol, at.leftCol);
  EXPECT_LE(now.leftCol, now.col);
  EXPECT_EQ(g.Sheet().CellText(0, 0), "Kanal");
  EXPECT_EQ(w.windowTitle(), "Unbenannt[*] - RX-93KIT Dealer");
  auto* maker = w.findChild<cuiMakerPanel*>("StatusMaker");
  ASSERT_TRUE(maker);
  EXPECT_EQ(maker->Text(), "Herstellermodus");
  ASSERT_TRUE(w.MchWin());
  EXPECT_EQ(w.MchWin()->findChild<QPushButton*>("MchWinClose")->text(), "Schließen");
  EXPECT_EQ(w.MchWin()->Model()->Sheet().CellText(0, 0), "Kanal");
  // Qt's own texts: the standard buttons and the names of shortcut keys.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+N")).toString(QKeySequence::NativeText), "Strg+N");
}

// Cancel, by its button or by Escape in the sheet (the grid takes every other key).
TEST(Language, CancelKeepsTheLanguage) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    German g;
    cuiSheetDialog* dialog = g.OpenDialog();
    ASSERT_TRUE(dialog);
    g.Choose(*dialog, "Deutsch");
    if (escape) {
      QTest::keyClick(dialog->Sheet()->Grid(), Qt::Key_Escape);
      g.rig.Settle();
    } else {
      g.Click(*dialog, "Cancel");
    }
    EXPECT_FALSE(Shown<cuiSheetDialog>("LanguageDialog"));
    EXPECT_EQ(g.rig.p.environ.Get(indSetting::Language), 0);
    EXPECT_EQ(g.rig.window->menuBar()->actions().front()->text(), "&File");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  }
}

TEST(Language, ARestartKeepsGerman) {
  ProgramDir dir;
  cmcMemorySettingsStore store;
  {
    German g;
    cuiSheetDialog* dialog = g.OpenDialog();
    ASSERT_TRUE(dialog);
    g.Choose(*dialog, "Deutsch");
    g.Click(*dialog, "OK");
    g.rig.window.reset();
    g.rig.p.environ.Save();  // as the program's end does
    store = g.rig.p.store;
  }
  cmcMemoryInstanceGuard guard{std::make_shared<cmcMemoryInstanceGuard::Registry>()};
  cmcVirtualClock clock;
  cmcScriptedPrompts prompts;
  indProgram program({store, guard, {0, 0, 1280, 1024}, clock, prompts, dir.Dir(), dir.Dir()});
  cuiMainWindow window({program, clock, prompts});
  window.BuildUi();
  EXPECT_EQ(program.Environ().Get(indSetting::Language), kGerman);
  EXPECT_EQ(window.menuBar()->actions().front()->text(), "&Datei");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

TEST(Screenshots, LanguageDialogAndTheMainWindowInGerman) {
  German g(false);
  cuiMainWindow& w = *g.rig.window;
  cuiSheetDialog* dialog = g.OpenDialog();
  ASSERT_TRUE(dialog);
  g.Choose(*dialog, "Deutsch");
  g.Click(*dialog, "OK");
  screenshots::Save(w, QStringLiteral("main-window-german-bank"));
  cuiTree& tree = *w.Tree();
  tree.setCurrentItem(tree.ItemOf(g.rig.Host().Tree()->FindByTarget("[St_Common]GI_Sheet_Common")));
  g.rig.Settle();
  screenshots::Save(w, QStringLiteral("main-window-german-common"));
  // The dialog as it opens in German.
  dialog = g.OpenDialog();
  ASSERT_TRUE(dialog);
  screenshots::Save(*dialog, QStringLiteral("language-dialog"));
  g.Click(*dialog, "Cancel");
}

}  // namespace

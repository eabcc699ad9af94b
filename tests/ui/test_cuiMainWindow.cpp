// The main window offscreen over the program's objects: what start-up shows (tree,
// first sheet, status bar, panes), the left panel's width, the bounds kept on the work
// area, the caption following the file and its modified state, the close sequence,
// and the opening window's ways of closing.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cstring>

#include "cell/cmcCellIds.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/ui/cuiOpeningWindow.h"
#include "shell/ui/cuiPaneArea.h"
#include "shell/ui/cuiStatusBar.h"
#include "shell/ui/cuiTree.h"
#include "support/DesktopRig.h"

namespace {

// After Build the window is shown with the tree's first node selected; the sheet pane must show
// the very model the host holds as current, not a copy, so the pointers are compared.
TEST(MainWindow, StartShowsTheTreeTheFirstSheetAndTheStatusBar) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  EXPECT_TRUE(w.isVisible());
  ASSERT_NE(w.Tree(), nullptr);
  EXPECT_GT(w.Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(w.Tree()->currentItem(), w.Tree()->ItemOf(0)) << "the first node is selected";
  EXPECT_EQ(rig.Shown(), rig.Host().Tree()->Nodes()[0].Target());
  EXPECT_EQ(w.Sheet()->Model(), rig.Host().Current()->model.get()) << "the sheet pane shows the host's sheet";
  EXPECT_TRUE(w.Sheet()->isVisibleTo(&w));
  EXPECT_TRUE(w.Panes()->Pane(indPaneLayout::kSheet)->isVisibleTo(&w));
  ASSERT_NE(w.Status(), nullptr);
  EXPECT_TRUE(w.Status()->isVisibleTo(&w));
  // The corner panel is as wide as the status bar is high, which makes it square.
  EXPECT_EQ(w.findChild<QWidget*>("StatusCorner")->width(), w.Status()->height());
  EXPECT_GE(w.findChild<QWidget*>("StatusText")->width(), cuiStatusBar::kMinTextPanel);
  // The first node's caption carries the model name.
  EXPECT_TRUE(w.Tree()->ItemOf(0)->text(0).endsWith(
      QString::fromStdString(rig.p.mainOverlay.GetLine("GI_AppInd_Model", rig.p.main.ModelType()))));
}

// An event with code kEvStatusText sets the status text directly, from the empty text a fresh
// window starts with.
TEST(MainWindow, StatusBarShowsWhatEvent4Says) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  EXPECT_EQ(w.Status()->Text(), "");
  rig.p.events.SendText(kEvStatusText, 0x000000FF, 0x00FFFFFF, "3 channels copied");
  EXPECT_EQ(w.Status()->Text(), "3 channels copied");
  // The grab samples one pixel one column in from the left at mid-height, where only the panel's
  // background is painted; it must be white, the second colour value sent.
  const QImage panel = w.findChild<QWidget*>("StatusText")->grab().toImage();
  EXPECT_EQ(panel.pixelColor(1, panel.height() / 2), QColor(255, 255, 255)) << "the background colour";
}

TEST(MainWindow, ATypedTextTheCellRefusesKeepsTheValueAndTheStatusBarSaysWhy) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  // Model type 0 is set before the Lmr bank sheet is opened.
  rig.p.main.ChangeModelType(0, true);
  rig.Settle();
  rig.Host().OpenSheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
  rig.Settle();
  cmcSheetModel& m = *rig.Host().Current()->model;
  // The first row below the fixed rows is the first editable channel row.
  const int row = m.Layout().FixedRows();
  int col = 0;
  while (col < m.ColCount() && m.Def().CellAt(col, row).label != CL_Mch_FreqR) ++col;
  ASSERT_LT(col, m.ColCount());
  const struct {
    const char* typed;
    const char* why;
  } cases[] = {{"146.52", "receive frequencies run from"}, {"46x.5", ""}};
  for (const auto& c : cases) {
    ASSERT_TRUE(m.MoveTo(col, row));
    const std::string before = m.CellText(col, row);
    // The first character typed on the grid opens the editor and goes into it; the rest of the
    // text, from the second character on, is typed into the editor.
    QTest::keyClick(w.Sheet()->Grid(), c.typed[0]);
    QLineEdit* editor = w.Sheet()->Editor();
    ASSERT_TRUE(editor->isVisible()) << c.typed;
    QTest::keyClicks(editor, c.typed + 1);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(m.CellText(col, row), before) << c.typed;
    const std::string said = w.Status()->Text().toStdString();
    EXPECT_TRUE(said.starts_with(std::string("input '") + c.typed + "' refused: " + c.why)) << said;
    // For "46x.5" the bare prefix with the text is 18 + 5 = 23 characters, so the message must be
    // at least 24 long.
    EXPECT_GT(said.size(), std::string("input '' refused: ").size() + std::strlen(c.typed)) << "with a reason";
  }
}

TEST(MainWindow, ATreeCaptionCutOffShowsWholeAsItsToolTip) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  rig.p.main.ChangeModelType(2, true);  // "Radio (PMR with QARN)"
  rig.Settle();
  QTreeWidgetItem* root = w.Tree()->ItemOf(0);
  const QString caption = root->text(0);
  ASSERT_TRUE(caption.endsWith(QStringLiteral("(PMR with QARN)"))) << caption.toStdString();
  // At 60 pixels the left panel clips the model-type caption; at 400 it shows it whole, and the
  // tooltip is then empty.
  w.findChild<QSplitter*>("SplitterV")->setSizes({60, 600});
  QApplication::processEvents();
  const QPoint at = w.Tree()->visualItemRect(root).center();
  EXPECT_EQ(w.Tree()->ToolTipAt(at), caption) << "cut off at 60 pixels";
  w.findChild<QSplitter*>("SplitterV")->setSizes({400, 600});
  QApplication::processEvents();
  EXPECT_EQ(w.Tree()->ToolTipAt(w.Tree()->visualItemRect(root).center()), QString()) << "shown whole";
}

TEST(MainWindow, ADroppedCloneFileOpens) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  const std::string path = rig.p.SaveVariant(rig.dir, "DROPPED.QCL", [](cmcEeprom&) {});
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // The drop is only sent once the drag-enter has been accepted, as the window system does; a
  // refused enter would make the drop meaningless.
  QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  EXPECT_EQ(rig.p.main.FileName(), path);
  EXPECT_TRUE(w.windowTitle().startsWith("DROPPED.QCL"));
}

TEST(MainWindow, LeftPanelTakesTheStoredWidthButAtLeastEight) {
  // Stored widths 0 and 3 both give the 8-pixel minimum; 180 and 250 are taken as stored.
  const struct { int stored, width; } cases[] = {{0, 8}, {3, 8}, {180, 180}, {250, 250}};
  for (const auto& c : cases) {
    DesktopRig rig;
    rig.p.environ.Set(indSetting::SplitterV, c.stored);
    cuiMainWindow& w = rig.Build();
    EXPECT_EQ(w.LeftPanel()->width(), c.width) << c.stored;
  }
}

TEST(MainWindow, StoredBoundsAreKeptWhollyInsideTheWorkArea) {
  EnsureApp();
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  // The frame the platform puts around a window (the offscreen one draws 2 pixels).
  QMargins frame;
  {
    DesktopRig rig;
    cuiMainWindow& w = rig.Build();
    // The frame is measured once on a default window, as the gap on each side between the frame
    // geometry and the client geometry.
    frame =
        QMargins(w.geometry().left() - w.frameGeometry().left(), w.geometry().top() - w.frameGeometry().top(),
                 w.frameGeometry().right() - w.geometry().right(), w.frameGeometry().bottom() - w.geometry().bottom());
  }
  // Shrinking the work area by the frame gives where the client area may lie; QRect::right() is
  // left + width - 1, hence the + 1 when a 640-wide window is pushed flush to the right edge.
  const QRect inside = work - frame;  // where the client area may lie
  const struct {
    const char* name;
    QRect stored;
    QRect shown;
  } cases[] = {
      {"inside: as stored", {40, 60, 640, 480}, {40, 60, 640, 480}},
      {"right of and above the area",
       {work.right() + 5000, work.top() - 300, 640, 480},
       {inside.right() + 1 - 640, inside.top(), 640, 480}},
      {"left of and below it",
       {work.left() - 900, work.bottom() + 50, 640, 480},
       {inside.left(), inside.bottom() + 1 - 480, 640, 480}},
      {"larger than the area (a 2x screen's bounds on 1x)", {100, 80, 2048, 1536}, inside},
  };
  for (const auto& c : cases) {
    DesktopRig rig;
    rig.p.environ.Set(indSetting::WinLeft, c.stored.x());
    rig.p.environ.Set(indSetting::WinTop, c.stored.y());
    rig.p.environ.Set(indSetting::WinWidth, c.stored.width());
    rig.p.environ.Set(indSetting::WinHeight, c.stored.height());
    cuiMainWindow& w = rig.Build();
    EXPECT_EQ(w.geometry(), c.shown) << c.name;
    // Whatever the stored bounds, the window including its frame must lie inside the work area.
    EXPECT_TRUE(work.contains(w.frameGeometry())) << c.name;
  }
}

TEST(MainWindow, BoundsComeBackExactlyAtEveryStart) {
  // Each start feeds the bounds saved at the previous close back in, so an error of even one pixel
  // between restore and save would show by the fifth start.
  QRect bounds(60, 50, 600, 400);
  for (int start = 1; start <= 5; ++start) {
    DesktopRig rig;
    rig.p.environ.Set(indSetting::WinLeft, bounds.x());
    rig.p.environ.Set(indSetting::WinTop, bounds.y());
    rig.p.environ.Set(indSetting::WinWidth, bounds.width());
    rig.p.environ.Set(indSetting::WinHeight, bounds.height());
    cuiMainWindow& w = rig.Build();
    EXPECT_EQ(w.geometry(), bounds) << "start " << start;
    ASSERT_TRUE(w.close());
    const QRect saved(rig.p.environ.Get(indSetting::WinLeft), rig.p.environ.Get(indSetting::WinTop),
                      rig.p.environ.Get(indSetting::WinWidth), rig.p.environ.Get(indSetting::WinHeight));
    EXPECT_EQ(saved, bounds) << "closed after start " << start;
    bounds = saved;
  }
}

TEST(MainWindow, CaptionFollowsTheFileAndItsModifiedState) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  // "[*]" is Qt's placeholder for the modified mark, shown only while isWindowModified is true.
  EXPECT_EQ(w.windowTitle(), "Untitled[*] - RX-93KIT Dealer");
  EXPECT_FALSE(w.isWindowModified());
  rig.p.main.SetModified(true);
  EXPECT_TRUE(w.isWindowModified());
  const std::string path = rig.p.SaveVariant(rig.dir, "dealer [*] copy.qcl", [](cmcEeprom&) {});
  // The file is marked modified, so opening another asks first; the scripted No discards the
  // changes.
  rig.p.prompts.answers.push_back(cmcPromptAnswer::No);  // discard the changes
  ASSERT_FALSE(rig.p.main.OpenCloneFile(path, true));
  // Qt shows "[*][*]" as a literal "[*]", so the brackets in the file name are doubled and cannot
  // turn into the modified mark.
  EXPECT_EQ(w.windowTitle(), "dealer [*][*] copy.qcl[*] - RX-93KIT Dealer") << "a placeholder in the name is no mark";
  EXPECT_FALSE(w.isWindowModified());
}

TEST(MainWindow, CloseStoresTheBoundsAndTheLeftPanel) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  w.resize(700, 500);
  w.move(40, 60);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(rig.p.environ.Get(indSetting::WinWidth), 700);
  EXPECT_EQ(rig.p.environ.Get(indSetting::WinHeight), 500);
  // move() places the frame, so the stored left and top are those of the client area, not 40 and
  // 60.
  EXPECT_EQ(rig.p.environ.Get(indSetting::WinLeft), w.geometry().x());
  EXPECT_EQ(rig.p.environ.Get(indSetting::WinTop), w.geometry().y());
  EXPECT_EQ(rig.p.environ.Get(indSetting::SplitterV), w.LeftPanel()->width());
  // Closing also drops the host's current sheet and detaches it from the sheet pane.
  EXPECT_EQ(rig.Host().Current(), nullptr) << "the sheet goes with the window";
  EXPECT_EQ(w.Sheet()->Model(), nullptr);
}

TEST(MainWindow, CloseIsRefusedOnCancelAndWhileDisabled) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  rig.p.main.SetModified(true);
  // With the file modified, closing asks; Cancel keeps the window shown and its sheet open.
  rig.p.prompts.answers.push_back(cmcPromptAnswer::Cancel);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(rig.Host().Current(), nullptr);
  // A disabled window refuses to close without asking anything, so the count of prompts must stay
  // the same.
  w.setEnabled(false);  // as while a clone exchange runs
  const size_t asked = rig.p.prompts.asked.size();
  EXPECT_FALSE(w.close());
  EXPECT_EQ(rig.p.prompts.asked.size(), asked) << "nothing is asked";
}

TEST(OpeningWindow, ClosesOnAClickAndEndsTheProgramWhenClosedOtherwise) {
  EnsureApp();
  {
    cuiOpeningWindow opening(nullptr, "RX-93KIT Dealer", "1.02");
    EXPECT_EQ(opening.size(), QSize(600, 163));
    EXPECT_EQ(opening.findChild<QLabel*>("Label_Revision")->text(), "Revision 1.02");
    // The window closes itself after 2500 ms unless clicked first; the timer runs from
    // construction.
    EXPECT_EQ(opening.AutoClose().interval(), 2500);
    EXPECT_TRUE(opening.AutoClose().isActive());
    opening.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 150), opening.mapToGlobal(QPointF(300, 150)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A press anywhere on the window, here on the revision line, accepts it and hides it.
    QApplication::sendEvent(&opening, &press);  // on the revision line: the window takes it
    EXPECT_EQ(opening.result(), QDialog::Accepted);
    EXPECT_FALSE(opening.isVisible());
  }
  {
    cuiOpeningWindow opening(nullptr, "RX-93KIT Dealer", "1.02");
    opening.show();
    // Any other close leaves the result Rejected, which tells it apart from a click.
    opening.close();  // as the window manager closes it
    EXPECT_EQ(opening.result(), QDialog::Rejected);
  }
}

}  // namespace

// The sheet window on the shipped LMR bank sheet, offscreen: what typing, Enter,
// Escape, Shift with Down, the popup menu and dragging a column border do to the
// model and the image, and that the window paints what the painter paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "cell/cmcCellIds.h"
#include "channel/datCh.h"
#include "channel/datChKinds.h"
#include "channel/sheets/indBankSheet.h"
#include "channel/ui/cuiBankSheetHeader.h"
#include "sheet/ui/cuiCellPainter.h"
#include "sheet/ui/cuiCellStyle.h"
#include "support/GuiActions.h"
#include "ui/SheetWindowRig.h"

namespace {

// Each test gets a fresh rig opened on the LMR bank sheet, so edits made by one test never reach
// another.
class SheetWindow : public ::testing::Test {
 protected:
  void SetUp() override { rig.Open(SheetWindowRig::kLmrBank); }
  SheetWindowRig rig;
};

TEST_F(SheetWindow, ATypedFrequencyIsStoredOnTheChannelAndShown) {
  cmcSheetModel& m = rig.Model();
  // The first row below the fixed rows is the first channel row; the tests below work on its
  // received-frequency column.
  const int row = m.Layout().FixedRows();
  const int col = rig.ColumnOf(CL_Mch_FreqR, row);
  ASSERT_GE(col, 0);
  ASSERT_TRUE(m.MoveTo(col, row));
  // The typed '4' opens the editor and also becomes its first character, so after "50.006" the
  // editor holds 450.006.
  QTest::keyClick(rig.Grid(), '4');
  QLineEdit* editor = rig.pane->findChild<QLineEdit*>("CellEditor");
  ASSERT_TRUE(editor && editor->isVisible());
  QTest::keyClicks(editor, "50.006");
  QTest::keyClick(editor, Qt::Key_Return);

  EXPECT_FALSE(editor->isVisible());
  datCh channel(&rig.p.main.Working());
  channel.Load(datChKind::kLmr, m.Def().CellAt(col, row).index);
  // The typed 450.006 is stored as 450,006,250 rather than 450,006,000, so the value is not simply
  // the typed text; the cell then shows it with six decimals.
  EXPECT_EQ(channel.freqR, 450'006'250u);
  EXPECT_EQ(m.CellText(col, row), "450.006250");
}

TEST_F(SheetWindow, EscapeInTheEditorSendsNothing) {
  cmcSheetModel& m = rig.Model();
  const int row = m.Layout().FixedRows();
  const int col = rig.ColumnOf(CL_Mch_FreqR, row);
  ASSERT_TRUE(m.MoveTo(col, row));
  const std::string before = m.CellText(col, row);
  // A copy of the working image's leading bytes, compared after Escape to show that no byte
  // changed.
  const std::vector<uint8_t> image(rig.p.main.Working().Data(), rig.p.main.Working().Data() + 0x7D80);
  QTest::keyClick(rig.Grid(), '4');
  QLineEdit* editor = rig.pane->findChild<QLineEdit*>("CellEditor");
  QTest::keyClicks(editor, "60");
  QTest::keyClick(editor, Qt::Key_Escape);

  EXPECT_FALSE(editor->isVisible());
  EXPECT_FALSE(m.EditorShown());
  EXPECT_EQ(m.CellText(col, row), before);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), rig.p.main.Working().Data()));
}

TEST_F(SheetWindow, ShiftDownTwiceHighlightsThreeLines) {
  cmcSheetModel& m = rig.Model();
  const int row = m.Layout().FixedRows();
  ASSERT_TRUE(m.MoveTo(rig.ColumnOf(CL_Mch_FreqR, row), row));
  QTest::keyClick(rig.Grid(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(rig.Grid(), Qt::Key_Down, Qt::ShiftModifier);

  // Rows row to row+2 (the start plus two Shift+Down) must be highlighted in every non-fixed
  // column, and row+3 must not, so the selection covers no extra line.
  for (int r = row; r < row + 4; ++r)
    for (int c = m.Layout().FixedCols(); c < m.ColCount(); ++c)
      EXPECT_EQ(m.Cursor().LineHighlighted(c, r), r < row + 3) << "cell " << c << "," << r;
}

TEST_F(SheetWindow, ARowCopiedAndPastedThroughThePopupMenu) {
  cmcSheetModel& m = rig.Model();
  const int row = m.Layout().FixedRows();
  const int col = rig.ColumnOf(CL_Mch_FreqR, row);
  // A channel row below whose frequency differs.
  int target = -1;
  // Pasting onto a row whose frequency already matches would prove nothing, so the target must be
  // shown, selectable and different.
  for (int r = row + 1; r < m.RowCount() && target < 0; ++r)
    if (m.RowShown(r) && m.Def().CellAt(col, r).Selectable() && m.CellText(col, r) != m.CellText(col, row)) target = r;
  ASSERT_GT(target, row);
  // The grid gains the focus as the window system would tell it.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
  // Without focus, the popup menu is not expected to open on a right-click.
  QApplication::sendEvent(rig.Grid(), &focusIn);
  QMenu* menu = rig.pane->PopupMenu();
  const auto choose = [&](int r, const char* item) {
    // Each choice right-clicks the cell and requires the menu to appear, then hides it and
    // triggers the item by name. This checks that the menu opens and that the item acts on the
    // clicked row.
    QTest::mouseClick(rig.Viewport(), Qt::RightButton, {}, rig.Centre(col, r));
    ASSERT_TRUE(menu->isVisible()) << item;
    menu->hide();
    ASSERT_TRUE(Trigger(*menu, item));
  };
  choose(row, "CL_PMenu_Copy");
  // The copied row stays selected: a click ends the selection before the menu.
  QTest::mouseClick(rig.Viewport(), Qt::LeftButton, {}, rig.Centre(col, target));
  choose(target, "CL_PMenu_Paste");

  EXPECT_EQ(m.CellText(col, target), m.CellText(col, row));
}

TEST_F(SheetWindow, AColumnDraggedPastTheLimitStaysAt650) {
  cmcSheetModel& m = rig.Model();
  const int col = rig.ColumnOf(CL_Mch_FreqR, m.Layout().FixedRows());
  const QRect header = rig.pane->Grid()->CellRect(col, 0);
  // One pixel past the header cell's right edge is the column border that the press grabs.
  const QPoint border(header.right() + 1, header.center().y());
  QTest::mousePress(rig.Viewport(), Qt::LeftButton, {}, border);
  // A hand-built move event carries the left button as held, so the grid sees a drag rather than a
  // plain hover.
  QMouseEvent move(QEvent::MouseMove, QPointF(border.x() + 900, border.y()),
                   rig.Viewport()->mapToGlobal(QPointF(border.x() + 900, border.y())), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(rig.Viewport(), &move);
  QTest::mouseRelease(rig.Viewport(), Qt::LeftButton, {}, QPoint(border.x() + 900, border.y()));

  // The pointer is dragged 900 pixels past the border, yet the width is clamped to the layout's
  // maximum.
  EXPECT_EQ(m.Layout().ColWidth(col), cmcSheetLayout::kMaxColWidth);
}

TEST_F(SheetWindow, ABankSheetShowsItsHeaderLine) {
  // Attaching with a sheet adds the header label; attaching with nullptr at the end must remove
  // it.
  cuiBankSheetHeader::Attach(*rig.pane, &rig.sheet);
  auto* header = rig.pane->findChild<QLabel*>("BankSheetHeader");
  ASSERT_TRUE(header);
  auto& bank = dynamic_cast<indBankSheet&>(*rig.sheet.hooks);
  const indBankSheet::Header line = bank.HeaderLine(rig.Model().Def().GetStyle().title);
  ASSERT_FALSE(line.text.empty()) << "banks are in use on the LMR image";
  EXPECT_EQ(header->text().toStdString(), line.text);
  EXPECT_EQ(header->palette().color(QPalette::Window), QColor(255, 255, 0));

  cuiBankSheetHeader::Attach(*rig.pane, nullptr);
  EXPECT_FALSE(rig.pane->findChild<QLabel*>("BankSheetHeader"));
}

TEST_F(SheetWindow, AGrabIsTheSheetThePainterPaints) {
  QWidget* viewport = rig.Viewport();
  // Both images are RGB32, so the == below compares them pixel by pixel.
  const QImage grabbed = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage painted(viewport->size(), QImage::Format_RGB32);
  {
    QPainter painter(&painted);
    // The painter gets the grid's own measure, palette and focus state, so any difference means
    // the widget paints something other than the painter.
    cuiCellPainter(painter, rig.pane->Grid()->Measure())
        .PaintSheet(rig.Model(), cuiCellStyle::PaintView(rig.Grid()->palette(), rig.Model().Focused()), painted.rect());
  }
  ASSERT_EQ(grabbed.size(), painted.size());
  EXPECT_TRUE(grabbed == painted);
}

}  // namespace

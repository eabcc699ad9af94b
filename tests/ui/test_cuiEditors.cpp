// The special editors' windows opened from the shipped LMR bank sheet, offscreen: the
// chooser on a choice cell, the segment text editor's limits, and the flag-bits
// editor's answer.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "channel/datCh.h"
#include "channel/datChKinds.h"
#include "sheet/ui/cuiFlagBitsEditor.h"
#include "sheet/ui/cuiFlector.h"
#include "sheet/ui/cuiSegmentTextEditor.h"
#include "shell/indMain.h"
#include "ui/SheetWindowRig.h"

namespace {

// Returns the visible top-level window with this object name, or null. The tests use it both to
// find an editor after it opens and to prove it closed.
template <typename Window>
Window* OpenWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return qobject_cast<Window*>(w);
  return nullptr;
}

// Opens the shipped LMR bank sheet and puts the cursor on the channel width cell of the first row
// below the fixed caption rows.
class Editors : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Open(SheetWindowRig::kLmrBank);
    row = rig.Model().Layout().FixedRows();
    widthCol = rig.ColumnOf(CL_Mch_Nar, row);
    ASSERT_GE(widthCol, 0);
    // Failing here in SetUp skips the test body, so no test runs with the cursor somewhere else.
    ASSERT_TRUE(rig.Model().MoveTo(widthCol, row));
  }
  SheetWindowRig rig;
  int row = 0;
  int widthCol = -1;
};

TEST_F(Editors, EnterOpensTheChooserOnTheValueAndAClickChooses) {
  cmcSheetModel& m = rig.Model();
  const std::string before = m.CellText(widthCol, row);
  QTest::keyClick(rig.Grid(), Qt::Key_Return);
  cuiFlector* flector = OpenWindow<cuiFlector>("Flector");
  ASSERT_TRUE(flector);
  cmcSheetModel& list = *flector->Model();
  // The chooser's cursor starts on the cell's current value.
  EXPECT_EQ(list.CellText(list.Col(), list.Row()), before) << "the list opens on the value";

  // Another entry of the list, clicked.
  int other = -1;
  // Picks the first selectable row other than the current one. If there is none, other stays -1
  // and the ASSERT stops the test.
  for (int r = 0; r < list.RowCount() && other < 0; ++r)
    if (r != list.Row() && list.Def().CellAt(list.Col(), r).Selectable()) other = r;
  ASSERT_GE(other, 0);
  const std::string chosen = list.CellText(list.Col(), other);
  // The cell's centre in the viewport's coordinates, where the mouse events are sent.
  const QPoint at = flector->Sheet()->Grid()->CellRect(list.Col(), other).center();
  QTest::mousePress(flector->Sheet()->Grid()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(flector->Sheet()->Grid()->viewport(), Qt::LeftButton, {}, at);
  // Processes events so that the click's answer reaches the cell and the chooser closes before the
  // checks.
  QApplication::processEvents();

  EXPECT_FALSE(OpenWindow<cuiFlector>("Flector"));
  EXPECT_NE(m.CellText(widthCol, row), before);
  EXPECT_EQ(m.CellText(widthCol, row), chosen);
}

// Opens the chooser directly from a small rectangle, with 50 as the entry to open on. The list is
// taller than the work area, so the window takes the area's full height with the scroll bar always
// on. It shows its top rows while the cursor sits on entry 50.
TEST_F(Editors, AListTallerThanTheScreenScrollsWithinTheWorkArea) {
  cmcSheetModel& m = rig.Model();
  cmcCellCapsule origin;
  std::array<int32_t, 4> rect{10, 10, 60, 30};
  origin.cell = &m.Def().CellAt(widthCol, row);
  origin.rect = &rect;
  origin.sheet = &m;
  rig.pane->OpenChooser(origin, "GI_Sheet_Sel_Mch_Dtcs", Flex1, 50, "");
  cuiFlector* flector = OpenWindow<cuiFlector>("Flector");
  ASSERT_TRUE(flector);
  const cmcSheetRect work = flector->WorkArea();
  ASSERT_GT(flector->Model()->Layout().GridHeight(), work.Height());
  EXPECT_EQ(flector->height(), work.Height());
  EXPECT_GE(flector->y(), work.top);
  EXPECT_EQ(flector->Sheet()->Grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(flector->Model()->Layout().TopRow(), flector->Model()->Layout().FixedRows()) << "scrolled to the top";
  EXPECT_EQ(flector->Model()->CellText(flector->Model()->Col(), flector->Model()->Row()), "274") << "on entry 50";
  flector->close();
}

// Typing into a channel name stops at the field's length and at what the radio can show:
// the keys past them are refused with the reason, and what was typed is what is stored.
TEST_F(Editors, TheSegmentTextEditorTakesOnlyWhatTheFieldStores) {
  const int nameCol = rig.ColumnOf(CL_Mch_Text, row);
  ASSERT_GE(nameCol, 0);
  ASSERT_TRUE(rig.Model().MoveTo(nameCol, row));
  QTest::keyClick(rig.Grid(), Qt::Key_Return);
  auto* editor = OpenWindow<cuiSegmentTextEditor>("SegmentTextEditor");
  ASSERT_TRUE(editor);
  QLineEdit* text = editor->TextBox();
  // Selecting all first makes the typed keys replace the whole stored name.
  text->selectAll();
  // Types 19 characters, of which only 6 may be taken.
  QTest::keyClicks(text, "FIREDEPT12345678XYZ");
  // The first channel of the shipped image is a preset channel: its name has six places.
  EXPECT_EQ(text->text(), "FIREDE") << "typing stops at the field's six characters";
  EXPECT_NE(text->toolTip().toStdString().find("take up to 6 characters"), std::string::npos)
      << text->toolTip().toStdString();
  // Home and then Right put the caret after the F, inside a field that is already full.
  QTest::keyClick(text, Qt::Key_Home);
  QTest::keyClick(text, Qt::Key_Right);
  QTest::keyClick(text, Qt::Key_Period);
  EXPECT_EQ(text->text(), "FIREDE") << "the full field takes no dot either";
  // Return commits the text and closes the editor.
  QTest::keyClick(text, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(OpenWindow<cuiSegmentTextEditor>("SegmentTextEditor"));
  // Reads channel 0 back from the working image to check that the six characters were stored, not
  // just shown.
  datCh channel(&rig.p.main.Working());
  channel.Load(datChKind::ChannelKindOf(0), 0);
  EXPECT_EQ(std::string(channel.chName.begin(), channel.chName.begin() + 6), "FIREDE");
}

TEST_F(Editors, SpaceStepsAChoice) {
  cmcSheetModel& m = rig.Model();
  const std::string before = m.CellText(widthCol, row);
  // The width cell's list has two entries, so one Space changes the value and a second Space
  // brings the first value back.
  QTest::keyClick(rig.Grid(), Qt::Key_Space);
  EXPECT_NE(m.CellText(widthCol, row), before);
  QTest::keyClick(rig.Grid(), Qt::Key_Space);
  EXPECT_EQ(m.CellText(widthCol, row), before) << "two steps through a list of two";
}

// The flag-bits editor on bits 1-3 of pattern 0 over the channel width cell, every
// answer it sends recorded; bit 2 toggled.
class FlagBits : public Editors {
 public:
  // Wraps the sheet's answer function to record popup answers, opens the flag-bits editor over the
  // width cell and restores the plain function. It then moves to the CL_FBits cell with index 2
  // and toggles that bit with Space.
  void Open() {
    cmcSheetModel& m = rig.Model();
    const cmcSheetModel::Answer valueLayer = m.ValueLayer();
    // Only acting popup answers are recorded. Every call is still passed on to valueLayer, so the
    // cell takes its value as usual.
    m.SetAnswer([this, valueLayer](cmcCellCapsule& c, bool act) {
      if (act && c.inputKind == cmcCellCapsule::kInputPopupAnswer) answers.push_back(c.inputText);
      return valueLayer(c, act);
    });
    origin.cell = &m.Def().CellAt(widthCol, row);
    origin.rect = &rect;
    origin.grid = rig.pane.get();
    origin.sheet = &m;
    rig.pane->OpenFlagEditor(origin, 0, 1, 3, 2, "");
    editor = OpenWindow<cuiFlagBitsEditor>("FlagBitsEditor");
    ASSERT_TRUE(editor);
    // The plain function is put back right after opening, yet HowTheEditorCloses expects later
    // answers to be recorded. The editor therefore sends them through the function that was set
    // when it opened.
    rig.Model().SetAnswer(valueLayer);
    cmcSheetModel& bits = editor->Logic().Sheet();
    for (int r = 0; r < bits.RowCount(); ++r)
      for (int c = 0; c < bits.ColCount(); ++c)
        if (bits.Def().CellAt(c, r).label == CL_FBits && bits.Def().CellAt(c, r).index == 2) {
          ASSERT_TRUE(bits.MoveTo(c, r));
        }
    QTest::keyClick(editor->Sheet()->Grid(), Qt::Key_Space);
  }
  // Finds the button by its object name, OK or Cancel.
  void Click(const char* button) { QTest::mouseClick(editor->findChild<QPushButton*>(button), Qt::LeftButton); }
  // A click beside the window, as on the sheet it was opened from.
  void ClickOutside() { QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(-20, -20)); }

  cmcCellCapsule origin;
  // origin.rect points at this field, so it lives as long as the fixture, like origin itself.
  std::array<int32_t, 4> rect{10, 10, 60, 30};
  cuiFlagBitsEditor* editor = nullptr;
  std::vector<std::string> answers;
};

// 16777216 is 1 << 24, the answer that the first case's name gives for bit 2.
TEST_F(FlagBits, HowTheEditorCloses) {
  const struct {
    const char* name;
    std::function<void(FlagBits&)> act;
    std::vector<std::string> answers;
  } cases[] = {
      {"OK answers bit 2 of bits 1-3 as bit 24", [](FlagBits& f) { f.Click("OK"); }, {"16777216"}},
      {"a click outside answers", [](FlagBits& f) { f.ClickOutside(); }, {"16777216"}},
      {"Cancel answers nothing", [](FlagBits& f) { f.Click("Cancel"); }, {}},
      {"nor does Escape", [](FlagBits& f) { QTest::keyClick(f.editor->Sheet()->Grid(), Qt::Key_Escape); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens a fresh editor, so the bit is toggled once per case.
    Open();
    c.act(*this);
    QApplication::processEvents();
    // processEvents does not run deferred deletions. Sending them explicitly removes a closed
    // editor, so OpenWindow does not find it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(answers, c.answers);
    EXPECT_FALSE(OpenWindow<cuiFlagBitsEditor>("FlagBitsEditor"));
    // Clears the recorded answers, so the next case compares only its own.
    answers.clear();
  }
}

}  // namespace

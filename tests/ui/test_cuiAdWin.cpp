// The A/D window in the main window offscreen, on the demo radio's adjustment model and
// the virtual clock: its first size and place, the live readings, its buttons while
// an exchange runs, the open command that closes it, and its placement kept.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "adjust/ui/cuiAdWin.h"
#include "clone/indCloneMan.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indSimRadioSetup.h"
#include "support/DesktopRig.h"

namespace {

class AdWindow : public ::testing::Test {
 protected:
  AdWindow() {
    rig_.p.main.ChangeModelType(0, true);
    rig_.Build();
    indSimRadioSetup::Prepare(rig_.p.ServeDemoRadio(rig_.dir));
    rig_.p.main.SetFactoryAdjustMode(true);
    rig_.p.main.AdjustRead();
    Run();
  }
  cuiMainWindow& Window() { return *rig_.window; }
  void Trigger(const char* label) {
    auto* action = Window().findChild<QAction*>(QString::fromLatin1(label));
    ASSERT_NE(action, nullptr) << label;
    ASSERT_TRUE(action->isEnabled()) << label;
    action->trigger();
  }
  // The exchanges run to their end and Qt delivers what they left.
  void Run() {
    for (int i = 0; i < 400 && (Busy() || i < 5); ++i) {
      rig_.p.clock.Advance(10);
      QCoreApplication::processEvents();
    }
    rig_.Settle();
  }
  bool Busy() { return rig_.p.main.CloneMan()->IsBusy(); }
  cuiAdWin* Ad() { return Window().AdWin(); }
  // The text the A/D window's sheet shows in the row whose first cell reads caption.
  std::string Shown(const std::string& caption, int col) {
    cmcSheetModel& m = *Ad()->Sheet()->Model();
    for (int row = 0; row < m.RowCount(); ++row)
      if (m.CellText(0, row) == caption) return m.CellText(col, row);
    return "?";
  }
  size_t Heard() { return rig_.p.radio->demo.Radio().ServiceLog().size(); }

  DesktopRig rig_{true};
};

TEST_F(AdWindow, OpensSizedToItsSheetAboveTheMainWindowWithTheReadings) {
  Window().move(100, 500);
  Trigger("CL_Menu_View_Ad");
  Run();
  ASSERT_NE(Ad(), nullptr);
  EXPECT_TRUE(rig_.p.main.AdWindowOpen());
  const QScrollBar* h = Ad()->Sheet()->Grid()->horizontalScrollBar();
  const QScrollBar* v = Ad()->Sheet()->Grid()->verticalScrollBar();
  EXPECT_FALSE(h->isVisible() || v->isVisible()) << "the whole sheet is in view";
  const QRect owner = Window().frameGeometry();
  if (owner.top() - Ad()->frameGeometry().height() >= 0) {
    EXPECT_EQ(Ad()->frameGeometry().bottom() + 1, owner.top()) << "directly above the main window";
  }
  // The readings are the model's: the supply at 122 give or take its noise.
  EXPECT_NEAR(std::stoi(Shown("Supply voltage (VIN)", 1)), 122, 1);
  EXPECT_EQ(Shown("Band-pass filter T1 (T1)", 1), std::to_string(rig_.p.radio->demo.Radio().Image().GetByte(0x54)));
}

TEST_F(AdWindow, ShowsAReadingThatChangesAfterALiveWrite) {
  Trigger("CL_Menu_View_Ad");
  Run();
  ASSERT_NE(Ad(), nullptr);
  const std::string before = Shown("Reference oscillator (REF)", 1);
  // The reference oscillator's value changed; the window's redraw of its cell sends it.
  rig_.p.main.Working().SetByte(0x53, 140);
  Ad()->Sheet()->Grid()->viewport()->repaint();  // the cell's redraw sends it
  Run();
  EXPECT_EQ(rig_.p.main.Mirror().GetByte(0x53), 140);
  QTest::mouseClick(Ad()->UpdateButton(), Qt::LeftButton);
  Run();
  EXPECT_EQ(Shown("Reference oscillator (REF)", 1), "140");
  EXPECT_NE(before, "140");
}

TEST_F(AdWindow, ItsButtonsWaitWhileAnExchangeRunsAndTheOpenCommandClosesIt) {
  Trigger("CL_Menu_View_Ad");
  Run();
  ASSERT_NE(Ad(), nullptr);
  rig_.p.main.Sequencer().AdUpdate();
  ASSERT_TRUE(Busy());
  const size_t heard = Heard();
  QTest::mouseClick(Ad()->UpdateButton(), Qt::LeftButton);
  QTest::mouseClick(Ad()->CloseButton(), Qt::LeftButton);
  EXPECT_NE(Ad(), nullptr) << "closing waits too";
  Run();
  EXPECT_EQ(Heard(), heard + indAdjustSequencer::kAdReadings) << "one update only";
  Trigger("CL_Menu_View_Ad");
  Run();
  EXPECT_EQ(Ad(), nullptr) << "the open command closed it";
  EXPECT_FALSE(rig_.p.main.AdWindowOpen());
  EXPECT_FALSE(rig_.p.main.Sequencer().adView);
}

TEST_F(AdWindow, ComesBackWhereItWasClosed) {
  Trigger("CL_Menu_View_Ad");
  Run();
  ASSERT_NE(Ad(), nullptr);
  Ad()->setGeometry(40, 50, 500, 420);
  QTest::mouseClick(Ad()->CloseButton(), Qt::LeftButton);
  Run();
  ASSERT_EQ(Ad(), nullptr);
  Trigger("CL_Menu_View_Ad");
  Run();
  ASSERT_NE(Ad(), nullptr);
  EXPECT_EQ(Ad()->geometry(), QRect(40, 50, 500, 420));
}

}  // namespace

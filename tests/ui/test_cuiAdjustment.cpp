// The desktop program in factory adjustment mode on the demo radio, end to end and
// offscreen, as a technician works it: the radio read, the adjustment read, the A/D
// window showing a live write, one guided procedure run with the keyboard on its sheet
// to its fit in the radio, and a radio that stops answering in the middle of one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "adjust/indAdjustChannels.h"
#include "adjust/indTrackingFit.h"
#include "adjust/ui/cuiAdWin.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellRegistry.h"
#include "channel/datChKinds.h"
#include "clone/indCloneMan.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indSimRadioSetup.h"
#include "support/DesktopEdits.h"
#include "support/DesktopRig.h"

namespace {

constexpr const char* kProcedureSheet = "GI_Sheet_Maker_Procedure";

class Adjustment : public ::testing::Test {
 protected:
  Adjustment() {
    rig_.p.main.ChangeModelType(0, true);
    rig_.Build();
    indSimRadioSetup::Prepare(rig_.p.ServeDemoRadio(rig_.dir));
    Window().EnterModes({"rx93kit", "/zlkfactoryadjustmentenable"});
    rig_.Settle();
  }
  cuiMainWindow& Window() { return *rig_.window; }
  cmcEeprom& Radio() { return rig_.p.radio->demo.Radio().Image(); }
  void Trigger(const char* label) {
    auto* action = Window().findChild<QAction*>(QString::fromLatin1(label));
    ASSERT_NE(action, nullptr) << label;
    ASSERT_TRUE(action->isEnabled()) << label;
    action->trigger();
    Run();
  }
  // Runs the exchanges to their end, Qt delivering what they leave (the redraws).
  void Run() {
    for (int i = 0; i < 2000 && (rig_.p.main.CloneMan()->IsBusy() || i < 10); ++i) {
      rig_.p.clock.Advance(10);
      QCoreApplication::processEvents();
    }
    rig_.Settle();
  }
  // A key on a cell of a sheet, as the grid takes it; text, when given, is typed into
  // the editor the first character opens and committed with Return.
  void Key(cuiSheet& sheet, const char* label, int key, const std::string& text = "") {
    cmcSheetModel& m = *sheet.Model();
    ASSERT_TRUE(m.MoveToBinding(CT_ADJ, LabelIdOf(label), 0)) << label;
    if (text.empty()) {
      QTest::keyClick(sheet.Grid(), static_cast<Qt::Key>(key));
    } else {
      QTest::keyClick(sheet.Grid(), text[0]);
      QLineEdit* editor = sheet.findChild<QLineEdit*>("CellEditor");
      ASSERT_TRUE(editor && editor->isVisible()) << label;
      QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
      QTest::keyClick(editor, Qt::Key_Return);
    }
    Run();
  }
  std::string CurrentLabel(cuiSheet& sheet) {
    cmcSheetModel& m = *sheet.Model();
    return std::string(LabelNameOf(m.Def().CellAt(m.Col(), m.Row()).label));
  }
  std::string Reading(const std::string& caption) {
    cmcSheetModel& m = *Window().AdWin()->Sheet()->Model();
    for (int row = 0; row < m.RowCount(); ++row)
      if (m.CellText(0, row) == caption) return m.CellText(1, row);
    return "?";
  }
  // Clone read, adjustment read, the A/D window, the procedure sheet.
  void StartAdjusting() {
    Trigger("CL_Menu_Clone_Read");
    ASSERT_EQ(rig_.p.main.CloneOutcome(), 0);
    rig_.p.prompts.answers.push_back(cmcPromptAnswer::No);  // the data read is not saved first
    Trigger("CL_Menu_Ad_Read");
    ASSERT_TRUE(rig_.p.main.AdjustDataPresent());
    ASSERT_TRUE(desktop::OpenThroughTree(Window(), kProcedureSheet, [this] { Run(); }));
  }

  DesktopRig rig_{true};
};

TEST_F(Adjustment, AReadingFollowsALiveWriteAndAProcedureLeavesItsFitInTheRadio) {
  StartAdjusting();
  Trigger("CL_Menu_View_Ad");
  ASSERT_NE(Window().AdWin(), nullptr);
  cuiSheet& ad = *Window().AdWin()->Sheet();
  EXPECT_EQ(Reading("Reference oscillator (REF)"), std::to_string(Radio().GetByte(0x53)));
  Key(ad, "CL_Adjust_Ref", 0, "140");
  EXPECT_EQ(Radio().GetByte(0x53), 140) << "sent as it changed";
  QTest::mouseClick(Window().AdWin()->UpdateButton(), Qt::LeftButton);
  Run();
  EXPECT_EQ(Reading("Reference oscillator (REF)"), "140");

  // RF power tracking at channels 3, 1 and 4 (451, 464.5 and 469.5 MHz).
  cuiSheet& sheet = *Window().Sheet();
  Key(sheet, "CL_Adjust_Auto_ChNo_L", 0, "3");
  Key(sheet, "CL_Adjust_Auto_ChNo_C", 0, "1");
  Key(sheet, "CL_Adjust_Auto_ChNo_H", 0, "4");
  const char* const points[] = {"CL_Adjust_Auto_Rfp_L", "CL_Adjust_Auto_Rfp_C", "CL_Adjust_Auto_Rfp_H"};
  const char* const values[] = {"180", "190", "205"};
  for (int p = 0; p < 3; ++p) {
    Key(sheet, "CL_Adjust_Auto_Rfp_S", Qt::Key_Return);
    EXPECT_EQ(CurrentLabel(sheet), points[p]) << "the cursor goes to the point";
    Key(sheet, points[p], 0, values[p]);
    EXPECT_EQ(Radio().GetByte(0xA8), std::stoi(values[p])) << "tuned live";
  }
  Key(sheet, "CL_Adjust_Auto_Rfp_S", Qt::Key_Return);
  sheet.Grid()->viewport()->repaint();  // the start cell's redraw runs the fit
  Run();
  EXPECT_EQ(rig_.p.main.AdjustState().state, 0);

  const cmcEeprom& w = rig_.p.main.Working();
  const indAdjustChannels channels(rig_.p.main.Working(), datChKind::ChannelKindOf(0));
  const uint32_t hz[3] = {channels.Frequency(3, true), channels.Frequency(1, true), channels.Frequency(4, true)};
  const uint8_t tuned[3] = {180, 190, 205};
  const indTrackingFit fit = indTrackingFit::Fit(hz, tuned, w.GetWord(0x50), w.GetByte(0xC1), w.GetByte(0xC3));
  EXPECT_EQ(Radio().GetByte(0xA8), fit.v);
  EXPECT_EQ(static_cast<int8_t>(Radio().GetByte(0xC0)), fit.s);
  EXPECT_EQ(static_cast<int8_t>(Radio().GetByte(0xC2)), fit.q);
  EXPECT_NE(fit.s, 0) << "a curve, not a constant";
  for (int address = 0; address < 0x200; ++address)
    ASSERT_EQ(rig_.p.main.Mirror().GetByte(address), Radio().GetByte(address)) << address;
}

TEST_F(Adjustment, TheKeyboardStaysOnTheSheetThroughAnExchange) {
  StartAdjusting();
  cuiSheet& sheet = *Window().Sheet();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  sheet.Grid()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), sheet.Grid());
  // The procedure's first step is an exchange, during which the main window is locked.
  Key(sheet, "CL_Adjust_Auto_Rfp_S", Qt::Key_Return);
  ASSERT_EQ(rig_.p.main.AdjustState().state, 16);
  EXPECT_EQ(QApplication::focusWidget(), sheet.Grid()) << "the next value is typed without a click";
}

TEST_F(Adjustment, ARadioThatStopsAnsweringEndsTheProcedureWithTheMessage) {
  StartAdjusting();
  cuiSheet& sheet = *Window().Sheet();
  Key(sheet, "CL_Adjust_Auto_Mod_S", Qt::Key_Return);
  Key(sheet, "CL_Adjust_Auto_Mod_L", 0, "99");
  auto& radio = rig_.p.radio->demo.Radio();
  radio.GetFaults().hangAfterCommands = static_cast<int>(radio.ServiceLog().size());
  Key(sheet, "CL_Adjust_Auto_Mod_S", Qt::Key_Return);  // to the centre point: the radio has hung
  EXPECT_EQ(rig_.p.main.AdjustState().state, 0) << "the procedure has ended";
  EXPECT_EQ(rig_.p.prompts.asked.back().text.rfind(rig_.p.mainOverlay.GetLine("GI_Mess_CloneErr_Head", 5), 0), 0u);
  for (int address = 0; address < 0x200; ++address)
    ASSERT_EQ(rig_.p.main.Working().GetByte(address), rig_.p.main.Mirror().GetByte(address)) << address;
  EXPECT_EQ(rig_.p.main.Working().GetByte(0x66), 99) << "the last value the radio confirmed";
}

}  // namespace

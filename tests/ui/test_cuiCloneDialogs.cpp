// The clone commands in the main window offscreen, with the demo radio on the virtual
// clock as the port: what a read does to the document and the sheets, the write's
// refusal before any exchange, the password dialog, the progress window's segments,
// the message of a port that does not open, the port chooser and the information box.
// Modal windows are driven by single-shot timers.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "channel/datCh.h"
#include "channel/datChKinds.h"
#include "clone/indCloneMan.h"
#include "clone/ui/cuiPortChooser.h"
#include "clone/ui/cuiProgressWindow.h"
#include "help/ui/cuiInformation.h"
#include "image/cmcImageMap.h"
#include "image/cmcRadioInfoMap.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/ui/cuiCloneDialogs.h"
#include "shell/ui/cuiPasswordDialog.h"
#include "support/DesktopEdits.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"
#include "support/WhenShown.h"

namespace {

// The ports the chooser is given: a USB cable and the demo radio.
struct TwoPorts : cmcPortDiscovery {
  // Gives the chooser two entries: one numbered 33 with a device path, a description and one by-id
  // link, and the demo radio at its own port with no description and no links. The chooser test
  // shows how each becomes a list line: number, description, dash, last part of the link; or, for
  // the demo radio, number 256 and the overlay's demo-radio text.
  std::vector<cmcPortInfo> List() override {
    return {{33, "/dev/ttyUSB0", "FT232R USB UART (ttyUSB0)", {"/dev/serial/by-id/usb-FTDI_FT232R_A10K-if00-port0"}},
            {cmcDemoRadio::kPort, cmcSerialFactory::kSimulatedRadioPath, "", {}}};
  }
};

// ports_ is declared before rig_, so it is constructed first and destroyed last, and the rig never
// holds a pointer to a discovery object that has already gone.
class CloneWindows : public ::testing::Test {
 protected:
  CloneWindows() {
    // Set before Build, so the discovery is in place when the window is built.
    rig_.discovery = &ports_;
    rig_.Build();
    rig_.p.ServeDemoRadio(rig_.dir);
  }
  cuiMainWindow& Window() { return *rig_.window; }
  indMain& Main() { return rig_.p.main; }
  cmcSimRadio& Radio() { return rig_.p.radio->demo.Radio(); }
  // Expected texts come from the same overlay the program reads, so the tests compare against the
  // program's own wording instead of fixed strings; line picks one line of a multi-line key.
  std::string Key(const char* key, int line = 0) { return rig_.p.mainOverlay.GetLine(key, line); }
  void Trigger(const char* label) { ::Trigger(Window(), label); }
  // Locking disables the central widget, not the whole window, so this is how the tests detect it.
  bool Locked() { return !Window().centralWidget()->isEnabled(); }
  // Keeps the order in which prompts were asked, so a test can compare the whole sequence of
  // messages at once.
  std::vector<std::string> AskedTexts() const {
    std::vector<std::string> texts;
    for (const auto& a : rig_.p.prompts.asked) texts.push_back(a.text);
    return texts;
  }

  TwoPorts ports_;
  DesktopRig rig_{true};
};

TEST_F(CloneWindows, AReadFillsTheSheetsWithTheRadiosDataAsAModifiedUntitledDocument) {
  // The program starts as a PMR; the demo radio holds an LMR image.
  ASSERT_EQ(rig_.p.radio->demo.LoadInitialImage(rig_.dir.Dir(), 0, rig_.p.prompts, rig_.p.mainOverlay), 0);
  // Opening the PMR clone file first puts the program on model type 1. The read's switch to model
  // 0 then shows that the model type comes from the radio's data.
  ASSERT_FALSE(Main().OpenCloneFile(rig_.dir.Dir() + "RX93PMR.qcl", false));
  rig_.Settle();
  ASSERT_EQ(Main().ModelType(), 1);
  Trigger("CL_Menu_Clone_Read");
  // Only 200 ms of virtual time pass, so the exchange is still running while the lock and the
  // running outcome are checked.
  rig_.p.clock.Advance(200);
  EXPECT_TRUE(Locked()) << "the window is locked while the radio talks";
  EXPECT_EQ(Main().CloneOutcome(), indMain::kCloneRunning);
  // Drives the exchange to its end and returns its outcome; 0 is a completed read.
  EXPECT_EQ(rig_.p.FinishClone(), 0);
  rig_.Settle();

  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Window().CloneDialogs()->Progress()->isVisible());
  EXPECT_EQ(Main().ModelType(), 0) << "the model type of the radio's data";
  EXPECT_TRUE(Main().IsModified());
  EXPECT_EQ(Main().FileName(), "");
  EXPECT_TRUE(Window().isWindowModified());
  EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("Untitled")));
  // Every byte of the mirror must equal the demo radio's image. The reported address pins down the
  // first byte that differs.
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a)
    ASSERT_EQ(Main().Mirror().GetByte(a), Radio().Image().GetByte(a)) << a;
  // The tree and the sheets are the radio's: the LMR branch, its bank sheet on its channels.
  EXPECT_TRUE(Window().Tree()->ItemOf(0)->text(0).endsWith(QString::fromStdString(Key("GI_AppInd_Model", 0))));
  ASSERT_TRUE(desktop::OpenThroughTree(Window(), desktop::kLmrBank0, [this] { rig_.Settle(); }));
  cmcSheetModel& sheet = *Window().Sheet()->Model();
  datCh first(&Main().Working());
  // The first row below the fixed rows holds the first channel. Only the receive frequency column
  // is compared, using the whole megahertz before the point: a channel at 450006250 Hz must show
  // text starting "450".
  const int row = sheet.Layout().FixedRows();
  int shown = 0;
  for (int col = 0; col < sheet.ColCount(); ++col) {
    if (sheet.Def().CellAt(col, row).label != CL_Mch_FreqR) continue;
    first.Load(datChKind::kLmr, sheet.Def().CellAt(col, row).index);
    const std::string text = sheet.CellText(col, row);
    EXPECT_EQ(std::stoull(text.substr(0, text.find('.'))), first.freqR / 1'000'000u) << text;
    ++shown;
  }
  // Exactly one receive frequency cell is expected in that row.
  EXPECT_EQ(shown, 1);
}

TEST_F(CloneWindows, AWriteWithNoChannelInUseShowsTheMessageWithoutTouchingThePort) {
  // Zeroes the first four bytes of each channel slot's main record, so no channel counts as in
  // use.
  for (int n = 0; n < cmcImageMap::kChannelSlots; ++n)
    for (int i = 0; i < 4; ++i)
      Main().Working().SetByte(cmcImageMap::kChannelMain + cmcImageMap::kChannelMainSize * n + i, 0);
  rig_.p.prompts.asked.clear();
  Trigger("CL_Menu_Clone_Write[0]");
  rig_.p.clock.Advance(2000);
  EXPECT_EQ(Main().CloneOutcome(), indMain::kCloneRefused);
  ASSERT_EQ(rig_.p.prompts.asked.size(), 1u);
  EXPECT_EQ(rig_.p.prompts.asked[0].icon, cmcPromptIcon::Error);
  EXPECT_EQ(rig_.p.prompts.asked[0].text, Key("GI_AppMess_CloneErr_NoActualCh"));
  // The refusal comes before any exchange: the radio's port was never opened, even after two
  // seconds of virtual time.
  EXPECT_EQ(Radio().OpenCount(), 0) << "the port was never opened";
  EXPECT_FALSE(Locked());
}

TEST_F(CloneWindows, AWriteToAPasswordProtectedRadioAsksForThePassword) {
  Radio().SetPassword("pw");
  Radio().GetIdentity().flags = cmcRadioInfoMap::kFlagPassword;
  std::vector<std::string> steps;
  // The handler drives the modal dialog while it is shown. An empty password is refused, which
  // adds the out-of-range message and leaves the dialog open; "pw" is then accepted.
  WhenShown<cuiPasswordDialog>([&](cuiPasswordDialog& d) {
    steps.push_back(d.windowTitle().toStdString());
    // Empty is refused and the dialog stays; the password is taken.
    d.Field(0)->clear();
    d.findChild<QPushButton*>("OK")->click();
    steps.push_back(d.isVisible() ? "open" : "closed");
    d.Field(0)->setText(QStringLiteral("pw"));
    d.findChild<QPushButton*>("OK")->click();
  });
  rig_.p.prompts.asked.clear();
  Trigger("CL_Menu_Clone_Write[0]");
  EXPECT_EQ(rig_.p.FinishClone(), 0);
  // Only one step is recorded after the refusal, because the second OK click accepts the password.
  EXPECT_EQ(steps, (std::vector<std::string>{Key("GI_AppInd_Opt_ClonePwd_Caption"), "open"}));
  EXPECT_EQ(AskedTexts(),
            (std::vector<std::string>{Key("GI_Mess_Confirm_CloneWrite"), Key("GI_AppInd_Opt_ClonePwd_OutofRange"),
                                      Key("GI_Mess_CloneWrite_Succeeded")}));
  // The accepted password is kept in the settings, and the radio served exactly one write.
  EXPECT_EQ(rig_.p.environ.Get(indSetting::ClonePassword), "pw");
  EXPECT_EQ(Radio().WritesServed(), 1);
}

TEST_F(CloneWindows, TheProgressWindowShowsSixteenSegmentsAtHalfTheBytes) {
  // A slow rate makes the transfer take long enough to stop it at the halfway point.
  Radio().SetRate(4);  // about 38400 baud
  Trigger("CL_Menu_Clone_Read");
  cuiProgressWindow& progress = *Window().CloneDialogs()->Progress();
  indCloneMan& clone = *Main().CloneMan();
  // Advances 1 ms at a time, up to 600000, until exactly sixteen segments are lit.
  for (int ms = 0; ms < 600000 && progress.Filled() < 16; ++ms) rig_.p.clock.Advance(1);
  ASSERT_EQ(progress.Filled(), 16);
  ASSERT_TRUE(progress.isVisible());
  EXPECT_EQ(progress.windowTitle(), QStringLiteral("Cloning"));
  // The bounds say the sixteenth segment is lit once 16/33 of the bytes have moved and before
  // 17/33 have.
  const double part = static_cast<double>(clone.TransferredBytes()) / clone.TotalBytes();
  EXPECT_GE(part, 16.0 / 33);
  EXPECT_LT(part, 17.0 / 33);
  // Beside the bar: about half moved, and as long again to go.
  EXPECT_TRUE(progress.Summary().startsWith(QStringLiteral("48%, ")) ||
              progress.Summary().startsWith(QStringLiteral("49%, ")) ||
              progress.Summary().startsWith(QStringLiteral("50%, ")))
      << progress.Summary().toStdString();
  EXPECT_TRUE(progress.Summary().endsWith(QStringLiteral(" left"))) << progress.Summary().toStdString();

  const QImage image = progress.grab().toImage();
  const QRect box = progress.Box();
  ASSERT_EQ(box.size(), QSize(256, 14));
  const QColor highlight = progress.palette().color(QPalette::Highlight);
  const QColor window = progress.palette().color(QPalette::Base);
  const int y = box.center().y();
  int filled = 0;
  // Each segment is 8 pixels wide: 7 pixels of bar and 1 pixel of gap in the Base colour, checked
  // on the row through the box's centre. Segment 3, for example, covers left+24 to left+30, with
  // its gap at left+31.
  for (int i = 0; i < cuiProgressWindow::kSegments; ++i) {
    const int left = box.left() + i * 8;
    for (int x = left; x < left + 7; ++x)
      ASSERT_EQ(image.pixelColor(x, y), i < 16 ? highlight : window) << "segment " << i << " x " << x;
    EXPECT_EQ(image.pixelColor(left + 7, y), window) << "the gap after segment " << i;
    filled += image.pixelColor(left, y) == highlight;
  }
  EXPECT_EQ(filled, 16);

  // Neither the progress window nor the main window closes while the radio talks.
  EXPECT_FALSE(progress.close());
  EXPECT_TRUE(progress.isVisible());
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(rig_.p.FinishClone(), 0);
  EXPECT_FALSE(progress.isVisible());
}

TEST_F(CloneWindows, APortThatCannotBeOpenedShowsTheCode2MessageWithItsNumber) {
  // Maps port 200 to a path that does not exist, then selects that port.
  rig_.p.radio->ports.SetEntry(200, rig_.dir.Dir() + "no-such-tty");
  rig_.p.environ.Set(indSetting::ComPort, 200);
  rig_.p.prompts.asked.clear();
  Trigger("CL_Menu_Clone_Info");
  EXPECT_EQ(rig_.p.FinishClone(), 2);
  ASSERT_EQ(rig_.p.prompts.asked.size(), 1u);
  const auto& box = rig_.p.prompts.asked[0];
  EXPECT_EQ(box.icon, cmcPromptIcon::Error);
  EXPECT_EQ(box.caption, Key("GI_Sys_AppTitle"));
  QString headline = QString::fromStdString(Key("GI_Mess_CloneErr_Head", 2));
  headline.replace(QStringLiteral("%1"), QStringLiteral("200"));
  EXPECT_TRUE(QString::fromStdString(box.text).startsWith(headline)) << box.text;
  EXPECT_TRUE(QString::fromStdString(box.text).contains(QStringLiteral("200"))) << box.text;
  EXPECT_FALSE(Locked());
}

TEST_F(CloneWindows, TheInformationBoxShowsTheRadiosRecordAndLocksTheWindowUntilClosed) {
  Trigger("CL_Menu_Clone_Info");
  EXPECT_EQ(rig_.p.FinishClone(), 0);
  auto* box = Window().findChild<cuiInformation*>("InformationBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle().toStdString(), Key("GI_Sys_AppTitle"));
  // Both the lock and the open sheet window are checked: the box blocks input, yet the popup help
  // keeps its page.
  EXPECT_TRUE(Locked()) << "the main window takes no input while the box is open";
  EXPECT_TRUE(rig_.p.main.SheetWindowOpen()) << "the popup help stays on its page meanwhile";
  EXPECT_FALSE(Window().close());
  // Sized to the sheet: no scroll bar, every cell in view.
  cmcSheetModel& sheet = *box->Sheet()->Model();
  // The sheet is given exactly its required size, which is why no vertical scroll bar appears.
  EXPECT_EQ(box->Sheet()->size(), box->Sheet()->RequiredSize());
  EXPECT_FALSE(box->Sheet()->Grid()->verticalScrollBar()->isVisible());
  bool serial = false;
  // Searches every cell of the record for the formatted serial number text.
  for (int row = 0; row < sheet.RowCount(); ++row)
    for (int col = 0; col < sheet.ColCount(); ++col)
      serial |= sheet.CellText(col, row).find("8228-01-0000291") != std::string::npos;
  EXPECT_TRUE(serial) << "the serial number of the radio (202401000123, read as hexadecimal)";
  QPointer<cuiInformation> guard(box);
  QTest::keyClick(box->Button(), Qt::Key_Escape);
  // Escape leaves the box waiting for deferred deletion. Flushing the posted DeferredDelete events
  // actually frees it, so the QPointer reads null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull()) << "Escape closes and frees the box";
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rig_.p.main.SheetWindowOpen());
}

TEST_F(CloneWindows, ThePortChooserListsTheDevicesAndTheDemoRadioWhichCanBeReadEditedAndWritten) {
  rig_.p.environ.Set(indSetting::ComPort, 1);
  std::vector<std::string> entries;
  WhenShown<cuiPortChooser>([&](cuiPortChooser& c) {
    QComboBox* list = c.List();
    // Opening the drop-down makes the chooser list the ports again, so the entries are read while
    // it is open. The last entry, the demo radio, is then chosen.
    list->showPopup();  // read again as it drops down
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
    list->hidePopup();
    list->setCurrentIndex(list->count() - 1);
    c.findChild<QPushButton*>("OK")->click();
  });
  Trigger("CL_Menu_Port_ComList2");
  EXPECT_EQ(entries,
            (std::vector<std::string>{"33: FT232R USB UART (ttyUSB0) \xE2\x80\x94 usb-FTDI_FT232R_A10K-if00-port0",
                                      "256: " + Key("GI_AppInd_Opt_ComSel_DemoRadio")}));
  ASSERT_EQ(rig_.p.environ.Get(indSetting::ComPort), cmcDemoRadio::kPort);

  // Read, edit one channel's frequency, write back: the radio holds the edit.
  rig_.p.radio->demo.LoadInitialImage(rig_.dir.Dir(), 0, rig_.p.prompts, rig_.p.mainOverlay);
  Trigger("CL_Menu_Clone_Read");
  ASSERT_EQ(rig_.p.FinishClone(), 0);
  rig_.Settle();
  ASSERT_TRUE(desktop::OpenThroughTree(Window(), desktop::kLmrBank0, [this] { rig_.Settle(); }));
  // Types 450.006 into the first channel's frequency and returns that channel's index, or a
  // negative value on failure.
  const int channel = desktop::TypeFirstChannelFrequency(Window(), "450.006");
  ASSERT_GE(channel, 0);
  Trigger("CL_Menu_Clone_Write[0]");
  ASSERT_EQ(rig_.p.FinishClone(), 0);
  // Read back: the radio gives the edited channel.
  Main().SetModified(false);
  Trigger("CL_Menu_Clone_Read");
  ASSERT_EQ(rig_.p.FinishClone(), 0);
  datCh readBack(&Main().Working());
  readBack.Load(datChKind::kLmr, channel);
  // The frequency read back from the radio for the typed 450.006 is 450006250 Hz.
  EXPECT_EQ(readBack.freqR, 450'006'250u);
}

TEST_F(CloneWindows, ThePortChooserRefusesNumbersOutsideOneTo256AndKeepsTheInput) {
  struct Case {
    int style;
    std::vector<const char*> typed;  // the last is taken
    int chosen;
  };
  // Style 0 refuses 0, 257 and abc, then takes " 12 " with its blanks trimmed. Style 1 refuses an
  // empty field, then takes 256.
  const Case cases[] = {{0, {"0", "257", "abc", " 12 "}, 12}, {1, {"", "256"}, 256}};
  for (const Case& c : cases) {
    rig_.p.prompts.asked.clear();
    int refusedOpen = 0;
    WhenShown<cuiPortChooser>([&](cuiPortChooser& chooser) {
      for (const char* text : c.typed) {
        chooser.Edit()->setText(QString::fromLatin1(text));
        chooser.findChild<QPushButton*>("OK")->click();
        // Counts the OK clicks after which the chooser stayed open. Every text but the last should
        // be refused, each with one out-of-range message.
        refusedOpen += chooser.isVisible();
      }
    });
    Trigger(c.style == 0 ? "CL_Menu_Port_ComList0" : "CL_Menu_Port_ComList1");
    EXPECT_EQ(rig_.p.environ.Get(indSetting::ComPort), c.chosen) << c.style;
    EXPECT_EQ(refusedOpen, static_cast<int>(c.typed.size()) - 1) << c.style;
    ASSERT_EQ(rig_.p.prompts.asked.size(), c.typed.size() - 1) << c.style;
    for (const auto& asked : rig_.p.prompts.asked) EXPECT_EQ(asked.text, Key("GI_AppInd_Opt_ComSel_OutofRange"));
  }
}

TEST_F(CloneWindows, TheReadWriteAndAdjustmentPasswordDialogs) {
  struct Case {
    const char* name;
    cuiPasswordDialog::Kind kind;
    const char* first;
    const char* second;
    bool closes;
  };
  const Case cases[] = {
      {"equal", cuiPasswordDialog::Kind::ReadWrite, "abc", "abc", true},
      {"both empty: no password", cuiPasswordDialog::Kind::ReadWrite, "", "", true},
      {"blanks only", cuiPasswordDialog::Kind::ReadWrite, "   ", "   ", false},
      {"not equal", cuiPasswordDialog::Kind::ReadWrite, "abc", "abd", false},
      {"adjustment code", cuiPasswordDialog::Kind::Adjust, "adj", nullptr, true},
      {"wrong adjustment code closes too", cuiPasswordDialog::Kind::Adjust, "adx", nullptr, true},
  };
  for (const Case& c : cases) {
    rig_.p.prompts.asked.clear();
    // The fifth argument fills the second read/write field, as the prefilled check shows. The
    // sixth is the adjustment code that Matched is compared against.
    cuiPasswordDialog d(c.kind, rig_.p.mainOverlay, rig_.p.prompts, &Window(), "old", "adj");
    if (c.kind == cuiPasswordDialog::Kind::ReadWrite) {
      EXPECT_EQ(d.Field(1)->text(), QStringLiteral("old")) << "prefilled";
      d.Field(1)->setText(QString::fromLatin1(c.second));
    }
    EXPECT_EQ(d.Field(0)->echoMode(), QLineEdit::Password);
    d.Field(0)->setText(QString::fromLatin1(c.first));
    d.show();
    d.findChild<QPushButton*>("OK")->click();
    EXPECT_EQ(!d.isVisible(), c.closes) << c.name;
    // A wrong adjustment code still closes the dialog, but Matched is false and one message is
    // shown. Both a refusal and a closed mismatch count as one prompt.
    const bool refused = !c.closes || (c.kind == cuiPasswordDialog::Kind::Adjust && !d.Matched());
    EXPECT_EQ(rig_.p.prompts.asked.size(), refused ? 1u : 0u) << c.name;
  }
}

TEST_F(CloneWindows, AdjustmentReadsAreAllowedOnceTheDialogTakesTheCode) {
  rig_.p.environ.Set(indSetting::AdjustModeCode, "adj");
  int asked = 0;
  WhenShown<cuiPasswordDialog>([&](cuiPasswordDialog& d) {
    ++asked;
    d.Field(0)->setText("adj");
    d.findChild<QPushButton*>("OK")->click();
  });
  // The first call asks for the code through the dialog; once it matches, the second call allows
  // the read without asking again.
  EXPECT_TRUE(rig_.p.main.AllowAdjustRead());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(rig_.p.main.AllowAdjustRead()) << "not asked again";
  EXPECT_EQ(asked, 1);
}

}  // namespace

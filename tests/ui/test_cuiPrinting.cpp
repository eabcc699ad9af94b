// Printing through the main window, offscreen: Print follows the sheet shown; the
// preview of the LMR bank sheet pages forward and back, takes typed page numbers and
// drops letters, lays the pages out again at another font size, and closed prints
// nothing; printing every sheet runs on the print task with the windows locked until it
// ends; without a printer Print opens the preview on a PDF file's paper, whose export
// writes the file and says where.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "print/cmcPrintJob.h"
#include "print/ui/cuiPreview.h"
#include "print/ui/cuiPrinter.h"
#include "print/ui/cuiPrintingDialog.h"
#include "shell/ui/cuiCloneDialogs.h"
#include "support/DesktopRig.h"
#include "support/PdfText.h"

namespace {

// Bank 0 of this reference prints as "Bank 1", as the PDF test further down expects on page 1.
constexpr char kBank1[] = "[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0";

// An ASSERT here returns only from this helper, not from the test. A missing or disabled action
// then skips the trigger, and the caller goes on to fail its own checks.
void Trigger(cuiMainWindow& w, const char* name) {
  auto* action = w.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
  ASSERT_NE(action, nullptr) << name;
  ASSERT_TRUE(action->isEnabled()) << name;
  action->trigger();
}

// Polls every 5 ms through chained single-shot timers until the active modal widget casts to
// Window, then runs step once. It must be scheduled before the call that opens the modal window,
// because that call blocks in the window's own event loop. If the window never appears, polling
// goes on while an event loop runs.
template <typename Window>
void WhenShown(std::function<void(Window&)> step) {
  QTimer::singleShot(5, [step] {
    // qobject_cast gives null when no modal widget is active or it is of another type, so the poll
    // is scheduled again.
    if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget()))
      step(*w);
    else
      WhenShown<Window>(step);
  });
}

// A label is tried before a line edit. A missing widget yields "no <name>", so a comparison fails
// with a readable value instead of dereferencing null.
std::string Text(QWidget& w, const char* name) {
  if (auto* label = w.findChild<QLabel*>(name)) return label->text().toStdString();
  if (auto* edit = w.findChild<QLineEdit*>(name)) return edit->text().toStdString();
  return "no " + std::string(name);
}

void Click(QWidget& w, const char* name) {
  auto* button = w.findChild<QToolButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

// The constructor builds the window and opens the LMR bank sheet, so each test starts on that
// sheet.
class Printing : public ::testing::Test {
 protected:
  Printing() {
    rig_.Build();
    rig_.Host().OpenSheet(kBank1);
    rig_.Settle();
  }
  cuiMainWindow& Window() { return *rig_.window; }
  // A printer that prints into a PDF file of the test's own.
  void InstallPrinter() {
    // The first callable reports whether a printer exists; the second sets up the QPrinter. Here
    // the second redirects all output into printed_, so the printed pages can be counted from the
    // file.
    Window().Printer()->SetSystem([] { return true; },
                                  [this](QPrinter& printer) {
                                    printer.setOutputFormat(QPrinter::PdfFormat);
                                    printer.setOutputFileName(QString::fromStdString(printed_));
                                    return true;
                                  });
  }
  // Either sign counts as locked: the clone dialogs report it, or the central widget is disabled.
  bool Locked() { return Window().CloneDialogs()->Locked() || !Window().centralWidget()->isEnabled(); }

  DesktopRig rig_;
  // Must be declared before printed_, because members are initialised in declaration order and
  // printed_ reads out_.Dir().
  TempDir out_;
  std::string printed_ = out_.Dir() + "printed.pdf";
};

TEST_F(Printing, PrintCurrentFollowsTheSheetShown) {
  // A missing action counts as disabled, just as a disabled one does.
  const auto enabled = [this](const char* name) {
    auto* action = Window().menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    return action && action->isEnabled();
  };
  // The welcome page is marked not to print; the tree keeps the focus as sheets open.
  rig_.Host().OpenSheet("GI_Sheet_TopPage");
  EXPECT_FALSE(enabled("CL_Menu_File_Print_Current[0]"));
  EXPECT_FALSE(enabled("CL_Menu_File_Print_Current[1]"));
  EXPECT_TRUE(enabled("CL_Menu_File_Print_All[0]"));
  EXPECT_TRUE(enabled("CL_Menu_File_Print_All[1]"));
  rig_.Host().OpenSheet(kBank1);
  EXPECT_TRUE(enabled("CL_Menu_File_Print_Current[0]"));
  EXPECT_TRUE(enabled("CL_Menu_File_Print_Current[1]"));
}

TEST_F(Printing, PreviewPagesForwardAndBackAndClosedPrintsNothing) {
  InstallPrinter();
  std::vector<std::string> seen;
  int pages = 0;
  // Traced with 5 pages, the statuses are " 1 / 5", " 2 / 5", " 1 / 5", " 5 / 5", " 4 / 5", then
  // the edit text "1", then " 1 / 5", then " 5 / 5".
  WhenShown<cuiPreview>([&](cuiPreview& p) {
    seen.push_back(Text(p, "PreviewStatus"));
    // The count text starts with " / ", so substr(3) leaves just the page count.
    pages = std::stoi(Text(p, "PreviewCount").substr(3));
    EXPECT_FALSE(p.findChild<QToolButton*>("PreviewTop")->isEnabled());
    EXPECT_FALSE(p.findChild<QToolButton*>("PreviewPrevious")->isEnabled());
    Click(p, "PreviewNext");
    seen.push_back(Text(p, "PreviewStatus"));
    Click(p, "PreviewPrevious");
    seen.push_back(Text(p, "PreviewStatus"));
    Click(p, "PreviewLast");
    seen.push_back(Text(p, "PreviewStatus"));
    EXPECT_FALSE(p.findChild<QToolButton*>("PreviewNext")->isEnabled());
    // Keys reach the preview before the page edit that has the focus.
    QLineEdit* edit = p.findChild<QLineEdit*>("PreviewPage");
    // From the last page, PageUp steps back one page.
    QTest::keyClick(edit, Qt::Key_PageUp);
    seen.push_back(Text(p, "PreviewStatus"));
    QTest::keyClick(edit, Qt::Key_Home);
    edit->clear();
    // The letters are dropped, so the edit keeps only "1".
    QTest::keyClicks(edit, "x1y");
    seen.push_back(Text(p, "PreviewPage"));
    QTest::keyClick(edit, Qt::Key_Return);
    seen.push_back(Text(p, "PreviewStatus"));
    edit->clear();
    // Page 99 lies past the end, and the expected status is the last page.
    QTest::keyClicks(edit, "99");
    QTest::keyClick(edit, Qt::Key_Return);
    seen.push_back(Text(p, "PreviewStatus"));
    // Closing by reject must print nothing, as the file check after Trigger confirms.
    p.reject();
  });
  // Returns only after the preview closes, because the step runs inside the preview's loop; pages
  // and seen are filled by then.
  Trigger(Window(), "CL_Menu_File_Print_Current[0]");
  ASSERT_GT(pages, 2) << "the bank sheet's columns take several pages";
  const std::string n = " / " + std::to_string(pages);
  EXPECT_EQ(seen, (std::vector<std::string>{" 1" + n, " 2" + n, " 1" + n, " " + std::to_string(pages) + n,
                                            " " + std::to_string(pages - 1) + n, "1", " 1" + n,
                                            " " + std::to_string(pages) + n}));
  EXPECT_FALSE(std::filesystem::exists(printed_)) << "closed without printing";
  EXPECT_FALSE(Locked()) << "the main window is usable again";
  EXPECT_FALSE(Window().PrintJob()->Busy());
}

TEST_F(Printing, FontSizeSettingLaysThePagesOutAgain) {
  InstallPrinter();
  struct Seen {
    std::string before, after;
    int item = -1;
  };
  // Chooses the item in the preview's setting and closes the preview.
  const auto previewAt = [this](const char* item) {
    Seen seen;
    WhenShown<cuiPreview>([&seen, item](cuiPreview& p) {
      seen.before = Text(p, "PreviewCount");
      // Moving to the last page first lets the status check prove that a new layout returns to
      // page 1.
      Click(p, "PreviewLast");
      WhenShown<QDialog>([&seen, item](QDialog& setting) {
        auto* list = setting.findChild<QComboBox*>("PreviewFontSize");
        // Records the index shown on opening: 2 on the first call, and 4 on the second after "8
        // pt" was chosen.
        seen.item = list->currentIndex();
        list->setCurrentIndex(list->findText(item));
        setting.findChild<QPushButton*>("OK")->click();
      });
      Click(p, "PreviewSetting");
      seen.after = Text(p, "PreviewCount");
      // after holds " / N", so the expected status reads " 1 / N".
      EXPECT_EQ(Text(p, "PreviewStatus"), " 1" + seen.after) << "the first page after a new layout";
      p.reject();
    });
    Trigger(Window(), "CL_Menu_File_Print_Current[0]");
    return seen;
  };
  const auto pages = [](const std::string& count) { return std::stoi(count.substr(3)); };

  const Seen large = previewAt("12 pt");
  EXPECT_EQ(large.item, 2) << "10 points, the default, is the third item";
  EXPECT_EQ(rig_.p.environ.Get(indSetting::FontSizePrinter), 12) << "\"12 pt\" is kept in the settings";
  // A larger font never takes fewer pages (whether it takes more depends on how full the
  // pages were); the step back to 8 points below must take fewer.
  EXPECT_GE(pages(large.after), pages(large.before)) << large.before << " then " << large.after;

  const Seen small = previewAt("8 pt");
  EXPECT_EQ(small.item, 4) << "the setting opens on the size chosen last";
  EXPECT_EQ(rig_.p.environ.Get(indSetting::FontSizePrinter), 8) << "\"8 pt\" is 8 points";
  EXPECT_LT(pages(small.after), pages(small.before)) << small.before << " then " << small.after;
}

TEST_F(Printing, AllSheetsPrintOnTheTaskWithTheWindowsLocked) {
  InstallPrinter();
  int previewed = 0;
  WhenShown<cuiPreview>([&](cuiPreview& p) {
    previewed = std::stoi(Text(p, "PreviewCount").substr(3));
    // Printing from the preview starts the print task. Trigger returns while the task still runs.
    Click(p, "PreviewPrint");
  });
  Trigger(Window(), "CL_Menu_File_Print_All[0]");
  ASSERT_GT(previewed, 20);
  EXPECT_TRUE(Window().PrintJob()->Busy());
  EXPECT_TRUE(Locked()) << "locked while the sheets print";
  ASSERT_NE(Window().Printer()->PrintingDialog(), nullptr);
  EXPECT_TRUE(Window().Printer()->PrintingDialog()->isVisible());
  // Advances the fake clock by one task period at a time, for at most 100 periods, and stops as
  // soon as the job is idle. A job still busy after 100 periods fails the next check.
  for (int tick = 0; tick < 100 && Window().PrintJob()->Busy(); ++tick)
    rig_.p.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  EXPECT_FALSE(Window().PrintJob()->Busy());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Window().Printer()->PrintingDialog(), nullptr);
  // The PDF must hold exactly as many pages as the preview counted.
  EXPECT_EQ(PdfText::Pages(printed_), previewed) << "every page previewed is printed";
}

TEST_F(Printing, WithoutAPrinterThePreviewOpensAndExportsAPdf) {
  // The empty second callable is never needed, because no printer is reported.
  Window().Printer()->SetSystem([] { return false; }, {});
  const std::string pdf = out_.Dir() + "bank.pdf";
  // Queued as the answer to the save dialog that PDF export opens.
  rig_.p.prompts.paths.push_back(pdf);
  bool shown = false;
  WhenShown<cuiPreview>([&](cuiPreview& p) {
    shown = true;
    EXPECT_FALSE(p.findChild<QToolButton*>("PreviewPrint")->isEnabled()) << "nothing to print on";
    EXPECT_EQ(Text(p, "PreviewNote"), "No printer is installed: the pages can be exported as a PDF file.");
    EXPECT_GT(std::stoi(Text(p, "PreviewCount").substr(3)), 1);
    Click(p, "PreviewExportPdf");
  });
  Trigger(Window(), "CL_Menu_File_Print_Current[0]");
  EXPECT_TRUE(shown) << "the preview opens without a printer";
  ASSERT_EQ(rig_.p.prompts.dialogs.size(), 1u);
  // The first export proposes "Untitled.pdf" in the documents folder.
  EXPECT_EQ(rig_.p.prompts.dialogs[0].fileName, "Untitled.pdf");
  EXPECT_EQ(rig_.p.prompts.dialogs[0].defaultExtension, "pdf");
  EXPECT_EQ(rig_.p.prompts.dialogs[0].folder,
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString())
      << "the first export goes to the user's documents";
  EXPECT_GT(PdfText::Pages(pdf), 1);
  // Page 1 names "Bank 1", the bank given as Bank 0 in the reference.
  EXPECT_NE(PdfText::Text(pdf, 1).find("Bank 1"), std::string::npos);
  EXPECT_FALSE(Locked());
  ASSERT_EQ(rig_.p.prompts.asked.size(), 1u);
  EXPECT_EQ(rig_.p.prompts.asked[0].icon, cmcPromptIcon::Information);
  EXPECT_EQ(rig_.p.prompts.asked[0].text, "The PDF file was written: " + pdf) << "it says where it wrote";

  // The export command starts where the last export went.
  rig_.p.prompts.paths.push_back(out_.Dir() + "again.pdf");
  Trigger(Window(), "CL_Menu_File_Print_Current[1]");
  ASSERT_EQ(rig_.p.prompts.dialogs.size(), 2u);
  EXPECT_EQ(rig_.p.prompts.dialogs[1].folder + "/", out_.Dir());
}

}  // namespace

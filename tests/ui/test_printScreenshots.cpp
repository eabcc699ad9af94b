// The screenshots of printing in docs/screenshots/, at 1x and 2x (ctest -L
// screenshots): the print preview of the LMR bank sheet over the main window, and three
// printed pages (the first page of bank 1, of the common settings and of the MDC
// systems, which is turned) as the PDF file of rx93kit-cli print shows them, rendered
// by poppler at 96 and 192 dots per inch.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <sstream>

#include "cli/indCli.h"
#include "print/cmcPrintJob.h"
#include "print/ui/cuiPreview.h"
#include "print/ui/cuiPrintDocument.h"
#include "print/ui/cuiPrinter.h"
#include "support/DesktopRig.h"
#include "support/PdfText.h"
#include "support/QtApplication.h"
#include "support/ScreenshotSave.h"

namespace {

TEST(Screenshots, PrintPreview) {
  DesktopRig rig;
  rig.p.environ.Set(indSetting::PHelpView, 0);
  rig.p.environ.Set(indSetting::WinWidth, 1180);
  rig.p.environ.Set(indSetting::WinHeight, 720);
  cuiMainWindow& w = rig.Build();
  rig.Host().OpenSheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
  rig.Settle();
  TempDir out;
  w.Printer()->SetSystem([] { return true; },
                         [&](QPrinter& printer) {
                           printer.setOutputFormat(QPrinter::PdfFormat);
                           printer.setOutputFileName(QString::fromStdString(out.Dir() + "p.pdf"));
                           printer.setPageSize(QPageSize(QPageSize::A4));
                           return true;
                         });
  bool shot = false;
  QTimer::singleShot(5, [&] {
    auto* preview = qobject_cast<cuiPreview*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    preview->resize(760, 900);
    QApplication::processEvents();
    screenshots::Save(*preview, QStringLiteral("print-preview"));
    shot = true;
    preview->reject();
  });
  w.PrintJob()->Print({"[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0"}, false);
  EXPECT_TRUE(shot);
}

TEST(Screenshots, PrintedPages) {
  EnsureApp();  // the PDF writer measures with the system's fonts
  ProgramDir dir;
  TempDir out;
  const std::string pdf = out.Dir() + "all.pdf";
  std::ostringstream stdOut, stdErr;
  dst_CliTerminal terminal;
  terminal.pdf = [](const std::string& path) -> std::unique_ptr<cmcPrintDocument> {
    return cuiPrintDocument::ForPdf(path, QPageSize(QPageSize::A4));
  };
  ASSERT_EQ(RunCli({"print", dir.Dir() + "RX93LMR.qcl", "-o", pdf}, stdOut, stdErr, dir.Dir(), terminal), 0)
      << stdErr.str();
  // The first page of each sheet shown: found by the title in its header.
  const auto firstPageOf = [&](const std::string& title) {
    for (int page = 1; page <= PdfText::Pages(pdf); ++page)
      if (PdfText::Text(pdf, page).rfind(title, 0) == 0) return page;
    return 0;
  };
  const struct {
    const char* title;
    const char* name;
  } pages[] = {{"Bank 1", "printed-bank"}, {"Common settings", "printed-common"}, {"MDC systems", "printed-turned"}};
  for (const auto& page : pages) {
    const int n = firstPageOf(page.title);
    ASSERT_GT(n, 0) << page.title;
    for (const int ratio : {1, 2}) {
      const QString file = screenshots::kFolder + page.name + (ratio == 2 ? QStringLiteral("@2x") : QString());
      QProcess render;
      render.start("pdftoppm", {"-png", "-singlefile", "-r", QString::number(96 * ratio), "-f", QString::number(n),
                                "-l", QString::number(n), QString::fromStdString(pdf), file});
      ASSERT_TRUE(render.waitForFinished(60000));
      EXPECT_EQ(render.exitCode(), 0) << file.toStdString();
    }
  }
}

}  // namespace

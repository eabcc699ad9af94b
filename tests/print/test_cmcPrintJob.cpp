// The print commands with a scripted platform and the virtual clock: the preview on a
// PDF file's paper without a printer, the setup and the preview that may be cancelled,
// the current sheet printed at once and a list sheet by sheet on the 50 ms task, every
// page numbered of them all, cancelling, and the PDF export with its file dialog, the
// folder it remembers, its message and its failures.
#include <gtest/gtest.h>

#include "print/PrintRig.h"
#include "print/cmcPreviewModel.h"
#include "print/cmcPrintJob.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcScriptedPrompts.h"
#include "runtime/cmcVirtualClock.h"

namespace {

// Builds a sheet description: the style line, a basic cell, a caption row "No|Value", then `rows`
// rows of the form "n|name", closed by "#".
std::vector<std::string> Sheet(const std::string& name, const std::string& style, int rows) {
  std::vector<std::string> lines = {"#" + name + "_Style", style,     "#" + name + "_BasicCell", "{WH}",
                                    "#" + name + "_Cells", "No|Value"};
  for (int r = 0; r < rows; ++r) lines.push_back(std::to_string(r + 1) + "|" + name);
  lines.push_back("#");
  return lines;
}

// What the platform did, in order, and the answers it gives.
struct ScriptedHost : cmcPrintJob::Host {
  // The answers come from the fields below, so each test scripts whether a printer exists and
  // whether its setup is accepted.
  bool HasPrinter() override { return printer; }
  bool SetupPrinter() override {
    log.push_back("setup");
    return setupOk;
  }
  // Each open logs its target and returns a Document that reports back to this host. `failStart`
  // is copied in so that the document can fail on start.
  std::unique_ptr<cmcPrintDocument> OpenPrinter() override { return Open("printer"); }
  std::unique_ptr<cmcPrintDocument> OpenPdf(const std::string& path) override { return Open("pdf " + path); }
  std::unique_ptr<cmcPrintDocument> OpenPdfPaper() override { return Open("paper"); }
  void LockWindows(bool locked) override { log.push_back(locked ? "lock" : "unlock"); }
  void FocusMainWindow() override { log.push_back("focus"); }
  void ShowPrintingDialog(const std::string& caption, const std::string& label, const std::string& button) override {
    log.push_back("dialog " + caption + "|" + label + "|" + button);
  }
  void ClosePrintingDialog() override { log.push_back("close dialog"); }
  // The log line carries the caption and the page count, plus " without printer" when there is
  // none. `duringPreview` lets a test act on the model as a user would before the scripted choice
  // is returned.
  cmcPrintJob::Choice RunPreview(cmcPreviewModel& preview, cmcSheetPrinter&, const std::string& caption,
                                 bool withPrinter) override {
    log.push_back("preview " + caption + " " + std::to_string(preview.PageCount()) +
                  (withPrinter ? "" : " without printer"));
    if (duringPreview) duringPreview(preview);
    return choice;
  }
  std::unique_ptr<cmcPrintDocument> Open(const std::string& what) {
    log.push_back("open " + what);
    auto document = std::make_unique<Document>(*this);
    document->failStart = failStart;
    return document;
  }
  // Reports what became of the document when it goes.
  struct Document : RecordingDocument {
    explicit Document(ScriptedHost& host) : host_(host) {}
    // The destructor gives `keep` the pages first, then stores the page count and logs "ended N",
    // "aborted" or "dropped". As a result, the log shows the point at which the job released its
    // document.
    ~Document() override {
      if (host_.keep) host_.keep(*this);
      host_.pages = static_cast<int>(pages.size());
      host_.log.push_back(ended ? "ended " + std::to_string(pages.size()) : aborted ? "aborted" : "dropped");
    }
    ScriptedHost& host_;
  };

  // By default a printer is present, its setup is accepted and the preview answers Print. `pages`
  // stays at -1 until a document is destroyed.
  bool printer = true;
  bool setupOk = true;
  cmcPrintJob::Choice choice = cmcPrintJob::Choice::kPrint;
  bool failStart = false;
  int pages = -1;
  std::function<void(const RecordingDocument&)> keep;  // sees a document's pages as it goes
  std::function<void(cmcPreviewModel&)> duringPreview;
  std::vector<std::string> log;
};

// Holds three sheets of three rows each: A and B print, while N is marked NoPrint. The job is
// wired to the virtual clock, the events, the scripted prompts and the host. The rig keeps the
// font points and the all-rows flag. `job` is declared last because it takes references to every
// earlier member.
struct JobRig {
  JobRig()
      : rig([] {
          std::vector<std::string> lines;
          for (const auto& s :
               {Sheet("A", "(FixedRows=1)", 3), Sheet("B", "(FixedRows=1)", 3), Sheet("N", "(NoPrint)", 3)})
            lines.insert(lines.end(), s.begin(), s.end());
          return lines;
        }()),
        events(clock),
        job({.overlay = rig.overlay,
             .events = events,
             .timers = clock,
             .prompts = prompts,
             .host = host,
             .sheets = rig.Sheets(),
             .fontPoints = [this] { return points; },
             .setFontPoints = [this](int p) { points = p; },
             .revision = [] { return std::string("1.0"); },
             .identity =
                 [] {
                   // 200 × 86400 + 43200 seconds is noon on day 200 counted from 1970-01-01, which
                   // is 1970-07-20. That is the date the identifying line on each page expects.
                   return cmcPrintTexts::Identity{"A.qcl", 1, "2024-03-0000042", 200 * 86400 + 43200};
                 },
             .allRows = [this] { return allRows; },
             .setAllRows = [this](bool all) { allRows = all; }}) {
    // Listening puts raise events into the host's log, in order with the platform calls.
    // Unlistening in the destructor leaves the manager with no pointer to a destroyed rig.
    events.Listen<&JobRig::OnEvent>(this);
  }
  ~JobRig() { events.Unlisten<&JobRig::OnEvent>(this); }
  void OnEvent(cmcEvent& event) {
    if (event.code == kEvMchWinRaise) host.log.push_back("event 59");
  }

  PrintRig rig;
  cmcVirtualClock clock;
  cmcEvMan events;
  cmcScriptedPrompts prompts;
  ScriptedHost host;
  int points = 10;
  bool allRows = false;
  cmcPrintJob job;
};

using Log = std::vector<std::string>;

// Without a printer there is no setup, and the preview opens on PDF paper. Closing the preview
// aborts that paper before the windows are unlocked. Choosing export aborts the paper too, then
// locks again, opens the PDF at the path chosen in the file dialog (which starts in the given
// folder) and ends with one page.
TEST(PrintJob, WithoutAPrinterThePreviewOpensOnPdfPaperAndExports) {
  JobRig closed;
  closed.host.printer = false;
  closed.host.choice = cmcPrintJob::Choice::kClose;
  closed.job.Print({"A"}, false);
  EXPECT_TRUE(closed.prompts.asked.empty()) << "no message in the way of the preview";
  EXPECT_EQ(closed.host.log,
            (Log{"open paper", "lock", "preview Test Kit 1 without printer", "aborted", "unlock", "focus"}))
      << "no printer setup";

  JobRig exported;
  exported.host.printer = false;
  exported.host.choice = cmcPrintJob::Choice::kExportPdf;
  exported.prompts.paths.push_back("/home/dealer/out.pdf");
  exported.job.Print({"A"}, false, {"/home/dealer/Documents", "A.pdf"});
  ASSERT_EQ(exported.prompts.dialogs.size(), 1u);
  EXPECT_EQ(exported.prompts.dialogs[0].folder, "/home/dealer/Documents");
  EXPECT_EQ(exported.host.log,
            (Log{"open paper", "lock", "preview Test Kit 1 without printer", "aborted", "unlock", "lock",
                 "open pdf /home/dealer/out.pdf", "dialog Export PDF|Writing the PDF file...|Cancel", "ended 1",
                 "close dialog", "unlock", "focus"}));
}

// A refused setup logs only the setup and the raise event, and no document is opened. A closed
// preview aborts the printer document and leaves the job idle.
TEST(PrintJob, CancelledSetupOrPreviewPrintsNothing) {
  JobRig setup;
  setup.host.setupOk = false;
  setup.job.Print({"A"}, false);
  EXPECT_EQ(setup.host.log, (Log{"setup", "event 59"}));

  JobRig preview;
  preview.host.choice = cmcPrintJob::Choice::kClose;
  preview.job.Print({"A", "B"}, true);
  EXPECT_EQ(preview.host.log,
            (Log{"setup", "event 59", "open printer", "lock", "preview Test Kit 2", "aborted", "unlock", "focus"}));
  EXPECT_FALSE(preview.job.Busy());
}

// A single sheet prints inside Print itself: the document has ended with its page before Print
// returns.
TEST(PrintJob, CurrentSheetPrintsAtOnceAfterThePreview) {
  JobRig j;
  j.job.Print({"A"}, false);
  EXPECT_EQ(j.host.log,
            (Log{"setup", "event 59", "open printer", "lock", "preview Test Kit 1",
                 "dialog Printing|Printing the sheets...|Cancel", "ended 1", "close dialog", "unlock", "focus"}));
  EXPECT_FALSE(j.job.Busy());
}

// A list returns with the dialog up and the job busy. Each 50 ms tick prints one sheet: A on the
// first, N (no pages, still busy) on the second, and B on the third. The third tick ends the
// document with 2 pages.
TEST(PrintJob, AllSheetsPrintOneSheetPerTick) {
  JobRig j;
  j.job.Print({"A", "N", "B"}, true);
  EXPECT_EQ(j.host.log.back(), "dialog Printing|Printing the sheets...|Cancel");
  EXPECT_TRUE(j.job.Busy());
  j.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  EXPECT_EQ(j.host.log.back(), "dialog Printing|Printing the sheets...|Cancel") << "sheet A printed, not ended";
  j.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  EXPECT_TRUE(j.job.Busy()) << "sheet N has no pages";
  j.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  EXPECT_FALSE(j.job.Busy());
  EXPECT_EQ(j.host.pages, 2);
  const Log tail(j.host.log.end() - 4, j.host.log.end());
  EXPECT_EQ(tail, (Log{"ended 2", "close dialog", "unlock", "focus"}));
}

// After a cancel, the next tick ends the document instead of aborting it, so the page of A printed
// on the first tick reaches the printer.
TEST(PrintJob, CancelStopsTheListButThePrinterGetsThePagesSoFar) {
  JobRig j;
  j.job.Print({"A", "B"}, true);
  j.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  j.job.Cancel();
  j.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  EXPECT_FALSE(j.job.Busy());
  EXPECT_EQ(j.host.pages, 1) << "sheet B was not printed";
  EXPECT_NE(std::find(j.host.log.begin(), j.host.log.end(), "ended 1"), j.host.log.end());
}

// Choosing item 4 in the preview writes 12 points back. The next build uses 12 × 600 / 72 = 100,
// giving font height -100.
TEST(PrintJob, PreviewFontSizeChangesThePrintFont) {
  JobRig j;
  j.host.duringPreview = [](cmcPreviewModel& preview) { preview.ChooseFontItem(4); };
  j.job.Print({"A"}, false);
  EXPECT_EQ(j.points, 12);
  EXPECT_EQ(j.rig.builds.back().fixedFontHeight, -100) << "printed at 12 points";
}

// Export skips both the setup and the preview. The save dialog receives the extension, the filter,
// the folder and the file name. Two ticks write A and B, and an information message names the
// path.
TEST(PrintJob, PdfExportAsksForTheFileAndWritesWithoutSetupOrPreview) {
  JobRig j;
  j.host.printer = false;
  j.prompts.paths.push_back("/tmp/out.pdf");
  j.job.ExportPdf({"A", "B"}, true, {"/home/dealer", "RX93LMR.pdf"});
  ASSERT_EQ(j.prompts.dialogs.size(), 1u);
  const cmcFileDialog& d = j.prompts.dialogs[0];
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.defaultExtension, "pdf");
  EXPECT_EQ(d.filter, "PDF files (*.pdf)");
  EXPECT_EQ(d.folder, "/home/dealer");
  EXPECT_EQ(d.fileName, "RX93LMR.pdf");
  j.clock.Advance(2 * cmcPrintJob::kTaskPeriodMs);
  EXPECT_EQ(j.host.log, (Log{"lock", "open pdf /tmp/out.pdf", "dialog Export PDF|Writing the PDF file...|Cancel",
                             "ended 2", "close dialog", "unlock", "focus"}));
  ASSERT_EQ(j.prompts.asked.size(), 1u) << "a finished export says where it wrote";
  EXPECT_EQ(j.prompts.asked[0].icon, cmcPromptIcon::Information);
  EXPECT_EQ(j.prompts.asked[0].text, "Written: /tmp/out.pdf");

  // The next export starts in the folder of the last one.
  j.prompts.paths.push_back("/tmp/again.pdf");
  // The folder passed in is "/home/dealer", but the dialog opens in "/tmp", the folder of the last
  // file written.
  j.job.ExportPdf({"A"}, false, {"/home/dealer", "RX93LMR.pdf"});
  ASSERT_EQ(j.prompts.dialogs.size(), 2u);
  EXPECT_EQ(j.prompts.dialogs[1].folder, "/tmp");
}

TEST(PrintJob, EveryPageIsIdentifiedAndNumberedOfTheDocumentsPages) {
  JobRig j;
  // Keeps only the text calls and drops "text" and the coordinates, up to the space after them.
  const auto texts = [](const RecordingCanvas& page) {
    std::vector<std::string> lines;
    for (const std::string& call : page.calls)
      if (call.rfind("text ", 0) == 0) lines.push_back(call.substr(call.find(' ', 5) + 1));
    return lines;
  };
  std::vector<std::vector<std::string>> printed;
  // `keep` collects each page's texts as the document goes. N prints no pages, so the pages of A
  // and B are numbered 1 and 2 of 2.
  j.host.keep = [&](const RecordingDocument& document) {
    for (const RecordingCanvas& page : document.pages) printed.push_back(texts(page));
  };
  j.job.Print({"A", "N", "B"}, true);
  j.clock.Advance(3 * cmcPrintJob::kTaskPeriodMs);
  ASSERT_EQ(printed.size(), 2u);
  for (size_t p = 0; p < printed.size(); ++p) {
    const std::vector<std::string>& lines = printed[p];
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A.qcl | PMR | serial 2024-03-0000042 | 1970-07-20"), lines.end())
        << "page " << p + 1 << ": the file, the model type, the serial number and the date";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "page " + std::to_string(p + 1) + " of 2"), lines.end())
        << "page " << p + 1 << " of the document's two";
  }
}

// With no path queued, the file dialog yields nothing and the host is never called. A cancelled
// export aborts its document and shows no message. A failed start aborts the document, closes the
// dialog and names only the file, not the folder, in the message.
TEST(PrintJob, PdfExportCancelledOrFailedLeavesNoFile) {
  JobRig none;
  none.job.ExportPdf({"A"}, false, {});
  EXPECT_TRUE(none.host.log.empty()) << "no file chosen";

  JobRig cancelled;
  cancelled.prompts.paths.push_back("/tmp/out.pdf");
  cancelled.job.ExportPdf({"A", "B"}, true, {});
  cancelled.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  cancelled.job.Cancel();
  cancelled.clock.Advance(cmcPrintJob::kTaskPeriodMs);
  EXPECT_NE(std::find(cancelled.host.log.begin(), cancelled.host.log.end(), "aborted"), cancelled.host.log.end());
  EXPECT_TRUE(cancelled.prompts.asked.empty()) << "a cancel is no failure";

  JobRig failed;
  failed.host.failStart = true;
  failed.prompts.paths.push_back("/tmp/out.pdf");
  failed.job.ExportPdf({"A"}, false, {});
  EXPECT_EQ(failed.host.log, (Log{"lock", "open pdf /tmp/out.pdf", "dialog Export PDF|Writing the PDF file...|Cancel",
                                  "aborted", "close dialog", "unlock", "focus"}));
  ASSERT_EQ(failed.prompts.asked.size(), 1u);
  EXPECT_EQ(failed.prompts.asked[0].text, "The PDF file cannot be written.\nout.pdf: Permission denied");
}

}  // namespace

/*
 * Print opens a printer document after the printer setup, or the PDF paper without a printer. It
 * lays the pages out through Collect into a preview model and runs the modal preview, then drops
 * the document, hands over to ExportPdf, or calls Start. Start counts the pages, shows the
 * printing dialog, and prints one sheet at once or a list one sheet per OnTask tick. Finish ends
 * or aborts the document, clears the job, unlocks the windows and reports. A held document or a
 * running preview makes Busy true.
 */
#include "print/cmcPrintJob.h"

#include "overlay/cmcGTexBase.h"
#include "overlay/cmcTextUtil.h"
#include "print/cmcPreviewModel.h"
#include "print/cmcPrintDocument.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcPrompts.h"

namespace {

// Gathers the pages a sheet printer lays out.
class Collect : public cmcSheetPrinter::Pages {
 public:
  explicit Collect(std::vector<dst_Preview>& pages) : pages_(pages) {}
  // Keeps only the page record; the sheet and frame go unused.
  void Page(cmcSheetModel&, const dst_Preview& page, const cmcPageFrame&) override { pages_.push_back(page); }

 private:
  std::vector<dst_Preview>& pages_;
};

}  // namespace

cmcPrintJob::cmcPrintJob(const Seams& seams) : s_(seams), task_(seams.timers) {
  // The task calls back into this object, so the destructor stops it first.
  task_.SetCallback<&cmcPrintJob::OnTask>(this);
}

cmcPrintJob::~cmcPrintJob() {
  task_.Stop();
  if (document_) document_->Abort();
}

void cmcPrintJob::ShowError(const std::string& text) {
  s_.prompts.Show(cmcPromptIcon::Error, s_.overlay.GetLine("GI_Sys_AppTitle", 0), text);
}

std::vector<dst_Preview> cmcPrintJob::Layout(cmcSheetPrinter& printer, const std::vector<std::string>& keys) {
  std::vector<dst_Preview> pages;
  Collect collect(pages);
  for (const std::string& key : keys) printer.Print(key, &collect);
  return pages;
}

cmcPrintTexts cmcPrintJob::Texts() const {
  return cmcPrintTexts::Read(s_.overlay, s_.revision(), s_.identity ? s_.identity() : cmcPrintTexts::Identity{});
}

cmcSheetPrinter::Setup cmcPrintJob::SetupFor(const cmcPrintDocument& document, const cmcPrintTexts& texts,
                                             bool all) const {
  cmcSheetPrinter::Setup setup = texts.SetupFor(document.Metrics(), document.Measure(), s_.sheets, s_.fontPoints());
  // Without an allRows seam, the rows that hold no record are left out.
  setup.allRows = s_.allRows && s_.allRows();
  setup.leaveOutEmptySheets = all;
  return setup;
}

void cmcPrintJob::Print(const std::vector<std::string>& keys, bool all, const PdfPlace& place) {
  if (Busy() || keys.empty()) return;
  // Without a printer the preview lays the pages out on a PDF file's paper and exports.
  const bool hasPrinter = s_.host.HasPrinter();
  std::unique_ptr<cmcPrintDocument> document;
  if (hasPrinter) {
    const bool chosen = s_.host.SetupPrinter();
    s_.events.Send(kEvMchWinRaise);
    if (!chosen) return;
    document = s_.host.OpenPrinter();
  } else {
    document = s_.host.OpenPdfPaper();
  }
  // Opening failed before any window was locked, so returning is enough.
  if (!document) return;

  s_.host.LockWindows(true);
  const cmcPrintTexts texts = Texts();
  cmcSheetPrinter printer(SetupFor(*document, texts, all));
  // These callbacks hold printer and keys by reference and are used only inside RunPreview below.
  // The layout callback ignores the keys it is given and lays out Print's keys again.
  cmcPreviewModel preview(
      s_.fontPoints,
      [&](int points) {
        s_.setFontPoints(points);
        printer.SetFontPoints(points);
      },
      [&](const std::vector<std::string>&) { return Layout(printer, keys); });
  preview.SetAllRows(s_.allRows ? s_.allRows() : false, [&](bool allRows) {
    if (s_.setAllRows) s_.setAllRows(allRows);
    printer.SetAllRows(allRows);
  });
  const std::vector<dst_Preview> pages = Layout(printer, keys);
  preview.PreparePages(static_cast<int>(pages.size()));
  for (const dst_Preview& page : pages) preview.AddPage(page);
  // Busy stays true during the modal preview, so a nested Print or ExportPdf returns at once.
  previewing_ = true;
  const Choice choice = s_.host.RunPreview(preview, printer, texts.title, hasPrinter);
  previewing_ = false;
  // Closing, exporting, or choosing Print without a printer all drop this document; the PDF paper
  // one is never printed.
  if (choice != Choice::kPrint || !hasPrinter) {
    document->Abort();
    document.reset();
    s_.host.LockWindows(false);
    // document_ is still null and previewing_ false, so Busy does not block ExportPdf.
    if (choice == Choice::kExportPdf) {
      ExportPdf(keys, all, place);
      return;
    }
    s_.host.FocusMainWindow();
    return;
  }
  Start(std::move(document), keys, all, false);
}

void cmcPrintJob::ExportPdf(const std::vector<std::string>& keys, bool all, const PdfPlace& place) {
  if (Busy() || keys.empty()) return;
  cmcFileDialog dialog;
  dialog.save = true;
  dialog.defaultExtension = s_.overlay.GetLine("GI_Sys_Dialog_FPdf", 0);
  dialog.filter = s_.overlay.GetLine("GI_Sys_Dialog_FPdf", 1);
  dialog.folder = lastFolder_.empty() ? place.folder : lastFolder_;
  dialog.fileName = place.fileName;
  const std::optional<std::string> path = s_.prompts.AskFilePath(dialog);
  // A cancelled file dialog returns before any window is locked.
  if (!path) return;
  pdfPath_ = *path;
  s_.host.LockWindows(true);
  Start(s_.host.OpenPdf(*path), keys, all, true);
}

void cmcPrintJob::Start(std::unique_ptr<cmcPrintDocument> document, const std::vector<std::string>& keys, bool all,
                        bool pdf) {
  document_ = std::move(document);
  pdf_ = pdf;
  cancel_ = false;
  // The cancel callback reads cancel_ on each call, so the dialog's button reaches a sheet being
  // printed.
  run_ = std::make_unique<cmcPrintRun>(*document_, SetupFor(*document_, Texts(), all), [this] { return cancel_; });
  // Every page is numbered of them all: the pages are counted first.
  run_->Count(keys);
  const char* dialog = pdf ? "GI_Sys_Printer_PdfDialog" : "GI_Sys_Printer_PrintingDialog";
  s_.host.ShowPrintingDialog(s_.overlay.GetLine(dialog, 0), s_.overlay.GetLine(dialog, 1),
                             s_.overlay.GetLine(dialog, 2));
  if (all) {
    list_ = keys;
    next_ = 0;
    // A list returns with the windows still locked; the task's ticks print it and then call
    // Finish.
    task_.SetPeriod(kTaskPeriodMs);
    return;
  }
  run_->Sheet(keys.front());
  Finish();
}

void cmcPrintJob::OnTask() {
  if (!run_) return;
  // A cancel stops every later sheet at once.
  if (next_ < list_.size() && !cancel_ && !run_->Failed()) run_->Sheet(list_[next_]);
  // next_ advances on every tick; the job finishes once the list is through, on a cancel, or on a
  // failure.
  ++next_;
  if (next_ >= list_.size() || cancel_ || run_->Failed()) Finish();
}

void cmcPrintJob::Finish() {
  task_.SetPeriod(-1);
  // A cancelled export leaves no file; a cancelled print still gets its pages so far.
  bool failed = false;
  // Counted before the run is reset below.
  const bool written = run_->PagesPrinted() > 0;
  if (pdf_ && cancel_)
    document_->Abort();
  else
    failed = !run_->Finish() || run_->Failed();
  const std::string failure = failed ? document_->Failure() : std::string();
  run_.reset();
  document_.reset();
  list_.clear();
  next_ = 0;
  s_.host.ClosePrintingDialog();
  s_.host.LockWindows(false);
  if (failed) {
    ShowError(s_.overlay.GetLine(pdf_ ? "GI_Sys_Printer_PdfFailed" : "GI_Sys_Printer_Failed", 0) + "\n" + failure);
  } else if (pdf_ && !cancel_ && written) {
    const size_t slash = pdfPath_.rfind('/');
    // E.g. "/home/u/out.pdf" keeps "/home/u"; a path without '/' clears it, so the next dialog
    // uses the place's folder.
    lastFolder_ = slash == std::string::npos ? std::string() : pdfPath_.substr(0, slash);
    const std::string path[] = {pdfPath_};
    s_.prompts.Show(cmcPromptIcon::Information, s_.overlay.GetLine("GI_Sys_AppTitle", 0),
                    cmcFillPlaceholders(s_.overlay.GetLine("GI_Sys_Printer_PdfWritten", 0), path));
  }
  s_.host.FocusMainWindow();
}

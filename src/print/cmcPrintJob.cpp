#include "print/cmcPrintJob.h"

#include "overlay/cmcGTexBase.h"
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
  void Page(cmcSheetModel&, const dst_Preview& page, const cmcPageFrame&) override { pages_.push_back(page); }

 private:
  std::vector<dst_Preview>& pages_;
};

}  // namespace

cmcPrintJob::cmcPrintJob(const Seams& seams) : s_(seams), task_(seams.timers) {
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

void cmcPrintJob::Print(const std::vector<std::string>& keys, bool all) {
  if (Busy() || keys.empty()) return;
  if (!s_.host.HasPrinter()) {
    ShowError(s_.overlay.GetLine("GI_Sys_Printer_NoPrinter", 0));
    return;
  }
  const bool chosen = s_.host.SetupPrinter();
  s_.events.Send(kEvMchWinRaise);
  if (!chosen) return;
  std::unique_ptr<cmcPrintDocument> document = s_.host.OpenPrinter();
  if (!document) return;

  s_.host.LockWindows(true);
  const cmcPrintTexts texts = cmcPrintTexts::Read(s_.overlay, s_.revision());
  cmcSheetPrinter printer(texts.SetupFor(document->Metrics(), document->Measure(), s_.sheets, s_.fontPoints()));
  cmcPreviewModel preview(
      s_.fontPoints,
      [&](int points) {
        s_.setFontPoints(points);
        printer.SetFontPoints(points);
      },
      [&](const std::vector<std::string>& laid) { return Layout(printer, laid); });
  int count = 0;
  for (const std::string& key : keys) count += printer.Print(key);
  preview.PreparePages(count);
  for (const dst_Preview& page : Layout(printer, keys)) preview.AddPage(page);
  previewing_ = true;
  const bool print = s_.host.RunPreview(preview, printer, texts.title);
  previewing_ = false;
  if (!print) {
    document->Abort();
    document.reset();
    s_.host.LockWindows(false);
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
  dialog.folder = place.folder;
  dialog.fileName = place.fileName;
  const std::optional<std::string> path = s_.prompts.AskFilePath(dialog);
  if (!path) return;
  s_.host.LockWindows(true);
  Start(s_.host.OpenPdf(*path), keys, all, true);
}

void cmcPrintJob::Start(std::unique_ptr<cmcPrintDocument> document, const std::vector<std::string>& keys, bool all,
                        bool pdf) {
  document_ = std::move(document);
  pdf_ = pdf;
  cancel_ = false;
  const cmcPrintTexts texts = cmcPrintTexts::Read(s_.overlay, s_.revision());
  run_ = std::make_unique<cmcPrintRun>(
      *document_, texts.SetupFor(document_->Metrics(), document_->Measure(), s_.sheets, s_.fontPoints()),
      [this] { return cancel_; });
  const char* dialog = pdf ? "GI_Sys_Printer_PdfDialog" : "GI_Sys_Printer_PrintingDialog";
  s_.host.ShowPrintingDialog(s_.overlay.GetLine(dialog, 0), s_.overlay.GetLine(dialog, 1),
                             s_.overlay.GetLine(dialog, 2));
  if (all) {
    list_ = keys;
    next_ = 0;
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
  ++next_;
  if (next_ >= list_.size() || cancel_ || run_->Failed()) Finish();
}

void cmcPrintJob::Finish() {
  task_.SetPeriod(-1);
  // A cancelled export leaves no file; a cancelled print still gets its pages so far.
  bool failed = false;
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
  if (failed)
    ShowError(s_.overlay.GetLine(pdf_ ? "GI_Sys_Printer_PdfFailed" : "GI_Sys_Printer_Failed", 0) + "\n" + failure);
  s_.host.FocusMainWindow();
}

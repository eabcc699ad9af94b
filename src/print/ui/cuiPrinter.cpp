/*
 * Implements the print job's host on Qt. Each hook in Seams, when set, replaces the system's
 * behaviour. The printer is one high-resolution QPrinter kept for the object's life, and each call
 * makes a new document on it or on a PDF.
 */
#include "print/ui/cuiPrinter.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "print/ui/cuiPreview.h"
#include "print/ui/cuiPrintDocument.h"
#include "print/ui/cuiPrintingDialog.h"
#include "sheet/ui/cuiCellStyle.h"

cuiPrinter::cuiPrinter(const Seams& seams)
    : QObject(&seams.owner), s_(seams), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName("Printer");
}

cuiPrinter::~cuiPrinter() { delete dialog_; }

bool cuiPrinter::HasPrinter() {
  // With no hook, Qt is asked whether any printer name is listed.
  return s_.hasPrinter ? s_.hasPrinter() : !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool cuiPrinter::SetupPrinter() {
  if (s_.setup) return s_.setup(*printer_);
  QPrintDialog dialog(printer_.get(), &s_.owner);
  dialog.setObjectName("PrinterSetup");
  return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<cmcPrintDocument> cuiPrinter::OpenPrinter() { return cuiPrintDocument::ForPrinter(*printer_); }

std::unique_ptr<cmcPrintDocument> cuiPrinter::OpenPdf(const std::string& path) {
  return cuiPrintDocument::ForPdf(path);
}

std::unique_ptr<cmcPrintDocument> cuiPrinter::OpenPdfPaper() { return cuiPrintDocument::ForPaper(); }

void cuiPrinter::LockWindows(bool locked) {
  if (s_.lockWindows) s_.lockWindows(locked);
}

void cuiPrinter::FocusMainWindow() {
  if (s_.focusMainWindow) s_.focusMainWindow();
}

void cuiPrinter::ShowPrintingDialog(const std::string& caption, const std::string& label, const std::string& button) {
  // Any earlier dialog is deleted first. The cancel callback reads job_ only when clicked, and
  // does nothing if no job is set.
  delete dialog_;
  dialog_ = new cuiPrintingDialog(&s_.owner, cuiCellStyle::Text(caption), cuiCellStyle::Text(label),
                                  cuiCellStyle::Text(button), [this] {
                                    if (job_) job_->Cancel();
                                  });
  dialog_->show();
  dialog_->raise();
  // The dialog is drawn before the first page keeps the program busy.
  QCoreApplication::processEvents();
}

void cuiPrinter::ClosePrintingDialog() {
  if (dialog_) dialog_->hide();
  // dialog_ is a QPointer, so it reads null after the delete and a later call deletes nothing.
  delete dialog_;
}

cmcPrintJob::Choice cuiPrinter::RunPreview(cmcPreviewModel& preview, cmcSheetPrinter& printer,
                                           const std::string& caption, bool hasPrinter) {
  // The window lives on the stack only for the modal run.
  cuiPreview window(&s_.owner, cuiCellStyle::Text(caption), {preview, printer, s_.overlay, s_.icons, hasPrinter});
  return window.Run();
}

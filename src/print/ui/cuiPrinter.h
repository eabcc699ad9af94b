#pragma once
// The platform's part of printing (cmcPrintJob::Host) on Qt PrintSupport: whether a
// printer is installed (a machine without one is normal on Linux), the printer setup
// dialog, documents on the printer chosen or in a PDF file, the printing dialog whose
// button cancels, and the preview window. What the main window does while printing
// runs (locking its windows, taking the focus back) comes in as hooks.
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "print/cmcPrintJob.h"
#include "print/ui/cuiPrintingDialog.h"

class QPrinter;
class QWidget;
class cmcGTexBase;

class cuiPrinter : public QObject, public cmcPrintJob::Host {
  Q_OBJECT
 public:
  struct Seams {
    QWidget& owner;        // the main window: the dialogs' parent
    cmcGTexBase& overlay;  // the preview's texts
    std::function<void(bool locked)> lockWindows = {};
    std::function<void()> focusMainWindow = {};
    std::function<QIcon(int)> icons = {};  // the application's tool bar icons
    // Whether a printer is installed; none: asks the system.
    std::function<bool()> hasPrinter = {};
    // The printer setup dialog on the printer; none: the system's print dialog.
    std::function<bool(QPrinter&)> setup = {};
  };

  explicit cuiPrinter(const Seams& seams);
  ~cuiPrinter() override;

  // Replaces the system's answer whether a printer is installed and its setup dialog
  // (a machine set up without printers, tests); none keeps the system's.
  void SetSystem(std::function<bool()> hasPrinter, std::function<bool(QPrinter&)> setup) {
    s_.hasPrinter = std::move(hasPrinter);
    s_.setup = std::move(setup);
  }
  // The job whose printing dialog cancels; set before the job runs.
  void SetJob(cmcPrintJob* job) { job_ = job; }
  QPrinter& Printer() { return *printer_; }
  cuiPrintingDialog* PrintingDialog() const { return dialog_; }

  // cmcPrintJob::Host
  bool HasPrinter() override;
  bool SetupPrinter() override;
  std::unique_ptr<cmcPrintDocument> OpenPrinter() override;
  std::unique_ptr<cmcPrintDocument> OpenPdf(const std::string& path) override;
  std::unique_ptr<cmcPrintDocument> OpenPdfPaper() override;
  void LockWindows(bool locked) override;
  void FocusMainWindow() override;
  void ShowPrintingDialog(const std::string& caption, const std::string& label, const std::string& button) override;
  void ClosePrintingDialog() override;
  cmcPrintJob::Choice RunPreview(cmcPreviewModel& preview, cmcSheetPrinter& printer, const std::string& caption,
                                 bool hasPrinter) override;

 private:
  Seams s_;
  std::unique_ptr<QPrinter> printer_;
  cmcPrintJob* job_ = nullptr;
  QPointer<cuiPrintingDialog> dialog_;
};

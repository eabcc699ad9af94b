#pragma once
// The print commands: printing the current sheet or every sheet of the tree on the
// system printer after the printer setup and the preview, and writing the same pages
// to a PDF file. Without a printer the preview still opens, on the paper a PDF file
// gets, and exports. Every page is numbered of the document's pages. The current sheet
// is printed at once; a list of sheets one sheet per tick of the 50 ms print task, so
// that the windows stay responsive and the printing dialog's button can cancel (a
// cancel stops the sheet being printed and every later one; a printer still gets the
// pages printed so far, a PDF is dropped). A list leaves out the sheets with nothing to
// print. The main and side windows are locked from the setup to the end. A finished
// export says where it wrote. The platform's part (printer, dialogs, preview window,
// PDF file) comes in through Host.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/cmcPrintRun.h"
#include "print/cmcPrintTexts.h"
#include "print/cmcSheetPrinter.h"
#include "runtime/cmcTask.h"

class cmcEvMan;
class cmcGTexBase;
class cmcPreviewModel;
class cmcPrintDocument;
class cmcPrompts;
class cmcTimerHost;

class cmcPrintJob {
 public:
  static constexpr int kTaskPeriodMs = 50;

  // How the preview was left.
  enum class Choice { kClose, kPrint, kExportPdf };

  class Host {
   public:
    virtual ~Host() = default;
    // A printer is installed.
    virtual bool HasPrinter() = 0;
    // The printer setup dialog; false when it was cancelled.
    virtual bool SetupPrinter() = 0;
    // A document on the printer chosen.
    virtual std::unique_ptr<cmcPrintDocument> OpenPrinter() = 0;
    // A document written to a PDF file at the path (put in place when it ends).
    virtual std::unique_ptr<cmcPrintDocument> OpenPdf(const std::string& path) = 0;
    // The paper a PDF file gets, to lay pages out and preview them on; never printed.
    virtual std::unique_ptr<cmcPrintDocument> OpenPdfPaper() = 0;
    // Disables or enables the main window and the side windows together.
    virtual void LockWindows(bool locked) = 0;
    virtual void FocusMainWindow() = 0;
    // The printing dialog: caption, label and button text; its button calls Cancel.
    virtual void ShowPrintingDialog(const std::string& caption, const std::string& label,
                                    const std::string& button) = 0;
    virtual void ClosePrintingDialog() = 0;
    // Runs the preview of the pages modally and tells which way it was left;
    // hasPrinter: whether its Print button is offered (a printer is installed).
    virtual Choice RunPreview(cmcPreviewModel& preview, cmcSheetPrinter& printer, const std::string& caption,
                              bool hasPrinter) = 0;
  };

  struct Seams {
    cmcGTexBase& overlay;  // the main overlay
    cmcEvMan& events;
    cmcTimerHost& timers;
    cmcPrompts& prompts;
    Host& host;
    cmcSheetPrinter::Sheets sheets;
    std::function<int()> fontPoints;         // "FontSize Printer"
    std::function<void(int)> setFontPoints;  // the preview's setting changes it
    std::function<std::string()> revision;   // the program's revision text
    // What identifies the printout: the file, the model type, the serial number, now.
    std::function<cmcPrintTexts::Identity()> identity = {};
    std::function<bool()> allRows = {};  // print the rows that hold no record too
    std::function<void(bool)> setAllRows = {};
  };

  // Where a PDF goes unless the user picks another place.
  struct PdfPlace {
    std::string folder;
    std::string fileName;
  };

  explicit cmcPrintJob(const Seams& seams);
  ~cmcPrintJob();
  cmcPrintJob(const cmcPrintJob&) = delete;
  cmcPrintJob& operator=(const cmcPrintJob&) = delete;

  // The print command on the sheets' keys: the current sheet's (all false; none when
  // no sheet is shown) or the tree's in tree order (all true); place: where the
  // preview's export goes.
  void Print(const std::vector<std::string>& keys, bool all, const PdfPlace& place = {});
  // The PDF export: asks for the file (in the folder of the last export, else the
  // place's), then writes the sheets' pages to it as Print prints them, without setup
  // or preview, and says where it wrote.
  void ExportPdf(const std::vector<std::string>& keys, bool all, const PdfPlace& place);
  // The printing dialog's button.
  void Cancel() { cancel_ = true; }
  // A print or an export is under way (the commands wait for it to end).
  bool Busy() const { return document_ != nullptr || previewing_; }

 private:
  // Prints the keys into the document: at once, or on the task for a list.
  void Start(std::unique_ptr<cmcPrintDocument> document, const std::vector<std::string>& keys, bool all, bool pdf);
  void OnTask();
  // Ends the document, reports a failure, unlocks the windows and forgets the job.
  void Finish();
  std::vector<dst_Preview> Layout(cmcSheetPrinter& printer, const std::vector<std::string>& keys);
  void ShowError(const std::string& text);
  // The texts and the sheet printer's setup for the document, for one sheet or a list.
  cmcPrintTexts Texts() const;
  cmcSheetPrinter::Setup SetupFor(const cmcPrintDocument& document, const cmcPrintTexts& texts, bool all) const;

  Seams s_;
  cmcTask task_;
  std::unique_ptr<cmcPrintDocument> document_;
  std::unique_ptr<cmcPrintRun> run_;
  std::vector<std::string> list_;  // the print list
  size_t next_ = 0;                // its next sheet
  bool pdf_ = false;
  std::string pdfPath_;     // the file being exported
  std::string lastFolder_;  // where the last export went
  bool cancel_ = false;
  bool previewing_ = false;
};

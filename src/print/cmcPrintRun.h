#pragma once
// One document being printed: the sheets given one after another are laid out by a
// sheet printer set up for the document's page and drawn into it, each page on a new
// page of the document, upright or turned as laid out, and numbered of the pages the
// document will have (Count lays the sheets out first to know them). A cancel stops the
// sheet being printed before its next page. Finish delivers the pages, or drops a
// document that got none.
#include <functional>
#include <string>
#include <vector>

#include "print/cmcSheetPrinter.h"

class cmcPrintDocument;

class cmcPrintRun : private cmcSheetPrinter::Pages {
 public:
  // cancelled: asked before each page; none never cancels.
  cmcPrintRun(cmcPrintDocument& document, cmcSheetPrinter::Setup setup, std::function<bool()> cancelled = {});

  // Lays the sheets out to count the pages the document will have; returns them.
  int Count(const std::vector<std::string>& keys);
  // Prints the sheet's pages; false when the document could not be started (its
  // Failure says why): nothing more is printed then.
  bool Sheet(const std::string& key);
  int PagesPrinted() const { return pages_; }
  bool Failed() const { return failed_; }
  // Ends the document when it has pages, else drops it; false when ending failed.
  bool Finish();

 private:
  void Page(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame) override;
  bool Cancelled() override { return failed_ || (cancelled_ && cancelled_()); }

  cmcPrintDocument& document_;
  cmcSheetPrinter printer_;
  std::function<bool()> cancelled_;
  int pages_ = 0;
  int total_ = 0;  // the pages the document will have, from Count
  bool failed_ = false;
};

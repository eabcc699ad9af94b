/*
 * Prints sheets into one document with this object as the sheet printer's page receiver: Count
 * runs the layouts with no receiver to learn the page total, and Sheet lets each laid-out page
 * open a document page and be painted onto it.
 */
#include "print/cmcPrintRun.h"

#include <algorithm>

#include "print/cmcPrintDocument.h"

cmcPrintRun::cmcPrintRun(cmcPrintDocument& document, cmcSheetPrinter::Setup setup, std::function<bool()> cancelled)
    : document_(document), printer_(std::move(setup)), cancelled_(std::move(cancelled)) {}

int cmcPrintRun::Count(const std::vector<std::string>& keys) {
  total_ = 0;
  for (const std::string& key : keys) total_ += printer_.Print(key);
  return total_;
}

bool cmcPrintRun::Sheet(const std::string& key) {
  if (!failed_) printer_.Print(key, this);
  return !failed_;
}

void cmcPrintRun::Page(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame) {
  // A page that cannot be opened sets failed_, which Cancelled reports, so the printer stops
  // before its next page.
  if (!document_.NewPage(page.landscape)) {
    failed_ = true;
    return;
  }
  ++pages_;
  // Without an earlier Count, total_ stays 0 and each page is numbered of the pages printed so
  // far.
  cmcSheetPrinter::Paint(sheet, page, printer_.Numbered(frame, pages_, std::max(total_, pages_)), document_.Canvas());
}

bool cmcPrintRun::Finish() {
  if (pages_ == 0) {
    document_.Abort();
    return !failed_;
  }
  return document_.End();
}

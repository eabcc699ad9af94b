#include "print/cmcPrintRun.h"

#include "print/cmcPrintDocument.h"

cmcPrintRun::cmcPrintRun(cmcPrintDocument& document, cmcSheetPrinter::Setup setup, std::function<bool()> cancelled)
    : document_(document), printer_(std::move(setup)), cancelled_(std::move(cancelled)) {}

bool cmcPrintRun::Sheet(const std::string& key) {
  if (!failed_) printer_.Print(key, this);
  return !failed_;
}

void cmcPrintRun::Page(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame) {
  if (!document_.NewPage()) {
    failed_ = true;
    return;
  }
  cmcSheetPrinter::Paint(sheet, page, frame, document_.Canvas());
  ++pages_;
}

bool cmcPrintRun::Finish() {
  if (pages_ == 0) {
    document_.Abort();
    return !failed_;
  }
  return document_.End();
}

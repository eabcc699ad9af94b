#pragma once
// The program's sheets as printing builds them: each made of its kind by the sheet
// maker for printing (indSheetMaker::OpenForPrinting), with no window to follow it,
// and kept with its kind for as long as printing holds it. The desktop's print
// commands and the command line's print command lay their pages out on these.
#include "channel/sheets/indSheetMaker.h"
#include "print/cmcSheetPrinter.h"

class indPrintSheets {
 public:
  // The maker must outlive what is returned.
  static cmcSheetPrinter::Sheets Of(const indSheetMaker& maker);
};

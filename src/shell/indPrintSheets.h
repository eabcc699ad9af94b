#pragma once
// The program's sheets as printing builds them: each made of its kind by the sheet
// maker for printing (indSheetMaker::OpenForPrinting), with no window to follow it,
// and kept with its kind for as long as printing holds it. The desktop's print
// commands and the command line's print command lay their pages out on these, and
// name the document on each page alike.
#include <ctime>

#include "channel/sheets/indSheetMaker.h"
#include "print/cmcPrintTexts.h"
#include "print/cmcSheetPrinter.h"

class indActiveCell;
class indMain;

class indPrintSheets {
 public:
  // The maker must outlive what is returned.
  static cmcSheetPrinter::Sheets Of(const indSheetMaker& maker);
  // What identifies a printout of the document: its file, its model type and the
  // serial number of the radio last identified as its cell shows it, printed at the
  // time given.
  static cmcPrintTexts::Identity IdentityOf(const indMain& main, indActiveCell& dispatch, std::time_t when);
};

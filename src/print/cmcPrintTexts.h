#pragma once
// What printing reads from the overlay, read once per print: the captions' title, the
// header's program text (the title, a blank and the revision in "GI_Sys_Rev"'s
// format), the line that identifies every page (the file, the model type, the radio's
// serial number when known and the date, in "GI_Sys_Printer_PageLine"'s formats, with
// "page n of m" on its right), the footer's maker, the margins and the frame font's
// size; and the sheet printer's setup for a document's page from them.
#include <string>

#include "print/cmcSheetPrinter.h"
#include "print/dst_PrintIdentity.h"

class cmcGTexBase;

struct cmcPrintTexts {
  using Identity = dst_PrintIdentity;

  std::string title;        // line 0 of "GI_Sys_AppTitle"
  std::string program;      // the header's right text
  std::string maker;        // line 0 of "GI_Sys_Maker"
  std::string margins;      // line 0 of "GI_Sys_Printer_Margins"
  int frameFontPoints = 0;  // line 0 of "GI_Sys_Printer_FrameFont"
  std::string identity;     // the identifying line's left part
  std::string pageNumber;   // its right part's format: "%1" the page, "%2" the count

  // revision: the program's revision text.
  static cmcPrintTexts Read(cmcGTexBase& overlay, const std::string& revision, const Identity& identity = {});
  // The identifying line's left part in the overlay's formats.
  static std::string IdentityLine(cmcGTexBase& overlay, const Identity& identity);
  // The setup for pages of the metrics, drawn with the measure (not owned).
  cmcSheetPrinter::Setup SetupFor(const dst_PrintMetrics& page, const cmcTextMeasure& measure,
                                  cmcSheetPrinter::Sheets sheets, int fontPoints) const;
};

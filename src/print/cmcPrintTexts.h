#pragma once
// What printing reads from the overlay, read once per print: the captions' title, the
// header's program text (the title, a blank and the revision in "GI_Sys_Rev"'s
// format), the footer's maker, the margins and the frame font's size; and the sheet
// printer's setup for a document's page from them.
#include <string>

#include "print/cmcSheetPrinter.h"

class cmcGTexBase;

struct cmcPrintTexts {
  std::string title;        // line 0 of "GI_Sys_AppTitle"
  std::string program;      // the header's right text
  std::string maker;        // line 0 of "GI_Sys_Maker"
  std::string margins;      // line 0 of "GI_Sys_Printer_Margins"
  int frameFontPoints = 0;  // line 0 of "GI_Sys_Printer_FrameFont"

  // revision: the program's revision text.
  static cmcPrintTexts Read(cmcGTexBase& overlay, const std::string& revision);
  // The setup for pages of the metrics, drawn with the measure (not owned).
  cmcSheetPrinter::Setup SetupFor(const dst_PrintMetrics& page, const cmcTextMeasure& measure,
                                  cmcSheetPrinter::Sheets sheets, int fontPoints) const;
};

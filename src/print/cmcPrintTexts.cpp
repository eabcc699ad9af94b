#include "print/cmcPrintTexts.h"

#include <cstdlib>

#include "overlay/cmcGTexBase.h"
#include "overlay/cmcTextUtil.h"

cmcPrintTexts cmcPrintTexts::Read(cmcGTexBase& overlay, const std::string& revision) {
  cmcPrintTexts texts;
  texts.title = overlay.GetLine("GI_Sys_AppTitle", 0);
  texts.program = texts.title + " " + cmcFormatOne(overlay.GetLine("GI_Sys_Rev", 0), revision);
  texts.maker = overlay.GetLine("GI_Sys_Maker", 0);
  texts.margins = overlay.GetLine("GI_Sys_Printer_Margins", 0);
  texts.frameFontPoints = std::atoi(cmcTrim(overlay.GetLine("GI_Sys_Printer_FrameFont", 0)).c_str());
  return texts;
}

cmcSheetPrinter::Setup cmcPrintTexts::SetupFor(const dst_PrintMetrics& page, const cmcTextMeasure& measure,
                                               cmcSheetPrinter::Sheets sheets, int fontPoints) const {
  return {.sheets = std::move(sheets),
          .measure = &measure,
          .page = page,
          .area = cmcPageFrame::Margins(margins, page),
          .fontPoints = fontPoints,
          .frameFontPoints = frameFontPoints,
          .program = program,
          .maker = maker};
}

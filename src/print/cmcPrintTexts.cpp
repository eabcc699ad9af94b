/*
 * Reads printing's texts from the overlay into one value, and combines them with a page's metrics
 * and a text measure into a sheet printer setup. The identifying line is made by filling the
 * page-line format's placeholders with the file, the model's name, an optional serial text and a
 * formatted date.
 */
#include "print/cmcPrintTexts.h"

#include <cstdlib>
#include <ctime>

#include "overlay/cmcGTexBase.h"
#include "overlay/cmcTextUtil.h"

namespace {

constexpr char kPageLine[] = "GI_Sys_Printer_PageLine";
enum PageLine { kLine, kSerial, kPageNumber, kDate };

}  // namespace

std::string cmcPrintTexts::IdentityLine(cmcGTexBase& overlay, const Identity& identity) {
  // The date format is itself an overlay line; when the local time cannot be had or strftime
  // writes nothing (an empty result or one longer than 63 characters), the date part is left
  // empty.
  char date[64] = "";
  std::tm local{};
  if (localtime_r(&identity.when, &local) == nullptr ||
      std::strftime(date, sizeof date, overlay.GetLine(kPageLine, kDate).c_str(), &local) == 0)
    date[0] = '\0';
  // An empty serial leaves its placeholder empty instead of filling the serial format with
  // nothing.
  const std::string serial[] = {identity.serial};
  const std::string values[] = {
      identity.file, overlay.GetLine("GI_AppInd_ModelName", identity.modelType),
      identity.serial.empty() ? std::string() : cmcFillPlaceholders(overlay.GetLine(kPageLine, kSerial), serial), date};
  return cmcFillPlaceholders(overlay.GetLine(kPageLine, kLine), values);
}

cmcPrintTexts cmcPrintTexts::Read(cmcGTexBase& overlay, const std::string& revision, const Identity& identity) {
  cmcPrintTexts texts;
  texts.title = overlay.GetLine("GI_Sys_AppTitle", 0);
  texts.program = texts.title + " " + cmcFormatOne(overlay.GetLine("GI_Sys_Rev", 0), revision);
  texts.maker = overlay.GetLine("GI_Sys_Maker", 0);
  texts.margins = overlay.GetLine("GI_Sys_Printer_Margins", 0);
  // atoi gives 0 for a line that does not start with a number.
  texts.frameFontPoints = std::atoi(cmcTrim(overlay.GetLine("GI_Sys_Printer_FrameFont", 0)).c_str());
  texts.identity = IdentityLine(overlay, identity);
  texts.pageNumber = overlay.GetLine(kPageLine, kPageNumber);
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
          .maker = maker,
          .identity = identity,
          .pageNumber = pageNumber};
}

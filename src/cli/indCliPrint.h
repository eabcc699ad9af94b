#pragma once
// print FILE [SHEET] -o OUT.pdf [--maker] [--font-size N] [--all-rows]: the pages the desktop
// program prints, every sheet of the tree in tree order or the one sheet given, with
// the same headers and footers, written to a PDF file; so that a radio's programming
// can be archived from a script on a machine without a printer. The PDF is written
// beside OUT and put in place only when complete. The PDF writer comes from the
// program (the Qt layer's); the command line's core has none of its own.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "print/cmcPrintDocument.h"

struct dst_CliArgs;

class indCliPrint {
 public:
  // Exit status when OUT cannot be written (nothing is left at OUT).
  static constexpr int kCannotWrite = 73;
  // Exit status when the sheet given prints no page (its style says "NoPrint").
  static constexpr int kNothingPrinted = 65;
  static constexpr int kDefaultFontSize = 10;

  using PdfWriter = std::function<std::unique_ptr<cmcPrintDocument>(const std::string& path)>;

  // 0, the clone file's result code, the usage error for an unknown sheet, or the two
  // statuses above.
  static int Run(const dst_CliArgs& args, std::ostream& out, std::ostream& err, const std::string& exeDir,
                 const PdfWriter& pdf);
};

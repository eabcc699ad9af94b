#pragma once
// The frame of a printed page: the printable area inside the margins, the header with
// the sheet's title on the left and the program with its revision on the right over a
// black bar, under the bar the line that identifies the page (what was printed, when,
// and "page n of m" on the right), the footer with the maker's name on the right under
// another bar, and the inner frame between them that the cells are printed in. Drawn on
// a printer page, a PDF page and the preview alike.
#include <string>
#include <string_view>

#include "cell/cmcCellFont.h"
#include "print/dst_PrintMetrics.h"
#include "sheet/cmcSheetLayout.h"

class cmcPrintCanvas;
class cmcTextMeasure;

class cmcPageFrame {
 public:
  // The three texts of the frame.
  struct Texts {
    std::string title;     // top left: the sheet's title
    std::string program;   // top right: the program's title and revision
    std::string maker;     // bottom right
    std::string identity;  // under the header's bar on the left: the file, model, date
  };
  // One line of text; (x, y) is the top left of its line box.
  struct Line {
    std::string text;
    int x = 0;
    int y = 0;
    bool operator==(const Line&) const = default;
  };

  cmcCellFont font;  // the frame's font
  Line title;
  Line program;
  Line maker;
  Line identity;
  Line page;  // "page n of m", right-aligned on the identity's line (Number)
  cmcSheetRect area;
  cmcSheetRect topBar;
  cmcSheetRect bottomBar;
  cmcSheetRect inner;  // what is left for the cells

  // The printable area inside the margins "left, top, right, bottom" in millimetres
  // (blanks allowed, missing or unreadable values 0): each millimetre value times the
  // vertical dots per inch / 25.4, truncated to whole pixels.
  static cmcSheetRect Margins(std::string_view margins, const dst_PrintMetrics& page);
  // The frame's font: the sheet's face at the given points, no style, black.
  static cmcCellFont Font(const cmcCellFont& sheetFont, int points, const dst_PrintMetrics& page);
  // Lays the header and footer out in the printable area. a is the font's line height
  // and b = trunc(a x 0.1 + 1) the bars' thickness: the header takes a, b, then the
  // bar, b, the identity's line (a) and 3 b below it; the footer takes a, b, the bar
  // and 5 b from the bottom up.
  static cmcPageFrame Lay(const cmcSheetRect& area, const Texts& texts, const cmcCellFont& font,
                          const cmcTextMeasure& measure);
  // The page's number of the document's pages, from the format ("%1" the page, "%2"
  // the count), right-aligned on the identity's line.
  void Number(int page, int pages, std::string_view format, const cmcTextMeasure& measure);

  // Draws the texts and the bars.
  void Paint(cmcPrintCanvas& canvas) const;
};

#pragma once
// One printed page as the preview keeps it, enough to lay it out again and draw it
// on demand: the sheet, the frame, the columns and rows it shows, the font height its
// sheet was built with (after any shrinking to fit), whether the page is turned and
// what its cells covered.
// Rectangles are in printer pixels; the preview scales them when it draws.
#include <string>

#include "sheet/cmcSheetLayout.h"

struct dst_Preview {
  std::string key;       // the sheet reference the page belongs to
  cmcSheetRect frame;    // the printable area inside the margins
  cmcSheetRect content;  // what the page's cells covered
  int firstCol = 0;      // the first non-fixed column and row of the page
  int firstRow = 0;
  int colCount = 0;  // non-fixed columns and rows on the page
  int rowCount = 0;
  int fontHeight = 0;      // the sheet's font height on this page
  bool landscape = false;  // the page is turned: the paper's width is its height
  bool operator==(const dst_Preview&) const = default;
};

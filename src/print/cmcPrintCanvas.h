#pragma once
// Where a printed page is drawn, in the page's pixels: a printer page, a PDF page or
// the preview's image. The page painter decides every place; a canvas only draws.
#include <cstdint>
#include <string>

#include "cell/cmcCellFont.h"
#include "sheet/cmcCellPaintPlan.h"
#include "sheet/cmcSheetLayout.h"

class cmcPrintCanvas {
 public:
  virtual ~cmcPrintCanvas() = default;
  // One cell as the sheet plans it.
  virtual void Cell(const cmcCellPaintPlan& plan) = 0;
  // One line of text whose line box has its top left at (x, y), drawn transparently.
  virtual void Text(const std::string& text, const cmcCellFont& font, int x, int y) = 0;
  // A filled rectangle; colour 0x00BBGGRR.
  virtual void Fill(const cmcSheetRect& rect, uint32_t colour) = 0;
};

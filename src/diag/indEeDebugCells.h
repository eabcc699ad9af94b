#pragma once
// The cells of the EEPROM view's sheet ("GI_Sheet_EeDebugWin"): row n shows the working
// image from address 16 x n, its row caption (CL_EeDebugWin_Adr) the address as four
// hexadecimal digits and each of CL_EeDebugWin_0 to _F the byte at that address plus
// the column's digit as two; a byte beyond the image's end shows nothing. The view
// only shows the image: no key changes a byte.
class indCellHandlers;

class indEeDebugCells {
 public:
  static constexpr int kBytesPerRow = 16;

  static void Register(indCellHandlers& table);
};

/*
 * Registers one handler for the row caption and one for the sixteen byte columns. Each handler
 * works out its text from the request's row and label on every draw, reading the host's working
 * image.
 */
#include "diag/indEeDebugCells.h"

#include <cstdio>

#include "cell/cmcCellIds.h"
#include "cell/indCellHandlers.h"
#include "cell/indCellHost.h"
#include "cell/indCellRequest.h"
#include "image/cmcEeprom.h"

namespace {

void Address(indCellRequest& r) {
  char text[16];
  // Example: row 3 gives "0030".
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(r.row) * indEeDebugCells::kBytesPerRow);
  r.SetText(text);
}

void Byte(indCellRequest& r) {
  const cmcEeprom& image = r.host.Image();
  // The label's offset from CL_EeDebugWin_0 is the column. Example: row 2 and column 5 give 2 × 16
  // + 5 = 37, shown from GetByte(37).
  const int address = r.row * indEeDebugCells::kBytesPerRow + (r.label - CL_EeDebugWin_0);
  // A negative row or an address past the image's end leaves the cell empty.
  if (r.row < 0 || !image.IsValidAddress(address)) {
    r.SetText("");
    return;
  }
  char text[8];
  std::snprintf(text, sizeof text, "%02X", image.GetByte(address));
  r.SetText(text);
}

}  // namespace

void indEeDebugCells::Register(indCellHandlers& t) {
  t.Set(CL_EeDebugWin_Adr, Address);
  t.SetRange(CL_EeDebugWin_0, CL_EeDebugWin_F, Byte);
}

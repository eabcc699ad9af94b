#include "adjust/indAdReadings.h"

#include <iterator>

#include "cell/cmcCellIds.h"

namespace {

// The first label of each reading (its _Dec) and the reading's index in the command
// sequence of the A/D update (parameters 0-5, then 8-19, then 32).
struct Reading {
  int first;
  int index;
};
constexpr Reading kReadings[] = {
    {CL_WinAD_VIN_Dec, 0},    // A/D 0, supply voltage
    {CL_WinAD_TEMPS_Dec, 1},  // A/D 1, temperature sensor
    {CL_WinAD_LVIN_Dec, 5},   // A/D 5, the level detector the LVA searches drive
    {CL_WinAD_SD_Dec, 3},     // A/D 3, squelch noise detector
    {CL_WinAD_SMTR_Dec, 4},   // A/D 4, S-meter
    {CL_WinDA_T1_Dec, 6},     // D/A outputs: parameters 8 to 16
    {CL_WinDA_T2_Dec, 7},    {CL_WinDA_REF_Dec, 8},  {CL_WinDA_BAL_Dec, 9},    {CL_WinDA_DEV_Dec, 10},
    {CL_WinDA_CTCS_Dec, 11}, {CL_WinDA_Sql_Dec, 12}, {CL_WinDA_TXLVA_Dec, 13}, {CL_WinDA_RXLVA_Dec, 14},
};

}  // namespace

int indAdReadings::IndexOf(int label) {
  // Each reading's labels follow its first one; the S-meter has only its _Dec.
  for (size_t i = std::size(kReadings); i-- > 0;)
    if (label >= kReadings[i].first)
      return label <= CL_WinDA_RXLVA_Vt && label - kReadings[i].first < 3 ? kReadings[i].index : -1;
  return -1;
}

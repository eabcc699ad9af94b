#pragma once
// What identifies a printout on every page: the clone file, the model type, the radio's
// serial number when it is known, and when it was printed.
#include <ctime>
#include <string>

struct dst_PrintIdentity {
  std::string file;    // the clone file's name
  int modelType = 0;   // 0 LMR, 1 PMR, 2 QarnPmr, 3 dPMR446
  std::string serial;  // the radio's serial number as shown; empty when not known
  std::time_t when = 0;
};

/*
 * Reads channel frequencies out of the working image through one channel record, and picks the
 * channels that qualify for adjustment.
 */
#include "adjust/indAdjustChannels.h"

#include "channel/datCh.h"
#include "image/cmcEeprom.h"
#include "image/cmcImageMap.h"

uint32_t indAdjustChannels::Frequency(int channel, bool transmit) const {
  if (channel < 1 || channel > cmcImageMap::kChannelSlots) return 0;
  datCh record(&image_);
  record.Load(kind_, channel - 1);
  return transmit ? record.freqT : record.freqR;
}

int indAdjustChannels::Choose(int entered, int direction, int fallback) const {
  const int step = direction < 0 ? -1 : 1;
  int n = entered;
  // kLast + 1 tries visit every channel once. For example, 41 upward wraps first to 1, and 0
  // downward wraps to 40.
  for (int tried = 0; tried <= kLast; ++tried, n += step) {
    if (n > kLast) n = kFirst;
    if (n < kFirst) n = kLast;
    if (Qualifies(n)) return n;
  }
  return fallback;
}

int indAdjustChannels::FirstQualifying() const {
  for (int n = kFirst; n <= kLast; ++n)
    if (Qualifies(n)) return n;
  return kFirst;
}

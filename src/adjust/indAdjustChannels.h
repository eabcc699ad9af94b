#pragma once
// The channels the adjustment works on, as the working image holds them: channel n
// (1 upward) is channel record n - 1 of the model type's kind. A channel qualifies for
// adjustment when its receive frequency is not 0; the channel chooser moves an entered
// or stepped number to the next qualifying one among 1 to 40, wrapping between 40 and 1.
#include <cstdint>

class cmcEeprom;

class indAdjustChannels {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = 40;

  // The image is read when asked; kind is the model type's channel record kind.
  indAdjustChannels(cmcEeprom& image, int kind) : image_(image), kind_(kind) {}

  // In Hz, without the inhibit bit; 0 for a channel outside 1-128.
  uint32_t Frequency(int channel, bool transmit) const;
  bool Qualifies(int channel) const { return Frequency(channel, false) != 0; }
  // entered moved towards direction (+1 or -1) to the next qualifying channel, wrapping
  // 41 to 1 and 0 to 40; at most 41 numbers are tried; fallback when none qualifies.
  int Choose(int entered, int direction, int fallback) const;
  // The first qualifying channel from 1 upward; 1 when none does.
  int FirstQualifying() const;

 private:
  cmcEeprom& image_;
  int kind_;
};

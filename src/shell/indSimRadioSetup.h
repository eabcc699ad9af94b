#pragma once
// The demo radio as the programs serve it: its adjustment model finds the working
// channel's frequencies in the radio's own memory, read through the program's channel
// records, and a radio whose adjustment area is blank is given the maker's calibration.
#include "clone/cmcSimAdjust.h"

class cmcDemoRadio;
class cmcSimRadio;

class indSimRadioSetup {
 public:
  // Run after the radio's memory is loaded.
  static void Prepare(cmcDemoRadio& demo);
  // Channel n (1 upward) of the radio's memory as it is when asked.
  static cmcSimAdjust::Channels ChannelsOf(cmcSimRadio& radio);
};

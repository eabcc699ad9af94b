/*
 * Gives a demo radio's adjustment model its channels from the radio's own memory, then calibrates.
 * Each lookup unpacks a fresh copy of the image, takes the model type from its flags byte and
 * loads the asked channel's record.
 */
#include "shell/indSimRadioSetup.h"

#include "channel/datCh.h"
#include "channel/datChKinds.h"
#include "clone/cmcDemoRadio.h"
#include "image/cmcImageMap.h"
#include "shell/indImagePacking.h"
#include "shell/indMain.h"

void indSimRadioSetup::Prepare(cmcDemoRadio& demo) {
  demo.Adjust().SetChannels(ChannelsOf(demo.Radio()));
  demo.Adjust().Calibrate();
}

cmcSimAdjust::Channels indSimRadioSetup::ChannelsOf(cmcSimRadio& radio) {
  return [&radio](int channel, bool transmit) -> uint32_t {
    // Channels outside 1 to kChannelSlots give 0; channel 1 loads record 0.
    if (channel < 1 || channel > cmcImageMap::kChannelSlots) return 0;
    // The radio keeps its channels packed: they are read as the program reads a radio.
    cmcEeprom memory;
    memory.Assign(radio.Image());
    UnpackImage(memory);
    const int type = indMain::ModelTypeOfFlags(memory.GetByte(cmcImageMap::kModelTypeFlags));
    datCh record(&memory);
    record.Load(datChKind::ChannelKindOf(type), channel - 1);
    return transmit ? record.freqT : record.freqR;
  };
}

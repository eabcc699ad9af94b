/*
 * Owns the clone line's port table, devices and demo radio. Start loads the user's port table,
 * installs the demo into it and the devices, gives the demo its initial image and prepares the
 * simulated radio; SaveTable writes the table back.
 */
#include "shell/indCloneLine.h"

#include "shell/indProgram.h"
#include "shell/indSimRadioSetup.h"

indCloneLine::indCloneLine(const cmcClock& clock, cmcTimerHost& timers)
    : demo_(timers, &clock), services_{clock, timers, devices_, waiter_} {}

void indCloneLine::Start(const cmcSettingsStore& store, indProgram& program, const std::string& exeDir,
                         cmcPrompts& prompts) {
  ports_.Load(store, program.Environ().UserKey());
  demo_.Install(ports_, devices_);
  demo_.LoadInitialImage(exeDir, program.Main().ModelType(), prompts, program.Overlay());
  indSimRadioSetup::Prepare(demo_);
}

bool indCloneLine::SaveTable(cmcSettingsStore& store, const std::string& userKey) const {
  return ports_.Save(store, userKey);
}

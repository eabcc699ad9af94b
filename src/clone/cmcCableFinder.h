#pragma once
// "Find my cable": watches the serial devices while the user unplugs and plugs in the
// radio's cable, and picks the device that appeared and stayed. A device that was
// there at the start and goes is the cable being unplugged; one that appears and
// goes again within kSettleMs is a cable something else takes at once (the braille
// display service does that to USB-serial adapters). The simulated radio is no cable.
// Polls the port discovery on a timer task of the given host.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clone/cmcPortDiscovery.h"
#include "runtime/cmcTask.h"

class cmcClock;

class cmcCableFinder {
 public:
  enum class State {
    Idle,       // not started, or stopped
    Waiting,    // for a cable to come or go
    Unplugged,  // a device that was there went; waiting for one to come
    Appeared,   // a new device came; waiting for it to stay
    Found,      // it stayed: Port() is the cable; the watch has ended
    Vanished,   // it went again at once; waiting for the next one
    TimedOut,   // nothing stayed within kTimeLimitMs; the watch has ended
  };
  static constexpr int kPollMs = 250;
  static constexpr uint32_t kSettleMs = 1500;
  static constexpr uint32_t kTimeLimitMs = 120000;

  // Told of every change of the state, with the device it concerns.
  using Listener = std::function<void(State state, const cmcPortInfo& port)>;

  // Neither is owned; both must outlive the finder.
  cmcCableFinder(cmcPortDiscovery& discovery, const cmcClock& clock, cmcTimerHost& timers);

  // Takes the devices present now as the ones that are not the cable, and watches.
  void Start(Listener listener);
  void Stop();
  State GetState() const { return state_; }
  // The device of the last state change.
  const cmcPortInfo& Port() const { return port_; }

 private:
  void Poll();
  std::vector<cmcPortInfo> Present();
  void Enter(State state, const cmcPortInfo& port);

  cmcPortDiscovery& discovery_;
  const cmcClock& clock_;
  cmcTask task_;
  Listener listener_;
  State state_ = State::Idle;
  cmcPortInfo port_;
  std::vector<std::string> before_;  // the paths present that are not the cable
  cmcPortInfo candidate_;            // the device that appeared, while it settles (path set)
  uint32_t candidateSince_ = 0;
  uint32_t startMs_ = 0;
};

/*
 * Watches serial devices so the radio's cable can be picked out. Start snapshots the present paths
 * into before_, and the timer task then runs Poll every kPollMs. Poll drops paths that went
 * (Unplugged) and takes the first new path as a candidate (Appeared). It reports Vanished if the
 * candidate goes, Found once it has stayed kSettleMs, and TimedOut after kTimeLimitMs with no
 * candidate. Every state change goes through Enter to the listener.
 */
#include "clone/cmcCableFinder.h"

#include <algorithm>

#include "clone/cmcSerialFactory.h"
#include "runtime/cmcClock.h"

namespace {

bool Holds(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

const cmcPortInfo* FindPath(const std::vector<cmcPortInfo>& ports, const std::string& path) {
  const auto it = std::find_if(ports.begin(), ports.end(), [&path](const cmcPortInfo& p) { return p.path == path; });
  return it == ports.end() ? nullptr : &*it;
}

}  // namespace

cmcCableFinder::cmcCableFinder(cmcPortDiscovery& discovery, const cmcClock& clock, cmcTimerHost& timers)
    : discovery_(discovery), clock_(clock), task_(timers) {
  // Poll runs on the task's timer only once a period is set.
  task_.SetCallback<&cmcCableFinder::Poll>(this);
}

std::vector<cmcPortInfo> cmcCableFinder::Present() {
  std::vector<cmcPortInfo> ports = discovery_.List();
  // Paths starting with the simulated radio's path are left out, so the demo radio can never
  // become a candidate.
  std::erase_if(ports, [](const cmcPortInfo& p) { return p.path.starts_with(cmcSerialFactory::kSimulatedRadioPath); });
  return ports;
}

void cmcCableFinder::Start(Listener listener) {
  listener_ = std::move(listener);
  before_.clear();
  for (const cmcPortInfo& port : Present()) before_.push_back(port.path);
  candidate_ = {};
  startMs_ = clock_.NowMs();
  Enter(State::Waiting, {});
  // A positive period starts polling; SetPeriod(-1) stops it.
  task_.SetPeriod(kPollMs);
}

void cmcCableFinder::Stop() {
  task_.SetPeriod(-1);
  state_ = State::Idle;
}

void cmcCableFinder::Enter(State state, const cmcPortInfo& port) {
  state_ = state;
  port_ = port;
  if (listener_) listener_(state_, port_);
}

void cmcCableFinder::Poll() {
  const std::vector<cmcPortInfo> ports = Present();
  const uint32_t now = clock_.NowMs();
  // A device of the start that goes is the cable leaving; when it comes back it is new.
  for (auto it = before_.begin(); it != before_.end();) {
    if (FindPath(ports, *it)) {
      ++it;
      continue;
    }
    const cmcPortInfo gone{0, *it, {}, {}};
    it = before_.erase(it);
    // Unplugged is reported only while no candidate is settling, so an old device leaving does not
    // replace an Appeared state; each departed path is reported on its own.
    if (candidate_.path.empty()) Enter(State::Unplugged, gone);
  }
  if (!candidate_.path.empty()) {
    const cmcPortInfo* still = FindPath(ports, candidate_.path);
    if (!still) {
      const cmcPortInfo gone = candidate_;
      candidate_ = {};
      Enter(State::Vanished, gone);
    } else if (static_cast<uint32_t>(now - candidateSince_) >= kSettleMs) {
      task_.SetPeriod(-1);
      Enter(State::Found, *still);
      // Returning here skips the time-limit check, so a device found late is never reported as
      // TimedOut.
      return;
    }
  } else {
    // Only the first new path in discovery order becomes the candidate. A vanished candidate is
    // not added to before_, so it can be taken again if it returns.
    for (const cmcPortInfo& port : ports) {
      if (Holds(before_, port.path)) continue;
      candidate_ = port;
      candidateSince_ = now;
      Enter(State::Appeared, port);
      break;
    }
  }
  // The limit applies only while no candidate settles; a candidate that appears just before it can
  // still be Found afterwards.
  if (static_cast<uint32_t>(now - startMs_) >= kTimeLimitMs && candidate_.path.empty()) {
    task_.SetPeriod(-1);
    Enter(State::TimedOut, {});
  }
}

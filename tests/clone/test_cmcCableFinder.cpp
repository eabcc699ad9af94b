// "Find my cable" on the virtual clock: the devices present change as the user unplugs
// and plugs in; the finder picks the device that appeared and stayed, tells apart one
// that vanished at once, ignores the simulated radio and gives up after its time limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clone/cmcCableFinder.h"
#include "clone/cmcSerialFactory.h"
#include "runtime/cmcVirtualClock.h"

namespace {

using State = cmcCableFinder::State;

// The devices present: the test changes them between the finder's looks.
struct Devices : cmcPortDiscovery {
  std::vector<cmcPortInfo> List() override { return present; }
  void Plug(int number, const std::string& path) { present.push_back({number, path, "USB cable", {}}); }
  void Unplug(const std::string& path) {
    std::erase_if(present, [&path](const cmcPortInfo& p) { return p.path == path; });
  }
  std::vector<cmcPortInfo> present = {{1, "/dev/ttyS0", "", {}}, {256, cmcSerialFactory::kSimulatedRadioPath, "", {}}};
};

struct Rig {
  Rig() {
    finder.Start([this](State state, const cmcPortInfo& port) { seen.push_back({state, port.path}); });
  }
  void Run(uint32_t ms) { clock.Advance(ms); }
  std::vector<std::pair<State, std::string>> seen;
  cmcVirtualClock clock;
  Devices devices;
  cmcCableFinder finder{devices, clock, clock};
};

TEST(cmcCableFinder, PicksTheDeviceThatAppearedAndStayed) {
  struct Case {
    const char* name;
    bool unplugFirst;  // the cable was in when the finder started
  };
  for (const Case c : {Case{"plugged in", false}, Case{"unplugged and plugged in again", true}}) {
    SCOPED_TRACE(c.name);
    Rig rig;
    if (c.unplugFirst) {
      rig.devices.Plug(33, "/dev/ttyUSB0");
      rig.seen.clear();
      rig.finder.Start([&rig](State state, const cmcPortInfo& port) { rig.seen.push_back({state, port.path}); });
      rig.Run(1000);
      rig.devices.Unplug("/dev/ttyUSB0");
      rig.Run(1000);
    }
    rig.Run(2000);
    rig.devices.Plug(33, "/dev/ttyUSB0");
    rig.Run(cmcCableFinder::kPollMs);
    EXPECT_EQ(rig.finder.GetState(), State::Appeared);
    rig.Run(cmcCableFinder::kSettleMs - cmcCableFinder::kPollMs);
    EXPECT_EQ(rig.finder.GetState(), State::Appeared) << "not before it has stayed";
    rig.Run(cmcCableFinder::kPollMs);
    ASSERT_EQ(rig.finder.GetState(), State::Found);
    EXPECT_EQ(rig.finder.Port().number, 33);
    EXPECT_EQ(rig.finder.Port().path, "/dev/ttyUSB0");
    std::vector<std::pair<State, std::string>> expected = {{State::Waiting, ""}};
    if (c.unplugFirst) expected.push_back({State::Unplugged, "/dev/ttyUSB0"});
    expected.push_back({State::Appeared, "/dev/ttyUSB0"});
    expected.push_back({State::Found, "/dev/ttyUSB0"});
    EXPECT_EQ(rig.seen, expected);
    rig.Run(10000);
    EXPECT_EQ(rig.seen.size(), expected.size()) << "the watch ended";
  }
}

// A cable that something takes the moment it appears (the braille display service)
// vanishes; the finder says so and goes on waiting for the next one.
TEST(cmcCableFinder, ADeviceThatVanishesAtOnceIsToldApart) {
  Rig rig;
  rig.devices.Plug(33, "/dev/ttyUSB0");
  rig.Run(cmcCableFinder::kPollMs);
  rig.devices.Unplug("/dev/ttyUSB0");
  rig.Run(cmcCableFinder::kPollMs);
  ASSERT_EQ(rig.finder.GetState(), State::Vanished);
  EXPECT_EQ(rig.finder.Port().path, "/dev/ttyUSB0");
  rig.devices.Plug(65, "/dev/ttyACM0");
  rig.Run(cmcCableFinder::kSettleMs + cmcCableFinder::kPollMs);
  ASSERT_EQ(rig.finder.GetState(), State::Found);
  EXPECT_EQ(rig.finder.Port().number, 65);
}

TEST(cmcCableFinder, GivesUpWhenNothingComesAndNeverTakesTheSimulatedRadio) {
  Rig rig;
  rig.devices.Unplug(cmcSerialFactory::kSimulatedRadioPath);
  rig.Run(cmcCableFinder::kPollMs);
  rig.devices.Plug(256, cmcSerialFactory::kSimulatedRadioPath);
  rig.Run(cmcCableFinder::kTimeLimitMs);
  EXPECT_EQ(rig.finder.GetState(), State::TimedOut);
  EXPECT_EQ(rig.seen, (std::vector<std::pair<State, std::string>>{{State::Waiting, ""}, {State::TimedOut, ""}}));
}

}  // namespace

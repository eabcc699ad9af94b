// The adjustment sequencer in the program, against the simulated radio's adjustment
// model on the virtual clock: what each operation sends, when the radio mirror follows,
// the searches on the model, and what a radio that stops answering leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AdjustRig.h"
#include "adjust/indAdjustChannels.h"
#include "clone/cmcSimAdjust.h"
#include "clone/imcAdjustMap.h"

namespace {

using C = AdjustRig::Command;
using D = indAdjustSequencer::Destination;

// The adjustment area's bytes that differ between two images, as "address: a b".
std::string AreaDifferences(const cmcEeprom& a, const cmcEeprom& b) {
  // An empty result means the two images agree over the whole area, and a failure message lists
  // each differing byte.
  std::string out;
  for (int address = 0; address < indAdjustSequencer::kAreaSize; ++address)
    if (a.GetByte(address) != b.GetByte(address))
      out += std::to_string(address) + ": " + std::to_string(a.GetByte(address)) + " " +
             std::to_string(b.GetByte(address)) + "; ";
  return out;
}

struct Sequencer : ::testing::Test {
  AdjustRig rig;
};

TEST_F(Sequencer, TheAdjustmentReadPutsTheRadioInAdjustmentOnItsFirstChannel) {
  rig.EnterAdjustment();
  // Command 2 with 1 enters adjustment, and command 0 with 1 selects channel 1.
  EXPECT_EQ(rig.Heard(), (std::vector<C>{{2, 1}, {0, 1}}));
  EXPECT_TRUE(rig.demo.Adjust().AdjustMode());
  EXPECT_EQ(rig.demo.Adjust().Channel(), 1);
  EXPECT_TRUE(rig.p.main.AdjustDataPresent());
  EXPECT_EQ(rig.State().state, 0) << "the step after the read has run";
  EXPECT_EQ(rig.Seq().currentChannel, 1);
  EXPECT_EQ(rig.Seq().secondChannel, 1) << "the radio confirmed the channel";
}

TEST_F(Sequencer, ALiveItemWriteSendsItsCommandOnceAndTheMirrorFollows) {
  rig.EnterAdjustment();
  const struct {
    int item;
    int address;
  } cases[] = {{19, 0x54}, {9, 0xA8}, {6, 0x5C}, {20, 0x55}};
  for (const auto& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    const size_t from = rig.HeardCount();
    // Seven above the mirror's byte, wrapping at 255, so the value always differs from what the
    // radio holds.
    const uint8_t value = static_cast<uint8_t>(rig.Mirror().GetByte(c.address) + 7);
    rig.Working().SetByte(c.address, value);
    rig.Seq().LiveWriteItem(c.item);
    EXPECT_NE(rig.Mirror().GetByte(c.address), value) << "not before the radio has it";
    rig.Seq().LiveWriteItem(c.item);  // while the first runs: nothing
    rig.Settle();
    rig.Seq().LiveWriteItem(c.item);  // the mirror holds it now: nothing
    rig.Settle();
    // Of the three calls only the first sends, exactly one command carrying the item and the
    // value.
    EXPECT_EQ(rig.Heard(from), (std::vector<C>{{c.item, value}}));
    EXPECT_EQ(rig.Mirror().GetByte(c.address), value);
    EXPECT_EQ(rig.Radio().GetByte(c.address), value);
  }
}

TEST_F(Sequencer, LiveWritesWaitForTheAdjustmentRead) {
  // Both kinds of live write are tried before any adjustment read.
  rig.Working().SetByte(0x54, 99);
  rig.Working().SetByte(0x85, 99);
  rig.Seq().LiveWriteItem(19);
  rig.Seq().LiveWriteByte(0x85);
  rig.Settle();
  EXPECT_TRUE(rig.Heard().empty()) << "an edit without a radio in adjustment stays in the image";
}

TEST_F(Sequencer, ALiveByteWriteTakesTwoCallsAndNothingDuringAnExchange) {
  rig.EnterAdjustment();
  const size_t from = rig.HeardCount();
  rig.Working().SetByte(0x85, 42);
  rig.Seq().LiveWriteByte(0x85);
  EXPECT_TRUE(rig.Busy());
  rig.Seq().LiveWriteByte(0x85);  // during the exchange: nothing
  rig.Settle();
  // The first call sends only the address; the mirror is unchanged until the value has gone too.
  EXPECT_EQ(rig.Heard(from), (std::vector<C>{{64, 0x85}}));
  EXPECT_NE(rig.Mirror().GetByte(0x85), 42);
  rig.Seq().LiveWriteByte(0x85);
  rig.Settle();
  EXPECT_EQ(rig.Heard(from), (std::vector<C>{{64, 0x85}, {65, 42}}));
  EXPECT_EQ(rig.Mirror().GetByte(0x85), 42);
  EXPECT_EQ(rig.Radio().GetByte(0x85), 42);
  rig.Seq().LiveWriteByte(0x85);
  rig.Settle();
  EXPECT_EQ(rig.Heard(from).size(), 2u) << "the radio holds it: nothing more";
}

TEST_F(Sequencer, ALiveByteWriteSendsItsAddressAgainWhenAnotherExchangeMovedIt) {
  rig.EnterAdjustment();
  rig.Working().SetByte(0x85, 42);
  rig.Seq().LiveWriteByte(0x85);
  rig.Settle();
  // This write sends its own address command, so the radio's address is no longer 0x85.
  rig.Seq().WriteByte(0x53, 120, 0, false);
  rig.Settle();
  const size_t from = rig.HeardCount();
  rig.Seq().LiveWriteByte(0x85);
  rig.Settle();
  rig.Seq().LiveWriteByte(0x85);
  rig.Settle();
  // The next live write therefore starts again from the address, then sends the value; the last
  // call finds it held.
  EXPECT_EQ(rig.Heard(from), (std::vector<C>{{64, 0x85}, {65, 42}}));
  EXPECT_EQ(rig.Radio().GetByte(0x85), 42);
  EXPECT_EQ(rig.Radio().GetByte(0x53), 120) << "the byte written in between kept its value";
}

TEST_F(Sequencer, ALiveByteBeyondTheReachOfItsAddressCommandIsNeverSent) {
  rig.EnterAdjustment();
  const size_t from = rig.HeardCount();
  // 0x150 lies inside the adjustment area but above 0xFF.
  rig.Working().SetByte(0x150, 7);
  rig.Seq().LiveWriteByte(0x150);
  rig.Settle();
  EXPECT_TRUE(rig.Heard(from).empty()) << "command 64 carries the low byte only: 0x50 would be written";
}

TEST_F(Sequencer, TheAdUpdateReadsTheNineteenChannelsAndShowsALiveWrite) {
  rig.EnterAdjustment();
  size_t from = rig.HeardCount();
  // AdUpdate returns true only when it starts the readings; a second call while they run returns
  // false.
  ASSERT_TRUE(rig.Seq().AdUpdate());
  EXPECT_FALSE(rig.Seq().AdUpdate()) << "nothing while an exchange runs";
  rig.Settle();
  std::vector<C> expected;
  for (uint8_t parameter : indAdjustSequencer::kAdParameters) expected.emplace_back(3, parameter);
  // One command 3 per entry of kAdParameters, in that order, and each reading lands within 1 of
  // the model's value.
  EXPECT_EQ(rig.Heard(from), expected);
  for (int i = 0; i < indAdjustSequencer::kAdReadings; ++i)
    EXPECT_NEAR(rig.Seq().adReadings[i], rig.demo.Adjust().Target(indAdjustSequencer::kAdParameters[i]), 1) << i;

  // D/A T1 (reading 6) follows band-pass filter T1 when it is written live.
  rig.Working().SetByte(0x54, 150);
  rig.Seq().LiveWriteItem(19);
  rig.Settle();
  from = rig.HeardCount();
  rig.Seq().AdUpdate();
  rig.Settle();
  EXPECT_EQ(rig.Seq().adReadings[6], 150);
}

TEST_F(Sequencer, TheTrackingFitSendsTheCurveAndTheImagesHoldIt) {
  rig.EnterAdjustment();
  cmcEeprom& w = rig.Working();
  w.SetWord(0x50, 4500);
  w.SetByte(0xC1, 10);
  w.SetByte(0xC3, 16);
  indAdjustSequencer& s = rig.Seq();
  s.pointFrequencies = {450000000, 460000000, 470000000, 0, 0, 0};
  s.pointValues = {100, 110, 130, 0, 0, 0};
  const size_t from = rig.HeardCount();
  // Traced with 450, 460 and 470 MHz and values 100, 110 and 130 under 4500, 10 and 16: q is 33 at
  // 0xC2, s is 51 at 0xC0, v is 100 at 0xA8, and channel 2, the call's second argument, is
  // selected last. With true the list ends in that channel command; the balance fit below passes
  // false and sends none.
  ASSERT_TRUE(s.FinishTracking(16, 2, true));
  rig.Settle();
  EXPECT_EQ(rig.Heard(from),
            (std::vector<C>{{64, 0xC2}, {65, 33}, {64, 0xC0}, {65, 51}, {64, 0xA8}, {65, 100}, {0, 2}}));
  for (const auto& [address, value] : {std::pair{0xC2, 33}, {0xC0, 51}, {0xA8, 100}}) {
    EXPECT_EQ(w.GetByte(address), value) << address;
    EXPECT_EQ(rig.Mirror().GetByte(address), value) << address;
    EXPECT_EQ(rig.Radio().GetByte(address), value) << address;
  }
  // Both channel fields follow the selection, the second once the radio has confirmed it.
  EXPECT_EQ(s.currentChannel, 2);
  EXPECT_EQ(s.secondChannel, 2);
}

TEST_F(Sequencer, TheBalanceFitAlsoWritesTheCopiesOfItsBaseValue) {
  rig.EnterAdjustment();
  indAdjustSequencer& s = rig.Seq();
  s.pointFrequencies = {450000000, 460000000, 470000000, 0, 0, 0};
  s.pointValues = {90, 90, 90, 0, 0, 0};
  const size_t from = rig.HeardCount();
  s.FinishTracking(17, 1, false);
  rig.Settle();
  const std::vector<C> heard = rig.Heard(from);
  // After the first two pairs, the base value 90 also goes to 0x67, 0x6B and 0x63, each with its
  // own address command.
  ASSERT_EQ(heard.size(), 10u) << "five pairs, no channel";
  EXPECT_EQ(heard[4], C(64, 0x67));
  EXPECT_EQ(heard[6], C(64, 0x6B));
  EXPECT_EQ(heard[8], C(64, 0x63));
  for (int address : {0x67, 0x6B, 0x63}) EXPECT_EQ(rig.Radio().GetByte(address), 90) << address;
}

TEST_F(Sequencer, ABisectionDrivesTheLevelToItsTargetOnTheModel) {
  rig.EnterAdjustment();
  const struct {
    const char* name;
    uint8_t target;
    bool failed;
  } cases[] = {{"a target within reach", 130, false}, {"a target above the detector's range", 250, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t before = rig.Working().GetByte(0x5C);
    // The target goes to 0xAE; bisection A moves 0x5C until the model's level meets it.
    rig.Working().SetByte(0xAE, c.target);
    rig.Seq().StartBisectionA();
    rig.Settle();
    EXPECT_EQ(rig.Seq().loops[indAdjustSequencer::kLoopA].Failed(), c.failed);
    // Whether or not it fails, the search ends with no loop active and the three images agreeing
    // at 0x5C.
    EXPECT_EQ(rig.Seq().activeLoop, indAdjustSequencer::kNoLoop);
    const uint8_t value = rig.Working().GetByte(0x5C);
    EXPECT_EQ(rig.Mirror().GetByte(0x5C), value);
    EXPECT_EQ(rig.Radio().GetByte(0x5C), value);
    if (c.failed)
      EXPECT_EQ(value, before) << "the initial value is back";
    else
      EXPECT_NEAR(rig.demo.Adjust().Target(cmcSimAdjust::kLevel), c.target, 2);
  }
}

TEST_F(Sequencer, TheFilterSearchesFindThePeaksTheModelPutsThere) {
  rig.EnterAdjustment();
  const double mhz = indAdjustChannels(rig.Working(), rig.Seq().ChannelKind()).Frequency(1, true) / 1e6;
  // BpfAutoAll searches T1 at 0x54 and T2 at 0x55 on channel 1, whose frequency is mhz, and leaves
  // the state's selector at none with allChannels off.
  rig.Seq().BpfAutoAll();
  rig.Settle();
  EXPECT_EQ(rig.State().itemSelector, dst_AdjustState::kSelectNone);
  EXPECT_FALSE(rig.State().allChannels);
  EXPECT_NEAR(rig.Working().GetByte(0x54), cmcSimAdjust::PeakT1(mhz), 5);
  EXPECT_NEAR(rig.Working().GetByte(0x55), cmcSimAdjust::PeakT2(mhz), 5);
  for (int address : {0x54, 0x55}) {
    EXPECT_EQ(rig.Mirror().GetByte(address), rig.Working().GetByte(address)) << address;
    EXPECT_EQ(rig.Radio().GetByte(address), rig.Working().GetByte(address)) << address;
  }
  // T1 alone, after T2 has been moved away from its peak: the peak stays where it is.
  rig.Working().SetByte(0x54, 20);
  // Item 19 writes 0x54 live, so the radio's T1 is off its peak before the T1 search.
  rig.Seq().LiveWriteItem(19);
  rig.Settle();
  rig.Seq().BpfAutoA();
  rig.Settle();
  EXPECT_NEAR(rig.Working().GetByte(0x54), cmcSimAdjust::PeakT1(mhz), 5);
}

// A radio that hangs: the message, and every live byte back as the radio has it.
struct Hang : Sequencer {
  // The radio takes n more service commands, then hangs (0: at once).
  void HangAfter(int n) { rig.demo.Radio().GetFaults().hangAfterCommands = static_cast<int>(rig.HeardCount()) + n; }
  bool Reported() {
    const std::string head = rig.p.mainOverlay.GetLine("GI_Mess_CloneErr_Head", 5);
    for (const auto& a : rig.p.prompts.asked)
      if (a.text.find(head) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Hang, DuringALiveWriteLeavesTheWorkingBytesAsTheMirrorHoldsThem) {
  rig.EnterAdjustment();
  const uint8_t held = rig.Mirror().GetByte(0x54);
  // With 0 the radio hangs on the very next command, so item 19 is never answered.
  HangAfter(0);
  rig.Working().SetByte(0x54, static_cast<uint8_t>(held + 9));
  rig.Seq().LiveWriteItem(19);
  rig.Settle();
  EXPECT_TRUE(Reported());
  EXPECT_EQ(rig.Working().GetByte(0x54), held) << "nothing the radio never received is shown as set";
  EXPECT_EQ(AreaDifferences(rig.Working(), rig.Mirror()), "");
  const size_t from = rig.HeardCount();
  // Working equals the mirror again, so a second call finds nothing to send.
  rig.Seq().LiveWriteItem(19);
  rig.Settle();
  EXPECT_EQ(rig.HeardCount(), from) << "nothing is sent again by itself";
}

TEST_F(Hang, DuringAnAdUpdateKeepsTheOldReadings) {
  rig.EnterAdjustment();
  rig.Seq().AdUpdate();
  rig.Settle();
  const auto before = rig.Seq().adReadings;
  // Five commands in, the radio hangs partway through the nineteen readings.
  HangAfter(5);
  rig.Working().SetByte(0x53, 0);  // the readings would change
  rig.Seq().AdUpdate();
  rig.Settle();
  EXPECT_TRUE(Reported());
  EXPECT_EQ(rig.Seq().adReadings, before);
}

TEST_F(Hang, DuringAFilterSearchKeepsTheLastSettingTheRadioAnsweredAfter) {
  rig.EnterAdjustment();
  // The radio answers 21 commands of the T1 search before it hangs.
  HangAfter(21);
  rig.Seq().BpfAutoA();
  rig.Settle();
  EXPECT_TRUE(Reported());
  // The selector is back at none even though the search never finished.
  EXPECT_EQ(rig.State().itemSelector, dst_AdjustState::kSelectNone);
  EXPECT_EQ(AreaDifferences(rig.Working(), rig.Mirror()), "");
  EXPECT_EQ(rig.Mirror().GetByte(0x54), 36) << "the tenth setting was the last one measured";
}

}  // namespace

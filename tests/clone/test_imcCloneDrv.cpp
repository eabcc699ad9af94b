// The model clone driver against the simulated radio and a hand-fed device: E8 frames,
// answer checks, command tables and the BPF sweep with its statistics.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CloneRig.h"
#include "clone/imcCloneDrv.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"

namespace {

using R = dst_CDrv_Result;
using Cmd = imcCloneDrv::Command;

// An overlay holding only the sweep keys; the individual keys have a line per
// tracking step.
std::vector<std::string> SweepOverlay(const std::string& allMin, const std::string& allMax, const std::string& allStep,
                                      const std::vector<std::string>& indMin, const std::vector<std::string>& indMax,
                                      const std::vector<std::string>& indStep) {
  // Each key line is followed by its value lines; the individual keys take one line per tracking
  // step, chosen as the bounds test shows.
  std::vector<std::string> lines = {"#GI_Sys_Adjust_BPF_All_Min",  allMin, "#GI_Sys_Adjust_BPF_All_Max", allMax,
                                    "#GI_Sys_Adjust_BPF_All_Step", allStep};
  auto add = [&lines](const char* key, const std::vector<std::string>& values) {
    lines.push_back(key);
    lines.insert(lines.end(), values.begin(), values.end());
  };
  add("#GI_Sys_Adjust_BPF_Ind_Min", indMin);
  add("#GI_Sys_Adjust_BPF_Ind_Max", indMax);
  add("#GI_Sys_Adjust_BPF_Ind_Step", indStep);
  add("#GI_Sys_Adjust_BPF_Set_First_Wait", {"300"});
  add("#GI_Sys_Adjust_BPF_Set_Wait", {"40"});
  lines.push_back("#End_Of_Ovl");
  return lines;
}

// The model driver on the clone rig's ports, with its own overlay, adjustment fields
// and working image.
struct AdjustRig : CloneRig {
  // By default the sweeps tested here run over the individual keys: 10 to 20 in steps of 4, with a
  // 300 ms first wait and 40 ms before each later measurement.
  AdjustRig() : AdjustRig(SweepOverlay("0", "255", "8", {"10"}, {"20"}, {"4"})) {}
  explicit AdjustRig(std::vector<std::string> lines) : overlayLines(std::move(lines)) {
    overlay.SetLines(overlayLines);
    working.SetSize(cmcEeprom::kImageSize);
    drv.SetPort(kRadioPort, "9600,n,8,1");
    // Model codes 0 and 0 put four zero model bytes in the driver's frames, as the device-port
    // test expects.
    drv.SetModelCodes(0, 0);
    drv.SetEchoDetection(false);
    events.Listen(&AdjustRig::OnEvent, this);
  }
  // Counts live-cell refresh events; the BPF A sweep raises one per measurement.
  static void OnEvent(void* self, cmcEvent& e) {
    if (e.code == kEvRefreshLiveCells) ++static_cast<AdjustRig*>(self)->refreshes;
  }

  bool Single() { return drv.StartSingleCommand(&CloneRig::OnDone, static_cast<CloneRig*>(this)); }
  bool Sequence() { return drv.StartCommandSequence(&CloneRig::OnDone, static_cast<CloneRig*>(this)); }
  bool Sweep() { return drv.StartBpfSweep(&CloneRig::OnDone, static_cast<CloneRig*>(this)); }

  // Advances 1 ms at a time until the model driver is in the state; false at the limit.
  bool RunDrvToState(int state, uint32_t limitMs = 10000) {
    for (uint32_t t = 0; t < limitMs; ++t) {
      if (drv.GetState() == state) return true;
      clock.Advance(1);
    }
    return false;
  }
  // The (code, parameter) pairs the radio took, in order.
  std::vector<std::pair<int, int>> Commands() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& c : radio.ServiceLog()) out.emplace_back(c.code, c.Parameter());
    return out;
  }

  std::vector<std::string> overlayLines;
  cmcGTex overlay;
  cmcEvMan events{clock};
  dst_AdjustState adjust;
  cmcEeprom working;
  // The driver shares the rig's overlay, events, adjustment state and working image, so tests read
  // the sweep results and the stored byte directly.
  imcCloneDrv drv{clock, clock, factory, waiter, overlay, events, adjust, working};
  int refreshes = 0;
};

struct AdjustDrvTest : ::testing::Test, AdjustRig {};

TEST(ImcCloneDrvFrame, CommandFrameCarriesTheParameterAsTwoAsciiDigits) {
  // Code 20 is 0x14, and 100 is 0x64, which travels as ASCII '6' '4' (0x36, 0x34); the four zeros
  // are the two model codes.
  cmcBuff frame = imcCloneDrv::CommandFrame(0, 0, 20, 100);
  EXPECT_EQ(Bytes(frame.Data(), frame.Data() + frame.GetLength()),
            Bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE8, 0x00, 0x00, 0x00, 0x00, 0x14, 0x36, 0x34, 0xFD}));
  // Only the parameter's low byte travels.
  frame = imcCloneDrv::CommandFrame(0x3621, 0x0001, 3, 0x1AB);
  EXPECT_EQ(Bytes(frame.Data(), frame.Data() + frame.GetLength()),
            Bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE8, 0x36, 0x21, 0x00, 0x01, 0x03, 'A', 'B', 0xFD}));
}

struct AnswerCase {
  const char* name;
  Bytes frame;
  int answer;
};

TEST(ImcCloneDrvFrame, AnswerChecksAcceptOnlyTheFamilyAndUpperCaseDigits) {
  // Frames are given as the frame reader keeps them, FE and then the bytes before FD. An answer
  // needs at least eleven bytes, EF before EE, command E8, an accepted model code and two
  // upper-case hex digits at offsets 9 and 10; extra bytes after them are ignored.
  const AnswerCase cases[] = {
      {"upper-case answer", {0xFE, 0xEF, 0xEE, 0xE8, 0x36, 0x21, 0, 1, 3, '4', 'A'}, 0x4A},
      {"second family model", {0xFE, 0xEF, 0xEE, 0xE8, 0x29, 0x26, 9, 9, 9, '0', '0'}, 0x00},
      {"third family model, longer frame", {0xFE, 0xEF, 0xEE, 0xE8, 0x31, 0x79, 0, 0, 0, 'F', 'F', '1'}, 0xFF},
      {"lower-case digit", {0xFE, 0xEF, 0xEE, 0xE8, 0x36, 0x21, 0, 1, 3, '4', 'a'}, -1},
      {"foreign model code", {0xFE, 0xEF, 0xEE, 0xE8, 0x12, 0x34, 0, 1, 3, '4', 'A'}, -1},
      {"ten bytes", {0xFE, 0xEF, 0xEE, 0xE8, 0x36, 0x21, 0, 1, 3, '4'}, -1},
      {"addresses swapped (our own echo)", {0xFE, 0xEE, 0xEF, 0xE8, 0x36, 0x21, 0, 1, 3, '4', 'A'}, -1},
      {"another command", {0xFE, 0xEF, 0xEE, 0xE1, 0x36, 0x21, 0, 1, 3, '4', 'A'}, -1},
      {"digit beyond F", {0xFE, 0xEF, 0xEE, 0xE8, 0x36, 0x21, 0, 1, 3, 'G', '0'}, -1},
  };
  for (const AnswerCase& c : cases) {
    cmcBuff frame;
    frame.AppendData(c.frame.data(), static_cast<int>(c.frame.size()));
    EXPECT_EQ(imcCloneDrv::DecodeAnswer(frame), c.answer) << c.name;
  }
}

TEST_F(AdjustDrvTest, ASingleCommandWithoutAnswerSendsItsFrameAndEndsWithCode0) {
  // On the hand-fed device port nothing answers, and a command with no answer pointer needs no
  // answer: it succeeds once sent, and the port is then closed.
  drv.SetPort(kDevicePort, "9600,n,8,1");
  drv.SetSingleCommand(20, 100, nullptr);
  EXPECT_TRUE(drv.IsCommandPending());
  ASSERT_TRUE(Single());
  // A second start is refused while the first exchange runs.
  EXPECT_FALSE(Single());
  const R& r = RunToEnd();
  EXPECT_EQ(r.operation, imcCloneDrv::kSingleCommand);
  EXPECT_EQ(r.code, R::kSuccess);
  EXPECT_EQ(WrittenToDevice(), Bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE8, 0, 0, 0, 0, 0x14, 0x36, 0x34, 0xFD}));
  EXPECT_FALSE(drv.IsCommandPending());
  EXPECT_FALSE(drv.Comm().IsOpen());
}

TEST_F(AdjustDrvTest, ACommandWhoseExchangeFailedBeforeSendingItIsNotLeftWaiting) {
  // A port that does not open: the exchange ends before the command goes out.
  drv.SetPort(9, "9600,n,8,1");
  drv.SetSingleCommand(20, 100, nullptr);
  ASSERT_TRUE(Single());
  EXPECT_EQ(RunToEnd().code, R::kOpenFailed);
  EXPECT_FALSE(drv.IsCommandPending()) << "else nothing could be sent again";
}

TEST_F(AdjustDrvTest, ASingleCommandStoresTheAnswerByte) {
  radio.SetAdReading(5, 0x4A);
  uint8_t answer = 0;
  drv.SetSingleCommand(imcCloneDrv::kReadAd, 5, &answer);
  ASSERT_TRUE(Single());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(answer, 0x4A);
  // The radio logged a single read of A/D channel 5.
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{3, 5}}));
}

struct RejectCase {
  const char* name;
  void (*setUp)(cmcSimRadio& radio);
};

TEST_F(AdjustDrvTest, AForeignAnswerStoresNothingAndTheTimeOutEndsWithCode5) {
  const RejectCase cases[] = {
      {"lower-case \"4a\"", [](cmcSimRadio& r) { r.GetFaults().lowercaseHex = true; }},
      {"model code 1234", [](cmcSimRadio& r) { r.GetIdentity().modelCode = 0x1234; }},
      {"no answer at all", [](cmcSimRadio& r) { r.GetFaults().noAnswer = true; }},
  };
  for (const RejectCase& c : cases) {
    // Faults and identity are reset each round so one case's fault does not leak into the next;
    // answer starts at 0x11 to show that a rejected answer writes nothing.
    radio.GetFaults() = {};
    radio.GetIdentity() = {};
    c.setUp(radio);
    radio.SetAdReading(5, 0x4A);
    results.clear();
    uint8_t answer = 0x11;
    drv.SetSingleCommand(imcCloneDrv::kReadAd, 5, &answer);
    ASSERT_TRUE(Single()) << c.name;
    EXPECT_EQ(RunToEnd().code, R::kTimeOut) << c.name;
    EXPECT_EQ(answer, 0x11) << c.name;
  }
}

TEST_F(AdjustDrvTest, AValidAnswerAfterAForeignOneStillCompletesTheExchange) {
  drv.SetPort(kDevicePort, "9600,n,8,1");
  uint8_t answer = 0;
  drv.SetSingleCommand(imcCloneDrv::kReadAd, 5, &answer);
  ASSERT_TRUE(Single());
  // Feeding only once the driver waits in kAnswer puts the foreign frame after the command; the
  // driver skips it and keeps waiting, with no result 300 ms later.
  ASSERT_TRUE(RunDrvToState(imcCloneDrv::kAnswer));
  device.Feed({0xFE, 0xFE, 0xEF, 0xEE, 0xE8, 0x12, 0x34, 0, 0, 3, '4', 'A', 0xFD});
  clock.Advance(300);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(drv.GetState(), imcCloneDrv::kAnswer);
  // The valid answer carries model 0x3621 and digits 3C; the foreign frame before it did not end
  // the exchange.
  device.Feed({0xFE, 0xFE, 0xEF, 0xEE, 0xE8, 0x36, 0x21, 0, 0, 3, '3', 'C', 0xFD});
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(answer, 0x3C);
}

TEST_F(AdjustDrvTest, AnEchoingCableStillGetsItsAnswer) {
  radio.SetEcho(cmcSimRadio::Echo::All);
  radio.SetAdReading(7, 0x80);
  // SetEchoPresent tells the driver the cable returns its own frame; DecodeAnswer would reject
  // that frame anyway, since its addresses run EE before EF.
  drv.SetEchoPresent(true);
  uint8_t answer = 0;
  drv.SetSingleCommand(imcCloneDrv::kReadAd, 7, &answer);
  ASSERT_TRUE(Single());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(answer, 0x80);
}

TEST_F(AdjustDrvTest, ATableWhoseFirstEntryEndsItEndsWithCode0AfterOpeningThePort) {
  // An end entry first still opens the port once but sends no command.
  const Cmd table[] = {{imcCloneDrv::kEndOfTable, nullptr, nullptr}, {0, nullptr, nullptr}};
  drv.SetCommandTable(table);
  ASSERT_TRUE(Sequence());
  const R& r = RunToEnd();
  EXPECT_EQ(r.operation, imcCloneDrv::kCommandSequence);
  EXPECT_EQ(r.code, R::kSuccess);
  EXPECT_EQ(radio.OpenCount(), 1);
  EXPECT_TRUE(radio.ServiceLog().empty());
}

TEST_F(AdjustDrvTest, ATableSendsItsEntriesInOrderWithTheParametersOfSendingTime) {
  radio.SetAdReading(5, 0x21);
  radio.SetAdReading(9, 0x99);
  uint8_t channel = 3, five = 5, nine = 9, value = 0x5A, address = 0x62;
  uint8_t answerFive = 0, answerNine = 0;
  // Parameters are held by pointer and read when each entry goes out, so setting channel to 4
  // after SetCommandTable sends 4. A null parameter sends 0, as entry 17 shows, and the 0xFF entry
  // ends the table, so the final read of channel 5 is never sent.
  const Cmd table[] = {
      {0, &channel, nullptr},  {3, &five, &answerFive}, {64, &address, nullptr},  {65, &value, nullptr},
      {3, &nine, &answerNine}, {17, nullptr, nullptr},  {0xFF, nullptr, nullptr}, {3, &five, &answerFive},
  };
  drv.SetCommandTable(table);
  channel = 4;  // read when the entry is sent
  ASSERT_TRUE(Sequence());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{0, 4}, {3, 5}, {64, 0x62}, {65, 0x5A}, {3, 9}, {17, 0}}));
  EXPECT_EQ(answerFive, 0x21);
  EXPECT_EQ(answerNine, 0x99);
  EXPECT_EQ(radio.Image().GetByte(0x62), 0x5A);
  EXPECT_EQ(radio.Setting(0), 4);
}

TEST_F(AdjustDrvTest, ATableWithoutItsEndEntryEndsAfterItsLastEntry) {
  uint8_t one = 1;
  // With no end entry the sequence stops after the table's last element.
  const Cmd table[] = {{2, &one, nullptr}};
  drv.SetCommandTable(table);
  ASSERT_TRUE(Sequence());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{2, 1}}));
}

// The radio's BPF reading after each setting of BPF A.
std::map<int, uint8_t> gReadings;

TEST_F(AdjustDrvTest, ASweepSetsAndMeasuresEachValueUpToTheMaximumAndKeepsThePlateau) {
  // Settings missing from gReadings read 0, since operator[] inserts them.
  gReadings = {{10, 5}, {14, 9}, {18, 9}, {20, 7}};
  radio.SetAdReader([](const cmcSimRadio& r, int channel) -> uint8_t {
    // Only the sweep's A/D channel reports the BPF reading; the log shows it as channel 4.
    return channel == imcCloneDrv::kSweepAdChannel ? gReadings[r.Setting(imcCloneDrv::kSetBpfA)] : 0;
  });
  adjust.itemSelector = dst_AdjustState::kSelectBpfA;
  ASSERT_TRUE(Sweep());
  EXPECT_TRUE(drv.IsCommandPending());
  const R& r = RunToEnd();
  EXPECT_EQ(r.operation, imcCloneDrv::kBpfSweep);
  EXPECT_EQ(r.code, R::kSuccess);
  // After 10, 14 and 18 the next step, 22, is past the maximum, so the last measurement is at 20
  // itself. Readings 5, 9, 9 and 7 give the highest value 9 on the plateau from 14 to 18, and
  // bpf[1] stays 0.
  EXPECT_EQ(Commands(),
            (std::vector<std::pair<int, int>>{{19, 10}, {3, 4}, {19, 14}, {3, 4}, {19, 18}, {3, 4}, {19, 20}, {3, 4}}));
  EXPECT_EQ(adjust.bpf[0].highest, 9);
  EXPECT_EQ(adjust.bpf[0].first, 14);
  EXPECT_EQ(adjust.bpf[0].last, 18);
  EXPECT_EQ(adjust.bpf[1].highest, 0);
  // The working image holds 20, the last value sent, rather than a plateau value; one refresh
  // event comes per measurement.
  EXPECT_EQ(working.GetByte(imcCloneDrv::kAddrBpfA), 20);
  EXPECT_EQ(refreshes, 4);
}

TEST_F(AdjustDrvTest, ASweepOfBpfBSetsWithCommand20AndKeepsSetB) {
  radio.SetAdReader(
      [](const cmcSimRadio& r, int) -> uint8_t { return r.Setting(imcCloneDrv::kSetBpfB) == 14 ? 3 : 1; });
  adjust.itemSelector = dst_AdjustState::kSelectBpfB;
  // bpf[0] is preset to show that a BPF B sweep leaves BPF A's results and working byte alone.
  adjust.bpf[0] = {50, 1, 2};
  ASSERT_TRUE(Sweep());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(radio.ServiceLog().front().code, imcCloneDrv::kSetBpfB);
  EXPECT_EQ(adjust.bpf[1].highest, 3);
  EXPECT_EQ(adjust.bpf[1].first, 14);
  EXPECT_EQ(adjust.bpf[1].last, 14);
  EXPECT_EQ(adjust.bpf[0].highest, 50);
  EXPECT_EQ(working.GetByte(imcCloneDrv::kAddrBpfB), 20);
  EXPECT_EQ(working.GetByte(imcCloneDrv::kAddrBpfA), 0);
}

TEST_F(AdjustDrvTest, TheFirstMeasurementWaitsTheFirstWaitAndLaterOnesTheShorterWait) {
  std::vector<uint32_t> at;
  // record builds a handler that logs each command's time: the set handler gives no answer and the
  // read handler answers 1. Four measurements give eight times, in set-then-read pairs.
  auto record = [this, &at](bool answer) {
    return [this, &at, answer](cmcSimRadio&, const cmcSimRadio::ServiceCommand&) -> std::optional<uint8_t> {
      at.push_back(clock.NowMs());
      return answer ? std::optional<uint8_t>(1) : std::nullopt;
    };
  };
  radio.SetServiceHandler(imcCloneDrv::kSetBpfA, record(false));
  radio.SetServiceHandler(imcCloneDrv::kReadAd, record(true));
  adjust.itemSelector = dst_AdjustState::kSelectBpfA;
  ASSERT_TRUE(Sweep());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  ASSERT_EQ(at.size(), 8u);
  // The first set-to-read gap must last at least the 300 ms first wait; each later pair at least
  // 40 ms and less than 300.
  EXPECT_GE(at[1] - at[0], 300u);
  for (size_t i = 2; i < at.size(); i += 2) {
    EXPECT_GE(at[i + 1] - at[i], 40u) << i;
    EXPECT_LT(at[i + 1] - at[i], 300u) << i;
  }
}

struct BoundsCase {
  const char* name;
  std::vector<std::string> overlay;
  bool allChannels;
  uint8_t state;
  uint8_t subState;
  int min, max, step;
};

TEST(ImcCloneDrvBounds, SweepBoundsComeFromTheKeysOfTheSweepKind) {
  const std::vector<std::string> ind = {"1", "2", "3", "4", "5", "6"};
  const std::vector<std::string> indMax = {"201", "202", "203", "204", "205", "206"};
  const std::vector<std::string> indStep = {"11", "12", "13", "14", "15", "16"};
  const BoundsCase cases[] = {
      {"all channels", SweepOverlay("7", "250", "9", ind, indMax, indStep), true, 24, 3, 7, 250, 9},
      {"individual", SweepOverlay("7", "250", "9", ind, indMax, indStep), false, 0, 3, 1, 201, 11},
      {"tracking step 2 reads line 1", SweepOverlay("7", "250", "9", ind, indMax, indStep), false, 24, 2, 2, 202, 12},
      {"tracking step 6 reads line 5", SweepOverlay("7", "250", "9", ind, indMax, indStep), false, 24, 6, 6, 206, 16},
      {"tracking step 7 reads line 0", SweepOverlay("7", "250", "9", ind, indMax, indStep), false, 24, 7, 1, 201, 11},
      {"sub-state outside tracking", SweepOverlay("7", "250", "9", ind, indMax, indStep), false, 16, 4, 1, 201, 11},
      {"limited to 0..255, step at least 1", SweepOverlay("-5", "300", "0", ind, indMax, indStep), true, 0, 0, 0, 255,
       1},
      {"no digits give 0", SweepOverlay("", "x", " 12ms", ind, indMax, indStep), true, 0, 0, 0, 0, 12},
  };
  for (const BoundsCase& c : cases) {
    AdjustRig rig(c.overlay);
    rig.adjust.allChannels = c.allChannels;
    rig.adjust.state = c.state;
    rig.adjust.subState = c.subState;
    // The silent radio ends each sweep by time-out; the bounds are checked right after the start,
    // and RunToEnd lets the sweep finish.
    rig.radio.GetFaults().noAnswer = true;
    ASSERT_TRUE(rig.Sweep()) << c.name;
    EXPECT_EQ(rig.drv.SweepMinimum(), c.min) << c.name;
    EXPECT_EQ(rig.drv.SweepMaximum(), c.max) << c.name;
    EXPECT_EQ(rig.drv.SweepStep(), c.step) << c.name;
    rig.RunToEnd();
  }
}

TEST(ImcCloneDrvBounds, AMaximumBelowTheMinimumMeasuresOnceAtTheMinimum) {
  // The individual minimum 40 is above the maximum 30: one set at 40 and one read, then success.
  AdjustRig rig(SweepOverlay("0", "255", "8", {"40"}, {"30"}, {"4"}));
  rig.adjust.itemSelector = dst_AdjustState::kSelectBpfA;
  ASSERT_TRUE(rig.Sweep());
  EXPECT_EQ(rig.RunToEnd().code, R::kSuccess);
  EXPECT_EQ(rig.Commands(), (std::vector<std::pair<int, int>>{{19, 40}, {3, 4}}));
}

}  // namespace

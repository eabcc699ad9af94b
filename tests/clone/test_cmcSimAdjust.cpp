// The simulated radio's adjustment model, driven by service commands as frames: what
// it takes in and out of adjustment mode, how its readings follow the tuning through
// the documented formulas, settle and carry seeded noise, and its calibration.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CloneRig.h"
#include "clone/cmcSimAdjust.h"
#include "clone/imcCloneDrv.h"

namespace {

struct SimAdjust : ::testing::Test {
  SimAdjust() {
    radio.Open("sim:");
    radio.Image().SetWord(0x50, 4500);
    adjust.SetChannels([](int channel, bool transmit) -> uint32_t {
      // Channel n at 450 + 10 (n - 1) MHz, transmitting 5 MHz higher.
      return channel < 1 || channel > 4 ? 0
                                        : static_cast<uint32_t>((450 + 10 * (channel - 1) + (transmit ? 5 : 0)) * 1e6);
    });
  }
  // Sends a service command; the answer byte, or -1 for none.
  int Send(int code, int parameter) {
    const cmcBuff frame = imcCloneDrv::CommandFrame(0x3621, 0, code, parameter);
    radio.Write(frame.Data(), frame.GetLength());
    uint8_t in[64];
    const int n = radio.Read(in, sizeof in);
    cmcBuff answer;
    if (n > 1) answer.AppendData(in + 1, n - 2);  // FE and the bytes before FD, as the frame reader keeps them
    return n > 0 ? imcCloneDrv::DecodeAnswer(answer) : -1;
  }
  int Read(int channel) { return Send(3, channel); }

  cmcVirtualClock clock;
  cmcSimRadio radio{clock};
  cmcSimAdjust adjust{radio, &clock};
};

TEST_F(SimAdjust, TakesTuningOnlyInAdjustmentModeAndAnswersReadingsAlways) {
  adjust.SetSeed(0);
  EXPECT_EQ(Read(cmcSimAdjust::kAdjusting), 0);
  Send(19, 77);
  Send(64, 0x85);
  Send(65, 9);
  EXPECT_EQ(radio.Image().GetByte(0x54), 0) << "outside adjustment the radio keeps its tuning";
  EXPECT_EQ(radio.Image().GetByte(0x85), 0);
  Send(2, 1);
  EXPECT_EQ(Read(cmcSimAdjust::kAdjusting), 1);
  const struct {
    int code, parameter, address;
  } writes[] = {{19, 77, 0x54}, {9, 200, 0xA8}, {6, 130, 0x5C}, {21, 40, 0xA9}, {22, 120, 0xAA}};
  for (const auto& w : writes) {
    Send(w.code, w.parameter);
    EXPECT_EQ(radio.Image().GetByte(w.address), w.parameter) << "command " << w.code;
  }
  Send(64, 0x85);
  Send(65, 9);
  EXPECT_EQ(radio.Image().GetByte(0x85), 9);
  Send(0, 3);
  EXPECT_EQ(adjust.Channel(), 3);
}

TEST_F(SimAdjust, ReadingsFollowTheModel) {
  adjust.SetSeed(0);
  Send(2, 1);
  Send(0, 2);  // 460 MHz receive, 465 transmit: 150 and 100 kHz steps above the base
  cmcEeprom& m = radio.Image();
  const double tx = 465, rx = 460;
  // T1 with a slope of 64 / 2^10 and T2 flat; the LVAs at 100.
  m.SetByte(0x54, 90);
  m.SetByte(0xD0, 64);
  m.SetByte(0xD1, 10);
  m.SetByte(0x55, 130);
  m.SetByte(0x5C, 100);
  m.SetByte(0x5D, 100);
  clock.Advance(10);
  const double t1 = 90 + 64.0 / 1024 * 150;
  // The filters are tuned by the D/A output: whole steps.
  const double smeter = 20 + 200 / (1 + std::pow((std::round(t1) - cmcSimAdjust::PeakT1(tx)) / 12, 2)) /
                                 (1 + std::pow((130 - cmcSimAdjust::PeakT2(tx)) / 12, 2));
  const struct {
    const char* name;
    int channel;
    double expected;
  } cases[] = {
      {"supply", cmcSimAdjust::kVin, 122},
      {"D/A T1 through its curve at the transmit frequency", cmcSimAdjust::kDaT1, t1},
      {"D/A T2", cmcSimAdjust::kDaT2, 130},
      {"S-meter", cmcSimAdjust::kSmeter, smeter},
      {"squelch detector", cmcSimAdjust::kSquelch, 200 - 0.6 * smeter},
      {"level detector on the receive LVA", cmcSimAdjust::kLevel, cmcSimAdjust::RxLevel(rx, 100)},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.channel), std::lround(c.expected)) << c.name;
  Send(7, 100);  // the level detector follows the LVA set last
  clock.Advance(10);
  EXPECT_EQ(Read(cmcSimAdjust::kLevel), std::lround(cmcSimAdjust::TxLevel(tx, 100)));
}

TEST_F(SimAdjust, AReadingMovesToItsNewValueOverTheSettleTime) {
  adjust.SetSeed(0);
  Send(2, 1);
  Send(19, 0);
  clock.Advance(10);
  EXPECT_EQ(Read(cmcSimAdjust::kDaT1), 0);
  Send(19, 200);
  std::vector<int> seen;
  for (int ms = 0; ms <= 6; ms += 2) {
    seen.push_back(Read(cmcSimAdjust::kDaT1));
    clock.Advance(2);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 80, 160, 200}));
}

TEST_F(SimAdjust, TheNoiseIsTheSameForTheSameSeed) {
  std::vector<int> first, second, other;
  for (auto* run : {&first, &second, &other}) {
    adjust.SetSeed(run == &other ? 7 : 1);
    for (int i = 0; i < 20; ++i) run->push_back(Read(cmcSimAdjust::kVin));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  for (int v : first) EXPECT_NEAR(v, 122, 1);
}

TEST_F(SimAdjust, ABlankRadioGetsTheMakersCalibrationAndACalibratedOneKeepsItsOwn) {
  radio.Image().SetWord(0x50, 0);
  ASSERT_TRUE(adjust.Calibrate());
  cmcEeprom& m = radio.Image();
  EXPECT_EQ(m.GetWord(0x50), 4500) << "the 10 MHz step at or below the lowest channel, 450 MHz";
  EXPECT_EQ(m.GetByte(0x54), std::lround(cmcSimAdjust::PeakT1(450)));
  EXPECT_EQ(m.GetByte(0x55), std::lround(cmcSimAdjust::PeakT2(450)));
  EXPECT_EQ(m.GetByte(0xD1), 10);
  EXPECT_EQ(m.GetByte(0xD3), 16);
  m.SetByte(0x54, 33);
  EXPECT_FALSE(adjust.Calibrate());
  EXPECT_EQ(m.GetByte(0x54), 33);
}

TEST_F(SimAdjust, AHungRadioTakesNoMoreBytes) {
  radio.GetFaults().hangAfterCommands = static_cast<int>(radio.ServiceLog().size()) + 1;
  EXPECT_EQ(Read(cmcSimAdjust::kAdjusting), 0);
  EXPECT_EQ(Read(cmcSimAdjust::kAdjusting), -1);
  EXPECT_TRUE(radio.Hung());
  EXPECT_GT(radio.OutputWaiting(), 0) << "the bytes stay on the line";
}

}  // namespace

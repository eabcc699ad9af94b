// The adjustment read as the menu command runs it: the questions, the password, the
// clone read outside factory adjustment mode, and the radio entering adjustment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdjustRig.h"

namespace {

using C = AdjustRig::Command;

struct AdjustRead : ::testing::Test {
  // Runs the command and its exchanges to their end.
  void Run(bool factory) {
    rig.p.main.SetFactoryAdjustMode(factory);
    rig.p.main.AdjustRead();
    rig.Settle();
  }
  // Entered needs both the program's adjustment flag and the simulated radio in adjustment mode.
  bool Entered() { return rig.p.main.AdjustDataPresent() && rig.demo.Adjust().AdjustMode(); }

  AdjustRig rig;
};

TEST_F(AdjustRead, InFactoryModeTheRadioEntersAdjustmentWithoutARead) {
  Run(true);
  EXPECT_TRUE(Entered());
  EXPECT_EQ(rig.demo.Radio().ReadsServed(), 0);
  EXPECT_EQ(rig.p.prompts.asked.back().text, rig.p.mainOverlay.GetText("GI_Mess_Adjust_Caution"));
}

TEST_F(AdjustRead, OtherwiseTheRadioIsReadFirstAndItsAdjustmentValuesComeIn) {
  Run(false);
  EXPECT_TRUE(Entered());
  EXPECT_EQ(rig.demo.Radio().ReadsServed(), 1);
  for (int address = 0x50; address <= 0xDF; ++address) {
    EXPECT_EQ(rig.Working().GetByte(address), rig.Radio().GetByte(address)) << address;
    EXPECT_EQ(rig.Mirror().GetByte(address), rig.Radio().GetByte(address)) << address;
  }
  const std::vector<C> heard = rig.Heard();
  ASSERT_GE(heard.size(), 2u);
  // The enter-adjustment command comes second to last, after the read; the channel select follows
  // it, as in the sequencer's first test.
  EXPECT_EQ(heard[heard.size() - 2], C(2, 1)) << "adjustment after the read";
}

TEST_F(AdjustRead, StopsAtACancelOrAWrongPasswordAndAfterAFailedRead) {
  const struct {
    const char* name;
    std::string code;  // the adjustment password asked for ("" for none)
    std::vector<std::string> typed;
    bool cancelCaution;
    bool radioSilent;
  } cases[] = {
      {"the caution cancelled", "", {}, true, false},
      {"a wrong password", "pass", {"wrong"}, false, false},
      {"the password dialog cancelled", "pass", {}, false, false},
      {"the read fails", "", {}, false, true},
  };
  // Each case runs on a fresh rig: the password setting, the typed texts, a Cancel for the caution
  // and a silent radio are set up before the command.
  for (const auto& c : cases) {
    AdjustRig rig;
    rig.p.environ.Set(indSetting::AdjustModeCode, c.code);
    rig.p.prompts.texts.assign(c.typed.begin(), c.typed.end());
    if (c.cancelCaution) rig.p.prompts.answers.push_back(cmcPromptAnswer::Cancel);
    rig.demo.Radio().GetFaults().noAnswer = c.radioSilent;
    rig.p.main.AdjustRead();
    rig.Settle();
    // Whichever step stops it, no adjustment data is present, the state is back at 0 and the radio
    // is not in adjustment.
    EXPECT_FALSE(rig.p.main.AdjustDataPresent()) << c.name;
    EXPECT_EQ(rig.State().state, 0) << c.name;
    EXPECT_FALSE(rig.demo.Adjust().AdjustMode()) << c.name;
  }
}

TEST_F(AdjustRead, ThePasswordIsAskedOnceAndTheAdjustmentBranchAppears) {
  rig.p.environ.Set(indSetting::AdjustModeCode, "pass");
  rig.p.prompts.texts.push_back("pass");
  Run(true);
  EXPECT_TRUE(Entered());
  // Clearing the flag makes the second run ask again; only one more prompt, the caution, means the
  // password was not asked a second time.
  rig.p.main.SetAdjustDataPresent(false);
  const size_t asked = rig.p.prompts.asked.size();
  Run(true);
  EXPECT_TRUE(Entered());
  EXPECT_EQ(rig.p.prompts.asked.size(), asked + 1) << "the caution only";
}

}  // namespace

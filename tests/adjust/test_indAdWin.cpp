// The A/D window's model: where it first appears, the events it answers through its
// frame, its buttons while an exchange runs, and what its end tells the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdjustRig.h"
#include "adjust/indAdWin.h"
#include "runtime/cmcEvCodes.h"

namespace {

using R = indAdWin::Rect;

// Each case is traced as {left, top, width, height}: for an owner {300, 500, 1000, 450} and a 580
// by 300 client, left is the owner's centre less half the width, 800 - 290 = 510, and top is the
// owner's top less the height, 500 - 300 = 200. When that top would be negative the window is
// centred on the owner instead, 100 + 400 - 150 = 350; a right edge past 1600 is pulled back to
// 1600 - 580 = 1020, and a size beyond the work area is cut to it.
TEST(AdWinPlacement, SizedToItsSheetAboveTheMainWindowWhenThereIsRoom) {
  const R work{0, 0, 1600, 1000};
  const struct {
    const char* name;
    R owner;
    int width, height;  // the client area wanted
    R expected;
  } cases[] = {
      {"room above the owner: directly above it", {300, 500, 1000, 450}, 580, 300, {510, 200, 580, 300}},
      {"exactly room above", {300, 300, 1000, 600}, 580, 300, {510, 0, 580, 300}},
      {"no room above: centred over the owner", {300, 100, 1000, 800}, 580, 300, {510, 350, 580, 300}},
      {"a window taller than the room above", {300, 200, 1000, 700}, 580, 400, {510, 350, 580, 400}},
      {"an owner near the right edge: kept on the work area", {1300, 600, 600, 300}, 580, 300, {1020, 300, 580, 300}},
      {"taller than the work area: cut to it, its buttons in reach",
       {300, 100, 1000, 800},
       580,
       1400,
       {510, 0, 580, 1000}},
      {"wider than the work area: cut to it", {300, 100, 1000, 800}, 1700, 300, {0, 350, 1600, 300}},
  };
  // With both frame amounts 0 the client size is the whole window. In the call after the loop the
  // 2 and 24 are added to the client size, giving 582 by 324, which is centred at 800 - 291 = 509
  // and set at 500 - 324 = 176.
  for (const auto& c : cases)
    EXPECT_EQ(indAdWin::DefaultPlacement(c.width, c.height, 0, 0, c.owner, work), c.expected) << c.name;
  // The window manager's frame counts: the whole window sits above the owner's frame.
  EXPECT_EQ(indAdWin::DefaultPlacement(580, 300, 2, 24, {300, 500, 1000, 450}, work), (R{509, 176, 582, 324}));
}

// Records each call by name, so a test sees which frame method an event reached, and in what
// order.
struct Frame : indAdWin::Frame {
  void Close() override { calls.push_back("close"); }
  void RefreshValues() override { calls.push_back("refresh"); }
  void RebuildSheet() override { calls.push_back("rebuild"); }
  void Dock() override { calls.push_back("dock"); }
  std::vector<std::string> calls;
};

struct AdWin : ::testing::Test {
  AdWin() { rig.EnterAdjustment(); }
  // The owner id 4711 and the sheet name are what the window matches events against: a close event
  // must carry that name as its text, and an owner-closing event that id as its argument. The
  // callback sets the program's open flag, and the last one counts the warning checks started.
  indAdWin::Seams Seams() {
    return {rig.p.events, rig.Seq(),         [this](bool open) { rig.p.main.SetAdWindowOpen(open); },
            4711,         "GI_Sheet_Win_AD", [this] { ++rechecks; }};
  }
  AdjustRig rig;
  Frame frame;
  int rechecks = 0;
};

TEST_F(AdWin, OpensWithAnUpdateAndAnswersTheEventsAddressedToIt) {
  const size_t heard = rig.HeardCount();
  indAdWin window(Seams(), frame);
  EXPECT_TRUE(rig.p.main.AdWindowOpen());
  rig.Settle();
  EXPECT_EQ(rig.HeardCount(), heard + indAdjustSequencer::kAdReadings) << "the values are read at once";
  const struct {
    uint8_t code;
    intptr_t argument;
    std::string text;
    const char* call;  // nothing for an event that is not the window's
  } events[] = {
      {kEvAdWinRefresh, 0, "", "refresh"},
      {kEvAdWinRebuild, 0, "", "rebuild"},
      {kEvAdWinDock, 0, "", "dock"},
      {kEvAdWinClose, 0, "GI_Sheet_Other", nullptr},
      {kEvAdWinClose, 0, "GI_Sheet_Win_AD", "close"},
      {kEvOwnerClosing, 99, "", nullptr},
      {kEvOwnerClosing, 4711, "", "close"},
  };
  for (const auto& e : events) {
    // Cleared per row so each row sees only the calls its own event caused.
    frame.calls.clear();
    rig.p.events.SendText(e.code, 0, e.argument, e.text);
    EXPECT_EQ(frame.calls, e.call ? std::vector<std::string>{e.call} : std::vector<std::string>{})
        << int{e.code} << " " << e.text;
  }
}

TEST_F(AdWin, ItsUpdateWaitsForTheExchangeThatRuns) {
  indAdWin window(Seams(), frame);
  // The update the constructor started is still running, so the buttons stay off until Settle lets
  // it end.
  ASSERT_TRUE(rig.Busy());
  EXPECT_FALSE(window.ButtonsEnabled());
  EXPECT_FALSE(window.Update()) << "nothing while another exchange runs";
  rig.Settle();
  EXPECT_TRUE(window.ButtonsEnabled());
  EXPECT_TRUE(window.Update());
}

TEST_F(AdWin, ItsEndTellsTheProgramThatItIsGone) {
  rig.Seq().adView = true;
  {
    indAdWin window(Seams(), frame);
    rig.Settle();
    // Cleared inside the scope so only what the destructor sends is left to check.
    rig.p.seen.clear();
  }
  EXPECT_FALSE(rig.p.main.AdWindowOpen());
  EXPECT_FALSE(rig.Seq().adView) << "the A/D display flag is cleared";
  EXPECT_EQ(rechecks, 1) << "the delayed warning check is started";
  ASSERT_GE(rig.p.seen.size(), 2u);
  EXPECT_EQ(rig.p.seen.front(), kEvOwnerClosing) << "what the window owns closes with it";
  EXPECT_EQ(rig.p.seen.back(), kEvCommandStates);
}

}  // namespace

// The guided procedures through their cells, as the adjustment sheet drives them with
// Enter, typed values and redraws, against the simulated radio: what each step sends,
// where the cursor goes, what the other cells show, and the fits in the radio.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AdjustRig.h"
#include "adjust/indAdjustChannels.h"
#include "adjust/indProcedureCells.h"
#include "adjust/indTrackingFit.h"
#include "cell/cmcCellObj.h"
#include "cell/indActiveCell.h"
#include "cell/indCellRequest.h"
#include "clone/cmcSimAdjust.h"
#include "shell/indCellShell.h"

namespace {

using C = AdjustRig::Command;

struct Procedures : ::testing::Test {
  Procedures() { rig.EnterAdjustment(); }

  // Enter on a cell, the exchanges it starts run to their end; the cell the cursor
  // is sent to.
  std::string Enter(const char* label) {
    // LabelOf gives the cell the reply sends the cursor to, or an empty string when the cursor
    // stays, as after the last point.
    const CellReply reply = rig.Enter(label);
    rig.Settle();
    return AdjustRig::LabelOf(reply);
  }
  void Type(const char* label, const std::string& text) {
    rig.Type(label, text);
    rig.Settle();
  }
  // A redraw of a cell, and what it starts.
  std::string Redraw(const char* label) {
    const std::string text = rig.Text(label);
    rig.Settle();
    return text;
  }
  // Frequencies come from the working image with the sequencer's channel kind; transmit is the
  // default, and the LVA test asks for the receive side.
  uint32_t Hz(int channel, bool transmit = true) {
    return indAdjustChannels(rig.Working(), rig.Seq().ChannelKind()).Frequency(channel, transmit);
  }

  AdjustRig rig;
};

TEST_F(Procedures, EnterOnTheStartCellFlattensTheCurveSelectsTheLowChannelAndGoesToItsPoint) {
  const uint8_t value = rig.Working().GetByte(0xA8);
  const size_t from = rig.HeardCount();
  EXPECT_EQ(Enter("CL_Adjust_Auto_Rfp_S"), "CL_Adjust_Auto_Rfp_L");
  // Command 64 sends an address and 65 the value for it: the start zeroes 0xC2 and 0xC0, writes
  // the working 0xA8 back, then command 0 selects channel 1.
  EXPECT_EQ(rig.Heard(from),
            (std::vector<C>{{64, 0xC2}, {65, 0}, {64, 0xC0}, {65, 0}, {64, 0xA8}, {65, value}, {0, 1}}));
  EXPECT_EQ(rig.State().state, 16);
  EXPECT_EQ(rig.State().subState, 1);
}

TEST_F(Procedures, ATrackingProcedureTunesThreePointsAndTheRadioKeepsTheFittedCurve) {
  // The word 4500 and the bytes 10 and 16 set here are the same inputs the expected fit below is
  // given.
  rig.Working().SetWord(0x50, 4500);
  rig.Working().SetByte(0xC1, 10);
  rig.Working().SetByte(0xC3, 16);
  Type("CL_Adjust_Auto_ChNo_L", "3");
  Type("CL_Adjust_Auto_ChNo_C", "1");
  Type("CL_Adjust_Auto_ChNo_H", "4");
  const struct {
    const char* start;
    const char* point;
    const char* jump;
    const char* value;
    int channel;  // selected by the Enter before the value is tuned
  } steps[] = {{"", "CL_Adjust_Auto_Rfp_L", "CL_Adjust_Auto_Rfp_L", "100", 3},
               {"", "CL_Adjust_Auto_Rfp_C", "CL_Adjust_Auto_Rfp_C", "110", 1},
               {"", "CL_Adjust_Auto_Rfp_H", "CL_Adjust_Auto_Rfp_H", "130", 4}};
  // Each Enter on the start cell advances to the next point, selecting the channel typed for it
  // (3, 1, 4), and the typed value reaches 0xA8 in the radio before the next Enter.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.point);
    const size_t from = rig.HeardCount();
    EXPECT_EQ(Enter("CL_Adjust_Auto_Rfp_S"), s.jump);
    EXPECT_EQ(rig.Heard(from).back(), C(0, s.channel)) << "the point's channel is selected";
    EXPECT_EQ(rig.Text("CL_Adjust_Auto_Bal_S"), "----") << "another procedure's start cell";
    EXPECT_EQ(rig.Text("CL_Adjust_Auto_Bal_L"), "----") << "another procedure's point";
    const size_t tuned = rig.HeardCount();
    Type(s.point, s.value);
    EXPECT_EQ(rig.Heard(tuned), (std::vector<C>{{64, 0xA8}, {65, std::stoi(s.value)}})) << "sent at once";
    EXPECT_EQ(rig.Radio().GetByte(0xA8), std::stoi(s.value));
  }
  EXPECT_EQ(Enter("CL_Adjust_Auto_Rfp_S"), "") << "the last Enter leaves the cursor";
  EXPECT_EQ(rig.State().subState, 4);
  const size_t from = rig.HeardCount();
  // The fit runs on the start cell's next request, not on the Enter: it sends q to 0xC2 and s to
  // 0xC0 as signed bytes, v to 0xA8, and then selects channel 3, the low point's.
  Redraw("CL_Adjust_Auto_Rfp_S");
  EXPECT_EQ(rig.State().state, 0) << "the next request of the start cell ran the fit";
  const uint32_t hz[3] = {Hz(3), Hz(1), Hz(4)};
  const uint8_t values[3] = {100, 110, 130};
  const indTrackingFit fit = indTrackingFit::Fit(hz, values, 4500, 10, 16);
  EXPECT_EQ(rig.Heard(from), (std::vector<C>{{64, 0xC2},
                                             {65, static_cast<uint8_t>(fit.q)},
                                             {64, 0xC0},
                                             {65, static_cast<uint8_t>(fit.s)},
                                             {64, 0xA8},
                                             {65, fit.v},
                                             {0, 3}}));
  EXPECT_EQ(rig.Radio().GetByte(0xA8), fit.v);
  EXPECT_EQ(static_cast<int8_t>(rig.Radio().GetByte(0xC0)), fit.s);
  EXPECT_EQ(static_cast<int8_t>(rig.Radio().GetByte(0xC2)), fit.q);
  // Once the fit has ended, the other procedure's start cell shows its first step line instead of
  // dashes.
  EXPECT_EQ(rig.Text("CL_Adjust_Auto_Bal_S"), rig.p.mainOverlay.GetLine("GI_AppInd_AutoAdjust_Step", 0));
}

TEST_F(Procedures, TheGuidanceFollowsTheStepsAndFrequenciesShowOnceReached) {
  const std::string guide = "CL_Adjust_Auto_Mod_S_Bar";
  // Each pass checks the cells before that step's Enter: the guide line follows the step, the
  // other procedure's guide shows only before this one starts, and the high point's frequency
  // stays dashed until step 3.
  for (int step = 0; step <= 3; ++step) {
    SCOPED_TRACE(step);
    const std::string line = rig.p.mainOverlay.GetLine("GI_AppInd_AutoAdjustMessage_Common", step);
    EXPECT_EQ(rig.Text(guide.c_str()), line);
    EXPECT_EQ(rig.Text("CL_Adjust_Auto_Rfp_S_Bar"), step == 0 ? line : "") << "empty while another procedure runs";
    EXPECT_EQ(rig.Text("CL_Adjust_Auto_Mod_H_Sweep") == "---------", step < 3) << "the high point's frequency";
    Enter("CL_Adjust_Auto_Mod_S");
  }
}

TEST_F(Procedures, AnLvaProcedureSearchesItsEndsAndFitsAStraightLine) {
  rig.Working().SetWord(0x50, 4500);
  // 0xD9 and 0xDB take the fit's 10 and 16, as the expected fit below shows; only the low and high
  // channels are typed.
  rig.Working().SetByte(0xD9, 10);
  rig.Working().SetByte(0xDB, 16);
  rig.Working().SetByte(0x5E, 120);
  rig.Working().SetByte(0xBE, 140);
  Type("CL_Adjust_Auto_ChNo_L", "3");
  Type("CL_Adjust_Auto_ChNo_H", "4");
  size_t from = rig.HeardCount();
  EXPECT_EQ(Enter("CL_Adjust_Auto_RxLva_S"), "CL_Adjust_Auto_RxLva_L");
  Enter("CL_Adjust_Auto_RxLva_L");  // the search of the low point's target
  EXPECT_FALSE(rig.Seq().loops[indAdjustSequencer::kLoopA].Failed());
  // Each point's Enter runs bisection A, which leaves its result at 0x5C; it is read here before
  // the next search overwrites it.
  const uint8_t low = rig.Working().GetByte(0x5C);
  EXPECT_EQ(Enter("CL_Adjust_Auto_RxLva_S"), "CL_Adjust_Auto_RxLva_H") << "the centre is never visited";
  Enter("CL_Adjust_Auto_RxLva_H");
  const uint8_t high = rig.Working().GetByte(0x5C);
  EXPECT_EQ(Enter("CL_Adjust_Auto_RxLva_S"), "");
  Redraw("CL_Adjust_Auto_RxLva_S");
  EXPECT_EQ(rig.State().state, 0);
  std::vector<int> channels;
  for (const C& c : rig.Heard(from))
    if (c.first == 0) channels.push_back(c.second);
  EXPECT_EQ(channels, (std::vector<int>{3, 4, 3})) << "low, high, then the fit at the low channel";
  // The centre is computed, not searched: its value is the integer mean of the two ends, and its
  // frequency the mean of the two receive frequencies.
  EXPECT_EQ(rig.Seq().pointValues[1], (low + high) / 2) << "the centre's value is halfway";
  const uint32_t hz[3] = {Hz(3, false), (Hz(3, false) + Hz(4, false)) / 2, Hz(4, false)};
  const uint8_t values[3] = {low, static_cast<uint8_t>((low + high) / 2), high};
  const indTrackingFit fit = indTrackingFit::Fit(hz, values, 4500, 10, 16);
  EXPECT_EQ(rig.Radio().GetByte(0x5C), fit.v);
  EXPECT_EQ(static_cast<int8_t>(rig.Radio().GetByte(0xD8)), fit.s);
  EXPECT_EQ(static_cast<int8_t>(rig.Radio().GetByte(0xDA)), fit.q);
}

TEST_F(Procedures, TheFilterProcedureVisitsTheSixPointsInOrderAndFitsBothFilters) {
  // T2 comes before T1 at each point, and the points go low, centre, high.
  const char* const order[] = {"CL_Adjust_Auto_BpfT2_L", "CL_Adjust_Auto_BpfT1_L", "CL_Adjust_Auto_BpfT2_C",
                               "CL_Adjust_Auto_BpfT1_C", "CL_Adjust_Auto_BpfT2_H", "CL_Adjust_Auto_BpfT1_H"};
  rig.Working().SetWord(0x50, 4500);
  for (int address : {0xD1, 0xD5}) rig.Working().SetByte(address, 10);
  for (int address : {0xD3, 0xD7}) rig.Working().SetByte(address, 16);
  Type("CL_Adjust_Auto_ChNo_L", "3");
  Type("CL_Adjust_Auto_ChNo_C", "1");
  Type("CL_Adjust_Auto_ChNo_H", "4");
  std::vector<std::string> visited;
  for (int step = 0; step < 6; ++step) {
    visited.push_back(Enter("CL_Adjust_Auto_BpfAll_S"));
    Enter(order[step]);   // the search of this point's filter
    Redraw(order[step]);  // the sheet's redraw after it takes the value found
  }
  EXPECT_EQ(visited, std::vector<std::string>(std::begin(order), std::end(order)));
  EXPECT_EQ(Enter("CL_Adjust_Auto_BpfAll_S"), "");
  const size_t from = rig.HeardCount();
  // Redraws while the state is still 24, at most three, until the fit has ended.
  for (int i = 0; i < 3 && rig.State().state == 24; ++i) Redraw("CL_Adjust_Auto_BpfAll_S");
  EXPECT_EQ(rig.State().state, 0);
  const std::vector<C> heard = rig.Heard(from);
  // Fourteen commands: three address/value pairs for T1 ending with 0x54, three for T2 ending with
  // 0x55, then channel 3 twice.
  ASSERT_EQ(heard.size(), 14u);
  EXPECT_EQ(heard[0], C(64, 0xD2)) << "T1 first";
  EXPECT_EQ(heard[4], C(64, 0x54));
  EXPECT_EQ(heard[6], C(64, 0xD6)) << "then T2";
  EXPECT_EQ(heard[10], C(64, 0x55));
  EXPECT_EQ(heard[12], C(0, 3)) << "with the low channel";
  EXPECT_EQ(heard[13], C(0, 3)) << "and the low channel again at the end";
  // Fitted through the peaks, the filters now follow the channels.
  for (int channel : {3, 1, 4}) {
    // The channel cell's text is requested after each change of channel, and what that starts runs
    // out before the model's D/A targets are compared with its peaks at that channel's frequency.
    rig.Seq().currentChannel = channel;
    rig.Text("CL_Adjust_ChNo");
    rig.Settle();
    const double mhz = Hz(channel) / 1e6;
    EXPECT_NEAR(rig.demo.Adjust().Target(cmcSimAdjust::kDaT1), cmcSimAdjust::PeakT1(mhz), 5) << channel;
    EXPECT_NEAR(rig.demo.Adjust().Target(cmcSimAdjust::kDaT2), cmcSimAdjust::PeakT2(mhz), 5) << channel;
  }
}

TEST_F(Procedures, TheChannelChooserWrapsToTheNextChannelInUse) {
  // The LMR image has channels 1 to 4 in use.
  const struct {
    int before;
    std::string typed;
    int after;
  } cases[] = {{3, "41", 1}, {3, "0", 4}, {3, "10", 1}, {3, "2", 2}, {1, "5", 1}, {4, "40", 1}};
  for (const auto& c : cases) {
    rig.Seq().pointChannels[0] = c.before;
    Type("CL_Adjust_Auto_ChNo_L", c.typed);
    EXPECT_EQ(rig.Seq().pointChannels[0], c.after) << c.before << " then " << c.typed;
  }
  rig.Seq().pointChannels[0] = 4;
  // A space steps to the next channel in use.
  rig.Key("CL_Adjust_Auto_ChNo_L", ' ');
  EXPECT_EQ(rig.Seq().pointChannels[0], 1) << "stepping past the last channel in use";
  Enter("CL_Adjust_Auto_Ctn_S");
  Type("CL_Adjust_Auto_ChNo_L", "2");
  EXPECT_EQ(rig.Seq().pointChannels[0], 1) << "locked while a procedure runs";
}

TEST_F(Procedures, TheSmeterCaptureStoresBothLevelsInTheRadio) {
  const char* cell = "CL_Adjust_Smeter";
  const size_t from = rig.HeardCount();
  // Before any Enter the bar shows the start prompt; after the first Enter it names the S3 level,
  // and after the second the S1 level.
  EXPECT_EQ(rig.Text("CL_Adjust_Smeter_Bar"), rig.p.mainOverlay.GetLine("GI_AppInd_Catch_Start", 0));
  Enter(cell);
  EXPECT_EQ(rig.Text("CL_Adjust_Smeter_Bar"), "RSSI S3 Level");
  Redraw(cell);
  Redraw(cell);  // read again on every redraw
  Enter(cell);
  Redraw(cell);
  // S3 is stored at 0xAA and S1 at 0xA9; the working image and the mirror both hold them, as
  // checked below.
  const uint8_t s3 = rig.Radio().GetByte(0xAA);
  EXPECT_EQ(rig.Text("CL_Adjust_Smeter_Bar"), "RSSI S1 Level");
  Redraw(cell);
  Enter(cell);
  Redraw(cell);
  EXPECT_EQ(rig.State().state, 0);
  const uint8_t s1 = rig.Radio().GetByte(0xA9);
  // Read on the Enter that starts each level and on every redraw, stored on the next Enter.
  EXPECT_EQ(rig.Heard(from), (std::vector<C>{{3, 4}, {3, 4}, {3, 4}, {22, s3}, {3, 4}, {3, 4}, {21, s1}}));
  EXPECT_EQ(rig.Working().GetByte(0xAA), s3);
  EXPECT_EQ(rig.Mirror().GetByte(0xA9), s1);
}

TEST_F(Procedures, ARadioThatStopsAnsweringEndsTheProcedureWithTheConfirmedValues) {
  Enter("CL_Adjust_Auto_Rfp_S");
  Type("CL_Adjust_Auto_Rfp_L", "100");
  const uint8_t confirmed = rig.Mirror().GetByte(0xA8);
  // hangAfterCommands counts from the start, so adding one to the heard count lets exactly one
  // more command through.
  rig.demo.Radio().GetFaults().hangAfterCommands = static_cast<int>(rig.HeardCount()) + 1;
  Enter("CL_Adjust_Auto_Rfp_S");  // to the centre: (64 A8) heard, then the radio hangs
  EXPECT_EQ(rig.State().state, 0) << "the procedure has ended";
  EXPECT_EQ(rig.p.prompts.asked.back().text.find(rig.p.mainOverlay.GetLine("GI_Mess_CloneErr_Head", 5)), 0u);
  // Every byte of the area is back as the mirror holds it, so the unanswered step leaves no trace
  // in the working image.
  for (int address = 0; address < indAdjustSequencer::kAreaSize; ++address)
    EXPECT_EQ(rig.Working().GetByte(address), rig.Mirror().GetByte(address)) << address;
  EXPECT_EQ(rig.Working().GetByte(0xA8), confirmed);
  EXPECT_EQ(rig.Text("CL_Adjust_Auto_Rfp_L"), "100") << "the low point the radio confirmed";
}

// The labels the dispatch hands to the sequencer's cells are the ones they handle.
TEST(ProcedureCells, TakeEveryLabelTheDispatchHandsThemAndNoOther) {
  struct Recording : indCellShell {
    using indCellShell::indCellShell;
    // Records each label reaching the adjustment handler, then hands it on unchanged.
    void AdjustmentCell(indCellRequest& r) override {
      handed.insert(r.label);
      indCellShell::AdjustmentCell(r);
    }
    std::set<int> handed;
  };
  ProgramDir dir;
  Program p(dir);
  Recording host(p.main, p.environ, p.mainOverlay, p.events, p.prompts, dir.Dir());
  indActiveCell dispatch(host);
  // Every label below kNoLabel goes through the dispatch as an adjustment cell; the set that
  // reaches the handler must equal the keys the procedure cells hold, no more and no fewer.
  for (uint32_t label = 0; label < kNoLabel; ++label) {
    cmcCellObj cell;
    cell.category = CT_ADJ;
    cell.label = label;
    dispatch.CellText(cell, 0);
  }
  std::set<int> handled;
  for (const auto& [label, cell] : p.main.ProcedureCells().Cells()) handled.insert(label);
  EXPECT_EQ(host.handed, handled);
}

}  // namespace

/*
 * Serves the automatic adjustment screen's cells. The constructor maps each cell label, built from
 * its name, to a kind, a procedure type, a point and a byte address, and Handle dispatches each
 * request by that kind. Cells read and edit the working image and the sequencer's shown state.
 * Enter on a cell advances a procedure through indAdjustProcedures or starts a bisection or
 * band-pass sweep through indAdjustSequencer. While one procedure runs, the others' cells are
 * locked and show dashes, and point and target cells pass their bytes on through the sequencer's
 * live writes.
 */
#include "adjust/indProcedureCells.h"

#include <cstdio>
#include <string>

#include "adjust/indAdjustChannels.h"
#include "adjust/indAdjustProcedures.h"
#include "adjust/indAdjustSequencer.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/cmcCellRegistry.h"
#include "cell/cmcCodecCommon.h"
#include "cell/cmcNumberCodecs.h"
#include "cell/indActiveCell.h"
#include "cell/indCellHost.h"
#include "cell/indCellRequest.h"
#include "cell/indCodecScope.h"
#include "clone/dst_AdjustState.h"
#include "image/cmcEeprom.h"
#include "overlay/cmcGTex.h"

namespace {

using K = indProcedureCells::Kind;

constexpr uint32_t kTeal = 0x808000;  // red 0, green 128, blue 128
constexpr const char* kOtherRuns = "----";
constexpr const char* kNotReached = "---------";
constexpr const char* kCommonGuide = "GI_AppInd_AutoAdjustMessage_Common";
constexpr const char* kBpfGuide = "GI_AppInd_AutoAdjustMessage_BPF_ALL";
constexpr const char* kSweepStart = "GI_AppInd_Sweep_Start";
constexpr const char* kSweepError = "GI_AppInd_Sweep_Error";
constexpr const char* kCatchStart = "GI_AppInd_Catch_Start";
// The start cell: "Start", "Next", "Fit" (the next Enter ends the tuning), "Fitting".
constexpr const char* kStepTexts = "GI_AppInd_AutoAdjust_Step";
// The base frequency word holds tenths of a MHz, so this limit is stored as 8000.
constexpr int kMaxBaseFrequency = 800;  // MHz

// The band-pass filter bytes: T1 here and T2 at the next address, as the BpfAll cell labels them.
constexpr int kBpfA = 0x54;
constexpr int kBpfB = 0x55;
// Item numbers LiveWriteItem sends for the two level values and the two filter bytes.
constexpr int kItemRxLva = 6;
constexpr int kItemTxLva = 7;
constexpr int kItemBpfA = 19;
constexpr int kItemBpfB = 20;
constexpr int kBaseFrequency = 0x50;

struct Procedure {
  const char* name;
  int type;
};
// Procedure types: 16-19 tune three points whose values go through TunePoint; 22 and 23 drive
// level bytes by bisection.
constexpr Procedure kThreePoint[] = {{"Rfp", 16}, {"Bal", 17}, {"Mod", 18}, {"Ctn", 19}};
constexpr Procedure kLevels[] = {{"RxLva", 22}, {"TxLva", 23}};
constexpr const char* kPoints[] = {"_L", "_C", "_H"};
// The band-pass filter procedure's point cells in step order.
constexpr const char* kBpfPoints[] = {"BpfT2_L", "BpfT1_L", "BpfT2_C", "BpfT1_C", "BpfT2_H", "BpfT1_H"};

// Hertz as MHz with five decimals and the last digit cut off: 145012345 gives 145.01234.
std::string Mhz(uint32_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%05d", static_cast<int>(hz / 1000000), static_cast<int>(hz % 1000000 / 10));
  return text;
}

std::string Number(int v) { return std::to_string(v); }

// An 8-bit reading scaled to 5 V: 128 shows as 2.51V.
std::string Volts(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.2fV", v * 5.0 / 255.0);
  return text;
}

std::string Line(indCellRequest& r, const char* key, int line) {
  cmcGTex* overlay = r.host.Overlay();
  return overlay ? overlay->GetLine(key, line) : std::string();
}

bool EnterPressed(const indCellRequest& r) {
  return cmcCodecCommon::IsInteractiveKey(r.capsule) && r.Key() == cmcCodecCommon::kKeyEnter;
}

// Keys and typed text leave the cell alone; it is drawn in teal.
void Locked(indCellRequest& r, const std::string& text) {
  if (r.capsule.inputKind == cmcCellCapsule::kInputText) r.RefuseTyped();
  r.capsule.keyCode = 0;
  r.SetText(text);
  r.SetTextColour(kTeal);
}

// Label 0, which PointLabel returns for an unknown point, means no jump; otherwise the cursor
// moves to that label in the same category at index 0.
void Jump(indCellRequest& r, int label) {
  if (label <= 0) return;
  r.capsule.jump.set = 1;
  r.capsule.jump.category = static_cast<uint32_t>(r.category);
  r.capsule.jump.label = static_cast<uint32_t>(label);
  r.capsule.jump.index = 0;
}

}  // namespace

// Cells are keyed by the label id of their name; adding a name twice keeps the later entry.
void indProcedureCells::Add(const char* name, Kind kind, int type, int point, int address) {
  cells_[static_cast<int>(LabelIdOf(name))] = Cell{kind, type, point, address};
}

indProcedureCells::indProcedureCells(indAdjustSequencer& sequencer, indAdjustProcedures& procedures)
    : s_(sequencer), p_(procedures) {
  // Names join this prefix, the procedure and a suffix, so Rfp's low point bar is
  // CL_Adjust_Auto_Rfp_L_Bar. Three-point procedures show each point's frequency in _Sweep; the
  // level procedures use _Freq for it and _Sweep for the point's search cell.
  const std::string auto_ = "CL_Adjust_Auto_";
  for (const Procedure& proc : kThreePoint) {
    const std::string base = auto_ + proc.name;
    Add((base + "_S").c_str(), K::kStart, proc.type);
    Add((base + "_S_Bar").c_str(), K::kGuide, proc.type);
    for (int p = 0; p < 3; ++p) {
      Add((base + kPoints[p]).c_str(), K::kPoint, proc.type, p);
      Add((base + kPoints[p] + "_Bar").c_str(), K::kPointBar, proc.type, p);
      Add((base + kPoints[p] + "_Sweep").c_str(), K::kPointFreq, proc.type, p);
    }
  }
  for (const Procedure& proc : kLevels) {
    const std::string base = auto_ + proc.name;
    Add((base + "_S").c_str(), K::kStart, proc.type);
    Add((base + "_S_Bar").c_str(), K::kGuide, proc.type);
    for (int p = 0; p < 3; ++p) {
      // The centre is never tuned: it has no value cell of its own.
      if (p != 1) Add((base + kPoints[p]).c_str(), K::kPoint, proc.type, p);
      Add((base + kPoints[p] + "_Bar").c_str(), K::kPointBar, proc.type, p);
      Add((base + kPoints[p] + "_Freq").c_str(), K::kPointFreq, proc.type, p);
      Add((base + kPoints[p] + "_Sweep").c_str(), K::kPointSearch, proc.type, p);
    }
  }
  Add("CL_Adjust_Auto_BpfAll_S", K::kStart, indAdjustProcedures::kBpfAll);
  Add("CL_Adjust_Auto_BpfAll_S_Bar", K::kGuide, indAdjustProcedures::kBpfAll);
  // Six filter points, two per frequency, each with value, bar, frequency and search cells.
  for (int p = 0; p < 6; ++p) {
    const std::string base = auto_ + kBpfPoints[p];
    Add(base.c_str(), K::kPoint, indAdjustProcedures::kBpfAll, p);
    Add((base + "_Bar").c_str(), K::kPointBar, indAdjustProcedures::kBpfAll, p);
    Add((base + "_Freq").c_str(), K::kPointFreq, indAdjustProcedures::kBpfAll, p);
    Add((base + "_Sweep").c_str(), K::kPointSearch, indAdjustProcedures::kBpfAll, p);
  }
  // The channel of each of the three points, and its RX and TX frequencies.
  for (int p = 0; p < 3; ++p) {
    Add((auto_ + "ChNo" + kPoints[p]).c_str(), K::kPointChannel, 0, p);
    Add((auto_ + "ChNoFreq" + kPoints[p]).c_str(), K::kPointChannelFreq, 0, p);
  }
  Add("CL_Adjust_Auto_Base_Freq", K::kBaseFreq);
  Add("CL_Adjust_Auto_Dbg_ModeDisp", K::kShowState);
  Add("CL_Adjust_Auto_Dbg_SeqDisp", K::kShowSubState);
  Add("CL_Adjust_ChNo", K::kChannel);
  Add("CL_Adjust_ChNoFreq", K::kChannelFreq);
  Add("CL_Adjust_ChRfPow", K::kChannelPower);
  Add("CL_Adjust_ModRatio_W_Val", K::kRatio, 0, 0);
  Add("CL_Adjust_ModRatio_M_Val", K::kRatio, 0, 1);
  Add("CL_Adjust_ModRatio_W_Bar", K::kRatioBar, 0, 0);
  Add("CL_Adjust_ModRatio_M_Bar", K::kRatioBar, 0, 1);
  Add("CL_Adjust_BpfAll", K::kBpfAll);
  // The type names the search that Search starts: 0 both filters, 1 T1, 2 T2, 22 loop A, 23 loop
  // B.
  Add("CL_Adjust_BpfAll_Sweep", K::kSearch, 0);
  Add("CL_Adjust_BpfT1_Sweep", K::kSearch, 1);
  Add("CL_Adjust_BpfT2_Sweep", K::kSearch, 2);
  Add("CL_Adjust_RxLva_Sweep", K::kSearch, 22);
  Add("CL_Adjust_TxLva_Sweep", K::kSearch, 23);
  Add("CL_Adjust_Smeter", K::kSmeter);
  Add("CL_Adjust_Smeter_Bar", K::kSmeterBar);
  // Target bytes of the level procedures, low and high ends for RX and TX; each also gets a _Volt
  // cell that shows the byte as volts.
  const struct {
    const char* name;
    int address;
  } kTargets[] = {{"CL_Adjust_Auto_LvRx_FL", 0x5E},
                  {"CL_Adjust_Auto_LvRx_FH", 0xBE},
                  {"CL_Adjust_Auto_LvTx_FL", 0x5F},
                  {"CL_Adjust_Auto_LvTx_FH", 0xBF}};
  for (const auto& t : kTargets) {
    Add(t.name, K::kTarget, 0, 0, t.address);
    Add((std::string(t.name) + "_Volt").c_str(), K::kTargetVolt, 0, 0, t.address);
  }
}

// Builds the name of a point's value cell and returns its label id. It returns 0 for an unknown
// type or for a point out of range (0-5 for the filters, 0-2 otherwise).
int indProcedureCells::PointLabel(int type, int point) {
  std::string name = "CL_Adjust_Auto_";
  if (type == indAdjustProcedures::kBpfAll) {
    if (point < 0 || point > 5) return 0;
    name += kBpfPoints[point];
  } else {
    const Procedure* found = nullptr;
    for (const Procedure& p : kThreePoint)
      if (p.type == type) found = &p;
    for (const Procedure& p : kLevels)
      if (p.type == type) found = &p;
    if (!found || point < 0 || point > 2) return 0;
    name = name + found->name + kPoints[point];
  }
  return static_cast<int>(LabelIdOf(name));
}

bool indProcedureCells::OtherRuns(int type) const {
  const int running = p_.Running();
  return running != 0 && running != type;
}

int indProcedureCells::CurrentPoint(int type) const { return p_.Running() == type ? s_.CurrentPoint() : -1; }

// Labels the constructor did not register are ignored.
void indProcedureCells::Handle(indCellRequest& r) {
  const auto found = cells_.find(r.label);
  if (found == cells_.end()) return;
  const Cell& c = found->second;
  const dst_AdjustState& a = s_.Adjust();
  const size_t point = static_cast<size_t>(c.point);
  switch (c.kind) {
    case K::kStart:
      Start(r, c);
      break;
    case K::kGuide:
      Guide(r, c);
      break;
    case K::kPoint:
      Point(r, c);
      break;
    case K::kPointBar:
      // The bar follows the point value only while its procedure runs; otherwise it sits at 0.
      r.SetText(BarText(p_.Running() == c.type ? s_.pointValues[point] : 0, 0, 255));
      break;
    case K::kPointFreq: {
      const int step = indAdjustProcedures::StepOfPoint(c.type, c.point);
      // A point's frequency shows from its procedure's step for that point through sub-state 6.
      const bool reached = p_.Running() == c.type && a.subState >= step && a.subState <= 6;
      r.SetText(reached ? Mhz(s_.pointFrequencies[point]) : kNotReached);
      break;
    }
    case K::kPointSearch:
      PointSearch(r, c);
      break;
    case K::kPointChannel:
      PointChannel(r, c);
      break;
    case K::kPointChannelFreq:
    case K::kChannelFreq: {
      // The plain channel cell uses the current channel, and a point's cell uses that point's
      // channel.
      const int channel = c.kind == K::kChannelFreq ? s_.currentChannel : s_.pointChannels[point];
      const indAdjustChannels channels(s_.Working(), s_.ChannelKind());
      r.SetText("RX=" + Mhz(channels.Frequency(channel, false)) + ", TX=" + Mhz(channels.Frequency(channel, true)));
      break;
    }
    case K::kBaseFreq:
      BaseFreq(r);
      break;
    case K::kShowState:
      r.SetText(Number(a.state));
      break;
    case K::kShowSubState:
      r.SetText(Number(a.subState));
      break;
    case K::kChannel:
      Channel(r);
      break;
    case K::kChannelPower:
      ChannelPower(r);
      break;
    case K::kRatio:
      r.SetText(Number(s_.ratios[point]));
      break;
    case K::kRatioBar:
      r.SetText(BarText(s_.ratios[point], 0, 255));
      break;
    case K::kBpfAll:
      // Enter starts the sweep of both filters; the cell always shows both working bytes.
      if (EnterPressed(r)) s_.BpfAutoAll();
      r.SetText("T1 " + Number(s_.Working().GetByte(kBpfA)) + ", T2 " + Number(s_.Working().GetByte(kBpfB)));
      break;
    case K::kSearch:
      Search(r, c);
      break;
    case K::kSmeter:
      Smeter(r);
      break;
    case K::kSmeterBar:
      SmeterBar(r);
      break;
    case K::kTarget:
      Target(r, c);
      break;
    case K::kTargetVolt:
      r.SetText(Volts(s_.Working().GetByte(c.address)));
      break;
  }
}

void indProcedureCells::Start(indCellRequest& r, const Cell& c) {
  if (OtherRuns(c.type)) {
    Locked(r, kOtherRuns);
    return;
  }
  const dst_AdjustState& a = s_.Adjust();
  // State and sub-state are packed into one number, so a change of either is seen. Because a is a
  // reference, the reads below see what Enter and Poll changed.
  const int before = a.state << 8 | a.subState;
  // Enter advances the procedure and moves the cursor to the value cell of the point it returns.
  if (EnterPressed(r)) Jump(r, PointLabel(c.type, p_.Enter(c.type)));
  // The fits run on a later request than the Enter that asked for them.
  if ((a.state << 8 | a.subState) == before) p_.Poll(c.type);
  if ((a.state << 8 | a.subState) != before) r.mask |= indCellRequest::kMaskLayout;
  const bool bpf = c.type == indAdjustProcedures::kBpfAll;
  const int last = bpf ? 6 : 3;
  int line = 0;
  if (p_.Running() == c.type) line = a.subState < last ? 1 : a.subState == last ? 2 : 3;
  r.SetText(Line(r, kStepTexts, line));
}

void indProcedureCells::Guide(indCellRequest& r, const Cell& c) {
  if (OtherRuns(c.type)) return;
  const int sub = p_.Running() == c.type ? s_.Adjust().subState : 0;
  if (c.type == indAdjustProcedures::kBpfAll)
    r.SetText(Line(r, kBpfGuide, sub >= 1 && sub <= 8 ? sub : 0));
  else
    r.SetText(Line(r, kCommonGuide, sub >= 1 && sub <= 4 ? sub : 0));
}

void indProcedureCells::Point(indCellRequest& r, const Cell& c) {
  if (OtherRuns(c.type)) {
    Locked(r, kOtherRuns);
    return;
  }
  const bool bpf = c.type == indAdjustProcedures::kBpfAll;
  const size_t point = static_cast<size_t>(c.point);
  // Only the point being tuned takes input. The others show their stored value locked, and filter
  // points show empty text unless their procedure runs.
  if (CurrentPoint(c.type) != c.point) {
    // The band-pass filter points show only while their procedure runs.
    Locked(r, bpf && p_.Running() != c.type ? std::string() : Number(s_.pointValues[point]));
    return;
  }
  // Three-point values live in pointValues and go to TunePoint; level and filter values are
  // working bytes edited in place, with no editor.
  const bool three = c.type >= 16 && c.type <= 19;
  // T2 at the odd steps (even points), T1 at the even ones.
  const int address = bpf ? (c.point % 2 == 0 ? kBpfB : kBpfA) : indAdjustProcedures::ItemAddress(c.type);
  cmcEeprom& w = s_.Working();
  int32_t v = three ? s_.pointValues[point] : w.GetByte(address);
  const bool enter = EnterPressed(r);
  bool changed = false;
  {
    indCodecScope codec(r);
    const cmcAdjustRule rule{.step = r.host.ShiftHeld() ? 5 : 1, .noEditor = !three};
    changed = AdjustCodec(codec.context, r.capsule, v, rule);
  }
  if (three) {
    p_.TunePoint(c.type, static_cast<uint8_t>(v));
    return;
  }
  if (changed) {
    w.SetByte(address, static_cast<uint8_t>(v));
    r.mask |= indCellRequest::kMaskLayout;
  }
  // Enter searches this point's byte: the T1 or T2 sweep, or bisection loop A for type 22 and loop
  // B for type 23.
  if (enter) {
    if (bpf)
      (address == kBpfA ? s_.BpfAutoA() : s_.BpfAutoB());
    else
      (c.type == 22 ? s_.StartBisectionA() : s_.StartBisectionB());
  }
  // The value is read back after the search starts, so the point shows the working byte as it
  // stands.
  s_.pointValues[point] = w.GetByte(address);
  // The live write sends the item only when it differs from the radio mirror, so nothing is sent
  // once they match.
  if (bpf)
    s_.LiveWriteItem(address == kBpfA ? kItemBpfA : kItemBpfB);
  else
    s_.LiveWriteItem(c.type == 22 ? kItemRxLva : kItemTxLva);
}

void indProcedureCells::PointSearch(indCellRequest& r, const Cell& c) {
  const dst_AdjustState& a = s_.Adjust();
  // The cell shows dashes until this point is current and its step is reached, and empty text
  // while an exchange runs; Enter is ignored in both cases.
  if (CurrentPoint(c.type) != c.point || a.subState < indAdjustProcedures::StepOfPoint(c.type, c.point)) {
    r.SetText(kNotReached);
    return;
  }
  if (!s_.Idle()) {
    r.SetText(std::string());
    return;
  }
  // Enter here searches the point as Enter on its value does.
  if (EnterPressed(r)) {
    const bool bpf = c.type == indAdjustProcedures::kBpfAll;
    if (bpf)
      (c.point % 2 == 0 ? s_.BpfAutoB() : s_.BpfAutoA());
    else
      (c.type == 22 ? s_.StartBisectionA() : s_.StartBisectionB());
    r.SetText(std::string());
    return;
  }
  // A filter point shows an error when either loop's last search failed.
  bool failed = false;
  if (c.type == 22) failed = s_.loops[indAdjustSequencer::kLoopA].Failed();
  if (c.type == 23) failed = s_.loops[indAdjustSequencer::kLoopB].Failed();
  if (c.type == indAdjustProcedures::kBpfAll)
    failed = s_.loops[indAdjustSequencer::kLoopA].Failed() || s_.loops[indAdjustSequencer::kLoopB].Failed();
  r.SetText(Line(r, failed ? kSweepError : kSweepStart, 0));
}

// Edits a channel number and returns whether it changed; a locked chooser only shows the number.
bool indProcedureCells::Chooser(indCellRequest& r, int& channel, bool locked) {
  if (locked) {
    Locked(r, Number(channel));
    return false;
  }
  int32_t v = channel;
  bool changed = false;
  {
    indCodecScope codec(r);
    // One number past each end, so that the entry wraps round to the other end.
    const cmcIntegerRule rule{.min = indAdjustChannels::kFirst - 1, .max = indAdjustChannels::kLast + 1};
    changed = IntegerCodec(codec.context, r.capsule, v, rule);
  }
  if (!changed) return false;
  const int before = channel;
  // Choose takes its direction from how the typed number compares with the old channel, and starts
  // from the old channel.
  channel = indAdjustChannels(s_.Working(), s_.ChannelKind()).Choose(v, v < before ? -1 : 1, before);
  r.SetText(Number(channel));
  r.mask |= indCellRequest::kMaskLayout;
  return channel != before;
}

void indProcedureCells::PointChannel(indCellRequest& r, const Cell& c) {
  // Point channels are fixed while any procedure runs.
  Chooser(r, s_.pointChannels[static_cast<size_t>(c.point)], p_.Running() != 0);
}

void indProcedureCells::BaseFreq(indCellRequest& r) {
  cmcEeprom& w = s_.Working();
  // The word holds tenths of a MHz, shown whole: 1455 shows 145, and an edit to 146 stores 1460,
  // dropping the tenths.
  int32_t mhz = w.GetWord(kBaseFrequency) / 10;
  if (p_.Running() != 0) {
    Locked(r, Number(mhz));
    return;
  }
  bool changed = false;
  {
    indCodecScope codec(r);
    changed = IntegerCodec(codec.context, r.capsule, mhz, {.min = 0, .max = kMaxBaseFrequency});
  }
  if (changed) {
    w.SetWord(kBaseFrequency, mhz * 10);
    r.mask |= indCellRequest::kMaskLayout;
  }
}

void indProcedureCells::Channel(indCellRequest& r) {
  // Never locked; the select command goes out on each request while live and while the current
  // channel differs from secondChannel.
  Chooser(r, s_.currentChannel, false);
  // The radio follows the working channel once it takes adjustment commands.
  if (s_.Live() && s_.currentChannel != s_.secondChannel)
    s_.SendAdjustCommand(indAdjustSequencer::kSelectChannel, s_.currentChannel, indAdjustSequencer::Destination::None(),
                         false);
}

void indProcedureCells::ChannelPower(indCellRequest& r) {
  // The power the working channel is programmed with, as its channel row shows it.
  cmcCellObj power;
  power.category = CT_Mch;
  // Family 1 reads the PMR power row; rows count from 0 and channels from 1.
  power.label = r.family == 1 ? CL_Mch_RfPo_Pmr : CL_Mch_RfPo;
  power.index = s_.currentChannel - 1;
  const std::string text = r.dispatch.CellText(power, 0);
  if (r.capsule.inputKind == cmcCellCapsule::kInputText) r.RefuseTyped();
  r.capsule.keyCode = 0;
  r.SetText(text);
}

// Enter starts the search the cell's type names; a failure is shown only for the two level loops.
void indProcedureCells::Search(indCellRequest& r, const Cell& c) {
  if (EnterPressed(r)) {
    switch (c.type) {
      case 0:
        s_.BpfAutoAll();
        break;
      case 1:
        s_.BpfAutoA();
        break;
      case 2:
        s_.BpfAutoB();
        break;
      case 22:
        s_.StartBisectionA();
        break;
      case 23:
        s_.StartBisectionB();
        break;
      default:
        break;
    }
  }
  bool failed = false;
  if (c.type == 22) failed = s_.loops[indAdjustSequencer::kLoopA].Failed();
  if (c.type == 23) failed = s_.loops[indAdjustSequencer::kLoopB].Failed();
  r.SetText(Line(r, failed ? kSweepError : kSweepStart, 0));
}

void indProcedureCells::Smeter(indCellRequest& r) {
  if (OtherRuns(indAdjustProcedures::kSmeter)) {
    Locked(r, kOtherRuns);
    return;
  }
  const dst_AdjustState& a = s_.Adjust();
  if (EnterPressed(r)) {
    p_.SmeterEnter();
    r.mask |= indCellRequest::kMaskLayout;
  }
  p_.SmeterPoll();
  // The edited byte follows the stage the bar names: 0xAA up to sub-state 2 (S3), 0xA9 from
  // sub-state 3 (S1).
  const int address = a.state == indAdjustProcedures::kSmeter && a.subState >= 3 ? 0xA9 : 0xAA;
  cmcEeprom& w = s_.Working();
  int32_t v = w.GetByte(address);
  bool changed = false;
  {
    indCodecScope codec(r);
    changed = AdjustCodec(codec.context, r.capsule, v, {.step = r.host.ShiftHeld() ? 5 : 1, .noEditor = true});
  }
  // Only the working byte changes; no live write is made here.
  if (changed) w.SetByte(address, static_cast<uint8_t>(v));
}

void indProcedureCells::SmeterBar(indCellRequest& r) {
  const dst_AdjustState& a = s_.Adjust();
  if (a.state != indAdjustProcedures::kSmeter) {
    r.SetText(Line(r, kCatchStart, 0));
    return;
  }
  r.SetText(a.subState <= 2 ? "RSSI S3 Level" : "RSSI S1 Level");
}

void indProcedureCells::Target(indCellRequest& r, const Cell& c) {
  cmcEeprom& w = s_.Working();
  int32_t v = w.GetByte(c.address);
  bool changed = false;
  {
    indCodecScope codec(r);
    changed = AdjustCodec(codec.context, r.capsule, v, {.step = r.host.ShiftHeld() ? 5 : 1});
  }
  if (changed) {
    w.SetByte(c.address, static_cast<uint8_t>(v));
    r.mask |= indCellRequest::kMaskLayout;
  }
  // Called on every request: each call advances the two-step address and value write, and nothing
  // is sent once the byte matches the radio mirror.
  s_.LiveWriteByte(c.address);
}

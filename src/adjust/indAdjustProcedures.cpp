/*
 * Each guided procedure is a small state machine on the adjustment state's state and sub-state.
 * Enter starts or advances it, and Poll runs its finishing steps once the sequencer is idle. Every
 * radio exchange goes through the sequencer, whose point values, point frequencies and point
 * channels hold the procedure's three or six points. A step that must send returns without
 * changing state when the send is refused, so the same Enter or Poll can simply be repeated.
 */
#include "adjust/indAdjustProcedures.h"

#include "adjust/indAdjustChannels.h"
#include "adjust/indAdjustSequencer.h"
#include "clone/dst_AdjustState.h"
#include "clone/imcAdjustMap.h"
#include "image/cmcEeprom.h"

namespace {

namespace M = imcAdjustMap;

// The two band-pass filter bytes of the working image; type 24 zeroes them and writes them
// together at each of its steps.
constexpr int kBpfA = 0x54;
constexpr int kBpfB = 0x55;
// The two captured S-meter levels; the capture reads them with A/D parameter 4.
constexpr int kS1Level = 0xA9;
constexpr int kS3Level = 0xAA;
constexpr int kSmeterChannel = 4;

using D = indAdjustSequencer::Destination;

}  // namespace

// Types 20 and 21 are not procedures of their own: they are only the two curves that type 24 fits
// in Poll.
bool indAdjustProcedures::IsProcedure(int type) {
  return type == kSmeter || (type >= 16 && type <= 19) || type == 22 || type == 23 || type == kBpfAll;
}

int indAdjustProcedures::Running() const {
  const int state = s_.Adjust().state;
  return IsProcedure(state) ? state : 0;
}

int indAdjustProcedures::ItemAddress(int type) {
  // Only types 16 to 23 look up a tracking entry; a null entry or any other type gives -1.
  const M::Tracking* t = type >= 16 && type <= 23 ? M::TrackingOf(type) : nullptr;
  return t ? t->v : -1;
}

// For 22 and 23, point 0 is tuned in sub-state 1, point 2 in sub-state 3 and the fitted centre,
// point 1, in sub-state 4. Every other type tunes point n in sub-state n + 1, so type 24's six
// points run through sub-states 1 to 6.
int indAdjustProcedures::StepOfPoint(int type, int point) {
  if (type == kBpfAll) return point + 1;
  // The centre of an LVA procedure is reached only when the line is fitted.
  if (type == 22 || type == 23) return point == 0 ? 1 : point == 1 ? 4 : 3;
  return point + 1;
}

uint32_t indAdjustProcedures::Frequency(int type, int channel) const {
  const M::Tracking* t = M::TrackingOf(type);
  // Type 24, and a type without a tracking entry, use the transmit frequency; otherwise the
  // tracking entry chooses.
  const bool transmit = type == kBpfAll || !t || t->transmit;
  return indAdjustChannels(s_.Working(), s_.ChannelKind()).Frequency(channel, transmit);
}

int indAdjustProcedures::Enter(int type) {
  if (type >= 16 && type <= 19) return EnterTracking(type);
  if (type == 22 || type == 23) return EnterLevel(type);
  if (type == kBpfAll) return EnterBpf();
  return -1;
}

int indAdjustProcedures::EnterTracking(int type) {
  dst_AdjustState& a = s_.Adjust();
  const int v = ItemAddress(type);
  // Start: all three points begin with the item's present value and their channels' frequencies,
  // then the low point's channel is selected with Q and S cleared and V set to point 0's value.
  if (a.state == 0 && a.subState == 0) {
    if (!s_.Idle()) return -1;
    for (int p = 0; p < 3; ++p) {
      s_.pointValues[p] = s_.Working().GetByte(v);
      s_.pointFrequencies[p] = Frequency(type, s_.pointChannels[p]);
    }
    a.state = static_cast<uint8_t>(type);
    a.subState = 1;
    s_.StartTracking(type, s_.pointChannels[0], true);
    return 0;
  }
  if (a.state != type) return -1;
  // Sub-states 1 and 2 leave the low and the centre point. The next point's value goes to that
  // point's channel, with the channel selected, and the cursor moves to it. A refused write keeps
  // the sub-state, so Enter can be pressed again.
  if (a.subState == 1 || a.subState == 2) {
    const int p = a.subState;
    const int channel = s_.pointChannels[static_cast<size_t>(p)];
    if (!s_.WriteByte(v, s_.pointValues[static_cast<size_t>(p)], channel, true)) return -1;
    s_.pointFrequencies[static_cast<size_t>(p)] = Frequency(type, channel);
    a.subState = static_cast<uint8_t>(p + 1);
    return p;
  }
  // Enter on the high point only marks it done; the next idle Poll fits and writes the curve.
  if (a.subState == 3) a.subState = 4;
  return -1;
}

int indAdjustProcedures::EnterLevel(int type) {
  dst_AdjustState& a = s_.Adjust();
  const int item = ItemAddress(type);
  if (a.state == 0 && a.subState == 0) {
    if (!s_.Idle()) return -1;
    for (int p = 0; p < 3; ++p) {
      s_.pointValues[p] = s_.Working().GetByte(item);
      s_.pointFrequencies[p] = Frequency(type, s_.pointChannels[p]);
    }
    a.state = static_cast<uint8_t>(type);
    a.subState = 1;
    s_.StartTracking(type, s_.pointChannels[0], true);
    return 0;
  }
  if (a.state != type) return -1;
  // Leaving the low search takes its result from the working byte, where each value the bisection
  // sends is stored, and sends the high point's value on the high channel.
  if (a.subState == 1) {
    const int channel = s_.pointChannels[2];
    s_.pointValues[0] = s_.Working().GetByte(item);
    if (!s_.WriteByte(item, s_.pointValues[2], channel, true)) return -1;
    s_.pointFrequencies[2] = Frequency(type, channel);
    a.subState = 3;
    return 2;
  }
  // Leaving the high search takes its result the same way; the centre comes from the fit in Poll.
  if (a.subState == 3) {
    s_.pointValues[2] = s_.Working().GetByte(item);
    a.subState = 4;
  }
  return -1;
}

int indAdjustProcedures::EnterBpf() {
  dst_AdjustState& a = s_.Adjust();
  cmcEeprom& w = s_.Working();
  if (a.state == 0 && a.subState == 0) {
    if (!s_.Idle()) return -1;
    a.state = kBpfAll;
    a.subState = 1;
    s_.pointValues.fill(0);
    // The points come in pairs per channel: 0 and 1 on the low channel, 2 and 3 on the centre, 4
    // and 5 on the high.
    for (int p = 0; p < 6; ++p) s_.pointFrequencies[p] = Frequency(kBpfAll, s_.pointChannels[p / 2]);
    w.SetByte(kBpfA, 0);
    w.SetByte(kBpfB, 0);
    s_.ResetBpfCurves(s_.pointChannels[0]);
    return 0;
  }
  if (a.state != kBpfAll) return -1;
  const int k = a.subState;
  // k is the point being moved to, and point k lies on channel k / 2. So 1 stays on the low
  // channel, 2 and 3 go to the centre, and 4 and 5 go to the high. Both bytes are sent with that
  // channel selected.
  if (k >= 1 && k <= 5) {
    if (!s_.Idle()) return -1;
    // Leaving a T1 point clears T2 as well: the next channel starts both filters afresh.
    w.SetByte(kBpfA, 0);
    if (k % 2 == 0) w.SetByte(kBpfB, 0);
    const int channel = s_.pointChannels[static_cast<size_t>(k / 2)];
    s_.pointFrequencies[static_cast<size_t>(k)] = Frequency(kBpfAll, channel);
    a.subState = static_cast<uint8_t>(k + 1);
    const indAdjustSequencer::Pair pairs[] = {{kBpfA, w.GetByte(kBpfA)}, {kBpfB, w.GetByte(kBpfB)}};
    s_.WritePairs(pairs, channel, true);
    return k;
  }
  if (k == 6) {
    w.SetByte(kBpfA, 0);
    w.SetByte(kBpfB, 0);
    // The six points are kept aside because each fit in Poll reuses the first three point slots
    // for one curve.
    s_.savedValues = s_.pointValues;
    s_.savedFrequencies = s_.pointFrequencies;
    a.subState = 7;
  }
  return -1;
}

void indAdjustProcedures::Poll(int type) {
  dst_AdjustState& a = s_.Adjust();
  if (a.state != type || !s_.Idle()) return;
  if (type != kBpfAll) {
    if (a.subState == 4) FinishThreePoints(type);
    return;
  }
  const int low = s_.pointChannels[0];
  // take(first) copies every second saved point, starting at first, into points 0 to 2: take(1)
  // gives points 1, 3 and 5, and take(0) gives 0, 2 and 4.
  const auto take = [this](int first) {
    for (int p = 0; p < 3; ++p) {
      s_.pointValues[p] = s_.savedValues[static_cast<size_t>(first + 2 * p)];
      s_.pointFrequencies[p] = s_.savedFrequencies[static_cast<size_t>(first + 2 * p)];
    }
  };
  if (a.subState == 7) {
    // T1 (type 20) from the even steps' points, T2 (type 21) from the odd ones'.
    take(1);
    for (int p = 3; p < 6; ++p) {
      s_.pointValues[p] = 0;
      s_.pointFrequencies[p] = 0;
    }
    // The first curve is written without a channel change. The second selects the low channel, and
    // sub-state 9 selects it once more on its own before the procedure ends.
    if (s_.FinishTracking(20, low, false)) a.subState = 8;
  } else if (a.subState == 8) {
    take(0);
    if (s_.FinishTracking(21, low, true)) a.subState = 9;
  } else if (a.subState == 9) {
    if (!s_.SendAdjustCommand(indAdjustSequencer::kSelectChannel, low, D::None(), false)) return;
    a.state = 0;
    a.subState = 0;
    s_.currentChannel = low;
    s_.secondChannel = low;
    s_.pointValues.fill(0);
    s_.pointFrequencies.fill(0);
  }
}

void indAdjustProcedures::FinishThreePoints(int type) {
  dst_AdjustState& a = s_.Adjust();
  if (type == 22 || type == 23) {
    // A straight line through the two ends: the centre lies halfway between them.
    s_.pointValues[1] = static_cast<uint8_t>((s_.pointValues[0] + s_.pointValues[2]) / 2);
    // Frequencies are averaged the same way; for example, ends of 150 and 160 MHz give a centre of
    // 155 MHz.
    s_.pointFrequencies[1] = (s_.pointFrequencies[0] + s_.pointFrequencies[2]) / 2;
  }
  // A refused write leaves sub-state 4, so the next idle Poll fits again.
  if (!s_.FinishTracking(type, s_.pointChannels[0], true)) return;
  a.state = 0;
  a.subState = 0;
  s_.currentChannel = s_.pointChannels[0];
  s_.pointFrequencies.fill(0);
}

void indAdjustProcedures::TunePoint(int type, uint8_t value) {
  if (s_.Adjust().state != type) return;
  const int p = s_.CurrentPoint();
  const int v = ItemAddress(type);
  if (p < 0 || v < 0) return;
  s_.pointValues[static_cast<size_t>(p)] = value;
  // Sent only when the value differs from what the mirror says the radio holds, and without a
  // channel change. A busy sequencer refuses it, and the value waits in the point for a later
  // call.
  if (s_.Mirror().GetByte(v) != value) s_.WriteByte(v, value, 0, false);
}

void indAdjustProcedures::SmeterEnter() {
  dst_AdjustState& a = s_.Adjust();
  // Start: state 1, sub-state 1. Enter then moves 1 to 2 and 3 to 4; it is ignored in any other
  // sub-state.
  if (a.state == 0 && a.subState == 0) {
    a.state = kSmeter;
    a.subState = 1;
    // The two levels go to the radio: a failure puts them back as it holds them.
    s_.MarkLive(kS1Level);
    s_.MarkLive(kS3Level);
  } else if (a.state == kSmeter && (a.subState == 1 || a.subState == 3)) {
    ++a.subState;
  }
}

void indAdjustProcedures::SmeterPoll() {
  dst_AdjustState& a = s_.Adjust();
  if (a.state != kSmeter || !s_.Idle()) return;
  cmcEeprom& w = s_.Working();
  switch (a.subState) {
    // Sub-states 1 and 3 read the S-meter input again on every idle poll, so the level follows the
    // signal until Enter. Sub-states 2 and 4 store the level last read and advance only when the
    // store is accepted.
    case 1:
      s_.SendAdjustCommand(indAdjustSequencer::kReadAd, kSmeterChannel, D::Working(kS3Level), true);
      break;
    case 2:
      if (s_.SendAdjustCommand(indAdjustSequencer::kStoreS3, w.GetByte(kS3Level), D::Working(kS3Level), false))
        a.subState = 3;
      break;
    case 3:
      s_.SendAdjustCommand(indAdjustSequencer::kReadAd, kSmeterChannel, D::Working(kS1Level), true);
      break;
    case 4:
      if (s_.SendAdjustCommand(indAdjustSequencer::kStoreS1, w.GetByte(kS1Level), D::Working(kS1Level), false)) {
        a.state = 0;
        a.subState = 0;
      }
      break;
    default:
      break;
  }
}

/*
 * Runs the adjustment's radio exchanges one at a time through the clone manager. Single commands,
 * command tables and sweeps each start by recording the pending exchange in current_. The driver's
 * completion lands in Done, which confirms the sent bytes into the mirror image, stores any answer
 * where the exchange's destination says, and runs its follow-up. Working holds what the user set,
 * the mirror what the radio is known to hold, and live_ marks the bytes sent to the radio so that
 * Abort can put them back to the mirror. Nothing starts unless Idle holds.
 */
#include "adjust/indAdjustSequencer.h"

#include <algorithm>
#include <cmath>

#include "adjust/indAdjustChannels.h"
#include "adjust/indTrackingFit.h"
#include "clone/dst_AdjustState.h"
#include "clone/imcAdjustMap.h"
#include "clone/indCloneMan.h"
#include "image/cmcEeprom.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"

namespace {

namespace M = imcAdjustMap;

constexpr uint8_t kAfterRead = dst_AdjustState::kAfterAdjustRead;
constexpr int kBpfA = 0x54;
constexpr int kBpfB = 0x55;
// Item codes of the two filter bytes, and of the receive and transmit LVA bytes that loops A and B
// drive.
constexpr int kItemBpfA = 19;
constexpr int kItemBpfB = 20;
constexpr int kItemRxLva = 6;
constexpr int kItemTxLva = 7;
// Where the all-channels filter search starts: the B byte is set to this before the first sweep.
constexpr uint8_t kBpfAllStart = 100;
// The captured S-meter levels.
constexpr int kS1Level = 0xA9;
constexpr int kS3Level = 0xAA;
// The modulation bytes the ratio values are derived from after an adjustment read.
constexpr int kModNarrow = 0x66;
constexpr int kModWide = 0x62;
constexpr int kModMiddle = 0x6A;
// The bisection targets: the low and high point's of each procedure, and the searches'.
constexpr int kTargetLowA = 0x5E, kTargetHighA = 0xBE, kTargetA = 0xAE;
constexpr int kTargetLowB = 0x5F, kTargetHighB = 0xBF, kTargetB = 0xAF;

// The byte times 64 over the divisor, rounded half up and clamped to 0-255. For example, 48 over a
// narrow byte of 96 gives 32. A narrow byte of 0 makes the divisor 0.1, so any nonzero byte then
// gives 255.
uint8_t Ratio(int byte, double divisor) {
  return static_cast<uint8_t>(std::clamp(std::trunc(byte * 64 / divisor + 0.5), 0.0, 255.0));
}

}  // namespace

indAdjustSequencer::indAdjustSequencer(const Services& services) : s_(services) {}

// A completion that arrives during destruction returns from Done at once, without touching any
// state.
indAdjustSequencer::~indAdjustSequencer() { closing_ = true; }

// False without a clone manager, so nothing starts then.
bool indAdjustSequencer::Idle() const { return s_.clone && !s_.clone->IsBusy() && !s_.clone->IsCommandPending(); }

// The radio byte that a command without an answer changes. Item commands give their item's byte,
// the two stores give the S-meter levels, and a value write gives the address last confirmed by an
// address write. Every other command gives -1.
int indAdjustSequencer::RadioByteOf(int code, int parameter) const {
  if (code >= M::kFirstItem && code <= M::kLastItem) return M::ItemAddress(code);
  if (code == kStoreS1) return kS1Level;
  if (code == kStoreS3) return kS3Level;
  if (code == kWriteValue) return radioWriteAddress_;
  (void)parameter;
  return -1;
}

// ---- starting exchanges ----

bool indAdjustSequencer::SendAdjustCommand(int code, int parameter, Destination destination, bool answer,
                                           std::function<void()> then) {
  if (!Idle()) return false;
  Exchange e;
  e.destination = destination;
  e.answer = answer;
  e.parameter = static_cast<uint8_t>(parameter);
  e.then = std::move(then);
  // Commands with an answer record no radio byte, write address or channel.
  if (!answer) {
    const int address = RadioByteOf(code, parameter);
    if (address >= 0) e.radioBytes.push_back({address, e.parameter});
    if (code == kWriteAddress) e.writeAddress = e.parameter;
    if (code == kSelectChannel) e.channel = e.parameter;
  }
  // Single commands run with both model codes 0; the tables and sweeps use the main model code.
  s_.clone->SetModelCodes(0, 0);
  return StartSingle(std::move(e), code);
}

bool indAdjustSequencer::StartSingle(Exchange exchange, int code) {
  // Marked live before the start, so a failure restores these bytes in Abort.
  for (const Pair& p : exchange.radioBytes) live_.set(static_cast<size_t>(p.address));
  const bool answer = exchange.answer;
  const uint8_t parameter = exchange.parameter;
  current_ = std::move(exchange);
  // answer_ receives the radio's answer only when the exchange expects one.
  answer_ = 0;
  s_.clone->SetSingleCommand(code, parameter, answer ? &answer_ : nullptr);
  running_ = true;
  if (!s_.clone->AdjustSingle(&DoneThunk, this)) running_ = false;
  return running_;
}

// Each byte costs two commands, address then value, and the working image changes at once. The
// exchange's write address becomes the last byte's, which is where the radio points afterwards.
// Addresses outside 0-0xFF are ignored.
void indAdjustSequencer::Table::Byte(cmcEeprom& working, int address, uint8_t value) {
  if (address < 0 || address > 0xFF) return;
  working.SetByte(address, value);
  Command(kWriteAddress, static_cast<uint8_t>(address));
  Command(kWriteValue, value);
  exchange.radioBytes.push_back({address, value});
  exchange.writeAddress = address;
}

void indAdjustSequencer::Select(Table& table, int channel, bool select) {
  if (!select) return;
  table.Command(kSelectChannel, static_cast<uint8_t>(channel));
  table.exchange.channel = channel;
  // currentChannel follows the request at once; secondChannel changes only when Done confirms it.
  currentChannel = channel;
}

bool indAdjustSequencer::StartSequence(Table table) {
  if (!Idle() || table.entries.empty()) return false;
  // The table points at its parameters: they stay put until the sequence has ended.
  parameters_.clear();
  for (const Table::Entry& entry : table.entries) parameters_.push_back(entry.parameter);
  commands_.clear();
  // Every parameter is copied before any pointer is taken. Filling parameters_ while taking
  // pointers could move its storage and leave the earlier pointers dangling.
  for (size_t i = 0; i < table.entries.size(); ++i)
    commands_.push_back({table.entries[i].code, &parameters_[i], table.entries[i].answer});
  // The empty entry ends the table.
  commands_.push_back({});
  table.exchange.sequence = true;
  for (const Pair& p : table.exchange.radioBytes) live_.set(static_cast<size_t>(p.address));
  current_ = std::move(table.exchange);
  s_.clone->SetCommandTable(commands_);
  running_ = true;
  if (!s_.clone->AdjustSequence(&DoneThunk, this)) running_ = false;
  return running_;
}

// ---- completion ----

void indAdjustSequencer::DoneThunk(void* self, dst_CDrv_Result& result) {
  static_cast<indAdjustSequencer*>(self)->Done(result);
}

void indAdjustSequencer::Done(dst_CDrv_Result& result) {
  running_ = false;
  // current_ is emptied before the follow-up runs, because the follow-up may start the next
  // exchange.
  Exchange e = std::move(current_);
  current_ = Exchange();
  if (closing_) return;
  // The measurements the radio answered during a sweep confirm the settings before them.
  if (e.sweptAddress >= 0) s_.mirror.SetByte(e.sweptAddress, s_.working.GetByte(e.sweptAddress));
  // On failure no byte is confirmed and the follow-up does not run.
  if (result.code != dst_CDrv_Result::kSuccess) {
    Abort();
    return;
  }
  for (const Pair& p : e.radioBytes) s_.mirror.SetByte(p.address, p.value);
  if (e.writeAddress >= 0) radioWriteAddress_ = e.writeAddress;
  if (e.channel >= 0) secondChannel = e.channel;
  // An exchange without an answer stores its own parameter at its destination.
  const uint8_t value = e.answer ? answer_ : e.parameter;
  switch (e.destination.kind) {
    case Destination::Kind::kWorking:
      s_.working.SetByte(e.destination.address, value);
      break;
    case Destination::Kind::kMirror:
      s_.mirror.SetByte(e.destination.address, value);
      break;
    case Destination::Kind::kMeasurement:
      measurement = value;
      break;
    case Destination::Kind::kNone:
      break;
  }
  // The readings are replaced only when the whole update succeeded.
  if (e.adUpdate) adReadings = adAnswers_;
  Announce(e.sequence || e.adUpdate);
  if (e.then) e.then();
}

void indAdjustSequencer::Announce(bool sequence) {
  // The A/D window is redrawn synchronously, only after tables or updates and only while it is
  // open. The live cells refresh later through a posted event after every exchange.
  if (sequence && adView) s_.events.Send(kEvAdWinRefresh);
  s_.events.Post(kEvRefreshLiveCells);
}

void indAdjustSequencer::Abort() {
  dst_AdjustState& a = s_.adjust;
  // The point tuned now shows what the radio was last given for it.
  const int point = CurrentPoint();
  const int address = CurrentPointAddress();
  if (point >= 0 && address >= 0) pointValues[static_cast<size_t>(point)] = s_.mirror.GetByte(address);
  a.state = dst_AdjustState::kIdle;
  a.subState = 0;
  a.itemSelector = dst_AdjustState::kSelectNone;
  a.allChannels = false;
  pointFrequencies.fill(0);
  for (indBisection& loop : loops) loop.Abandon();
  activeLoop = kNoLoop;
  livePhase_ = 0;
  // -1 matches no address, so a pending value write sends its address again first.
  radioWriteAddress_ = -1;
  // Every live byte in working goes back to the mirror's value, so the sheet shows what the radio
  // holds.
  for (size_t address = 0; address < live_.size(); ++address)
    if (live_.test(address))
      s_.working.SetByte(static_cast<int>(address), s_.mirror.GetByte(static_cast<int>(address)));
  Announce(true);
}

// ---- live writes ----

void indAdjustSequencer::LiveWriteItem(int item) {
  const int address = M::ItemAddress(item);
  if (address < 0) return;
  // The byte is marked live even when nothing is sent.
  live_.set(static_cast<size_t>(address));
  if (!s_.dataPresent) return;
  const uint8_t value = s_.working.GetByte(address);
  // Sent only when working differs from the mirror; a busy sequencer refuses it, and nothing is
  // kept for later here.
  if (value != s_.mirror.GetByte(address)) SendAdjustCommand(item, value, Destination::Mirror(address), false);
}

void indAdjustSequencer::LiveWriteByte(int address) {
  // Command 64 carries one byte: a higher address would reach another byte of the radio.
  if (address < 0 || address > 0xFF) return;
  live_.set(static_cast<size_t>(address));
  if (!s_.dataPresent || !Idle()) return;
  // Each idle call sends at most one of the two commands. Example: working 5 and mirror 3 at 0x30.
  // The first call enters phase 1 and sends the address, ending in phase 2. The next call sends
  // the value, ending in phase 0, and Done confirms 5 into the mirror at 0x30.
  if (livePhase_ == 0 && s_.working.GetByte(address) != s_.mirror.GetByte(address)) {
    liveAddress_ = address;
    liveValue_ = s_.working.GetByte(address);
    livePhase_ = 1;
  }
  // Another exchange may have moved the radio's write address since the 64 went out.
  if (livePhase_ == 2 && radioWriteAddress_ != liveAddress_) livePhase_ = 1;
  if (livePhase_ == 1) {
    if (SendAdjustCommand(kWriteAddress, liveAddress_, Destination::None(), false)) livePhase_ = 2;
  } else if (livePhase_ == 2) {
    if (SendAdjustCommand(kWriteValue, liveValue_, Destination::None(), false)) livePhase_ = 0;
  }
}

bool indAdjustSequencer::WriteByte(int address, uint8_t value, int channel, bool select) {
  const Pair pair{address, value};
  return WritePairs({&pair, 1}, channel, select);
}

bool indAdjustSequencer::WritePairs(std::span<const Pair> pairs, int channel, bool select) {
  if (!Idle()) return false;
  Table table;
  for (const Pair& p : pairs)
    if (p.address != 0) table.Byte(s_.working, p.address, p.value);
  Select(table, channel, select);
  s_.clone->SetModelCodes(s_.mainModelCode, 0);
  return StartSequence(std::move(table));
}

// ---- tracking ----

bool indAdjustSequencer::StartTracking(int type, int channel, bool select) {
  const M::Tracking* t = M::TrackingOf(type);
  if (!t) return false;
  // Q and S are cleared, and V gets point 0's value.
  const Pair pairs[] = {{t->q, 0}, {t->s, 0}, {t->v, pointValues[0]}};
  return WritePairs(pairs, channel, select);
}

bool indAdjustSequencer::FinishTracking(int type, int channel, bool select) {
  const M::Tracking* t = M::TrackingOf(type);
  if (!t) return false;
  const uint32_t frequencies[3] = {pointFrequencies[0], pointFrequencies[1], pointFrequencies[2]};
  const uint8_t values[3] = {pointValues[0], pointValues[1], pointValues[2]};
  // Besides the three points, the fit takes the base frequency word and the bytes that follow S
  // and Q; V is then written together with its two copies.
  const indTrackingFit fit = indTrackingFit::Fit(frequencies, values, s_.working.GetWord(M::kBaseFrequency),
                                                 s_.working.GetByte(t->s + 1), s_.working.GetByte(t->q + 1));
  const Pair pairs[] = {{t->q, static_cast<uint8_t>(fit.q)},
                        {t->s, static_cast<uint8_t>(fit.s)},
                        {t->v, fit.v},
                        {t->copy1, fit.v},
                        {t->copy2, fit.v}};
  return WritePairs(pairs, channel, select);
}

bool indAdjustSequencer::ResetBpfCurves(int channel) {
  if (!Idle()) return false;
  Table table;
  // All six band-pass bytes are cleared, then the channel is selected.
  for (int address : {0xD2, 0xD0, kBpfA, 0xD6, 0xD4, kBpfB}) table.Byte(s_.working, address, 0);
  Select(table, channel, true);
  s_.clone->SetModelCodes(s_.mainModelCode, 0);
  return StartSequence(std::move(table));
}

// ---- A/D readings and the adjustment read ----

bool indAdjustSequencer::AdUpdate() {
  if (!Idle()) return false;
  Table table;
  // One read per reading, each answering into its own slot of adAnswers_, which Done copies into
  // adReadings on success.
  for (int i = 0; i < kAdReadings; ++i)
    table.Command(kReadAd, kAdParameters[static_cast<size_t>(i)], &adAnswers_[static_cast<size_t>(i)]);
  table.exchange.adUpdate = true;
  s_.clone->SetModelCodes(0, 0);
  return StartSequence(std::move(table));
}

void indAdjustSequencer::EnterAdjustment() {
  dst_AdjustState& a = s_.adjust;
  // Only from the pending read state. The state moves on before the mode command goes out, so a
  // refused command still leaves the after-read state set.
  if (a.state != kReadPending || !s_.clone) return;
  s_.clone->TakeEchoPresent();
  for (indBisection& loop : loops) loop.ClearFailed();
  s_.clone->SetRememberedSpeed(indCloneMan::kSpeedUnknown);
  a.state = kAfterRead;
  SendAdjustCommand(kAdjustMode, 1, Destination::None(), false);
}

void indAdjustSequencer::AfterAdjustRead() {
  dst_AdjustState& a = s_.adjust;
  if (a.state != kAfterRead) return;
  // Idle first, so this runs once per adjustment read.
  a.state = dst_AdjustState::kIdle;
  currentChannel = indAdjustChannels(s_.working, ChannelKind()).FirstQualifying();
  const int narrow = s_.working.GetByte(kModNarrow);
  const double divisor = narrow != 0 ? narrow : 0.1;
  ratios[0] = Ratio(s_.working.GetByte(kModWide), divisor);
  ratios[1] = Ratio(s_.working.GetByte(kModMiddle), divisor);
  Table table;
  Select(table, currentChannel, true);
  s_.clone->SetModelCodes(s_.mainModelCode, 0);
  StartSequence(std::move(table));
}

void indAdjustSequencer::SequencerStep() {
  // At most one exchange starts per step: the after-read work first, then loop A, then loop B,
  // each only if the sequencer is still idle.
  if (!s_.dataPresent || !Idle()) return;
  AfterAdjustRead();
  if (Idle()) StepLoop(kLoopA);
  if (Idle()) StepLoop(kLoopB);
}

// ---- bisections ----

int indAdjustSequencer::BisectionTarget(uint8_t loop) const {
  const dst_AdjustState& a = s_.adjust;
  // Loop A belongs to type 22 and loop B to type 23. A loop uses its low target while its own
  // procedure is in sub-state 1, its high target in sub-state 3, and the plain search target
  // otherwise.
  const bool a22 = loop == kLoopA;
  const bool own = a.state == (a22 ? 22 : 23);
  if (own && a.subState == 1) return a22 ? kTargetLowA : kTargetLowB;
  if (own && a.subState == 3) return a22 ? kTargetHighA : kTargetHighB;
  return a22 ? kTargetA : kTargetB;
}

int indAdjustSequencer::CurrentPoint() const {
  const int state = s_.adjust.state;
  const int sub = s_.adjust.subState;
  // Types 16-19: sub-states 1, 2 and 3 or more give points 0, 1 and 2. Types 22-23: sub-state 1
  // gives point 0, 3 or more give 2, and 2 gives none. Type 24: sub-states 1-6 give points 0-5.
  if (state >= 16 && state <= 19) return sub >= 1 ? std::min(sub, 3) - 1 : -1;
  if (state == 22 || state == 23) return sub == 1 ? 0 : sub >= 3 ? 2 : -1;
  if (state == 24) return sub >= 1 && sub <= 6 ? sub - 1 : -1;
  return -1;
}

int indAdjustSequencer::CurrentPointAddress() const {
  const int state = s_.adjust.state;
  const int point = CurrentPoint();
  if (point < 0) return -1;
  // Type 24's even points are the kBpfB byte and its odd points the kBpfA byte.
  if (state == 24) return point % 2 == 0 ? kBpfB : kBpfA;
  const M::Tracking* t = M::TrackingOf(state);
  return t ? t->v : -1;
}

void indAdjustSequencer::StartBisectionA() { StartBisection(kLoopA); }
void indAdjustSequencer::StartBisectionB() { StartBisection(kLoopB); }

void indAdjustSequencer::StartBisection(uint8_t loop) {
  if (!Idle()) return;
  const int item = loop == kLoopA ? kItemRxLva : kItemTxLva;
  const int address = M::ItemAddress(item);
  indBisection& b = loops[loop];
  // The search starts from the LVA byte's present working value. Its first value is sent at once
  // and goes back into working on success.
  b.Start(s_.working.GetByte(address));
  activeLoop = loop;
  const int point = CurrentPoint();
  if (point >= 0) pointValues[static_cast<size_t>(point)] = b.Value();
  SendAdjustCommand(item, b.Value(), Destination::Working(address), false);
}

void indAdjustSequencer::StepLoop(uint8_t loop) {
  indBisection& b = loops[loop];
  if (activeLoop != loop || !b.Active()) return;
  const int item = loop == kLoopA ? kItemRxLva : kItemTxLva;
  const int address = M::ItemAddress(item);
  const int point = CurrentPoint();
  // The step compares the last measurement with the working byte at the loop's target address.
  switch (b.Step(measurement, s_.working.GetByte(BisectionTarget(loop)))) {
    case indBisection::Action::kNone:
      // The measurement moved the loop on without an exchange: the next event steps it.
      s_.events.Post(kEvRefreshLiveCells);
      break;
    case indBisection::Action::kSend:
      if (point >= 0) pointValues[static_cast<size_t>(point)] = b.Value();
      SendAdjustCommand(item, b.Value(), Destination::Working(address), false);
      break;
    case indBisection::Action::kMeasure:
      SendAdjustCommand(kReadAd, kLevelChannel, Destination::Measurement(), true);
      break;
    case indBisection::Action::kFinish:
      // Clearing activeLoop stops further steps; the final value is still sent once.
      activeLoop = kNoLoop;
      if (point >= 0) pointValues[static_cast<size_t>(point)] = b.Value();
      SendAdjustCommand(item, b.Value(), Destination::Working(address), false);
      break;
  }
}

// ---- band-pass filter searches ----

void indAdjustSequencer::BpfAutoAll() {
  if (!Idle()) return;
  dst_AdjustState& a = s_.adjust;
  a.bpf[0].Clear();
  a.bpf[1].Clear();
  a.itemSelector = dst_AdjustState::kSelectBpfA;
  a.allChannels = true;
  // The B byte is set to 100 and sent first, and its completion starts the A sweep. AfterSweep
  // then chains on to B because allChannels is set.
  s_.working.SetByte(kBpfB, kBpfAllStart);
  SendAdjustCommand(kItemBpfB, kBpfAllStart, Destination::Working(kBpfB), false, [this] { RunSweep(); });
}

void indAdjustSequencer::BpfAutoA() {
  if (!Idle()) return;
  dst_AdjustState& a = s_.adjust;
  a.bpf[0].Clear();
  a.itemSelector = dst_AdjustState::kSelectBpfA;
  a.allChannels = false;
  RunSweep();
}

void indAdjustSequencer::BpfAutoB() {
  if (!Idle()) return;
  dst_AdjustState& a = s_.adjust;
  a.bpf[1].Clear();
  a.itemSelector = dst_AdjustState::kSelectBpfB;
  a.allChannels = false;
  RunSweep();
}

void indAdjustSequencer::RunSweep() {
  if (!Idle()) return;
  Exchange e;
  // A sweep uses no command table. The selector picks the swept byte, and the completion runs
  // AfterSweep.
  e.sweptAddress = s_.adjust.itemSelector == dst_AdjustState::kSelectBpfA ? kBpfA : kBpfB;
  e.then = [this] { AfterSweep(); };
  live_.set(static_cast<size_t>(e.sweptAddress));
  current_ = std::move(e);
  s_.clone->SetModelCodes(s_.mainModelCode, 0);
  running_ = true;
  // A refused start leaves running_ false and is not reported.
  if (!s_.clone->AdjustSweep(&DoneThunk, this)) running_ = false;
}

void indAdjustSequencer::AfterSweep() {
  dst_AdjustState& a = s_.adjust;
  const bool bpfA = a.itemSelector == dst_AdjustState::kSelectBpfA;
  const dst_AdjustState::BpfStats& stats = a.StatsOfSelector();
  // The middle of the plateau of the highest readings.
  const uint8_t value = static_cast<uint8_t>((stats.first + stats.last) / 2);
  const int address = bpfA ? kBpfA : kBpfB;
  // For example, a plateau from 0x40 to 0x50 gives 0x48.
  s_.working.SetByte(address, value);
  Announce(true);
  SendAdjustCommand(bpfA ? kItemBpfA : kItemBpfB, value, Destination::Working(address), false, [this, bpfA] {
    dst_AdjustState& state = s_.adjust;
    // In the all-channels search, the A sweep is followed by the B sweep. Otherwise, or after B,
    // the search ends with no selector.
    if (bpfA && state.allChannels) {
      state.itemSelector = dst_AdjustState::kSelectBpfB;
      RunSweep();
      return;
    }
    state.allChannels = false;
    state.itemSelector = dst_AdjustState::kSelectNone;
  });
}

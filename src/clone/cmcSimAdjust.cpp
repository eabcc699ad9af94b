/*
 * Simulates the radio's answers on the line: bytes the program writes reach TakeIn at once or,
 * when uplinkRate_ is set, a few per timer tick. TakeIn gathers them into frames between kStart
 * and kEnd, and HandleFrame dispatches each frame by type to the info, read, write, data, end and
 * service handlers. The handlers answer through EmitByte, which applies the configured byte
 * faults, then Deliver, which either queues bytes for Read at once or paces them through
 * downlink_. A write session, the password unlock, the silent and hung states and the counters are
 * shared across these calls. Service codes with an installed handler go to it; all others go to
 * RunBuiltInService.
 */
#include "clone/cmcSimAdjust.h"

#include <algorithm>
#include <cmath>

#include "clone/cmcSimRadio.h"
#include "clone/imcAdjustMap.h"
#include "runtime/cmcClock.h"

namespace {

namespace M = imcAdjustMap;

// The frequency every curve of the model is centred on, and the one a radio without
// channels is taken to work at.
constexpr double kCentreMhz = 450.0;
// The half width of a band-pass filter's response, in D/A steps.
constexpr double kFilterWidth = 12.0;
// The S-meter reads kSmeterFloor with both filters far off their peaks and kSmeterFloor +
// kSmeterSpan, 220, with both exactly on them.
constexpr double kSmeterFloor = 20.0;
constexpr double kSmeterSpan = 200.0;
// The fixed inputs: 7.2 V through a 1:3 divider, 25 degrees, the 2.5 V reference.
constexpr double kSupply = 122.0;
constexpr double kTemperature = 96.0;
constexpr double kReference = 128.0;
// What the maker's calibration aims the LVA loops at: 2.35 V.
constexpr double kLevelTarget = 120.0;
// Calibrate writes these exponents beside every slope and curvature byte; Tracked caps any
// exponent byte at kMaxExponent.
constexpr int kSlopeExponent = 10;
constexpr int kCurveExponent = 16;
constexpr int kMaxExponent = 30;
// The adjustment area that Calibrate requires to be blank and then clears to 0.
constexpr int kAreaFirst = 0x50;
constexpr int kAreaLast = 0xDF;
// Calibrate scans channels 1 to kChannels for the lowest receive frequency.
constexpr int kChannels = 40;

// The A/D channels whose reading moves after a setting (the others are fixed inputs).
bool Settles(int channel) { return channel >= cmcSimAdjust::kSquelch && channel != cmcSimAdjust::kAdjusting; }
// Channels 0, 1, 3, 4 and 5 carry noise; the reference and the D/A outputs read steady.
bool Noisy(int channel) { return channel <= cmcSimAdjust::kLevel && channel != cmcSimAdjust::kRef25; }

// Rounds to the nearest step and clamps, so -3 reads 0 and 300 reads 255.
uint8_t ToByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// 1 on the peak, 0.5 at 12 steps off and 0.2 at 24 steps off, the same on either side.
double Response(double error) { return 1.0 / (1.0 + (error / kFilterWidth) * (error / kFilterWidth)); }

}  // namespace

cmcSimAdjust::cmcSimAdjust(cmcSimRadio& radio, const cmcClock* clock) : radio_(radio), clock_(clock) { Install(); }

// An empty handler erases the code at the radio, so later commands with these codes go to its
// built-in service handling.
cmcSimAdjust::~cmcSimAdjust() {
  for (int code : {kSelectChannel, kAdjustMode, kReadAd, kStoreS1, kStoreS3, kWriteAddress, kWriteValue})
    radio_.SetServiceHandler(static_cast<uint8_t>(code), {});
  for (int item = kFirstItem; item <= kLastItem; ++item) radio_.SetServiceHandler(static_cast<uint8_t>(item), {});
}

void cmcSimAdjust::Install() {
  // Only kReadAd sets answered; for every other command the handler returns nullopt and the radio
  // sends no answer frame.
  const auto handler = [this](cmcSimRadio&, const cmcSimRadio::ServiceCommand& command) -> std::optional<uint8_t> {
    Answer answer;
    Take(command.code, command.Parameter(), answer);
    if (!answer.answered) return std::nullopt;
    return answer.value;
  };
  for (int code : {kSelectChannel, kAdjustMode, kReadAd, kStoreS1, kStoreS3, kWriteAddress, kWriteValue})
    radio_.SetServiceHandler(static_cast<uint8_t>(code), handler);
  for (int item = kFirstItem; item <= kLastItem; ++item) radio_.SetServiceHandler(static_cast<uint8_t>(item), handler);
}

void cmcSimAdjust::SetSeed(uint32_t seed) {
  seed_ = seed;
  noise_ = seed;
}

void cmcSimAdjust::Take(uint8_t code, int parameter, Answer& answer) {
  // A payload that is not exactly two hex digits gives -1, and the command is dropped, the mode
  // switch included.
  if (parameter < 0) return;
  if (code == kReadAd) {
    answer = {true, Reading(parameter)};
    return;
  }
  if (code == kAdjustMode) {
    adjustMode_ = parameter == 1;
    return;
  }
  // Outside adjustment mode the radio keeps its tuning to itself.
  if (!adjustMode_) return;
  const uint8_t value = static_cast<uint8_t>(parameter);
  if (code == kSelectChannel) {
    SelectChannel(parameter);
  } else if (code >= kFirstItem && code <= kLastItem) {
    // Items 6 and 7 also choose which LVA the level detector follows, the one set last.
    if (code == 6 || code == 7) levelItem_ = code;
    SetByte(M::ItemAddress(code), value);
  } else if (code == kStoreS1) {
    SetByte(0xA9, value);
  } else if (code == kStoreS3) {
    SetByte(0xAA, value);
  } else if (code == kWriteAddress) {
    // Command 64 only latches the address, and the next 65 writes there; the address is one byte,
    // so it reaches only 0x00-0xFF.
    writeAddress_ = value;
  } else if (code == kWriteValue) {
    SetByte(writeAddress_, value);
  }
}

void cmcSimAdjust::SelectChannel(int channel) {
  // Settling starts before the channel changes, so from_ holds the readings at the old channel.
  BeginSettling();
  channel_ = channel;
  // Without channels both frequencies stay 0, and Mhz then uses kCentreMhz instead.
  rxHz_ = channels_ ? channels_(channel, false) : 0;
  txHz_ = channels_ ? channels_(channel, true) : 0;
}

void cmcSimAdjust::SetByte(int address, uint8_t value) {
  // As in SelectChannel, from_ is taken from the targets before the byte changes.
  BeginSettling();
  radio_.Image().SetByte(address, value);
}

uint8_t cmcSimAdjust::Byte(int address) const { return radio_.Image().GetByte(address); }

uint32_t cmcSimAdjust::NowMs() const { return clock_ ? clock_->NowMs() : 0; }

void cmcSimAdjust::BeginSettling() {
  // Without a clock, or with no settle time, this never sets settling_, so readings jump straight
  // to their targets.
  if (!clock_ || settleMs_ <= 0) return;
  const uint32_t now = NowMs();
  // done is how far a running settle has got; from_ moves that fraction toward the old target, so
  // a reading caught midway restarts from where it stood. Example: from 100 toward 200 with 2 of 5
  // ms gone gives done 0.4 and a new start of 140.
  const double done = settling_ ? std::min(1.0, static_cast<double>(now - settleStart_) / settleMs_) : 1.0;
  for (int ch = 0; ch < static_cast<int>(std::size(from_)); ++ch)
    if (Settles(ch)) from_[ch] = from_[ch] + (Target(ch) - from_[ch]) * done;
  settleStart_ = now;
  settling_ = true;
}

int cmcSimAdjust::Noise() {
  if (seed_ == 0) return 0;
  // xorshift32: the same seed gives the same readings in the same order.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // Gives -1, 0 or +1 steps.
  return static_cast<int>(noise_ % 3) - 1;
}

uint8_t cmcSimAdjust::Reading(int channel) {
  // Within settleMs_ of settleStart_ the reading lies on the straight line from from_ to the
  // target: from 140 toward 200, 1 of 5 ms in, it reads 152.
  double value = Target(channel);
  if (settling_ && Settles(channel)) {
    // Unsigned subtraction keeps elapsed right across a wrap of the millisecond clock.
    const uint32_t elapsed = NowMs() - settleStart_;
    if (elapsed < static_cast<uint32_t>(settleMs_))
      value = from_[channel] + (value - from_[channel]) * elapsed / settleMs_;
  }
  if (Noisy(channel)) value += Noise();
  return ToByte(value);
}

double cmcSimAdjust::Mhz(bool transmit) const {
  const uint32_t hz = transmit ? txHz_ : rxHz_;
  if (!channels_) return kCentreMhz;
  return hz / 1e6;
}

double cmcSimAdjust::Tracked(int v, int s, int q, bool transmit) const {
  const uint32_t hz = transmit ? txHz_ : rxHz_;
  // The base is a big-endian count of 100 kHz steps, and x is the channel's distance above it in
  // those steps, 0 below it. Example: base 4500 and a 456.5 MHz channel give x = 65, and a slope
  // byte of 16 with exponent 10 adds 16/1024 × 65 ≈ 1.02 steps.
  const int base = Byte(M::kBaseFrequency) << 8 | Byte(M::kBaseFrequency + 1);
  const double x = std::max(0, static_cast<int>(hz / 100000) - base);
  const int eS = std::min<int>(Byte(s + 1), kMaxExponent);
  const int eQ = std::min<int>(Byte(q + 1), kMaxExponent);
  // Slope and curvature bytes are signed; each is divided by 2 to the power of the byte after it.
  const double slope = static_cast<int8_t>(Byte(s)) / std::ldexp(1.0, eS);
  const double curve = static_cast<int8_t>(Byte(q)) / std::ldexp(1.0, eQ);
  return std::clamp(Byte(v) + slope * x + curve * x * x, 0.0, 255.0);
}

double cmcSimAdjust::PeakT1(double mhz) {
  const double d = mhz - kCentreMhz;
  // At 460 MHz the peak is 100 + 12 - 1 = 111 steps.
  return 100.0 + 1.2 * d - 0.01 * d * d;
}

double cmcSimAdjust::PeakT2(double mhz) {
  const double d = mhz - kCentreMhz;
  return 120.0 + 1.0 * d - 0.008 * d * d;
}

// At 450 MHz an LVA of 150 gives 30 + 90 = 120, the calibration target.
double cmcSimAdjust::RxLevel(double mhz, double lva) { return 30.0 + 0.5 * (mhz - kCentreMhz) + 0.6 * lva; }

double cmcSimAdjust::TxLevel(double mhz, double lva) { return 20.0 + 0.8 * (mhz - kCentreMhz) + 0.7 * lva; }

double cmcSimAdjust::Smeter() const {
  // Both filters are scored against the transmit frequency.
  const double mhz = Mhz(true);
  const double t1 = Target(kDaT1);
  const double t2 = Target(kDaT2);
  // Both filters on their peaks give 220; one of them 12 steps off gives 20 + 100 = 120.
  return kSmeterFloor + kSmeterSpan * Response(t1 - PeakT1(mhz)) * Response(t2 - PeakT2(mhz));
}

double cmcSimAdjust::Level() const {
  if (levelItem_ == 7) return TxLevel(Mhz(true), Target(kDaTxLva));
  return RxLevel(Mhz(false), Target(kDaRxLva));
}

uint8_t cmcSimAdjust::Target(int channel) const {
  // The item number passed to TrackingOf picks the v, s and q addresses and whether the transmit
  // frequency is used.
  const auto tracked = [this](int type) {
    const M::Tracking& t = *M::TrackingOf(type);
    return Tracked(t.v, t.s, t.q, t.transmit);
  };
  double v = 0;
  switch (channel) {
    case kVin:
      v = kSupply;
      break;
    case kTemps:
      v = kTemperature;
      break;
    case kRef25:
      v = kReference;
      break;
    case kSquelch:
      // The squelch detector falls as the S-meter rises: an S-meter of 220 reads 68.
      v = 200.0 - 0.6 * Smeter();
      break;
    case kSmeter:
      v = Smeter();
      break;
    case kLevel:
      v = Level();
      break;
    case kDaT1:
      v = tracked(20);
      break;
    case kDaT2:
      v = tracked(21);
      break;
    case kDaRef:
      v = Byte(0x53);
      break;
    case kDaBal:
      v = tracked(17);
      break;
    case kDaDev:
      v = tracked(18);
      break;
    case kDaCtcs:
      v = tracked(19);
      break;
    case kDaSql:
      v = Byte(0xAD);
      break;
    case kDaTxLva:
      v = tracked(23);
      break;
    case kDaRxLva:
      v = tracked(22);
      break;
    case kDaPower:
      v = tracked(16);
      break;
    case kDaPowerL2:
      v = Byte(0xA7);
      break;
    case kDaPowerL1:
      v = Byte(0xA6);
      break;
    case kAdjusting:
      v = adjustMode_ ? 1 : 0;
      break;
    default:
      v = 0;
      break;
  }
  return ToByte(v);
}

bool cmcSimAdjust::Calibrate() {
  // Any byte other than 0x00 or 0xFF in the area means the radio already carries a calibration,
  // and nothing is written.
  for (int a = kAreaFirst; a <= kAreaLast; ++a)
    if (Byte(a) != 0 && Byte(a) != 0xFF) return false;
  double lowest = 0;
  // lowest is the lowest receive frequency in MHz among the channels in use; without channels, or
  // with none in use, it becomes 450 MHz.
  for (int ch = 1; channels_ && ch <= kChannels; ++ch) {
    const uint32_t hz = channels_(ch, false);
    if (hz != 0 && (lowest == 0 || hz / 1e6 < lowest)) lowest = hz / 1e6;
  }
  if (lowest == 0) lowest = kCentreMhz;
  // The 10 MHz step at or below the lowest channel, in units of 100 kHz.
  const int base = static_cast<int>(lowest / 10.0) * 100;
  const double baseMhz = base / 10.0;
  cmcEeprom& image = radio_.Image();
  for (int a = kAreaFirst; a <= kAreaLast; ++a) image.SetByte(a, 0);
  image.SetByte(M::kBaseFrequency, static_cast<uint8_t>(base >> 8));
  image.SetByte(M::kBaseFrequency + 1, static_cast<uint8_t>(base));
  for (const M::Tracking& t : M::kTracking) {
    // The slope and curvature bytes stay 0 from the clear above, so every tracking curve is flat.
    image.SetByte(t.s + 1, kSlopeExponent);
    image.SetByte(t.q + 1, kCurveExponent);
  }
  // The LVA entries are chosen so the level detector reads kLevelTarget at the base frequency: at
  // 450 MHz the receive value is (120 - 30) / 0.6 = 150, and the transmit value is (120 - 20) /
  // 0.7, rounded to 143.
  const struct {
    int address;
    double value;
  } kValues[] = {
      {0x53, 128},
      {0x54, PeakT1(baseMhz)},
      {0x55, PeakT2(baseMhz)},
      {0x5A, 120},
      {0x5B, 100},
      {0x5C, (kLevelTarget - RxLevel(baseMhz, 0)) / 0.6},
      {0x5D, (kLevelTarget - TxLevel(baseMhz, 0)) / 0.7},
      {0x5E, kLevelTarget},
      {0x5F, kLevelTarget},
      {0x61, 100},
      {0x62, 120},
      {0x63, 128},
      {0x65, 100},
      {0x66, 120},
      {0x67, 128},
      {0x69, 100},
      {0x6A, 120},
      {0x6B, 128},
      {0x85, 200},
      {0x87, 128},
      {0x88, 40},
      {0xA6, 100},
      {0xA7, 150},
      {0xA8, 200},
      {0xA9, 40},
      {0xAA, 120},
      {0xAD, 100},
      {0xAE, kLevelTarget},
      {0xAF, kLevelTarget},
      {0xBC, 128},
      {0xBE, kLevelTarget},
      {0xBF, kLevelTarget},
  };
  for (const auto& [address, value] : kValues) image.SetByte(address, ToByte(value));
  return true;
}

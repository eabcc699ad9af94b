#pragma once
// `cmcSimAdjust`, the simulated radio's adjustment side: it takes the service commands
// a technician's program sends in adjustment (working channel, adjustment mode, the
// A/D readings, the item settings 5-20, the two captured S-meter levels, the byte
// writes 64/65) and answers the A/D readings from a documented, deterministic model of
// the radio: its D/A outputs follow the tuning bytes in its memory through their
// frequency-tracking curves, the S-meter peaks where both band-pass filters sit on the
// channel's filter peaks, the level detector is linear in the LVA setting, readings
// settle over a few milliseconds after a setting and carry a little seeded noise.
// The model's formulas are in README.md ("Simulated radios"); this file is their code.
#include <cstdint>
#include <functional>

class cmcClock;
class cmcSimRadio;

class cmcSimAdjust {
 public:
  // The working channel's frequencies: channel n (1 upward) of the radio's memory, in
  // Hz, 0 when it is not in use.
  using Channels = std::function<uint32_t(int channel, bool transmit)>;

  // The service commands the model takes.
  static constexpr uint8_t kSelectChannel = 0;
  static constexpr uint8_t kAdjustMode = 2;
  static constexpr uint8_t kReadAd = 3;
  static constexpr uint8_t kFirstItem = 5;
  static constexpr uint8_t kLastItem = 20;
  static constexpr uint8_t kStoreS1 = 21;
  static constexpr uint8_t kStoreS3 = 22;
  static constexpr uint8_t kWriteAddress = 64;
  static constexpr uint8_t kWriteValue = 65;

  // A/D channels of the model (the parameter of command 3).
  enum AdChannel : int {
    kVin = 0,      // supply voltage
    kTemps = 1,    // temperature sensor
    kRef25 = 2,    // the 2.5 V reference
    kSquelch = 3,  // squelch noise detector
    kSmeter = 4,   // S-meter
    kLevel = 5,    // the level detector the LVA searches drive
    kDaT1 = 8,     // D/A outputs, as the radio drives them at the working channel
    kDaT2 = 9,
    kDaRef = 10,
    kDaBal = 11,
    kDaDev = 12,
    kDaCtcs = 13,
    kDaSql = 14,
    kDaTxLva = 15,
    kDaRxLva = 16,
    kDaPower = 17,
    kDaPowerL2 = 18,
    kDaPowerL1 = 19,
    kAdjusting = 32,  // 1 in adjustment mode, else 0
  };

  // How long a reading takes to follow a setting: it moves linearly from where it
  // was to its new value over this time.
  static constexpr int kDefaultSettleMs = 5;

  // Installs itself as the radio's handler of the commands above. The radio and the
  // clock (none: readings settle at once) must outlive it.
  cmcSimAdjust(cmcSimRadio& radio, const cmcClock* clock);
  ~cmcSimAdjust();
  cmcSimAdjust(const cmcSimAdjust&) = delete;
  cmcSimAdjust& operator=(const cmcSimAdjust&) = delete;

  // Without channels every channel reads as 450 MHz.
  void SetChannels(Channels channels) { channels_ = std::move(channels); }
  // The noise generator restarts from the seed (1 by default; 0 turns the noise off).
  void SetSeed(uint32_t seed);
  void SetSettleMs(int ms) { settleMs_ = ms; }

  // Gives a radio whose adjustment area (0x50-0xDF) is blank the maker's calibration:
  // the base frequency at the 10 MHz step below its lowest channel, the band-pass
  // filters and LVA levels right for that frequency, flat tracking curves (slope and
  // curvature 0, exponents 10 and 16) and mid-scale values elsewhere. True when done.
  bool Calibrate();

  bool AdjustMode() const { return adjustMode_; }
  int Channel() const { return channel_; }
  // The reading command 3 answers now (consumes noise), and the settled value without
  // noise that it is moving to.
  uint8_t Reading(int adChannel);
  uint8_t Target(int adChannel) const;

  // The model's curves at a frequency in MHz: the filter peaks (in D/A steps) and the
  // level detector for an LVA setting.
  static double PeakT1(double mhz);
  static double PeakT2(double mhz);
  static double RxLevel(double mhz, double lva);
  static double TxLevel(double mhz, double lva);

 private:
  struct Answer {
    bool answered = false;
    uint8_t value = 0;
  };
  void Install();
  void Take(uint8_t code, int parameter, Answer& answer);
  void SelectChannel(int channel);
  // A setting changes: the readings start moving from where they are.
  void BeginSettling();
  void SetByte(int address, uint8_t value);
  uint8_t Byte(int address) const;
  // The tracked value of an item at the working channel: base value, slope and
  // curvature with their exponents at the channel's distance from the base frequency.
  double Tracked(int vAddress, int sAddress, int qAddress, bool transmit) const;
  double Mhz(bool transmit) const;
  double Smeter() const;
  double Level() const;
  int Noise();
  uint32_t NowMs() const;

  cmcSimRadio& radio_;
  const cmcClock* clock_;
  Channels channels_;
  bool adjustMode_ = false;
  int channel_ = 1;
  uint32_t rxHz_ = 0;
  uint32_t txHz_ = 0;
  int writeAddress_ = 0;
  // The LVA the level detector follows: item 6 (receive) or 7 (transmit), the last set.
  uint8_t levelItem_ = 6;
  uint32_t seed_ = 1;
  uint32_t noise_ = 1;
  int settleMs_ = kDefaultSettleMs;
  uint32_t settleStart_ = 0;
  bool settling_ = false;
  double from_[33] = {};
};

#pragma once
// `indAdjustSequencer`, the model controller's adjustment sequencer: after an
// adjustment read it sends each change of an adjustment value to the radio at once
// (an item of its own, or a byte through the 64/65 address and value commands), reads
// the A/D values, runs the bisections that drive an LVA value to a target reading,
// sweeps the band-pass filters, and fits and sends the tracking curves, all through the
// clone manager, one exchange at a time, advanced by events and exchange completions.
// The radio mirror image holds what the radio has confirmed: a byte is entered there
// when the exchange that sets it succeeds. When an adjustment exchange fails, the
// running procedure ends and every byte the sequencer sends live is put back in the
// working image as the radio mirror holds it, so nothing the radio never received is
// shown as set, and nothing is sent again by itself.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "adjust/indBisection.h"
#include "clone/imcCloneDrv.h"

class cmcEeprom;
class cmcEvMan;
class indCloneMan;
struct dst_AdjustState;
struct dst_CDrv_Result;

class indAdjustSequencer {
 public:
  // Service commands.
  static constexpr int kSelectChannel = 0;
  static constexpr int kAdjustMode = 2;
  static constexpr int kReadAd = 3;
  static constexpr int kStoreS1 = 21;
  static constexpr int kStoreS3 = 22;
  static constexpr int kWriteAddress = 64;
  static constexpr int kWriteValue = 65;
  // The A/D channel the bisections measure.
  static constexpr int kLevelChannel = 5;
  // Adjustment states the sequencer enters besides the drivers' ones.
  static constexpr uint8_t kReadPending = 14;
  static constexpr uint8_t kSmeterCapture = 1;
  // The adjustment area: every byte a live write may address.
  static constexpr int kAreaSize = 0x200;
  // The A/D readings of the A/D window, read in one command sequence.
  static constexpr int kAdReadings = 19;
  static constexpr std::array<uint8_t, kAdReadings> kAdParameters = {0,  1,  2,  3,  4,  5,  8,  9,  10, 11,
                                                                     12, 13, 14, 15, 16, 17, 18, 19, 32};
  // Bisection loops.
  static constexpr uint8_t kLoopA = 0;
  static constexpr uint8_t kLoopB = 1;
  static constexpr uint8_t kNoLoop = 3;

  // What a command without an answer sets once it succeeded, or where an answer goes.
  struct Destination {
    enum class Kind : uint8_t { kNone, kWorking, kMirror, kMeasurement };
    Kind kind = Kind::kNone;
    int address = 0;
    static Destination None() { return {}; }
    static Destination Working(int address) { return {Kind::kWorking, address}; }
    static Destination Mirror(int address) { return {Kind::kMirror, address}; }
    static Destination Measurement() { return {Kind::kMeasurement, 0}; }
  };

  struct Pair {
    int address;
    uint8_t value;
  };

  // None of it is owned; all of it outlives the sequencer. Without a clone manager
  // nothing is ever sent (the cells still show the sequencer's state).
  struct Services {
    indCloneMan* clone;
    cmcEvMan& events;
    cmcEeprom& working;
    cmcEeprom& mirror;
    dst_AdjustState& adjust;
    // An adjustment read has completed: live writes only go to a radio in adjustment.
    const bool& dataPresent;
    // The channel record kind of the model type.
    std::function<int()> channelKind;
    // The radio family's main model code.
    int mainModelCode;
  };

  explicit indAdjustSequencer(const Services& services);
  ~indAdjustSequencer();
  indAdjustSequencer(const indAdjustSequencer&) = delete;
  indAdjustSequencer& operator=(const indAdjustSequencer&) = delete;

  // ---- the state the cells and the procedures read and change ----
  int currentChannel = 1;
  int secondChannel = 1;
  std::array<int, 3> pointChannels{1, 2, 3};
  std::array<uint32_t, 6> pointFrequencies{};
  std::array<uint8_t, 6> pointValues{};
  std::array<uint32_t, 6> savedFrequencies{};
  std::array<uint8_t, 6> savedValues{};
  uint8_t measurement = 0;
  std::array<uint8_t, kAdReadings> adReadings{};
  std::array<uint8_t, 2> ratios{};
  // The A/D display flag: the A/D window is wanted (its completions redraw it).
  bool adView = false;
  indBisection loops[2];
  uint8_t activeLoop = kNoLoop;

  dst_AdjustState& Adjust() { return s_.adjust; }
  const dst_AdjustState& Adjust() const { return s_.adjust; }
  cmcEeprom& Working() { return s_.working; }
  cmcEeprom& Mirror() { return s_.mirror; }
  int ChannelKind() const { return s_.channelKind(); }
  int MainModelCode() const { return s_.mainModelCode; }
  bool HasRadio() const { return s_.clone != nullptr; }

  // A new exchange may start: a clone manager, idle, no command waiting to be sent.
  bool Idle() const;
  // An adjustment read has completed: the radio takes live writes.
  bool Live() const { return s_.dataPresent; }
  // An address the sequencer sends to the radio: a failure puts it back as the radio
  // mirror holds it.
  void MarkLive(int address) {
    if (address >= 0 && address < kAreaSize) live_.set(static_cast<size_t>(address));
  }

  // ---- operations ----
  // One command. With answer the answer byte goes to the destination; without one the
  // destination is set to the parameter once the command succeeded. True when sent.
  bool SendAdjustCommand(int code, int parameter, Destination destination, bool answer,
                         std::function<void()> then = {});
  // Sends item 5-20 when the working byte differs from the radio mirror's.
  void LiveWriteItem(int item);
  // Sends the byte at an address of the adjustment area that differs from the radio
  // mirror's: one call sends its address (64), the next one its value (65).
  void LiveWriteByte(int address);
  // (64 address)(65 value), then (0 channel) when select; the working byte takes the value.
  bool WriteByte(int address, uint8_t value, int channel, bool select);
  // (64, 65) for each pair whose address is not 0, then (0 channel) when select; sent only
  // when it holds an entry. The working bytes take the values.
  bool WritePairs(std::span<const Pair> pairs, int channel, bool select);
  // Flattens a tracked item's curve in the radio (slope and curvature 0) and sets its
  // base value to the first point's, selecting the channel.
  bool StartTracking(int type, int channel, bool select);
  // Fits the parabola through points 0-2 and sends it (types 16-23).
  bool FinishTracking(int type, int channel, bool select);
  // Flattens both band-pass filters' curves and values and selects the channel.
  bool ResetBpfCurves(int channel);
  void StartBisectionA();
  void StartBisectionB();
  void BpfAutoAll();
  void BpfAutoA();
  void BpfAutoB();
  // The 19 A/D readings; nothing while an exchange runs.
  bool AdUpdate();
  // The end of an adjustment read: the radio enters adjustment (command 2 with 1).
  void EnterAdjustment();
  // Run on every event while adjustment data is present: the step after an adjustment
  // read, then one step of each bisection loop.
  void SequencerStep();

  // The target byte a loop drives its reading to: the point's target in sub-state 1
  // and 3 of its procedure (22 for loop A, 23 for loop B), the search target otherwise.
  int BisectionTarget(uint8_t loop) const;
  // The point (0-5) the running procedure tunes now, -1 when none runs.
  int CurrentPoint() const;
  // The byte of the radio the running procedure's current point tunes, -1 for none.
  int CurrentPointAddress() const;
  // Whether an exchange the sequencer started still runs.
  bool Running() const { return running_; }
  // The program is closing: an exchange that ends from now on only unwinds.
  void Close() { closing_ = true; }

 private:
  struct Exchange {
    Destination destination;
    bool answer = false;
    uint8_t parameter = 0;
    // What the radio's memory holds once the exchange succeeded.
    std::vector<Pair> radioBytes;
    // The radio's write address afterwards (-1: unchanged).
    int writeAddress = -1;
    // Events after a sequence: 41 (A/D view on) and 13.
    bool sequence = false;
    bool adUpdate = false;
    // The BPF swept: its byte is confirmed by the measurements answered, even on failure.
    int sweptAddress = -1;
    // The channel the radio works on afterwards (-1: unchanged).
    int channel = -1;
    std::function<void()> then;
  };

  static void DoneThunk(void* self, dst_CDrv_Result& result);
  void Done(dst_CDrv_Result& result);
  // A command table being put together: its entries and what the radio holds afterwards.
  struct Table {
    struct Entry {
      uint8_t code;
      uint8_t parameter;
      uint8_t* answer;
    };
    std::vector<Entry> entries;
    Exchange exchange;
    // (64 address)(65 value); the working byte takes the value at once. Addresses
    // beyond the one-byte reach of command 64 are left out.
    void Byte(cmcEeprom& working, int address, uint8_t value);
    void Command(int code, uint8_t parameter, uint8_t* answer = nullptr) {
      entries.push_back({static_cast<uint8_t>(code), parameter, answer});
    }
  };
  bool StartSingle(Exchange exchange, int code);
  bool StartSequence(Table table);
  void Select(Table& table, int channel, bool select);
  // The radio's memory byte a command sets, -1 for none.
  int RadioByteOf(int code, int parameter) const;
  // An exchange failed: the procedure ends and the live bytes show what the radio has.
  void Abort();
  void AfterAdjustRead();
  void StepLoop(uint8_t loop);
  void StartBisection(uint8_t loop);
  void RunSweep();
  void AfterSweep();
  void Announce(bool sequence);

  Services s_;
  // Addresses the sequencer sends to the radio (put back from the mirror on a failure).
  std::bitset<kAreaSize> live_;
  // The live byte write in progress.
  uint8_t livePhase_ = 0;
  int liveAddress_ = 0;
  uint8_t liveValue_ = 0;
  // The radio's write address as far as the exchanges tell (-1 unknown).
  int radioWriteAddress_ = -1;
  // The running exchange's record and the bytes its commands carry.
  Exchange current_;
  bool running_ = false;
  uint8_t answer_ = 0;
  std::vector<uint8_t> parameters_;
  std::vector<imcCloneDrv::Command> commands_;
  std::array<uint8_t, kAdReadings> adAnswers_{};
  // Set while destroyed with an exchange running: its completion only unwinds.
  bool closing_ = false;
};

/*
 * Runs the radio's clone exchanges (information, read and write) as a state machine stepped from a
 * timer task. A Start call prepares a fresh result record and starts the task. On each tick,
 * OnTick calls Step, which removes echoed bytes from the input, runs the handler for the current
 * state and restarts or enforces that state's time limit. Every path ends through kDrain, which
 * waits for queued output, and then kFinish, where Finish closes the port, hands the result to the
 * callback and clears the buffers. A chain of destroyed_ flags lets Finish, Cancel and the
 * destructor notice when the callback destroys the driver.
 */
#include "clone/cmcCloneDrv.h"

#include <algorithm>
#include <vector>

#include "clone/cmcCloneFrame.h"
#include "overlay/cmcTextUtil.h"

namespace {
using F = cmcCloneFrame;

constexpr int kReadChunk = 256;
constexpr uint32_t kSettleMs = 100;        // before draining and in each echo probe
constexpr uint32_t kScriptReopenMs = 300;  // before a script reopens the port
// This bounds the single-byte reads used to discard stale input, so a port that keeps talking
// cannot hold the loop.
constexpr int kMaxDrainBytes = 65535;
constexpr int kEchoProbeBytes = 4;
// While data is being sent, up to this many echo bytes may still be owed before the step waits for
// them.
constexpr int kEchoLimitWhileSending = 128;
// At most this many frames are built or sent in one step.
constexpr int kMaxPasses = 8;
// Buffers longer than this are compacted after each step.
constexpr int kCompactAbove = 4096;
// The longest frame buffer the frame reader and the data receiver keep growing.
constexpr int kReaderLimit = 520;
// Receiving stops with kBadFrame once a frame grows past kDataLimit bytes; CheckReceivedFrame
// accepts only frames from kMinDataFrame to kMaxDataFrame bytes long.
constexpr int kDataLimit = 521;
constexpr int kMinDataFrame = 12;
constexpr int kMaxDataFrame = 522;

// A frame shorter than the expected head never matches.
bool StartsWith(const cmcBuff& frame, std::initializer_list<uint8_t> head) {
  if (frame.GetLength() < static_cast<int>(head.size())) return false;
  return std::equal(head.begin(), head.end(), frame.Data());
}
}  // namespace

cmcCloneDrv::cmcCloneDrv(const cmcClock& clock, cmcTimerHost& timers, cmcSerialFactory& devices, cmcWaiter& waiter)
    : clock_(clock), waiter_(waiter), timeout_(clock), task_(timers), port_(timers, devices) {}

// Any flag a running callback is watching is set, so it touches nothing more. A busy driver still
// finishes with kCancelled, so its callback gets a result.
cmcCloneDrv::~cmcCloneDrv() {
  if (destroyed_) *destroyed_ = true;
  destroyed_ = nullptr;
  if (IsBusy()) {
    result_->code = dst_CDrv_Result::kCancelled;
    Finish();
  }
}

void cmcCloneDrv::SetModelCodes(int modelCode, int subCode) {
  modelCode_ = modelCode;
  subCode_ = subCode;
}

void cmcCloneDrv::SetPort(int portNumber, const std::string& settings) {
  portNumber_ = portNumber;
  settings_ = settings;
}

void cmcCloneDrv::SetDataPreambles(int later, int first) {
  laterDataPreamble_ = later;
  firstDataPreamble_ = first;
}

// Zero or negative values leave the current setting; the time-limit setters below keep the same
// rule.
void cmcCloneDrv::SetPacing(int period, int offset) {
  if (period > 0) pacingPeriod_ = period;
  if (offset > 0) pacingOffset_ = offset;
}

void cmcCloneDrv::SetDefaultTimeLimit(int ms) {
  if (ms > 0) defaultLimitMs_ = ms;
}
void cmcCloneDrv::SetWriteReadyTimeLimit(int ms) {
  if (ms > 0) writeReadyLimitMs_ = ms;
}
void cmcCloneDrv::SetScriptTimeLimit(int ms) {
  if (ms > 0) scriptLimitMs_ = ms;
}
void cmcCloneDrv::SetInformationTimeLimit(int ms) {
  if (ms > 0) infoLimitMs_ = ms;
}
void cmcCloneDrv::SetEndAnswerTimeLimit(int ms) {
  if (ms > 0) endAnswerLimitMs_ = ms;
}

bool cmcCloneDrv::StartInformation(Callback callback, void* context) {
  return StartOperation(dst_CDrv_Result::kInformation, callback, context);
}

// With no ranges, ranges_ is reset and the coverage check after the end frame is skipped.
bool cmcCloneDrv::StartRead(const cmcAddressRanges* ranges, Callback callback, void* context) {
  if (IsBusy()) return false;
  if (ranges)
    ranges_ = *ranges;
  else
    ranges_.reset();
  return StartOperation(dst_CDrv_Result::kRead, callback, context);
}

// Every range must lie inside the image, because BuildDataFrame reads each address sent from it.
bool cmcCloneDrv::StartWrite(const cmcEeprom& image, const cmcAddressRanges& ranges, Callback callback, void* context) {
  if (IsBusy()) return false;
  // Every address sent is read from the image, so a range outside it is refused here.
  for (int i = 0; i < ranges.Count(); ++i)
    if (!image.IsValidAddress(ranges[i].start) || !image.IsValidAddress(ranges[i].end)) return false;
  ranges_ = ranges;
  if (!StartOperation(dst_CDrv_Result::kWrite, callback, context)) return false;
  // The image is assigned only after StartOperation, which makes a fresh result whose image is
  // sized and zero-filled.
  result_->image.Assign(image);
  rangeIndex_ = 0;
  // With no ranges, the address stays 0 and the send step goes straight to the end frame.
  address_ = ranges.Count() > 0 ? ranges[0].start : 0;
  return true;
}

// The code starts as kOpenFailed, so a run that ends before any port opens reports that; the
// default time limit covers the first states.
bool cmcCloneDrv::StartOperation(uint8_t operation, Callback callback, void* context, int periodMs) {
  if (IsBusy()) return false;
  callback_ = callback;
  context_ = context;
  bytesMoved_ = 0;
  dataBytes_ = 0;
  frameCount_ = 0;
  lastPending_ = 0;
  cancelRequested_ = false;
  operation_ = operation;
  state_ = kBegin;
  result_ = std::make_unique<dst_CDrv_Result>();
  result_->operation = operation;
  result_->code = dst_CDrv_Result::kOpenFailed;
  result_->modelCode = modelCode_;
  result_->subCode = subCode_;
  result_->image.SetSize(imageSize_);
  result_->image.Fill(0);
  timeout_.Start(static_cast<uint32_t>(defaultLimitMs_));
  task_.SetCallback<&cmcCloneDrv::OnTick>(this);
  task_.SetPeriod(periodMs);
  return true;
}

// Inside a tick, only a flag is set, and OnTick applies it after the step so the state is not
// changed under it. Outside a tick, Cancel finishes at once and returns without touching members
// if the callback destroyed the driver.
void cmcCloneDrv::Cancel() {
  if (!IsBusy()) return;
  if (inTick_) {
    cancelRequested_ = true;
    return;
  }
  result_->code = dst_CDrv_Result::kCancelled;
  state_ = kFinish;
  if (!FinishAndSurvive()) return;
  if (state_ == kIdle) task_.SetPeriod(-1);
}

// Sets inTick_ for the whole tick so that a Cancel made during it is deferred.
void cmcCloneDrv::OnTick() {
  inTick_ = true;
  if (state_ != kIdle) {
    const int before = state_;
    Step();
    // The radio's ready byte starts the next block in the same tick, not one tick
    // later, so the line does not idle between blocks.
    if ((before == kBlockReady || before == kWriteReady) && state_ == kSendData) Step();
  }
  // A failed port write ends the exchange at kFinish directly, without the drain.
  if (state_ != kIdle && port_.WriteFailed()) {
    result_->code = dst_CDrv_Result::kPortWriteFailed;
    state_ = kFinish;
  }
  if (cancelRequested_ && state_ != kIdle) {
    result_->code = dst_CDrv_Result::kCancelled;
    state_ = kFinish;
  }
  cancelRequested_ = false;
  inTick_ = false;
  // A false return means the driver no longer exists, so nothing more is touched.
  if (state_ == kFinish && !FinishAndSurvive()) return;
  // Finish sets kIdle before the callback runs, so if the callback starts another operation the
  // state is no longer idle and the timer keeps running.
  if (state_ == kIdle) task_.SetPeriod(-1);
}

// A local flag is put in destroyed_ for the time of Finish, with the previous one kept so that
// outer watchers hear of a destruction too.
bool cmcCloneDrv::FinishAndSurvive() {
  bool destroyed = false;
  bool* outer = destroyed_;
  destroyed_ = &destroyed;
  Finish();
  if (destroyed) {
    // A callback further out may be watching too: tell it, and touch nothing more.
    if (outer) *outer = true;
    return false;
  }
  destroyed_ = outer;
  return true;
}

// The port is closed, the state set to idle and the result moved out before the callback runs, so
// the callback can start a new operation.
void cmcCloneDrv::Finish() {
  port_.Close();
  state_ = kIdle;
  Finished();
  std::unique_ptr<dst_CDrv_Result> record = std::move(result_);
  const Callback callback = callback_;
  void* const context = context_;
  callback_ = nullptr;
  context_ = nullptr;
  if (callback) {
    bool destroyed = false;
    bool* outer = destroyed_;
    destroyed_ = &destroyed;
    callback(context, *record);
    if (destroyed) {
      if (outer) *outer = true;
      return;
    }
    destroyed_ = outer;
  }
  record.reset();
  receive_.Clear();
  frame_.Clear();
  echo_.Clear();
}

// By default the next state is the one after the current state; timedOut is sampled before this
// step does any work.
void cmcCloneDrv::Step() {
  int next = state_ + 1;
  bool progress = true;
  const bool timedOut = timeout_.Remaining() == 0;

  // A change of port forgets the echo that was detected on the old one.
  if (portNumber_ != lastStepPort_) {
    lastStepPort_ = portNumber_;
    echoPresent_ = false;
  }

  // Echo cancellation. The drain state neither reads nor waits for echo: it only lets
  // queued output leave, and nothing would consume echo there.
  bool waitingForEcho = false;
  bool echoFailed = false;
  echoMatched_ = false;
  if (echoPresent_ && state_ != kDrain) {
    // While echo is owed, input is read and the step counts as no progress unless echoed bytes are
    // matched below.
    if (echo_.GetLength() > 0) {
      ReadInput();
      progress = false;
    }
    // Echoed bytes are compared one by one with what arrived; the first mismatch fails with
    // kEchoFailed and leads to the drain.
    while (echo_.GetLength() > 0 && receive_.GetLength() > 0) {
      if (*echo_.Data() != *receive_.Data()) {
        Fail(next, dst_CDrv_Result::kEchoFailed);
        echoFailed = true;
        break;
      }
      echo_.PopFront();
      receive_.PopFront();
      progress = true;
      echoMatched_ = true;
    }
    if (echo_.GetLength() == 0) echo_.Clear();
    // Outside data sending, all owed echo must be consumed before a state handler runs, so a state
    // never reads its own echo as an answer.
    waitingForEcho = state_ == kSendData ? echo_.GetLength() > kEchoLimitWhileSending : echo_.GetLength() > 0;
  } else if (!echoPresent_) {
    echo_.Clear();
  }

  if (!echoFailed) {
    if (waitingForEcho)
      next = state_;
    else
      next = RunState(state_, progress);
  }
  // A model state that answers 0 or an unknown state must still end through the drain,
  // so the callback runs.
  if (next <= 1 || next > kFinish) next = kDrain;
  // Any change of state counts as progress and restarts the time limit.
  if (next != state_) progress = true;

  if (progress) {
    // The limit used is the one of the state being entered; entering kInfoAnswer, for example,
    // gets infoLimitMs_.
    timeout_.Start(static_cast<uint32_t>(TimeLimitOf(next)));
  } else if (timedOut) {
    // A drain that times out marks a successful result as kTimeOut and finishes; an earlier
    // failure code is kept.
    if (state_ == kDrain) {
      // Output that never leaves must not hold the driver forever.
      if (result_->code == dst_CDrv_Result::kSuccess) result_->code = dst_CDrv_Result::kTimeOut;
      next = kFinish;
    } else {
      // A timeout with echo still owed is reported as an echo failure, not a plain timeout.
      const bool echoMissing = echoPresent_ && echo_.GetLength() > 0;
      Fail(next, echoMissing ? dst_CDrv_Result::kEchoFailed : dst_CDrv_Result::kTimeOut);
      // The drain gets a time limit of its own.
      timeout_.Start(static_cast<uint32_t>(TimeLimitOf(next)));
    }
  }

  if (receive_.GetLength() > kCompactAbove) receive_.Compact();
  if (echo_.GetLength() > kCompactAbove) echo_.Compact();
  state_ = next;
}

int cmcCloneDrv::RunState(int state, bool& progress) {
  switch (state) {
    case kBegin:
      return kScript;
    case kScript:
      return StepScript(progress);
    case kOpen:
      return OpenForOperation();
    case kInfoRequest:
      // The command is sent in this step, and the answer is awaited in the next one.
      SendCommand(F::kInfoRequest);
      return kInfoAnswer;
    case kInfoAnswer:
      return StepInfoAnswer(progress);
    case kReadRequest:
      SendCommand(F::kReadRequest);
      frame_.Clear();
      return kReceiveData;
    case kReceiveData:
      return StepReceiveData(progress);
    case kWriteRequest:
      SendCommand(F::kWriteRequest);
      frame_.Clear();
      // waitWriteReady_ decides whether the radio's ready byte is awaited before the first data
      // frame.
      return waitWriteReady_ ? kWriteReady : kSendData;
    case kWriteReady:
    case kBlockReady:
      return StepWaitReady(kSendData, progress);
    case kSendData:
      return StepSendData(progress);
    case kSendEnd:
      SendEnd();
      return kEndAnswer;
    case kEndAnswer:
      return StepEndAnswer(progress);
    case kDrain:
      // The drain makes no progress while output is queued, so its own time limit ends a queue
      // that never empties.
      if (port_.PendingOutput() > 0) {
        progress = false;
        return kDrain;
      }
      return kFinish;
    default:
      if (state >= kFirstModelState && state <= kLastModelState) return StepModelState(state, progress);
      return kDrain;
  }
}

int cmcCloneDrv::StepModelState(int, bool&) { return kIdle; }

// An operation outside the three known ones runs the information exchange by default.
int cmcCloneDrv::FirstModelState(int) { return kInfoRequest; }

int cmcCloneDrv::TimeLimitOf(int state) const {
  switch (state) {
    case kScript:
      // The script limit applies only while a script exists.
      return script_.empty() ? defaultLimitMs_ : scriptLimitMs_;
    case kInfoAnswer:
      return infoLimitMs_;
    case kWriteReady:
      return writeReadyLimitMs_;
    case kEndAnswer:
      return endAnswerLimitMs_;
    default:
      return defaultLimitMs_;
  }
}

void cmcCloneDrv::Fail(int& next, uint8_t code) {
  result_->code = code;
  next = kDrain;
}

void cmcCloneDrv::Send(const uint8_t* bytes, int count) {
  // A closed port sends nothing, so nothing may be awaited as echo either.
  if (count <= 0 || !port_.IsOpen()) return;
  port_.Write(bytes, count);
  // The echo expected is exactly the bytes written.
  if (echoPresent_) echo_.AppendData(bytes, count);
}

// Reads up to kReadChunk bytes into receive_ and adds them to bytesMoved_.
int cmcCloneDrv::ReadInput() {
  const int n = port_.Read(scratch_, kReadChunk);
  if (n <= 0) return 0;
  receive_.AppendData(scratch_, n);
  bytesMoved_ += n;
  return n;
}

// Returns a frame from kStart up to, but not including, kEnd, or an empty buffer when no frame is
// complete yet. A new kStart restarts the frame. An overlong frame yields the single byte 0, which
// is non-empty and fails every caller's check.
cmcBuff cmcCloneDrv::ReadFrame() {
  cmcBuff result;
  ReadInput();
  while (receive_.GetLength() > 0) {
    const uint8_t b = static_cast<uint8_t>(receive_.PopFront());
    if (b == F::kStart) {
      frame_.Clear();
      frame_.AppendByte(b);
    } else if (frame_.GetLength() == 0) {
      // Bytes outside a frame are dropped.
    } else if (b == F::kEnd) {
      result.Assign(frame_);
      frame_.Clear();
    } else if (frame_.GetLength() > kReaderLimit) {
      frame_.Clear();
      result.SetData(nullptr, 0);
      result.AppendByte(0);
      break;
    } else {
      frame_.AppendByte(b);
    }
  }
  return result;
}

// The port is closed first, and stale input is discarded after it opens.
bool cmcCloneDrv::OpenPort(const std::string& settings) {
  port_.Close();
  if (!port_.Open(portNumber_, settings)) return false;
  DrainInput();
  return true;
}

// Waits kSettleMs, then reads one byte at a time until nothing comes, stopping after
// kMaxDrainBytes bytes.
void cmcCloneDrv::DrainInput() {
  waiter_.Wait(kSettleMs);
  for (int i = 0; i < kMaxDrainBytes; ++i)
    if (port_.Read(scratch_, 1) <= 0) break;
}

// Sends four kStart bytes and counts the kStart bytes seen within kSettleMs. Four or more means
// echo, and none means no echo. A partial count tries again, and two partial counts mean echo. For
// example, 2 seen and then 4 seen gives echo; 0 seen on the first try ends at once with no echo.
void cmcCloneDrv::DetectEcho() {
  echoPresent_ = false;
  static const uint8_t kProbe[kEchoProbeBytes] = {F::kStart, F::kStart, F::kStart, F::kStart};
  for (int attempt = 0; attempt < 2; ++attempt) {
    waiter_.Wait(kSettleMs);
    uint32_t begin = clock_.NowMs();
    // Input is drained for up to kSettleMs before the probe, so old bytes are not counted.
    for (int i = 0; i < kMaxDrainBytes && clock_.NowMs() - begin < kSettleMs; ++i)
      if (port_.Read(scratch_, kReadChunk) <= 0) break;

    port_.Write(kProbe, kEchoProbeBytes);
    int seen = 0;
    begin = clock_.NowMs();
    for (;;) {
      const int n = port_.Read(scratch_, kReadChunk);
      seen += static_cast<int>(std::count(scratch_, scratch_ + std::max(n, 0), F::kStart));
      if (seen >= kEchoProbeBytes || clock_.NowMs() - begin >= kSettleMs) break;
      waiter_.Wait(1);
    }
    if (seen >= kEchoProbeBytes) {
      echoPresent_ = true;
      return;
    }
    if (seen == 0) return;
  }
  // Some but not all probe bytes came back both times: a cable that echoes unreliably
  // is treated as echoing, so the mismatch is reported instead of misread as data.
  echoPresent_ = true;
}

// A failed open goes to the drain with kOpenFailed. Otherwise input is drained, echo is probed if
// enabled, and the operation's first request state is chosen.
int cmcCloneDrv::OpenForOperation() {
  port_.Close();
  if (!port_.Open(portNumber_, settings_)) {
    result_->code = dst_CDrv_Result::kOpenFailed;
    return kDrain;
  }
  DrainInput();
  if (echoDetection_) DetectEcho();
  switch (operation_) {
    case dst_CDrv_Result::kInformation:
      return kInfoRequest;
    case dst_CDrv_Result::kRead:
      return kReadRequest;
    case dst_CDrv_Result::kWrite:
      return kWriteRequest;
    default:
      return FirstModelState(operation_);
  }
}

// The script alternates hex byte text, which is sent, and parenthesised settings, which reopen the
// port after kScriptReopenMs. One element is handled per step.
int cmcCloneDrv::StepScript(bool& progress) {
  const bool hadElement = !script_.empty();
  if (hadElement) {
    if (script_[0] == '(') {
      // A settings element: reopen the port with these settings.
      const size_t close = script_.find(')');
      const std::string settings = script_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      // With no closing ')', the rest of the script is taken as the settings and the script ends.
      script_.erase(0, close == std::string::npos ? std::string::npos : close + 1);
      waiter_.Wait(kScriptReopenMs);
      if (!OpenPort(settings)) {
        script_.clear();
        result_->code = dst_CDrv_Result::kOpenFailed;
        return kDrain;
      }
    } else {
      const size_t open = script_.find('(');
      const std::vector<uint8_t> bytes = cmcHexToBytes(std::string_view(script_).substr(0, open));
      // Without a following '(', the whole rest is sent as hex and erased.
      script_.erase(0, open);
      Send(bytes.data(), static_cast<int>(bytes.size()));
    }
  }
  if (!script_.empty()) return kScript;
  const int pending = port_.PendingOutput();
  if (pending > 0) {
    // Waiting for the last command to leave counts as progress only while it moves.
    progress = hadElement || pending < lastPending_;
    lastPending_ = pending;
    return kScript;
  }
  return kOpen;
}

// commandPreamble_ kStart bytes come first. The codes go high byte first, so model code 0x1234 is
// sent as 0x12, 0x34.
void cmcCloneDrv::SendCommand(uint8_t command) {
  cmcBuff out;
  out.AppendFill(F::kStart, commandPreamble_);
  const uint8_t frame[] = {F::kStart,
                           F::kStart,
                           F::kRadio,
                           F::kController,
                           command,
                           static_cast<uint8_t>(modelCode_ >> 8),
                           static_cast<uint8_t>(modelCode_),
                           static_cast<uint8_t>(subCode_ >> 8),
                           static_cast<uint8_t>(subCode_),
                           F::kEnd};
  out.AppendData(frame, sizeof frame);
  Send(out);
}

// A frame of at least 8 bytes with the answer head and packed BCD codes is a success, and
// everything after the codes is the information. Any other complete frame is kBadFrame.
int cmcCloneDrv::StepInfoAnswer(bool& progress) {
  const cmcBuff frame = ReadFrame();
  if (frame.GetLength() == 0) {
    progress = false;
    return kInfoAnswer;
  }
  const uint8_t* d = frame.Data();
  if (frame.GetLength() >= 8 && StartsWith(frame, {F::kStart, F::kController, F::kRadio, F::kInfoAnswer}) &&
      F::IsPackedBcd(d + 4, 4)) {
    result_->modelCode = d[4] << 8 | d[5];
    result_->subCode = d[6] << 8 | d[7];
    result_->information.SetData(d + 8, frame.GetLength() - 8);
    result_->code = dst_CDrv_Result::kSuccess;
  } else {
    result_->code = dst_CDrv_Result::kBadFrame;
  }
  return kDrain;
}

int cmcCloneDrv::StepReceiveData(bool& progress) {
  // While data streams in, only a complete data frame is progress.
  progress = false;
  ReadInput();
  while (receive_.GetLength() > 0) {
    const uint8_t b = static_cast<uint8_t>(receive_.PopFront());
    if (b == F::kStart) {
      frame_.Clear();
      frame_.AppendByte(b);
    } else if (frame_.GetLength() == 0) {
      // Bytes outside a frame are dropped.
    } else if (b == F::kEnd) {
      const int check = CheckReceivedFrame(frame_);
      frame_.Clear();
      // A check of 1 is an accepted data frame, and reading goes on. A check of 0 is a good end
      // frame, for which the coverage code is stored when ranges were given, else 0. Any other
      // check is stored as the error code.
      if (check == 1) {
        ++frameCount_;
        progress = true;
        continue;
      }
      result_->code = static_cast<uint8_t>(check != 0 ? check : ranges_ ? CheckCoverage() : 0);
      return kDrain;
    } else if (frame_.GetLength() > kDataLimit) {
      result_->code = dst_CDrv_Result::kBadFrame;
      return kDrain;
    } else {
      frame_.AppendByte(b);
    }
  }
  return kReceiveData;
}

// Returns 1 for a stored data block, 0 for a correct end frame, or an error code. The data's hex
// text decodes to the address high and low bytes, a count n, n bytes and a checksum: n+4 bytes
// whose checksum must come to 0. A count of 16 needs exactly 20 decoded bytes.
int cmcCloneDrv::CheckReceivedFrame(const cmcBuff& frame) {
  const int length = frame.GetLength();
  if (length < kMinDataFrame || length > kMaxDataFrame || !StartsWith(frame, {F::kStart, F::kController, F::kRadio}))
    return dst_CDrv_Result::kBadFrame;
  const uint8_t* d = frame.Data();
  const uint8_t command = d[3];
  if (command == F::kData) {
    cmcBuff bytes;
    if (!F::DecodeHexText(d + 4, length - 4, bytes)) return dst_CDrv_Result::kBadFrame;
    const uint8_t* b = bytes.Data();
    const int n = b[2];
    if (bytes.GetLength() != n + 4) return dst_CDrv_Result::kBadFrame;
    if (F::Checksum(b, n + 4) != 0) return dst_CDrv_Result::kBadFrame;
    const int address = b[0] << 8 | b[1];
    cmcEeprom& image = result_->image;
    // A block reaching past imageSize_ or an address the image refuses is kOutside.
    if (address + n > imageSize_ || (n > 0 && !image.IsValidAddress(address + n - 1))) return dst_CDrv_Result::kOutside;
    image.WriteBlock(address, b + 3, n);
    cmcBuff& loaded = result_->loaded;
    // One bit is kept per address, bit a&7 of byte a>>3. For example, 16 bytes at 0x100 need
    // (256+16+7)/8 = 34 bytes of bitmap, and address 10 is bit 2 of byte 1.
    const int needed = (address + n + 7) / 8;
    if (loaded.GetLength() < needed) loaded.AppendFill(0, needed - loaded.GetLength());
    for (int a = address; a < address + n; ++a) loaded.Data()[a >> 3] |= static_cast<uint8_t>(1 << (a & 7));
    dataBytes_ += n;
    return 1;
  }
  if (command == F::kEndOfData) {
    cmcBuff expected;
    expected.AppendData(reinterpret_cast<const uint8_t*>(F::kMakerText.data()), static_cast<int>(F::kMakerText.size()));
    // The counter is frameCount_ in hex, truncated to a byte, so 300 frames give 0x2C.
    if (endCounter_) F::AppendHexByte(expected, static_cast<uint8_t>(frameCount_));
    const int maker = static_cast<int>(F::kMakerText.size());
    // A wrong length or maker text is kBadFrame; a mismatch only in the counter is kBadCounter.
    if (length != 4 + expected.GetLength() || !std::equal(d + 4, d + 4 + maker, expected.Data()))
      return dst_CDrv_Result::kBadFrame;
    if (!std::equal(d + 4 + maker, d + length, expected.Data() + maker)) return dst_CDrv_Result::kBadCounter;
    return 0;
  }
  return dst_CDrv_Result::kBadFrame;
}

// Any loaded address outside the ranges gives kOutside, even when others are missing. A range
// reaching past the image counts as missing, because those addresses can never load.
int cmcCloneDrv::CheckCoverage() const {
  const int size = std::max(imageSize_, 0);
  std::vector<bool> required(static_cast<size_t>(size), false);
  bool missing = false;
  for (int i = 0; i < ranges_->Count(); ++i) {
    const cmcAddressRange& r = (*ranges_)[i];
    // Addresses the image cannot hold can never arrive.
    if (r.start < 0 || r.end >= size) missing = true;
    for (int a = std::max(r.start, 0); a <= std::min(r.end, size - 1); ++a) required[static_cast<size_t>(a)] = true;
  }
  bool extra = false;
  for (int a = 0; a < size; ++a) {
    const bool loaded = result_->IsLoaded(a);
    if (loaded && !required[static_cast<size_t>(a)]) extra = true;
    if (!loaded && required[static_cast<size_t>(a)]) missing = true;
  }
  if (extra) return dst_CDrv_Result::kOutside;
  return missing ? dst_CDrv_Result::kMissing : dst_CDrv_Result::kSuccess;
}

int cmcCloneDrv::StepWaitReady(int onReady, bool& progress) {
  ReadInput();
  // One input byte is looked at per step; a byte that is neither ready nor refused is dropped, and
  // the state repeats without progress.
  const int b = receive_.PopFront();
  if (b == F::kReady) return onReady;
  if (b == F::kRefused) {
    result_->code = dst_CDrv_Result::kBadFrame;
    return kDrain;
  }
  progress = false;
  return state_;
}

void cmcCloneDrv::BuildDataFrame() {
  const cmcAddressRange& range = (*ranges_)[rangeIndex_];
  // A frame stops at the next multiple of bytesPerFrame_ or at the range end. With 16 bytes per
  // frame and an address of 0x13, it carries 13 bytes, ending before 0x20, or 6 bytes if the range
  // ends at 0x18.
  const int n = std::min(bytesPerFrame_ - address_ % bytesPerFrame_, range.end - address_ + 1);
  // The first data frame gets firstDataPreamble_ kStart bytes, and every later one gets
  // laterDataPreamble_.
  frame_.AppendFill(F::kStart, frameCount_ == 0 ? firstDataPreamble_ : laterDataPreamble_);
  const uint8_t head[] = {F::kStart, F::kStart, F::kRadio, F::kController, F::kData};
  frame_.AppendData(head, sizeof head);
  uint8_t data[256];
  for (int i = 0; i < n; ++i) data[i] = result_->image.GetByte(address_ + i);
  F::AppendDataText(frame_, address_, data, n);
  frame_.AppendByte(F::kEnd);
  ++frameCount_;
  address_ += n;
  dataBytes_ += n;
}

int cmcCloneDrv::StepSendData(bool& progress) {
  const int count = ranges_->Count();
  const int pendingBefore = port_.PendingOutput();
  int next = kSendData;
  bool moved = false;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool stop = false;
    // After the last range, kSendEnd waits until the port has sent everything and no frame is
    // held.
    if (rangeIndex_ >= count) {
      if (port_.PendingOutput() == 0 && frame_.GetLength() == 0) next = kSendEnd;
      stop = true;
    } else if (address_ > (*ranges_)[rangeIndex_].end) {
      ++rangeIndex_;
      if (rangeIndex_ < count) address_ = (*ranges_)[rangeIndex_].start;
      moved = true;
    } else {
      BuildDataFrame();
    }

    // A boundary is an address that reaches the pacing offset within its period other than at a
    // range start. With a period of 0x40 and an offset of 0, the frame ending at 0x3F reaches
    // 0x40, and the driver waits in kBlockReady.
    const bool boundary = pacingPeriod_ != 0 && rangeIndex_ < count && address_ != (*ranges_)[rangeIndex_].start &&
                          address_ % pacingPeriod_ == pacingOffset_;
    // Flow control: hold frames while the port is well filled, but never the frame
    // that reaches a pacing boundary: the radio answers FB only once it has that block.
    const int d = frame_.GetLength();
    // A held frame stays in frame_ for the next pass or tick. With 50 bytes and 250 pending, 250
    // is more than 200, so the frame waits.
    if (next != kSendData || d == 0 || (port_.PendingOutput() > 4 * d && !boundary)) {
      stop = true;
    } else {
      Send(frame_);
      frame_.Clear();
      bytesMoved_ += d;
      moved = true;
    }

    if (boundary) {
      next = kBlockReady;
      stop = true;
    }
    if (stop) break;
  }
  // The step counts as progress only when something moved: echo confirmed, a frame
  // sent, a range finished, or the port's pending output shrinking.
  const int pendingAfter = port_.PendingOutput();
  progress = echoMatched_ || moved || pendingAfter < pendingBefore || pendingAfter < lastPending_;
  lastPending_ = pendingAfter;
  return next;
}

// Same head as the commands; the counter is the number of data frames sent, truncated to a byte.
void cmcCloneDrv::SendEnd() {
  cmcBuff out;
  const uint8_t head[] = {F::kStart, F::kStart, F::kRadio, F::kController, F::kEndOfData};
  out.AppendData(head, sizeof head);
  out.AppendData(reinterpret_cast<const uint8_t*>(F::kMakerText.data()), static_cast<int>(F::kMakerText.size()));
  if (endCounter_) F::AppendHexByte(out, static_cast<uint8_t>(frameCount_));
  out.AppendByte(F::kEnd);
  Send(out);
}

int cmcCloneDrv::StepEndAnswer(bool& progress) {
  const cmcBuff frame = ReadFrame();
  if (frame.GetLength() == 0) {
    progress = false;
    return kEndAnswer;
  }
  // kEnd is stripped by ReadFrame, so the right answer is exactly the four head bytes and 0x00.
  const bool ok =
      frame.GetLength() == 5 && StartsWith(frame, {F::kStart, F::kController, F::kRadio, F::kEndAnswer, 0x00});
  result_->code = ok ? dst_CDrv_Result::kSuccess : dst_CDrv_Result::kBadEndAnswer;
  return kDrain;
}

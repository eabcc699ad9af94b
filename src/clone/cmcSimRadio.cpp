/*
 * Simulates a radio behind a serial connection: Write passes the program's bytes to TakeIn at once
 * or, when uplinkRate_ is set, through uplink_ a few per 1 ms tick. TakeIn collects the bytes into
 * frames between kStart and kEnd, and HandleFrame routes each frame by its type byte to the info,
 * read, write, data, end or service handler. Answers leave through EmitByte, which applies the
 * configured drop and corrupt faults, then Deliver, which makes them readable at once or moves
 * them through downlink_ at rate_ bytes per tick into available_, where Read takes them. The write
 * session, the password unlock, the silent and hung states and the counters persist across frames.
 */
#include "clone/cmcSimRadio.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "clone/cmcCloneFrame.h"
#include "clone/cmcSerialFactory.h"
#include "clone/cmcSerialRef.h"
#include "image/cmcRadioInfoMap.h"

namespace {
using F = cmcCloneFrame;
namespace I = cmcRadioInfoMap;

// A frame the radio keeps collecting before it gives up on it.
constexpr int kMaxFrame = 600;
// While paced bytes wait, the timer fires every millisecond and each tick moves up to uplinkRate_
// bytes in and rate_ bytes out.
constexpr int kTimerPeriodMs = 1;

// High nibble first, so 0x3C becomes "3C", or "3c" in lowercase.
void AppendHex(cmcBuff& out, uint8_t value, bool lowercase) {
  const char* digits = lowercase ? "0123456789abcdef" : "0123456789ABCDEF";
  out.AppendByte(static_cast<uint8_t>(digits[value >> 4]));
  out.AppendByte(static_cast<uint8_t>(digits[value & 15]));
}

// -1 for any other character lets callers reject the whole frame or parameter.
int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A count of 0 or below gives an empty string.
std::string Text(const uint8_t* bytes, int count) {
  return count > 0 ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count)) : std::string();
}
}  // namespace

// The image is sized in full, and the timer is bound to OnTimer but only started once bytes are
// queued.
cmcSimRadio::cmcSimRadio(cmcTimerHost& timers) : timer_(timers) {
  image_.SetSize(cmcEeprom::kImageSize);
  timer_.SetCallback<&cmcSimRadio::OnTimer>(this);
}

void cmcSimRadio::SetWritePacing(int period, int offset) {
  writePacingPeriod_ = period;
  writePacingOffset_ = offset;
}

// An empty handler removes the code, so HandleService falls back to RunBuiltInService for it.
void cmcSimRadio::SetServiceHandler(uint8_t code, ServiceHandler handler) {
  if (handler)
    handlers_[code] = std::move(handler);
  else
    handlers_.erase(code);
}

void cmcSimRadio::Serve(cmcSerialFactory& factory) {
  factory.Register(cmcSerialFactory::kSimulatedRadioPath,
                   [this](const std::string&) { return std::make_unique<cmcSerialRef>(*this); });
}

// Only one opener at a time; a second Open gets EBUSY. Each open starts with empty queues.
int cmcSimRadio::Open(const std::string&) {
  if (open_) return EBUSY;
  open_ = true;
  ++openCount_;
  Purge();
  return 0;
}

void cmcSimRadio::Close() {
  Purge();
  open_ = false;
}

// The recorded speed is what TakeIn compares with radioBaud_; the result only tells whether the
// radio is open.
bool cmcSimRadio::Configure(const cmcLineSettings& settings) {
  lineBaud_ = settings.baud;
  return open_;
}

bool cmcSimRadio::SetModemLines(bool rts, bool) {
  rts_ = rts;
  return open_;
}

// Clears the paced queues and unread answers; a half-gathered frame and the write session are left
// as they are.
bool cmcSimRadio::Purge() {
  uplink_.Clear();
  downlink_.Clear();
  available_.Clear();
  return open_;
}

// The hang check runs before any byte is taken, so a hang set up for after n commands blocks the
// first write after the nth command. The full count is reported even when bytes stay queued.
int cmcSimRadio::Write(const uint8_t* bytes, int count) {
  if (!open_) return -1;
  // A hang asked for after the commands already heard takes effect at once.
  if (faults_.hangAfterCommands >= 0 && serviceCommands_ >= faults_.hangAfterCommands) {
    hung_ = true;
    silent_ = true;
  }
  if (uplinkRate_ <= 0) {
    int taken = 0;
    while (taken < count && !hung_) TakeIn(bytes[taken++]);
    // A hung radio leaves the rest on the line.
    uplink_.AppendData(bytes + taken, count - taken);
  } else {
    uplink_.AppendData(bytes, count);
    ScheduleTimer();
  }
  return count;
}

int cmcSimRadio::Read(uint8_t* destination, int max) {
  if (!open_) return -1;
  const int n = std::min(max, available_.GetLength());
  for (int i = 0; i < n; ++i) destination[i] = static_cast<uint8_t>(available_.PopFront());
  // Returns 0, never a negative count, when nothing is waiting.
  return std::max(n, 0);
}

void cmcSimRadio::ScheduleTimer() {
  // Starting only a stopped timer keeps a running period from being restarted by each new byte.
  if (timer_.IsStopped()) timer_.SetPeriod(kTimerPeriodMs);
}

void cmcSimRadio::OnTimer() {
  for (int i = 0; !hung_ && i < uplinkRate_ && uplink_.GetLength() > 0; ++i)
    TakeIn(static_cast<uint8_t>(uplink_.PopFront()));
  for (int i = 0; i < rate_ && downlink_.GetLength() > 0; ++i)
    available_.AppendByte(static_cast<uint8_t>(downlink_.PopFront()));
  // The timer stops once there is nothing left to move; a hung radio's leftover uplink bytes do
  // not keep it running.
  if ((hung_ || uplink_.GetLength() == 0) && downlink_.GetLength() == 0) timer_.SetPeriod(-1);
}

void cmcSimRadio::Deliver(uint8_t b) {
  // Bytes produced while closed are lost.
  if (!open_) return;
  if (rate_ <= 0) {
    available_.AppendByte(b);
  } else {
    downlink_.AppendByte(b);
    ScheduleTimer();
  }
}

void cmcSimRadio::EmitByte(uint8_t b) {
  // ownBytes_ counts every byte the radio has produced, echoes excluded since they go straight to
  // Deliver; with dropByte 5 the sixth produced byte is dropped.
  const int index = ownBytes_++;
  if (index == faults_.dropByte) return;
  if (index == faults_.corruptByte) b ^= faults_.corruptMask;
  Deliver(b);
}

void cmcSimRadio::Emit(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) EmitByte(bytes[i]);
}

void cmcSimRadio::EmitFrame(const cmcBuff& body) {
  // Each frame opens with two start bytes; the body goes out unescaped.
  const uint8_t start[] = {F::kStart, F::kStart};
  Emit(start, 2);
  Emit(body.Data(), body.GetLength());
  EmitByte(F::kEnd);
}

void cmcSimRadio::TakeIn(uint8_t b) {
  // The cable's echo comes back whatever the radio makes of the byte.
  if (echo_ == Echo::All || (echo_ == Echo::EveryOther && echoCount_++ % 2 == 0)) Deliver(b);
  // At another line speed than its own the radio hears only noise.
  if (radioBaud_ != 0 && lineBaud_ != radioBaud_) return;
  received_.AppendByte(b);
  // A start byte restarts the frame, so of the two leading starts only the second stays at index
  // 0, and a stray start discards a half-gathered frame.
  if (b == F::kStart) {
    frame_.Clear();
    frame_.AppendByte(b);
  } else if (frame_.GetLength() == 0) {
    // Outside a frame.
  } else if (b == F::kEnd) {
    HandleFrame();
    frame_.Clear();
  } else if (frame_.GetLength() >= kMaxFrame) {
    // An overlong frame is thrown away, and bytes are then ignored until the next start.
    frame_.Clear();
  } else {
    frame_.AppendByte(b);
  }
}

void cmcSimRadio::HandleFrame() {
  const uint8_t* d = frame_.Data();
  // Layout: start, destination, source, type; frames from others or too short are ignored. A
  // silent radio still hears frames but answers none.
  if (frame_.GetLength() < 4 || d[1] != F::kRadio || d[2] != F::kController) return;
  if (faults_.noAnswer || silent_) return;
  switch (d[3]) {
    case F::kInfoRequest:
      HandleInfo();
      break;
    case F::kReadRequest:
      HandleRead();
      break;
    case F::kWriteRequest:
      HandleWrite();
      break;
    case F::kData:
      HandleData();
      break;
    case F::kEndOfData:
      HandleEnd();
      break;
    case F::kService:
      HandleService();
      break;
    default:
      break;
  }
}

// Builds the fixed-size identity record: byte 0 holds the record size, text fields are
// space-padded or cut, and the checksum is big-endian.
std::vector<uint8_t> cmcSimRadio::InformationRecord() const {
  std::vector<uint8_t> info(I::kSize, 0);
  // Texts are blank-padded to their field; longer ones are cut.
  const auto putText = [&info](int at, size_t length, const std::string& text) {
    for (size_t i = 0; i < length; ++i)
      info[static_cast<size_t>(at) + i] = static_cast<uint8_t>(i < text.size() ? text[i] : ' ');
  };
  info[0] = I::kSize;
  putText(I::kComment1, I::kCommentLength, identity_.comment1);
  putText(I::kComment2, I::kCommentLength, identity_.comment2);
  info[I::kFirmware] = identity_.firmwareRevision;
  info[I::kDataRevision] = identity_.dataRevision;
  putText(I::kSerial, I::kSerialLength, identity_.serial);
  info[I::kChecksum] = static_cast<uint8_t>(identity_.checksum >> 8);
  info[I::kChecksum + 1] = static_cast<uint8_t>(identity_.checksum);
  info[I::kFlags] = identity_.flags;
  putText(I::kModel, I::kModelLength, identity_.model);
  char highest[8];
  // "%04X" masked to 16 bits always yields four uppercase digits, e.g. 0x1FFF becomes "1FFF".
  std::snprintf(highest, sizeof highest, "%04X", static_cast<unsigned>(identity_.highestAddress & 0xFFFF));
  std::copy(highest, highest + I::kHighestLength, info.begin() + I::kHighest);
  return info;
}

void cmcSimRadio::HandleInfo() {
  // A fault may substitute the model code here; service answers still carry identity_.modelCode.
  const int model = faults_.answerModelCode >= 0 ? faults_.answerModelCode : identity_.modelCode;
  cmcBuff body;
  const uint8_t head[] = {F::kController,
                          F::kRadio,
                          F::kInfoAnswer,
                          static_cast<uint8_t>(model >> 8),
                          static_cast<uint8_t>(model),
                          static_cast<uint8_t>(identity_.subCode >> 8),
                          static_cast<uint8_t>(identity_.subCode)};
  body.AppendData(head, sizeof head);
  const std::vector<uint8_t> info = InformationRecord();
  body.AppendData(info.data(), static_cast<int>(info.size()));
  EmitFrame(body);
  ++infoAnswers_;
}

bool cmcSimRadio::Locked() const {
  // Locked when a password is set and enforced and no matching password command has been accepted
  // since the last read or write ended.
  return (identity_.flags & I::kFlagPassword) != 0 && (identity_.flags & I::kFlagNotEnforced) == 0 && !unlocked_;
}

void cmcSimRadio::HandleRead() {
  // A locked radio ignores the read.
  if (Locked()) return;
  ++dataPhases_;
  // Frames never cross a multiple of frameSize.
  const int frameSize = std::clamp(readFrameSize_, 1, 255);
  int frames = 0;
  for (int r = 0; r < readRanges_.Count(); ++r) {
    const cmcAddressRange range = readRanges_[r];
    for (int address = range.start; address <= range.end;) {
      // The stop fault triggers before that frame is sent; the radio goes silent and sends no end
      // frame.
      if (frames == faults_.stopAfterFrames) {
        silent_ = true;
        return;
      }
      // Example with frameSize 16 and range 0x05-0x30: frames cover 0x05-0x0F (11 bytes),
      // 0x10-0x1F, 0x20-0x2F, then 0x30 alone.
      const int n = std::min(frameSize - address % frameSize, range.end - address + 1);
      cmcBuff raw;
      raw.AppendByte(static_cast<uint8_t>(address >> 8));
      raw.AppendByte(static_cast<uint8_t>(address));
      raw.AppendByte(static_cast<uint8_t>(n));
      // Addresses the image lacks read as erased memory.
      for (int i = 0; i < n; ++i)
        raw.AppendByte(image_.IsValidAddress(address + i) ? image_.GetByte(address + i) : 0xFF);
      // Each frame is address, count, data and checksum, sent as hex text; the checksum fault adds
      // one to the checksum of that frame only.
      uint8_t checksum = F::Checksum(raw.Data(), raw.GetLength());
      if (frames == faults_.badChecksumFrame) ++checksum;
      raw.AppendByte(checksum);
      cmcBuff body;
      const uint8_t head[] = {F::kController, F::kRadio, F::kData};
      body.AppendData(head, sizeof head);
      for (int i = 0; i < raw.GetLength(); ++i) AppendHex(body, raw.Data()[i], faults_.lowercaseHex);
      EmitFrame(body);
      ++frames;
      address += n;
    }
  }
  cmcBuff end;
  const uint8_t head[] = {F::kController, F::kRadio, F::kEndOfData};
  end.AppendData(head, sizeof head);
  end.AppendData(reinterpret_cast<const uint8_t*>(F::kMakerText.data()), static_cast<int>(F::kMakerText.size()));
  // The end frame carries the maker text and, depending on the fault setting, the true frame
  // count, a count one too high, or none.
  if (faults_.endCounter == EndCounter::Correct) AppendHex(end, static_cast<uint8_t>(frames), false);
  if (faults_.endCounter == EndCounter::Wrong) AppendHex(end, static_cast<uint8_t>(frames + 1), false);
  EmitFrame(end);
  // The unlock covers one read only.
  unlocked_ = false;
  ++readsServed_;
}

void cmcSimRadio::HandleWrite() {
  // A refusal is a single byte, not a frame, and leaves the session unchanged.
  if (Locked() || faults_.refuseWrite) {
    EmitByte(F::kRefused);
    return;
  }
  session_ = Session::Write;
  ++dataPhases_;
  writeFrames_ = 0;
  badWriteFrames_ = 0;
  writeEndCounter_.clear();
  EmitByte(F::kReady);
}

void cmcSimRadio::HandleData() {
  if (session_ != Session::Write) return;
  const uint8_t* text = frame_.Data() + 4;
  const int length = frame_.GetLength() - 4;
  cmcBuff raw;
  // Needs an even number of hex digits, at least 8, the four bytes of address, count and checksum.
  bool ok = length % 2 == 0 && length >= 8;
  for (int i = 0; ok && i < length; i += 2) {
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    ok = high >= 0 && low >= 0;
    raw.AppendByte(static_cast<uint8_t>(high << 4 | low));
  }
  // The decoded length must equal the count byte plus 4, and the checksum over the whole frame,
  // its checksum byte included, must come to 0. Bad frames are only counted and get no answer.
  ok = ok && raw.GetLength() == raw.Data()[2] + 4 && F::Checksum(raw.Data(), raw.GetLength()) == 0;
  if (!ok) {
    ++badWriteFrames_;
    return;
  }
  const int address = raw.Data()[0] << 8 | raw.Data()[1];
  const int n = raw.Data()[2];
  image_.WriteBlock(address, raw.Data() + 3, n);
  const int bad = faults_.corruptWrittenAddress;
  if (bad >= address && bad < address + n) image_.SetByte(bad, image_.GetByte(bad) ^ faults_.corruptMask);
  ++writeFrames_;
  if (writeFrames_ == faults_.stopAfterFrames) {
    silent_ = true;
    return;
  }
  // A ready byte follows only frames whose end address hits the pacing point: with period 64 and
  // offset 0, 16 bytes written at 0x30 end at 0x40 and get one.
  if (writePacingPeriod_ > 0 && (address + n) % writePacingPeriod_ == writePacingOffset_) EmitByte(F::kReady);
}

void cmcSimRadio::HandleEnd() {
  if (session_ != Session::Write) return;
  const int maker = static_cast<int>(F::kMakerText.size());
  // Whatever follows the maker text is stored as the end counter text, as sent.
  if (frame_.GetLength() >= 4 + maker)
    writeEndCounter_ = Text(frame_.Data() + 4 + maker, frame_.GetLength() - 4 - maker);
  session_ = Session::None;
  unlocked_ = false;
  ++writesServed_;
  cmcBuff body;
  // A fault may replace the whole answer body; otherwise the end answer carries a single 0x00.
  if (faults_.endAnswer) {
    body.AppendData(faults_.endAnswer->data(), static_cast<int>(faults_.endAnswer->size()));
  } else {
    const uint8_t answer[] = {F::kController, F::kRadio, F::kEndAnswer, 0x00};
    body.AppendData(answer, sizeof answer);
  }
  EmitFrame(body);
}

int cmcSimRadio::ServiceCommand::Parameter() const {
  // Exactly two hex digits give 0-255, e.g. "1F" gives 31; anything else gives -1.
  if (payload.size() != 2) return -1;
  const int high = HexValue(payload[0]);
  const int low = HexValue(payload[1]);
  return high < 0 || low < 0 ? -1 : high << 4 | low;
}

int cmcSimRadio::Setting(uint8_t code) const {
  const auto it = settings_.find(code);
  // The last parameter the built-in handling stored for the code, or -1.
  return it == settings_.end() ? -1 : it->second;
}

void cmcSimRadio::HandleService() {
  const uint8_t* d = frame_.Data();
  // Layout after start, destination, source and type: model code (2 bytes), sub code (2 bytes),
  // command code, then the payload.
  if (frame_.GetLength() < 9) return;
  ServiceCommand command;
  command.modelCode = d[4] << 8 | d[5];
  command.subCode = d[6] << 8 | d[7];
  command.code = d[8];
  command.payload.assign(d + 9, d + frame_.GetLength());
  // Every service command is logged, those taken by installed handlers included.
  serviceLog_.push_back(command);

  const auto handler = handlers_.find(command.code);
  const std::optional<uint8_t> answer =
      handler != handlers_.end() ? handler->second(*this, command) : RunBuiltInService(command);
  if (answer) EmitServiceAnswer(command.code, *answer);
  // The counter rises before the check, so with hangAfterCommands 3 the radio hangs right after
  // answering its third command.
  if (++serviceCommands_ >= faults_.hangAfterCommands && faults_.hangAfterCommands >= 0) {
    hung_ = true;
    silent_ = true;
  }
}

void cmcSimRadio::EmitServiceAnswer(uint8_t code, uint8_t answer) {
  cmcBuff body;
  // The answer echoes the command code and carries the value as two hex digits.
  const uint8_t head[] = {F::kController,
                          F::kRadio,
                          F::kService,
                          static_cast<uint8_t>(identity_.modelCode >> 8),
                          static_cast<uint8_t>(identity_.modelCode),
                          static_cast<uint8_t>(identity_.subCode >> 8),
                          static_cast<uint8_t>(identity_.subCode),
                          code};
  body.AppendData(head, sizeof head);
  AppendHex(body, answer, faults_.lowercaseHex);
  EmitFrame(body);
}

std::optional<uint8_t> cmcSimRadio::RunBuiltInService(const ServiceCommand& command) {
  const std::string text = Text(command.payload.data(), static_cast<int>(command.payload.size()));
  const int parameter = command.Parameter();
  switch (command.code) {
    case kServiceSpeed:
      // "27" drops the radio to 9600 baud, "09" raises it to 38400.
      if (radioBaud_ != 0 && text == "27") radioBaud_ = 9600;
      if (radioBaud_ != 0 && text == "09") radioBaud_ = 38400;
      return std::nullopt;
    case kServicePassword: {
      // Length, checksum, then the characters.
      const auto& p = command.payload;
      // The first byte must equal the number of characters after the two header bytes, and the
      // second must be their checksum.
      if (p.size() < 2 || p[0] != p.size() - 2) return std::nullopt;
      const uint8_t* chars = p.data() + 2;
      const int count = p[0];
      if (F::Checksum(chars, count) == p[1] && Text(chars, count) == password_) unlocked_ = true;
      return std::nullopt;
    }
    case kServiceMode:
      mode_ = text;
      return std::nullopt;
    case kServiceReadAd:
      if (parameter < 0) return std::nullopt;
      // A custom reader, when set, takes precedence over the fixed table of readings.
      return adReader_ ? adReader_(*this, parameter) : adReadings_[parameter];
    default:
      break;
  }
  // All other codes with a valid parameter are remembered in settings_; the write-address and
  // write-value pair also writes the image, but only at a valid address.
  if (parameter < 0) return std::nullopt;
  settings_[command.code] = parameter;
  if (command.code == kServiceWriteAddress) writeAddress_ = parameter;
  if (command.code == kServiceWriteValue && image_.IsValidAddress(writeAddress_))
    image_.SetByte(writeAddress_, static_cast<uint8_t>(parameter));
  return std::nullopt;
}

/*
 * Turns clone requests into exchanges of two drivers: the clone driver for identification, reads
 * and writes, each run from a script that sets the radio's speed, may send the clone password and
 * selects read or write mode, and the model driver for service commands, sweeps and command
 * tables. Begin and Started bracket every start, and every exchange ends in Complete, which runs
 * the identity or post-read hook, shows any error, keeps or closes the progress window and only
 * then calls the requester. rememberedSpeed_ and speedPort_ record where the last script left the
 * radio, so the model driver sends a speed change only when they differ.
 */
#include "clone/indCloneMan.h"

#include <cstdio>
#include <vector>

#include "clone/cmcCloneFrame.h"
#include "clone/cmcPortDiagnosis.h"
#include "clone/cmcSerialFactory.h"
#include "clone/indCloneProgress.h"
#include "clone/indCloneWindows.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"
#include "runtime/cmcPrompts.h"

namespace {
constexpr const char* kLowSettings = "9600,N,8,1";
constexpr const char* kHighSettings = "38400,N,8,1";
constexpr int kLowCommandPreamble = 12;
constexpr int kHighCommandPreamble = 48;
constexpr int kPacingPeriod = 128;
constexpr int kDefaultTimeLimitMs = 1000;
constexpr int kWriteTimeLimitMs = 2000;
constexpr int kWriteReadyTimeLimitMs = 5000;

constexpr const char* kTitleKey = "GI_Sys_AppTitle";
constexpr const char* kHeadKey = "GI_Mess_CloneErr_Head";
constexpr const char* kCheckKey = "GI_Mess_CloneErr_Check";
// The command line's wording: the port by its number and device, and advice without the
// desktop program's port menu.
constexpr const char* kHeadCommandLineKey = "GI_Mess_CloneErr_Head_Cli";
constexpr const char* kCheckCommandLineKey = "GI_Mess_CloneErr_Check_Cli";
constexpr int kPortAdviceLine = 2;
constexpr const char* kPasswordHintKey = "GI_Mess_CloneErr_WrongPassword";
// The head key has a line for every code up to this one, then one for any other code.
constexpr int kLastKnownCode = 17;

// Service commands of the main script and the characters they carry.
constexpr uint8_t kSpeedCommand = 0x01;
constexpr uint8_t kPasswordCommand = 0x99;
constexpr uint8_t kModeCommand = 0x55;

// Always takes four numbers so one helper serves every pattern; unused ones are ignored, and
// output beyond 95 characters is cut off.
std::string Format(const char* format, int a, int b, int c, int d) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// A speed command at the given settings, behind 20 FE bytes: "27" at 38400 baud takes
// the radio down to 9600, "09" at 9600 baud takes it up to 38400.
std::string SpeedCommand(const char* settings, int modelCode, char first, char second) {
  // Example: model 3621 with '0' and '9' gives (9600,N,8,1), twenty FE, then EEEF E8 36210000 01
  // and 3039 FD: the sub-code is always 0 and the two characters go out as their ASCII codes.
  std::string element = std::string("(") + settings + ")";
  for (int i = 0; i < 20; ++i) element += "FE";
  return element + Format(" EEEF E8 %04X%04X %02X ", modelCode & 0xFFFF, 0, kSpeedCommand, 0) +
         Format("%02X%02X FD", first, second, 0, 0);
}

std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}
}  // namespace

// Both drivers share the clock, timers, port factory and waiter; the progress task calls
// OnProgressTick once OpenProgress gives it a period.
indCloneMan::indCloneMan(const Services& s)
    : overlay_(s.overlay),
      clock_(s.clock),
      devices_(s.devices),
      prompts_(s.prompts),
      adjust_(s.adjust),
      progressTask_(s.timers),
      cloneDrv_(s.clock, s.timers, s.devices, s.waiter),
      adjustDrv_(s.clock, s.timers, s.devices, s.waiter, s.overlay, s.events, s.adjust, s.working) {
  progressTask_.SetCallback<&indCloneMan::OnProgressTick>(this);
}

indCloneMan::~indCloneMan() {
  // A driver destroyed mid-exchange still completes it; then only the requester hears.
  closing_ = true;
}

void indCloneMan::SetModelCodes(int modelCode, int subCode) {
  modelCode_ = modelCode;
  cloneDrv_.SetModelCodes(modelCode, subCode);
  adjustDrv_.SetModelCodes(modelCode, subCode);
}

void indCloneMan::SetIdentityHook(Callback hook, void* context) {
  identityHook_ = hook;
  identityContext_ = context;
}

void indCloneMan::SetPostReadHook(Callback hook, void* context) {
  postReadHook_ = hook;
  postReadContext_ = context;
}

// The raise to 38400 is sent at 9600 baud and the drop to 9600 at 38400, each at the speed the
// radio must be running at to understand it.
std::string indCloneMan::SpeedElement(int modelCode, bool highSpeed) {
  return highSpeed ? SpeedCommand(kLowSettings, modelCode, '0', '9') : SpeedCommand(kHighSettings, modelCode, '2', '7');
}

// The script first sends the drop to 9600 at 38400 baud and then switches the line to 9600, so a
// radio left at either speed is at 9600 for the password and mode commands.
std::string indCloneMan::MainScript(int modelCode, bool highSpeed, const std::string* password, bool forWrite) {
  const int model = modelCode & 0xFFFF;
  std::string script = SpeedElement(model, false);
  script += std::string("(") + kLowSettings + ")";
  if (password) {
    // The password payload is its length, a checksum of its characters, then each character, every
    // byte as two hexadecimal digits: "AB" gives 02, the checksum, 41 42.
    const auto* chars = reinterpret_cast<const uint8_t*>(password->data());
    const int count = static_cast<int>(password->size());
    script += Format("FEFE EEEF E8 %04X%04X %02X ", model, 0, kPasswordCommand, 0);
    cmcBuff bytes;
    cmcCloneFrame::AppendHexByte(bytes, static_cast<uint8_t>(count));
    cmcCloneFrame::AppendHexByte(bytes, cmcCloneFrame::Checksum(chars, count));
    for (int i = 0; i < count; ++i) cmcCloneFrame::AppendHexByte(bytes, chars[i]);
    script.append(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.GetLength()));
    script += " FD";
  }
  // The mode payload is the characters 0 and 0 for a read, or 0 and 1 for a write, written as 30
  // 30 or 30 31.
  script += Format("FEFE EEEF E8 %04X%04X %02X %02X", model, 0, kModeCommand, '0') +
            Format("%02X FD", forWrite ? '1' : '0', 0, 0, 0);
  // The last element brings the radio to the speed the port is set to for the exchange.
  script += SpeedElement(model, highSpeed);
  return script;
}

// Every main-script start resets the clone driver's settings, the 1000 ms default time limit
// included, so a write's longer default never carries over to later reads or identifications.
void indCloneMan::PrepareMainScript(bool highSpeed, bool withPassword, bool forWrite) {
  cloneDrv_.SetPort(comPort_, highSpeed ? kHighSettings : kLowSettings);
  cloneDrv_.SetCommandPreamble(highSpeed ? kHighCommandPreamble : kLowCommandPreamble);
  cloneDrv_.SetDataPreambles(0);
  cloneDrv_.SetScript(MainScript(modelCode_, highSpeed, withPassword ? &clonePassword_ : nullptr, forWrite));
  passwordSent_ = withPassword;
  cloneDrv_.SetEchoPresent(false);
  cloneDrv_.SetEndCounter(true);
  cloneDrv_.SetWaitWriteReady(true);
  cloneDrv_.SetPacing(kPacingPeriod, 0);
  cloneDrv_.SetDefaultTimeLimit(kDefaultTimeLimitMs);
  // Records the speed and port the script will leave the radio at; Started and ShowCloneError
  // forget it when the start fails or a failure may leave the radio elsewhere.
  rememberedSpeed_ = highSpeed ? kSpeedHigh : kSpeedLow;
  speedPort_ = comPort_;
}

void indCloneMan::PrepareAdjustScript(bool highSpeed) {
  const int speed = highSpeed ? kSpeedHigh : kSpeedLow;
  // A speed remembered for another port says nothing about the radio on this one.
  if (speed != rememberedSpeed_ || comPort_ != speedPort_) {
    rememberedSpeed_ = speed;
    speedPort_ = comPort_;
    // Only a changed speed or port gets a new speed element and zero preambles; otherwise the
    // driver keeps the script it already has.
    adjustDrv_.SetScript(SpeedElement(modelCode_, highSpeed));
    adjustDrv_.SetCommandPreamble(0);
    adjustDrv_.SetDataPreambles(0);
  }
  // Always the current port at the remembered speed, so an exchange after a read or
  // write at that speed finds the radio where the read or write left it.
  adjustDrv_.SetPort(comPort_, highSpeed ? kHighSettings : kLowSettings);
  adjustDrv_.SetEndCounter(true);
}

void indCloneMan::Begin(uint8_t mode, Callback callback, void* context) {
  mode_ = mode;
  callback_ = callback;
  context_ = context;
  // Remembers which driver ran, so PortDiagnosis reads the last error of that driver's port.
  lastDriver_ = mode == kModeAdjust ? static_cast<const cmcCloneDrv*>(&adjustDrv_) : &cloneDrv_;
  if (windows_) windows_->SetWindowsEnabled(false);
}

bool indCloneMan::Started(bool started) {
  if (started) return true;
  mode_ = kModeNone;
  callback_ = nullptr;
  context_ = nullptr;
  // The script prepared for this start never ran.
  rememberedSpeed_ = kSpeedUnknown;
  if (windows_) windows_->SetWindowsEnabled(true);
  return false;
}

bool indCloneMan::Identify(Callback callback, void* context) {
  if (IsBusy()) return false;
  PrepareMainScript(false, false, false);
  cloneDrv_.SetRts(cmcComm::kRtsEnable);
  Begin(kModeIdentify, callback, context);
  cloneDrv_.SetEchoDetection(true);
  return Started(cloneDrv_.StartInformation(&OnDriverDone, this));
}

bool indCloneMan::Read(const cmcAddressRanges* ranges, Callback callback, void* context) {
  return StartRead(ranges, false, callback, context);
}

bool indCloneMan::ReadRaw(const cmcAddressRanges& ranges, Callback callback, void* context) {
  return StartRead(&ranges, true, callback, context);
}

bool indCloneMan::StartRead(const cmcAddressRanges* ranges, bool raw, Callback callback, void* context) {
  if (IsBusy()) return false;
  totalBytes_ = 0;
  // Sums the ranges inclusively for the progress bar: 0000-00FF and 0200-020F give 256 + 16 = 272
  // bytes; without ranges the total stays 0.
  if (ranges)
    for (int i = 0; i < ranges->Count(); ++i) totalBytes_ += (*ranges)[i].end - (*ranges)[i].start + 1;
  // The password request is one-shot: this start takes it, and it is put back if the driver
  // refuses to start.
  const bool withPassword = sendPassword_;
  PrepareMainScript(comSpeedHigh_ != 0, withPassword, false);
  cloneDrv_.SetRts(cmcComm::kRtsEnable);
  sendPassword_ = false;
  cloneDrv_.SetEchoDetection(true);
  Begin(kModeRead, callback, context);
  if (!Started(cloneDrv_.StartRead(ranges, &OnDriverDone, this))) {
    sendPassword_ = withPassword;
    return false;
  }
  // Set only after a successful start; a raw read skips the post-read hook in Complete.
  rawRead_ = raw;
  OpenProgress();
  return true;
}

bool indCloneMan::Write(const cmcEeprom& image, const cmcAddressRanges& ranges, Callback callback, void* context) {
  if (IsBusy()) return false;
  totalBytes_ = 0;
  for (int i = 0; i < ranges.Count(); ++i) totalBytes_ += ranges[i].end - ranges[i].start + 1;
  const bool withPassword = sendPassword_;
  PrepareMainScript(comSpeedHigh_ != 0, withPassword, true);
  cloneDrv_.SetRts(cmcComm::kRtsEnable);
  sendPassword_ = false;
  cloneDrv_.SetEchoDetection(true);
  // A write waits up to 5000 ms for the radio to be ready and uses 2000 ms as its default limit,
  // set after PrepareMainScript, which would reset the default to 1000.
  cloneDrv_.SetWriteReadyTimeLimit(kWriteReadyTimeLimitMs);
  cloneDrv_.SetDefaultTimeLimit(kWriteTimeLimitMs);
  Begin(kModeWrite, callback, context);
  if (!Started(cloneDrv_.StartWrite(image, ranges, &OnDriverDone, this))) {
    sendPassword_ = withPassword;
    return false;
  }
  OpenProgress();
  return true;
}

bool indCloneMan::AdjustSingle(Callback callback, void* context) {
  if (IsBusy()) return false;
  // Runs at high speed only when an adjustment item is selected; the remembered echo setting is
  // assumed and echo detection stays off.
  PrepareAdjustScript(adjust_.itemSelector != dst_AdjustState::kSelectNone);
  adjustDrv_.SetEchoPresent(echoRemembered_);
  Begin(kModeAdjust, callback, context);
  adjustDrv_.SetEchoDetection(false);
  return Started(adjustDrv_.StartSingleCommand(&OnDriverDone, this));
}

bool indCloneMan::AdjustSweep(Callback callback, void* context) {
  if (IsBusy()) return false;
  PrepareAdjustScript(true);
  adjustDrv_.SetEchoPresent(echoRemembered_);
  Begin(kModeAdjust, callback, context);
  adjustDrv_.SetEchoDetection(false);
  return Started(adjustDrv_.StartBpfSweep(&OnDriverDone, this));
}

bool indCloneMan::AdjustSequence(Callback callback, void* context) {
  if (IsBusy()) return false;
  PrepareAdjustScript(true);
  adjustDrv_.SetEchoPresent(false);
  Begin(kModeAdjust, callback, context);
  adjustDrv_.SetEchoDetection(true);
  return Started(adjustDrv_.StartCommandSequence(&OnDriverDone, this));
}

void indCloneMan::BeginSequence(int totalBytes, int doneBytes) {
  sequence_ = true;
  sequenceTotal_ = totalBytes;
  sequenceDone_ = doneBytes;
}

void indCloneMan::EndSequence() {
  sequence_ = false;
  phase_.clear();
  // The window stays while an exchange of the sequence still runs; it closes with it.
  if (!cloneDrv_.IsBusy()) CloseProgress();
}

void indCloneMan::SetFailureContext(const std::string& preface, const std::string& postscript) {
  failurePreface_ = preface;
  failurePostscript_ = postscript;
}

void indCloneMan::OpenProgress() {
  // A sequence keeps its window, and the time its rate counts from, from one exchange
  // to the next.
  if (!progressOpen_) progressStartMs_ = clock_.NowMs();
  // Without a progress view only the timer runs; progressOpen_ stays false, so the ticks update
  // nothing.
  if (progress_) {
    if (!progressOpen_) progress_->Open();
    progress_->SetPhase(sequence_ ? phase_ : std::string());
    progressOpen_ = true;
  }
  progressTask_.SetPeriod(kProgressPeriodMs);
}

void indCloneMan::CloseProgress() {
  if (!progressOpen_) return;
  if (windows_) windows_->FocusMainWindow();
  progress_->Close();
  progressOpen_ = false;
}

int indCloneMan::FilledSegments() const { return indCloneProgress::FilledSegments(TransferredBytes(), TotalBytes()); }

void indCloneMan::OnProgressTick() {
  // The tick stops itself once the clone driver is idle; the model driver's exchanges are not
  // checked here.
  if (!cloneDrv_.IsBusy()) {
    progressTask_.SetPeriod(-1);
    return;
  }
  if (progressOpen_)
    progress_->Update(TransferredBytes(), TotalBytes(), FilledSegments(), clock_.NowMs() - progressStartMs_);
}

void indCloneMan::OnDriverDone(void* context, dst_CDrv_Result& result) {
  static_cast<indCloneMan*>(context)->Complete(result);
}

void indCloneMan::Complete(dst_CDrv_Result& result) {
  // The callback is taken and cleared first, so a callback that starts a new exchange installs its
  // own without it being overwritten.
  const Callback callback = callback_;
  void* const context = context_;
  callback_ = nullptr;
  context_ = nullptr;
  // While the manager is being destroyed no hooks, messages or window changes run.
  if (closing_) {
    mode_ = kModeNone;
    if (callback) callback(context, result);
    return;
  }

  if (result.operation == dst_CDrv_Result::kInformation) {
    // A hook may change result.code, and the code it leaves is the one shown and passed on;
    // without a hook identification counts as refused and a checked read as missing.
    if (identityHook_)
      identityHook_(identityContext_, result);
    else
      result.code = kIdentityRefused;
  } else if (result.operation == dst_CDrv_Result::kRead && !rawRead_) {
    if (postReadHook_)
      postReadHook_(postReadContext_, result);
    else
      result.code = dst_CDrv_Result::kMissing;
  }

  rawRead_ = false;

  ShowCloneError(result.code);
  failurePreface_.clear();
  failurePostscript_.clear();

  progressTask_.SetPeriod(-1);
  if (windows_) windows_->SetWindowsEnabled(true);
  const bool transfer = result.operation == dst_CDrv_Result::kRead || result.operation == dst_CDrv_Result::kWrite;
  // Only a successful exchange keeps a sequence going; any failure ends it and closes the window.
  // Identifications and service commands add no bytes.
  if (sequence_ && result.code == dst_CDrv_Result::kSuccess) {
    // The sequence's next exchange counts on from here, in the same window.
    if (transfer) sequenceDone_ += totalBytes_;
  } else {
    sequence_ = false;
    phase_.clear();
    CloseProgress();
  }
  const bool single = result.operation == imcCloneDrv::kSingleCommand;
  if (single && factoryAdjustMode_ && windows_) windows_->FocusMainWindow();

  // The mode is cleared before the requester hears, so that it may start the next
  // exchange from its callback.
  const uint8_t code = result.code;
  mode_ = kModeNone;
  if (callback) callback(context, result);
  // Uses the code saved before the callback, so a failed exchange other than a single command
  // returns the adjustment to idle only after the requester has seen it.
  if (!single && code != dst_CDrv_Result::kSuccess) {
    adjust_.state = dst_AdjustState::kIdle;
    adjust_.subState = 0;
  }
}

std::string indCloneMan::Text(const char* key, int line) { return overlay_.GetLine(key, line); }

std::string indCloneMan::CloneErrorText(int code) {
  if (code == dst_CDrv_Result::kSuccess) return std::string();
  std::string text;
  if (code < 0 || code > kLastKnownCode) {
    text = Replace(Text(kHeadKey, kLastKnownCode + 1), "%1", std::to_string(code));
  } else {
    text = Text(kHeadKey, code);
  }
  // Advice lines of the check key, four by default; some codes use fewer or more, and newer data
  // gets none.
  std::vector<int> advice = {0, 1, 2, 3};
  switch (code) {
    case dst_CDrv_Result::kOpenFailed: {
      if (commandLine_) {
        const std::string path = devices_.PathOf(comPort_);
        text = Replace(Text(kHeadCommandLineKey, path.empty() ? 1 : 0), "%2", cmcQuoted(path));
      }
      text = Replace(text, "%1", std::to_string(comPort_));
      if (const std::string why = PortDiagnosis(code); !why.empty()) text += "\n" + why;
      break;
    }
    case dst_CDrv_Result::kBadEndAnswer:
      advice = {0, 2, 3};
      break;
    case kIdentityRefused:
      advice = {0, 1, 2, 3, 4, 5};
      break;
    case kNewerRadio:
      advice = {0, 4, 5};
      break;
    case kNewerData:
      advice = {};
      break;
    default:
      break;
  }
  // A radio given a wrong clone password does not answer at all.
  if (code == dst_CDrv_Result::kTimeOut && passwordSent_) text += "\n" + Text(kPasswordHintKey, 0);
  if (code == dst_CDrv_Result::kTimeOut)
    if (const std::string why = PortDiagnosis(code); !why.empty()) text += "\n" + why;
  if (!advice.empty()) {
    text += "\n";
    for (int line : advice)
      text += "\n" + (commandLine_ && line == kPortAdviceLine ? Text(kCheckCommandLineKey, 0) : Text(kCheckKey, line));
  }
  if (!failurePreface_.empty()) text = failurePreface_ + "\n\n" + text;
  if (!failurePostscript_.empty()) text += "\n\n" + failurePostscript_;
  return text;
}

std::string indCloneMan::PortDiagnosis(int code) {
  const cmcCloneDrv* driver = lastDriver_ ? lastDriver_ : &cloneDrv_;
  const cmcPortError& reason = driver->Comm().LastError();
  const std::string path = devices_.PathOf(comPort_);
  const auto texts = [this](const std::string& key, int line) { return overlay_.GetLine(key, line); };
  // A port without a device, and the simulated radio, have nothing to look at.
  if (path.empty() || path.starts_with(cmcSerialFactory::kSimulatedRadioPath)) {
    if (code != dst_CDrv_Result::kOpenFailed) return {};
    return reason.Text([&texts](const std::string& key) { return texts(key, 0); });
  }
  const cmcPortSystem system = portSystem_ ? *portSystem_ : cmcPortSystem::Current();
  const cmcPortDiagnosis diagnosis(system, shippedRule_, texts);
  // Any code but a failed open is diagnosed as silence on the path; an open failure without a
  // recorded error kind gives no text.
  if (code != dst_CDrv_Result::kOpenFailed) return cmcPortDiagnosis::Join(diagnosis.ExplainSilence(path));
  if (reason.GetKind() == cmcPortError::Kind::None) return {};
  return cmcPortDiagnosis::Join(diagnosis.Explain(reason));
}

void indCloneMan::ShowCloneError(int code) {
  if (code == dst_CDrv_Result::kSuccess) return;
  prompts_.Show(cmcPromptIcon::Error, Text(kTitleKey, 0), CloneErrorText(code));
  // After these failures the radio may be left at either speed.
  if (code != dst_CDrv_Result::kBadEndAnswer && code != kIdentityRefused && code != kNewerRadio && code != kNewerData)
    rememberedSpeed_ = kSpeedUnknown;
}

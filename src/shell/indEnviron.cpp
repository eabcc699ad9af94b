/*
 * Holds every setting in two arrays indexed by setting id, numbers and flags in one and texts in
 * the other; the tables below tie the persisted ones to a subkey and value name and drive loading,
 * writing and StoredAs alike. The constructor seeds start values, claims the instance guard and,
 * only when it owns it, loads the user's values, resetting when a required one is missing or the
 * marker differs, then reads the machine values. Set and the recent-list changers notify listeners
 * by token until their Subscription cancels. Save writes everything back once, in stored order,
 * then releases the guard.
 */
#include "shell/indEnviron.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

namespace {

// Every user setting is read from and written under the current user's root; only
// LoadMachineValues reads the local machine root.
constexpr cmcSettingsRoot kUser = cmcSettingsRoot::CurrentUser;

// One stored value bound to the setting that holds it: an integer or a text.
struct Item {
  const char* name;
  indSettingId id;
  bool text;
};

constexpr Item Int(const char* name, indSettingKey<int> key) { return {name, key.id, false}; }
constexpr Item Text(const char* name, indSettingKey<std::string> key) { return {name, key.id, true}; }

// "Global" in reading and writing order; the unlock flags follow separately.
const Item kGlobal[] = {
    Int("BBT", indSetting::Bbt),
    Int("ComPort", indSetting::ComPort),
    Int("ComSpeedHigh", indSetting::ComSpeedHigh),
    Text("Current Directory", indSetting::CurrentDirectory),
    Int("MCH View", indSetting::MchView),
    Int("DockFloatCheck", indSetting::DockFloatCheck),
    Int("AlignCheck", indSetting::AlignCheck),
    Int("FloatingCheck", indSetting::FloatingCheck),
    Int("PHelp AlignCheck", indSetting::PHelpAlignCheck),
    Int("PHelp FloatingCheck", indSetting::PHelpFloatingCheck),
    Int("PHelp View", indSetting::PHelpView),
};

const Item kViewOption[] = {
    Int("FontSize Percentage", indSetting::FontSizePercentage),
    Int("Toolbar Visible", indSetting::ToolbarVisible),
    Int("FontSize Printer", indSetting::FontSizePrinter),
};

const Item kWindowPosition[] = {
    Int("Left", indSetting::WinLeft),
    Int("Top", indSetting::WinTop),
    Int("Width", indSetting::WinWidth),
    Int("Height", indSetting::WinHeight),
    Int("SplitterV", indSetting::SplitterV),
    Int("DockMemWinTop", indSetting::DockMemWinTop),
    Int("DockMemWinLeft", indSetting::DockMemWinLeft),
    Int("DockMemWinHeight", indSetting::DockMemWinHeight),
    Int("DockMemWinWidth", indSetting::DockMemWinWidth),
    Int("DockMchWinTop", indSetting::DockMchWinTop),
    Int("DockMchWinLeft", indSetting::DockMchWinLeft),
    Int("DockMchWinHeight", indSetting::DockMchWinHeight),
    Int("DockMchWinWidth", indSetting::DockMchWinWidth),
    Int("DockPHelpWinTop", indSetting::DockPHelpWinTop),
    Int("DockPHelpWinLeft", indSetting::DockPHelpWinLeft),
    Int("DockPHelpWinHeight", indSetting::DockPHelpWinHeight),
    Int("DockPHelpWinWidth", indSetting::DockPHelpWinWidth),
    Int("FloatPHelpWinHeight", indSetting::FloatPHelpWinHeight),
    Int("FloatPHelpWinWidth", indSetting::FloatPHelpWinWidth),
    Int("S_MemWinHeight", indSetting::SMemWinHeight),
    Int("S_MemWinHeightWithMCH", indSetting::SMemWinHeightWithMCH),
    Int("S_MemWinHeightWithHelp", indSetting::SMemWinHeightWithHelp),
    Int("S_MemWinHeightWithMCHandHelp", indSetting::SMemWinHeightWithMCHandHelp),
    Int("S_MchWinHeight", indSetting::SMchWinHeight),
    Int("S_MchWinHeightWithHelp", indSetting::SMchWinHeightWithHelp),
    Int("S_HelpWinHeight", indSetting::SHelpWinHeight),
    Int("S_HelpWinHeightWithMCH", indSetting::SHelpWinHeightWithMCH),
};

// "Global" again: the unlock flags, each read only when present and written only when
// changed.
const Item kUnlockFlags[] = {
    Int(indEnviron::kUnlockFlagNames[0], indSetting::UnlockFlag60),
    Int(indEnviron::kUnlockFlagNames[1], indSetting::UnlockFlag61),
    Int(indEnviron::kUnlockFlagNames[2], indSetting::UnlockFlag62),
};

// "Setup" holds two values written apart: the window records come between them.
constexpr Item kModelType = Int("ModelType", indSetting::ModelType);
constexpr Item kLanguage = Int("Language", indSetting::Language);

// What a clone write does around the write; absent values keep their defaults.
const Item kClone[] = {
    Int("BackupBeforeWrite", indSetting::BackupBeforeWrite),
    Int("VerifyWrite", indSetting::VerifyWrite),
};

// What a printout shows; absent values keep their defaults.
const Item kPrint[] = {
    Int("AllRows", indSetting::PrintAllRows),
};

// Access codes, stored hex-encoded through EncodeCode and decoded on load; each may be absent
// without a reset.
const Item kPassword[] = {
    Text("MakerReserveMode", indSetting::MakerReserveModeCode),
    Text("AdjustMode", indSetting::AdjustModeCode),
    Text("MKRMode", indSetting::MkrModeCode),
};

// Installation values read from the machine root in this order, stopping at the first absent one;
// nothing here writes them.
const Item kMachine[] = {
    Text("UserName", indSetting::UserName),
    Text("CompanyName", indSetting::CompanyName),
    Text("SerialNumber", indSetting::SerialNumber),
    Text("Revision", indSetting::Revision),
};

// The start value of every setting that does not start at 0 or empty; a reset returns
// the settings in kReset to these (or to 0 and empty).
struct Default {
  indSettingId id;
  int number;
  const char* text;
};
// Only the two access codes carry text; Bbt starts at the marker, so a reset set counts as valid
// and is written back by Save.
constexpr Default kDefaults[] = {
    {indSettingId::Bbt, indEnviron::kMarker, ""},
    {indSettingId::ComPort, 1, ""},
    {indSettingId::ComSpeedHigh, 1, ""},
    {indSettingId::PHelpView, 1, ""},
    {indSettingId::FontSizePercentage, 100, ""},
    {indSettingId::ToolbarVisible, 1, ""},
    {indSettingId::FontSizePrinter, 10, ""},
    {indSettingId::SplitterV, 180, ""},
    {indSettingId::ModelType, 1, ""},
    {indSettingId::BackupBeforeWrite, 1, ""},
    {indSettingId::VerifyWrite, 1, ""},
    {indSettingId::MakerReserveModeCode, 0, indEnviron::kDefaultMakerReserveCode},
    {indSettingId::MkrModeCode, 0, indEnviron::kDefaultMkrCode},
    {indSettingId::MchDockRequest, 1, ""},
    {indSettingId::PHelpDockRequest, 1, ""},
};

// What an invalid or incomplete stored set resets to its start value; the rest keeps
// what it held. The main window's geometry and the recent file list are reset besides.
constexpr indSettingId kReset[] = {
    indSettingId::Bbt,
    indSettingId::ComPort,
    indSettingId::ComSpeedHigh,
    indSettingId::CurrentDirectory,
    indSettingId::ClonePassword,
    indSettingId::FontSizePercentage,
    indSettingId::ToolbarVisible,
    indSettingId::FontSizePrinter,
    indSettingId::PrintAllRows,
    indSettingId::SplitterV,
    indSettingId::ModelType,
    indSettingId::Language,
    indSettingId::UserName,
    indSettingId::CompanyName,
    indSettingId::SerialNumber,
    indSettingId::Revision,
    indSettingId::MakerReserveModeCode,
    indSettingId::AdjustModeCode,
    indSettingId::MkrModeCode,
    indSettingId::BackupBeforeWrite,
    indSettingId::VerifyWrite,
    indSettingId::MchView,
    indSettingId::DockFloatCheck,
    indSettingId::PHelpFloatingCheck,
};

// The five stored values of a sub-window record, "<name>_<field>".
constexpr std::array<const char*, 5> kWindowFields = {"Left", "Top", "Width", "Height", "WindowState"};

constexpr const char* kGlobalKey = "Global";
constexpr const char* kRecentKey = "Recent File List";
constexpr const char* kViewOptionKey = "View Option";
constexpr const char* kWindowPositionKey = "Window Position";
constexpr const char* kSetupKey = "Setup";
constexpr const char* kEditFormKey = "EditForm Position";
constexpr const char* kPasswordKey = "Password";
constexpr const char* kCloneKey = "Clone";
constexpr const char* kPrintKey = "Print";

std::string RecentName(int i) { return "Recent" + std::to_string(i); }

// -1 for anything but a hex digit, which DecodeCode skips.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

indEnviron::indEnviron(std::string mutexName, std::string userKey, std::string machineKey, cmcSettingsStore& store,
                       cmcInstanceGuard& guard, Rect workArea)
    : mutexName_(std::move(mutexName)),
      userKey_(std::move(userKey)),
      machineKey_(std::move(machineKey)),
      store_(store),
      guard_(guard),
      workArea_(workArea) {
  // Defaults go in first so that a process that does not own the instance, and so loads nothing,
  // still sees start values.
  for (const Default& d : kDefaults) {
    ints_[Index(d.id)] = d.number;
    texts_[Index(d.id)] = d.text;
  }
  SetDefaultGeometry();

  // A second instance leaves owns_ false: it loads no stored values and Save writes nothing.
  owns_ = guard_.Claim(mutexName_);
  if (owns_) {
    // Reset when a required value is missing or the stored marker differs from kMarker; the reset
    // puts Bbt back to the marker.
    if (!LoadUserSettings() || Get(indSetting::Bbt) != kMarker) ResetSettings();
    // Installation information does not depend on the user's settings being complete.
    LoadMachineValues();
  }
  // Derived, not stored: each window asks to dock when it was not floating; with the defaults
  // (checks at 0) both ask to dock.
  Value(indSetting::MchDockRequest) = Get(indSetting::FloatingCheck) == 0;
  Value(indSetting::PHelpDockRequest) = Get(indSetting::PHelpFloatingCheck) == 0;
  // An alignment check of 0 is replaced by 2 on every start, whether or not it was loaded.
  if (Get(indSetting::PHelpAlignCheck) == 0) Value(indSetting::PHelpAlignCheck) = 2;
}

indEnviron::~indEnviron() { Save(); }

bool indEnviron::Set(indSettingKey<int> key, int value) {
  int& held = Value(key);
  // An equal value changes nothing and tells no listener, so setting the same value twice notifies
  // once.
  if (held == value) return false;
  held = value;
  Notify(key.id);
  return true;
}

bool indEnviron::Set(indSettingKey<std::string> key, std::string value) {
  std::string& held = texts_[Index(key.id)];
  if (held == value) return false;
  held = std::move(value);
  Notify(key.id);
  return true;
}

// Searches the tables in this order and keeps the first match, e.g. WinLeft gives "Window
// Position\Left"; ids in no table, such as the dock requests and the recent list, give an empty
// name.
std::string indEnviron::StoredAs(indSettingId id) {
  auto find = [id](const char* subkey, const auto& items) -> std::string {
    for (const Item& item : items)
      if (item.id == id) return std::string(subkey) + "\\" + item.name;
    return {};
  };
  std::string name;
  for (const auto& [subkey, items] :
       {std::pair{kGlobalKey, std::span<const Item>(kGlobal)},
        std::pair{kGlobalKey, std::span<const Item>(kUnlockFlags)},
        std::pair{kViewOptionKey, std::span<const Item>(kViewOption)},
        std::pair{kWindowPositionKey, std::span<const Item>(kWindowPosition)},
        std::pair{kSetupKey, std::span<const Item>(&kModelType, 1)},
        std::pair{kSetupKey, std::span<const Item>(&kLanguage, 1)},
        std::pair{kPasswordKey, std::span<const Item>(kPassword)}, std::pair{kCloneKey, std::span<const Item>(kClone)},
        std::pair{kPrintKey, std::span<const Item>(kPrint)}})
    if (name.empty()) name = find(subkey, items);
  return name;
}

indEnviron::Subscription indEnviron::Listen(std::vector<indSettingId> ids, Listener changed) {
  // Tokens start at 1 and only increase, so 0 never names a live entry.
  const int token = ++nextToken_;
  listeners_.push_back({token, std::move(ids), std::move(changed)});
  return Subscription(this, token);
}

void indEnviron::Notify(indSettingId id) {
  // Listeners may come and go while one of them runs: call by token, each at most once.
  std::vector<int> tokens;
  // Tokens are gathered first, so a listener added during a call does not hear this change.
  for (const ListenerEntry& l : listeners_)
    if (std::find(l.ids.begin(), l.ids.end(), id) != l.ids.end()) tokens.push_back(l.token);
  for (int token : tokens) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [token](const auto& l) { return l.token == token; });
    // Skips a listener cancelled by an earlier call in this loop.
    if (it == listeners_.end()) continue;
    Listener changed = it->changed;  // the entry may go away inside the call
    changed(id);
  }
}

// Drops this subscription's own registration before taking over the other's; the other is left
// empty, so its destructor cancels nothing.
indEnviron::Subscription& indEnviron::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    environ_ = std::exchange(other.environ_, nullptr);
    token_ = std::exchange(other.token_, 0);
  }
  return *this;
}

void indEnviron::Subscription::Cancel() {
  if (!environ_) return;
  auto& listeners = environ_->listeners_;
  // Erases by token; a subscription already moved from or cancelled has environ_ null and returns
  // above.
  std::erase_if(listeners, [this](const ListenerEntry& l) { return l.token == token_; });
  environ_ = nullptr;
}

void indEnviron::AddRecent(const std::string& path) {
  recent_.AddFront(path);
  Notify(indSettingId::RecentFiles);
}

void indEnviron::ClearRecent() {
  recent_.Clear();
  Notify(indSettingId::RecentFiles);
}

indEnviron::Rect indEnviron::MainWindow() const {
  return {Get(indSetting::WinLeft), Get(indSetting::WinTop), Get(indSetting::WinWidth), Get(indSetting::WinHeight)};
}

void indEnviron::SetMainWindow(const Rect& bounds, int splitterWidth) {
  Set(indSetting::WinLeft, bounds.left);
  Set(indSetting::WinTop, bounds.top);
  Set(indSetting::WinWidth, bounds.width);
  Set(indSetting::WinHeight, bounds.height);
  Set(indSetting::SplitterV, splitterWidth);
}

void indEnviron::SetMchOnTop(bool onTop) {
  const int check = Get(indSetting::DockFloatCheck);
  // Only bit 0 changes: with check 6, on gives 7; with check 7, off gives 6.
  Set(indSetting::DockFloatCheck, onTop ? check | kMchOnTopBit : check & ~kMchOnTopBit);
}

void indEnviron::SetMchFloating(bool floating) {
  Set(indSetting::FloatingCheck, floating ? 1 : 0);
  Set(indSetting::MchDockRequest, !floating);
}

std::string indEnviron::SubKey(const char* subkey) const { return userKey_ + "\\" + subkey; }

// Only the main window's four values; the splitter and other positions keep what they hold.
void indEnviron::SetDefaultGeometry() {
  const Rect geometry = DefaultGeometry(workArea_);
  Value(indSetting::WinLeft) = geometry.left;
  Value(indSetting::WinTop) = geometry.top;
  Value(indSetting::WinWidth) = geometry.width;
  Value(indSetting::WinHeight) = geometry.height;
}

// Loading fills the values directly: it runs at construction, before anyone listens.
bool indEnviron::LoadUserSettings() {
  // Stores a value only when present and answers whether it was; an absent value leaves the start
  // value in place.
  auto read = [this](const std::string& key, const Item& item) {
    if (!item.text) {
      auto v = store_.ReadInt(kUser, key, item.name);
      if (v) ints_[Index(item.id)] = *v;
      return v.has_value();
    }
    auto v = store_.ReadText(kUser, key, item.name);
    if (v) texts_[Index(item.id)] = *v;
    return v.has_value();
  };
  auto readAll = [&](const char* subkey, const auto& items) {
    const std::string key = SubKey(subkey);
    // all_of stops at the first absent value, so the rest of that group are not read and the
    // caller returns false.
    return std::all_of(std::begin(items), std::end(items), [&](const Item& item) { return read(key, item); });
  };
  auto clamp = [this](indSettingKey<int> key, int low, int high) { Value(key) = std::clamp(Value(key), low, high); };

  // Groups are read in this order and the first incomplete one ends loading with false; values
  // loaded before it stay, and the constructor's reset restores only the ids in kReset.
  if (!readAll(kGlobalKey, kGlobal)) return false;
  // Out-of-range numbers are pulled in: ComPort 0 becomes 1 and 300 becomes 256.
  clamp(indSetting::ComPort, 1, 256);
  clamp(indSetting::ComSpeedHigh, 0, 1);
  const std::string global = SubKey(kGlobalKey);
  for (size_t i = 0; i < std::size(kUnlockFlags); ++i) {
    read(global, kUnlockFlags[i]);
    // The value after reading, or the default 0 when absent, is remembered so WriteSettings writes
    // only flags that changed since.
    unlockFlagsRead_[i] = ints_[Index(kUnlockFlags[i].id)];
  }

  const std::string recentKey = SubKey(kRecentKey);
  // All ten slots must exist; a missing one fails the whole load.
  for (int i = 0; i < kRecentCapacity; ++i) {
    auto path = store_.ReadText(kUser, recentKey, RecentName(i));
    if (!path) return false;
    recent_.Append(*path);
  }

  if (!readAll(kViewOptionKey, kViewOption)) return false;
  // A stored 10 % font becomes 25 %; printer sizes outside 8 to 12 points are pulled to the
  // nearest end.
  clamp(indSetting::FontSizePercentage, 25, 1000);
  clamp(indSetting::FontSizePrinter, 8, 12);

  if (!readAll(kWindowPositionKey, kWindowPosition)) return false;

  const std::string setup = SubKey(kSetupKey);
  if (!read(setup, kModelType)) return false;
  // Keeps the low byte only: a stored 257 loads as 1.
  Value(indSetting::ModelType) &= 0xFF;
  if (!read(setup, kLanguage)) return false;

  // Settings newer than the marker's set keep their defaults when absent.
  const std::string clone = SubKey(kCloneKey);
  // Any nonzero stored value is read as 1, e.g. 5 gives 1, so these act as flags.
  for (const Item& item : kClone)
    if (read(clone, item)) ints_[Index(item.id)] = ints_[Index(item.id)] != 0 ? 1 : 0;
  const std::string print = SubKey(kPrintKey);
  for (const Item& item : kPrint)
    if (read(print, item)) ints_[Index(item.id)] = ints_[Index(item.id)] != 0 ? 1 : 0;

  // An absent access code keeps its built-in default rather than resetting everything.
  const std::string password = SubKey(kPasswordKey);
  // Read directly rather than through read(), since the stored text is the hex form that
  // DecodeCode turns back into the code.
  for (const Item& item : kPassword)
    if (auto v = store_.ReadText(kUser, password, item.name)) texts_[Index(item.id)] = DecodeCode(*v);
  return true;
}

void indEnviron::LoadMachineValues() {
  for (const Item& item : kMachine) {
    auto v = store_.ReadText(cmcSettingsRoot::LocalMachine, machineKey_, item.name);
    // Stops at the first absent value: with UserName missing, none of the four is read.
    if (!v) break;
    texts_[Index(item.id)] = *v;
  }
  // Nothing installs a machine-wide revision on a fresh system: the program's own
  // release stands in, so the opening window and the About box always name one.
  if (Get(indSetting::Revision).empty()) texts_[Index(indSettingId::Revision)] = kRelease;
}

void indEnviron::ResetSettings() {
  // Each listed id is zeroed and cleared, then given its kDefaults entry if it has one; no
  // listener is told.
  for (indSettingId id : kReset) {
    ints_[Index(id)] = 0;
    texts_[Index(id)].clear();
    for (const Default& d : kDefaults)
      if (d.id == id) ints_[Index(id)] = d.number, texts_[Index(id)] = d.text;
  }
  // The recent list and main window geometry go back to empty and the default bounds; other window
  // position values and the unlock flags keep what was loaded.
  recent_.Clear();
  SetDefaultGeometry();
}

void indEnviron::Save() {
  if (!owns_) return;
  // A Bbt changed away from kMarker since start writes nothing, so the stored set stays as it was.
  if (Get(indSetting::Bbt) == kMarker) {
    // What was written before a refused write stays written.
    WriteSettings();
    store_.Flush();
  }
  // The claim is released even when nothing was written.
  guard_.Release();
  owns_ = false;
}

bool indEnviron::WriteSettings() {
  auto write = [this](const std::string& key, const Item& item) {
    return item.text ? store_.WriteText(kUser, key, item.name, texts_[Index(item.id)])
                     : store_.WriteInt(kUser, key, item.name, ints_[Index(item.id)]);
  };
  auto writeAll = [&](const char* subkey, const auto& items) {
    const std::string key = SubKey(subkey);
    return std::all_of(std::begin(items), std::end(items), [&](const Item& item) { return write(key, item); });
  };

  if (!writeAll(kGlobalKey, kGlobal)) return false;
  const std::string global = SubKey(kGlobalKey);
  // An absent flag still at 0 therefore stays absent.
  for (size_t i = 0; i < std::size(kUnlockFlags); ++i)
    if (ints_[Index(kUnlockFlags[i].id)] != unlockFlagsRead_[i] && !write(global, kUnlockFlags[i])) return false;

  const std::string recentKey = SubKey(kRecentKey);
  // All slots are written, so the next load, which requires each one, finds a complete list.
  for (int i = 0; i < kRecentCapacity; ++i)
    if (!store_.WriteText(kUser, recentKey, RecentName(i), recent_.DisplayName(i, ""))) return false;

  if (!writeAll(kViewOptionKey, kViewOption)) return false;
  if (!writeAll(kWindowPositionKey, kWindowPosition)) return false;

  const std::string setup = SubKey(kSetupKey);
  if (!write(setup, kModelType)) return false;

  const std::string editForm = SubKey(kEditFormKey);
  for (const WindowRecord& r : windows_) {
    // Only these five fields are stored; further and open live in memory only.
    const std::array<int, 5> values = {r.left, r.top, r.width, r.height, r.windowState};
    for (size_t i = 0; i < values.size(); ++i)
      if (!store_.WriteInt(kUser, editForm, r.name + "_" + kWindowFields[i], values[i])) return false;
  }

  if (!write(setup, kLanguage)) return false;

  const std::string password = SubKey(kPasswordKey);
  // Codes are written hex-encoded; an empty code is stored as "00", which decodes back to empty.
  for (const Item& item : kPassword)
    if (!store_.WriteText(kUser, password, item.name, EncodeCode(texts_[Index(item.id)]))) return false;

  return writeAll(kCloneKey, kClone) && writeAll(kPrintKey, kPrint);
}

indEnviron::WindowRecord* indEnviron::GetWindowRecord(const std::string& name) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const WindowRecord& r) { return r.name == name; });
  if (it != windows_.end()) return &*it;
  // A process that does not own the instance never reads the store, so it finds only records
  // stored this run.
  if (!owns_) return nullptr;

  const std::string key = SubKey(kEditFormKey);
  std::array<int, 5> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    auto v = store_.ReadInt(kUser, key, name + "_" + kWindowFields[i]);
    // All five values must exist; otherwise no record is created and nullptr comes back again on
    // the next call.
    if (!v) return nullptr;
    values[i] = *v;
  }
  // New records go to the front, as StoreWindowRecord places them; further keeps -1 and open 0.
  WindowRecord& r = windows_.emplace_front();
  r.name = name;
  r.left = values[0];
  r.top = values[1];
  r.width = values[2];
  r.height = values[3];
  r.windowState = values[4];
  return &r;
}

indEnviron::WindowRecord& indEnviron::StoreWindowRecord(const std::string& name, int left, int top, int width,
                                                        int height, int windowState,
                                                        const std::array<int, 4>& further) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const WindowRecord& r) { return r.name == name; });
  if (it == windows_.end()) {
    windows_.emplace_front().name = name;
  } else {
    // splice moves the existing node without copying it, so its open flag and references to it
    // stay valid.
    windows_.splice(windows_.begin(), windows_, it);
  }
  WindowRecord& r = windows_.front();
  r.left = left;
  r.top = top;
  r.width = width;
  r.height = height;
  r.windowState = windowState;
  r.further = further;
  return r;
}

int32_t indEnviron::ReadInt(cmcSettingsRoot root, const std::string& key, const std::string& name) const {
  return store_.ReadInt(root, key, name).value_or(-1);
}

bool indEnviron::WriteInt(cmcSettingsRoot root, const std::string& key, const std::string& name, int32_t value) {
  return store_.WriteInt(root, key, name, value);
}

bool indEnviron::DeleteKey(cmcSettingsRoot root, const std::string& key, const std::string& subkey) {
  return store_.DeleteKey(root, key, subkey);
}

std::string indEnviron::EncodeCode(const std::string& code) {
  // Each byte becomes two upper-case digits, high nibble first: "Ab" (0x41, 0x62) gives "4162".
  if (code.empty()) return "00";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(code.size() * 2);
  for (unsigned char c : code) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0x0F];
  }
  return hex;
}

std::string indEnviron::DecodeCode(const std::string& hex) {
  std::string bytes;
  int high = -1;
  for (char c : hex) {
    const int d = HexDigit(c);
    // Non-hex characters are skipped without breaking a pair: "4G1" decodes as the single byte
    // 0x41.
    if (d < 0) continue;
    if (high < 0) {
      high = d;
    } else {
      bytes += static_cast<char>(high << 4 | d);
      high = -1;
    }
  }
  // An odd last digit becomes the high nibble with a zero low one: "414" gives 0x41 and 0x40.
  if (high >= 0) bytes += static_cast<char>(high << 4);
  // Cuts at the first zero byte, so "00", the stored empty code, decodes to empty, and "4100" to
  // "A".
  return bytes.substr(0, bytes.find('\0'));
}

indEnviron::Rect indEnviron::DefaultGeometry(const Rect& workArea) {
  Rect r;
  // A 1920 x 1040 work area gives min(1728, 1024) = 1024 by min(936, 768) = 768.
  r.width = std::min(workArea.width * 9 / 10, 1024);
  r.height = std::min(workArea.height * 9 / 10, 768);
  // Continuing: left = (1920 - 1024) / 2 = 448 and top = (1040 - 768) * 3 / 10 = 81 after integer
  // division, both offset by the work area's origin.
  r.left = workArea.left + (workArea.width - r.width) / 2;
  r.top = workArea.top + (workArea.height - r.height) * 3 / 10;
  return r;
}

#pragma once
// The environment, created before every other long-lived object: it claims the
// single-instance guard and, only when this process owns it, loads every persisted
// setting at construction and writes them all back in Save() (run by the destructor
// at the latest). It is the one owner of every setting: all others read and change them
// through typed keys and hear of changes through its change notice; the recent file list
// and the sub-window geometry records live here too.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "runtime/cmcInstanceGuard.h"
#include "runtime/cmcSettingsStore.h"
#include "shell/cmcRecent.h"
#include "shell/indSetting.h"

class indEnviron {
 public:
  static constexpr const char* kMutexName = "Zelk RX-93KIT(Dealer) APP Exclusive Mutex";
  static constexpr const char* kUserKey = "Software\\Zelk\\RX-93KIT(Dealer)";
  static constexpr const char* kMachineKey = "Software\\Zelk\\RX-93KIT(Dealer)";
  // The "BBT" value of a valid settings set; any other value resets the settings.
  static constexpr int32_t kMarker = 753951;
  static constexpr int kRecentCapacity = 10;
  // Value names of the unlock flags of the frequency choice entries 60, 61 and 62.
  static constexpr std::array<const char*, 3> kUnlockFlagNames = {"QvLk60Fr", "QvLk61Fr", "QvLk62Fr"};
  // Built-in access codes used when none is stored.
  static constexpr const char* kDefaultMakerReserveCode = "hwzmrtk";
  static constexpr const char* kDefaultMkrCode = "pqrxkitmakerzl";

  // A screen rectangle: the work area given at construction, or a window's bounds.
  struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  // The remembered geometry of one sub-window.
  struct WindowRecord {
    std::string name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int windowState = 0;
    std::array<int, 4> further{-1, -1, -1, -1};
    int open = 0;
  };

  // workArea: the primary screen's available area, for the default main window geometry.
  indEnviron(std::string mutexName, std::string userKey, std::string machineKey, cmcSettingsStore& store,
             cmcInstanceGuard& guard, Rect workArea);
  ~indEnviron();
  indEnviron(const indEnviron&) = delete;
  indEnviron& operator=(const indEnviron&) = delete;

  // True while this process holds the single-instance claim (until Save has run).
  bool OwnsInstance() const { return owns_; }
  // Writes every setting back when this process owns the instance and the marker is
  // valid, stopping silently at the first refused write; then releases the claim.
  // Runs once: later calls (and the destructor's) do nothing.
  void Save();

  // The record of the named sub-window, read from the stored positions on first use;
  // nullptr when there is none.
  WindowRecord* GetWindowRecord(const std::string& name);
  // Updates or creates the record and moves it to the front; the open flag is kept.
  WindowRecord& StoreWindowRecord(const std::string& name, int left, int top, int width, int height, int windowState,
                                  const std::array<int, 4>& further);

  // One stored integer, or -1 when the key or the value does not exist.
  int32_t ReadInt(cmcSettingsRoot root, const std::string& key, const std::string& name) const;
  bool WriteInt(cmcSettingsRoot root, const std::string& key, const std::string& name, int32_t value);
  // Deletes the subkey of key with everything below it.
  bool DeleteKey(cmcSettingsRoot root, const std::string& key, const std::string& subkey);

  // The program's release ("major.minor"), the revision when the machine names none.
  static constexpr const char* kRelease = RX93_RELEASE;
  // The installed revision as shown: its first four characters.
  std::string ShownRevision() const { return Get(indSetting::Revision).substr(0, 4); }

  // Access codes as stored: two upper-case hexadecimal digits per character, "00" for
  // the empty code. Decoding ignores non-hex characters and ends at a zero byte.
  static std::string EncodeCode(const std::string& code);
  static std::string DecodeCode(const std::string& hex);
  // The default main window bounds: 90 % of the work area, at most 1024 x 768,
  // centred horizontally and placed at 30 % of the free height.
  static Rect DefaultGeometry(const Rect& workArea);

  const std::string& MutexName() const { return mutexName_; }
  const std::string& UserKey() const { return userKey_; }
  const std::string& MachineKey() const { return machineKey_; }

  // Every setting, read and changed through its key (indSetting.h). Set stores the
  // value and, when it differs from the one held, tells the setting's listeners; it
  // answers whether the value changed. The environment keeps every value in memory
  // and writes the stored ones back in Save().
  int Get(indSettingKey<int> key) const { return ints_[Index(key.id)]; }
  bool Get(indSettingKey<bool> key) const { return ints_[Index(key.id)] != 0; }
  const std::string& Get(indSettingKey<std::string> key) const { return texts_[Index(key.id)]; }
  bool Set(indSettingKey<int> key, int value);
  bool Set(indSettingKey<bool> key, bool value) { return Set(indSettingKey<int>{key.id}, value ? 1 : 0); }
  bool Set(indSettingKey<std::string> key, std::string value);

  // The subkey and value name a setting is stored under, as "Global\ComPort"; empty for
  // the values held in memory only and for the read-only installation information.
  static std::string StoredAs(indSettingId id);

  // The change notice: the callback runs after each real change of one of the settings,
  // until the returned subscription is destroyed (listeners must not outlive the
  // environment). A listener may set settings itself; those changes notify at once.
  using Listener = std::function<void(indSettingId)>;
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }
    void Cancel();

   private:
    friend class indEnviron;
    Subscription(indEnviron* environ, int token) : environ_(environ), token_(token) {}
    indEnviron* environ_ = nullptr;
    int token_ = 0;
  };
  [[nodiscard]] Subscription Listen(std::vector<indSettingId> ids, Listener changed);

  // The recent file list: read freely, changed here so that its listeners hear of it.
  const cmcRecent& Recent() const { return recent_; }
  void AddRecent(const std::string& path);
  void ClearRecent();

  // What the windows change together, each through one named setter.
  // The main window's bounds (its normal, not maximised, geometry) and the tree
  // panel's width, as the next start restores them.
  Rect MainWindow() const;
  void SetMainWindow(const Rect& bounds, int splitterWidth);
  // The memory channel window: its always-on-top check box (bit 0 of "DockFloatCheck",
  // the other bits kept), and whether it floats (which is also whether it opens docked
  // next time).
  static constexpr int kMchOnTopBit = 1;
  bool MchOnTop() const { return (Get(indSetting::DockFloatCheck) & kMchOnTopBit) != 0; }
  void SetMchOnTop(bool onTop);
  void SetMchFloating(bool floating);
  // The main window is closing: the windows it takes with it keep their "wanted"
  // settings (a window the user closes turns its setting off).
  bool Closing() const { return closing_; }
  void SetClosing(bool closing) { closing_ = closing; }

 private:
  std::string SubKey(const char* subkey) const;
  bool LoadUserSettings();
  void LoadMachineValues();
  void ResetSettings();
  bool WriteSettings();
  void SetDefaultGeometry();
  // A number or flag as held, for loading, which tells no listener.
  template <typename Key>
  int& Value(Key key) {
    return ints_[Index(key.id)];
  }

  std::string mutexName_;
  std::string userKey_;
  std::string machineKey_;
  cmcSettingsStore& store_;
  cmcInstanceGuard& guard_;
  Rect workArea_;
  bool owns_ = false;
  bool closing_ = false;
  static constexpr std::size_t kCount = static_cast<std::size_t>(indSettingId::Count);
  static constexpr std::size_t Index(indSettingId id) { return static_cast<std::size_t>(id); }
  void Notify(indSettingId id);

  // Each setting's value, by id: numbers and flags in ints_, texts in texts_.
  std::array<int, kCount> ints_{};
  std::array<std::string, kCount> texts_{};
  cmcRecent recent_{kRecentCapacity};
  std::array<int, 3> unlockFlagsRead_{0, 0, 0};
  std::list<WindowRecord> windows_;
  struct ListenerEntry {
    int token;
    std::vector<indSettingId> ids;
    Listener changed;
  };
  std::vector<ListenerEntry> listeners_;
  int nextToken_ = 0;
};

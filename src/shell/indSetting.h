/*
 * Names every setting twice: as an indSettingId value, and as an indSettingKey<T> constant in
 * namespace indSetting that pairs that id with its value type, int, std::string or bool. Code that
 * takes an indSettingKey<T> learns T from the key itself, so the type travels with the name. The
 * ids are grouped by where the value is stored, and Count, being last with no explicit values,
 * equals the number of ids before it.
 */
#pragma once
// The names of the environment's settings (indEnviron): one id per setting, for the
// change notice, and one key per setting that also carries the value's type, so that
// indEnviron::Get and Set refuse a text key where a number is meant at compile time.
#include <cstdint>
#include <string>

// Stored in one byte, so Count must stay below 256.
enum class indSettingId : uint8_t {
  // Stored under "Global" (the three unlock flags only when changed).
  Bbt,
  // Ids number from zero in declaration order; inserting one shifts every later value, including
  // Count.
  ComPort,
  ComSpeedHigh,
  CurrentDirectory,
  MchView,
  DockFloatCheck,
  AlignCheck,
  FloatingCheck,
  PHelpAlignCheck,
  PHelpFloatingCheck,
  PHelpView,
  // The comment above says these three are written only when changed.
  UnlockFlag60,
  UnlockFlag61,
  UnlockFlag62,
  // "View Option".
  FontSizePercentage,
  ToolbarVisible,
  FontSizePrinter,
  PrintAllRows,
  // "Window Position": the main window, the docks and the pane heights per layout.
  WinLeft,
  WinTop,
  WinWidth,
  WinHeight,
  SplitterV,
  DockMemWinTop,
  DockMemWinLeft,
  DockMemWinHeight,
  DockMemWinWidth,
  DockMchWinTop,
  DockMchWinLeft,
  DockMchWinHeight,
  DockMchWinWidth,
  DockPHelpWinTop,
  DockPHelpWinLeft,
  DockPHelpWinHeight,
  DockPHelpWinWidth,
  FloatPHelpWinHeight,
  FloatPHelpWinWidth,
  // The pane heights keep one value per layout combination, so a new combination needs a new id
  // here and a new key below.
  SMemWinHeight,
  SMemWinHeightWithMCH,
  SMemWinHeightWithHelp,
  SMemWinHeightWithMCHandHelp,
  SMchWinHeight,
  SMchWinHeightWithHelp,
  SHelpWinHeight,
  SHelpWinHeightWithMCH,
  // "Setup", then "Clone".
  ModelType,
  Language,
  BackupBeforeWrite,
  VerifyWrite,
  // "Password": the access codes, decoded.
  MakerReserveModeCode,
  AdjustModeCode,
  MkrModeCode,
  // The installation information, read only.
  UserName,
  CompanyName,
  SerialNumber,
  Revision,
  // Held in memory only.
  ClonePassword,
  MchDockRequest,
  PHelpDockRequest,
  // RecentFiles has an id but no typed key below, so it cannot be reached through an
  // indSettingKey.
  RecentFiles,  // the recent file list, changed through its own operations
  // Number of ids; it has no key and names no setting.
  Count
};

// T is never stored: it exists only in the key's type, where a function taking indSettingKey<T>
// can deduce it.
template <typename T>
struct indSettingKey {
  // The only member, so each key is a constant aggregate usable at compile time.
  indSettingId id;
};

namespace indSetting {
// Each key must pair with the id of the same name; a mismatched id would read or write another
// setting under this key's type.
inline constexpr indSettingKey<int> Bbt{indSettingId::Bbt};
inline constexpr indSettingKey<int> ComPort{indSettingId::ComPort};
inline constexpr indSettingKey<int> ComSpeedHigh{indSettingId::ComSpeedHigh};
// The only string among the "Global" group.
inline constexpr indSettingKey<std::string> CurrentDirectory{indSettingId::CurrentDirectory};
inline constexpr indSettingKey<int> MchView{indSettingId::MchView};
inline constexpr indSettingKey<int> DockFloatCheck{indSettingId::DockFloatCheck};
inline constexpr indSettingKey<int> AlignCheck{indSettingId::AlignCheck};
inline constexpr indSettingKey<int> FloatingCheck{indSettingId::FloatingCheck};
inline constexpr indSettingKey<int> PHelpAlignCheck{indSettingId::PHelpAlignCheck};
inline constexpr indSettingKey<int> PHelpFloatingCheck{indSettingId::PHelpFloatingCheck};
inline constexpr indSettingKey<int> PHelpView{indSettingId::PHelpView};
inline constexpr indSettingKey<int> UnlockFlag60{indSettingId::UnlockFlag60};
inline constexpr indSettingKey<int> UnlockFlag61{indSettingId::UnlockFlag61};
inline constexpr indSettingKey<int> UnlockFlag62{indSettingId::UnlockFlag62};
// Keys follow the enum's order; nothing enforces it, but it keeps each key next to its group.
inline constexpr indSettingKey<int> FontSizePercentage{indSettingId::FontSizePercentage};
inline constexpr indSettingKey<int> ToolbarVisible{indSettingId::ToolbarVisible};
inline constexpr indSettingKey<int> FontSizePrinter{indSettingId::FontSizePrinter};
// Printing keeps the rows that hold no record (empty channel slots, the New row).
inline constexpr indSettingKey<int> PrintAllRows{indSettingId::PrintAllRows};
inline constexpr indSettingKey<int> WinLeft{indSettingId::WinLeft};
inline constexpr indSettingKey<int> WinTop{indSettingId::WinTop};
inline constexpr indSettingKey<int> WinWidth{indSettingId::WinWidth};
inline constexpr indSettingKey<int> WinHeight{indSettingId::WinHeight};
inline constexpr indSettingKey<int> SplitterV{indSettingId::SplitterV};
inline constexpr indSettingKey<int> DockMemWinTop{indSettingId::DockMemWinTop};
inline constexpr indSettingKey<int> DockMemWinLeft{indSettingId::DockMemWinLeft};
inline constexpr indSettingKey<int> DockMemWinHeight{indSettingId::DockMemWinHeight};
inline constexpr indSettingKey<int> DockMemWinWidth{indSettingId::DockMemWinWidth};
inline constexpr indSettingKey<int> DockMchWinTop{indSettingId::DockMchWinTop};
inline constexpr indSettingKey<int> DockMchWinLeft{indSettingId::DockMchWinLeft};
inline constexpr indSettingKey<int> DockMchWinHeight{indSettingId::DockMchWinHeight};
inline constexpr indSettingKey<int> DockMchWinWidth{indSettingId::DockMchWinWidth};
inline constexpr indSettingKey<int> DockPHelpWinTop{indSettingId::DockPHelpWinTop};
inline constexpr indSettingKey<int> DockPHelpWinLeft{indSettingId::DockPHelpWinLeft};
inline constexpr indSettingKey<int> DockPHelpWinHeight{indSettingId::DockPHelpWinHeight};
inline constexpr indSettingKey<int> DockPHelpWinWidth{indSettingId::DockPHelpWinWidth};
inline constexpr indSettingKey<int> FloatPHelpWinHeight{indSettingId::FloatPHelpWinHeight};
inline constexpr indSettingKey<int> FloatPHelpWinWidth{indSettingId::FloatPHelpWinWidth};
inline constexpr indSettingKey<int> SMemWinHeight{indSettingId::SMemWinHeight};
inline constexpr indSettingKey<int> SMemWinHeightWithMCH{indSettingId::SMemWinHeightWithMCH};
inline constexpr indSettingKey<int> SMemWinHeightWithHelp{indSettingId::SMemWinHeightWithHelp};
inline constexpr indSettingKey<int> SMemWinHeightWithMCHandHelp{indSettingId::SMemWinHeightWithMCHandHelp};
inline constexpr indSettingKey<int> SMchWinHeight{indSettingId::SMchWinHeight};
inline constexpr indSettingKey<int> SMchWinHeightWithHelp{indSettingId::SMchWinHeightWithHelp};
inline constexpr indSettingKey<int> SHelpWinHeight{indSettingId::SHelpWinHeight};
inline constexpr indSettingKey<int> SHelpWinHeightWithMCH{indSettingId::SHelpWinHeightWithMCH};
// Setup and Clone values are ints like the view options.
inline constexpr indSettingKey<int> ModelType{indSettingId::ModelType};
inline constexpr indSettingKey<int> Language{indSettingId::Language};
inline constexpr indSettingKey<int> BackupBeforeWrite{indSettingId::BackupBeforeWrite};
inline constexpr indSettingKey<int> VerifyWrite{indSettingId::VerifyWrite};
// The code keys and the installation information are all std::string.
inline constexpr indSettingKey<std::string> MakerReserveModeCode{indSettingId::MakerReserveModeCode};
inline constexpr indSettingKey<std::string> AdjustModeCode{indSettingId::AdjustModeCode};
inline constexpr indSettingKey<std::string> MkrModeCode{indSettingId::MkrModeCode};
inline constexpr indSettingKey<std::string> UserName{indSettingId::UserName};
inline constexpr indSettingKey<std::string> CompanyName{indSettingId::CompanyName};
inline constexpr indSettingKey<std::string> SerialNumber{indSettingId::SerialNumber};
inline constexpr indSettingKey<std::string> Revision{indSettingId::Revision};
// The clone password is text held in memory only.
inline constexpr indSettingKey<std::string> ClonePassword{indSettingId::ClonePassword};
// The two dock requests are the only bool keys.
inline constexpr indSettingKey<bool> MchDockRequest{indSettingId::MchDockRequest};
inline constexpr indSettingKey<bool> PHelpDockRequest{indSettingId::PHelpDockRequest};
}  // namespace indSetting

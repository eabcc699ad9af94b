/*
 * Keeps timestamped .qcl backups of radio images in one folder, told apart by the serial in their
 * names. Save writes a new file named after the latest one of the same second, then DropOld leaves
 * only the newest kKeep of that radio. Of finds a radio's backups by parsing file names back with
 * Parse, the inverse of FileName, and lists them oldest first.
 */
#include "shell/indCloneBackups.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "image/cmcAddressRanges.h"
#include "image/cmcEeprom.h"
#include "image/cmcModelCodes.h"
#include "image/cmcQclFile.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcPrompts.h"

namespace {

constexpr const char* kExtension = ".qcl";
// Eight date digits, '-', six time digits.
constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

// Fixed names, so that file names do not change with the language.
const char* ModelName(int modelType) {
  // Type 0 and any unlisted type share "LMR".
  switch (modelType) {
    case -1:
      return "unknown";
    case 1:
      return "PMR";
    case 2:
      return "QarnPMR";
    case 3:
      return "dPMR446";
    default:
      return "LMR";
  }
}

// For example, "AB 12/3" becomes "AB_12_3". An empty serial becomes "unknown", so a name never
// holds a path separator.
std::string SafeSerial(const std::string& serial) {
  std::string safe = serial.empty() ? std::string("unknown") : serial;
  for (char& c : safe)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  return safe;
}

// A backup's file name taken apart: its time, repeat number and radio.
struct Parsed {
  std::string stamp;
  int repeat = 1;
  std::string serial;
};

std::optional<Parsed> Parse(const std::string& name) {
  // The name needs more than the stamp plus ".qcl".
  if (name.size() <= kStampLength + 4 || !name.ends_with(kExtension)) return std::nullopt;
  Parsed p;
  p.stamp = name.substr(0, kStampLength);
  for (size_t i = 0; i < kStampLength; ++i)
    if (i == 8 ? p.stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(p.stamp[i]))) return std::nullopt;
  std::string rest = name.substr(kStampLength, name.size() - kStampLength - std::strlen(kExtension));
  // A repeat number appears as "-N-" after the stamp. Model names start with letters, so
  // "<stamp>-2-PMR-AB12.qcl" gives repeat 2 and serial "AB12", while a name without it keeps
  // repeat 1.
  if (rest.size() > 1 && rest[0] == '-' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
    const size_t end = rest.find('-', 1);
    if (end == std::string::npos) return std::nullopt;
    p.repeat = std::atoi(rest.substr(1, end - 1).c_str());
    rest = rest.substr(end);
  }
  // A name whose model part matches none of the names is not a backup.
  for (const int type : {-1, 0, 1, 2, 3}) {
    const std::string model = std::string("-") + ModelName(type) + "-";
    if (rest.starts_with(model)) {
      p.serial = rest.substr(model.size());
      return p;
    }
  }
  return std::nullopt;
}

// Writes nothing: the backup's own message says what a failed save means.
class Quiet : public cmcPrompts {
 public:
  cmcPromptAnswer Ask(cmcPromptIcon, cmcPromptButtons, const std::string&, const std::string&) override {
    return cmcPromptAnswer::Cancel;
  }
  std::optional<std::string> AskText(const std::string&, const std::string&, bool) override { return std::nullopt; }
};

}  // namespace

// Trailing slashes go, but a lone "/" stays.
indCloneBackups::indCloneBackups(std::string folder, cmcGTex& overlay) : folder_(std::move(folder)), overlay_(overlay) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string indCloneBackups::DefaultFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // XDG data homes are absolute; a relative one is ignored.
  std::string base = data && data[0] == '/' ? data : "";
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/rx93kit/backups";
}

// Repeat 1 is left out of the name, and Parse reads a missing number back as 1.
std::string indCloneBackups::FileName(std::time_t when, int modelType, const std::string& serial, int repeat) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = stamp;
  if (repeat > 1) name += "-" + std::to_string(repeat);
  return name + "-" + ModelName(modelType) + "-" + SafeSerial(serial) + kExtension;
}

bool indCloneBackups::MakeFolder() const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  return !error;
}

indCloneBackups::Saved indCloneBackups::Save(const cmcEeprom& image, int modelType, const std::string& serial,
                                             std::time_t when) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return {{}, folder_ + ": " + error.message()};
  // After the last backup of the same second, even where older ones have been dropped.
  const std::string stamp = FileName(when, modelType, serial).substr(0, kStampLength);
  int repeat = 0;
  // Files of any radio and model with the same stamp count. If none exist, repeat stays 0 and the
  // first ++ makes 1, with no number in the name; if "-2" is the highest, the new file gets "-3".
  // A failed listing leaves repeat at 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (const auto parsed = Parse(entry.path().filename().string()); parsed && parsed->stamp == stamp)
      repeat = std::max(repeat, parsed->repeat);
  std::string path;
  do {
    path = folder_ + "/" + FileName(when, modelType, serial, ++repeat);
  } while (::access(path.c_str(), F_OK) == 0);
  // Prompts that answer Cancel and ask for no text, so writing never waits on a dialog.
  Quiet quiet;
  cmcQclFile file(quiet, overlay_);
  cmcEeprom copy;
  // The file works on its own image, filled from the caller's by Assign.
  copy.Assign(image);
  file.AttachImage(copy);
  file.SetModelCodes(cmcModelCodes::kMainModel, cmcModelCodes::kSubCode);
  file.SetMapRevision(1);
  file.SetComment("backup of radio " + serial);
  const int code = file.Write(path, cmcAddressRanges::EepromArea());
  // On failure the path is empty, the error text is set and nothing is pruned.
  if (code != cmcQclFile::kOk) return {{}, file.FileErrorText(code)};
  // Pruning follows a successful write, so the new backup counts among those kept.
  DropOld(serial);
  return {path, {}};
}

std::vector<std::string> indCloneBackups::Of(const std::string& serial) const {
  // Names hold the sanitised serial, so the comparison uses that form.
  const std::string safe = SafeSerial(serial);
  std::vector<std::pair<Parsed, std::string>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    const auto parsed = Parse(name);
    if (parsed && parsed->serial == safe && entry.is_regular_file()) found.emplace_back(*parsed, entry.path().string());
  }
  // Stamps are fixed-width digits, so string order is time order. Repeat numbers compare as
  // integers, so 10 follows 9.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.stamp != b.first.stamp ? a.first.stamp < b.first.stamp : a.first.repeat < b.first.repeat;
  });
  std::vector<std::string> paths;
  for (const auto& [parsed, path] : found) paths.push_back(path);
  return paths;
}

void indCloneBackups::DropOld(const std::string& serial) const {
  const std::vector<std::string> all = Of(serial);
  // Deletes from the oldest end until kKeep remain; with kKeep or fewer, nothing is deleted.
  for (size_t i = 0; i + kKeep < all.size(); ++i) ::unlink(all[i].c_str());
}

/*
 * Gathers and numbers the serial ports offered to the user. EntryNumber reads a port number from a
 * name. AddTableEntries takes the table's entries whose path exists, or that name the simulated
 * radio. AddLinks attaches stable by-id links to ports already in the list, by comparing resolved
 * paths. SortByNumber orders the list and keeps one port per number, and NumberTexts and
 * FriendlyTexts render it as text.
 */
#include "clone/cmcPortDiscovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "clone/cmcPortSystem.h"
#include "clone/cmcPortTable.h"
#include "clone/cmcSerialFactory.h"

// "COM12" and "12" both give 12. Digits are read up to the first non-digit, so "7a" gives 7, and
// text with no leading digit gives 0.
int cmcPortDiscovery::EntryNumber(std::string_view entry) {
  if (entry.starts_with("COM")) entry.remove_prefix(3);
  int number = 0;
  for (const char c : entry) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // The value before the break is at most 99999999 × 10 + 9, which still fits in an int.
    if (number > 99999999) break;  // far above any port number; keeps it from overflowing
  }
  return number;
}

void cmcPortDiscovery::SortByNumber(std::vector<cmcPortInfo>& ports) {
  // The stable sort keeps ports with equal numbers in the order they were added, and unique then
  // keeps the first of each run and drops the later ones.
  std::stable_sort(ports.begin(), ports.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  ports.erase(
      std::unique(ports.begin(), ports.end(), [](const auto& a, const auto& b) { return a.number == b.number; }),
      ports.end());
}

std::vector<std::string> cmcPortDiscovery::NumberTexts(const std::vector<cmcPortInfo>& ports) {
  std::vector<std::string> texts;
  for (const auto& port : ports) texts.push_back(std::to_string(port.number));
  return texts;
}

std::vector<std::string> cmcPortDiscovery::FriendlyTexts(const std::vector<cmcPortInfo>& ports) {
  std::vector<std::string> texts;
  for (const auto& port : ports) {
    // Ports without a friendly name are skipped, so this list can be shorter than NumberTexts.
    if (!port.friendlyName.empty()) texts.push_back(std::to_string(port.number) + ": " + port.friendlyName);
  }
  return texts;
}

void cmcPortDiscovery::AddTableEntries(const cmcPortTable& table, std::vector<cmcPortInfo>& ports) {
  for (const auto& [number, path] : table.Entries()) {
    struct stat info {};
    // Paths under the simulated radio prefix are kept without a stat call; every other path is
    // kept only when stat succeeds.
    if (path.starts_with(cmcSerialFactory::kSimulatedRadioPath) || ::stat(path.c_str(), &info) == 0)
      ports.push_back({number, path, {}, {}});
  }
}

void cmcPortDiscovery::AddLinks(std::vector<cmcPortInfo>& ports, const std::string& byIdDir) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(byIdDir.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    ::closedir(dir);
  }
  // readdir gives no fixed order; sorting makes each port's links appear by name.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string link = byIdDir + "/" + name;
    const std::string target = cmcPortSystem::RealPath(link);
    // Links that lead nowhere are skipped.
    if (target.empty()) continue;
    // Resolved paths are compared, so a port listed under a link still matches, and every port
    // with the same target gets the link.
    for (cmcPortInfo& port : ports)
      if (cmcPortSystem::RealPath(port.path) == target) port.links.push_back(link);
  }
}

#pragma once
// An overlay file's keys and their physical lines, as the store indexes them: a key's
// lines run to the next key line, a key defined twice keeps its first lines, and
// nothing after "#End_Of_Ovl" is indexed. For the checks of the shipped overlays.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/Slurp.h"

class OverlayKeys {
 public:
  explicit OverlayKeys(const std::string& path) {
    std::istringstream in(Slurp(path));
    std::string line, key;
    bool ended = false, repeated = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 1 && line[0] == '#') {
        if (ended) break;
        key = line.substr(1);
        ended = key == "End_Of_Ovl";
        repeated = lines_.contains(key);
        if (repeated) dup_ += key + " ";
        if (!repeated) order_.push_back(key);
        lines_[key];
        continue;
      }
      if (!key.empty() && !repeated) lines_[key].push_back(line);
    }
  }
  bool Has(const std::string& key) const { return lines_.contains(key); }
  const std::vector<std::string>& Lines(const std::string& key) const { return lines_.at(key); }
  // The keys in file order, each once.
  const std::vector<std::string>& Keys() const { return order_; }
  // The keys defined more than once, each followed by a blank.
  const std::string& Duplicates() const { return dup_; }
  // A sheet N is its three sections.
  bool HasSheet(const std::string& n) const { return Has(n + "_Style") && Has(n + "_BasicCell") && Has(n + "_Cells"); }
  // A menu, tool bar, popup menu or tree N is a basic cell and a body.
  bool HasMenu(const std::string& n) const { return Has(n + "_BasicCell") && Has(n + "_Body"); }

 private:
  std::map<std::string, std::vector<std::string>> lines_;
  std::vector<std::string> order_;
  std::string dup_;
};

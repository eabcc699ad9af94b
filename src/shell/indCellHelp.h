#pragma once
// The help of the cell under the cursor: its topic (a page of the manual, from the
// help-name overlay) and the cell's label name, which names its section on that page.
// Every current cell a sheet reports goes through here; when the topic or the section
// changes while the popup help window exists, the window is told to navigate (event 63).
// It also keeps what the popup help shares with the HTML help and the commands: the last
// topic, the popup position, and whether the window exists and floats.
#include <cstdint>
#include <string>

class cmcEvMan;
class cmcHelpGTex;

class indCellHelp {
 public:
  indCellHelp(cmcHelpGTex& overlay, cmcEvMan& events) : overlay_(overlay), events_(events) {}

  // The current cell's label id; one without a label (or without a topic) has no help.
  void CellReported(uint32_t label);
  // The current topic; the popup help sets it to the page it loaded.
  const std::string& Topic() const { return topic_; }
  void SetTopic(std::string topic) { topic_ = std::move(topic); }
  const std::string& Label() const { return label_; }
  bool Known() const { return !topic_.empty(); }
  // "page.html#label" of the current cell; empty without a topic.
  std::string Address() const;
  // The same for any cell label id.
  std::string AddressOf(uint32_t label) const;
  // The address of a command key ("CL_Help_Contents") or a cell label name.
  std::string CommandAddress(const std::string& key) const;

  // The popup help window, while it exists.
  struct Window {
    bool exists = false;
    bool floating = false;
  };
  Window window;
  std::string lastTopic;
  // Where the popup was last placed; the floating window moves there.
  int popupX = 0;
  int popupY = 0;

 private:
  cmcHelpGTex& overlay_;
  cmcEvMan& events_;
  std::string topic_;
  std::string label_;
};

/*
 * Maps a cell label id to its help topic and section and builds the help addresses. CellReported
 * keeps the current pair and tells the popup window only when the pair changes.
 */
#include "shell/indCellHelp.h"

#include "cell/cmcCellNames.h"
#include "help/cmcHelpTopics.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"

void indCellHelp::CellReported(uint32_t label) {
  // Ids at or past kLabelCount get an empty name, and so no topic.
  const std::string name = label < kLabelCount ? CellLabelNames()[label] : "";
  const std::string topic = name.empty() ? std::string() : cmcHelpTopics(overlay_).CellTopic(name);
  // The same cell reported again sends nothing, so the popup navigates once per change.
  if (topic == topic_ && name == label_) return;
  topic_ = topic;
  label_ = name;
  if (window.exists) events_.Send(kEvPHelpNavigate);
}

std::string indCellHelp::Address() const {
  return topic_.empty() ? std::string() : cmcHelpTopics::Address(topic_, label_);
}

std::string indCellHelp::AddressOf(uint32_t label) const {
  if (label >= kLabelCount) return {};
  const std::string name = CellLabelNames()[label];
  const std::string topic = cmcHelpTopics(overlay_).CellTopic(name);
  return topic.empty() ? std::string() : cmcHelpTopics::Address(topic, name);
}

std::string indCellHelp::CommandAddress(const std::string& key) const {
  const std::string topic = cmcHelpTopics(overlay_).CommandTopic(key);
  return topic.empty() ? std::string() : cmcHelpTopics::Address(topic, key);
}

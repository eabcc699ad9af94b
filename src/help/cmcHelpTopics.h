#pragma once
// Where the help-name overlay sends a command key or a cell label: its topic (the name of
// a manual page without ".html") and the address of the label's section on that page
// ("memory_channels.html#CL_Mch_FreqR"); the manual names each section's anchors after the
// labels mapped to it.
#include <string>
#include <string_view>

class cmcHelpGTex;

class cmcHelpTopics {
 public:
  static constexpr const char* kCommandSection = "GI_AppItem_KeyName_to_HtmlHelpName";
  static constexpr const char* kCellSection = "GI_AppItem_CellName_to_HtmlHelpName";

  explicit cmcHelpTopics(cmcHelpGTex& overlay) : overlay_(overlay) {}

  // The topic of a cell label name ("CL_Mch_FreqR"); empty when none is mapped.
  std::string CellTopic(std::string_view label) const;
  // The topic of a command key; empty when none is mapped.
  std::string CommandTopic(std::string_view key) const;

  // The page of a topic: "memory_channels" is "memory_channels.html".
  static std::string PageOf(std::string_view topic);
  // The topic's page, at the item's anchor when one is given.
  static std::string Address(std::string_view topic, std::string_view item);
  // The topic a page address shows: the file name without folders, ".html" and anchor.
  static std::string TopicOf(std::string_view address);

 private:
  cmcHelpGTex& overlay_;
};

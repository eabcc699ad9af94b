/*
 * Maps command keys and cell labels to manual topics by asking the overlay with one of two section
 * names. It also converts between topics, page file names and addresses by adding or stripping
 * ".html", folders and "#" anchors.
 */
#include "help/cmcHelpTopics.h"

#include "overlay/cmcHelpGTex.h"

namespace {

constexpr std::string_view kPageExtension = ".html";

}  // namespace

std::string cmcHelpTopics::CellTopic(std::string_view label) const { return overlay_.FindTopic(kCellSection, label); }

std::string cmcHelpTopics::CommandTopic(std::string_view key) const { return overlay_.FindTopic(kCommandSection, key); }

std::string cmcHelpTopics::PageOf(std::string_view topic) { return std::string(topic) + std::string(kPageExtension); }

std::string cmcHelpTopics::Address(std::string_view topic, std::string_view item) {
  std::string address = PageOf(topic);
  if (!item.empty()) address += "#" + std::string(item);
  return address;
}

std::string cmcHelpTopics::TopicOf(std::string_view address) {
  // Example: "help/memory_channels.html#x" loses "#x", then "help/", then ".html", giving
  // "memory_channels".
  std::string_view page = address.substr(0, address.find('#'));
  const size_t slash = page.rfind('/');
  if (slash != std::string_view::npos) page.remove_prefix(slash + 1);
  if (page.size() >= kPageExtension.size() && page.substr(page.size() - kPageExtension.size()) == kPageExtension)
    page.remove_suffix(kPageExtension.size());
  return std::string(page);
}

#pragma once
// The manual as a whole: its pages by file name ("memory_channels.html"), where a page
// and anchor lead, the summary of the section an anchor opens (the cell's tooltip), which
// pages the links reach from a start page, and a full-text search over its sections.
// The pages come as text from whoever holds them (the help collection, a folder).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "help/cmcHelpPage.h"

class cmcHelpSearch;

class cmcHelpManual {
 public:
  cmcHelpManual();
  ~cmcHelpManual();
  cmcHelpManual(const cmcHelpManual&) = delete;
  cmcHelpManual& operator=(const cmcHelpManual&) = delete;

  // Adds or replaces a page; the search index is made again when next asked.
  void Add(const std::string& file, std::string_view html);
  const cmcHelpPage* Page(std::string_view file) const;
  const std::map<std::string, cmcHelpPage, std::less<>>& Pages() const { return pages_; }
  bool Empty() const { return pages_.empty(); }

  // The section an address ("page.html#anchor", or "page.html" for its introduction)
  // leads to; null when the page or the anchor is missing.
  const cmcHelpPage::Section* Resolve(std::string_view address) const;
  // The summary of that section; empty when it leads nowhere.
  std::string Summary(std::string_view address) const;
  // Every page reachable from start by following the pages' links (start included).
  std::set<std::string> Reachable(const std::string& start) const;
  // The search over every section; made on first use.
  const cmcHelpSearch& Search() const;

  // The table of contents: the start page's links in order, contents pages (the start
  // page and those whose names begin "contents_") opening into the pages they link,
  // other pages into their sections; each page placed once.
  struct TocNode {
    std::string title;
    std::string ref;  // "page.html" or "page.html#anchor"
    std::vector<TocNode> children;
  };
  TocNode Contents(const std::string& start) const;

  // "page.html#anchor" split at the "#"; the anchor is empty without one.
  static std::pair<std::string, std::string> Split(std::string_view address);

 private:
  void Fill(TocNode& node, const std::string& file, const std::string& start, std::vector<std::string>& placed) const;

  std::map<std::string, cmcHelpPage, std::less<>> pages_;
  mutable std::unique_ptr<cmcHelpSearch> search_;
};

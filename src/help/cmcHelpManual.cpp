/*
 * Holds the manual's pages in a map keyed by file name; each page is parsed once, when it is
 * added. The map's transparent comparator lets lookups by string_view work without building a
 * string. Addresses are split at "#" by Split, then resolved through Page and the page's own
 * anchor search. Reachable walks the links breadth-first, and Contents builds the table of
 * contents depth-first through Fill. The search index is built from the pages on first use and
 * dropped by every Add, so Search must be called again after the pages change.
 */
#include "help/cmcHelpManual.h"

#include <algorithm>
#include <deque>

#include "help/cmcHelpSearch.h"

cmcHelpManual::cmcHelpManual() = default;
cmcHelpManual::~cmcHelpManual() = default;

void cmcHelpManual::Add(const std::string& file, std::string_view html) {
  pages_.insert_or_assign(file, cmcHelpPage(html));
  // Dropping the index keeps later searches from missing the new page. A reference taken from
  // Search before this call no longer refers to a live index.
  search_.reset();
}

const cmcHelpPage* cmcHelpManual::Page(std::string_view file) const {
  const auto it = pages_.find(file);
  return it == pages_.end() ? nullptr : &it->second;
}

std::pair<std::string, std::string> cmcHelpManual::Split(std::string_view address) {
  const size_t hash = address.find('#');
  if (hash == std::string_view::npos) return {std::string(address), {}};
  return {std::string(address.substr(0, hash)), std::string(address.substr(hash + 1))};
}

const cmcHelpPage::Section* cmcHelpManual::Resolve(std::string_view address) const {
  const auto [file, anchor] = Split(address);
  const cmcHelpPage* page = Page(file);
  if (!page) return nullptr;
  // A bare page address gives the introduction. front is always present because every page is
  // built with at least one section.
  return anchor.empty() ? &page->Sections().front() : page->Find(anchor);
}

std::string cmcHelpManual::Summary(std::string_view address) const {
  const cmcHelpPage::Section* section = Resolve(address);
  return section ? section->summary : std::string();
}

std::set<std::string> cmcHelpManual::Reachable(const std::string& start) const {
  std::set<std::string> seen;
  std::deque<std::string> queue{start};
  while (!queue.empty()) {
    const std::string file = queue.front();
    queue.pop_front();
    const cmcHelpPage* page = Page(file);
    // A file can be queued twice before it is visited; the insert test turns the second visit into
    // nothing. A start that is not a page leaves the set empty.
    if (!page || !seen.insert(file).second) continue;
    for (const std::string& link : page->Links()) {
      // External and mail links are not pages. "#anchor" links split to an empty file and are
      // dropped below.
      if (link.find("://") != std::string::npos || link.rfind("mailto:", 0) == 0) continue;
      const std::string target = Split(link).first;
      if (!target.empty() && !seen.count(target)) queue.push_back(target);
    }
  }
  return seen;
}

const cmcHelpSearch& cmcHelpManual::Search() const {
  if (!search_) search_ = std::make_unique<cmcHelpSearch>(*this);
  return *search_;
}

cmcHelpManual::TocNode cmcHelpManual::Contents(const std::string& start) const {
  TocNode root;
  std::vector<std::string> placed;
  Fill(root, start, start, placed);
  return root;
}

void cmcHelpManual::Fill(TocNode& node, const std::string& file, const std::string& start,
                         std::vector<std::string>& placed) const {
  const cmcHelpPage* page = Page(file);
  if (!page) return;
  placed.push_back(file);
  node.title = page->Title();
  node.ref = file;
  // Contents pages recurse into the pages they link. placed holds every page already in the tree,
  // so a page linked from two contents pages appears only under the first one met in depth-first
  // order.
  if (file == start || file.rfind("contents_", 0) == 0) {
    for (const std::string& link : page->Links()) {
      const std::string target = Split(link).first;
      if (target.empty() || link.find("://") != std::string::npos || !Page(target)) continue;
      if (std::find(placed.begin(), placed.end(), target) != placed.end()) continue;
      node.children.emplace_back();
      Fill(node.children.back(), target, start, placed);
    }
    return;
  }
  // Other pages list only the sections that have an anchor, since each child needs an address to
  // point at.
  for (const cmcHelpPage::Section& s : page->Sections())
    if (!s.anchors.empty()) node.children.push_back({s.heading, file + "#" + s.anchors.front(), {}});
}

/*
 * Writes the Qt help project XML and the keyword list from a manual that the project only refers
 * to, so the manual must outlive the project. Keywords are gathered by AddKeyword, either directly
 * or through AddHeadings. Xml then nests the manual's table of contents, the keywords in the order
 * they were added, and the page files followed by the caller's extra files. KeywordText and
 * ParseKeywords write and read the same tab-separated form.
 */
#include "help/cmcHelpProject.h"

#include <algorithm>
#include <cctype>

#include "help/cmcHelpManual.h"

namespace {

// Escapes text for XML content and for double-quoted attributes, which is the only quoting Xml and
// Toc use.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

void Toc(std::string& out, const cmcHelpManual::TocNode& node, int depth) {
  // A node without a reference is left out together with its children. Contents gives such a root
  // when the start file is not a page.
  if (node.ref.empty()) return;
  out += Indent(depth) + "<section title=\"" + Escape(node.title) + "\" ref=\"" + Escape(node.ref) + "\"";
  if (node.children.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  for (const cmcHelpManual::TocNode& child : node.children) Toc(out, child, depth + 1);
  out += Indent(depth) + "</section>\n";
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void cmcHelpProject::AddKeyword(const std::string& name, const std::string& ref) {
  std::string clean;
  // Tabs and newlines would break the name<TAB>ref lines of KeywordText, so they become blanks
  // before trimming.
  for (const char c : name) clean += (c == '\n' || c == '\t') ? ' ' : c;
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  while (!clean.empty() && clean.front() == ' ') clean.erase(clean.begin());
  // Names such as "" or "--", which hold no letter or digit, are dropped.
  if (std::none_of(clean.begin(), clean.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return;
  const auto same = [&](const Keyword& k) { return k.name == clean && k.ref == ref; };
  // A linear scan for duplicates. The same name may appear again with a different reference.
  if (std::none_of(keywords_.begin(), keywords_.end(), same)) keywords_.push_back({clean, ref});
}

void cmcHelpProject::AddHeadings() {
  for (const auto& [file, page] : manual_.Pages()) {
    // Pages come in file-name order because the map is sorted. A section without an anchor has no
    // address, so it gives no keyword.
    AddKeyword(page.Title(), file);
    for (const cmcHelpPage::Section& s : page.Sections())
      if (!s.anchors.empty()) AddKeyword(s.heading, file + "#" + s.anchors.front());
  }
}

std::string cmcHelpProject::Xml(const std::string& contents, const std::vector<std::string>& files) const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n";
  out += "  <namespace>" + std::string(kNamespace) + "</namespace>\n";
  out += "  <virtualFolder>" + std::string(kFolder) + "</virtualFolder>\n";
  out += "  <filterSection>\n    <toc>\n";
  // Depth 3 indents the top-level sections by six blanks, one level inside <toc>.
  Toc(out, manual_.Contents(contents), 3);
  out += "    </toc>\n    <keywords>\n";
  for (const Keyword& k : keywords_)
    out += "      <keyword name=\"" + Escape(k.name) + "\" ref=\"" + Escape(k.ref) + "\"/>\n";
  out += "    </keywords>\n    <files>\n";
  for (const auto& [file, page] : manual_.Pages()) out += "      <file>" + Escape(file) + "</file>\n";
  // Pages come first, then the caller's files; a name that is in both lists is written twice.
  for (const std::string& file : files) out += "      <file>" + Escape(file) + "</file>\n";
  out += "    </files>\n  </filterSection>\n</QtHelpProject>\n";
  return out;
}

std::string cmcHelpProject::KeywordText() const {
  std::vector<Keyword> sorted = keywords_;
  // Names are compared as lower-cased copies. The stable sort keeps names that differ only in case
  // in the order they were added.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Keyword& a, const Keyword& b) { return Lower(a.name) < Lower(b.name); });
  std::string out;
  for (const Keyword& k : sorted) out += k.name + "\t" + k.ref + "\n";
  return out;
}

std::vector<cmcHelpProject::Keyword> cmcHelpProject::ParseKeywords(std::string_view text) {
  std::vector<Keyword> out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const size_t tab = line.find('\t');
    // Lines without a tab, or with an empty name, are skipped. Everything after the first tab is
    // the reference.
    if (tab == std::string_view::npos || tab == 0) continue;
    out.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return out;
}

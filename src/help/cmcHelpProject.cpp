#include "help/cmcHelpProject.h"

#include <algorithm>
#include <cctype>

#include "help/cmcHelpManual.h"

namespace {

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

bool IsContentsPage(const std::string& file, const std::string& contents) {
  return file == contents || file.rfind("contents_", 0) == 0;
}

std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 2 + 4, ' '); }

}  // namespace

void cmcHelpProject::AddKeyword(const std::string& name, const std::string& ref) {
  std::string clean;
  for (const char c : name) clean += (c == '\n' || c == '\t') ? ' ' : c;
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  while (!clean.empty() && clean.front() == ' ') clean.erase(clean.begin());
  if (std::none_of(clean.begin(), clean.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return;
  const auto same = [&](const Keyword& k) { return k.name == clean && k.ref == ref; };
  if (std::none_of(keywords_.begin(), keywords_.end(), same)) keywords_.push_back({clean, ref});
}

void cmcHelpProject::AddHeadings() {
  for (const auto& [file, page] : manual_.Pages()) {
    AddKeyword(page.Title(), file);
    for (const cmcHelpPage::Section& s : page.Sections())
      if (!s.anchors.empty()) AddKeyword(s.heading, file + "#" + s.anchors.front());
  }
}

void cmcHelpProject::Toc(std::string& out, const std::string& file, int depth, std::vector<std::string>& placed) const {
  const cmcHelpPage* page = manual_.Page(file);
  if (!page) return;
  placed.push_back(file);
  out += Indent(depth) + "<section title=\"" + Escape(page->Title()) + "\" ref=\"" + Escape(file) + "\">\n";
  if (IsContentsPage(file, placed.front())) {
    for (const std::string& link : page->Links()) {
      const std::string target = cmcHelpManual::Split(link).first;
      if (target.empty() || link.find("://") != std::string::npos) continue;
      if (std::find(placed.begin(), placed.end(), target) != placed.end()) continue;
      Toc(out, target, depth + 1, placed);
    }
  } else {
    for (const cmcHelpPage::Section& s : page->Sections()) {
      if (s.anchors.empty()) continue;
      out += Indent(depth + 1) + "<section title=\"" + Escape(s.heading) + "\" ref=\"" + Escape(file) + "#" +
             Escape(s.anchors.front()) + "\"/>\n";
    }
  }
  out += Indent(depth) + "</section>\n";
}

std::string cmcHelpProject::Xml(const std::string& contents, const std::vector<std::string>& files) const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n";
  out += "  <namespace>" + std::string(kNamespace) + "</namespace>\n";
  out += "  <virtualFolder>" + std::string(kFolder) + "</virtualFolder>\n";
  out += "  <filterSection>\n    <toc>\n";
  std::vector<std::string> placed;
  Toc(out, contents, 1, placed);
  out += "    </toc>\n    <keywords>\n";
  for (const Keyword& k : keywords_)
    out += "      <keyword name=\"" + Escape(k.name) + "\" ref=\"" + Escape(k.ref) + "\"/>\n";
  out += "    </keywords>\n    <files>\n";
  for (const auto& [file, page] : manual_.Pages()) out += "      <file>" + Escape(file) + "</file>\n";
  for (const std::string& file : files) out += "      <file>" + Escape(file) + "</file>\n";
  out += "    </files>\n  </filterSection>\n</QtHelpProject>\n";
  return out;
}

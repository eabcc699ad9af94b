/*
 * Turns a page's HTML into plain text in one forward pass with no tag stack. Text runs are
 * entity-decoded and routed by flags that the tags set and clear: to the title, to the current
 * heading, to the first paragraph and to the section's raw text. Each <h2> closes the current
 * section through finishSection and opens a new one, and Find and FirstSentence work over the
 * finished sections. The helpers in the unnamed namespace decode entities, encode code points,
 * read attributes and collapse white space. Anything the reader does not recognise passes through
 * as text.
 */
#include "help/cmcHelpPage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace {

// Tags whose start and end break the text into blocks.
constexpr std::string_view kBlockTags[] = {"p",  "div", "li", "ul", "ol", "dl",    "dt", "dd",    "h1", "h2",
                                           "h3", "h4",  "tr", "td", "th", "table", "br", "title", "pre"};

bool IsBlock(std::string_view tag) {
  return std::find(std::begin(kBlockTags), std::end(kBlockTags), tag) != std::end(kBlockTags);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A code point as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp) {
  // Each branch covers the code points that fit in that many UTF-8 bytes. For example, 233 gives
  // 0xC3 0xA9: 0xC0 | 3, then 0x80 | 0x29.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Text with its character entities decoded; an unknown entity stays as written.
std::string Decode(std::string_view text) {
  struct Named {
    std::string_view name;
    uint32_t cp;
  };
  constexpr Named kNamed[] = {{"amp", '&'},    {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
                              {"nbsp", 0xA0},  {"ndash", 0x2013}, {"mdash", 0x2014}, {"times", 0xD7},   {"deg", 0xB0},
                              {"micro", 0xB5}, {"plusmn", 0xB1},  {"rarr", 0x2192},  {"hellip", 0x2026}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // An entity is an "&" with a ";" no more than ten characters later; otherwise the "&" is plain
    // text.
    const size_t semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    if (semi == std::string_view::npos || semi - i > 10) {
      out += text[i++];
      continue;
    }
    const std::string_view name = text.substr(i + 1, semi - i - 1);
    uint32_t cp = 0;
    if (!name.empty() && name[0] == '#') {
      const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
      // Numeric references go through strtoul, so "&#233;" gives 233 and "&#x41;" gives 0x41.
      // Digits that do not parse give 0.
      cp = static_cast<uint32_t>(std::strtoul(std::string(name.substr(hex ? 2 : 1)).c_str(), nullptr, hex ? 16 : 10));
    } else {
      for (const Named& n : kNamed)
        if (n.name == name) cp = n.cp;
    }
    // A zero code point means the name was unknown or the number did not parse. Only the "&" is
    // copied, and the scan resumes at the next character, so the entity stays as written.
    if (cp == 0) {
      out += text[i++];
      continue;
    }
    // No-break spaces become plain blanks, so Collapse treats them as white space.
    AppendUtf8(out, cp == 0xA0 ? ' ' : cp);
    i = semi + 1;
  }
  return out;
}

// The value of a tag's attribute (quoted with " or ', or bare); empty when absent.
std::string Attribute(std::string_view tag, std::string_view name) {
  // The name is searched for in a lower-cased copy of the same length. Positions found there
  // therefore index the original tag, whose value keeps its case. The name must be passed in lower
  // case.
  const std::string lower = Lower(tag);
  size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    // A match counts only when white space comes before it and an "=" after it. So "id" does not
    // match inside "data-id=" or "hidden".
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
    size_t i = at + name.size();
    while (i < lower.size() && lower[i] == ' ') ++i;
    if (!starts || i >= lower.size() || lower[i] != '=') {
      at += name.size();
      continue;
    }
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const size_t end = tag.find(tag[i], i + 1);
      // A missing closing quote takes the value to the end of the tag.
      return Decode(tag.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
    }
    size_t end = i;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>') ++end;
    return Decode(tag.substr(i, end - i));
  }
  return {};
}

// Runs of white space become one blank; blanks around line breaks go.
std::string Collapse(std::string_view text) {
  // Traced: "  a \n  b  " gives "a\nb". The leading blanks are dropped, the blank before the
  // newline is removed, and the blanks after it and at the end go too.
  std::string out;
  bool space = false;
  for (const char c : text) {
    if (c == '\n') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      if (!out.empty() && out.back() != '\n') out += '\n';
      space = false;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      // A blank is only remembered here and written before the next visible character, so trailing
      // blanks never reach out. No blank is kept right after a line break.
      space = !out.empty() && out.back() != '\n';
    } else {
      if (space) out += ' ';
      space = false;
      out += c;
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
  return out;
}

}  // namespace

cmcHelpPage::cmcHelpPage(std::string_view html) {
  // Section 0 is the introduction; it exists even for a page without headings.
  sections_.emplace_back();
  std::string raw;        // the current section's text, not yet collapsed
  std::string heading;    // the heading being read
  std::string paragraph;  // the first paragraph of the section, while it is read
  std::string title;
  bool inTitle = false, inHeading = false, inParagraph = false, paragraphDone = false;
  int skip = 0;  // inside <script> or <style>

  // Stores the collected text on the last section and clears the buffers for the next one. It is
  // called before each new section and once at the end.
  const auto finishSection = [&] {
    Section& s = sections_.back();
    s.text = Collapse(raw);
    s.summary = FirstSentence(Collapse(paragraph));
    raw.clear();
    paragraph.clear();
    paragraphDone = false;
  };

  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      const size_t next = html.find('<', i);
      const std::string text = Decode(html.substr(i, next == std::string_view::npos ? next : next - i));
      i = next == std::string_view::npos ? html.size() : next;
      // Text inside script or style is dropped entirely; i has already moved past it.
      if (skip) continue;
      if (inTitle) title += text;
      if (inHeading) heading += text;
      if (inParagraph && !paragraphDone) paragraph += text;
      // Title text is kept out of the section text. Heading text goes into both, so a section's
      // text starts with its heading.
      if (!inTitle) raw += text;
      continue;
    }
    if (html.substr(i, 4) == "<!--") {
      const size_t end = html.find("-->", i);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const size_t end = html.find('>', i);
    if (end == std::string_view::npos) {
      // A "<" with no ">" after it ends the parse, and the rest is taken as text.
      raw += Decode(html.substr(i));
      break;
    }
    const std::string_view tag = html.substr(i + 1, end - i - 1);
    i = end + 1;
    const bool closing = !tag.empty() && tag[0] == '/';
    size_t nameEnd = closing ? 1 : 0;
    while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
    const std::string name = Lower(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
    if (name == "script" || name == "style") {
      // A counter rather than a flag lets nested or repeated script and style tags balance. A
      // stray closing tag cannot push it below zero.
      skip += closing ? -1 : 1;
      skip = std::max(skip, 0);
      continue;
    }
    if (name == "title") inTitle = !closing;
    // The new section is opened before the tag's attributes are read below, so an id on the <h2>
    // itself belongs to the section it begins.
    if (name == "h2" && !closing) {
      finishSection();
      sections_.emplace_back();
      heading.clear();
      inHeading = true;
    }
    if (name == "h2" && closing && inHeading) {
      inHeading = false;
      sections_.back().heading = Collapse(heading);
    }
    if (name == "p") {
      // Only the first paragraph that has text feeds the summary. An empty <p></p> does not count,
      // and text after the first </p> is ignored until the next section.
      if (closing && inParagraph && !paragraph.empty()) paragraphDone = true;
      inParagraph = !closing;
    }
    if (!closing) {
      for (const char* key : {"name", "id"}) {
        const std::string anchor = Attribute(tag, key);
        // id is taken from any tag, but name only from <a>. An anchor repeated within a section is
        // kept once.
        if (anchor.empty() || (std::string_view(key) == "name" && name != "a")) continue;
        std::vector<std::string>& anchors = sections_.back().anchors;
        if (std::find(anchors.begin(), anchors.end(), anchor) == anchors.end()) anchors.push_back(anchor);
      }
      if (name == "a") {
        const std::string href = Attribute(tag, "href");
        if (!href.empty()) links_.push_back(href);
      }
    }
    // Block tags, opening or closing, start a new line; Collapse later reduces these to single
    // line breaks between blocks.
    if (IsBlock(name)) raw += '\n';
  }
  finishSection();
  title_ = Collapse(title);
  // The introduction has no <h2>, so it takes the page title as its heading.
  if (sections_.front().heading.empty()) sections_.front().heading = title_;
}

// A linear scan over the sections; the first section holding the anchor wins.
const cmcHelpPage::Section* cmcHelpPage::Find(std::string_view anchor) const {
  for (const Section& s : sections_)
    if (std::find(s.anchors.begin(), s.anchors.end(), anchor) != s.anchors.end()) return &s;
  return nullptr;
}

std::string cmcHelpPage::FirstSentence(std::string_view paragraph) {
  for (size_t i = 0; i < paragraph.size(); ++i) {
    const char c = paragraph[i];
    if (c != '.' && c != '!' && c != '?') continue;
    // "Sets the squelch. Use it." gives "Sets the squelch.". In "e.g. the", neither stop is
    // followed by a blank and a capital, so the sentence runs on.
    if (i + 1 == paragraph.size()) return std::string(paragraph);
    if (i + 2 < paragraph.size() && std::isspace(static_cast<unsigned char>(paragraph[i + 1])) &&
        std::isupper(static_cast<unsigned char>(paragraph[i + 2])))
      return std::string(paragraph.substr(0, i + 1));
  }
  // Without such a mark, the whole paragraph is the sentence.
  return std::string(paragraph);
}

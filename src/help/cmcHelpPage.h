#pragma once
// One page of the manual, read from its HTML: its title, its sections (each opened by an
// <h2> heading, with the anchors named in or after the heading, the heading's text, the
// section's plain text and its summary, the first sentence of its first paragraph) and
// the links it makes. The manual is written in a small, regular HTML (data/help/README.md);
// the reader takes tags, attributes and the common character entities, and anything else
// as text, so a malformed page reads as text rather than failing.
#include <string>
#include <string_view>
#include <vector>

class cmcHelpPage {
 public:
  struct Section {
    std::vector<std::string> anchors;  // every <a name> or id from the heading to the next heading
    std::string heading;               // the <h2> text; the page's title for the introduction
    std::string text;                  // heading and body as plain text, blocks separated by newlines
    std::string summary;               // the first sentence of the first paragraph
  };

  explicit cmcHelpPage(std::string_view html);

  const std::string& Title() const { return title_; }
  // Section 0 is the introduction before the first heading; it may have no anchors.
  const std::vector<Section>& Sections() const { return sections_; }
  // The section that holds the anchor; null when the page has no such anchor.
  const Section* Find(std::string_view anchor) const;
  // The href of every link, in page order (pages, "page#anchor", "#anchor" or external).
  const std::vector<std::string>& Links() const { return links_; }

  // The first sentence of a paragraph: up to a ".", "!" or "?" that a blank and a
  // capital letter, or the end, follow.
  static std::string FirstSentence(std::string_view paragraph);

 private:
  std::string title_;
  std::vector<Section> sections_;
  std::vector<std::string> links_;
};

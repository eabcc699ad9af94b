#pragma once
// The Qt help project of the manual (the .qhp that qhelpgenerator compiles): its table of
// contents, taken from the contents page's links in order (contents pages, whose names
// begin "contents_" or that are the contents page itself, open into the pages they link;
// other pages into their sections), its keyword index and the list of its files.
#include <string>
#include <string_view>
#include <vector>

class cmcHelpManual;

class cmcHelpProject {
 public:
  struct Keyword {
    std::string name;
    std::string ref;  // "page.html#anchor"
  };

  static constexpr const char* kNamespace = "org.rx93kit.manual";
  static constexpr const char* kFolder = "manual";

  explicit cmcHelpProject(const cmcHelpManual& manual) : manual_(manual) {}

  // Adds a keyword; an empty name or one without a letter or digit is left out, and so
  // is a repeat of a name with the same reference.
  void AddKeyword(const std::string& name, const std::string& ref);
  // Every section heading and page title of the manual as a keyword.
  void AddHeadings();
  const std::vector<Keyword>& Keywords() const { return keywords_; }

  // The project's XML; files holds every file to compile besides the pages (style sheets,
  // the keyword list).
  std::string Xml(const std::string& contents, const std::vector<std::string>& files) const;

  // The keywords as the help window's index reads them from the collection: one
  // "name<TAB>ref" line each, sorted by name regardless of case.
  static constexpr const char* kKeywordFile = "keywords.txt";
  std::string KeywordText() const;
  static std::vector<Keyword> ParseKeywords(std::string_view text);

 private:
  const cmcHelpManual& manual_;
  std::vector<Keyword> keywords_;
};

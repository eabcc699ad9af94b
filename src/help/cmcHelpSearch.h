#pragma once
// Full-text search over the manual's sections: every word of every section, headings
// counting more than the body. A query's words must all occur in a section, each as a
// word or the start of one ("squelch" finds "squelch" and "squelches"); hits come best
// first, each naming its page, its section's first anchor, its heading and a snippet of
// text around the first word found.
#include <string>
#include <string_view>
#include <vector>

class cmcHelpManual;

class cmcHelpSearch {
 public:
  struct Hit {
    std::string page;     // "memory_channels.html"
    std::string anchor;   // the section's first anchor; empty for a page's introduction
    std::string heading;  // the section's heading (the page's title for its introduction)
    std::string pageTitle;
    std::string snippet;
    int score = 0;
  };

  // Indexes the manual's pages as they are now.
  explicit cmcHelpSearch(const cmcHelpManual& manual);

  // At most limit hits; none for a query without words.
  std::vector<Hit> Find(std::string_view query, size_t limit = 50) const;
  // The words of a text as the index keeps them: letters and digits, lower-case ASCII.
  static std::vector<std::string> Words(std::string_view text);

 private:
  struct Entry {
    std::string page;
    std::string anchor;
    std::string heading;
    std::string pageTitle;
    std::string text;
  };
  struct Posting {
    std::string word;
    int entry;
    int weight;
  };

  std::vector<Entry> entries_;
  std::vector<Posting> postings_;  // sorted by word, then entry
};

/*
 * Builds an inverted index in memory once, at construction. There is one entry per section of
 * every page, and one weighted posting per distinct word of a section. Find splits the query with
 * the same Words that built the index, and finds each query word's run of postings by binary
 * search over the sorted list. It keeps only the entries that every query word reached. Hits are
 * copies of entry fields, so they do not point into the index.
 */
#include "help/cmcHelpSearch.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "help/cmcHelpManual.h"

namespace {

// For each section, every occurrence in the text counts 1. A heading word adds 20 once, and a
// page-title word adds 5 once to every section of that page.
constexpr int kHeadingWeight = 20;
constexpr int kTitleWeight = 5;
constexpr size_t kSnippetBefore = 60;
constexpr size_t kSnippetLength = 200;

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The text around the first place the word starts a word, on word boundaries.
std::string Snippet(const std::string& text, const std::string& word) {
  const std::string lower = LowerAscii(text);
  size_t at = 0;
  while ((at = lower.find(word, at)) != std::string::npos) {
    // The loop stops at the first match that starts a word. If there is no such match, at ends at
    // npos and falls back to the start of the text.
    if (at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1]))) break;
    ++at;
  }
  if (at == std::string::npos) at = 0;
  // Example: a match at 100 starts the window at 40, moved back to the start of that word. The
  // window ends 200 bytes after its start, moved on to the end of a word.
  size_t start = at > kSnippetBefore ? at - kSnippetBefore : 0;
  while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\n') --start;
  size_t end = std::min(text.size(), start + kSnippetLength);
  while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
  std::string out = text.substr(start, end - start);
  std::replace(out.begin(), out.end(), '\n', ' ');
  // An ellipsis marks each side that was cut off.
  if (start > 0) out = "\u2026" + out;
  if (end < text.size()) out += "\u2026";
  return out;
}

}  // namespace

std::vector<std::string> cmcHelpSearch::Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up stay in words unchanged, so UTF-8 letters join a word and are not
    // lower-cased. "CL_Mch_FreqR" gives "cl", "mch" and "freqr".
    if (std::isalnum(u) || u >= 0x80) {
      word += u < 0x80 ? static_cast<char>(std::tolower(u)) : c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

cmcHelpSearch::cmcHelpSearch(const cmcHelpManual& manual) {
  for (const auto& [file, page] : manual.Pages()) {
    for (const cmcHelpPage::Section& section : page.Sections()) {
      const int entry = static_cast<int>(entries_.size());
      entries_.push_back({file, section.anchors.empty() ? std::string() : section.anchors.front(), section.heading,
                          page.Title(), section.text});
      std::map<std::string, int> weights;
      // The section text starts with its heading, so a heading word also gets its body count. A
      // word that appears twice in the text, once of them in the heading, weighs 2 + 20 = 22.
      for (std::string& w : Words(section.text)) ++weights[std::move(w)];
      for (std::string& w : Words(section.heading)) weights[std::move(w)] += kHeadingWeight;
      for (std::string& w : Words(page.Title())) weights[std::move(w)] += kTitleWeight;
      for (auto& [word, weight] : weights) postings_.push_back({word, entry, weight});
    }
  }
  // Sorting by word puts every word that starts with a query word in one contiguous run, which
  // Find walks from lower_bound.
  std::sort(postings_.begin(), postings_.end(),
            [](const Posting& a, const Posting& b) { return a.word != b.word ? a.word < b.word : a.entry < b.entry; });
}

std::vector<cmcHelpSearch::Hit> cmcHelpSearch::Find(std::string_view query, size_t limit) const {
  const std::vector<std::string> words = Words(query);
  if (words.empty()) return {};
  std::vector<int> score(entries_.size(), 0);
  std::vector<int> matched(entries_.size(), 0);
  for (const std::string& word : words) {
    std::vector<int> best(entries_.size(), 0);
    auto it = std::lower_bound(postings_.begin(), postings_.end(), word,
                               [](const Posting& p, const std::string& w) { return p.word < w; });
    for (; it != postings_.end() && it->word.compare(0, word.size(), word) == 0; ++it) {
      // A whole-word match counts double beside a word that only starts with the query.
      const int weight = it->word.size() == word.size() ? 2 * it->weight : it->weight;
      // For each query word, an entry keeps only its best posting, so a prefix that matches many
      // words counts once. "squelch" at 22 gives 44 and beats "squelches" at 3.
      best[static_cast<size_t>(it->entry)] = std::max(best[static_cast<size_t>(it->entry)], weight);
    }
    for (size_t e = 0; e < entries_.size(); ++e)
      if (best[e] > 0) {
        score[e] += best[e];
        ++matched[e];
      }
  }
  std::vector<int> order;
  for (size_t e = 0; e < entries_.size(); ++e)
    if (matched[e] == static_cast<int>(words.size())) order.push_back(static_cast<int>(e));
  // The stable sort keeps equal scores in index order: pages by file name, then sections in page
  // order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return score[static_cast<size_t>(a)] > score[static_cast<size_t>(b)]; });
  if (order.size() > limit) order.resize(limit);
  std::vector<Hit> hits;
  for (const int e : order) {
    const Entry& entry = entries_[static_cast<size_t>(e)];
    // The snippet is taken around the first query word only.
    hits.push_back({entry.page, entry.anchor, entry.heading, entry.pageTitle, Snippet(entry.text, words.front()),
                    score[static_cast<size_t>(e)]});
  }
  return hits;
}

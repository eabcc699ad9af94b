// The shipped manual against the shipped help-name overlay: every command key and cell
// label the overlay maps has its page and its anchor, every link leads somewhere, every
// page is reachable from the contents, and no section is only its heading.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/cmcHelpManual.h"
#include "help/cmcHelpSearch.h"
#include "help/cmcHelpTopics.h"
#include "overlay/cmcHelpGTex.h"
#include "support/Slurp.h"

namespace {

// The manual is read from the help folder under the data directory that the build passes in as
// RX93_DATA_DIR.
const std::string kManualDir = std::string(RX93_DATA_DIR) + "/help";
// Reachability in Faults starts from this page, so the first test asserts that it was loaded
// before it runs the check.
constexpr const char* kContents = "index.html";
// Fewer words than this beyond its heading, and a section only names its setting.
constexpr size_t kMinimumWords = 25;

// Only files ending in .html are added, each under its bare file name, so the links between pages
// and the addresses built by cmcHelpTopics resolve without the folder part.
void LoadManual(cmcHelpManual& manual, const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".html") manual.Add(entry.path().filename().string(), Slurp(entry.path().string()));
}

// One mapping line of the overlay: the section it came from, the command key or cell label, and
// the topic whose page and anchor must exist.
struct Mapping {
  std::string section;
  std::string item;
  std::string topic;
};

// Every "item<TAB>topic" line of both sections of the help-name overlay.
std::vector<Mapping> Mappings() {
  cmcHelpGTex overlay;
  overlay.SetFile(std::string(RX93_DATA_DIR) + "/RX93KITD_ENG_HELP.OVL");
  std::vector<Mapping> out;
  for (const char* section : {cmcHelpTopics::kCommandSection, cmcHelpTopics::kCellSection}) {
    // Lines are read by index until the overlay returns "#". A line without a tab maps nothing and
    // is skipped; it does not end the section.
    for (int i = 0;; ++i) {
      const std::string line = overlay.GetLine(section, i);
      if (line == "#") break;
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      out.push_back({section, line.substr(0, tab), line.substr(tab + 1)});
    }
  }
  return out;
}

// What the check finds wrong with a manual, one line each; empty when nothing is.
std::vector<std::string> Faults(const cmcHelpManual& manual, const std::vector<Mapping>& mappings) {
  std::vector<std::string> faults;
  for (const Mapping& m : mappings) {
    const std::string address = cmcHelpTopics::Address(m.topic, m.item);
    // The page is checked before the anchor, so an item whose page is missing gives one fault and
    // not a second one for its anchor.
    if (!manual.Page(cmcHelpTopics::PageOf(m.topic)))
      faults.push_back(m.item + ": no page " + cmcHelpTopics::PageOf(m.topic));
    else if (!manual.Resolve(address))
      faults.push_back(m.item + ": no anchor in " + address);
  }
  for (const auto& [file, page] : manual.Pages()) {
    if (page.Title().empty()) faults.push_back(file + ": no title");
    for (const std::string& link : page.Links()) {
      // Links with a scheme lead outside the manual and are not followed.
      if (link.find("://") != std::string::npos) continue;
      // A link of the form "#anchor" points into its own page, so "#CL_X" on index.html is
      // resolved as "index.html#CL_X".
      const std::string target = link[0] == '#' ? file + link : link;
      if (!manual.Resolve(target)) faults.push_back(file + ": the link " + link + " leads nowhere");
    }
    for (const cmcHelpPage::Section& s : page.Sections()) {
      // Sections without an anchor, such as the text before a page's first heading, are not
      // checked for length or for a summary.
      if (s.anchors.empty()) continue;
      // The section's text counts its heading too, so the heading's words are taken off. Heading
      // "Receive" over a body of "Receive." leaves 1 word, the count the last test case expects.
      const size_t words = cmcHelpSearch::Words(s.text).size() - cmcHelpSearch::Words(s.heading).size();
      if (words < kMinimumWords)
        faults.push_back(file + "#" + s.anchors.front() + ": only " + std::to_string(words) + " words");
      if (s.summary.empty()) faults.push_back(file + "#" + s.anchors.front() + ": no summary sentence");
    }
  }
  const std::set<std::string> reached = manual.Reachable(kContents);
  for (const auto& [file, page] : manual.Pages())
    if (!reached.count(file)) faults.push_back(file + ": not reachable from " + kContents);
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << line << '\n';
  return out.str();
}

TEST(Manual, EveryHelpTopicAndAnchorResolvesAndEveryPageIsReachable) {
  cmcHelpManual manual;
  LoadManual(manual, kManualDir);
  const std::vector<Mapping> mappings = Mappings();
  // Far fewer mappings would mean the overlay was not read or lost a section, and the check would
  // then pass on almost nothing.
  ASSERT_GT(mappings.size(), 1000u);
  ASSERT_NE(manual.Page(kContents), nullptr);
  const std::vector<std::string> faults = Faults(manual, mappings);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Lines(faults);
}

TEST(Manual, TheCheckCatchesEachKindOfFault) {
  // One cell mapping is enough to exercise the page and anchor checks; each case below builds a
  // small manual around it.
  const std::vector<Mapping> mappings = {{cmcHelpTopics::kCellSection, "CL_Mch_FreqR", "memory_channels"}};
  // Appended to the section bodies so that the complete case clears kMinimumWords; only the last
  // case goes without it.
  const std::string words =
      " Twenty-five words of explanation that a dealer reads before choosing the value of this "
      "setting for the radio in front of him, with its units and limits.";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> pages;
    const char* fault;  // a text the faults must hold; empty: none
  } const cases[] = {
      {"complete",
       {{"index.html", "<title>C</title><a href=\"memory_channels.html\">M</a>"},
        {"memory_channels.html",
         "<title>M</title><h2><a name=\"CL_Mch_FreqR\"></a>Receive</h2><p>It receives." + words + "</p>"}},
       ""},
      {"a missing anchor",
       {{"index.html", "<title>C</title><a href=\"memory_channels.html\">M</a>"},
        {"memory_channels.html",
         "<title>M</title><h2><a name=\"CL_Other\"></a>R</h2><p>It receives." + words + "</p>"}},
       "CL_Mch_FreqR: no anchor"},
      {"a missing page", {{"index.html", "<title>C</title>"}}, "no page memory_channels.html"},
      {"an unreachable page",
       {{"index.html", "<title>C</title>"},
        {"memory_channels.html",
         "<title>M</title><h2><a name=\"CL_Mch_FreqR\"></a>Receive</h2><p>It receives." + words + "</p>"}},
       "memory_channels.html: not reachable"},
      {"a link to a missing anchor",
       {{"index.html", "<title>C</title><a href=\"memory_channels.html#CL_Gone\">M</a>"},
        {"memory_channels.html",
         "<title>M</title><h2><a name=\"CL_Mch_FreqR\"></a>Receive</h2><p>It receives." + words + "</p>"}},
       "leads nowhere"},
      {"a section that only names its setting",
       {{"index.html", "<title>C</title><a href=\"memory_channels.html\">M</a>"},
        {"memory_channels.html", "<title>M</title><h2><a name=\"CL_Mch_FreqR\"></a>Receive</h2><p>Receive.</p>"}},
       "only 1 words"},
  };
  for (const Case& c : cases) {
    cmcHelpManual manual;
    for (const auto& [file, html] : c.pages) manual.Add(file, html);
    const std::string found = Lines(Faults(manual, mappings));
    // An empty expected text means the case must produce no fault at all; otherwise that text only
    // has to appear somewhere among the faults.
    if (*c.fault == '\0')
      EXPECT_EQ(found, "") << c.name;
    else
      EXPECT_NE(found.find(c.fault), std::string::npos) << c.name << ":\n" << found;
  }
}

}  // namespace

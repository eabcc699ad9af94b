/*
 * Checks how the help code reads HTML. cmcHelpPage splits one page into a title, sections, anchors
 * and links. cmcHelpManual holds pages by file name, resolves "page#anchor" addresses, gives
 * summaries, follows links from a start page and builds a contents tree. cmcHelpSearch, taken from
 * the manual, finds sections by their words. Every test builds its pages in memory with Add, so no
 * file is read, and several tests share kPage, so their expectations depend on its exact markup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/cmcHelpManual.h"
#include "help/cmcHelpPage.h"
#include "help/cmcHelpSearch.h"

namespace {

// The sample mixes both anchor forms (name anchors inside a heading and after it, and an id on a
// heading), plus a style block, a comment holding heading markup and an entity in the title; a
// test below checks each of these.
const char* kPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Memory &amp; channels</title>
<style>h2 { color: red; }</style></head>
<body><h1>Memory channels</h1>
<p>Intro sentence. More intro.</p>
<h2><a name="CL_Mch_FreqR"></a><a name="CL_Mch_FreqR_Pmr"></a>Receive frequency</h2>
<p>The frequency the radio listens on, in MHz (e.g. 464.5). It must lie in the band.</p>
<ul><li><b>Values:</b> 450.000001 to 520 MHz.</li></ul>
<p>See <a href="#CL_Mch_FreqT">Transmit frequency</a> and <a href="banks.html">Banks</a>.</p>
<h2 id="CL_Mch_Sql_Tight">Tight squelch</h2>
<!-- a comment with <h2>no heading</h2> -->
<p>Opens the squelch only for strong signals! Less noise.</p>
<a name="CL_Mch_Sql_Tight_Pmr"></a>
</body></html>)";

TEST(HelpPage, ReadsTitleSectionsAnchorsAndLinks) {
  const cmcHelpPage page(kPage);
  EXPECT_EQ(page.Title(), "Memory & channels");
  ASSERT_EQ(page.Sections().size(), 3u);
  // The text before the first h2 forms section 0. It has no anchor and takes the page title as its
  // heading, not the h1.
  EXPECT_TRUE(page.Sections()[0].anchors.empty());
  EXPECT_EQ(page.Sections()[0].heading, "Memory & channels");
  EXPECT_EQ(page.Sections()[0].summary, "Intro sentence.");
  // Both anchors inside one heading belong to that section, in document order.
  EXPECT_EQ(page.Sections()[1].anchors, (std::vector<std::string>{"CL_Mch_FreqR", "CL_Mch_FreqR_Pmr"}));
  EXPECT_EQ(page.Sections()[1].heading, "Receive frequency");
  // A decimal point or an abbreviation does not end the summary.
  EXPECT_EQ(page.Sections()[1].summary, "The frequency the radio listens on, in MHz (e.g. 464.5).");
  // An anchor after the heading, anywhere up to the next heading, is the section's.
  EXPECT_EQ(page.Sections()[2].anchors, (std::vector<std::string>{"CL_Mch_Sql_Tight", "CL_Mch_Sql_Tight_Pmr"}));
  // The summary ends at the first sentence end, which here is an exclamation mark.
  EXPECT_EQ(page.Sections()[2].summary, "Opens the squelch only for strong signals!");
  // Find looks up any of a section's anchors, not only the first, and returns a pointer into
  // Sections().
  EXPECT_EQ(page.Find("CL_Mch_Sql_Tight_Pmr"), &page.Sections()[2]);
  EXPECT_EQ(page.Find("CL_Mch_FreqT"), nullptr);
  // Links are kept as written in href and in document order, including the in-page "#" form.
  EXPECT_EQ(page.Links(), (std::vector<std::string>{"#CL_Mch_FreqT", "banks.html"}));
  // Style sheets and comments are no text.
  EXPECT_EQ(page.Sections()[0].text.find("color"), std::string::npos);
  EXPECT_EQ(page.Sections()[2].text.find("no heading"), std::string::npos);
  // List items are part of the section text, with the bold markup removed.
  EXPECT_NE(page.Sections()[1].text.find("Values: 450.000001 to 520 MHz."), std::string::npos);
}

TEST(HelpPage, BrokenMarkupReadsAsText) {
  struct Case {
    const char* name;
    const char* html;
    const char* text;
  } const cases[] = {
      {"unclosed tag at the end stays text", "<p>Text <b", "Text <b"},
      {"unknown entity stays", "<p>A &bogus; B &#65;</p>", "A &bogus; B A"},
      {"ampersand without semicolon", "<p>R&D</p>", "R&D"},
  };
  for (const Case& c : cases) {
    const cmcHelpPage page(c.html);
    // None of these fragments has a heading, so each whole text lands in section 0. The numeric
    // reference &#65; is decoded to "A", while the unknown named one is left as written.
    EXPECT_EQ(page.Sections()[0].text, c.text) << c.name;
  }
}

TEST(HelpManual, ResolvesAddressesAndFollowsLinks) {
  cmcHelpManual manual;
  manual.Add("index.html", R"(<title>Contents</title><p><a href="memory_channels.html">Channels</a></p>)");
  manual.Add("memory_channels.html", kPage);
  manual.Add("banks.html", "<title>Banks</title><p>Banks.</p>");
  manual.Add("orphan.html", "<title>Orphan</title>");
  // Resolve takes "page#anchor". It gives null both for an unknown anchor on a known page and for
  // an unknown page.
  EXPECT_NE(manual.Resolve("memory_channels.html#CL_Mch_FreqR_Pmr"), nullptr);
  EXPECT_EQ(manual.Resolve("memory_channels.html#CL_Nothing"), nullptr);
  EXPECT_EQ(manual.Resolve("missing.html#CL_Mch_FreqR"), nullptr);
  EXPECT_EQ(manual.Summary("memory_channels.html#CL_Mch_Sql_Tight"), "Opens the squelch only for strong signals!");
  // An address without an anchor gives the summary of the page's first section.
  EXPECT_EQ(manual.Summary("banks.html"), "Banks.");
  const std::set<std::string> reached = manual.Reachable("index.html");
  // orphan.html is loaded but nothing links to it, so it is not reached. banks.html is reached
  // through memory_channels.html, two links away from the start.
  EXPECT_EQ(reached, (std::set<std::string>{"index.html", "memory_channels.html", "banks.html"}));
}

TEST(HelpSearch, FindsSectionsByWordsAndPrefixes) {
  cmcHelpManual manual;
  manual.Add("memory_channels.html", kPage);
  manual.Add("common.html",
             "<title>Common</title><h2><a name=\"CL_Comm_Sql_Tight_Ofs\"></a>Tight squelch offset</h2>"
             "<p>How much further the squelch closes.</p>");
  const cmcHelpSearch& search = manual.Search();
  // Only the two "Tight squelch" sections hold the word; the receive-frequency section of kPage
  // does not.
  const auto hits = search.Find("squelch");
  ASSERT_EQ(hits.size(), 2u);
  for (const auto& hit : hits) EXPECT_NE(hit.heading.find("squelch"), std::string::npos) << hit.heading;
  // Every word must occur; a word may start a longer one.
  const auto both = search.Find("Tight OFFS");
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].page, "common.html");
  EXPECT_EQ(both[0].anchor, "CL_Comm_Sql_Tight_Ofs");
  EXPECT_TRUE(search.Find("squelch nowhere").empty());
  // A query of blanks and punctuation has no words and so finds nothing.
  EXPECT_TRUE(search.Find("  ,. ").empty());
  // The snippet shows the text around the word.
  EXPECT_NE(search.Find("band")[0].snippet.find("band"), std::string::npos);
}

}  // namespace

namespace {

TEST(HelpManual, ContentsFollowTheContentsPagesAndPlaceEachPageOnce) {
  cmcHelpManual manual;
  manual.Add("index.html", R"(<title>Manual</title><a href="contents_a.html">A</a><a href="start.html">S</a>
    <a href="http://example.org/">out</a><a href="missing.html">gone</a>)");
  manual.Add("contents_a.html", R"(<title>Family A</title><a href="one.html">1</a><a href="start.html">S</a>)");
  manual.Add("start.html", "<title>Start</title><h2>No anchor</h2><p>Text.</p>");
  manual.Add("one.html", R"(<title>One</title><h2><a name="X"></a><a name="Y"></a>Ex</h2><p>x.</p>
    <h2><a name="Z"></a>Zed</h2><p>z.</p><a href="index.html">back</a>)");
  // Contents walks the links from index.html. The external link and the link to a page that was
  // not added are left out, each page is placed once, and sections with anchors become children of
  // their page.
  const cmcHelpManual::TocNode toc = manual.Contents("index.html");
  EXPECT_EQ(toc.title, "Manual");
  ASSERT_EQ(toc.children.size(), 1u);  // start.html is placed under contents_a.html first
  const auto& family = toc.children[0];
  EXPECT_EQ(family.ref, "contents_a.html");
  ASSERT_EQ(family.children.size(), 2u);
  EXPECT_EQ(family.children[0].ref, "one.html");
  ASSERT_EQ(family.children[0].children.size(), 2u);
  // A section with two anchors is listed once, under its first anchor.
  EXPECT_EQ(family.children[0].children[0].ref, "one.html#X");
  EXPECT_EQ(family.children[0].children[1].title, "Zed");
  EXPECT_EQ(family.children[1].ref, "start.html");
  // start.html's only section has no anchor, so the page has no children. one.html's link back to
  // index.html adds nothing, since index.html is already placed.
  EXPECT_TRUE(family.children[1].children.empty());
}

}  // namespace

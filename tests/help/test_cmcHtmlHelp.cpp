/*
 * Checks cmcHtmlHelp, which shows a help file's contents or one topic in a popup through its
 * Viewer interface and reports each failure with a prompt whose text comes from an overlay.
 * FakeViewer knows one file and one page and records every request it gets. The fixture builds
 * each cmcHtmlHelp from that viewer (or none), the test overlay, scripted prompts and a callback
 * that collects the points handed over. Popup placement is the static Place, which the last test
 * checks alone against a 1600 by 1000 work area.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "help/cmcHtmlHelp.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcScriptedPrompts.h"

namespace {

// Under "#GI_Sys_HtmlHelp_Error" the first line is the text for a file that cannot be opened, with
// %s for its path, and the second line is the text for a topic that is not found. The popup size
// comes from the two keys after it.
const std::vector<std::string> kOverlay = {
    "test overlay",
    "#GI_Sys_AppTitle",
    "RX-93KIT",
    "#GI_Sys_HtmlHelp_Error",
    "The help file %s cannot be opened.",
    "No help page was found for this item.",
    "#GI_Sys_HtmlHelp_Popup_Width",
    "420",
    "#GI_Sys_HtmlHelp_Popup_Height",
    "320",
    "#End_Of_Ovl",
};

// A viewer that knows one file with the pages it is given.
class FakeViewer : public cmcHtmlHelp::Viewer {
 public:
  bool Load() override { return loadable; }
  bool FileExists(const std::string& path) override { return path == file; }
  bool ShowContents(const std::string& path) override { return path == file; }
  std::optional<cmcHtmlHelp::Rect> PopupRect() override { return popup; }
  void HidePopup() override { hidden = true; }
  void RestorePopup() override { restored = true; }
  // The rect it is given is kept in defined even when the open fails. A new popup takes that rect,
  // while an existing one keeps its own, which is how a test sees an existing popup keep its size.
  bool OpenPopup(const std::string& path, const std::string& address, const cmcHtmlHelp::Rect& d) override {
    defined = d;
    if (path != file || address != page) return false;
    if (!popup) popup = d;
    return true;
  }
  void PlacePopup(const cmcHtmlHelp::Rect& r) override { placed = r; }
  cmcHtmlHelp::Point Pointer() override { return pointer; }
  cmcHtmlHelp::Rect WorkArea() override { return {0, 0, 1600, 1000}; }

  bool loadable = true;
  std::string file = "/opt/rx93kit/RX93KITD_ENG.qhc";
  std::string page = "memory_channels.html#CL_Mch_FreqR";
  std::optional<cmcHtmlHelp::Rect> popup;
  std::optional<cmcHtmlHelp::Rect> placed;
  cmcHtmlHelp::Rect defined;
  cmcHtmlHelp::Point pointer{800, 500};
  bool hidden = false;
  bool restored = false;
};

class HtmlHelp : public ::testing::Test {
 protected:
  HtmlHelp() { overlay.SetLines(kOverlay); }
  // Each help object gets the viewer (or null) and pushes every point it hands over into
  // handedOver.
  cmcHtmlHelp Make(cmcHtmlHelp::Viewer* v) {
    return cmcHtmlHelp(v, overlay, prompts, [this](cmcHtmlHelp::Point p) { handedOver.push_back(p); });
  }
  cmcGTex overlay;
  cmcScriptedPrompts prompts;
  FakeViewer viewer;
  std::vector<cmcHtmlHelp::Point> handedOver;
};

TEST_F(HtmlHelp, ResultCodesAndTheirMessages) {
  struct Case {
    const char* name;
    bool viewerPresent;
    bool loadable;
    std::string file;
    std::string address;
    int code;
    std::optional<cmcPromptIcon> icon;
    std::string text;
  } const cases[] = {
      {"shown", true, true, viewer.file, viewer.page, 0, std::nullopt, ""},
      {"missing topic: a warning", true, true, viewer.file, "memory_channels.html#CL_Nothing", 2,
       cmcPromptIcon::Warning, "No help page was found for this item."},
      {"missing file: an error with its path", true, true, "/nowhere/RX93KITD_ENG.qhc", viewer.page, 1,
       cmcPromptIcon::Error, "The help file /nowhere/RX93KITD_ENG.qhc cannot be opened."},
      {"no viewer: nothing shown", false, true, viewer.file, viewer.page, 3, std::nullopt, ""},
      {"viewer cannot load: nothing shown", true, false, viewer.file, viewer.page, 3, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // The fixture is shared by all cases, so the prompts and the popup are reset; otherwise one
    // case's popup would change the next case's placement.
    prompts.asked.clear();
    viewer.popup.reset();
    viewer.loadable = c.loadable;
    cmcHtmlHelp help = Make(c.viewerPresent ? &viewer : nullptr);
    // The codes are 0 when shown, 1 when the file cannot be opened, 2 when the topic is not found
    // and 3 when there is no viewer or it fails to load. Only codes 1 and 2 ask a prompt, with the
    // app title as its caption.
    EXPECT_EQ(help.ShowPopupTopic(c.file, c.address), c.code) << c.name;
    if (!c.icon) {
      EXPECT_TRUE(prompts.asked.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(prompts.asked.size(), 1u) << c.name;
    EXPECT_EQ(prompts.asked[0].icon, *c.icon) << c.name;
    EXPECT_EQ(prompts.asked[0].caption, "RX-93KIT") << c.name;
    EXPECT_EQ(prompts.asked[0].text, c.text) << c.name;
  }
}

TEST_F(HtmlHelp, ContentsOfAMissingFileNamesThePath) {
  cmcHtmlHelp help = Make(&viewer);
  EXPECT_EQ(help.ShowHelp(viewer.file), 0);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(help.ShowHelp("/tmp/gone.qhc"), 1);
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].text, "The help file /tmp/gone.qhc cannot be opened.");
}

TEST_F(HtmlHelp, PopupIsPlacedAtThePointerAndHandedOver) {
  cmcHtmlHelp help = Make(&viewer);
  viewer.pointer = {800, 500};
  ASSERT_EQ(help.ShowPopupTopic(viewer.file, viewer.page), 0);
  // A new popup is defined at the pointer with the overlay's size, centred on it.
  EXPECT_EQ(viewer.defined.left, 590);
  EXPECT_EQ(viewer.defined.top, 500);
  EXPECT_EQ(viewer.defined.width, 420);
  EXPECT_EQ(viewer.defined.height, 320);
  ASSERT_TRUE(viewer.placed);
  EXPECT_EQ(viewer.placed->left, 590);
  EXPECT_EQ(viewer.placed->top, 500);
  ASSERT_EQ(handedOver.size(), 1u);
  // The point handed over has the popup's left edge, 590, as its x.
  EXPECT_EQ(handedOver[0].x, 590);
  // An existing popup is hidden first and keeps its size.
  viewer.popup = cmcHtmlHelp::Rect{10, 10, 300, 200};
  viewer.pointer = {400, 300};
  ASSERT_EQ(help.ShowPopupTopic(viewer.file, viewer.page), 0);
  EXPECT_TRUE(viewer.hidden);
  // The kept width of 300, centred on x 400, gives 400 - 150 = 250.
  EXPECT_EQ(viewer.placed->left, 250);
  EXPECT_EQ(viewer.placed->width, 300);
  EXPECT_EQ(viewer.placed->height, 200);
  // A missing topic shows the popup that was there again.
  EXPECT_EQ(help.ShowPopupTopic(viewer.file, "banks.html"), 2);
  EXPECT_TRUE(viewer.restored);
}

TEST(HtmlHelpPlace, KeepsThePopupOnTheWorkArea) {
  const cmcHtmlHelp::Rect work{0, 0, 1600, 1000};
  struct Case {
    const char* name;
    cmcHtmlHelp::Point pointer;
    int height;
    int left, top;
  } const cases[] = {
      {"middle: centred below the pointer", {800, 500}, 320, 590, 500},
      {"bottom-right corner: above and left of the pointer", {1590, 990}, 320, 1180, 670},
      {"near the left edge: not left of the work area", {100, 100}, 320, 0, 100},
      {"near the bottom without room above: flush with the bottom", {800, 900}, 950, 590, 50},
  };
  // At (1590, 990), centring gives a left of 1380, whose right edge 1800 passes 1600, so the left
  // becomes 1600 - 420 = 1180. Below, the popup would end at 1310, so it goes above: 990 - 320 =
  // 670. At x 100, centring gives -110, which is clamped to 0. With a height of 950 at y 900, it
  // fits neither below (ending at 1850) nor above (starting at -50), so the top is 1000 - 950 =
  // 50.
  for (const Case& c : cases) {
    const cmcHtmlHelp::Rect r = cmcHtmlHelp::Place({0, 0, 420, c.height}, c.pointer, work);
    EXPECT_EQ(r.left, c.left) << c.name;
    EXPECT_EQ(r.top, c.top) << c.name;
    // In every case the popup's right and bottom edges stay inside the work area.
    EXPECT_LE(r.left + r.width, work.left + work.width) << c.name;
    EXPECT_LE(r.top + r.height, work.top + work.height) << c.name;
  }
}

}  // namespace

// The preview's rules without its window: navigation and what the buttons, the page
// edit and the status panel show, typed characters and keys, and the font size setting
// that lays the pages out again.
#include <gtest/gtest.h>

#include "print/cmcPreviewModel.h"

namespace {

// Only the key and the first row are set; every other field of the page keeps its default.
dst_Preview PageOf(const std::string& key, int firstRow) {
  dst_Preview page;
  page.key = key;
  page.firstRow = firstRow;
  return page;
}

// Wraps a model in three callbacks: one reads `points`, one writes it, and one lays the pages out
// again. That last one records the keys it is given and returns `pagesPerSheet` pages per key,
// with first rows 0 up to `pagesPerSheet - 1`. For example, {"A", "B"} with 4 per sheet gives 8
// pages.
struct Preview {
  explicit Preview(int pages)
      : model([this] { return points; }, [this](int p) { points = p; },
              [this](auto keys) {
                laidOut.push_back(keys);
                std::vector<dst_Preview> again;
                for (const auto& key : keys)
                  for (int i = 0; i < pagesPerSheet; ++i) again.push_back(PageOf(key, i));
                return again;
              }) {
    // The pages are prepared before they are added. Pages 0 and 1 belong to sheet "A" and the rest
    // to "B", so three pages make two sheets.
    model.PreparePages(pages);
    for (int i = 0; i < pages; ++i) model.AddPage(PageOf(i < 2 ? "A" : "B", i));
  }
  // The fields come before `model` so that they are initialised before it is built and still exist
  // while it is destroyed, whenever its callbacks read or write them.
  int points = 10;
  int pagesPerSheet = 3;
  std::vector<std::vector<std::string>> laidOut;
  cmcPreviewModel model;
};

// The four flags are the two ways back followed by the two ways on. A middle page enables all
// four.
TEST(PreviewModel, NavigationButtonsAndTexts) {
  using B = cmcPreviewModel::Buttons;
  Preview one(1);
  EXPECT_EQ(one.model.Navigation(), (B{false, false, false, false})) << "one page disables all four";

  Preview three(3);
  EXPECT_EQ(three.model.Navigation(), (B{false, false, true, true})) << "the first page has no way back";
  // The page edit shows the 1-based number, while Current() is 0-based.
  EXPECT_EQ(three.model.PageText(), "1");
  EXPECT_EQ(three.model.CountText(), " / 3");
  EXPECT_EQ(three.model.StatusText(), " 1 / 3");
  three.model.Next();
  EXPECT_EQ(three.model.Navigation(), (B{true, true, true, true}));
  EXPECT_EQ(three.model.StatusText(), " 2 / 3");
  three.model.Last();
  EXPECT_EQ(three.model.Navigation(), (B{true, true, false, false})) << "the last page has no way on";
  // Next on the last page leaves the index at 2 instead of running past the end.
  three.model.Next();
  EXPECT_EQ(three.model.Current(), 2) << "kept on the last page";
  three.model.Top();
  three.model.Previous();
  EXPECT_EQ(three.model.Current(), 0) << "kept on the first page";
  EXPECT_EQ(three.model.Shown()->firstRow, 0);
}

// Each case starts on index 1, so a typed value that was ignored would show as 1. Larger numbers
// clamp to the last page. Zero, negative and empty input go to the first page, and "3." is read as
// 3.
TEST(PreviewModel, TypedPageNumbers) {
  struct Case {
    const char* typed;
    int shown;
  };
  // Three pages: the number is clamped to them.
  const Case cases[] = {{"99", 2}, {"2", 1}, {"1", 0}, {"0", 0}, {"", 0}, {"-4", 0}, {"3.", 2}};
  for (const Case& c : cases) {
    Preview three(3);
    three.model.Show(1);
    three.model.ShowTyped(c.typed);
    EXPECT_EQ(three.model.Current(), c.shown) << "typed '" << c.typed << "'";
  }
}

// Character classifies one typed character. Digits, '.', '!', '(' and 8 pass, 13 is Enter, and
// letters, ')', space and 27 are discarded.
TEST(PreviewModel, TypedCharacters) {
  using T = cmcPreviewModel::Typed;
  struct Case {
    int character;
    T typed;
  };
  const Case cases[] = {{'0', T::kPass},    {'9', T::kPass},    {8, T::kPass},      {'.', T::kPass},
                        {'!', T::kPass},    {'(', T::kPass},    {13, T::kEnter},    {'a', T::kDiscard},
                        {'Z', T::kDiscard}, {')', T::kDiscard}, {' ', T::kDiscard}, {27, T::kDiscard}};
  for (const Case& c : cases)
    EXPECT_EQ(cmcPreviewModel::Character(c.character), c.typed) << "character " << c.character;
}

// Key maps a key code and the zoom state to an action. 0x21 and 0x26 page back, and 0x22 and 0x28
// page on. Once zoomed, 0x26 and 0x28 scroll instead; 0x25 and 0x27 scroll sideways only when
// zoomed.
TEST(PreviewModel, Keys) {
  using A = cmcPreviewModel::KeyAction;
  struct Case {
    int key;
    bool zoomed;
    A action;
  };
  const Case cases[] = {
      {0x21, false, A::kPrevious},  {0x22, true, A::kNext},        {0x26, false, A::kPrevious},
      {0x28, false, A::kNext},      {0x26, true, A::kScrollUp},    {0x28, true, A::kScrollDown},
      {0x25, true, A::kScrollLeft}, {0x27, true, A::kScrollRight}, {0x25, false, A::kNone},
      {0x27, false, A::kNone},      {0x41, false, A::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cmcPreviewModel::Key(c.key, c.zoomed), c.action) << "key " << c.key << " zoomed " << c.zoomed;
  Preview three(3);
  three.model.Apply(A::kNext);
  three.model.Apply(A::kScrollDown);
  EXPECT_EQ(three.model.Current(), 1) << "scrolling does not page";
}

// Page 2 is shown first so that the return to page 0 after the new layout can be seen. Setting
// `pagesPerSheet` to 4 before the choice makes the two sheets yield 8 pages. The layout callback
// is asked once, with each sheet key only once, even though "A" held two pages.
TEST(PreviewModel, FontSizeItemLaysThePagesOutAgain) {
  Preview preview(3);
  EXPECT_EQ(preview.model.FontItem(), 2) << "10 points is the third item";
  preview.model.Show(2);
  preview.pagesPerSheet = 4;
  preview.model.ChooseFontItem(0);
  EXPECT_EQ(preview.points, 8) << "item \"1\" is 8 points";
  ASSERT_EQ(preview.laidOut.size(), 1u);
  EXPECT_EQ(preview.laidOut[0], (std::vector<std::string>{"A", "B"})) << "each sheet once, in order";
  EXPECT_EQ(preview.model.PageCount(), 8) << "the page count follows the new layout";
  EXPECT_EQ(preview.model.Current(), 0);
  EXPECT_EQ(preview.model.CountText(), " / 8");
  preview.model.ChooseFontItem(4);
  EXPECT_EQ(preview.points, 12);
  EXPECT_EQ(preview.model.FontItem(), 4);
}

// ChooseSetting(1, true) stores the all-rows flag through the callback, sets the points to 9 and
// lays out again. With 5 pages per sheet, the two sheets become 10 pages. Item 0 is 8 points and
// the last item is 12 points.
TEST(PreviewModel, RowsSettingIsKeptAndLaysThePagesOutAgain) {
  Preview preview(3);
  bool kept = false;
  preview.model.SetAllRows(false, [&](bool all) { kept = all; });
  EXPECT_FALSE(preview.model.AllRows());
  preview.pagesPerSheet = 5;
  preview.model.ChooseSetting(1, true);
  EXPECT_TRUE(kept) << "the choice is kept as a setting";
  EXPECT_TRUE(preview.model.AllRows());
  EXPECT_EQ(preview.points, 9) << "the font item of the same answer";
  EXPECT_EQ(preview.model.PageCount(), 10) << "laid out again";
  EXPECT_EQ(cmcPreviewModel::PointsOf(0), 8);
  EXPECT_EQ(cmcPreviewModel::PointsOf(cmcPreviewModel::kFontItems - 1), 12);
}

}  // namespace

/*
 * Holds the laid-out page records and the index of the page shown, which Show keeps within them.
 * The buttons, the page edit and the status text all follow from that index. Changing a setting
 * passes the new value on through the callbacks. The layout callback is then called with the
 * sheets of the current pages, and its records replace the old ones, which shows the first page
 * again.
 */
#include "print/cmcPreviewModel.h"

#include <algorithm>
#include <cstdlib>

#include "sheet/cmcSheetModel.h"

namespace {

using M = cmcSheetModel;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

}  // namespace

cmcPreviewModel::cmcPreviewModel(std::function<int()> fontPoints, std::function<void(int)> setFontPoints, Layout layout)
    : fontPoints_(std::move(fontPoints)), setFontPoints_(std::move(setFontPoints)), layout_(std::move(layout)) {}

void cmcPreviewModel::PreparePages(int count) {
  pages_.clear();
  // A negative count reserves nothing.
  pages_.reserve(static_cast<size_t>(std::max(count, 0)));
  current_ = 0;
}

const dst_Preview* cmcPreviewModel::Shown() const {
  // PreparePages and Show keep current_ within the records whenever there are any.
  return pages_.empty() ? nullptr : &pages_[static_cast<size_t>(current_)];
}

void cmcPreviewModel::Show(int page) { current_ = std::clamp(page, 0, LastPage()); }

cmcPreviewModel::Buttons cmcPreviewModel::Navigation() const {
  const bool back = current_ > 0;
  const bool on = current_ < LastPage();
  return {back, back, on, on};
}

std::string cmcPreviewModel::PageText() const { return std::to_string(current_ + 1); }

// The count is at least 1, so a preview without pages reads " / 1".
std::string cmcPreviewModel::CountText() const { return " / " + std::to_string(std::max(PageCount(), 1)); }

std::string cmcPreviewModel::StatusText() const { return " " + PageText() + CountText(); }

cmcPreviewModel::Typed cmcPreviewModel::Character(int character) {
  if (character == kEnter) return Typed::kEnter;
  // '!' to '(' are the character codes 33 to 40.
  const bool passes = (character >= '0' && character <= '9') || character == kBackspace || character == '.' ||
                      (character >= '!' && character <= '(');
  return passes ? Typed::kPass : Typed::kDiscard;
}

void cmcPreviewModel::ShowTyped(std::string_view edit) {
  const std::string text(edit);
  // atoi gives 0 for text without a leading number, so -1 clamps to the first page. "12" shows
  // index 11, and numbers past the end show the last page.
  Show(std::atoi(text.c_str()) - 1);
}

cmcPreviewModel::KeyAction cmcPreviewModel::Key(int virtualKey, bool zoomed) {
  switch (virtualKey) {
    case M::kVkPrior:
      return KeyAction::kPrevious;
    case M::kVkNext:
      return KeyAction::kNext;
    case M::kVkUp:
      return zoomed ? KeyAction::kScrollUp : KeyAction::kPrevious;
    case M::kVkDown:
      return zoomed ? KeyAction::kScrollDown : KeyAction::kNext;
    case M::kVkLeft:
      return zoomed ? KeyAction::kScrollLeft : KeyAction::kNone;
    case M::kVkRight:
      return zoomed ? KeyAction::kScrollRight : KeyAction::kNone;
    default:
      return KeyAction::kNone;
  }
}

void cmcPreviewModel::Apply(KeyAction action) {
  if (action == KeyAction::kPrevious) Previous();
  if (action == KeyAction::kNext) Next();
}

// Sizes outside 8 to 12 points map to the nearest item, e.g. 14 points to item 4.
int cmcPreviewModel::FontItem() const { return std::clamp(fontPoints_() - kMinPoints, 0, kFontItems - 1); }

void cmcPreviewModel::SetAllRows(bool allRows, std::function<void(bool)> setAllRows) {
  allRows_ = allRows;
  setAllRows_ = std::move(setAllRows);
}

void cmcPreviewModel::ChooseSetting(int fontItem, bool allRows) {
  allRows_ = allRows;
  if (setAllRows_) setAllRows_(allRows);
  // The font choice comes last so that the relayout it triggers sees the rows setting already
  // passed on.
  ChooseFontItem(fontItem);
}

void cmcPreviewModel::ChooseFontItem(int item) {
  setFontPoints_(kMinPoints + std::clamp(item, 0, kFontItems - 1));
  // The keys must be read before PreparePages clears the records they come from.
  const std::vector<dst_Preview> laidOut = layout_(Keys());
  PreparePages(static_cast<int>(laidOut.size()));
  for (const dst_Preview& page : laidOut) AddPage(page);
}

std::vector<std::string> cmcPreviewModel::Keys() const {
  std::vector<std::string> keys;
  for (const dst_Preview& page : pages_)
    if (std::find(keys.begin(), keys.end(), page.key) == keys.end()) keys.push_back(page.key);
  return keys;
}

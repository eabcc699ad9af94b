#pragma once
// The print preview without its window: the page records (one per page, laid out by
// the sheet printer), the page shown and the navigation with what its buttons, page
// edit and status panel show, the rules for typed characters and keys, and the font
// size setting that lays every page out again. The window only applies what it says
// and draws the page shown on demand.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/dst_Preview.h"

class cmcPreviewModel {
 public:
  // Lays the sheets out again, in order, at the current print font size.
  using Layout = std::function<std::vector<dst_Preview>(const std::vector<std::string>& keys)>;

  // The print font sizes the setting offers: item i (from 0, shown as "i + 1") is
  // kMinPoints + i points.
  static constexpr int kMinPoints = 8;
  static constexpr int kMaxPoints = 12;
  static constexpr int kFontItems = kMaxPoints - kMinPoints + 1;

  // What a typed character does in the preview.
  enum class Typed { kPass, kDiscard, kEnter };
  // What a key does; scrolling applies only to a zoomed page.
  enum class KeyAction { kNone, kPrevious, kNext, kScrollUp, kScrollDown, kScrollLeft, kScrollRight };

  struct Buttons {
    bool top = false;
    bool previous = false;
    bool next = false;
    bool last = false;
    bool operator==(const Buttons&) const = default;
  };

  // fontPoints reads the print font size, setFontPoints changes it; layout lays the
  // pages out again after a change.
  cmcPreviewModel(std::function<int()> fontPoints, std::function<void(int)> setFontPoints, Layout layout);

  // Empties the records and makes room for count pages; the first page is shown.
  void PreparePages(int count);
  void AddPage(const dst_Preview& page) { pages_.push_back(page); }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  int Current() const { return current_; }
  int LastPage() const { return std::max(PageCount() - 1, 0); }
  const std::vector<dst_Preview>& Pages() const { return pages_; }
  // The record of the page shown; none without pages.
  const dst_Preview* Shown() const;

  // Shows the page, kept within the first and the last one.
  void Show(int page);
  void Top() { Show(0); }
  void Previous() { Show(current_ - 1); }
  void Next() { Show(current_ + 1); }
  void Last() { Show(LastPage()); }

  // The navigation buttons: the first page has no way back, the last none on.
  Buttons Navigation() const;
  // The page edit ("current + 1"), the label beside it (" / n") and the status panel
  // (" current + 1 / n").
  std::string PageText() const;
  std::string CountText() const;
  std::string StatusText() const;

  // Digits, backspace, "." and "!" to "(" pass into the page edit; Enter shows the
  // page typed; any other character is dropped.
  static Typed Character(int character);
  // Shows the page whose number (from 1) the edit holds; a text without a number shows
  // the first page.
  void ShowTyped(std::string_view edit);
  // Page Up and Page Down page; Up and Down scroll a zoomed page a line, else page;
  // Left and Right scroll a zoomed page. Virtual key codes.
  static KeyAction Key(int virtualKey, bool zoomed);
  // Applies a paging action; scrolling is the window's.
  void Apply(KeyAction action);

  // The font size setting: the item of the current size, and choosing one (which sets
  // the size, lays every page out again and shows the first page).
  int FontItem() const;
  void ChooseFontItem(int item);
  // The points item i stands for.
  static int PointsOf(int item) { return kMinPoints + item; }
  // The rows setting: whether the rows that hold no record print too, and how a choice
  // is kept; none keeps nothing.
  void SetAllRows(bool allRows, std::function<void(bool)> setAllRows);
  bool AllRows() const { return allRows_; }
  // The setting dialog's answer: the font item and the rows setting; the pages are
  // laid out again and the first is shown.
  void ChooseSetting(int fontItem, bool allRows);
  // The sheets of the pages, each once, in order.
  std::vector<std::string> Keys() const;

 private:
  std::function<int()> fontPoints_;
  std::function<void(int)> setFontPoints_;
  Layout layout_;
  std::function<void(bool)> setAllRows_;
  bool allRows_ = false;
  std::vector<dst_Preview> pages_;
  int current_ = 0;
};

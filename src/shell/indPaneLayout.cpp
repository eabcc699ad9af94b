/*
 * Computes the right panel's pane heights with no window. Idle maps the conditions to a state from
 * 1 to 7. When that state differs, Arrange sets the heights for it and Show marks panes and
 * splitters, and Resolve gives the fill pane the remainder. RecordPaneHeights copies the heights
 * into the per-state memory and into the settings, and outside changes to those settings come back
 * through the subscription. Resize and DragSplitter change heights directly, and Resize zeroes
 * state_ so the next Idle arranges again.
 */
#include "shell/indPaneLayout.h"

#include <algorithm>

#include "shell/indEnviron.h"

namespace {

// A pane below this after a resize in state 4 is raised to it.
constexpr int kResizeFloor = 89;

}  // namespace

// Adds the outer heights of the shown panes above, then the splitters above. For example, with a
// sheet of 200, a bar of 30 and both splitters, the help pane's top is 230 + the memory channel
// height + 6.
int indPaneLayout::Geometry::Top(Pane pane) const {
  int top = 0;
  for (int p = kSheet; p < pane; ++p)
    if (shown[static_cast<size_t>(p)]) top += Outer(static_cast<Pane>(p));
  if (pane > kSheet && upperSplitter) top += kSplitter;
  if (pane > kMch && lowerSplitter) top += kSplitter;
  return top;
}

namespace {
// Each remembered height, the setting that keeps it across runs, and the pane whose
// height it takes while unknown (0).
struct Kept {
  // A pointer to member, so one table drives reading, recording and saving all eight heights.
  int indPaneLayout::Heights::*height;
  indSettingKey<int> setting;
  indPaneLayout::Pane pane;
};
using H = indPaneLayout::Heights;
constexpr Kept kKept[] = {
    {&H::sheetAlone, indSetting::SMemWinHeight, indPaneLayout::kSheet},
    {&H::sheetWithMch, indSetting::SMemWinHeightWithMCH, indPaneLayout::kSheet},
    {&H::sheetWithHelp, indSetting::SMemWinHeightWithHelp, indPaneLayout::kSheet},
    {&H::sheetWithBoth, indSetting::SMemWinHeightWithMCHandHelp, indPaneLayout::kSheet},
    {&H::mchAlone, indSetting::SMchWinHeight, indPaneLayout::kMch},
    {&H::mchWithHelp, indSetting::SMchWinHeightWithHelp, indPaneLayout::kMch},
    {&H::helpAlone, indSetting::SHelpWinHeight, indPaneLayout::kHelp},
    {&H::helpWithMch, indSetting::SHelpWinHeightWithMCH, indPaneLayout::kHelp},
};
}  // namespace

indPaneLayout::indPaneLayout(indEnviron& environ) : environ_(environ) {
  std::vector<indSettingId> ids;
  for (const Kept& k : kKept) {
    // 0 read from a setting means unknown; RecordPaneHeights fills such a height from the current
    // panes.
    heights_.*k.height = environ_.Get(k.setting);
    ids.push_back(k.setting.id);
  }
  // A height setting changed by anyone else is the height remembered from then on.
  settings_ = environ_.Listen(ids, [this](indSettingId id) {
    for (const Kept& k : kKept)
      if (k.setting.id == id) heights_.*k.height = environ_.Get(k.setting);
  });
}

int indPaneLayout::StateOf(const Conditions& c) {
  // With a bank sheet, help view gives 4 or 3 by memory channel view, and no help view gives 6 or
  // 5. Without one, no cell help gives 1, and otherwise help view gives 2, else 7.
  if (c.bankSheet) {
    if (c.helpView) return c.mchView ? 4 : 3;
    return c.mchView ? 6 : 5;
  }
  if (!c.cellHelp) return 1;
  return c.helpView ? 2 : 7;
}

void indPaneLayout::Create(int rightHeight) {
  panes_ = Geometry();
  panes_.rightHeight = rightHeight;
  const int sheet = environ_.Get(indSetting::DockMemWinHeight);
  const int help = environ_.Get(indSetting::DockPHelpWinHeight);
  // For a panel of 900 with both settings 0, the sheet gets 225 and help 900/9*2 = 200; the memory
  // channel fills 900-225-200-3-3 = 469.
  panes_.height[kSheet] = sheet != 0 ? sheet : rightHeight / 4;
  panes_.height[kHelp] = help != 0 ? help : rightHeight / 9 * 2;
  Show(true, true, true, kMch);
  // State 0 only fills unknown heights and panel heights, and state_ 0 makes the next Idle
  // arrange.
  RecordPaneHeights(0);
  state_ = 0;
}

void indPaneLayout::Show(bool sheet, bool mch, bool help, Pane fill) {
  panes_.shown = {sheet, mch, help};
  panes_.upperSplitter = sheet && mch;
  panes_.lowerSplitter = help && (sheet || mch);
  panes_.fill = fill;
  // The docked bar counts only while the memory channel pane shows.
  panes_.dockedBar = mch ? dockedBar_ : 0;
  Resolve();
}

void indPaneLayout::SetDockedBar(int height) {
  dockedBar_ = std::max(height, 0);
  panes_.dockedBar = panes_.shown[kMch] ? dockedBar_ : 0;
  Resolve();
}

void indPaneLayout::Resolve() {
  int rest = panes_.rightHeight;
  for (int p = kSheet; p <= kHelp; ++p)
    if (panes_.shown[static_cast<size_t>(p)] && p != panes_.fill) rest -= panes_.height[static_cast<size_t>(p)];
  rest -= (panes_.upperSplitter ? kSplitter : 0) + (panes_.lowerSplitter ? kSplitter : 0) + panes_.dockedBar;
  // The fill pane never goes negative, even when the others take more than the panel.
  panes_.height[static_cast<size_t>(panes_.fill)] = std::max(rest, 0);
}

bool indPaneLayout::Idle(const Conditions& conditions) {
  const int target = StateOf(conditions);
  // previous is lastState_, which Resize leaves alone. After a resize the same state is arranged
  // again with previous equal to it, and the helpers use that to tell a resize from a state
  // change.
  const bool arrange = state_ != target;
  if (arrange) Arrange(target, lastState_);
  state_ = lastState_ = target;
  RecordPaneHeights(state_);
  return arrange;
}

void indPaneLayout::Arrange(int state, int previous) {
  switch (state) {
    case 2:
    case 3:
      ArrangeSheetAndHelp(state, previous);
      break;
    case 4:
      ArrangeAll(previous);
      break;
    case 6:
      ArrangeSheetAndMch(previous);
      break;
    default:
      // States 1, 5 and 7 show the sheet alone, and it fills.
      Show(true, false, false, kSheet);
      break;
  }
  KeepSheetMinimum();
}

void indPaneLayout::SetSheetMinimum(int height) {
  sheetMinimum_ = height;
  KeepSheetMinimum();
}

// The sheet above the memory channel pane gets the height that shows one of its rows,
// from the pane that fills, as far as that keeps kMinPane.
void indPaneLayout::KeepSheetMinimum() {
  if (!panes_.shown[kSheet] || panes_.fill == kSheet) return;
  // Example: minimum 120, sheet 100, fill 150 give want 20 and spare 60; the sheet grows to 120
  // and Resolve drops the fill to 130.
  const int want = SheetMinimum() - panes_.height[kSheet];
  const int spare = panes_.height[static_cast<std::size_t>(panes_.fill)] - kMinPane;
  if (want <= 0 || spare <= 0) return;
  panes_.height[kSheet] += std::min(want, spare);
  Resolve();
}

// The sizes below subtract the splitters, so that the pane that gives way keeps its
// 90 pixels exactly.
void indPaneLayout::ArrangeSheetAndHelp(int state, int previous) {
  const int r = panes_.rightHeight;
  int& help = panes_.height[kHelp];
  // With the panel at 400 and help at 500 in the same state, help becomes 400-90-3 = 307 and the
  // sheet fills 90. A new state instead restores the remembered help height.
  if (r != rightFor23_) {
    if (previous == state && r < help)
      help = r - kMinPane - kSplitter;
    else if (previous != state)
      help = heights_.helpAlone;
  }
  // After a state change the restored height is still cut to fit the panel.
  if (previous != state && r < help) help = r - kMinPane - kSplitter;
  Show(true, false, true, kSheet);
}

void indPaneLayout::ArrangeSheetAndMch(int previous) {
  const int r = panes_.rightHeight;
  int& sheet = panes_.height[kSheet];
  // A new state, or an unchanged panel, takes the remembered sheet height. A resize within state 6
  // keeps the remembered height only while it fits, and otherwise leaves the memory channel pane
  // 90.
  if (r == rightFor6_ || previous != 6)
    sheet = heights_.sheetWithMch;
  else
    sheet = r < sheet ? r - kMinPane - kSplitter : heights_.sheetWithMch;
  if (previous != 6 && r < sheet) sheet = r - kMinPane - kSplitter;
  Show(true, true, false, kMch);
}

void indPaneLayout::ArrangeAll(int previous) {
  const int r = panes_.rightHeight;
  int s = panes_.height[kSheet];
  int m = panes_.height[kMch];
  int h = panes_.height[kHelp];
  const Heights& k = heights_;
  bool split = false;  // the default split: a quarter and two ninths
  // The panel height matches the one last recorded for state 4, so all three remembered heights
  // return.
  if (r == rightFor4_) {
    s = k.sheetWithBoth, m = k.mchWithHelp, h = k.helpWithMch;
  } else if (previous == 4 && h < kMinPane) {
    if (m >= kMinPane)
      h = kResizeFloor, s = k.sheetWithBoth;
    else
      h = kMinPane, s = r - m - h - 2 * kSplitter;  // the memory channel pane keeps its height
  } else if (previous == 1 && r < k.sheetWithBoth + k.mchWithHelp + k.helpWithMch) {
    split = true;
  } else {
    s = k.sheetWithBoth, m = k.mchWithHelp, h = k.helpWithMch;
  }
  // Unknown heights, or a new state whose heights overflow the panel, fall back to the default
  // split. A panel of 900 gives a sheet of 225 and help of 200, and the memory channel pane fills.
  if (split || s == 0 || m == 0 || h == 0 || (previous != 4 && r < s + m + h)) {
    s = r / 4;
    h = r / 9 * 2;
  }
  panes_.height[kSheet] = s;
  panes_.height[kHelp] = h;
  Show(true, true, true, kMch);
}

void indPaneLayout::Resize(int rightHeight, const Conditions& conditions) {
  panes_.rightHeight = rightHeight;
  Resolve();
  // With neither condition only the sheet shows, so nothing is re-stacked and state_ is kept.
  if (!conditions.bankSheet && !conditions.cellHelp) return;
  if (StateOf(conditions) == 4 && panes_.shown[kMch] && panes_.shown[kHelp]) {
    const int m = panes_.height[kMch];
    const int h = panes_.height[kHelp];
    // The memory channel pane fills while it has 90, else help does, else the sheet. For example,
    // m 60 and h 120 make help fill and raise the memory channel pane to 89.
    panes_.fill = m < kMinPane && h < kMinPane ? kSheet : m < kMinPane ? kHelp : kMch;
    for (const Pane p : {kMch, kHelp})
      if (p != panes_.fill) panes_.height[p] = std::max(panes_.height[p], kResizeFloor);
    Resolve();
    // A lower pane that took more than it had left stops taking: the sheet pane does.
    if (panes_.fill != kSheet && panes_.height[panes_.fill] < kResizeFloor) {
      panes_.height[panes_.fill] = kResizeFloor;
      panes_.fill = kSheet;
      Resolve();
    }
    // The re-stacked heights are this arrangement's now: the next idle pass keeps
    // them instead of restoring those of before the resize.
    RecordPaneHeights(4);
  }
  // state_ 0 makes the next Idle arrange, with lastState_ as previous.
  state_ = 0;
}

void indPaneLayout::DragSplitter(Splitter splitter, int y) {
  const bool upper = splitter == Splitter::kUpper;
  if (upper ? !panes_.upperSplitter : !panes_.lowerSplitter) return;
  // The lower splitter sits under the memory channel pane when it shows, else under the sheet.
  const Pane above = upper ? kSheet : (panes_.shown[kMch] ? kMch : kSheet);
  const Pane below = upper ? kMch : kHelp;
  // A bar docked into the sheet pane lies under its sheet: the sheet keeps its minimum.
  const int top = panes_.Top(above);
  const int bar = above == kSheet ? panes_.dockedBar : 0;
  const int bottom = panes_.Top(below) + panes_.height[below];
  // Example: top 0, bar 30 and minimum 120 keep the splitter at 150 or lower down.
  const int lowest = top + bar + (above == kSheet ? SheetMinimum() : kMinPane);
  const int highest = bottom - kSplitter - kMinPane;
  // When the room cannot hold both minimums, y is used unclamped and each side is only kept from
  // going negative.
  if (lowest <= highest) y = std::clamp(y, lowest, highest);
  panes_.height[above] = std::max(y - top - bar, 0);
  panes_.height[below] = std::max(bottom - y - kSplitter, 0);
  Resolve();
}

void indPaneLayout::RecordPaneHeights(int state) {
  const int r = panes_.rightHeight;
  // A 0 panel height was never recorded. Taking the current one makes the next arrangement at this
  // height restore the remembered heights.
  for (int* right : {&rightFor23_, &rightFor4_, &rightFor6_})
    if (*right == 0) *right = r;
  for (const Kept& k : kKept)
    if (heights_.*k.height == 0) heights_.*k.height = panes_.height[k.pane];
  const int s = panes_.height[kSheet];
  const int m = panes_.height[kMch];
  const int h = panes_.height[kHelp];
  switch (state) {
    case 1:
    case 5:
    case 7:
      heights_.sheetAlone = s;
      break;
    case 2:
    case 3:
      rightFor23_ = r;
      if (panes_.shown[kHelp]) heights_.sheetWithHelp = s, heights_.helpAlone = h;
      break;
    case 4:
      rightFor4_ = r;
      if (panes_.shown[kMch] && panes_.shown[kHelp]) {
        heights_.sheetWithBoth = s, heights_.mchWithHelp = m, heights_.helpWithMch = h;
        // State 4's sheet height also becomes state 6's, so leaving 4 for 6 keeps the sheet where
        // it was.
        heights_.sheetWithMch = s;
      }
      break;
    case 6:
      rightFor6_ = r;
      if (panes_.shown[kMch]) heights_.sheetWithMch = s, heights_.mchAlone = m;
      break;
    default:
      break;
  }
  // Every record writes all eight settings, even when nothing changed.
  SaveSettings();
}

void indPaneLayout::SaveSettings() {
  for (const Kept& k : kKept) environ_.Set(k.setting, heights_.*k.height);
}

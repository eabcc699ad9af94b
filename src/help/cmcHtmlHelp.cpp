/*
 * Shows the manual through a viewer that may be absent: either the whole help at a contents file,
 * or a topic in a popup placed by the pointer and kept inside the work area. Each show call loads
 * the viewer first and passes its result code to ReportHelpFailure, which raises prompts with
 * texts read from the overlay. The popup's size comes from the overlay, or from the viewer's popup
 * rectangle when it returns one. The placed callback receives the corner of each popup that opens.
 */
#include "help/cmcHtmlHelp.h"

#include <algorithm>
#include <cstdlib>

#include "overlay/cmcGTex.h"
#include "runtime/cmcPrompts.h"

namespace {

constexpr const char* kErrorKey = "GI_Sys_HtmlHelp_Error";
constexpr const char* kWidthKey = "GI_Sys_HtmlHelp_Popup_Width";
constexpr const char* kHeightKey = "GI_Sys_HtmlHelp_Popup_Height";
// When the overlay's size cannot be read: the shipped overlay's.
constexpr int kDefaultWidth = 420;
constexpr int kDefaultHeight = 320;

int Number(cmcGTex& overlay, const char* key, int fallback) {
  // atoi gives 0 for text that is not a number, so missing, invalid and non-positive values all
  // use the fallback.
  const int value = std::atoi(overlay.GetText(key).c_str());
  return value > 0 ? value : fallback;
}

// The overlay's "%s" format with one text; a format without "%s" is shown as it is.
std::string Format(const std::string& format, const std::string& text) {
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  // Only the first "%s" is replaced.
  return format.substr(0, at) + text + format.substr(at + 2);
}

}  // namespace

cmcHtmlHelp::cmcHtmlHelp(Viewer* viewer, cmcGTex& overlay, cmcPrompts& prompts, std::function<void(Point)> placed)
    : viewer_(viewer), overlay_(overlay), prompts_(prompts), placed_(std::move(placed)) {
  // The viewer is loaded here, and each show method calls Load again before using it.
  if (viewer_) viewer_->Load();
}

cmcHtmlHelp::Rect cmcHtmlHelp::ConfiguredSize() {
  return {0, 0, Number(overlay_, kWidthKey, kDefaultWidth), Number(overlay_, kHeightKey, kDefaultHeight)};
}

int cmcHtmlHelp::ShowHelp(const std::string& file) {
  int code = kNoViewer;
  if (viewer_ && viewer_->Load()) code = viewer_->ShowContents(file) ? kShown : kCannotOpen;
  ReportHelpFailure(file, code);
  return code;
}

int cmcHtmlHelp::ShowPopupTopic(const std::string& file, const std::string& address) {
  if (!viewer_ || !viewer_->Load()) {
    ReportHelpFailure(file, kNoViewer);
    return kNoViewer;
  }
  const Point pointer = viewer_->Pointer();
  const std::optional<Rect> remembered = viewer_->PopupRect();
  Rect defined = ConfiguredSize();
  // With a remembered rectangle, the open popup is hidden and reopened. Otherwise the new popup
  // starts centred on the pointer with its top at the pointer, and its left edge no lower than 0.
  if (remembered) {
    viewer_->HidePopup();
  } else {
    defined.left = std::max(pointer.x - defined.width / 2, 0);
    defined.top = pointer.y;
  }
  int code = kShown;
  if (viewer_->OpenPopup(file, address, defined)) {
    // A remembered rectangle keeps its size, and Place then moves it. Example: a 420 by 320 popup,
    // the pointer at (500, 700), and a 1024 by 768 work area at 0,0. left = 500 - 210 = 290; top
    // 700 overflows the bottom, and 700 - 320 = 380 fits, so the corner is (290, 380).
    const Rect placed = Place(remembered.value_or(defined), pointer, viewer_->WorkArea());
    viewer_->PlacePopup(placed);
    if (placed_) placed_({placed.left, placed.top});
  } else if (viewer_->FileExists(file)) {
    // The file exists but the topic does not, so the previous popup is brought back.
    if (remembered) viewer_->RestorePopup();
    code = kTopicMissing;
  } else {
    code = kCannotOpen;
  }
  ReportHelpFailure(file, code);
  return code;
}

void cmcHtmlHelp::ReportHelpFailure(const std::string& file, int code) {
  const std::string caption = overlay_.GetText("GI_Sys_AppTitle");
  if (code == kCannotOpen)
    prompts_.Show(cmcPromptIcon::Error, caption, Format(overlay_.GetLine(kErrorKey, 0), file));
  else if (code == kTopicMissing)
    prompts_.Show(cmcPromptIcon::Warning, caption, overlay_.GetLine(kErrorKey, 1));
}

cmcHtmlHelp::Rect cmcHtmlHelp::Place(Rect popup, Point pointer, const Rect& workArea) {
  popup.left = std::max(pointer.x - popup.width / 2, workArea.left);
  popup.top = pointer.y;
  const int bottom = workArea.top + workArea.height;
  const int right = workArea.left + workArea.width;
  if (popup.top + popup.height > bottom)
    popup.top = pointer.y - popup.height >= workArea.top ? pointer.y - popup.height : bottom - popup.height;
  if (popup.left + popup.width > right) popup.left = right - popup.width;
  return popup;
}

#pragma once
// The HTML help: opens the manual (the help collection beside the program) in the help
// viewer with its contents, index and search, and opens a topic in the popup window at
// the mouse pointer, kept on the work area. Every operation ends in a result code, which
// ReportHelpFailure turns into the overlay's message: 0 shown, 1 the file (or topic)
// cannot be opened, 2 the file exists but not the topic, 3 there is no help viewer (the
// program then runs on without help).
#include <functional>
#include <optional>
#include <string>

class cmcGTex;
class cmcPrompts;

class cmcHtmlHelp {
 public:
  enum Result { kShown = 0, kCannotOpen = 1, kTopicMissing = 2, kNoViewer = 3 };

  struct Point {
    int x = 0;
    int y = 0;
  };
  struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  // The platform's help viewer and what it knows of the screen.
  class Viewer {
   public:
    virtual ~Viewer() = default;
    // Loads the viewer if it is not loaded; false when the platform has none.
    virtual bool Load() = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // The contents window on the file; true when a window shows it.
    virtual bool ShowContents(const std::string& file) = 0;
    // The popup window's rectangle while it exists.
    virtual std::optional<Rect> PopupRect() = 0;
    virtual void HidePopup() = 0;
    // Shows the popup window again as it was, without activating it.
    virtual void RestorePopup() = 0;
    // Opens the address ("page.html#anchor") of the file in the popup window, made hidden
    // with the defined rectangle when it does not exist; true when it shows the address.
    virtual bool OpenPopup(const std::string& file, const std::string& address, const Rect& defined) = 0;
    // Moves the popup window to the rectangle and shows it.
    virtual void PlacePopup(const Rect& placed) = 0;
    virtual Point Pointer() = 0;
    virtual Rect WorkArea() = 0;
  };

  // placed: the popup stands at this position; the popup help window follows it.
  cmcHtmlHelp(Viewer* viewer, cmcGTex& overlay, cmcPrompts& prompts, std::function<void(Point)> placed = {});

  // The contents of the file in the help window.
  int ShowHelp(const std::string& file);
  // The address of the file in the popup window at the pointer.
  int ShowPopupTopic(const std::string& file, const std::string& address);
  // Code 1: an error box with the file's path; code 2: a warning; other codes: nothing.
  void ReportHelpFailure(const std::string& file, int code);

  // The popup's place: centred on the pointer horizontally and starting at it, moved
  // above the pointer (or flush with the bottom) and left (flush with the right edge)
  // to stay on the work area.
  static Rect Place(Rect popup, Point pointer, const Rect& workArea);
  // The popup's configured size, from the overlay.
  Rect ConfiguredSize();

 private:
  Viewer* viewer_;
  cmcGTex& overlay_;
  cmcPrompts& prompts_;
  std::function<void(Point)> placed_;
};

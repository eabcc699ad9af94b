#pragma once
// The popup help window without its window: the help page it shows follows the current
// cell's topic and section (indCellHelp), a move within the page shown scrolls to the
// section instead of loading the page again, nothing moves while a sheet window (an
// information box or the A/D window) is open, and it answers the events of the popup
// help: 61 close, 62 move to the popup position and navigate, 63 navigate, 64 stop
// loading, 65 apply the zoom (the font size setting), 67 show and dock at the remembered side, 68
// hide, 69 show. It keeps the window's floating size, dock side and the help pane's height
// in the settings. The window implements View and decides nothing.
#include <string>

class cmcEvMan;
class indCellHelp;
class indEnviron;
class indMain;
struct cmcEvent;

class indPopupHelp {
 public:
  // The window and its page view.
  class View {
   public:
    virtual ~View() = default;
    // Shows the address ("page.html#anchor"), loading its page.
    virtual void Load(const std::string& address) = 0;
    // Scrolls the page shown to the anchor.
    virtual void ScrollTo(const std::string& anchor) = 0;
    // The page shown ("page.html"); empty before the first.
    virtual std::string ShownPage() = 0;
    virtual bool Busy() { return false; }
    virtual void Stop() {}
    virtual bool Visible() = 0;
    virtual bool Floating() = 0;
    virtual bool Dragging() { return false; }
    virtual void MoveTo(int x, int y) = 0;
    // Docks at side 1 top, 2 bottom, 3 left or 4 right of the sheet pane; 0: no side.
    virtual void Dock(int side) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void SetZoom(int percent) = 0;
    // Closes the window; it calls Closed and goes.
    virtual void Close() = 0;
  };

  struct Seams {
    indCellHelp& help;
    indEnviron& environ;
    indMain& main;  // its sheet-window-open flag
    cmcEvMan& events;
  };

  // Registers the window (indCellHelp::window), listens, and shows the current topic.
  indPopupHelp(const Seams& seams, View& view);
  ~indPopupHelp();
  indPopupHelp(const indPopupHelp&) = delete;
  indPopupHelp& operator=(const indPopupHelp&) = delete;

  void Navigate();
  // The view loaded a page (a link the user followed, or a navigation): its address.
  void NavigationComplete(const std::string& address);

  // What the window reports.
  void Resized(int width, int height);
  void DockChanged(bool floating, int side);
  // The user closed the window (or the program is closing it).
  void Closed(int floatingWidth, int floatingHeight, int paneHeight);

  // How often a page was loaded and a section scrolled to, for the benchmark and tests.
  int Loads() const { return loads_; }
  int Scrolls() const { return scrolls_; }

 private:
  void OnEvent(cmcEvent& event);

  Seams s_;
  View& view_;
  std::string shownAnchor_;
  bool wasVisible_ = false;
  int zoom_ = 100;
  int loads_ = 0;
  int scrolls_ = 0;
};

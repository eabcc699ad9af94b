#pragma once
// The A/D window without its widgets: it reads the radio's A/D values when it opens and
// when its update button is pressed, answers the application events addressed to it
// (its owner closing, the redraw of its values, its close, the rebuild of its sheet, a
// dock request) through its frame, decides where it first appears (sized to its sheet,
// above the main window when there is room), and on its end tells the program that it
// is gone. At most one exists; the model controller's flag says whether it does.
#include <cstdint>
#include <functional>
#include <string>

class cmcEvMan;
struct cmcEvent;
class indAdjustSequencer;

class indAdWin {
 public:
  // What the window on screen does for the model.
  class Frame {
   public:
    virtual ~Frame() = default;
    // The window closes (its placement is saved and the window goes).
    virtual void Close() = 0;
    // Event 41: every value cell is drawn again.
    virtual void RefreshValues() = 0;
    // Event 43: the sheet is built again from the overlay, keeping its cursor.
    virtual void RebuildSheet() = 0;
    // Event 44: the window docks into the main window's dock site.
    virtual void Dock() = 0;
  };

  struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
  };

  // None of it is owned; all of it outlives the model.
  struct Seams {
    cmcEvMan& events;
    indAdjustSequencer& sequencer;
    std::function<void(bool)> setOpen;   // tells the model controller the window's life
    intptr_t owner;                      // the main window, as events 1 name it
    std::string key;                     // the sheet's overlay key, also the name of its placement
    std::function<void()> recheck = {};  // the model controller's delayed warning check
  };

  // Sets the open flag and reads the A/D values (the frame is shown first).
  indAdWin(const Seams& seams, Frame& frame);
  // The destruction's steps: the flag cleared, event 1 with the window, event 13, the
  // delayed re-check, the A/D display flag cleared, event 2.
  ~indAdWin();
  indAdWin(const indAdWin&) = delete;
  indAdWin& operator=(const indAdWin&) = delete;

  // The update button: the A/D values are read again; nothing while an exchange runs.
  bool Update();
  // The buttons act only while no exchange runs (the main window is enabled then).
  bool ButtonsEnabled() const;
  const std::string& Key() const { return s_.key; }

  // Where the window first appears without a saved placement. client: the sheet's
  // size plus the height of "W" each way and the button bar below; decorations: what
  // the window's frame adds to its client area; owner and work area as the screen has
  // them. Centred over the owner, then moved to sit directly above it when it would
  // overlap it and the work area has room there; kept on the work area.
  static Rect DefaultPlacement(int clientWidth, int clientHeight, int decorationWidth, int decorationHeight,
                               const Rect& owner, const Rect& workArea);
  // Wholly on the work area: no larger than it (the sheet scrolls in a window cut to
  // it, whose buttons stay within reach), and moved onto it.
  static Rect KeptOnWorkArea(Rect r, const Rect& workArea);

 private:
  void OnEvent(cmcEvent& event);

  Seams s_;
  Frame& frame_;
};

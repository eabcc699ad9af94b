#pragma once
// The EEPROM view without its window: its buttons and the events it hears. "Set Comp"
// takes the compare snapshot (event 8) and announces a finished check (event 23), so
// every open view draws again; "Redraw" announces a replaced image (event 25). The view
// draws all its cells again on event 23, after every warning check and so after every
// edit, and on event 25, after New, Open, a model change and its own Redraw. On event 1
// from its owner it closes.
#include <cstdint>

class cmcEvMan;
struct cmcEvent;

class indEeDebugWin {
 public:
  // What the window on screen does for the model.
  class Frame {
   public:
    virtual ~Frame() = default;
    virtual void RedrawCells() = 0;
    virtual void Close() = 0;
  };

  // owner: the main window, as event 1 names it. The events outlive the model.
  indEeDebugWin(cmcEvMan& events, intptr_t owner, Frame& frame);
  ~indEeDebugWin();
  indEeDebugWin(const indEeDebugWin&) = delete;
  indEeDebugWin& operator=(const indEeDebugWin&) = delete;

  void SetComp();
  void Redraw();

 private:
  void OnEvent(cmcEvent& event);

  cmcEvMan& events_;
  intptr_t owner_;
  Frame& frame_;
};

#pragma once
// Where the main window goes on the screen: its stored client bounds kept wholly
// inside the work area with the window manager's frame around them, so that the title
// bar is always reachable. The bounds shrink to what the area holds (never below the
// window's least size) and move in from any edge they cross.
#include "shell/indEnviron.h"

class indWindowBounds {
 public:
  // The frame's width on each side of the client area; zero until it is known.
  struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  static indEnviron::Rect KeepInside(indEnviron::Rect client, const indEnviron::Rect& work, const Frame& frame,
                                     int minWidth, int minHeight);
};

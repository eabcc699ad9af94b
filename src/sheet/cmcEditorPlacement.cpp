/*
 * Works out editor and dialog geometry from screen rectangles only; each function returns a
 * position or size for the caller to apply.
 */
#include "sheet/cmcEditorPlacement.h"

#include <algorithm>

cmcEditorPlacement::Place cmcEditorPlacement::Next(const cmcSheetRect& cell, const cmcSheetRect& workArea, int width,
                                                   int height) {
  Place p;
  p.top = cell.bottom;
  // Example: cell 500..520 on a work area 0..600 with a window 100 high; 620 > 600 and 100 < 500,
  // so the top becomes 400, above the cell.
  if (p.top + height > workArea.bottom) {
    if (height < cell.top - workArea.top) {
      p.top = cell.top - height;
    } else {
      p.top = workArea.bottom - height;
      p.overlapping = true;
    }
  }
  p.left = cell.left + 8;
  if (p.left + width > workArea.right) {
    p.left = workArea.right - width;
    // The window moves left of the cell only when it already overlaps it vertically.
    if (p.overlapping && width < cell.left - workArea.left) p.left = cell.left - width;
  }
  return p;
}

cmcEditorPlacement::Size cmcEditorPlacement::Fit(int width, int height, const cmcSheetRect& workArea) {
  if (width <= workArea.Width() && height <= workArea.Height()) return {width, height, false};
  return {std::min(width, workArea.Width()), std::min(height, workArea.Height()), true};
}

cmcEditorPlacement::Place cmcEditorPlacement::Centred(const cmcSheetRect& owner, int width, int height,
                                                      const cmcSheetRect& workArea) {
  Place p;
  // The max is applied last, so a window wider or taller than the work area keeps its top left on
  // it.
  p.left = std::max(std::min(owner.left + (owner.Width() - width) / 2, workArea.right - width), workArea.left);
  p.top = std::max(std::min(owner.top + (owner.Height() - height) / 2, workArea.bottom - height), workArea.top);
  return p;
}

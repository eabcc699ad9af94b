#pragma once
// The view of a sheet no window shows (a printed sheet, a benchmark's): nothing follows
// the sheet's repaints, layout, editor or popup menu.
#include <string>

#include "sheet/cmcSheetView.h"

class cmcNoSheetView : public cmcSheetView {
 public:
  void Repaint(int, int) override {}
  void LayoutChanged() override {}
  void OpenEditor(int, int, const std::string&, int, int) override {}
  void HideEditor() override {}
  void SetPopupMenu(const std::string&) override {}
};

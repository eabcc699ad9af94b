#pragma once
// The EEPROM view on screen: the sheet "GI_Sheet_EeDebugWin" (the working image, 16
// bytes a row) in the sheet dialog frame, with the buttons from the right Close, "Set
// Comp" and "Redraw" (indEeDebugWin says what they do). It stays above the main window
// without locking it, so that the user edits the sheets while watching the bytes; it is
// as wide as the sheet with a vertical scroll bar, and at most half the screen high.
// It frees itself once closed.
#include <memory>
#include <string>

#include "diag/indEeDebugWin.h"
#include "sheet/ui/cuiSheetDialog.h"

class QPushButton;
class cmcEvMan;
class indSheetMaker;

class cuiEeDebugWin : public cuiSheetDialog, public indEeDebugWin::Frame {
  Q_OBJECT
 public:
  // Builds the sheet of section through maker and shows the view over owner.
  static cuiEeDebugWin* Open(QWidget& owner, const std::string& caption, const indSheetMaker& maker,
                             const std::string& section, const std::string& closeText, cmcEvMan& events);
  ~cuiEeDebugWin() override;

  QPushButton* CloseButton() const { return close_; }
  QPushButton* SetCompButton() const { return setComp_; }
  QPushButton* RedrawButton() const { return redraw_; }

  // indEeDebugWin::Frame
  void RedrawCells() override;
  void Close() override;

 private:
  explicit cuiEeDebugWin(QWidget& owner, const std::string& caption);
  // Width for every column and the vertical scroll bar; height up to half the screen,
  // button row included.
  void FitToSheet();

  std::unique_ptr<indEeDebugWin> model_;
  QPushButton* close_ = nullptr;
  QPushButton* setComp_ = nullptr;
  QPushButton* redraw_ = nullptr;
};

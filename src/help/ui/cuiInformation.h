#pragma once
// The information box: a read-only sheet built from an overlay section in the sheet
// dialog frame, top-most, with one button that closes it (Enter and Escape too). While
// it is open its lock keeps the user out of the main window and the side windows; it
// frees itself once closed.
#include <string>

#include "sheet/ui/cuiSheetDialog.h"

class indCloneWindows;
class indSheetMaker;
class QPushButton;

class cuiInformation : public cuiSheetDialog {
  Q_OBJECT
 public:
  // Builds the sheet of section through maker and shows the box over owner, locking
  // it through lock (may be null) until the box goes.
  static cuiInformation* Open(QWidget* owner, const std::string& caption, const indSheetMaker& maker,
                              const std::string& section, indCloneWindows* lock);

  QPushButton* Button() const { return button_; }

 private:
  cuiInformation(QWidget* owner, const std::string& caption, indCloneWindows* lock);

  QPushButton* button_ = nullptr;
};

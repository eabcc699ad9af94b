#pragma once
// The language dialog of Language, Choose the language: the sheet "GI_Sheet_LanguageSel"
// in the sheet dialog frame, captioned with the application title, with OK and Cancel
// at the bottom right. indLanguageDialog decides: the value cell opens the chooser of
// the listed languages, OK switches when the choice differs from the language in use,
// Cancel (the button, Escape or the window's close button) keeps that language. The
// owner's windows stay locked while it is open; when it goes, the floating memory
// channel window comes back above the main window (event 59) and the main window is
// active again. It frees itself once closed.
#include "sheet/ui/cuiSheetDialog.h"

class QWidget;
class indProgram;

class cuiLanguageDialog {
 public:
  // Opens the dialog over owner without blocking.
  static cuiSheetDialog* Open(QWidget& owner, indProgram& program, cuiSheetDialog::Lock lock);
};

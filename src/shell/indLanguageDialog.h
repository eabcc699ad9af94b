#pragma once
// The language dialog without its window. While it lives, the value cell of its sheet
// ("GI_Sheet_LanguageSel", the cell bound to CL_Langage_Select) shows the display name
// of the language chosen so far and, on Enter, opens the chooser "GI_Sheet_Sel_Language";
// the entry chosen there becomes the chosen language index. OK switches the language
// when the choice differs from the language saved when the dialog opened; Cancel puts
// the saved index back. Neither reloads anything when the language stays the same.
#include <string>

class cmcCellCapsule;
class cmcLanguages;
class indEnviron;
class indLanguageSwitch;
class indMenuCommandTable;

class indLanguageDialog {
 public:
  static constexpr const char* kSheet = "GI_Sheet_LanguageSel";
  static constexpr const char* kChooser = "GI_Sheet_Sel_Language";

  // None of it is owned; all of it outlives the dialog.
  struct Seams {
    indEnviron& environ;  // the chosen language index
    cmcLanguages& languages;
    indLanguageSwitch& switcher;
    indMenuCommandTable& table;  // where the value cell's command is added
  };

  // Saves the language index in use and adds the value cell's command.
  explicit indLanguageDialog(const Seams& seams);
  // Takes the value cell's command out again.
  ~indLanguageDialog();
  indLanguageDialog(const indLanguageDialog&) = delete;
  indLanguageDialog& operator=(const indLanguageDialog&) = delete;

  // OK: true when the language changed and the program switched to it.
  bool Ok();
  // Cancel: the saved language index is the chosen one again.
  void Cancel();
  int Saved() const { return saved_; }

 private:
  void OnValueCell(cmcCellCapsule& request);

  Seams s_;
  int saved_;
};

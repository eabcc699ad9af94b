#pragma once
// The change of language while the program runs, at once and without a restart: the
// chosen language's main overlay replaces the old one in the same store (the help store
// keeps the map it opened first), the choice lists read in the old language are
// forgotten, the next sheet built deletes every sheet's stored column widths, and the
// sheet side rebuilds the tree and shows the current sheet again at its cursor and
// scroll position, in the new language; the windows rebuild the menu, the tool bars,
// the caption and the status bar, and the memory channel window remakes its sheet
// (event 49). The document, its images and its modified flag are not touched.
class cmcColumnWidthStore;
class cmcEvMan;
class cmcLanguages;
class indCellShell;
class indEnviron;
class indSheetHost;

class indLanguageSwitch {
 public:
  // None of it is owned; all of it outlives the switch.
  struct Seams {
    cmcLanguages& languages;
    indEnviron& environ;
    indCellShell& cells;
    cmcEvMan& events;
  };

  explicit indLanguageSwitch(const Seams& seams) : s_(seams) {}

  // The sheets on screen, once they are made (none before, as in the command-line tool).
  void SetSheets(indSheetHost* host, cmcColumnWidthStore* widths) {
    host_ = host;
    widths_ = widths;
  }

  // Switches to the language of that index and stores it as the chosen one. False, with
  // nothing reloaded, for the language in use or one the language index does not list.
  bool Switch(int language);
  // The language in use.
  int Current() const;

 private:
  Seams s_;
  indSheetHost* host_ = nullptr;
  cmcColumnWidthStore* widths_ = nullptr;
};

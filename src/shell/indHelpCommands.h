#pragma once
// The Help menu's and View menu's help commands: Help > Contents opens the manual in the
// help window; Help > Help on the current item (F1) opens the manual at the current
// cell's section in the popup window, or, for a cell without help, opens the popup help
// window; View > Help window switches the popup help window on and off ("PHelp View").
// Each with its state: F1 is disabled while the popup help window is docked (it already
// shows the section) and on sheets without cell help. The entries are added to the
// command table at construction and taken out at destruction.
#include <string>

class cmcEvMan;
class cmcHtmlHelp;
class indCellHelp;
class indEnviron;
class indMenuCommandTable;
class indSheetHost;

class indHelpCommands {
 public:
  struct Seams {
    indMenuCommandTable& table;
    indEnviron& environ;
    cmcEvMan& events;
    cmcHtmlHelp& html;
    indCellHelp& help;
    std::string helpFile;            // the full path of the help collection
    indSheetHost* sheets = nullptr;  // none: no sheet, so no cell help
  };

  explicit indHelpCommands(const Seams& seams);
  ~indHelpCommands();
  indHelpCommands(const indHelpCommands&) = delete;
  indHelpCommands& operator=(const indHelpCommands&) = delete;

  // F1's action, shared with the cell's popup menu: the section of the cell in the popup
  // window when the cell has help; the result code of the HTML help, or -1 when the popup
  // help window was asked for instead.
  int HelpOnCurrentItem();

 private:
  bool CellHelpAvailable() const;

  Seams s_;
};

#pragma once
// The main window: the navigation tree in the left panel beside the vertical splitter,
// the right panel with the sheet, memory channel and help panes (cuiPaneArea), and the
// status bar. It is the sheet host's window (indSheetHost::Window): it shows what the
// host decides and forwards the user's actions. BuildUi runs the start-up setup once
// the opening window has gone; closing runs the close sequence, storing the window's
// client bounds and the left panel's width in the settings. The window is always kept
// inside the screen's work area, frame included. Qt's own texts follow the language of
// the main overlay, from the start and after every change of language.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "shell/indEnviron.h"
#include "shell/indPaneLayout.h"
#include "shell/indSheetHost.h"
#include "shell/ui/cuiQtTranslation.h"

class QSplitter;
class cmcClock;
class cmcPortDiscovery;
class cuiCloneDialogs;
class cmcPrompts;
class cmcWaiter;
class cuiPaneArea;
class cuiSheet;
class cuiStatusBar;
class cuiTree;
class indProgram;

class cuiAdWin;
class cuiEeDebugWin;
class cuiHtmlHelp;
class cuiMakerPanel;
class cuiMenuBar;
class cuiMchWin;
class cuiPrinter;
class cmcPrintJob;
class cuiPopupHelp;
class indMainMenus;

class cuiMainWindow : public QMainWindow, public indSheetHost::Window {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 400;
  static constexpr int kMinHeight = 380;
  static constexpr int kSplitterWidth = 3;
  static constexpr int kLeftPanelMin = 8;  // the vertical splitter's minimum size

  // What the window runs on; none of it is owned, all of it outlives the window.
  struct Seams {
    indProgram& program;
    const cmcClock& clock;  // the clock of the program's timers
    cmcPrompts& prompts;
    cmcWaiter* waiter = nullptr;              // the sheets' repeat delays
    cmcPortDiscovery* discovery = nullptr;    // the ports the port chooser lists
    std::vector<std::string> arguments = {};  // the command line: the mode switches
    cuiHtmlHelp* help = nullptr;              // the help viewer the program was given, if any
  };

  // Makes the sheet pane's view and the program's sheets over it; shows nothing yet.
  explicit cuiMainWindow(const Seams& seams);
  ~cuiMainWindow() override;

  // The setup after the opening window: caption, font, bounds, panels and splitters,
  // tree (whose first node opens its sheet), status bar, self check, the periodic task;
  // shows the window, arranges the panes and shows the pre-release notice.
  void BuildUi();
  // Makes the task bar entry ask for attention, as when a second instance starts.
  void AskForAttention();
  // One idle pass of the layout manager.
  void RunIdle();
  // Enters the modes the command line's switches name, each after its caution.
  void EnterModes(const std::vector<std::string>& arguments);

  cuiTree* Tree() const { return tree_; }
  cuiSheet* Sheet() const { return sheet_; }
  cuiPaneArea* Panes() const { return panes_; }
  cuiStatusBar* Status() const { return status_; }
  cuiMenuBar* MenuBar() const { return menuBar_; }
  // Printing's windows and the print commands' job; made by BuildUi.
  cuiPrinter* Printer() const { return printer_; }
  cmcPrintJob* PrintJob() const { return printJob_.get(); }
  // The clone commands' windows; made by BuildUi.
  cuiCloneDialogs* CloneDialogs() const { return clone_.get(); }
  QWidget* LeftPanel() const { return left_; }
  // The memory channel window and the popup help window while they exist.
  cuiMchWin* MchWin() const;
  cuiPopupHelp* PopupHelp() const;
  indSheetHost& Host() const { return host_; }
  const indPaneLayout& PaneLayout() const { return paneLayout_; }

  // indSheetHost::Window
  void RefreshCaption() override;
  void SetBusyCursor(bool busy) override;
  void SheetShown(indSheetMaker::Sheet* sheet) override;
  void TreeChanged() override;
  void ShowCloneInfo(const std::string& sheet, const std::string& caption) override;
  bool SheetFocused() override;
  void Focus(bool sheet) override;
  void OpenMchWin() override;
  void OpenAdWindow(const std::string& sheet, const std::string& caption) override;
  // The A/D window while it is open.
  cuiAdWin* AdWin() const;
  void OpenDebugWindow() override;
  // The EEPROM view: at most one; asked again, the open one comes to the front.
  void OpenEeDebugWindow(const std::string& sheet, const std::string& caption) override;
  cuiEeDebugWin* EeDebugWin() const;
  // Over the sheet pane, modal.
  void OpenCompareWindow(const std::string& listing) override;
  void TextsReloaded() override;
  void OpenPopupHelp() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ApplyOverlayFont();
  // Qt's own texts in the main overlay's language.
  void ApplyQtTexts();
  // The stored bounds, kept inside the work area.
  void PlaceOnWorkArea();
  // The printer's windows and the print job over the program's sheets.
  void MakePrinting();
  // Moves the shown window's frame inside the work area when it lies outside.
  void KeepOnWorkArea();
  void PlaceInside(const indEnviron::Rect& client);
  // The current cell's help and the captions' tooltips, from the manual.
  void ConnectHelp();
  // Tells the pane layout the height of the memory channel window's bar docked into
  // the sheet pane.
  void FitDockedBar();
  // Steps 2 and 3 of the close sequence, once.
  void Shutdown();

  Seams s_;
  indPaneLayout paneLayout_;
  cuiSheet* sheet_;
  indSheetHost& host_;
  QWidget* left_ = nullptr;
  cuiTree* tree_ = nullptr;
  QSplitter* splitter_ = nullptr;
  cuiPaneArea* panes_ = nullptr;
  QMainWindow* dockSite_ = nullptr;  // in the sheet pane: the sub-windows dock into it
  QPointer<cuiMchWin> mchWin_;
  QPointer<cuiAdWin> adWin_;
  QPointer<cuiEeDebugWin> eeDebugWin_;
  QPointer<cuiPopupHelp> popupHelp_;
  cuiStatusBar* status_ = nullptr;
  cuiMakerPanel* makerPanel_ = nullptr;
  cuiQtTranslation qtTexts_;
  std::unique_ptr<indMainMenus> menus_;
  std::unique_ptr<cuiCloneDialogs> clone_;
  cuiPrinter* printer_ = nullptr;
  std::unique_ptr<cmcPrintJob> printJob_;
  cuiMenuBar* menuBar_ = nullptr;
  bool built_ = false;
  bool shutDown_ = false;
  bool framed_ = false;  // first exposed, with the window manager's frame
};

#pragma once
// The help window: the manual's contents, its index of setting names and a full-text
// search beside the page, with Back, Forward and a button that shows or hides the
// navigation. Help > Contents opens it with the navigation shown; the popup window that
// opens a setting's section at the mouse pointer is one without it. The manual's pages
// come from the help engine; the contents, the index and the search from the manual.
#include <QWidget>
#include <string>
#include <vector>

#include "help/cmcHelpManual.h"
#include "help/cmcHelpProject.h"

class QHelpEngineCore;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class cmcGTex;
class cuiHelpBrowser;

class cuiHelpWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kNavigationWidth = 260;

  // The manual and the keywords are the viewer's and outlive the window.
  cuiHelpWindow(QHelpEngineCore& engine, const cmcHelpManual& manual,
                const std::vector<cmcHelpProject::Keyword>& keywords, cmcGTex& overlay, bool navigation,
                QWidget* parent = nullptr);

  cuiHelpBrowser* Browser() const { return browser_; }
  void ShowAddress(const std::string& address);
  void SetNavigationShown(bool shown);
  bool NavigationShown() const;
  // Runs the search and lists the sections it finds; their number.
  int Search(const QString& words);
  QListWidget* SearchResults() const { return results_; }
  QLineEdit* SearchField() const { return searchField_; }
  QTabWidget* Tabs() const { return tabs_; }
  QTreeWidget* ContentsTree() const { return contents_; }

 private:
  void FillContents(QTreeWidgetItem* parent, const cmcHelpManual::TocNode& node);
  void FillIndex(const QString& filter);
  void PageShown();

  const cmcHelpManual& manual_;
  const std::vector<cmcHelpProject::Keyword>& keywords_;
  cmcGTex& overlay_;
  QSplitter* splitter_;
  QTabWidget* tabs_;
  QTreeWidget* contents_;
  QLineEdit* indexField_;
  QListWidget* index_;
  QLineEdit* searchField_;
  QListWidget* results_;
  QToolButton* navigationButton_;
  cuiHelpBrowser* browser_;
};

#pragma once
// The popup help window on screen: a page view of the manual (cuiHelpBrowser) that shows
// the current cell's section, in the main window's help pane while the window is docked
// and inside the window while it floats next to the cell, and the window itself, a
// dockable, sizeable bar with Back, Forward and Contents that docks at the remembered
// side of the sheet pane. The model (indPopupHelp) decides what is shown; this shows it
// and reports the window's size, side and closing.
#include <QDockWidget>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "shell/indPopupHelp.h"

class QLabel;
class QMainWindow;
class QVBoxLayout;
class cuiHelpBrowser;
class cuiHtmlHelp;
class indProgram;

class cuiPopupHelp : public QDockWidget, public indPopupHelp::View {
  Q_OBJECT
 public:
  static constexpr int kSpacing = 4;

  // None of it is owned; all of it outlives the window.
  struct Seams {
    indProgram& program;
    QMainWindow& dockSite;       // the sheet pane's dock site
    QWidget& pane;               // the help pane: the page view goes into its layout while docked
    cuiHtmlHelp* viewer;         // none: the pane says that the manual cannot be opened
    std::function<void()> gone;  // the window is closed and about to be destroyed
  };

  explicit cuiPopupHelp(const Seams& seams);
  ~cuiPopupHelp() override;

  indPopupHelp* Model() const { return model_.get(); }
  cuiHelpBrowser* Browser() const;
  // The side code of a dock area (1 top, 2 bottom, 3 left, 4 right), 0 for none.
  static int SideOf(Qt::DockWidgetArea area);

  // indPopupHelp::View
  void Load(const std::string& address) override;
  void ScrollTo(const std::string& anchor) override;
  std::string ShownPage() override;
  bool Visible() override;
  bool Floating() override { return isFloating(); }
  void MoveTo(int x, int y) override;
  void Dock(int side) override;
  void SetShown(bool shown) override;
  void SetZoom(int percent) override;
  void Close() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The page view goes where the window is: into the help pane, or into the window.
  void PlaceBrowser();
  // The remembered floating size, or the configured popup size.
  QSize FloatingSize() const;
  void Finish();

  Seams s_;
  QWidget* panel_;
  QVBoxLayout* column_;
  QPointer<cuiHelpBrowser> browser_;  // in the help pane while docked: the pane may go first
  QPointer<QLabel> missing_;          // what the pane says without the manual
  std::unique_ptr<indPopupHelp> model_;
  bool finished_ = false;
};

/*
 * A dock widget for popup help whose page view (a cuiHelpBrowser, or a label when no help engine
 * is found) moves between the floating panel's column and the help pane's layout as it floats or
 * docks. The indPopupHelp model, made at the end of the constructor, drives it through Load,
 * ScrollTo, MoveTo, Dock, SetShown, SetZoom and Close, and is told of navigation, dock changes,
 * resizes and closing. Finish runs once, from Close or the user's close: it hides the window,
 * reports the floating size and the pane height, drops the model and calls gone. The browser and
 * the label are deleted by the destructor after the model.
 */
#include "shell/ui/cuiPopupHelp.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "help/cmcHtmlHelp.h"
#include "help/ui/cuiHelpBrowser.h"
#include "help/ui/cuiHtmlHelp.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indProgram.h"
#include "shell/ui/cuiIcons.h"
#include "shell/ui/cuiMchWin.h"

namespace {

// The buttons: line 0 Back, 1 Forward, 2 Contents.
constexpr const char* kButtonKey = "GI_AppInd_PHelp_Button";

}  // namespace

cuiPopupHelp::cuiPopupHelp(const Seams& seams) : QDockWidget(&seams.dockSite), s_(seams) {
  setObjectName("PopupHelp");
  indProgram& program = s_.program;
  cmcGTex& overlay = program.Overlay();
  setWindowTitle(cuiCellStyle::Text(overlay.GetText("GI_Sys_AppTitle")));
  setWindowIcon(cuiIcons::Application());
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);

  panel_ = new QWidget(this);
  panel_->setObjectName("PopupHelpPanel");
  column_ = new QVBoxLayout(panel_);
  column_->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  column_->setSpacing(kSpacing);
  auto* bar = new QHBoxLayout;
  // Each button is named for lookup and labelled from its line of kButtonKey.
  const auto button = [&](int line, const char* name) {
    auto* b = new QToolButton(panel_);
    b->setObjectName(name);
    b->setText(cuiCellStyle::Text(overlay.GetLine(kButtonKey, line)));
    bar->addWidget(b);
    return b;
  };
  QToolButton* back = button(0, "PopupHelpBack");
  QToolButton* forward = button(1, "PopupHelpForward");
  QToolButton* contents = button(2, "PopupHelpContents");
  bar->addStretch(1);
  column_->addLayout(bar);
  setWidget(panel_);

  browser_ = new cuiHelpBrowser;
  const std::string file = program.HelpFile();
  // No viewer or no engine for the file leaves the browser without content and makes the label.
  if (QHelpEngineCore* engine = s_.viewer ? s_.viewer->Engine(file) : nullptr) {
    browser_->SetEngine(engine);
  } else {
    // Without the manual the pane says so, once, instead of a message box at every start.
    const std::string format = overlay.GetLine("GI_Sys_HtmlHelp_Error", 0);
    // The first "%s" is replaced by the file name: "cannot open %s" with "a.qch" gives "cannot
    // open a.qch"; a format without one is shown as is.
    const size_t at = format.find("%s");
    missing_ = new QLabel(
        cuiCellStyle::Text(at == std::string::npos ? format : format.substr(0, at) + file + format.substr(at + 2)));
    missing_->setObjectName("PopupHelpMissing");
    missing_->setWordWrap(true);
  }
  connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QToolButton::clicked, this, [this] { s_.program.HtmlHelp().ShowHelp(s_.program.HelpFile()); });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    // model_ is null during construction and after Finish, so navigation then is not reported.
    if (model_) model_->NavigationComplete(cuiHelpBrowser::AddressOf(url));
  });
  connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    PlaceBrowser();
    // Floated by the user: the page view comes along, at the floating size.
    if (floating) resize(FloatingSize());
    // Side 0 stands for floating.
    if (model_) model_->DockChanged(floating, floating ? 0 : SideOf(s_.dockSite.dockWidgetArea(this)));
  });
  connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
    // While floating, the change was already reported by topLevelChanged.
    if (model_ && !isFloating()) model_->DockChanged(false, SideOf(area));
  });

  indEnviron& environ = program.Environ();
  // Added docked at the remembered side first, then floated below unless docking is requested.
  s_.dockSite.addDockWidget(cuiMchWin::AreaOf(environ.Get(indSetting::PHelpAlignCheck)), this);
  if (!environ.Get(indSetting::PHelpDockRequest)) {
    setFloating(true);
    // At the popup position or the pointer, the remembered or the configured size, on
    // the work area.
    indCellHelp& help = program.CellHelp();
    const int width = FloatingSize().width();
    const int height = FloatingSize().height();
    QPoint at(help.popupX, help.popupY);
    // A zero x or y counts as no popup position, so the pointer is used.
    if (at.x() == 0 || at.y() == 0) at = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      const QRect work = screen->availableGeometry();
      // Clamped to the work area: width 400 at x 1800 on a 0 to 1919 area gives min(1800, 1520) =
      // 1520.
      at.setX(std::max(work.left(), std::min(at.x(), work.right() + 1 - width)));
      at.setY(std::max(work.top(), std::min(at.y(), work.bottom() + 1 - height)));
    }
    setGeometry(at.x(), at.y(), width, height);
  }
  // Placed after the floating choice so the view lands in the column or the pane.
  PlaceBrowser();
  browser_->SetZoom(100);
  model_ = std::make_unique<indPopupHelp>(
      indPopupHelp::Seams{program.CellHelp(), environ, program.Main(), program.Events()}, *this);
  // The first state is reported here, since signals before the model existed were dropped.
  model_->DockChanged(isFloating(), isFloating() ? 0 : SideOf(s_.dockSite.dockWidgetArea(this)));
  show();
}

cuiPopupHelp::~cuiPopupHelp() {
  // The model goes first so it no longer holds this frame while the page view is deleted.
  model_.reset();
  delete browser_;
  delete missing_;
}

cuiHelpBrowser* cuiPopupHelp::Browser() const { return browser_; }

QSize cuiPopupHelp::FloatingSize() const {
  const indEnviron& environ = s_.program.Environ();
  const cmcHtmlHelp::Rect configured = s_.program.HtmlHelp().ConfiguredSize();
  const int width = environ.Get(indSetting::FloatPHelpWinWidth);
  const int height = environ.Get(indSetting::FloatPHelpWinHeight);
  // A setting of zero or less falls back to the help's configured size.
  return {width > 0 ? width : configured.width, height > 0 ? height : configured.height};
}

// The memory channel window's side codes, with none for no area.
int cuiPopupHelp::SideOf(Qt::DockWidgetArea area) { return area == Qt::NoDockWidgetArea ? 0 : cuiMchWin::SideOf(area); }

void cuiPopupHelp::PlaceBrowser() {
  // The label, when there is one, replaces the browser; the other widget is hidden.
  QWidget* shown = missing_ ? static_cast<QWidget*>(missing_) : browser_;
  QWidget* other = missing_ ? static_cast<QWidget*>(browser_) : missing_;
  if (other) other->hide();
  if (isFloating()) {
    // Stretch 1 lets the view fill the floating column below the buttons.
    column_->addWidget(shown, 1);
  } else {
    // Docked, the view goes into the help pane's layout.
    s_.pane.layout()->addWidget(shown);
  }
  shown->show();
}

// Without the manual the pane shows why, and the browser has nothing to load.
void cuiPopupHelp::Load(const std::string& address) {
  if (!missing_) browser_->ShowAddress(address);
}

void cuiPopupHelp::ScrollTo(const std::string& anchor) {
  // The anchor is appended to the current page with '#'.
  if (!missing_) browser_->ShowAddress(browser_->Page() + "#" + anchor);
}

std::string cuiPopupHelp::ShownPage() { return browser_->Page(); }

// Docked, the page view lies in the help pane, which the pane layout shows and hides: it
// counts as shown unless it was hidden itself.
bool cuiPopupHelp::Visible() { return isFloating() ? !isHidden() : browser_ && !browser_->isHidden(); }

void cuiPopupHelp::MoveTo(int x, int y) { move(x, y); }

void cuiPopupHelp::Dock(int side) {
  // Side 0 names no side, so the call is ignored.
  if (side == 0) return;
  s_.dockSite.addDockWidget(cuiMchWin::AreaOf(side), this);
  setFloating(false);
  PlaceBrowser();
}

void cuiPopupHelp::SetShown(bool shown) { setVisible(shown); }

void cuiPopupHelp::SetZoom(int percent) { browser_->SetZoom(percent); }

void cuiPopupHelp::Close() {
  Finish();
  deleteLater();
}

void cuiPopupHelp::Finish() {
  // Close and closeEvent both end here; only the first call reports.
  if (finished_) return;
  finished_ = true;
  hide();
  if (model_) {
    // Docked, QSize() reports -1 by -1 as the floating size.
    const QSize floating = isFloating() ? size() : QSize();
    model_->Closed(floating.width(), floating.height(), s_.pane.height());
  }
  model_.reset();
  if (s_.gone) s_.gone();
}

void cuiPopupHelp::closeEvent(QCloseEvent* event) {
  // The user's close: the help pane is no longer wanted ("PHelp View" off).
  if (s_.program.SheetsOpen()) s_.program.Host().SetPHelpRequested(false);
  event->accept();
  Finish();
  deleteLater();
}

void cuiPopupHelp::resizeEvent(QResizeEvent* event) {
  QDockWidget::resizeEvent(event);
  // Resizes before the model exists or after Finish are not reported.
  if (model_) model_->Resized(width(), height());
}

#include "shell/ui/cuiMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProxyStyle>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <ctime>

#include "adjust/ui/cuiAdWin.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellObj.h"
#include "channel/ui/cuiBankSheetHeader.h"
#include "diag/ui/cuiDebugCompare.h"
#include "diag/ui/cuiDebugWin.h"
#include "diag/ui/cuiEeDebugWin.h"
#include "help/cmcHelpManual.h"
#include "help/ui/cuiHtmlHelp.h"
#include "print/cmcPrintJob.h"
#include "print/ui/cuiPrinter.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiScreen.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indEnviron.h"
#include "shell/indFileDrop.h"
#include "shell/indMainMenus.h"
#include "shell/indModeSwitches.h"
#include "shell/indPrintSheets.h"
#include "shell/indProgram.h"
#include "shell/indStartChecks.h"
#include "shell/indWindowBounds.h"
#include "shell/ui/cuiAboutCommand.h"
#include "shell/ui/cuiCloneDialogs.h"
#include "shell/ui/cuiIcons.h"
#include "shell/ui/cuiLanguageDialog.h"
#include "shell/ui/cuiMakerPanel.h"
#include "shell/ui/cuiMchWin.h"
#include "shell/ui/cuiMenuBar.h"
#include "shell/ui/cuiPaneArea.h"
#include "shell/ui/cuiPopupHelp.h"
#include "shell/ui/cuiStatusBar.h"
#include "shell/ui/cuiTree.h"
#include "shell/ui/cuiWindowLock.h"

namespace {

constexpr int kIdleMs = 50;       // the layout manager's pass while nothing else asks for one
constexpr int kSpacerHeight = 2;  // between the tool bars and the panels

// The style of the sheet pane's dock site: the application's, without the bars between
// the docked windows and the sheet.
class NoDockSeparator : public QProxyStyle {
 public:
  explicit NoDockSeparator(QObject* owner) { setParent(owner); }
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_DockWidgetSeparatorExtent) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// The primary screen's work area, on which the main window's bounds are kept.
indEnviron::Rect WorkArea() {
  const QRect a = cuiScreen::WorkArea();
  return {a.left(), a.top(), a.width(), a.height()};
}

// The caption with Qt's modified-state placeholder after the file name part.
QString CaptionWithPlaceholder(const std::string& caption, const std::string& title) {
  const size_t tail = title.size() + 3;  // " - " and the title
  const QString name = cuiCellStyle::Text(caption.size() >= tail ? caption.substr(0, caption.size() - tail) : caption);
  QString escaped = name;
  escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return escaped + QStringLiteral("[*] - ") + cuiCellStyle::Text(title);
}

}  // namespace

cuiMainWindow::cuiMainWindow(const Seams& seams)
    : s_(seams),
      paneLayout_(seams.program.Environ()),
      sheet_(new cuiSheet),
      host_(seams.program.OpenSheets({seams.clock, sheet_->Measure(), *sheet_, seams.waiter})) {
  setObjectName("MainWindow");
  setMinimumSize(kMinWidth, kMinHeight);
  setAcceptDrops(true);
  setWindowIcon(cuiIcons::Application());
  ApplyQtTexts();
  host_.SetWindow(this);
}

cuiMainWindow::~cuiMainWindow() {
  delete adWin_;       // its model's end reaches the program, which outlives the window
  delete eeDebugWin_;  // its sheet is one of the program's
  delete mchWin_;      // its sheet lives in a pane of this window
  delete popupHelp_;   // and its page view in another
  Shutdown();
  sheet_->SetPasswordDialog({});
  // The job's hooks lock through the clone windows' lock.
  if (menus_) menus_->Commands().SetHooks({});
  printJob_.reset();
  clone_.reset();
  // The menu bar reads its model to the end: it goes before the model does.
  delete menuBar_;
  menuBar_ = nullptr;
  host_.SetWindow(nullptr);
  // The tree's items go with it: no selection reaches the host any more.
  if (tree_) tree_->blockSignals(true);
  // Without BuildUi the sheet pane's view never joined the window.
  if (!sheet_->parent()) delete sheet_;
}

void cuiMainWindow::BuildUi() {
  if (built_) return;
  built_ = true;
  indProgram& program = s_.program;
  indEnviron& environ = program.Environ();
  RefreshCaption();
  ApplyOverlayFont();
  PlaceOnWorkArea();

  // The main menu and the tool bars, from the overlay's menu and tool bar bodies.
  menus_ = std::make_unique<indMainMenus>(indMainMenus::Seams{program.Overlay(), program.Dispatch(), program.Events(),
                                                              program.CellHost().Menu(), program.Main(), environ,
                                                              program.IndexOverlay(), &host_});
  clone_ =
      std::make_unique<cuiCloneDialogs>(cuiCloneDialogs::Seams{*this, program, s_.prompts, s_.clock, s_.discovery});
  MakePrinting();
  menus_->Commands().SetHooks(
      {.exit = [this] { close(); },
       .portDialog = [this](int kind) { clone_->ShowComPortDialog(kind); },
       .printing = printJob_.get(),
       .documentsFolder =
           [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(); },
       .languageDialog =
           [this] {
             cuiLanguageDialog::Open(*this, s_.program, [this](bool locked) { clone_->LockWindows(locked); });
           }});
  sheet_->SetPasswordDialog(
      [this](const std::string& current) { return clone_->ShowReadWritePasswordDialog(current); });
  menuBar_ = cuiMenuBar::Install(*this, *menus_, [](int index) { return cuiIcons::ToolBarIcon(index); });
  new cuiAboutCommand(program.Events(), program.Overlay(), environ, this);

  // Top to bottom: a 2-pixel spacer below the tool bars, then the panels.
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, kSpacerHeight, 0, 0);
  column->setSpacing(0);
  splitter_ = new QSplitter(Qt::Horizontal, central);
  splitter_->setObjectName("SplitterV");
  splitter_->setHandleWidth(kSplitterWidth);
  splitter_->setChildrenCollapsible(false);
  splitter_->setOpaqueResize(true);
  column->addWidget(splitter_);
  setCentralWidget(central);

  left_ = new QWidget(splitter_);
  left_->setObjectName("LeftPanel");
  left_->setMinimumWidth(kLeftPanelMin);
  auto* leftBox = new QVBoxLayout(left_);
  leftBox->setContentsMargins(0, 0, 0, 0);
  tree_ = new cuiTree(host_, left_);
  leftBox->addWidget(tree_);

  panes_ = new cuiPaneArea(
      paneLayout_, [this] { return host_.LayoutConditions(); }, splitter_);
  // The sheet pane is the dock site of the sub-windows that dock into it.
  dockSite_ = new QMainWindow(panes_->Pane(indPaneLayout::kSheet));
  dockSite_->setObjectName("DockSite");
  dockSite_->setWindowFlags(Qt::Widget);
  // The dock site lays the docked windows out without separators of its own: the only
  // bar that moves between the sheet and the memory channel pane is the pane splitter.
  dockSite_->setStyle(new NoDockSeparator(dockSite_));
  dockSite_->setCentralWidget(sheet_);
  panes_->Pane(indPaneLayout::kSheet)->layout()->addWidget(dockSite_);
  splitter_->addWidget(left_);
  splitter_->addWidget(panes_);
  splitter_->setStretchFactor(1, 1);
  const int leftWidth = std::max(environ.Get(indSetting::SplitterV), kLeftPanelMin);
  splitter_->setSizes({leftWidth, std::max(width() - leftWidth - kSplitterWidth, 1)});

  ConnectHelp();
  host_.Start();  // the tree, its first node selected; the periodic task

  status_ = new cuiStatusBar(program.Events(), this);
  setStatusBar(status_);

  indStartChecks::SelfCheck(program.Main());

  auto* idle = new QTimer(this);
  connect(idle, &QTimer::timeout, this, &cuiMainWindow::RunIdle);
  idle->start(kIdleMs);

  // The window manager's frame is known once the window is first exposed, framed: then
  // the frame is kept inside the work area as well.
  createWinId();
  windowHandle()->installEventFilter(this);
  show();
  // The right panel has its height once the shown window, status bar included, is laid
  // out: the panes are made for it then, before the first sheet opens (the tree's
  // change delay). Made earlier, they would be made, and remembered, for a sliver.
  layout()->activate();
  central->layout()->activate();
  panes_->Create();
  host_.SetMainWindowShown(true);
  RunIdle();
  indStartChecks::ShowPreReleaseNotice(program.Overlay(), s_.prompts);
  EnterModes(s_.arguments);
  // The manual is opened and read once the window is up, so that the first F1 or
  // search does not wait for it.
  if (s_.help)
    QTimer::singleShot(0, this, [this] {
      if (const cmcHelpManual* manual = s_.help->Manual(s_.program.HelpFile())) manual->Search();
    });
}

void cuiMainWindow::MakePrinting() {
  indProgram& program = s_.program;
  indEnviron& environ = program.Environ();
  printer_ = new cuiPrinter({.owner = *this,
                             .overlay = program.Overlay(),
                             .lockWindows = [this](bool locked) { clone_->Lock().SetWindowsEnabled(!locked); },
                             .focusMainWindow = [this] { clone_->Lock().FocusMainWindow(); },
                             .icons = [](int index) { return cuiIcons::ToolBarIcon(index); }});
  printJob_ = std::make_unique<cmcPrintJob>(cmcPrintJob::Seams{
      .overlay = program.Overlay(),
      .events = program.Events(),
      .timers = program.Timers(),
      .prompts = s_.prompts,
      .host = *printer_,
      .sheets = indPrintSheets::Of(program.Maker()),
      .fontPoints = [&environ] { return environ.Get(indSetting::FontSizePrinter); },
      .setFontPoints = [&environ](int points) { environ.Set(indSetting::FontSizePrinter, points); },
      .revision = [&environ] { return environ.ShownRevision(); },
      .identity =
          [&program] { return indPrintSheets::IdentityOf(program.Main(), program.Dispatch(), std::time(nullptr)); },
      .allRows = [&environ] { return environ.Get(indSetting::PrintAllRows) != 0; },
      .setAllRows = [&environ](bool all) { environ.Set(indSetting::PrintAllRows, all ? 1 : 0); }});
  printer_->SetJob(printJob_.get());
}

void cuiMainWindow::EnterModes(const std::vector<std::string>& arguments) {
  indProgram& program = s_.program;
  indModeSwitches::Hooks hooks;
  hooks.makerPanel = [this](const std::string& text) {
    if (status_ && !makerPanel_) makerPanel_ = cuiMakerPanel::AddTo(*status_, cuiCellStyle::Text(text));
  };
  indModeSwitches({program.Main(), program.Overlay(), s_.prompts, program.Events(), &host_}, std::move(hooks))
      .Evaluate(arguments);
}

void cuiMainWindow::ApplyOverlayFont() {
  cmcCellObj cell;
  cell.ParseCell(s_.program.Overlay().GetText("GI_Form_Main_BasicCell"), nullptr, nullptr, &s_.program.Overlay());
  if (cell.font) setFont(cuiCellStyle::Font(*cell.font));
}

void cuiMainWindow::ApplyQtTexts() { qtTexts_.Apply(s_.program.Overlay().GetText("GI_Sys_Locale")); }

void cuiMainWindow::PlaceOnWorkArea() {
  // The stored bounds are the client area's: the window manager's frame is unknown
  // until the window is shown, and a frame position taken for a client one would move
  // the window by the title bar's height at every start.
  PlaceInside(s_.program.Environ().MainWindow());
}

bool cuiMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && !framed_) {
    framed_ = true;
    KeepOnWorkArea();
  }
  return QMainWindow::eventFilter(watched, event);
}

void cuiMainWindow::KeepOnWorkArea() {
  if (isMaximized() || isMinimized() || isFullScreen()) return;
  const QRect client = geometry();
  PlaceInside({client.x(), client.y(), client.width(), client.height()});
}

void cuiMainWindow::PlaceInside(const indEnviron::Rect& client) {
  const QRect frame = frameGeometry(), now = geometry();
  const indWindowBounds::Frame margins{now.left() - frame.left(), now.top() - frame.top(), frame.right() - now.right(),
                                       frame.bottom() - now.bottom()};
  const indEnviron::Rect b = indWindowBounds::KeepInside(client, WorkArea(), margins, kMinWidth, kMinHeight);
  const QRect bounds(b.left, b.top, b.width, b.height);
  if (bounds != now) setGeometry(bounds);
}

void cuiMainWindow::ConnectHelp() {
  indCellHelp& help = s_.program.CellHelp();
  sheet_->SetReport(
      [&help](const cmcCellCapsule& current) { help.CellReported(current.cell ? current.cell->label : kNoLabel); });
  if (!s_.help) return;
  sheet_->SetCaptionHelp([this, &help](uint32_t label) {
    const cmcHelpManual* manual = s_.help->Manual(s_.program.HelpFile());
    return manual ? manual->Summary(help.AddressOf(label)) : std::string();
  });
}

void cuiMainWindow::AskForAttention() { QApplication::alert(this, 0); }

void cuiMainWindow::RunIdle() {
  if (panes_) panes_->Idle();
  if (popupHelp_) s_.program.Events().Send(kEvPHelpApplyZoom);
}

// ---- indSheetHost::Window ----

void cuiMainWindow::RefreshCaption() {
  const indMain& main = s_.program.Main();
  setWindowTitle(CaptionWithPlaceholder(main.Caption(), s_.program.Overlay().GetText("GI_Sys_AppTitle")));
  setWindowModified(main.IsModified());
}

void cuiMainWindow::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void cuiMainWindow::SheetShown(indSheetMaker::Sheet* sheet) {
  sheet_->SetModel(sheet ? sheet->model.get() : nullptr);
  cuiBankSheetHeader::Attach(*sheet_, sheet);
  // However small the user makes the sheet pane, one row of the sheet stays in view.
  paneLayout_.SetSheetMinimum(sheet_->HeightFor(1));
  // The panes follow the new sheet's conditions at once rather than at the next pass.
  QTimer::singleShot(0, this, &cuiMainWindow::RunIdle);
}

cuiMchWin* cuiMainWindow::MchWin() const { return mchWin_; }

cuiPopupHelp* cuiMainWindow::PopupHelp() const { return popupHelp_; }

void cuiMainWindow::OpenPopupHelp() {
  if (popupHelp_ || !dockSite_) return;
  popupHelp_ = new cuiPopupHelp(
      {s_.program, *dockSite_, *panes_->Pane(indPaneLayout::kHelp), s_.help, [this] { popupHelp_ = nullptr; }});
}

void cuiMainWindow::OpenMchWin() {
  if (mchWin_ || !dockSite_) return;
  mchWin_ = new cuiMchWin({s_.program, *dockSite_, *panes_->Pane(indPaneLayout::kMch), [this] {
                             mchWin_ = nullptr;
                             FitDockedBar();
                           }});
  // Docked at the top or bottom of the sheet pane, its bar must not take the bank
  // sheet's rows: the pane grows by it.
  connect(mchWin_, &QDockWidget::topLevelChanged, this, &cuiMainWindow::FitDockedBar);
  connect(mchWin_, &QDockWidget::dockLocationChanged, this, &cuiMainWindow::FitDockedBar);
  connect(mchWin_, &QDockWidget::visibilityChanged, this, &cuiMainWindow::FitDockedBar);
  FitDockedBar();
}

void cuiMainWindow::FitDockedBar() {
  int bar = 0;
  if (mchWin_ && !mchWin_->isFloating() && !mchWin_->isHidden()) {
    const Qt::DockWidgetArea area = dockSite_->dockWidgetArea(mchWin_);
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
      bar = mchWin_->sizeHint().height() +
            dockSite_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, dockSite_);
  }
  if (bar == paneLayout_.DockedBar()) return;
  paneLayout_.SetDockedBar(bar);
  if (panes_) panes_->Apply();
}

void cuiMainWindow::OpenAdWindow(const std::string& sheet, const std::string& caption) {
  if (adWin_) return;
  adWin_ = cuiAdWin::Open(*this, s_.program, sheet, caption);
}

cuiAdWin* cuiMainWindow::AdWin() const { return adWin_; }

void cuiMainWindow::OpenDebugWindow() { cuiDebugWin::Open(*this); }

void cuiMainWindow::OpenEeDebugWindow(const std::string& sheet, const std::string& caption) {
  if (eeDebugWin_) {
    eeDebugWin_->raise();
    eeDebugWin_->activateWindow();
    return;
  }
  eeDebugWin_ = cuiEeDebugWin::Open(*this, caption, s_.program.Maker(), sheet,
                                    s_.program.Overlay().GetLine("GI_AppInd_Button_OkCancel", 0), s_.program.Events());
}

cuiEeDebugWin* cuiMainWindow::EeDebugWin() const { return eeDebugWin_; }

void cuiMainWindow::OpenCompareWindow(const std::string& listing) {
  const QRect area(sheet_->mapToGlobal(QPoint(0, 0)), sheet_->size());
  cuiDebugCompare compare(this, sheet_->isVisible() ? area : QRect(), listing);
  compare.Run();
}

void cuiMainWindow::TextsReloaded() {
  ApplyQtTexts();
  cmcGTex& overlay = s_.program.Overlay();
  QGuiApplication::setApplicationDisplayName(cuiCellStyle::Text(overlay.GetText("GI_Sys_AppTitle")));
  if (menus_) menus_->Rebuild();
  // A status text of the old language would stay until the next one.
  if (status_) status_->ClearText();
  if (makerPanel_) makerPanel_->SetText(cuiCellStyle::Text(overlay.GetLine("GI_StatusPanel_Maker", 0)));
  if (mchWin_) mchWin_->ReadTexts();
}

void cuiMainWindow::TreeChanged() {
  if (tree_) tree_->Refresh();
}

void cuiMainWindow::ShowCloneInfo(const std::string& sheet, const std::string& caption) {
  if (clone_) clone_->ShowCloneInfo(sheet, caption);
}

bool cuiMainWindow::SheetFocused() {
  const QWidget* focus = QApplication::focusWidget();
  return focus && sheet_->isAncestorOf(focus);
}

void cuiMainWindow::Focus(bool sheet) {
  if (sheet)
    sheet_->Grid()->setFocus();
  else if (tree_)
    tree_->setFocus();
}

// ---- closing ----

void cuiMainWindow::closeEvent(QCloseEvent* event) {
  // A clone or adjustment exchange (or a box over the window) locks it: it may not close then.
  if (!isEnabled() || (clone_ && clone_->Locked()) || s_.program.Main().AskSaveChanges() == indMain::kAnswerCancel) {
    event->ignore();
    return;
  }
  indEnviron& environ = s_.program.Environ();
  // The client area's bounds, which setGeometry() takes back exactly at the next start.
  const QRect normal = isMaximized() || isMinimized() || isFullScreen() ? normalGeometry() : geometry();
  environ.SetMainWindow({normal.left(), normal.top(), normal.width(), normal.height()},
                        left_ ? left_->width() : environ.Get(indSetting::SplitterV));
  // Windows that close with the program keep their "wanted" settings for the next start.
  environ.SetClosing(true);
  // The sub-windows close here (the memory channel, popup help and A/D windows).
  if (mchWin_ && mchWin_->Model()) mchWin_->Model()->Close();
  s_.program.Events().Send(kEvOwnerClosing, 0, reinterpret_cast<intptr_t>(this));
  if (popupHelp_) popupHelp_->Close();
  // The manual's windows go with the program's main window.
  if (s_.help) s_.help->CloseWindows();
  environ.SetClosing(false);
  event->accept();
  Shutdown();
}

void cuiMainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  host_.Stop();
  host_.CloseSheet();
  host_.SetMainWindowShown(false);
}

// ---- file drop ----

void cuiMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void cuiMainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    paths.push_back(cuiCellStyle::Bytes(url.isLocalFile() ? url.toLocalFile() : url.toString()));
  event->acceptProposedAction();
  activateWindow();
  raise();
  indFileDrop(s_.program.Main(), s_.program.Overlay(), s_.prompts).Drop(paths);
}

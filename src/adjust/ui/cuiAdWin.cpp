#include "adjust/ui/cuiAdWin.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "channel/sheets/indSheetMaker.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indEnviron.h"
#include "shell/indProgram.h"

namespace {

constexpr int kNormalState = 0;
constexpr int kMaximisedState = 1;

indAdWin::Rect RectOf(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

QRect WorkAreaOf(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

cuiAdWin::cuiAdWin(QWidget& owner, indProgram& program, const std::string& key)
    // A dialog-type window is transient for its owner, so the window manager keeps it
    // above the main window (which comes to the front again after each exchange); the
    // customised hints leave a sizeable frame with a close box only.
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      owner_(owner),
      program_(program),
      key_(key) {
  setObjectName("AdWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(cuiCellStyle::SystemFont());
  setSizeGripEnabled(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  panel_ = new QFrame(this);
  panel_->setObjectName("AdSheetPanel");
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(kPanelBevel);
  auto* inPanel = new QVBoxLayout(panel_);
  inPanel->setContentsMargins(kPanelBevel, kPanelBevel, kPanelBevel, kPanelBevel);
  sheet_ = new cuiSheet(panel_);
  sheet_->setObjectName("AdSheet");
  inPanel->addWidget(sheet_);
  column->addWidget(panel_, 1);

  // The buttons from the right: close, then update left of it.
  bar_ = new QFrame(this);
  bar_->setObjectName("AdButtonBar");
  bar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  row->setSpacing(kMargin);
  cmcGTex& overlay = program_.Overlay();
  update_ = new QPushButton(cuiCellStyle::Text(overlay.GetLine("GI_AppInd_Update", 0)), bar_);
  update_->setObjectName("Update");
  close_ = new QPushButton(cuiCellStyle::Text(overlay.GetLine("GI_AppInd_Button_OkCancel", 0)), bar_);
  close_->setObjectName("Close");
  for (QPushButton* b : {update_, close_}) {
    b->setAutoDefault(false);
    b->setFixedSize(b->sizeHint());
  }
  row->addStretch(1);
  row->addWidget(update_);
  row->addWidget(close_);
  setTabOrder(update_, close_);
  column->addWidget(bar_);
  bar_->setFixedHeight(2 * kMargin + close_->height() + 2 * bar_->frameWidth());

  // Both do nothing while an exchange runs.
  connect(update_, &QPushButton::clicked, this, [this] {
    if (model_) model_->Update();
  });
  connect(close_, &QPushButton::clicked, this, [this] {
    if (model_ && model_->ButtonsEnabled()) close();
  });
}

cuiAdWin* cuiAdWin::Open(QWidget& owner, indProgram& program, const std::string& key, const std::string& caption) {
  auto* w = new cuiAdWin(owner, program, key);
  w->setWindowTitle(cuiCellStyle::Text(caption));
  w->Build(w->SavedPosition());
  w->Place();
  w->show();
  if (indEnviron::WindowRecord* record = program.Environ().GetWindowRecord(key)) record->open = 1;
  indMain& main = program.Main();
  w->model_ = std::make_unique<indAdWin>(
      indAdWin::Seams{program.Events(), main.Sequencer(), [&main](bool open) { main.SetAdWindowOpen(open); },
                      reinterpret_cast<intptr_t>(&owner), key,
                      [&program] {
                        if (program.SheetsOpen()) program.Host().ScheduleWarningCheck();
                      }},
      *w);
  return w;
}

cuiAdWin::~cuiAdWin() {
  // The sheet goes first; the model's end tells the program the window is gone.
  sheet_->SetModel(nullptr);
  sheetModel_.reset();
  model_.reset();
}

void cuiAdWin::Build(const cmcSheetModel::Position& at) {
  sheet_->SetModel(nullptr);
  sheetModel_.reset();
  sheetModel_ = program_.Maker().Build(key_, *sheet_, hooks_, at, true);
  sheet_->SetModel(sheetModel_.get());
}

cmcSheetModel::Position cuiAdWin::SavedPosition() const {
  const indEnviron::WindowRecord* record = program_.Environ().GetWindowRecord(key_);
  if (!record) return {};
  return {.col = record->further[0],
          .row = record->further[1],
          .leftCol = record->further[3],
          .topRow = record->further[2]};
}

void cuiAdWin::Place() {
  const QSize bar(update_->width() + close_->width() + 3 * kMargin, bar_->height());
  // No narrower than four buttons, no lower than eight button bars.
  setMinimumSize(4 * std::max(update_->width(), close_->width()) + 34, 8 * bar.height());
  const QRect work = WorkAreaOf(owner_);
  const indEnviron::WindowRecord* record = program_.Environ().GetWindowRecord(key_);
  if (record && record->width > 0 && record->height > 0) {
    const indAdWin::Rect r = indAdWin::KeptOnWorkArea(
        {record->left, record->top, std::max(record->width, minimumWidth()), std::max(record->height, minimumHeight())},
        RectOf(work));
    setGeometry(r.left, r.top, r.width, r.height);
    if (record->windowState == kMaximisedState) setWindowState(Qt::WindowMaximized);
    return;
  }
  sheet_->Grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sheet_->Grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const int w = fontMetrics().height();
  const QSize required = sheet_->RequiredSize() + QSize(2 * panel_->frameWidth(), 2 * panel_->frameWidth());
  const QSize client(std::max(required.width() + w, minimumWidth()),
                     std::max(required.height() + w + bar.height(), minimumHeight()));
  // The owner's frame tells what the window manager adds around a client area.
  const QSize decoration = owner_.frameGeometry().size() - owner_.geometry().size();
  const indAdWin::Rect r =
      indAdWin::DefaultPlacement(client.width(), client.height(), decoration.width(), decoration.height(),
                                 RectOf(owner_.frameGeometry()), RectOf(work));
  // The placement may have cut the window to the work area: the client area follows.
  resize(r.width - decoration.width(), r.height - decoration.height());
  move(r.left, r.top);
}

void cuiAdWin::SavePlacement() {
  if (saved_) return;
  saved_ = true;
  indEnviron& environ = program_.Environ();
  // The client area's rectangle, as setGeometry takes it back.
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  const cmcSheetModel::Position at = sheetModel_ ? sheetModel_->CurrentPosition() : cmcSheetModel::Position{};
  indEnviron::WindowRecord& record = environ.StoreWindowRecord(
      key_, normal.left(), normal.top(), normal.width(), normal.height(),
      isMaximized() ? kMaximisedState : kNormalState, {at.col, at.row, at.topRow, at.leftCol});
  record.open = 0;
}

void cuiAdWin::closeEvent(QCloseEvent* event) {
  SavePlacement();
  event->accept();
  QDialog::closeEvent(event);
  program_.Events().Send(kEvCommandStates);
}

// ---- indAdWin::Frame ----

void cuiAdWin::Close() { close(); }

void cuiAdWin::RefreshValues() { sheet_->Grid()->viewport()->update(); }

void cuiAdWin::RebuildSheet() { Build(sheetModel_ ? sheetModel_->CurrentPosition() : SavedPosition()); }

// The program docks no window beside its sheet pane but the memory channel window: the
// A/D window comes to lie over the main window's top left corner instead.
void cuiAdWin::Dock() {
  const QRect owner = owner_.geometry();
  move(owner.topLeft());
  raise();
}

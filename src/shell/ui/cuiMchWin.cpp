/*
 * A dock widget in the sheet pane's dock site, holding previous, next, on-top and close controls,
 * while its sheet view sits in the memory channel pane. The constructor docks it at the side
 * stored in AlignCheck and builds an indMchWin model at StartingPlace. It floats the window when
 * no dock is requested. The model then drives it through the indMchWin::Frame methods: SheetGoing
 * and SheetChanged swap the sheet view's model, and SavedPosition and SavePosition use the window
 * record kept under the sheet's name. Close tears all of it down once and deletes the widget
 * later.
 */
#include "shell/ui/cuiMchWin.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>

#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indProgram.h"
#include "shell/ui/cuiIcons.h"

namespace {

constexpr const char* kButtonKey = "GI_AppInd_MchWin_Button";
// The state SavePosition stores in the window record, chosen by isMaximized.
constexpr int kNormalState = 0;
constexpr int kMaximisedState = 1;

}  // namespace

cuiMchWin::cuiMchWin(const Seams& seams) : QDockWidget(&seams.dockSite), s_(seams) {
  setObjectName("MchWin");
  setWindowIcon(cuiIcons::Application());
  // The close button is the panel's own: the frame offers moving and floating only.
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

  auto* panel = new QWidget(this);
  panel->setObjectName("MchWinPanel");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  row->setSpacing(kSpacing);
  auto button = [&](const char* name) {
    auto* b = new QPushButton(panel);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  close_ = button("MchWinClose");
  next_ = button("MchWinNext");
  previous_ = button("MchWinPrevious");
  onTop_ = new QCheckBox(panel);
  onTop_->setObjectName("MchWinOnTop");
  onTop_->setChecked(s_.program.Environ().MchOnTop());
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addWidget(onTop_);
  row->addStretch(1);
  row->addWidget(close_);  // anchored right
  setWidget(panel);
  ReadTexts();

  connect(close_, &QPushButton::clicked, this, &cuiMchWin::CloseByUser);
  connect(next_, &QPushButton::clicked, this, [this] { Step(true); });
  connect(previous_, &QPushButton::clicked, this, [this] { Step(false); });
  // The setting is stored first, then applied; ApplyOnTop only sets the flag while the window
  // floats.
  connect(onTop_, &QCheckBox::toggled, this, [this](bool on) {
    s_.program.Environ().SetMchOnTop(on);
    ApplyOnTop();
  });
  connect(this, &QDockWidget::topLevelChanged, this, [this] { ApplyOnTop(); });
  // The side is stored as 1 top, 2 bottom, 3 left or 4 right, and AreaOf turns it back into the
  // docking side at the next construction.
  connect(this, &QDockWidget::dockLocationChanged, this,
          [this](Qt::DockWidgetArea area) { s_.program.Environ().Set(indSetting::AlignCheck, SideOf(area)); });

  // The window's sheet lives in the memory channel pane.
  sheet_ = new cuiSheet(&s_.pane);
  sheet_->setObjectName("MchSheet");
  s_.pane.layout()->addWidget(sheet_);

  const indEnviron& environ = s_.program.Environ();
  // The window is added at the stored side even when it is made floating just below.
  s_.dockSite.addDockWidget(AreaOf(environ.Get(indSetting::AlignCheck)), this);
  const indSheetMaker::Sheet* shown = s_.program.Host().Current();
  // Without a shown sheet, StartingPlace gets a null model; a negative bank means no bank sheet
  // and keeps the window hidden below.
  const indMchWin::Place start = indMchWin::StartingPlace(s_.program.Maker(), shown ? shown->model.get() : nullptr);
  model_ = std::make_unique<indMchWin>(s_.program.Maker(), *sheet_, *this, start.bank, start.channel);
  // A zero MchDockRequest starts the window floating, placed from the record of the model's sheet.
  if (!environ.Get(indSetting::MchDockRequest)) {
    setFloating(true);
    PlaceFloating(model_->SheetName());
  }
  ApplyOnTop();
  // Without a bank sheet the window waits for its pane to be shown (event 56).
  setVisible(start.bank >= 0);
}

void cuiMchWin::ReadTexts() {
  cmcGTex& overlay = s_.program.Overlay();
  setWindowTitle(cuiCellStyle::Text(overlay.GetText("GI_Sys_AppTitle")));
  close_->setText(cuiCellStyle::Text(overlay.GetLine(kButtonKey, 0)));
  next_->setText(cuiCellStyle::Text(overlay.GetLine(kButtonKey, 1)));
  previous_->setText(cuiCellStyle::Text(overlay.GetLine(kButtonKey, 2)));
  onTop_->setText(cuiCellStyle::Text(overlay.GetLine(kButtonKey, 3)));
  // Room for the four controls side by side and the spacing around them.
  int widest = 0;
  for (const QWidget* w : {static_cast<QWidget*>(close_), static_cast<QWidget*>(next_),
                           static_cast<QWidget*>(previous_), static_cast<QWidget*>(onTop_)})
    widest = std::max(widest, w->sizeHint().width());
  // Each control is counted at the widest one's width, with a spacing between each and at both
  // ends: with a widest hint of 80 and a spacing of 4, 4 * 80 + 5 * 4 = 340 pixels.
  widget()->setMinimumWidth(4 * widest + 5 * kSpacing);
}

cuiMchWin::~cuiMchWin() {
  // The model goes before the sheet window it paints in.
  if (sheet_) sheet_->SetModel(nullptr);
  model_.reset();
  delete sheet_;
}

// Bottom and any area not listed give 2.
int cuiMchWin::SideOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::TopDockWidgetArea:
      return 1;
    case Qt::LeftDockWidgetArea:
      return 3;
    case Qt::RightDockWidgetArea:
      return 4;
    default:
      return 2;
  }
}

// The inverse of SideOf; any other side, 0 included, gives the bottom area.
Qt::DockWidgetArea cuiMchWin::AreaOf(int side) {
  switch (side) {
    case 1:
      return Qt::TopDockWidgetArea;
    case 3:
      return Qt::LeftDockWidgetArea;
    case 4:
      return Qt::RightDockWidgetArea;
    default:
      return Qt::BottomDockWidgetArea;
  }
}

void cuiMchWin::Step(bool next) {
  if (!model_) return;
  if (isFloating()) {
    // Raised, not activated: the keyboard stays where it was.
    s_.dockSite.window()->raise();
    raise();
  }
  if (next)
    model_->NextChannel();
  else
    model_->PreviousChannel();
}

// Only marks the window as not wanted through the host and events; nothing is hidden or deleted
// here.
void cuiMchWin::CloseByUser() { indMchWin::SetWanted(false, s_.program.Host(), s_.program.Events()); }

void cuiMchWin::ApplyOnTop() {
  // A docked window never takes the flag, so docking or floating re-runs this check.
  const bool onTop = isFloating() && onTop_->isChecked();
  // Returning when the flag already matches avoids a needless hide and show.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) show();  // changing the flags hides a window
}

void cuiMchWin::PlaceFloating(const std::string& sheetName) {
  const indEnviron::WindowRecord* record = s_.program.Environ().GetWindowRecord(sheetName);
  // A record with zero width or height counts as no placement.
  if (record && record->width > 0 && record->height > 0) {
    setGeometry(record->left, record->top, record->width, record->height);
    return;
  }
  // Above the main window when there is room, else over its top edge.
  const QRect owner = s_.dockSite.window()->frameGeometry();
  // With the main window's frame top at 300 and a hint height of 120, the window goes to y 180;
  // with the top at 50 it goes to 0.
  const QSize size = sizeHint();
  resize(size);
  move(owner.left(), std::max(owner.top() - size.height(), 0));
}

// ---- indMchWin::Frame ----

void cuiMchWin::SheetGoing() {
  if (sheet_) sheet_->SetModel(nullptr);
}

void cuiMchWin::SheetChanged(cmcSheetModel& sheet) {
  if (sheet_) sheet_->SetModel(&sheet);
}

cmcSheetModel::Position cuiMchWin::SavedPosition(const std::string& sheetName) {
  const indEnviron::WindowRecord* record = s_.program.Environ().GetWindowRecord(sheetName);
  // Without a record the position is a default Position.
  return record ? indMchWin::PositionOf(record->further) : cmcSheetModel::Position{};
}

void cuiMchWin::SavePosition(const std::string& sheetName, const cmcSheetModel::Position& at) {
  indEnviron& environ = s_.program.Environ();
  // A docked window keeps the floating placement it had.
  QRect placed = geometry();
  if (!isFloating()) {
    const indEnviron::WindowRecord* record = environ.GetWindowRecord(sheetName);
    // Without a record an empty QRect is stored, with zero width and height, which PlaceFloating
    // then ignores.
    placed = record ? QRect(record->left, record->top, record->width, record->height) : QRect();
  }
  // The maximised state is stored beside the position's fields from RecordFields.
  environ.StoreWindowRecord(sheetName, placed.left(), placed.top(), placed.width(), placed.height(),
                            isMaximized() ? kMaximisedState : kNormalState, indMchWin::RecordFields(at));
  environ.SetMchFloating(isFloating());
}

// A docked window stays at the side it was docked at while hidden.
void cuiMchWin::ShowPane(bool shown) { setVisible(shown); }

void cuiMchWin::Undock() { setFloating(true); }

void cuiMchWin::Raise() {
  if (isFloating()) raise();
}

void cuiMchWin::Close() {
  // closed_ makes the teardown run once, however often Close is called.
  if (closed_) return;
  closed_ = true;
  hide();
  if (sheet_) sheet_->SetModel(nullptr);
  // The model is inside its Close, whose last act this is: it may go now.
  model_.reset();
  delete sheet_;
  // gone lets the owner drop its pointer; the main window's callback also refits the docked bar.
  if (s_.gone) s_.gone();
  // Deferred deletion keeps this object alive for the callers still on the stack.
  deleteLater();
}

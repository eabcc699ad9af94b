#include "sheet/ui/cuiSheetDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "sheet/cmcEditorPlacement.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiDialogFrame.h"
#include "sheet/ui/cuiGrid.h"
#include "sheet/ui/cuiScreen.h"
#include "sheet/ui/cuiSheet.h"

namespace {

QFrame* Bevel(QFrame::Shadow shadow, int margin, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | shadow);
  frame->setLineWidth(cuiSheetDialog::kBevel);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(0);
  return frame;
}

}  // namespace

cuiSheetDialog::cuiSheetDialog(QWidget* owner, const std::string& caption, Lock lock)
    : QDialog(owner, cuiDialogFrame::kFlags), lock_(std::move(lock)) {
  setWindowTitle(cuiCellStyle::Text(caption));
  setFont(cuiCellStyle::SystemFont());
  // Modal though shown without blocking: the window manager then gives the focus back
  // to the dialog, not to the locked owner, when the owner's menu closes or the user
  // clicks the owner.
  setWindowModality(Qt::ApplicationModal);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetFixedSize);
  QFrame* outer = Bevel(QFrame::Raised, kBorder, this);
  outer->setObjectName("SheetDialogPanel");
  QFrame* inner = Bevel(QFrame::Sunken, 0, outer);
  outer->layout()->addWidget(inner);
  sheet_ = new cuiSheet(inner);
  sheet_->setObjectName("SheetDialogSheet");
  sheet_->setFrameStyle(QFrame::NoFrame);
  inner->layout()->addWidget(sheet_);
  sheet_->Grid()->installEventFilter(this);
  column->addWidget(outer);

  buttons_ = new QHBoxLayout;
  buttons_->setContentsMargins(0, kButtonMargin, kButtonMargin, kButtonMargin);
  buttons_->setSpacing(kButtonMargin);
  buttons_->addStretch(1);
  column->addLayout(buttons_);
  connect(this, &QDialog::finished, this, &cuiSheetDialog::Unlock);
}

cuiSheetDialog::~cuiSheetDialog() {
  Unlock();
  sheet_->SetModel(nullptr);
  model_.reset();
  hooks_.reset();
}

void cuiSheetDialog::SetModel(std::unique_ptr<cmcSheetModel> model, std::unique_ptr<cmcSheetHooks> hooks) {
  sheet_->SetModel(model.get());
  model_ = std::move(model);
  hooks_ = std::move(hooks);
  // The sheet as large as it needs; on a smaller work area as large as that allows
  // (less the frame and the buttons), with scroll bars.
  const QSize need = sheet_->RequiredSize();
  const QSize frame = sizeHint() - sheet_->sizeHint();
  const QRect work = cuiScreen::WorkArea(parentWidget());
  const cmcEditorPlacement::Size fit = cmcEditorPlacement::Fit(
      need.width(), need.height(), {0, 0, work.width() - frame.width(), work.height() - frame.height()});
  const Qt::ScrollBarPolicy bars = fit.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  sheet_->Grid()->setHorizontalScrollBarPolicy(bars);
  sheet_->Grid()->setVerticalScrollBarPolicy(bars);
  sheet_->setFixedSize(fit.width, fit.height);
}

QPushButton* cuiSheetDialog::AddButton(const std::string& text, const char* objectName, std::function<void()> clicked) {
  auto* button = new QPushButton(cuiCellStyle::Text(text), this);
  button->setObjectName(objectName);
  if (clicked)
    connect(button, &QPushButton::clicked, this, std::move(clicked));
  else
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
  if (!default_) {
    default_ = button;
    button->setDefault(true);
  }
  buttons_->addWidget(button);
  return button;
}

void cuiSheetDialog::Place() {
  if (lock_ && !locked_) {
    locked_ = true;
    lock_(true);
  }
  layout()->activate();  // the final size, so that it is centred at the size it shows with
  cuiDialogFrame::Centre(*this, parentWidget());
}

void cuiSheetDialog::Open() {
  setAttribute(Qt::WA_DeleteOnClose);
  Place();
  show();
  raise();
  activateWindow();
  FocusSheet();
}

int cuiSheetDialog::Run() {
  Place();
  FocusSheet();
  return exec();
}

void cuiSheetDialog::Unlock() {
  if (!locked_) return;
  locked_ = false;
  lock_(false);
}

bool cuiSheetDialog::AnyOpen(const QWidget& window) {
  for (const cuiSheetDialog* dialog : window.findChildren<cuiSheetDialog*>())
    if (dialog->isVisible()) return true;
  return false;
}

void cuiSheetDialog::FocusSheet() {
  // The keys reach the sheet first: Return on its value cell opens the cell's chooser,
  // as in every sheet; Escape still cancels, and the default button takes Return once
  // the user tabs to the buttons.
  sheet_->Grid()->setFocus();
}

bool cuiSheetDialog::eventFilter(QObject* watched, QEvent* event) {
  // The grid takes every key for its cells; Escape belongs to the dialog, as Cancel.
  if (watched == sheet_->Grid() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

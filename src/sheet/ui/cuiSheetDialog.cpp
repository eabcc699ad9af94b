#include "sheet/ui/cuiSheetDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiGrid.h"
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
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      lock_(std::move(lock)) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Modal though shown without blocking: the window manager then gives the focus back
  // to the dialog, not to the locked owner, when the owner's menu closes or the user
  // clicks the owner.
  setWindowModality(Qt::ApplicationModal);
  setFont(cuiCellStyle::SystemFont());
  setWindowTitle(cuiCellStyle::Text(caption));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetFixedSize);
  QFrame* outer = Bevel(QFrame::Raised, kBorder, this);
  QFrame* inner = Bevel(QFrame::Sunken, 0, outer);
  outer->layout()->addWidget(inner);
  sheet_ = new cuiSheet(inner);
  sheet_->setFrameStyle(QFrame::NoFrame);
  sheet_->Grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sheet_->Grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  inner->layout()->addWidget(sheet_);
  sheet_->Grid()->installEventFilter(this);
  column->addWidget(outer);
  buttons_ = new QHBoxLayout;
  buttons_->setContentsMargins(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
  buttons_->setSpacing(2 * kButtonMargin);
  buttons_->addStretch(1);
  column->addLayout(buttons_);
  connect(this, &QDialog::finished, this, [this] { Unlock(); });
}

cuiSheetDialog::~cuiSheetDialog() {
  Unlock();
  if (sheet_) sheet_->SetModel(nullptr);
  model_.reset();
}

void cuiSheetDialog::SetModel(std::unique_ptr<cmcSheetModel> model) {
  model_ = std::move(model);
  sheet_->SetModel(model_.get());
  sheet_->setFixedSize(sheet_->RequiredSize());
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

void cuiSheetDialog::Open() {
  if (lock_ && !locked_) {
    locked_ = true;
    lock_(true);
  }
  show();
  raise();
  activateWindow();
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

void cuiSheetDialog::Unlock() {
  if (!locked_) return;
  locked_ = false;
  lock_(false);
}

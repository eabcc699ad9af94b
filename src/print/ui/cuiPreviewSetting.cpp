#include "print/ui/cuiPreviewSetting.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSpacing = 10;

}  // namespace

// Customised window flags: without them an X11 window manager adds the minimise and
// maximise buttons the window must not have.
cuiPreviewSetting::cuiPreviewSetting(QWidget* owner, const Texts& texts, int items, int item)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("PreviewSettingDialog");
  setWindowTitle(texts.caption);
  const QFontMetrics metrics(font());

  auto* label = new QLabel(texts.label, this);
  list_ = new QComboBox(this);
  list_->setObjectName("PreviewFontSize");
  for (int i = 0; i < items; ++i) list_->addItem(QString::number(i + 1));
  list_->setCurrentIndex(item);
  list_->setMinimumWidth(2 * metrics.horizontalAdvance(QStringLiteral("WWW")));

  const QSize button(metrics.horizontalAdvance(texts.buttonSize), 2 * metrics.height());
  auto* ok = new QPushButton(texts.ok, this);
  ok->setObjectName("OK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(texts.cancel, this);
  cancel->setObjectName("Cancel");
  for (QPushButton* b : {ok, cancel}) b->setFixedSize(button);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  column->setSpacing(kSpacing);
  auto* size = new QHBoxLayout;
  size->addWidget(label);
  size->addWidget(list_);
  size->addStretch(1);
  column->addLayout(size);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kSpacing);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (owner) move(owner->geometry().center() - rect().center());
}

int cuiPreviewSetting::Item() const { return list_->currentIndex(); }

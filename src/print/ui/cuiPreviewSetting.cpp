#include "print/ui/cuiPreviewSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kSpacing = 10;
// What a title bar takes besides its text: the close button and the frame.
constexpr int kTitleBarButtons = 120;

}  // namespace

// Customised window flags: without them an X11 window manager adds the minimise and
// maximise buttons the window must not have.
cuiPreviewSetting::cuiPreviewSetting(QWidget* owner, const Texts& texts, const QStringList& sizes, int item,
                                     bool allRows)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("PreviewSettingDialog");
  setWindowTitle(texts.caption);
  const QFontMetrics metrics(font());

  auto* label = new QLabel(texts.label, this);
  list_ = new QComboBox(this);
  list_->setObjectName("PreviewFontSize");
  list_->addItems(sizes);
  list_->setCurrentIndex(item);
  list_->setMinimumWidth(2 * metrics.horizontalAdvance(QStringLiteral("WWW")));
  allRows_ = new QCheckBox(texts.allRows, this);
  allRows_->setObjectName("PreviewAllRows");
  allRows_->setChecked(allRows);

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
  column->addWidget(allRows_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kSpacing);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  column->addLayout(buttons);
  // The window manager shows the caption with the program's name after it: the
  // window is as wide as both and the title bar's buttons need.
  const QString title = texts.caption + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
  const int titleWidth = QFontMetrics(QGuiApplication::font()).horizontalAdvance(title) + kTitleBarButtons;
  auto* room = new QWidget(this);
  room->setFixedSize(std::max(titleWidth - 2 * kSpacing, 1), 0);
  column->addWidget(room);
  column->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (owner) move(owner->geometry().center() - rect().center());
}

int cuiPreviewSetting::Item() const { return list_->currentIndex(); }

bool cuiPreviewSetting::AllRows() const { return allRows_->isChecked(); }

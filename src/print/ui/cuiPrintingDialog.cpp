/*
 * Shows the printing progress window and lays it out once from the label's measured size. The
 * button's clicks go to the same reject override that Escape and closing the window reach, and
 * that override calls the cancel callback.
 */
#include "print/ui/cuiPrintingDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

// Customised window flags: without them an X11 window manager adds the minimise and
// maximise buttons the window must not have.
cuiPrintingDialog::cuiPrintingDialog(QWidget* owner, const QString& caption, const QString& label,
                                     const QString& button, std::function<void()> cancel)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      cancel_(std::move(cancel)) {
  setObjectName("PrintingDialog");
  setWindowTitle(caption);
  label_ = new QLabel(label, this);
  label_->setObjectName("PrintingLabel");
  label_->adjustSize();
  button_ = new QPushButton(button, this);
  button_->setObjectName("PrintingCancel");
  button_->setDefault(true);
  button_->setAutoDefault(true);
  connect(button_, &QPushButton::clicked, this, &cuiPrintingDialog::reject);

  // Worked example: a label 100×20 and a button 30 high give a button 120 wide, a window 200×150,
  // the label at (50, 40) and the button at (40, 105).
  const QSize text = label_->sizeHint();
  const int buttonWidth = static_cast<int>(text.width() * 1.2);
  const int buttonHeight = button_->sizeHint().height();
  const int width = text.width() * 2;
  const int height = 3 * (text.height() + buttonHeight);
  setFixedSize(width, height);
  label_->setGeometry((width - text.width()) / 2, 2 * text.height(), text.width(), text.height());
  button_->setGeometry((width - buttonWidth) / 2, height - buttonHeight * 3 / 2, buttonWidth, buttonHeight);
  // Centres this window's rectangle over the owner's geometry. Without an owner the position is
  // left to Qt.
  if (owner) move(owner->geometry().center() - rect().center());
}

// QDialog::reject is not called, so the window does not close here. Disabling the button keeps a
// second click from asking again.
void cuiPrintingDialog::reject() {
  if (cancel_) cancel_();
  button_->setEnabled(false);
}

/*
 * Builds the compare dialog: the listing fills a read-only text box edge to edge, with a row below
 * holding only Close. The window is placed over the given area, or else sized to its contents and
 * centred. Run puts the focus on Close and runs it modally.
 */
#include "diag/ui/cuiDebugCompare.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiDialogFrame.h"

cuiDebugCompare::cuiDebugCompare(QWidget* owner, const QRect& area, const std::string& listing)
    : QDialog(owner, cuiDialogFrame::kFlags & ~Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("DebugCompare");
  setWindowTitle(QString::fromLatin1(kCaption));
  setFont(cuiCellStyle::SystemFont());
  setModal(true);

  auto* column = new QVBoxLayout(this);
  // No margins or spacing, so the text box reaches the window's edges; only the button row has a
  // margin.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("CompareText");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setPlainText(cuiCellStyle::Text(listing));
  // Stretch 1 gives the text box all the extra height.
  column->addWidget(text_, 1);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  row->addStretch(1);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName("Close");
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(close_);
  column->addLayout(row);

  if (area.isValid()) {
    // The whole window, its frame included, over the area: the window manager's frame
    // is taken to be as wide as the owner's.
    const QWidget* main = owner ? owner->window() : nullptr;
    const QRect outer = main ? main->frameGeometry() : QRect();
    const QRect inner = main ? main->geometry() : QRect();
    // setGeometry places the inside of the window, so the area shrinks by the frame widths.
    // Example: if the owner's frame is 4 pixels at the sides and bottom and 30 at the top, the
    // inside is the area inset by 4, 30, 4 and 4, and frame plus inside cover the area.
    setGeometry(area.adjusted(inner.left() - outer.left(), inner.top() - outer.top(), inner.right() - outer.right(),
                              inner.bottom() - outer.bottom()));
  } else {
    // Without a valid area, the window takes its natural size centred over the owner.
    adjustSize();
    cuiDialogFrame::Centre(*this, owner);
  }
}

int cuiDebugCompare::Run() {
  close_->setFocus();
  return exec();
}

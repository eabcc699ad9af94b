#include "diag/ui/cuiDebugWin.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiDialogFrame.h"

cuiDebugWin::cuiDebugWin(QWidget& owner) : QWidget(&owner, Qt::Window) {
  setObjectName("DebugWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kCaption));
  setFont(cuiCellStyle::SystemFont());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("DebugText");
  // Lines stay whole: a long one scrolls sideways.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(text_);
}

cuiDebugWin* cuiDebugWin::Open(QWidget& owner) {
  auto* w = new cuiDebugWin(owner);
  // As high as most of the main window, half as wide: a side note beside the sheets.
  const QSize main = owner.size();
  w->resize(std::max(main.width() / 2, 2 * kMinHeight), std::max(main.height() * 8 / 10, kMinHeight));
  cuiDialogFrame::Centre(*w, &owner);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

#include "diag/ui/cuiEeDebugWin.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "channel/sheets/indSheetMaker.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiGrid.h"
#include "sheet/ui/cuiSheet.h"

cuiEeDebugWin::cuiEeDebugWin(QWidget& owner, const std::string& caption) : cuiSheetDialog(&owner, caption) {
  setObjectName("EeDebugWindow");
  // Beside the main window, not over it: the user goes on editing and watches the bytes.
  setWindowModality(Qt::NonModal);
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

cuiEeDebugWin* cuiEeDebugWin::Open(QWidget& owner, const std::string& caption, const indSheetMaker& maker,
                                   const std::string& section, const std::string& closeText, cmcEvMan& events) {
  auto* w = new cuiEeDebugWin(owner, caption);
  w->SetModel(maker.Build(section, *w->Sheet(), w->PlainHooks()));
  w->model_ = std::make_unique<indEeDebugWin>(events, reinterpret_cast<intptr_t>(&owner), *w);
  // The row is filled from the left; the buttons read Redraw, Set Comp, Close from it.
  w->redraw_ = w->AddButton("Redraw", "Redraw", [w] { w->model_->Redraw(); });
  w->setComp_ = w->AddButton("Set Comp", "SetComp", [w] { w->model_->SetComp(); });
  w->close_ = w->AddButton(closeText, "Close", [w] { w->reject(); });
  // Return on a button presses that button; Close is the cancel button (Escape).
  for (QPushButton* b : {w->redraw_, w->setComp_, w->close_}) {
    b->setDefault(false);
    b->setAutoDefault(true);
  }
  w->FitToSheet();
  w->cuiSheetDialog::Open();
  return w;
}

cuiEeDebugWin::~cuiEeDebugWin() { model_.reset(); }

void cuiEeDebugWin::FitToSheet() {
  cuiGrid* grid = Sheet()->Grid();
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QSize need = Sheet()->RequiredSize();
  const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  const QSize frame = sizeHint() - Sheet()->sizeHint();
  const QScreen* screen =
      parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const int half = (screen ? screen->geometry().height() : 768) / 2;
  Sheet()->setFixedSize(need.width() + bar, std::max(0, std::min(need.height(), half - frame.height())));
}

void cuiEeDebugWin::RedrawCells() { Sheet()->Grid()->viewport()->update(); }

void cuiEeDebugWin::Close() { reject(); }

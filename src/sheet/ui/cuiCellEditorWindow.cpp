/*
 * A frameless popup editor anchored to one cell of the owner sheet: the constructor turns the
 * request's viewport rectangle into global screen edges, and ShowNextToCell sizes the window and
 * places it beside that cell within the screen's work area. Children registered with
 * CancelOnEscape close it as cancelled. Any other close calls Outside. AddOkCancelRow gives
 * subclasses the shared button row, labelled from the model's overlay.
 */
#include "sheet/ui/cuiCellEditorWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "cell/cmcCellCapsule.h"
#include "overlay/cmcGTexBase.h"
#include "sheet/cmcEditorPlacement.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiScreen.h"
#include "sheet/ui/cuiSheet.h"

cuiCellEditorWindow::cuiCellEditorWindow(cuiSheet& owner, const cmcCellCapsule& request)
    : QFrame(&owner, Qt::Popup | Qt::FramelessWindowHint), owner_(owner) {
  // The window deletes itself once closed, so no pointer to it may be kept past a close.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  QRect cell;
  if (request.rect) {
    const auto& r = *request.rect;
    const QWidget* viewport = owner.Grid()->viewport();
    // The request holds left, top, right, bottom in viewport coordinates. Width and height are
    // their differences, and the corner is mapped to global coordinates.
    cell = QRect(viewport->mapToGlobal(QPoint(r[0], r[1])), QSize(r[2] - r[0], r[3] - r[1]));
  } else {
    // Without a cell rectangle, the anchor is an empty rectangle at the sheet's own top-left
    // corner.
    cell = QRect(owner.mapToGlobal(QPoint(0, 0)), QSize(0, 0));
  }
  // The edges are exclusive: a QRect at (10, 20) sized 30x15 becomes {10, 20, 40, 35}, not Qt's
  // inclusive right() and bottom().
  cell_ = {cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()};
}

cmcSheetRect cuiCellEditorWindow::WorkArea() const {
  // The work area is that of the screen under the cell's top-left corner.
  const QRect a = cuiScreen::WorkAreaAt(QPoint(cell_.left, cell_.top), &owner_);
  return {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
}

void cuiCellEditorWindow::ShowNextToCell(const QSize& size) {
  // The size is set first because placement needs the final width and height.
  resize(size);
  const cmcEditorPlacement::Place place = cmcEditorPlacement::Next(cell_, WorkArea(), size.width(), size.height());
  move(place.left, place.top);
  show();
  raise();
}

void cuiCellEditorWindow::closeEvent(QCloseEvent* event) {
  // A Popup also closes on a click elsewhere, which reaches here with cancelled_ still false.
  if (!cancelled_) Outside();
  QFrame::closeEvent(event);
}

void cuiCellEditorWindow::CancelOnEscape(QWidget* child) { child->installEventFilter(this); }

bool cuiCellEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // The flag is set before close() so that closeEvent skips Outside for an Escape.
    cancelled_ = true;
    close();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

QString cuiCellEditorWindow::OverlayText(const char* key, int line) const {
  // Without a model, the labels are empty strings.
  if (!owner_.Model()) return {};
  return cuiCellStyle::Text(owner_.Model()->Overlay().GetLine(key, line));
}

cuiCellEditorWindow::OkCancel cuiCellEditorWindow::AddOkCancelRow(QBoxLayout* layout) {
  constexpr int kButtonGap = 8;
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kButtonGap);
  // The stretch pushes the buttons to the right edge. Cancel is added first, so OK ends up
  // rightmost.
  buttons->addStretch(1);
  OkCancel row{new QPushButton(OverlayText("GI_AppInd_Button_OkCancel", 0), this),
               new QPushButton(OverlayText("GI_AppInd_Button_OkCancel", 1), this)};
  row.cancel->setObjectName("Cancel");
  row.ok->setObjectName("OK");
  // As the default button, OK is pressed by Enter.
  row.ok->setDefault(true);
  buttons->addWidget(row.cancel);
  buttons->addWidget(row.ok);
  layout->addLayout(buttons);
  return row;
}

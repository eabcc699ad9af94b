/*
 * Centres a window over its owner's main window through cmcEditorPlacement, kept within the
 * screen's work area.
 */
#include "sheet/ui/cuiDialogFrame.h"

#include <QWidget>

#include "sheet/cmcEditorPlacement.h"
#include "sheet/ui/cuiScreen.h"

namespace {

cmcSheetRect Rect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

void cuiDialogFrame::Centre(QWidget& window, const QWidget* owner) {
  const QWidget* main = owner ? owner->window() : nullptr;
  const QRect work = cuiScreen::WorkArea(main);
  // When there is no visible main window, the window is centred on the work area itself.
  const QRect over = main && main->isVisible() ? main->frameGeometry() : work;
  const QSize size = window.frameGeometry().size();
  const cmcEditorPlacement::Place place =
      cmcEditorPlacement::Centred(Rect(over), size.width(), size.height(), Rect(work));
  window.move(place.left, place.top);
}

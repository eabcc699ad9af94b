/*
 * Returns a screen's available geometry. It tries the point's screen, then the widget's, then the
 * primary screen, and finally a fixed rectangle.
 */
#include "sheet/ui/cuiScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QRect kNoScreen(0, 0, 1024, 768);

}  // namespace

QRect cuiScreen::WorkArea(const QWidget* near) {
  const QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : kNoScreen;
}

QRect cuiScreen::WorkAreaAt(const QPoint& point, const QWidget* near) {
  if (const QScreen* screen = QGuiApplication::screenAt(point)) return screen->availableGeometry();
  return WorkArea(near);
}

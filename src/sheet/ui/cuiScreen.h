#pragma once
// The screens' work areas (the part of a screen that windows may use: without panels
// and docks), the one place the Qt layer asks for them.
#include <QPoint>
#include <QRect>

class QWidget;

class cuiScreen {
 public:
  // The work area of the screen the widget is on; of the primary screen without one,
  // and 1024 x 768 at the origin when there is no screen at all.
  static QRect WorkArea(const QWidget* near = nullptr);
  // The work area of the screen that holds the point; near's screen when none does.
  static QRect WorkAreaAt(const QPoint& point, const QWidget* near = nullptr);
};

#pragma once
// Driving the desktop program's windows in GUI tests. Every menu item, tool bar button
// and popup menu item carries its item's name as object name (its label, "[index]"
// where several items share one; cmcOutline::Item), so a test finds a command the same
// way in every language, never by its caption:
//   ASSERT_TRUE(Trigger(window, "CL_Menu_Clone_Read"));
//   WhenShown<cuiPasswordDialog>([](cuiPasswordDialog& d) { ... d.accept(); });
// Also a drag with the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "support/WhenShown.h"

// The action of that name below scope (a window, a menu bar, a menu, a tool bar); a
// failure of the test, and null, when there is none.
inline QAction* FindAction(const QObject& scope, const std::string& name) {
  auto* action = scope.findChild<QAction*>(QString::fromStdString(name));
  if (!action) ADD_FAILURE() << "no action named " << name;
  return action;
}

// Runs the named command as a click would, after checking that its action exists and
// is enabled (a failure of the test otherwise, and nothing runs); true when it ran.
inline bool Trigger(const QObject& scope, const std::string& name) {
  QAction* action = FindAction(scope, name);
  if (!action) return false;
  if (!action->isEnabled()) {
    ADD_FAILURE() << name << " is disabled";
    return false;
  }
  action->trigger();
  return true;
}

// Drags with the left button from one point of the widget to another (its coordinates),
// as the window system delivers it: press, one move, release.
inline void Drag(QWidget& widget, const QPoint& from, const QPoint& to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, widget.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, widget.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

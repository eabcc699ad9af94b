#include "shell/ui/cuiWindowLock.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

void cuiWindowLock::SetWindowsEnabled(bool enabled) {
  if (enabled) {
    if (locks_ == 0) return;
    if (--locks_ == 0) Apply(true);
  } else if (locks_++ == 0) {
    Apply(false);
  }
}

void cuiWindowLock::Apply(bool enabled) {
  if (!window_) return;
  QList<QWidget*> parts = {window_->centralWidget(), window_->menuWidget()};
  if (window_->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) parts << window_->statusBar();
  for (QToolBar* bar : window_->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) parts << bar;
  // The side windows, docked or floating.
  for (QDockWidget* dock : window_->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) parts << dock;
  // Disabling a part takes the keyboard focus out of it, and enabling it does not give
  // it back: the cell the user was typing in keeps it across the exchange, so that a
  // live adjustment can go on from the keyboard.
  if (!enabled) {
    QWidget* focus = QApplication::focusWidget();
    focus_ = focus && window_->isAncestorOf(focus) ? focus : nullptr;
  }
  for (QWidget* part : parts)
    if (part) part->setEnabled(enabled);
  if (enabled && focus_ && focus_->isEnabled() && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
}

void cuiWindowLock::FocusMainWindow() {
  if (!window_ || !window_->isVisible()) return;
  window_->activateWindow();
  window_->raise();
}

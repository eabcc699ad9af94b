#pragma once
// Drives a modal window from a test: a timer looks for the active modal window of the
// type every few milliseconds and hands it to the step once it is shown.
#include <QApplication>
#include <QTimer>
#include <functional>

template <typename Window>
void WhenShown(std::function<void(Window&)> step) {
  QTimer::singleShot(5, [step] {
    if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget()))
      step(*w);
    else
      WhenShown<Window>(step);
  });
}

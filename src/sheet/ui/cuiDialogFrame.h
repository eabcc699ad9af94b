#pragma once
// What every dialog built at run time shares: a fixed border with a title and a close
// button and no minimise or maximise button; a place centred over the main window and
// kept on the work area of its screen.
#include <Qt>

class QWidget;

class cuiDialogFrame {
 public:
  static constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

  // Moves the window, at its present size, over the middle of owner's main window (of
  // the work area without one), then wholly onto the work area where it fits.
  static void Centre(QWidget& window, const QWidget* owner);
};

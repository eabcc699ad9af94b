#pragma once
// The free text window: a window captioned "Free Debug Window" filled by a multi-line
// text box with both scroll bars, for notes taken while looking at the image. It opens
// 0.8 times as high as the main window (at least 100 pixels), centred over it, and is
// freed once closed; its text is kept nowhere.
#include <QWidget>

class QPlainTextEdit;

class cuiDebugWin : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinHeight = 100;
  static constexpr const char* kCaption = "Free Debug Window";

  // Opens a window over owner (the main window); it lives no longer than the owner.
  static cuiDebugWin* Open(QWidget& owner);

  QPlainTextEdit* TextBox() const { return text_; }

 private:
  explicit cuiDebugWin(QWidget& owner);

  QPlainTextEdit* text_;
};

#pragma once
// The compare window: a modal window captioned "Debug compare" that shows a listing of
// changed bytes (cmcImageCompare) in a read-only text box with a vertical scroll bar,
// above a "Close" button that has the focus. It lies, frame included, over the area
// given (the main window's sheet pane), in the system font.
#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;

class cuiDebugCompare : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMargin = 5;  // around the button and between it and the text
  static constexpr const char* kCaption = "Debug compare";

  // area: global coordinates of the rectangle the window covers.
  cuiDebugCompare(QWidget* owner, const QRect& area, const std::string& listing);

  QPlainTextEdit* TextBox() const { return text_; }
  QPushButton* CloseButton() const { return close_; }
  // Shows the window modally with the focus on Close; the result of exec().
  int Run();

 private:
  QPlainTextEdit* text_;
  QPushButton* close_;
};

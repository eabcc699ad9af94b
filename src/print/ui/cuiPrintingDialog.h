#pragma once
// The small window shown while pages go to the printer or into a PDF file: a caption,
// a line of text and one button, which is both default and cancel and asks the job to
// stop. Sized from its texts: the button 1.2 times the label's width, the window twice
// the label's width and three times label and button high, the label centred at twice
// its height from the top, the button centred 1.5 button heights above the bottom;
// centred over its owner and kept above it.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class cuiPrintingDialog : public QDialog {
  Q_OBJECT
 public:
  cuiPrintingDialog(QWidget* owner, const QString& caption, const QString& label, const QString& button,
                    std::function<void()> cancel);

  QPushButton* Button() const { return button_; }

 protected:
  // Escape and closing the window cancel as the button does.
  void reject() override;

 private:
  QLabel* label_;
  QPushButton* button_;
  std::function<void()> cancel_;
};

#pragma once
// The print preview's setting: a modal dialog with the print font size as a list of
// "1" to "5" (8 to 12 points), and OK and Cancel; centred over the preview.
#include <QDialog>
#include <QStringList>

class QComboBox;

class cuiPreviewSetting : public QDialog {
  Q_OBJECT
 public:
  struct Texts {
    QString caption;     // "Setting"
    QString label;       // "Font Size: "
    QString ok;          // line 0 of "GI_AppInd_Button_OkCancel"
    QString cancel;      // line 1
    QString buttonSize;  // the text the buttons are as wide as
  };

  // items: how many sizes the list offers; item: the one selected.
  cuiPreviewSetting(QWidget* owner, const Texts& texts, int items, int item);

  // The item chosen.
  int Item() const;
  QComboBox* List() const { return list_; }

 private:
  QComboBox* list_;
};

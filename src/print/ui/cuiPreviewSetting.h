#pragma once
// The print preview's setting: a modal dialog with the print font size as a list of
// the sizes in points (8 to 12), whether every row prints (the empty channel slots and
// the New row too), and OK and Cancel; as wide as its caption needs, centred over the
// preview.
#include <QDialog>
#include <QStringList>

class QCheckBox;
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
    QString allRows;     // the rows option
  };

  // sizes: the list's items; item: the one selected; allRows: the option's state.
  cuiPreviewSetting(QWidget* owner, const Texts& texts, const QStringList& sizes, int item, bool allRows);

  // The item chosen.
  int Item() const;
  bool AllRows() const;
  QComboBox* List() const { return list_; }
  QCheckBox* AllRowsBox() const { return allRows_; }

 private:
  QComboBox* list_;
  QCheckBox* allRows_;
};

#pragma once
// The print preview window: the laid-out pages one at a time with the printer page's
// proportions (cuiPreviewPage), a tool bar with Print (offered only when a printer is
// installed; the status bar says so otherwise), Export as PDF, Setting, the first,
// previous, next and last page buttons around the page edit and its " / n", and Zoom
// (actual size); a status panel " page / n"; and the setting of the font size and of
// the rows printed, which lays the pages out again. It applies cmcPreviewModel and
// decides nothing: typed characters and keys reach the model before any control. Run
// shows it modally and tells whether Print or Export was chosen; closing it otherwise
// prints nothing.
#include <QDialog>
#include <functional>

#include "print/cmcPreviewModel.h"
#include "print/cmcPrintJob.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class cmcGTexBase;
class cmcSheetPrinter;
class cuiPreviewPage;

class cuiPreview : public QDialog {
  Q_OBJECT
 public:
  struct Seams {
    cmcPreviewModel& model;
    cmcSheetPrinter& printer;
    cmcGTexBase& overlay;  // the texts
    std::function<QIcon(int)> icons = {};
    bool hasPrinter = true;  // a printer is installed
  };

  // The tool bar's icons in the application's list.
  static constexpr int kTopIcon = 13;
  static constexpr int kPreviousIcon = 14;
  static constexpr int kNextIcon = 15;
  static constexpr int kLastIcon = 16;
  static constexpr int kZoomIcon = 17;
  // Around the page when the window is sized to it.
  static constexpr int kMargin = 50;

  cuiPreview(QWidget* owner, const QString& caption, const Seams& seams);

  // Shows the first page, centres the window on the work area and runs it modally;
  // tells whether Print or Export was used.
  cmcPrintJob::Choice Run();
  // Shows the model's current page with its buttons, edit and status.
  void ShowPage();
  // Opens the font size setting.
  void OpenSetting();
  bool Zoomed() const;
  cuiPreviewPage* Page() const { return page_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* AddButton(const QString& name, const QString& hint, int icon, int width = 0);
  void SetZoomed(bool zoomed);
  void Scroll(cmcPreviewModel::KeyAction action);
  QString Line(int n) const;
  QString MoreLine(int n) const;

  Seams s_;
  cmcPrintJob::Choice choice_ = cmcPrintJob::Choice::kClose;
  QToolButton* top_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
  QToolButton* zoom_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* status_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  cuiPreviewPage* page_ = nullptr;
};

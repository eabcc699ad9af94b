#pragma once
// The A/D window on screen: a sizeable window beside the main window holding the A/D
// sheet ("GI_Sheet_Win_AD": the readings and the live adjustment values) in a raised
// panel, above a button bar with the update and close buttons. The model (indAdWin)
// reads the values and answers the events; this window shows the sheet, forwards the
// buttons (both idle while an exchange runs), and keeps its placement and the sheet's
// cursor in the environment's window records, restored when it opens again. It frees
// itself once closed.
//
// Laid out as the sheet dialogs are (sheet panel, then the button row on the right);
// unlike them it neither locks its owner nor keeps a fixed size.
#include <QDialog>
#include <memory>
#include <string>

#include "adjust/indAdWin.h"
#include "sheet/cmcSheetHooks.h"
#include "sheet/cmcSheetModel.h"

class QFrame;
class QPushButton;
class cuiSheet;
class indProgram;

class cuiAdWin : public QDialog, public indAdWin::Frame {
  Q_OBJECT
 public:
  static constexpr int kMargin = 5;  // the buttons' distance from the bar's edges and each other
  static constexpr int kPanelBevel = 2;

  // Opens the window over owner (the main window) on the key's sheet, reads the A/D
  // values and shows them. The program must outlive the window.
  static cuiAdWin* Open(QWidget& owner, indProgram& program, const std::string& key, const std::string& caption);
  ~cuiAdWin() override;

  cuiSheet* Sheet() const { return sheet_; }
  QPushButton* UpdateButton() const { return update_; }
  QPushButton* CloseButton() const { return close_; }
  indAdWin* Model() const { return model_.get(); }

  // indAdWin::Frame
  void Close() override;
  void RefreshValues() override;
  void RebuildSheet() override;
  void Dock() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  cuiAdWin(QWidget& owner, indProgram& program, const std::string& key);
  void Build(const cmcSheetModel::Position& at);
  // The saved placement, or the first one: sized to the sheet, above the owner.
  void Place();
  void SavePlacement();
  cmcSheetModel::Position SavedPosition() const;

  QWidget& owner_;
  indProgram& program_;
  std::string key_;
  cmcSheetHooks hooks_;
  QFrame* panel_ = nullptr;
  QFrame* bar_ = nullptr;
  cuiSheet* sheet_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* close_ = nullptr;
  std::unique_ptr<cmcSheetModel> sheetModel_;
  std::unique_ptr<indAdWin> model_;
  bool saved_ = false;
};

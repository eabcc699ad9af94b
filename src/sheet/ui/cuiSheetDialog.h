#pragma once
// The frame of a dialog that shows an overlay sheet: the sheet in a dialog sized to it,
// framed by a raised and a sunken bevel, with a row of buttons under it on the right;
// the owner's windows are locked from Open until the dialog goes; it opens centred over
// its owner, with the sheet focused; Escape cancels it. The owner builds the model on
// Sheet() and hands it over.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "sheet/cmcSheetHooks.h"

class QHBoxLayout;
class QPushButton;
class cmcSheetModel;
class cuiSheet;

class cuiSheetDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kBevel = 2;
  static constexpr int kBorder = 8;
  static constexpr int kButtonMargin = 5;

  // Keeps the user out of the owner's windows: told true when the dialog opens and
  // false once when it is done.
  using Lock = std::function<void(bool locked)>;

  cuiSheetDialog(QWidget* owner, const std::string& caption, Lock lock = {});
  ~cuiSheetDialog() override;

  cuiSheet* Sheet() const { return sheet_; }
  cmcSheetHooks& PlainHooks() { return plainHooks_; }
  // Shows the model (made with Sheet() as its view) and sizes the sheet to it.
  void SetModel(std::unique_ptr<cmcSheetModel> model);
  // The next button of the row; without clicked it accepts the dialog. The first one
  // is the default button.
  QPushButton* AddButton(const std::string& text, const char* objectName, std::function<void()> clicked = {});
  // Locks the owner and shows the dialog without blocking, the sheet focused; it frees
  // itself once closed.
  void Open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Unlock();

  Lock lock_;
  bool locked_ = false;
  cuiSheet* sheet_;
  QHBoxLayout* buttons_;
  QPushButton* default_ = nullptr;
  cmcSheetHooks plainHooks_;
  std::unique_ptr<cmcSheetModel> model_;
};

#pragma once
// The frame of every dialog that shows an overlay sheet (the information box, the
// language dialog, the A/D window, the EEPROM view): the sheet in a dialog sized to
// it, framed by a raised and a sunken bevel, with a row of buttons under it on the
// right; the owner's windows are locked from Open (or Run) until the dialog goes; it
// opens centred over the main window and kept on the work area, with the sheet focused;
// Escape cancels it. A sheet larger than the work area is limited to it and scrolls.
//
// The dialog makes the sheet window; its owner builds the model on it and hands it
// over, with the hooks the model was made with when they are not the dialog's:
//   auto* d = new cuiSheetDialog(&mainWindow, caption, lock);
//   d->SetModel(maker.Build(section, *d->Sheet(), d->PlainHooks()));
//   d->AddButton(okText, "OK");              // the first button is the default one
//   d->Open();                               // modeless, freed when closed; or d->Run()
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
  // The frame around the sheet: outer and inner bevels and the space between them;
  // the buttons' distance from the window's right and bottom edges, from the frame and
  // from each other.
  static constexpr int kBevel = 2;
  static constexpr int kBorder = 8;
  static constexpr int kButtonMargin = 5;

  // Keeps the user out of the owner's windows: told true when the dialog opens and
  // false once when it is done (none: nothing is locked but what modality locks).
  using Lock = std::function<void(bool locked)>;

  cuiSheetDialog(QWidget* owner, const std::string& caption, Lock lock = {});
  ~cuiSheetDialog() override;

  cuiSheet* Sheet() const { return sheet_; }
  // Hooks that add nothing, for a plain sheet; they live as long as the dialog.
  cmcSheetHooks& PlainHooks() { return plainHooks_; }
  // Shows the model (made with Sheet() as its view) and sizes the sheet to it; hooks:
  // what it was made with when they are not PlainHooks(), kept as long as the model.
  void SetModel(std::unique_ptr<cmcSheetModel> model, std::unique_ptr<cmcSheetHooks> hooks = nullptr);
  // The next button of the row, right of those added before; without clicked it
  // accepts the dialog. The first one added is the default button and takes the focus.
  QPushButton* AddButton(const std::string& text, const char* objectName, std::function<void()> clicked = {});

  // Locks the owner, places the dialog and shows it without blocking; the dialog frees
  // itself once closed.
  void Open();
  // Locks the owner, places the dialog and runs it modally; the result of exec().
  int Run();
  // Whether a sheet dialog is open over the window (the popup help leaves its topic
  // alone meanwhile).
  static bool AnyOpen(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  void FocusSheet();
  void Unlock();

  Lock lock_;
  bool locked_ = false;
  cuiSheet* sheet_;
  QHBoxLayout* buttons_;
  QPushButton* default_ = nullptr;
  cmcSheetHooks plainHooks_;
  std::unique_ptr<cmcSheetHooks> hooks_;
  std::unique_ptr<cmcSheetModel> model_;
};

/*
 * Makes the information box as a top-most sheet dialog whose lock, built by LockOf, disables the
 * clone windows while the box is open and, once it closes, enables them again and gives focus back
 * to the main window. Open builds the sheet model from the maker's section, adds the single button
 * with its overlay caption, and then opens the dialog.
 */
#include "help/ui/cuiInformation.h"

#include "channel/sheets/indSheetMaker.h"
#include "clone/indCloneWindows.h"
#include "overlay/cmcGTexBase.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiSheet.h"

namespace {

cuiSheetDialog::Lock LockOf(indCloneWindows* windows) {
  // Without clone windows the lock is empty and nothing is locked.
  if (!windows) return {};
  return [windows](bool locked) {
    windows->SetWindowsEnabled(!locked);
    // Focus goes back to the main window only on unlocking.
    if (!locked) windows->FocusMainWindow();
  };
}

}  // namespace

cuiInformation::cuiInformation(QWidget* owner, const std::string& caption, indCloneWindows* lock)
    : cuiSheetDialog(owner, caption, LockOf(lock)) {
  setObjectName("InformationBox");
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

cuiInformation* cuiInformation::Open(QWidget* owner, const std::string& caption, const indSheetMaker& maker,
                                     const std::string& section, indCloneWindows* lock) {
  auto* box = new cuiInformation(owner, caption, lock);
  box->SetModel(maker.Build(section, *box->Sheet(), box->PlainHooks()));
  box->button_ = box->AddButton(maker.Seams().overlay.GetLine("GI_AppInd_Button_OkCancel", 0), "OK");
  box->cuiSheetDialog::Open();
  return box;
}

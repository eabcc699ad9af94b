#include "shell/ui/cuiLanguageDialog.h"

#include <QPushButton>
#include <memory>

#include "channel/sheets/indSheetMaker.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indLanguageDialog.h"
#include "shell/indProgram.h"

namespace {

constexpr const char* kButtons = "GI_AppInd_Button_OkCancel";

}  // namespace

cuiSheetDialog* cuiLanguageDialog::Open(QWidget& owner, indProgram& program, cuiSheetDialog::Lock lock) {
  cmcGTex& overlay = program.Overlay();
  // Lives as long as the dialog's buttons, after the sheet whose value cell it answers.
  auto model = std::make_shared<indLanguageDialog>(indLanguageDialog::Seams{
      program.Environ(), program.Languages(), program.LanguageSwitch(), program.CellHost().Menu()});
  auto* dialog = new cuiSheetDialog(&owner, overlay.GetText("GI_Sys_AppTitle"), std::move(lock));
  dialog->setObjectName("LanguageDialog");
  dialog->SetModel(program.Maker().Build(indLanguageDialog::kSheet, *dialog->Sheet(), dialog->PlainHooks()));
  // Read before OK switches the overlay.
  const std::string ok = overlay.GetLine(kButtons, 0), cancel = overlay.GetLine(kButtons, 1);
  dialog->AddButton(ok, "OK", [dialog, model] {
    model->Ok();
    dialog->accept();
  });
  dialog->AddButton(cancel, "Cancel", [dialog] { dialog->reject(); });
  QObject::connect(dialog, &QDialog::rejected, dialog, [model] { model->Cancel(); });
  cmcEvMan& events = program.Events();
  QWidget* main = &owner;
  // The frame unlocks the windows first; then the floating memory channel window comes
  // back above the main window, which is active again.
  QObject::connect(dialog, &QDialog::finished, &owner, [&events, main] {
    events.Send(kEvMchWinRaise);
    main->activateWindow();
  });
  dialog->Open();
  return dialog;
}

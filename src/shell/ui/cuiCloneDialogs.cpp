/*
 * Creates the window lock and the progress window, hands them to the clone manager and installs
 * the password callbacks on the model controller. The destructor takes all of these back before it
 * frees the progress window. The Show methods open dialogs over the main window and read overlay
 * texts and settings through the program.
 */
#include "shell/ui/cuiCloneDialogs.h"

#include <QMainWindow>

#include "clone/cmcPortDiscovery.h"
#include "clone/indCloneMan.h"
#include "clone/ui/cuiPortChooser.h"
#include "clone/ui/cuiProgressWindow.h"
#include "help/ui/cuiInformation.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/ui/cuiCellStyle.h"
#include "shell/indEnviron.h"
#include "shell/indProgram.h"
#include "shell/ui/cuiPasswordDialog.h"
#include "shell/ui/cuiWindowLock.h"

namespace {

// The chooser's source when the program was given none: no ports.
class NoPorts : public cmcPortDiscovery {
 public:
  std::vector<cmcPortInfo> List() override { return {}; }
};

}  // namespace

cuiCloneDialogs::cuiCloneDialogs(const Seams& seams)
    : s_(seams),
      lock_(std::make_unique<cuiWindowLock>(seams.window)),
      progress_(new cuiProgressWindow(&seams.window, [this] {
        // The caption is read from the overlay each time the window asks for it, so a changed
        // overlay shows.
        return cuiCellStyle::Text(s_.program.Overlay().GetText("GI_AppInd_CloneProgress_Caption"));
      })) {
  indMain& main = s_.program.Main();
  // Without a clone manager nothing is attached, and the destructor skips it as well.
  if (indCloneMan* clone = main.CloneMan()) {
    clone->SetWindows(lock_.get());
    clone->SetProgress(progress_);
  }
  main.SetClonePasswordDialog(
      [this] { return cuiPasswordDialog::AskClonePassword(s_.program.Overlay(), s_.prompts, &s_.window); });
  main.SetAdjustPasswordDialog([this] { return ShowAdjustPasswordDialog(); });
}

cuiCloneDialogs::~cuiCloneDialogs() {
  // An information box still open goes first: it unlocks through the lock.
  for (cuiInformation* box : s_.window.findChildren<cuiInformation*>()) delete box;
  indMain& main = s_.program.Main();
  if (indCloneMan* clone = main.CloneMan()) {
    clone->SetWindows(nullptr);
    clone->SetProgress(nullptr);
  }
  // Clearing the callbacks stops the model controller from calling into this object after it is
  // gone.
  main.SetClonePasswordDialog({});
  main.SetAdjustPasswordDialog({});
  // Deleted last, after the clone manager has dropped its pointer to it.
  delete progress_;
}

bool cuiCloneDialogs::Locked() const { return lock_->Locked(); }

void cuiCloneDialogs::ShowCloneInfo(const std::string& sheet, const std::string& caption) {
  cuiInformation* box = cuiInformation::Open(&s_.window, caption, s_.program.Maker(), sheet, lock_.get());
  // Open returns null when it opened no box, and the sheet window flag is then left as it was.
  if (!box) return;
  // Popup help leaves its topic alone while a sheet window is open.
  indMain& main = s_.program.Main();
  main.SetSheetWindowOpen(true);
  // The flag is cleared when the box is destroyed, whatever closed it.
  QObject::connect(box, &QObject::destroyed, &s_.window, [&main] { main.SetSheetWindowOpen(false); });
}

void cuiCloneDialogs::LockWindows(bool locked) {
  lock_->SetWindowsEnabled(!locked);
  if (!locked) lock_->FocusMainWindow();
}

void cuiCloneDialogs::ShowComPortDialog(int kind) {
  NoPorts none;
  // Without a discovery the chooser reads the empty NoPorts source, which lives only for this
  // call.
  cmcPortDiscovery& ports = s_.discovery ? *s_.discovery : none;
  indEnviron& environ = s_.program.Environ();
  const cuiPortChooser::Seams seams{ports, s_.program.Overlay(), s_.prompts, s_.clock, s_.program.Timers()};
  // ComPort changes only when the chooser returns a choice; the raise event is sent after Cancel
  // too.
  if (const auto chosen = cuiPortChooser::Ask(kind, environ.Get(indSetting::ComPort), seams, &s_.window))
    environ.Set(indSetting::ComPort, *chosen);
  s_.program.Events().Send(kEvMchWinRaise);
}

std::optional<std::string> cuiCloneDialogs::ShowReadWritePasswordDialog(const std::string& current) {
  return cuiPasswordDialog::AskReadWritePassword(s_.program.Overlay(), s_.prompts, &s_.window, current);
}

bool cuiCloneDialogs::ShowAdjustPasswordDialog() {
  return cuiPasswordDialog::AskAdjustPassword(s_.program.Overlay(), s_.prompts, &s_.window,
                                              s_.program.Environ().Get(indSetting::AdjustModeCode));
}

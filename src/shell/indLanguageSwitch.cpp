#include "shell/indLanguageSwitch.h"

#include "cell/cmcFCache.h"
#include "overlay/cmcLanguages.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "sheet/cmcColumnWidthStore.h"
#include "shell/indCellShell.h"
#include "shell/indEnviron.h"
#include "shell/indSheetHost.h"

bool indLanguageSwitch::Switch(int language) {
  if (!s_.languages.Switch(language)) return false;
  s_.environ.Set(indSetting::Language, language);
  // Choice texts read in the old language would otherwise stay on screen beside the
  // new ones for the rest of the run.
  s_.cells.CellCache()->Clear();
  // The old captions sized the columns the user may have widened: the new texts are
  // measured afresh.
  if (widths_) widths_->RequestReset();
  if (host_) host_->ReloadTexts();
  // The memory channel window, when it is open, remakes its sheet from the new overlay.
  if (s_.events.Ask(kEvAskMchBank)) s_.events.Send(kEvMchWinRecreate);
  return true;
}

int indLanguageSwitch::Current() const { return s_.languages.Current(); }

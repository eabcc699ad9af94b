/*
 * Binds the language dialog's value cell to a command-table entry for exactly the dialog's
 * lifetime. The entry's caption callback shows the name of the language now in the settings, and
 * its value callback either opens the chooser or takes the chooser's answer. Ok switches only when
 * the setting differs from the index saved at construction, and Cancel writes that saved index
 * back.
 */
#include "shell/indLanguageDialog.h"

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellGrid.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "overlay/cmcLanguages.h"
#include "shell/indEnviron.h"
#include "shell/indLanguageSwitch.h"
#include "shell/indMenuCommandTable.h"

indLanguageDialog::indLanguageDialog(const Seams& seams) : s_(seams), saved_(seams.environ.Get(indSetting::Language)) {
  s_.table.Add(CL_Langage_Select, {[this](cmcCellCapsule& request) { OnValueCell(request); },
                                   [this](int) {
                                     dst_MenuState state;
                                     state.caption = s_.languages.Name(s_.environ.Get(indSetting::Language));
                                     return state;
                                   }});
}

indLanguageDialog::~indLanguageDialog() { s_.table.Remove(CL_Langage_Select); }

void indLanguageDialog::OnValueCell(cmcCellCapsule& request) {
  if (request.inputKind == cmcCellCapsule::kInputPopupAnswer) {
    const cmcCellObj* chosen = request.parent ? request.parent->cell : nullptr;
    // An answer is taken only when it comes from the language chooser and its index lies in [0,
    // Count()), and any other answer leaves the setting alone. The return keeps an answer from
    // falling through and reopening the chooser.
    if (chosen && chosen->label == Flex_Language_ChNo && chosen->index >= 0 && chosen->index < s_.languages.Count())
      s_.environ.Set(indSetting::Language, chosen->index);
    return;
  }
  if (request.grid)
    request.grid->OpenChooser(request, kChooser, Flex_Language_ChNo, s_.environ.Get(indSetting::Language), {});
}

bool indLanguageDialog::Ok() {
  // An unchanged choice returns false without calling the switcher, so nothing is reloaded.
  if (s_.environ.Get(indSetting::Language) == saved_) return false;
  return s_.switcher.Switch(s_.environ.Get(indSetting::Language));
}

void indLanguageDialog::Cancel() { s_.environ.Set(indSetting::Language, saved_); }

/*
 * Registers the shell's menu commands in the shared command table. Each entry pairs an action, run
 * with the dispatched request, with a state rule, run with an item index. The state rule yields
 * the ticked, disabled and hidden flags or a caption; the text cells have no action. The
 * constructor adds every group and records each label in added_, and the destructor removes
 * exactly those labels. The lambdas read hooks_ when they run, so hooks set with SetHooks after
 * construction still apply. Most actions store or flip indEnviron settings and then send or post
 * events.
 */
#include "shell/indShellCommands.h"

#include <string>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "channel/sheets/indMchWin.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"
#include "print/cmcPrintJob.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indEnviron.h"
#include "shell/indMain.h"
#include "shell/indSheetHost.h"

namespace {

// The port numbers the Port menu lists one by one; a higher one is chosen in a dialog.
constexpr int kListedPorts = 4;
// The index of the write command's check item: a backup before every write.
constexpr int kBackupItem = 1;

// A request without a cell counts as index 0, the first item.
int IndexOf(const cmcCellCapsule& request) { return request.cell ? request.cell->index : 0; }

dst_MenuState Checked(bool checked) {
  dst_MenuState state;
  state.ticked = checked;
  return state;
}

// Built on Checked, so a disabled item can still show a tick.
dst_MenuState Disabled(bool checked = false) {
  dst_MenuState state = Checked(checked);
  state.disabled = true;
  return state;
}

// Without a sheet host nothing asks for the memory channel window: the wish is the
// "MCH View" setting alone.
class SettingOnly : public indMchWin::Wish {
 public:
  explicit SettingOnly(indEnviron& environ) : environ_(environ) {}
  // Any nonzero MchView value counts as wanted.
  bool MchWinWanted() const override { return environ_.Get(indSetting::MchView) != 0; }
  void SetMchWinWanted(bool wanted) override { environ_.Set(indSetting::MchView, wanted ? 1 : 0); }

 private:
  indEnviron& environ_;
};

// Only the caption is set; the flags keep their defaults.
dst_MenuState Caption(std::string caption) {
  dst_MenuState state;
  state.caption = std::move(caption);
  return state;
}

}  // namespace

// s_ is a copy of the seams, but its references still name the caller's objects, so those objects
// must outlive the commands.
indShellCommands::indShellCommands(const Seams& seams) : s_(seams) {
  AddFile();
  AddPrint();
  AddView();
  AddPort();
  AddClone();
  AddAdjustment();
  AddDiagnostics();
  AddTexts();
}

indShellCommands::~indShellCommands() {
  // Only labels this object added are removed, in the order they were added.
  for (const int label : added_) s_.table.Remove(label);
}

void indShellCommands::Add(int label, dst_MenuCommand command) {
  s_.table.Add(label, std::move(command));
  added_.push_back(label);
}

void indShellCommands::AddFile() {
  Add(CL_Menu_File_Recent, {[this](cmcCellCapsule& request) {
                              // An empty display name leaves the click without effect.
                              const std::string path = s_.environ.Recent().DisplayName(IndexOf(request), "");
                              if (!path.empty()) s_.main.OpenCloneFile(path, true);
                            },
                            [this](int index) {
                              const std::string path = s_.environ.Recent().DisplayName(index, "");
                              // The accelerator digit is one above the index, so index 0 reads "&1
                              // " followed by the path.
                              dst_MenuState state =
                                  Caption("&" + std::to_string(index + 1) + " " + cmcDoubleAmpersand(path));
                              state.disabled = path.empty();
                              // With an empty entry, index 0 stays visible but disabled and the
                              // later indices are hidden, so an empty list still shows one greyed
                              // item.
                              state.hidden = path.empty() && index != 0;
                              return state;
                            }});
  Add(CL_Menu_File_Exit, {[this](cmcCellCapsule&) {
                            // Without an exit hook the click does nothing, and the state rule
                            // disables the item.
                            if (hooks_.exit) hooks_.exit();
                          },
                          [this](int) { return hooks_.exit ? dst_MenuState{} : Disabled(); }});
}

void indShellCommands::AddPrint() {
  // Item index 1 exports a PDF; any other index prints.
  Add(CL_Menu_File_Print_Current, {[this](cmcCellCapsule& request) { Print(false, IndexOf(request) == 1); },
                                   [this](int) {
                                     const indSheetMaker::Sheet* shown = s_.sheets ? s_.sheets->Current() : nullptr;
                                     // Printing needs a shown sheet whose style does not set
                                     // noPrint, and a printing hook.
                                     const bool printable =
                                         shown && !shown->model->Def().GetStyle().noPrint && hooks_.printing;
                                     return printable ? dst_MenuState{} : Disabled();
                                   }});
  Add(CL_Menu_File_Print_All, {[this](cmcCellCapsule& request) { Print(true, IndexOf(request) == 1); },
                               [this](int) { return hooks_.printing && s_.sheets ? dst_MenuState{} : Disabled(); }});
}

void indShellCommands::Print(bool all, bool pdf) {
  if (!hooks_.printing || !s_.sheets) return;
  // The event is sent synchronously before any keys are gathered, so its listeners finish first.
  s_.events.Send(kEvCommitEdit);
  std::vector<std::string> keys;
  // Printing all without a tree, or printing the current sheet when none is shown, leaves keys
  // empty, and the job is still called with them.
  if (all && s_.sheets->Tree()) {
    for (const indTreeModel::Sheet& sheet : s_.sheets->Tree()->Sheets()) keys.push_back(sheet.ref);
  } else if (!all && s_.sheets->Current()) {
    keys.push_back(s_.sheets->Current()->model->Ref());
  }
  // A PDF is named after the clone file, in the user's documents (the folder files are
  // opened from when there is none).
  std::string name = s_.main.FileNamePart();
  // Only the last extension is cut: "a.b.dat" gives "a.b". A leading dot as in ".cfg" keeps the
  // whole name.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  std::string folder = hooks_.documentsFolder ? hooks_.documentsFolder() : std::string();
  // The working folder is used both when the hook is missing and when it returns an empty folder.
  if (folder.empty()) folder = s_.main.WorkingFolder();
  const cmcPrintJob::PdfPlace place{folder, name + ".pdf"};
  if (!pdf) {
    // The same PDF place is handed over when printing, not only when exporting.
    hooks_.printing->Print(keys, all, place);
    return;
  }
  hooks_.printing->ExportPdf(keys, all, place);
}

void indShellCommands::AddView() {
  Add(CL_Menu_View_MchWin, {[this](cmcCellCapsule&) {
                              SettingOnly settingOnly(s_.environ);
                              indMchWin::Wish& wish =
                                  s_.sheets ? *s_.sheets : static_cast<indMchWin::Wish&>(settingOnly);
                              indMchWin::SetWanted(!wish.MchWinWanted(), wish, s_.events);
                            },
                            [this](int) { return Checked(s_.environ.Get(indSetting::MchView) != 0); }});
  Add(CL_Menu_View_FontSize,
      {[this](cmcCellCapsule& request) {
         // The item index itself is stored as the percentage setting, and the state rule ticks the
         // item whose index equals it.
         s_.environ.Set(indSetting::FontSizePercentage, IndexOf(request));
         if (hooks_.fontChanged) hooks_.fontChanged();
         // The sheet host's task reopens the sheet at the new size.
         if (s_.sheets) s_.sheets->CloseSheet();
         if (s_.main.Sequencer().adView) s_.events.Send(kEvAdWinRebuild);
         // Only when the bank question gets a nonzero answer is the window recreated. The pane
         // event is then posted, not sent, and only if a bank sheet is shown.
         if (s_.events.Ask(kEvAskMchBank)) {
           s_.events.Send(kEvMchWinRecreate);
           if (s_.sheets && s_.sheets->BankSheetShown()) s_.events.Post(kEvMchPaneShowHide, 0, 0);
         }
         // The popup help window, when there is one, shows its page at the new size.
         s_.events.Send(kEvPHelpApplyZoom);
       },
       [this](int index) { return Checked(s_.environ.Get(indSetting::FontSizePercentage) == index); }});
  Add(CL_Menu_View_ToolBar, {[this](cmcCellCapsule&) {
                               // The setting flips between 0 and 1, whatever nonzero value it held
                               // before.
                               s_.environ.Set(indSetting::ToolbarVisible,
                                              s_.environ.Get(indSetting::ToolbarVisible) ? 0 : 1);
                               if (hooks_.applyToolBars) hooks_.applyToolBars();
                             },
                             [this](int) { return Checked(s_.environ.Get(indSetting::ToolbarVisible) != 0); }});
}

void indShellCommands::AddPort() {
  Add(CL_Menu_Port_Com, {[this](cmcCellCapsule& request) {
                           // The item index becomes the COM port setting.
                           s_.environ.Set(indSetting::ComPort, IndexOf(request));
                           s_.events.Send(kEvCommandStates);
                         },
                         [this](int index) { return Checked(s_.environ.Get(indSetting::ComPort) == index); }});
  // Each pair is a label and the dialog kind it opens; the USB item and the first list item both
  // open kind 0.
  const int dialogs[][2] = {
      {CL_Menu_Port_Usb, 0}, {CL_Menu_Port_ComList0, 0}, {CL_Menu_Port_ComList1, 1}, {CL_Menu_Port_ComList2, 2}};
  // Plain variables, not a structured binding: clang before 16 cannot capture a binding.
  for (const auto& dialog : dialogs) {
    const int label = dialog[0];
    const int kind = dialog[1];
    const bool usb = label == CL_Menu_Port_Usb;
    Add(label, {[this, kind](cmcCellCapsule&) {
                  if (hooks_.portDialog) hooks_.portDialog(kind);
                },
                [this, usb](int) {
                  // Only the USB item can be ticked, and only for a port above the listed ones.
                  // For example, ComPort 5 ticks it and ComPort 4 does not.
                  dst_MenuState state = Checked(usb && s_.environ.Get(indSetting::ComPort) > kListedPorts);
                  state.disabled = !hooks_.portDialog;
                  return state;
                }});
  }
  Add(CL_Menu_Port_SpeedHigh,
      {[this](cmcCellCapsule& request) { s_.environ.Set(indSetting::ComSpeedHigh, IndexOf(request)); },
       [this](int index) { return Checked(s_.environ.Get(indSetting::ComSpeedHigh) == index); }});
}

void indShellCommands::AddClone() {
  // This rule is copied into both the Read and the Info entries.
  const auto state = [this](int) { return s_.main.CloneMan() ? dst_MenuState{} : Disabled(); };
  Add(CL_Menu_Clone_Read, {[this](cmcCellCapsule&) { s_.main.CloneRead(); }, state});
  // Index 1 is the check item that keeps a backup of the radio before every write.
  Add(CL_Menu_Clone_Write, {[this](cmcCellCapsule& request) {
                              // Every index other than the backup item starts a write.
                              if (IndexOf(request) != kBackupItem) {
                                s_.main.StartCloneWrite();
                                return;
                              }
                              s_.environ.Set(indSetting::BackupBeforeWrite,
                                             s_.environ.Get(indSetting::BackupBeforeWrite) ? 0 : 1);
                              s_.events.Send(kEvCommandStates);
                            },
                            [this](int index) {
                              // The backup item keeps its tick even while it is disabled without a
                              // clone manager.
                              if (index != kBackupItem) return s_.main.CloneMan() ? dst_MenuState{} : Disabled();
                              dst_MenuState checked = Checked(s_.environ.Get(indSetting::BackupBeforeWrite) != 0);
                              checked.disabled = !s_.main.CloneMan();
                              return checked;
                            }});
  Add(CL_Menu_Clone_Info, {[this](cmcCellCapsule&) { s_.main.CloneInfo(); }, state});
  Add(CL_Help_About, {[this](cmcCellCapsule&) { s_.events.Post(kEvShowAbout); }, {}});
  Add(CL_Menu_Lang, {[this](cmcCellCapsule&) {
                       if (hooks_.languageDialog) hooks_.languageDialog();
                     },
                     [this](int) { return hooks_.languageDialog ? dst_MenuState{} : Disabled(); }});
}

void indShellCommands::AddAdjustment() {
  const auto openAd = [this] {
    s_.events.Post(kEvOpenAdWin);
    // adView is set as soon as the open is posted, so the View Ad item shows its tick at once.
    s_.main.Sequencer().adView = true;
    s_.events.Send(kEvCommandStates);
  };
  const auto radio = [this](bool checked) {
    dst_MenuState state = Checked(checked);
    state.disabled = !s_.main.CloneMan();
    return state;
  };
  Add(CL_Menu_View_Ad,
      {[openAd](cmcCellCapsule&) { openAd(); }, [this, radio](int) { return radio(s_.main.Sequencer().adView); }});
  Add(CL_Menu_View_Ad_Update, {[this, openAd](cmcCellCapsule&) {
                                 // An open adjustment view is updated; otherwise Update opens it,
                                 // and its item is never ticked.
                                 if (s_.main.Sequencer().adView)
                                   s_.main.Sequencer().AdUpdate();
                                 else
                                   openAd();
                               },
                               [radio](int) { return radio(false); }});
  Add(CL_Menu_Ad_Read, {[this](cmcCellCapsule&) { s_.main.AdjustRead(); },
                        [this, radio](int) {
                          dst_MenuState state = radio(false);
                          // The read item is hidden unless factory adjustment or extended mode is
                          // on, and disabled without a clone manager.
                          state.hidden = !s_.main.FactoryAdjustMode() && !s_.main.ExtendedMode();
                          return state;
                        }});
}

void indShellCommands::AddDiagnostics() {
  // Outside the two modes the items are hidden, and with them their shortcuts.
  const auto shown = [this] { return s_.main.MakerReserveMode() || s_.main.FactoryAdjustMode(); };
  const auto state = [shown](int) {
    dst_MenuState state;
    state.hidden = !shown();
    return state;
  };
  // Index 1 of the free text window's label is the Diagnostics menu itself.
  constexpr int kMenuItself = 1;
  const int posted[][2] = {
      {CL_Menu_Debug_Window, kEvOpenDebugWin},
      {CL_Menu_Debug_EeWindow, kEvOpenEeDebugWin},
      {CL_Menu_Debug_Compare, kEvOpenDebugCompareWin},
  };
  for (const auto& entry : posted) {
    const int code = entry[1];
    Add(entry[0], {[this, shown, code](cmcCellCapsule& request) {
                     // The action checks the modes again, so a dispatch that reaches a hidden item
                     // has no effect. Request index 1 never posts for any of the three labels.
                     if (shown() && IndexOf(request) != kMenuItself) s_.events.Post(static_cast<uint8_t>(code));
                   },
                   state});
  }
  Add(CL_Menu_Debug_CorrectComp, {[this, shown](cmcCellCapsule&) {
                                    // Unlike the window items, the snapshot event is sent rather
                                    // than posted.
                                    if (shown()) s_.events.Send(kEvTakeCompareSnapshot);
                                  },
                                  state});
}

void indShellCommands::AddTexts() {
  Add(CL_Language_Text,
      {{}, [this](int index) { return Caption(cmcField(s_.indexOverlay.GetLine("GI_Sys_Language", index), 0)); }});
  Add(CL_TopPage_Name, {{}, [this](int) { return Caption(s_.overlay.GetText("GI_Sys_AppTitle")); }});
  Add(CL_AppInfo_Revision, {{}, [this](int) { return Caption("Revision " + s_.environ.ShownRevision()); }});
}

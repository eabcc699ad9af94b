/*
 * Keeps the initial, working, mirror, saved-state and compare images and moves them through file
 * loads and saves, clone reads and writes with the radio, and adjustment. The model's initial
 * image is read from disk and unpacked, and working and mirror are reset from it and packed. A
 * file or radio read then overwrites their first kEepromSize bytes and unpacks them again. Clone
 * exchanges are asynchronous: static thunks route the clone manager's callbacks back into the
 * object, each stage records cloneOutcome_, and callbacks return early once closing_ is set.
 * Channel and alias edits and window requests arrive as events in OnEvent.
 */
#include "shell/indMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channel/datCh.h"
#include "channel/datChBank.h"
#include "channel/datChKinds.h"
#include "clone/indCloneMan.h"
#include "diag/cmcImageCompare.h"
#include "image/cmcImageMap.h"
#include "image/cmcModelCodes.h"
#include "image/cmcQclFile.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "runtime/cmcFatal.h"
#include "runtime/cmcPrompts.h"
#include "shell/indCloneBackups.h"
#include "shell/indDataFolder.h"
#include "shell/indEnviron.h"
#include "shell/indImagePacking.h"
#include "shell/indImagePreparer.h"
#include "shell/indPasswordRules.h"
#include "shell/indSafeWrite.h"

namespace {

// False when the marker would not fit wholly inside the image, so memcmp never reads past its end;
// with size 1000 and marker size 8, addresses 0 to 992 are checked.
bool HasMarkerAt(const cmcEeprom& image, int address) {
  if (address < 0 || address > image.GetSize() - cmcImageMap::kMarkerSize) return false;
  return std::memcmp(image.Data() + address, cmcImageMap::kMarker, cmcImageMap::kMarkerSize) == 0;
}

// The status bar's usual background (button face).
constexpr uint32_t kStatusBackground = 0xFF00000F;

// Text before the last '/', or empty when there is none, so "a/b/c" gives "a/b".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Text after the last '/', or the whole path when there is none.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

indMain::indMain(cmcGTex& overlay, indEnviron& environ, cmcEvMan& events, cmcPrompts& prompts, std::string exeDir,
                 std::string desktopDir)
    : overlay_(overlay), environ_(environ), events_(events), prompts_(prompts), exeDir_(std::move(exeDir)) {
  // A remembered current directory wins, and the desktop folder is used only when that setting is
  // empty.
  workingFolder_ =
      !environ_.Get(indSetting::CurrentDirectory).empty() ? environ_.Get(indSetting::CurrentDirectory) : desktopDir;
  ResetCloneIdentity();
  // Both images get their full size before the sequencer is made over them, and initial_ holds a
  // copy of the blank working image until StartUp loads the real one.
  working_.SetSize(kImageSize);
  mirror_.SetSize(kImageSize);
  initial_.Assign(working_);
  MakeSequencer();
  events_.Listen<&indMain::OnEvent>(this);
}

indMain::~indMain() {
  // An exchange still running completes now with code 1; only its requester hears.
  closing_ = true;
  // The safe write and the sequencer were both given the clone manager, so they are stopped before
  // it is reset; closing_ is set first so that late callbacks return without touching the view.
  if (safeWrite_) safeWrite_->Abandon();
  sequencer_->Close();
  cloneMan_.reset();
  events_.Unlisten<&indMain::OnEvent>(this);
}

void indMain::StartUp() {
  // Model types outside 0 to 5 fall back to 0 before that index picks the initial file.
  if (environ_.Get(indSetting::ModelType) < 0 || environ_.Get(indSetting::ModelType) > 5)
    environ_.Set(indSetting::ModelType, 0);
  LoadInitialImage(ModelType());
  // The initial image is unpacked, then copied and packed into working and mirror, and the saved
  // state is taken from that packed working image, so a fresh start is unmodified.
  UnpackInitialImage(initial_);
  ResetImagesFromInitial();
  TakeSavedState();
  view_->CloseSheet();
  // The compare snapshot starts from the unpacked initial image, not from the packed working copy.
  compare_.Assign(initial_);
}

// Puts back the default model codes and address top and forgets which alternate model was seen.
void indMain::ResetCloneIdentity() {
  addressTop_ = kAddressTop;
  mainModel_ = cmcModelCodes::kMainModel;
  altModel1_ = cmcModelCodes::kAlternateModel1;
  altModel2_ = cmcModelCodes::kAlternateModel2;
  subCode_ = cmcModelCodes::kSubCode;
  ClearIdentityFlags();
}

void indMain::ClearIdentityFlags() {
  alt1Seen_ = false;
  alt2Seen_ = false;
  identityKnown_ = false;
}

// The check runs against the current main and alternate codes. On success, and only while no
// identification has fixed the identity, it records which alternate matched; an alternate code of
// 0 never matches.
bool indMain::CheckModelCode(int model, int subCode, int& error) {
  cmcModelCodes codes;
  codes.mainModel = mainModel_;
  codes.alternate1 = altModel1_;
  codes.alternate2 = altModel2_;
  if (!codes.CheckModelCode(model, subCode, error)) return false;
  if (!identityKnown_) {
    alt1Seen_ = altModel1_ != 0 && model == altModel1_;
    alt2Seen_ = altModel2_ != 0 && model == altModel2_;
  }
  return true;
}

// Returns 0 for an acceptable image and 1 otherwise. The loose check covers size, model code,
// header version and a data revision of 0 or 1. Strict also needs the maker marker, a second model
// code equal to the main code or a nonzero alternate, and a marker at an offset derived from the
// packed end and the pack base.
int indMain::CheckImageHeader(const cmcEeprom& image, bool strict) const {
  if (image.GetSize() < kImageSize) return 1;
  if (image.GetWord(cmcImageMap::kModelCode) != mainModel_) return 1;
  if (image.GetByte(cmcImageMap::kHeaderVersion) != 1) return 1;
  if (image.GetByte(cmcImageMap::kHeaderDataRevision) >= 2) return 1;
  if (!strict) return 0;
  if (!HasMarkerAt(image, cmcImageMap::kMakerMarker)) return 1;
  const int code = image.GetWord(cmcImageMap::kModelCode2);
  if (code != mainModel_ && (altModel1_ == 0 || code != altModel1_) && (altModel2_ == 0 || code != altModel2_))
    return 1;
  if (!HasMarkerAt(image, image.GetWord(cmcImageMap::kPackedEnd) - image.GetWord(cmcImageMap::kPackBase) + 760))
    return 1;
  return 0;
}

// Empty or non-numeric text parses as 0 and so counts as false.
bool indMain::IsNonZeroNumber(const std::string& text) const { return std::strtol(text.c_str(), nullptr, 10) != 0; }

// Unpacks a copy so the caller's image stays packed; a data revision above 1 is refused only when
// the overlay text enables the lockout.
bool indMain::CheckNewerData(const cmcEeprom& image) const {
  cmcEeprom copy;
  copy.Assign(image);
  UnpackImage(copy);
  return IsNonZeroNumber(Text("GI_Sys_LockoutNewerData")) && copy.GetByte(cmcImageMap::kDataRevision) > 1;
}

// Kind 0 starts at 0x200 and every other kind starts at 0, and both end at addressTop_. Callers
// use 3 for loading, 2 for saving, 1 for reads and maker-mode writes, and 0 for other writes.
cmcAddressRanges indMain::MakeCloneRanges(int kind) const {
  if (kind == 0) return cmcAddressRanges{{0x200, addressTop_}};
  return cmcAddressRanges{{0, addressTop_}};
}

int indMain::RadioModelType(const cmcEeprom& read) const {
  if (CheckImageHeader(read, false) != 0) return -1;
  // As a read takes the memory: over the initial image, unpacked.
  cmcEeprom image;
  image.Assign(initial_);
  // Only the first kEepromSize bytes come from the read, and anything beyond them keeps the
  // initial image's bytes.
  image.WriteBlock(0, read.Data(), cmcEeprom::kEepromSize);
  UnpackImage(image);
  return ModelTypeOfFlags(image.GetByte(cmcImageMap::kModelTypeFlags));
}

// After trimming, one pair of enclosing parentheses is stripped, so "(X)" gives "X"; a lone "("
// stays because the size must be at least 2.
std::string indMain::ModelName(int type) const {
  std::string name = cmcTrim(overlay_.GetLine("GI_AppInd_Model", type));
  if (name.size() >= 2 && name.front() == '(' && name.back() == ')') name = name.substr(1, name.size() - 2);
  return name;
}

// The model type follows the loaded image's flags without asking, and the tree filter is refreshed
// only after preparation.
void indMain::AfterImageLoaded(cmcEeprom& image) {
  UnpackImage(image);
  ChangeModelType(ModelTypeOfFlags(image.GetByte(cmcImageMap::kModelTypeFlags)), false);
  PrepareImage(image, kPrepareLoaded);
  events_.Send(kEvFilterTree);
}

void indMain::PrepareImage(cmcEeprom& image, int purpose) {
  // A preparer is made for each call from the current initial image and model type, and its
  // callback clears the identity flags.
  indImagePreparer(initial_, ModelType(), [this] { ClearIdentityFlags(); }).PrepareImage(image, purpose);
}

void indMain::LoadInitialImage(int modelType) {
  // The path is the executable folder joined directly to this model's file name from the overlay.
  // A failed read goes to cmcFatal with the quoted path.
  const std::string path = exeDir_ + overlay_.GetLine("GI_App_InitialFile", modelType);
  cmcQclFile file(prompts_, overlay_);
  file.AttachImage(initial_);
  file.SetModelCodes(mainModel_, subCode_);
  file.SetModelCheck([this](int model, int sub, int& code) { return CheckModelCode(model, sub, code); });
  file.SetMapRevisionCheck(cmcModelCodes::CheckMapRevision);
  const cmcAddressRanges ranges = MakeCloneRanges(3);
  if (file.Read(path, &ranges) != cmcQclFile::kOk) cmcFatal("Cannot open '" + cmcQuoted(path) + "'.");
}

void indMain::ResetImagesFromInitial() {
  working_.Assign(initial_);
  mirror_.Assign(initial_);
  // Both copies start from the unpacked initial image and are then packed for the current model
  // type.
  PackImage(working_, ModelType());
  PackImage(mirror_, ModelType());
}

void indMain::TakeSavedState() {
  savedState_.Assign(working_);
  SetModified(false);
}

void indMain::SetModified(bool modified) {
  modified_ = modified;
  // The caption is refreshed on every call, even when the flag did not change.
  view_->RefreshCaption();
}

void indMain::MarkModifiedIfChanged() {
  // This only raises the flag and never clears it, and the byte comparison is skipped once the
  // image is already modified.
  if (!modified_ && working_.Differs(savedState_)) SetModified(true);
}

void indMain::RecomputeMemory() { PackImage(working_, ModelType()); }

void indMain::MakeSequencer() {
  // Dependents are destroyed first because they hold the old sequencer. This runs once from the
  // plain constructor, with no clone manager, and again after cloneMan_ exists, so the final
  // sequencer gets the manager pointer.
  procedureCells_.reset();
  procedures_.reset();
  sequencer_ = std::make_unique<indAdjustSequencer>(
      indAdjustSequencer::Services{cloneMan_.get(), events_, working_, mirror_, adjust_, adjustDataPresent_,
                                   [this] { return datChKind::ChannelKindOf(ModelType()); }, mainModel_});
  procedures_ = std::make_unique<indAdjustProcedures>(*sequencer_);
  procedureCells_ = std::make_unique<indProcedureCells>(*sequencer_, *procedures_);
}

void indMain::OnEvent(cmcEvent& e) {
  // For channel and alias events, sender carries the bank and argument carries the row.
  const int bank = static_cast<int>(e.sender);
  const int row = static_cast<int>(e.argument);
  // The sequencer advances on every event while the radio is in adjustment.
  if (adjustDataPresent_ && cloneMan_ && !cloneMan_->IsBusy()) sequencer_->SequencerStep();
  switch (e.code) {
    case kEvInsertChannel:
      InsertChannelAt(bank, row);
      break;
    case kEvDeleteChannel:
      DeleteChannelAt(bank, row);
      break;
    case kEvInsertAlias:
      InsertAliasAt(row);
      break;
    case kEvDeleteAlias:
      DeleteAliasAt(row);
      break;
    case kEvOpenAdWin:
      OpenAdWindow();
      break;
    case kEvOpenDebugWin:
      view_->OpenDebugWindow();
      break;
    case kEvOpenEeDebugWin:
      view_->OpenEeDebugWindow(kEeDebugSheet, Text("GI_Sys_AppTitle"));
      break;
    case kEvOpenDebugCompareWin:
      view_->OpenCompareWindow(TakeCompareListing());
      break;
    case kEvTakeCompareSnapshot:
      compare_.Assign(working_);
      break;
    default:
      break;
  }
}

void indMain::InsertChannelAt(int bank, int row) {
  datChBank banks(&working_, &initial_);
  // Refused when the row is out of range or every slot is already taken. The bank's count grows by
  // one only after the insert.
  if (row < 0 || row >= cmcImageMap::kChannelSlots || banks.TotalChannels() >= cmcImageMap::kChannelSlots) return;
  banks.InsertChannel(datChKind::ChannelKindOf(ModelType()), row, cmcImageMap::kChannelSlots);
  banks.SetBankCount(bank, banks.BankCount(bank) + 1);
  events_.Send(kEvChannelAdded);
  events_.Send(kEvRefreshBankHeader);
}

void indMain::DeleteChannelAt(int bank, int row) {
  datChBank banks(&working_, &initial_);
  // Refused when the bank has no channels. After the delete, rows from the deleted one onward are
  // asked to redraw.
  if (row < 0 || row >= cmcImageMap::kChannelSlots || banks.BankCount(bank) <= 0) return;
  banks.DeleteChannel(datChKind::ChannelKindOf(ModelType()), row, cmcImageMap::kChannelSlots);
  banks.SetBankCount(bank, banks.BankCount(bank) - 1);
  events_.Send(kEvChannelRemoved);
  events_.Send(kEvRefreshBankHeader);
  events_.Send(kEvRefreshRowsFrom, 0, row);
}

// The alias table: 12-byte records, the first `count` in use. Opening a slot moves the
// later aliases up one place and gives the slot the default image's record there.
void indMain::InsertAliasAt(int row) {
  datChBank banks(&working_, &initial_);
  const int count = banks.MdcAliasCount();
  // row == count appends. With stride 12, count 3 and row 1, 24 bytes (records 1 and 2) move up to
  // records 2 and 3, and record 1 is then copied from the initial image.
  if (row < 0 || row > count || count >= cmcImageMap::kMdcAliasSlots) return;
  const datChRegion& table = datChKindOf(datChKind::kMdcAlias).regions[0];
  uint8_t* at = working_.Data() + table.base + table.stride * row;
  std::memmove(at + table.stride, at, static_cast<size_t>(table.stride * (count - row)));
  std::memcpy(at, initial_.Data() + table.base + table.stride * row, static_cast<size_t>(table.size));
  banks.IncMdcAliasCount();
  events_.Send(kEvChannelAdded);
  events_.Send(kEvRefreshBankHeader);
}

void indMain::DeleteAliasAt(int row) {
  datChBank banks(&working_, &initial_);
  const int count = banks.MdcAliasCount();
  // With count 3 and row 1, record 2 moves down to record 1 (12 bytes at stride 12). The freed
  // last record gets the initial image's bytes, so unused slots match the default.
  if (row < 0 || row >= count) return;
  const datChRegion& table = datChKindOf(datChKind::kMdcAlias).regions[0];
  uint8_t* at = working_.Data() + table.base + table.stride * row;
  std::memmove(at, at + table.stride, static_cast<size_t>(table.stride * (count - row - 1)));
  const int last = table.base + table.stride * (count - 1);
  std::memcpy(working_.Data() + last, initial_.Data() + last, static_cast<size_t>(table.size));
  banks.DecMdcAliasCount();
  events_.Send(kEvChannelRemoved);
  events_.Send(kEvRefreshBankHeader);
  events_.Send(kEvRefreshRowsFrom, 0, row);
}

void indMain::RememberFile(const std::string& path) {
  // The folder becomes the dialogs' starting folder and the stored current directory, and the full
  // path also joins the recent list.
  workingFolder_ = FolderOf(path);
  environ_.Set(indSetting::CurrentDirectory, workingFolder_);
  fileName_ = path;
  environ_.AddRecent(path);
}

void indMain::NewClone() {
  // Cancel on the save question leaves everything as it was.
  if (AskSaveChanges() == kAnswerCancel) return;
  ResetImagesFromInitial();
  fileName_.clear();
  TakeSavedState();
  view_->CloseSheet();
  for (int bank = 0; bank < 8; ++bank) {
    // Names are up to 8 bytes with no terminator, hence strnlen. Trailing spaces are trimmed, so
    // bank 0 named "AB      " is labelled "1: AB".
    const char* name =
        reinterpret_cast<const char*>(working_.Data() + cmcImageMap::kBankNames + cmcImageMap::kBankNameSize * bank);
    std::string label = std::to_string(bank + 1) + ": " + std::string(name, strnlen(name, 8));
    while (!label.empty() && label.back() == ' ') label.pop_back();
    events_.PostText(kEvRelabelBank, 0, bank, label);
  }
  adjustDataPresent_ = false;
  view_->RebuildTree();
  events_.Send(kEvFilterTree);
  events_.Send(kEvNewImage);
}

// Returns true when nothing new was loaded, whether from a cancel or a failed open.
bool indMain::OpenFileDialog() {
  if (AskSaveChanges() == kAnswerCancel) return true;
  events_.Send(kEvCommitEdit);
  cmcFileDialog dialog;
  dialog.defaultExtension = overlay_.GetLine("GI_Sys_Dialog_FOpen", 0);
  dialog.filter = overlay_.GetLine("GI_Sys_Dialog_FOpen", 1);
  dialog.folder = workingFolder_;
  // The backups clone writes keep, ready to be opened and written back.
  if (backups_ && backups_->MakeFolder()) dialog.places.push_back(backups_->Folder());
  const auto path = prompts_.AskFilePath(dialog);
  if (!path) return true;
  return OpenCloneFile(*path, false);
}

// The file is read into a scratch image, so a rejected file leaves the working images untouched.
// Header, newer-data and coverage checks run in that order, and only the first failure is shown.
// Returns true on failure or cancel.
bool indMain::OpenCloneFile(const std::string& path, bool ask) {
  if (ask && AskSaveChanges() == kAnswerCancel) return true;
  view_->SetBusyCursor(true);
  cmcEeprom scratch;
  scratch.SetSize(kImageSize);
  cmcQclFile file(prompts_, overlay_);
  file.AttachImage(scratch);
  file.SetModelCodes(mainModel_, subCode_);
  file.SetModelCheck([this](int model, int sub, int& code) { return CheckModelCode(model, sub, code); });
  file.SetMapRevisionCheck(cmcModelCodes::CheckMapRevision);

  bool failed = true;
  lastFileError_ = file.Read(path, nullptr);
  if (lastFileError_ == cmcQclFile::kOk) {
    int code = cmcQclFile::kOk;
    if (CheckImageHeader(scratch, false) != 0)
      code = cmcQclFile::kDataError;
    else if (CheckNewerData(scratch))
      code = cmcQclFile::kNewerError;
    else
      code = file.CheckCoverage(MakeCloneRanges(3));
    lastFileError_ = code;
    if (code != cmcQclFile::kOk) {
      file.ShowFileError(code);
    } else {
      ResetImagesFromInitial();
      RememberFile(path);
      // After the reset, only the file's first kEepromSize bytes overwrite working and mirror.
      // AfterImageLoaded unpacks them and may change the model type before the saved state is
      // taken.
      working_.WriteBlock(0, scratch.Data(), cmcEeprom::kEepromSize);
      mirror_.WriteBlock(0, scratch.Data(), cmcEeprom::kEepromSize);
      AfterImageLoaded(working_);
      TakeSavedState();
      view_->CloseSheet();
      events_.Send(kEvFilterTree);
      events_.Send(kEvNewImage);
      failed = false;
    }
  }
  view_->SetBusyCursor(false);
  // Every open, whether it succeeds or fails, leaves adjustment mode.
  adjustDataPresent_ = false;
  // A file that was not taken leaves the user where they were.
  if (failed)
    view_->RebuildTreeKeepingSelection();
  else
    view_->RebuildTree();
  return failed;
}

// An untitled image goes through Save As. Returns true on failure or cancel.
bool indMain::SaveClone() { return fileName_.empty() ? SaveAsDialog() : SaveCloneFile(fileName_); }

bool indMain::SaveAsDialog() {
  cmcFileDialog dialog;
  dialog.save = true;
  dialog.defaultExtension = overlay_.GetLine("GI_Sys_Dialog_FOpen", 0);
  dialog.filter = overlay_.GetLine("GI_Sys_Dialog_FOpen", 1);
  dialog.folder = workingFolder_;
  dialog.fileName = FileNamePart();
  const auto path = prompts_.AskFilePath(dialog);
  if (!path) return true;
  return SaveCloneFile(*path);
}

bool indMain::SaveCloneFile(const std::string& path) {
  events_.Send(kEvCommitEdit);
  // The working image itself is prepared for saving before the kind-2 ranges are written. Only a
  // successful write updates the file name and the saved state.
  PrepareImage(working_, kPrepareSave);
  view_->SetBusyCursor(true);
  cmcQclFile file(prompts_, overlay_);
  file.AttachImage(working_);
  file.SetModelCodes(mainModel_, subCode_);
  file.SetComment(cmcQclFile::MakeSaveComment(working_));
  file.SetMapRevision(1);
  lastFileError_ = file.Write(path, MakeCloneRanges(2));
  const bool failed = lastFileError_ != cmcQclFile::kOk;
  if (!failed) {
    RememberFile(path);
    TakeSavedState();
  }
  view_->SetBusyCursor(false);
  return failed;
}

int indMain::AskSaveChanges() {
  events_.Send(kEvCommitEdit);
  // Nothing to save counts as Yes. A Yes whose save fails or is cancelled becomes kAnswerCancel,
  // so callers stop.
  if (!modified_) return kAnswerYes;
  const std::string text = cmcFormatOne(Text("GI_Mess_Confirm_WriteFile"), cmcQuoted(FileNamePart()));
  switch (prompts_.Ask(cmcPromptIcon::Warning, cmcPromptButtons::YesNoCancel, Text("GI_Sys_AppTitle"), text)) {
    case cmcPromptAnswer::Yes:
      if (fileName_.empty() ? SaveAsDialog() : SaveCloneFile(fileName_)) return kAnswerCancel;
      return kAnswerYes;
    case cmcPromptAnswer::No:
      return kAnswerNo;
    default:
      return kAnswerCancel;
  }
}

void indMain::ChangeModelType(int type, bool ask) {
  // Does nothing for the same type. With ask false, as after a load, only the initial image, the
  // setting and the tree change. With ask true the user confirms, may save, and the working images
  // reset to the new model's initial image, untitled.
  if (type == environ_.Get(indSetting::ModelType)) return;
  if (ask && prompts_.Ask(cmcPromptIcon::Warning, cmcPromptButtons::OkCancel, Text("GI_Sys_AppTitle"),
                          Text("GI_AppMess_ChangeModel")) != cmcPromptAnswer::Ok)
    return;
  // The change replaces the image: unsaved changes may be saved first, as on New.
  if (ask && AskSaveChanges() == kAnswerCancel) return;
  environ_.Set(indSetting::ModelType, type);
  LoadInitialImage(type);
  UnpackInitialImage(initial_);
  if (ask) {
    ResetImagesFromInitial();
    TakeSavedState();
    fileName_.clear();
    view_->RefreshCaption();
  }
  adjustDataPresent_ = false;
  view_->RebuildTree();
  events_.Send(kEvNewImage);
}

std::string indMain::FileNamePart() const {
  return fileName_.empty() ? Text("GI_AppInd_Untitled") : BaseName(fileName_);
}

std::string indMain::Caption() const { return FileNamePart() + " - " + Text("GI_Sys_AppTitle"); }

std::string indMain::Text(const char* key) const { return overlay_.GetText(key); }

int indMain::ModelType() const { return environ_.Get(indSetting::ModelType); }

cmcSheetDef::Model indMain::SheetModel() const {
  return {ModelType(), extendedMode_, makerReserveMode_, working_.GetByte(cmcImageMap::kSheetAccess)};
}

int indMain::ModelTypeOfFlags(uint8_t flags) {
  // Bits are tested in a fixed order, so flags 0x05 give 2 because 0x04 is checked before 0x01.
  // Flags with none of these bits give 0.
  if (flags & 0x04) return 2;
  if (flags & 0x01) return 0;
  if (flags & 0x02) return 1;
  if (flags & 0x20) return 3;
  return 0;
}

const char* indMain::NameSuffixOf(int modelType) {
  switch (modelType) {
    case 1:
      return "Pmr";
    case 2:
      return "PmrB";
    case 3:
      return "DPmr446";
    default:
      return "Lmr";
  }
}

// Model type 3 has seven banks, and every other type has eight.
int indMain::BankCountOf(int modelType) { return modelType == 3 ? 7 : 8; }

// ---- Clone exchanges with the radio ----

indMain::indMain(cmcGTex& overlay, indEnviron& environ, cmcEvMan& events, cmcPrompts& prompts, std::string exeDir,
                 std::string desktopDir, const CloneServices& clone)
    : indMain(overlay, environ, events, prompts, std::move(exeDir), std::move(desktopDir)) {
  // Delegation runs first, so a sequencer without a manager already exists. The manager is built
  // here, and the sequencer is remade with it at the end.
  cloneMan_ = std::make_unique<indCloneMan>(indCloneMan::Services{
      clone.clock, clone.timers, clone.devices, clone.waiter, overlay_, events_, prompts_, adjust_, working_});
  // The manager keeps copies of the line settings: it gets them now and at every change.
  auto passLine = [this](indSettingId) {
    // The setting id is ignored, so any listened change pushes all three values again.
    cloneMan_->SetComPort(environ_.Get(indSetting::ComPort));
    cloneMan_->SetComSpeedHigh(environ_.Get(indSetting::ComSpeedHigh));
    cloneMan_->SetClonePassword(environ_.Get(indSetting::ClonePassword));
  };
  passLine(indSettingId::ComPort);
  lineSettings_ =
      environ_.Listen({indSettingId::ComPort, indSettingId::ComSpeedHigh, indSettingId::ClonePassword}, passLine);
  cloneMan_->SetIdentityHook(&IdentityThunk, this);
  cloneMan_->SetPostReadHook(&PostReadThunk, this);
  cloneMan_->SetShippedRule(indDataFolder::UdevRule(exeDir_));
  // An empty backup folder in the services means the default folder.
  backups_ = std::make_unique<indCloneBackups>(
      clone.backupFolder.empty() ? indCloneBackups::DefaultFolder() : clone.backupFolder, overlay_);
  safeWrite_ = std::make_unique<indSafeWrite>(*this, *cloneMan_, *backups_, overlay_, prompts_);
  MakeSequencer();
  cloneClock_ = &clone.clock;
}

// The manager stores plain function pointers with a context, so each thunk casts the context back
// to this object and picks the handler; the write thunks differ only in the phase they pass.
void indMain::IdentityThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnIdentity(r); }
void indMain::PostReadThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnPostRead(r); }
void indMain::InfoDoneThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnCloneInfoDone(r); }
void indMain::ReadReadyThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnCloneReadReady(r); }
void indMain::ReadDoneThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnCloneReadDone(r); }
void indMain::WriteReadyThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnCloneWriteReady(r, 1); }
void indMain::WriteSecondThunk(void* self, dst_CDrv_Result& r) { static_cast<indMain*>(self)->OnCloneWriteReady(r, 2); }

void indMain::OnIdentity(dst_CDrv_Result& r) {
  // Runs during the manager's identification, and rewriting r.code refuses the exchange. A
  // successful operation other than information gets its code set to the operation minus 1.
  if (r.code != dst_CDrv_Result::kSuccess) return;
  if (r.operation != dst_CDrv_Result::kInformation) {
    r.code = static_cast<uint8_t>(r.operation - 1);
    return;
  }
  const bool isAlt1 = altModel1_ != 0 && r.modelCode == altModel1_;
  const bool isAlt2 = altModel2_ != 0 && r.modelCode == altModel2_;
  if (r.modelCode != mainModel_ && !isAlt1 && !isAlt2) {
    r.code = indCloneMan::kIdentityRefused;
    return;
  }
  // The model and sub codes are kept high byte first, so model code 0x1234 gives bytes 0x12, 0x34.
  identityBytes_ = {static_cast<uint8_t>(r.modelCode >> 8), static_cast<uint8_t>(r.modelCode),
                    static_cast<uint8_t>(r.subCode >> 8), static_cast<uint8_t>(r.subCode)};
  alt1Seen_ = isAlt1;
  alt2Seen_ = isAlt2;
  identityKnown_ = true;
  // Maker reserve mode serves radios of any variant.
  const int subLow = r.subCode & 0xFF;
  // Outside maker reserve mode, a nonzero low sub-code byte must equal the program's own; 0 is
  // accepted.
  if (!makerReserveMode_ && subLow != 0 && subLow != (subCode_ & 0xFF)) {
    r.code = indCloneMan::kIdentityRefused;
    return;
  }
  // The information block must be exactly kSize long and must start with its own length.
  if (r.information.GetLength() != cmcRadioInfoMap::kSize || r.information.Data()[0] != cmcRadioInfoMap::kSize) {
    r.code = indCloneMan::kIdentityRefused;
    return;
  }
  std::memcpy(radioInfo_.data(), r.information.Data(), cmcRadioInfoMap::kSize);
  // A radio data revision above 1 is reported as a newer radio.
  if (radioInfo_[cmcRadioInfoMap::kDataRevision] > 1) r.code = indCloneMan::kNewerRadio;
}

void indMain::OnPostRead(dst_CDrv_Result& r) {
  // A finished read is checked strictly and then for newer data, and the first failure replaces
  // the success code.
  if (r.code != dst_CDrv_Result::kSuccess || r.operation != dst_CDrv_Result::kRead) return;
  if (CheckImageHeader(r.image, true) != 0)
    r.code = indCloneMan::kContentCheckFailed;
  else if (CheckNewerData(r.image))
    r.code = indCloneMan::kNewerData;
}

// With any alternate model configured the expected model passed is 0; otherwise it is the main
// model.
void indMain::SetExpectedModel() { cloneMan_->SetModelCodes(altModel1_ != 0 || altModel2_ != 0 ? 0 : mainModel_, 0); }

// Always returns false, so callers can return ErrorBox(...) as their refusal.
bool indMain::ErrorBox(const char* key) {
  prompts_.Show(cmcPromptIcon::Error, Text("GI_Sys_AppTitle"), Text(key));
  return false;
}

bool indMain::Confirm(const char* key) {
  return prompts_.Ask(cmcPromptIcon::Warning, cmcPromptButtons::OkCancel, Text("GI_Sys_AppTitle"), Text(key)) ==
         cmcPromptAnswer::Ok;
}

// The failure code, or kCloneCancelled, goes to cloneOutcome_, so callers only need to return.
bool indMain::IdentifiedAndIdle(const dst_CDrv_Result& r) {
  if (r.code != dst_CDrv_Result::kSuccess) {
    cloneOutcome_ = r.code;
    return false;
  }
  // Another exchange began meanwhile; this command gives way to it.
  if (cloneMan_->IsBusy()) {
    cloneOutcome_ = kCloneCancelled;
    return false;
  }
  return true;
}

void indMain::CloneInfo() {
  // Does nothing without a manager or while it is busy. Otherwise the outcome stays kCloneRunning
  // until the callback sets it.
  if (!cloneMan_ || cloneMan_->IsBusy()) return;
  cloneOutcome_ = kCloneRunning;
  SetExpectedModel();
  cloneMan_->Identify(&InfoDoneThunk, this);
}

void indMain::OnCloneInfoDone(dst_CDrv_Result& r) {
  if (closing_) return;
  cloneOutcome_ = r.code;
  if (r.code == dst_CDrv_Result::kSuccess) view_->ShowCloneInfo("GI_Sheet_CloneInfo", Text("GI_Sys_AppTitle"));
}

bool indMain::AllowAdjustRead() {
  // An empty adjust mode code grants access for the rest of the run. Otherwise a correct entry is
  // remembered, and a wrong or cancelled one sets the permission back to false.
  if (environ_.Get(indSetting::AdjustModeCode).empty()) adjustReadAllowed_ = true;
  if (adjustReadAllowed_) return true;
  bool matched = false;
  if (adjustPasswordDialog_) {
    matched = adjustPasswordDialog_();
  } else if (const auto text = prompts_.AskText(Text("GI_AppInd_Opt_AdjReadPwd_Caption"),
                                                Text("GI_AppInd_Opt_AdjReadPwd_Notice"), true)) {
    // One try, as in the dialog: a wrong entry closes it with the error.
    matched = indPasswordRules::AdjustAccepted(*text, environ_.Get(indSetting::AdjustModeCode));
    if (!matched) ErrorBox(indPasswordRules::kAdjustErrorKey);
  }
  if (matched) events_.Post(kEvRefreshLiveCells);
  adjustReadAllowed_ = matched;
  return matched;
}

bool indMain::ShowClonePasswordDialog() {
  std::optional<std::string> accepted;
  if (clonePasswordDialog_) {
    accepted = clonePasswordDialog_();
  } else {
    // The loop asks again after each refusal and ends on cancel. The raise event below is sent
    // either way, and the result is true only for an accepted password.
    for (;;) {
      const auto text =
          prompts_.AskText(Text("GI_AppInd_Opt_ClonePwd_Caption"), Text("GI_AppInd_Opt_ClonePwd_Notice"), true);
      if (!text) break;
      const char* refusal = indPasswordRules::RefuseClonePassword(*text);
      if (!refusal) {
        accepted = text;
        break;
      }
      // A refused entry keeps the dialog open.
      ErrorBox(refusal);
    }
  }
  if (accepted) {
    environ_.Set(indSetting::ClonePassword, *accepted);
    if (cloneMan_) cloneMan_->SetSendPassword(true);
  }
  events_.Send(kEvMchWinRaise);
  return accepted.has_value();
}

void indMain::CloneRead() {
  if (!cloneMan_) return;
  // Cleared here so that a plain read never continues an adjustment.
  adjustReadPending_ = false;
  if (AskSaveChanges() == kAnswerCancel) {
    cloneOutcome_ = kCloneCancelled;
    return;
  }
  StartRead();
}

void indMain::StartRead() {
  if (cloneMan_->IsBusy()) return;
  cloneOutcome_ = kCloneRunning;
  SetExpectedModel();
  cloneMan_->Identify(&ReadReadyThunk, this);
}

int indMain::RadioReadEnd() const {
  // Four hex digits come from the radio information, and any other character gives -1. "1A3F"
  // gives 0x1A3F, rounded down to 0x1A30 plus 15, which is 0x1A3F; "1A30" gives the same end.
  int highest = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = radioInfo_[cmcRadioInfoMap::kHighest + i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return -1;
    highest = highest << 4 | digit;
  }
  const int end = (highest & ~0xF) + 15;
  // Memory above the exchanged area is not this program's to read.
  return end <= addressTop_ ? end : -1;
}

void indMain::OnCloneReadReady(dst_CDrv_Result& r) {
  if (closing_) return;
  // Reached when identification for a read completes. If the read did not start, a waiting
  // adjustment is dropped.
  if (ReadAfterIdentification(r)) return;
  // An adjustment read that waited for this read does not go on.
  if (adjustReadPending_ && adjust_.state == indAdjustSequencer::kReadPending) adjust_.state = 0;
  adjustReadPending_ = false;
}

bool indMain::ReadAfterIdentification(dst_CDrv_Result& r) {
  if (!IdentifiedAndIdle(r)) return false;
  const uint8_t flags = radioInfo_[cmcRadioInfoMap::kFlags];
  // A password is asked only when the radio sets the password flag without the not-enforced flag,
  // and a cancel ends the read.
  if ((flags & cmcRadioInfoMap::kFlagPassword) && !(flags & cmcRadioInfoMap::kFlagNotEnforced) &&
      !ShowClonePasswordDialog()) {
    cloneOutcome_ = kCloneCancelled;
    return false;
  }
  const int end = RadioReadEnd();
  if (end < 0) {
    cloneMan_->ShowCloneError(indCloneMan::kIdentityRefused);
    cloneOutcome_ = indCloneMan::kIdentityRefused;
    return false;
  }
  const cmcAddressRanges kind1 = MakeCloneRanges(1);
  // The read runs from the start of kind 1 up to the end the radio reported.
  cloneRanges_ = cmcAddressRanges{{kind1[0].start, end}};
  cloneMan_->SetImageSize(kImageSize);
  // The start time is kept for the duration shown in the status report.
  readStartMs_ = cloneClock_->NowMs();
  return cloneMan_->Read(&cloneRanges_, &ReadDoneThunk, this);
}

void indMain::OnCloneReadDone(dst_CDrv_Result& r) {
  if (closing_) return;
  cloneOutcome_ = r.code;
  // The adjustment flag is read and cleared before the success check, so a failed read drops it
  // too. previousType is kept to report a model change.
  const bool adjusting = adjustReadPending_;
  adjustReadPending_ = false;
  if (r.code != dst_CDrv_Result::kSuccess) return;
  const int previousType = ModelType();
  ResetImagesFromInitial();
  working_.WriteBlock(0, r.image.Data(), cmcEeprom::kEepromSize);
  mirror_.WriteBlock(0, r.image.Data(), cmcEeprom::kEepromSize);
  AfterImageLoaded(working_);
  fileName_.clear();
  // A radio read has no file and counts as modified at once.
  SetModified(true);
  if (adjusting) ContinueAdjustRead();
  view_->CloseSheet();
  events_.Send(kEvFilterTree);
  ReportCloneRead(previousType, cloneClock_->NowMs() - readStartMs_);
}

void indMain::ReportCloneRead(int previousType, uint32_t elapsedMs) {
  int bytes = 0;
  // Ranges are inclusive, so 0x0000 to 0x1A3F counts 6720 bytes. The formats are filled with the
  // model name, the byte count and the seconds, so 2300 ms shows as "2.3".
  for (int i = 0; i < cloneRanges_.Count(); ++i) bytes += cloneRanges_[i].end - cloneRanges_[i].start + 1;
  const auto name = [this](int type) { return overlay_.GetLine("GI_AppInd_ModelName", type); };
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", elapsedMs / 1000.0);
  // The formats' "%s" are filled one after the other.
  std::string text = Text("GI_Mess_CloneRead_Done");
  for (const std::string& part : {name(ModelType()), std::to_string(bytes), std::string(seconds)})
    text = cmcFormatOne(text, part);
  if (ModelType() != previousType)
    text +=
        " " + cmcFormatOne(cmcFormatOne(Text("GI_Mess_CloneRead_ModelChanged"), name(previousType)), name(ModelType()));
  events_.SendText(kEvStatusText, kClWindowText, kStatusBackground, text);
}

bool indMain::CheckImageForWrite() {
  // Each refusal shows its error and returns false: no channel in use, a start channel out of
  // range, unused or an emergency preset, or errors reported by the warning counter.
  if (datChBank(&working_).UsedInRange(0, cmcImageMap::kChannelSlots - 1) <= 0)
    return ErrorBox("GI_AppMess_CloneErr_NoActualCh");
  const int start = working_.GetByte(cmcImageMap::kStartChannel);
  bool startValid = start < cmcImageMap::kChannelSlots;
  if (startValid) {
    datCh channel(&working_);
    channel.Load(datChKind::ChannelKindOf(ModelType()), start);
    startValid = channel.inUse && !channel.IsPmrEmergencyPreset();
  }
  if (!startValid) return ErrorBox("GI_AppMess_CloneErr_InvalidStartCh");
  if (warningErrorCount_ && warningErrorCount_() > 0) return ErrorBox("GI_Mess_DataError");
  return true;
}

void indMain::StartCloneWrite() {
  if (!cloneMan_) return;
  // A failed check sets kCloneRefused, while a busy manager leaves the outcome unchanged.
  if (!CheckImageForWrite()) {
    cloneOutcome_ = kCloneRefused;
    return;
  }
  events_.Send(kEvCommitEdit);
  if (cloneMan_->IsBusy()) return;
  cloneOutcome_ = kCloneRunning;
  SetExpectedModel();
  cloneMan_->Identify(&WriteReadyThunk, this);
}

// Phase 1 asks the confirmations and identifies the radio again. Phase 2 runs on that second
// identification and builds the write job from fresh radio information.
void indMain::OnCloneWriteReady(dst_CDrv_Result& r, int phase) {
  if (closing_) return;
  if (!IdentifiedAndIdle(r)) return;
  if (phase == 1) {
    const bool confirmed =
        (!makerReserveMode_ || Confirm("GI_Mess_Maker_Caution")) &&
        (working_.GetByte(cmcImageMap::kClonePassword) == 0 || Confirm("GI_Mess_Confirm_CloneWriteClonePass")) &&
        Confirm("GI_Mess_Confirm_CloneWrite");
    if (!confirmed) {
      cloneOutcome_ = kCloneCancelled;
      return;
    }
    // The radio may have been swapped while the questions were open.
    cloneMan_->Identify(&WriteSecondThunk, this);
    return;
  }
  // In phase 2, a radio with the password flag set needs an accepted password before anything is
  // written.
  if ((radioInfo_[cmcRadioInfoMap::kFlags] & cmcRadioInfoMap::kFlagPassword) && !ShowClonePasswordDialog()) {
    cloneOutcome_ = kCloneCancelled;
    return;
  }
  indSafeWrite::Job job;
  job.image.Assign(working_);
  cloneMan_->SetImageSize(kImageSize);
  const cmcAddressRanges ranges = MakeCloneRanges(makerReserveMode_ ? 1 : 0);
  PrepareImage(job.image, kPrepareWrite);
  // Whole 128-byte blocks up to the end of the packed data, never past the exchanged area.
  const int end = std::min((job.image.GetWord(cmcImageMap::kPackedEnd) & ~0x7F) + 127, addressTop_);
  // Only the job's copy takes the radio's data revision, and working_ keeps its own.
  job.image.SetByte(cmcImageMap::kHeaderDataRevision, radioInfo_[cmcRadioInfoMap::kDataRevision]);
  cloneRanges_ = cmcAddressRanges{{ranges[0].start, end}};
  job.writeRanges = cloneRanges_;
  job.backup = environ_.Get(indSetting::BackupBeforeWrite) != 0;
  job.verify = environ_.Get(indSetting::VerifyWrite) != 0;
  job.modelCheck = writeModelCheck_;
  // A read range is built only when backup, verify or model check will read the radio back.
  if (job.backup || job.verify || job.modelCheck) {
    // What the radio sends when read, as a clone read asks for it.
    const int readEnd = RadioReadEnd();
    if (readEnd < 0) {
      cloneMan_->ShowCloneError(indCloneMan::kIdentityRefused);
      cloneOutcome_ = indCloneMan::kIdentityRefused;
      return;
    }
    job.readRanges = cmcAddressRanges{{MakeCloneRanges(1)[0].start, readEnd}};
  }
  job.serial.assign(reinterpret_cast<const char*>(radioInfo_.data()) + cmcRadioInfoMap::kSerial,
                    cmcRadioInfoMap::kSerialLength);
  job.dataModelType = ModelType();
  job.password = cloneMan_->SendPassword();
  // The job is moved into the safe write, and its outcome arrives in OnCloneWriteDone.
  safeWrite_->Start(std::move(job), [this](int outcome) { OnCloneWriteDone(outcome); });
}

std::string indMain::LastBackup() const { return safeWrite_ ? safeWrite_->BackupPath() : std::string(); }

void indMain::OnCloneWriteDone(int outcome) {
  // The outcome is recorded unless the object is closing. Only success closes the sheet and shows
  // the message.
  if (closing_) return;
  cloneOutcome_ = outcome;
  if (outcome != dst_CDrv_Result::kSuccess) return;
  view_->CloseSheet();
  prompts_.Show(cmcPromptIcon::Information, Text("GI_Sys_AppTitle"), Text("GI_Mess_CloneWrite_Succeeded"));
}

// ---- Adjustment ----

void indMain::AdjustRead() {
  if (!cloneMan_) return;
  // Each gate returns quietly: no manager, a cancelled save, a refused password, a declined
  // caution or a busy manager.
  if (AskSaveChanges() == kAnswerCancel) return;
  if (!AllowAdjustRead()) return;
  if (!Confirm("GI_Mess_Adjust_Caution") || cloneMan_->IsBusy()) return;
  adjust_.state = indAdjustSequencer::kReadPending;
  // Factory adjust mode enters adjustment at once, without reading the radio.
  if (factoryAdjustMode_) {
    ContinueAdjustRead();
    return;
  }
  // The radio's data first: the read continues the adjustment when it succeeds.
  adjustReadPending_ = true;
  StartRead();
  // Any outcome other than kCloneRunning means no read began, so the pending adjustment is undone.
  if (cloneOutcome_ != kCloneRunning) {
    adjustReadPending_ = false;
    adjust_.state = 0;
  }
}

void indMain::ContinueAdjustRead() {
  // Proceeds only from kReadPending, so a read that finishes after the adjustment was dropped does
  // nothing here.
  if (adjust_.state != indAdjustSequencer::kReadPending) return;
  sequencer_->EnterAdjustment();
  adjustDataPresent_ = true;
  view_->RebuildTree();
}

// The listing compares the last snapshot with the current working image.
std::string indMain::TakeCompareListing() { return cmcImageCompare::TakeListing(compare_, working_); }

void indMain::OpenAdWindow() {
  // The same event toggles the window: it closes it when open and opens it otherwise.
  if (adWindowOpen_)
    events_.SendText(kEvAdWinClose, kAdWindowSheet);
  else
    view_->OpenAdWindow(kAdWindowSheet, Text("GI_Sys_AppTitle"));
}

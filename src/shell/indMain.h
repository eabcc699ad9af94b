#pragma once
// The model controller's document side: it owns the radio images (working, radio
// mirror, saved state, initial, compare snapshot), the current file and the model
// type, checks images and clone files against this radio family, and runs New, Open,
// Save and the change of model type, and opens and closes channel and alias slots when
// the block operations ask; made with a clone manager, it also runs clone information,
// read and write with the radio. Windows reach it through indMainView; the user is
// reached only through the prompt seam.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adjust/indAdjustProcedures.h"
#include "adjust/indAdjustSequencer.h"
#include "adjust/indProcedureCells.h"
#include "channel/datClipCh.h"
#include "clone/dst_AdjustState.h"
#include "image/cmcAddressRanges.h"
#include "image/cmcEeprom.h"
#include "image/cmcRadioInfoMap.h"
#include "sheet/cmcSheetDef.h"
#include "shell/indEnviron.h"

class cmcClock;
class cmcEvMan;
struct cmcEvent;
class cmcGTex;
class cmcPrompts;
class cmcSerialFactory;
class cmcTimerHost;
class cmcWaiter;
class indCloneBackups;
class indCloneMan;
class indSafeWrite;
struct dst_CDrv_Result;

// What the controller asks of the windows around it; every call may be ignored.
class indMainView {
 public:
  virtual ~indMainView() = default;
  virtual void RefreshCaption() {}
  virtual void CloseSheet() {}
  virtual void RebuildTree() {}
  // As RebuildTree, the node selected before selected again when the tree still has it.
  virtual void RebuildTreeKeepingSelection() { RebuildTree(); }
  virtual void SetBusyCursor(bool) {}
  // Opens the information window on an overlay sheet after a clone information.
  virtual void ShowCloneInfo(const std::string& /*sheet*/, const std::string& /*caption*/) {}
  // A clone write kept the radio's memory in this backup file before writing.
  virtual void BackupKept(const std::string& /*path*/) {}
  // A clone write is about to ask whether to change the radio's model type, which the
  // statement says (the question itself goes through the prompts).
  virtual void ModelTypeChanges(const std::string& /*statement*/) {}
  // Opens the A/D window on its overlay sheet.
  virtual void OpenAdWindow(const std::string& /*sheet*/, const std::string& /*caption*/) {}
  // The diagnostic windows (events 5, 6 and 7): the free text window, the EEPROM view
  // on its overlay sheet, and the compare window showing the listing given.
  virtual void OpenDebugWindow() {}
  virtual void OpenEeDebugWindow(const std::string& /*sheet*/, const std::string& /*caption*/) {}
  virtual void OpenCompareWindow(const std::string& /*listing*/) {}
};

class indMain {
 public:
  static constexpr int kImageSize = cmcEeprom::kImageSize;
  static constexpr int kAddressTop = cmcEeprom::kEepromSize - 1;

  // Purposes of PrepareImage.
  static constexpr int kPrepareLoaded = 0;
  static constexpr int kPrepareSave = 1;
  static constexpr int kPrepareWrite = 2;

  // Answers of AskSaveChanges.
  static constexpr int kAnswerYes = 6;
  static constexpr int kAnswerNo = 7;
  static constexpr int kAnswerCancel = 2;

  // exeDir ends with "/"; desktopDir is the working folder when none is stored.
  indMain(cmcGTex& overlay, indEnviron& environ, cmcEvMan& events, cmcPrompts& prompts, std::string exeDir,
          std::string desktopDir);
  ~indMain();
  indMain(const indMain&) = delete;
  indMain& operator=(const indMain&) = delete;

  void SetView(indMainView* view) { view_ = view ? view : &noView_; }
  indMainView& View() { return *view_; }

  // Loads the model's initial image and makes it the working document (start-up).
  void StartUp();

  // Identity of the radio family and of the last radio seen.
  void ResetCloneIdentity();
  // Accepts a model code and sub-code of a file or radio; error receives 3 or 4 otherwise.
  bool CheckModelCode(int model, int subCode, int& error);
  // 0 when the image carries this family's header (strict: also the maker markers).
  int CheckImageHeader(const cmcEeprom& image, bool strict) const;
  // True when the image holds data newer than this program may accept.
  bool CheckNewerData(const cmcEeprom& image) const;
  cmcAddressRanges MakeCloneRanges(int kind) const;

  // Unpacks a loaded image, takes the model type from it and prepares it.
  void AfterImageLoaded(cmcEeprom& image);
  void PrepareImage(cmcEeprom& image, int purpose);

  // Reads the model type's initial clone file into the initial image; fatal on failure.
  void LoadInitialImage(int modelType);

  // Document operations. Those returning bool return true on failure or cancel.
  void NewClone();
  bool OpenFileDialog();
  bool OpenCloneFile(const std::string& path, bool ask);
  bool SaveClone();
  bool SaveAsDialog();
  bool SaveCloneFile(const std::string& path);
  int AskSaveChanges();
  void ChangeModelType(int type, bool ask);
  void MarkModifiedIfChanged();
  void SetModified(bool modified);
  // Brings the memory use words the budget compares against (0x210, 0x216) up to date
  // by packing the working image: the packed area is rebuilt from the fixed layout.
  void RecomputeMemory();

  // The caption: file name part (or the overlay's "Untitled"), " - ", the application title.
  std::string Caption() const;

  int ModelType() const;
  // The model type the memory read from a radio holds, as a read would take it; -1 when
  // the memory fails the header check (no data of this family).
  int RadioModelType(const cmcEeprom& read) const;
  // A model type's name as the tree shows it, without its parentheses.
  std::string ModelName(int type) const;
  // What the sheets' model conditions test: the model type, the modes, the access byte.
  cmcSheetDef::Model SheetModel() const;
  // The model type the flags byte at 41179 of an unpacked image names.
  static int ModelTypeOfFlags(uint8_t flags);
  // The name suffix and the bank count of the model type (its channel record kind:
  // datChKind::ChannelKindOf).
  static const char* NameSuffixOf(int modelType);
  static int BankCountOf(int modelType);

  // The clone file result code of the last open or save (0 when it succeeded).
  int LastFileError() const { return lastFileError_; }
  bool IsModified() const { return modified_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& WorkingFolder() const { return workingFolder_; }
  // The current file's name without its folder; "Untitled" without one.
  std::string FileNamePart() const;
  bool Alternate1Seen() const { return alt1Seen_; }
  bool Alternate2Seen() const { return alt2Seen_; }
  bool IdentityKnown() const { return identityKnown_; }
  void SetIdentityKnown(bool known) { identityKnown_ = known; }
  void ClearIdentityFlags();

  cmcEeprom& Working() { return working_; }
  cmcEeprom& Mirror() { return mirror_; }
  cmcEeprom& SavedState() { return savedState_; }
  cmcEeprom& Initial() { return initial_; }
  cmcEeprom& CompareSnapshot() { return compare_; }
  // What the working image changed since the compare snapshot, one line per byte
  // (cmcImageCompare); the snapshot is renewed.
  std::string TakeCompareListing();
  const cmcEeprom& Working() const { return working_; }
  // The program's channel clipboard.
  datClipCh& Clipboard() { return clipboard_; }

  // The modes the sheets, the tree and the menus follow (start-up options, the
  // command-line tool's --maker).
  bool MakerReserveMode() const { return makerReserveMode_; }
  void SetMakerReserveMode(bool on) { makerReserveMode_ = on; }
  bool FactoryAdjustMode() const { return factoryAdjustMode_; }
  void SetFactoryAdjustMode(bool on) { factoryAdjustMode_ = on; }
  bool ExtendedMode() const { return extendedMode_; }
  void SetExtendedMode(bool on) { extendedMode_ = on; }
  // Whether the image holds adjustment data of its own; New, Open and a model change
  // clear it.
  bool AdjustDataPresent() const { return adjustDataPresent_; }
  void SetAdjustDataPresent(bool present) { adjustDataPresent_ = present; }
  // An information box is open over the main window: the popup help stays on its page.
  bool SheetWindowOpen() const { return sheetWindowOpen_; }
  void SetSheetWindowOpen(bool open) { sheetWindowOpen_ = open; }
  // Raised while a block delete removes rows one by one.
  bool BulkDelete() const { return bulkDelete_; }
  void SetBulkDelete(bool on) { bulkDelete_ = on; }

  // ---- Clone exchanges with the radio ----

  // What the clone manager and its drivers run on; none of it is owned, all of it
  // outlives the controller.
  struct CloneServices {
    const cmcClock& clock;
    cmcTimerHost& timers;
    cmcSerialFactory& devices;
    cmcWaiter& waiter;
    // Where clone writes keep their backups; empty for the user's data folder
    // (indCloneBackups::DefaultFolder).
    std::string backupFolder = {};
  };
  // As the constructor above, and creates the clone manager with the controller's hooks.
  indMain(cmcGTex& overlay, indEnviron& environ, cmcEvMan& events, cmcPrompts& prompts, std::string exeDir,
          std::string desktopDir, const CloneServices& clone);

  // CloneOutcome: the clone command's exchanges still run; it ended at a Cancel (a
  // question or the password); clone write refused the image before any exchange.
  // Any other value is the result code of the exchange that ended it (0 success).
  static constexpr int kCloneRunning = -1;
  static constexpr int kCloneCancelled = 1;
  static constexpr int kCloneRefused = 20;
  // A clone write's backup could not be saved (nothing was written); the radio's
  // memory read back after a write differs from the data written.
  static constexpr int kCloneBackupNotSaved = 21;
  static constexpr int kCloneVerifyFailed = 22;

  // A clone write reads the radio first and asks before changing its model type; off
  // only on the command line's --no-model-check. The backup and the verification follow
  // settings (indSetting::BackupBeforeWrite, VerifyWrite).
  bool WriteModelCheck() const { return writeModelCheck_; }
  void SetWriteModelCheck(bool on) { writeModelCheck_ = on; }

  // The clone manager; nullptr when the controller was made without one.
  indCloneMan* CloneMan() { return cloneMan_.get(); }

  // The three clone commands. Each does nothing while an exchange runs.
  void CloneInfo();
  void CloneRead();
  void StartCloneWrite();
  // Completions of the identifications that precede a read and a write (phase 1 and 2).
  void OnCloneReadReady(dst_CDrv_Result& result);
  void OnCloneWriteReady(dst_CDrv_Result& result, int phase);
  // The hooks the clone manager runs on every identification and every finished exchange.
  void OnIdentity(dst_CDrv_Result& result);
  void OnPostRead(dst_CDrv_Result& result);
  // Asks for the radio's clone password; true when one of 1 to 16 characters was given.
  bool ShowClonePasswordDialog();
  // The windows' clone password dialog, which refuses entries itself: the accepted
  // password, nothing when cancelled. Without one the prompts ask for it.
  void SetClonePasswordDialog(std::function<std::optional<std::string>()> dialog) {
    clonePasswordDialog_ = std::move(dialog);
  }
  // The warning checks' error count, asked before a clone write (none by default).
  void SetWarningErrorCount(std::function<int()> count) { warningErrorCount_ = std::move(count); }
  // Whether adjustment reads may run: at once when no "AdjustMode" code is configured;
  // otherwise asks for the adjustment password until it has been accepted once, and
  // posts event 13 when it is.
  bool AllowAdjustRead();
  bool AdjustReadAllowed() const { return adjustReadAllowed_; }
  // The windows' adjustment password dialog: true when the entry matched the code.
  // Without one the prompts ask for it.
  void SetAdjustPasswordDialog(std::function<bool()> dialog) { adjustPasswordDialog_ = std::move(dialog); }

  int CloneOutcome() const { return cloneOutcome_; }
  // The radio's last accepted answer: model code and sub-code, and its information record.
  const std::array<uint8_t, 4>& IdentityBytes() const { return identityBytes_; }
  const std::array<uint8_t, cmcRadioInfoMap::kSize>& RadioInfo() const { return radioInfo_; }
  // The ranges of the exchange in progress or last started.
  const cmcAddressRanges& CloneRanges() const { return cloneRanges_; }
  // The backups clone writes keep; nullptr without a clone manager.
  indCloneBackups* Backups() { return backups_.get(); }
  // The backup the last clone write kept; empty when it kept none.
  std::string LastBackup() const;
  dst_AdjustState& AdjustState() { return adjust_; }

  // ---- Adjustment ----

  // The overlay sheet of the A/D window, also the name of its placement.
  static constexpr const char* kAdWindowSheet = "GI_Sheet_Win_AD";
  // The overlay sheet of the EEPROM view.
  static constexpr const char* kEeDebugSheet = "GI_Sheet_EeDebugWin";

  // The adjustment read: asks, checks the adjustment password, shows the caution, then
  // (outside factory adjustment mode) reads the radio; the radio then enters
  // adjustment and the adjustment sheets appear.
  void AdjustRead();
  // Step 5 of the adjustment read, once the radio's data is in (or at once).
  void ContinueAdjustRead();
  // Opens the A/D window, or closes it when it is open (event 40).
  void OpenAdWindow();
  // The A/D window's life, told by the window.
  bool AdWindowOpen() const { return adWindowOpen_; }
  void SetAdWindowOpen(bool open) { adWindowOpen_ = open; }
  indAdjustSequencer& Sequencer() { return *sequencer_; }
  indAdjustProcedures& Procedures() { return *procedures_; }
  indProcedureCells& ProcedureCells() { return *procedureCells_; }

 private:
  // Events 26, 27, 30 and 31 of the block operations: sender the bank, argument the row;
  // events 5 to 8 of the diagnostic windows and the compare snapshot.
  void OnEvent(cmcEvent& event);
  void InsertChannelAt(int bank, int row);
  void DeleteChannelAt(int bank, int row);
  void InsertAliasAt(int row);
  void DeleteAliasAt(int row);
  // Makes a copy of the initial image, packed, the working and radio mirror images.
  void ResetImagesFromInitial();
  // The adjustment sequencer over the clone manager (none yet: nothing is sent).
  void MakeSequencer();
  void TakeSavedState();
  void RememberFile(const std::string& path);
  std::string Text(const char* key) const;
  // The status line after a successful clone read: the model type read, the bytes and
  // the time the exchange took, and the model type before when it changed.
  void ReportCloneRead(int previousType, uint32_t elapsedMs);
  bool IsNonZeroNumber(const std::string& text) const;

  cmcGTex& overlay_;
  indEnviron& environ_;
  cmcEvMan& events_;
  cmcPrompts& prompts_;
  std::string exeDir_;
  indMainView noView_;
  indMainView* view_ = &noView_;

  int addressTop_ = 0;
  int mainModel_ = 0;
  int altModel1_ = 0;
  int altModel2_ = 0;
  int subCode_ = 0;
  bool alt1Seen_ = false;
  bool alt2Seen_ = false;
  bool identityKnown_ = false;

  cmcEeprom working_;
  cmcEeprom mirror_;
  cmcEeprom savedState_;
  cmcEeprom initial_;
  cmcEeprom compare_;
  datClipCh clipboard_;
  std::string fileName_;
  std::string workingFolder_;
  bool modified_ = false;
  bool makerReserveMode_ = false;
  bool factoryAdjustMode_ = false;
  bool extendedMode_ = false;
  bool adjustDataPresent_ = false;
  bool sheetWindowOpen_ = false;
  bool bulkDelete_ = false;
  int lastFileError_ = 0;

  // Clone exchanges.
  static void IdentityThunk(void* self, dst_CDrv_Result& result);
  static void PostReadThunk(void* self, dst_CDrv_Result& result);
  static void InfoDoneThunk(void* self, dst_CDrv_Result& result);
  static void ReadReadyThunk(void* self, dst_CDrv_Result& result);
  static void ReadDoneThunk(void* self, dst_CDrv_Result& result);
  static void WriteReadyThunk(void* self, dst_CDrv_Result& result);
  static void WriteSecondThunk(void* self, dst_CDrv_Result& result);
  void OnCloneInfoDone(dst_CDrv_Result& result);
  // Clone read from its identification on (the questions before it are asked).
  void StartRead();
  // The read once the radio is identified; false when it does not start.
  bool ReadAfterIdentification(dst_CDrv_Result& result);
  void OnCloneReadDone(dst_CDrv_Result& result);
  void OnCloneWriteDone(int outcome);
  // An identification that succeeded while no other exchange runs; else the outcome is set.
  bool IdentifiedAndIdle(const dst_CDrv_Result& result);
  // Sets the model code the radio must answer with: any when alternates exist.
  void SetExpectedModel();
  // The first of the write's checks that fails shows its message; true when all pass.
  bool CheckImageForWrite();
  bool ErrorBox(const char* key);
  bool Confirm(const char* key);
  // The read's last address from the radio's highest address; -1 when unusable.
  int RadioReadEnd() const;

  dst_AdjustState adjust_;
  std::function<int()> warningErrorCount_;
  std::function<bool()> adjustPasswordDialog_;
  bool adjustReadAllowed_ = false;
  std::function<std::optional<std::string>()> clonePasswordDialog_;
  std::array<uint8_t, 4> identityBytes_{};
  std::array<uint8_t, cmcRadioInfoMap::kSize> radioInfo_{};
  cmcAddressRanges cloneRanges_;
  int cloneOutcome_ = 0;
  const cmcClock* cloneClock_ = nullptr;
  uint32_t readStartMs_ = 0;  // when the read's data exchange began
  bool closing_ = false;
  std::unique_ptr<indCloneBackups> backups_;
  // The adjustment read waits for the radio's data (outside factory adjustment mode).
  bool adjustReadPending_ = false;
  bool writeModelCheck_ = true;
  bool adWindowOpen_ = false;
  std::unique_ptr<indAdjustSequencer> sequencer_;
  std::unique_ptr<indAdjustProcedures> procedures_;
  std::unique_ptr<indProcedureCells> procedureCells_;
  // Last: destroyed first, while everything its hooks touch still exists.
  std::unique_ptr<indCloneMan> cloneMan_;
  indEnviron::Subscription lineSettings_;  // passes the line settings to cloneMan_
  std::unique_ptr<indSafeWrite> safeWrite_;
};

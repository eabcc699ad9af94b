/*
 * Runs a radio write as up to three chained asynchronous exchanges of the clone manager: an
 * optional read of the radio's memory (kept as a backup, used for the model-type check, or both),
 * the write, and an optional read-back compared byte by byte with the written data. Each Start*
 * step sets phase_, names the phase on the shared progress bar, sets the failure context and
 * issues the exchange with a static thunk and this as context. The matching On* handler either
 * starts the next step or calls Finish, which reports exactly one outcome to done_. Abandon turns
 * every later completion into a no-op.
 */
#include "shell/indSafeWrite.h"

#include <ctime>
#include <utility>

#include "clone/dst_CDrv_Result.h"
#include "clone/indCloneMan.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"
#include "runtime/cmcPrompts.h"
#include "shell/indCloneBackups.h"
#include "shell/indMain.h"

namespace {

// Title of every error and question shown by this write.
constexpr const char* kTitleKey = "GI_Sys_AppTitle";
// Lines: the backup, the read for the model check alone, the write, the verification;
// then the format "Step %1 of %2: %3".
constexpr const char* kPhaseKey = "GI_Clone_Phase";
// Line indices into kPhaseKey; kPhaseFormat selects the line holding the "Step %1 of %2: %3"
// pattern that PhaseName fills.
constexpr int kPhaseBackup = 0;
constexpr int kPhaseCheck = 1;
constexpr int kPhaseWrite = 2;
constexpr int kPhaseVerify = 3;
constexpr int kPhaseFormat = 4;
// Line 0: the difference; line 1: the backup's path; line 2: no backup kept.
constexpr const char* kVerifyFailedKey = "GI_Mess_CloneWrite_VerifyFailed";
constexpr const char* kBackupReadFailedKey = "GI_Mess_CloneWrite_BackupReadFailed";
constexpr const char* kBackupNotSavedKey = "GI_Mess_CloneWrite_BackupNotSaved";
constexpr const char* kVerifyReadFailedKey = "GI_Mess_CloneWrite_VerifyReadFailed";
// Line 0: what changes; line 1: the question.
constexpr const char* kModelTypeKey = "GI_Mess_Confirm_CloneWriteModelType";

// Sums inclusive ranges, so a range from 0x10 to 0x1F counts 16 bytes; no ranges give 0.
int Bytes(const cmcAddressRanges& ranges) {
  int total = 0;
  for (int i = 0; i < ranges.Count(); ++i) total += ranges[i].end - ranges[i].start + 1;
  return total;
}

// Four uppercase hex digits taken from bits 15 to 0 (the shift binds before the mask): 0x1A3 gives
// "0", "1", "A", "3", so "01A3". Higher bits are dropped.
std::string Hex4(int value) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[value >> shift & 15];
  return text;
}

}  // namespace

// Holds references only; every collaborator must outlive this object.
indSafeWrite::indSafeWrite(indMain& main, indCloneMan& man, indCloneBackups& backups, cmcGTex& overlay,
                           cmcPrompts& prompts)
    : main_(main), man_(man), backups_(backups), overlay_(overlay), prompts_(prompts) {}

// An abandoned write hears its last exchange end while the manager goes away: it
// touches nothing any more.
void indSafeWrite::BackupThunk(void* self, dst_CDrv_Result& r) {
  // self is the this passed to ReadRaw or Write, so the cast restores the object that issued the
  // exchange.
  auto* write = static_cast<indSafeWrite*>(self);
  if (!write->abandoned_) write->OnBackup(r);
}
void indSafeWrite::WriteThunk(void* self, dst_CDrv_Result& r) {
  auto* write = static_cast<indSafeWrite*>(self);
  if (!write->abandoned_) write->OnWrite(r);
}
void indSafeWrite::VerifyThunk(void* self, dst_CDrv_Result& r) {
  auto* write = static_cast<indSafeWrite*>(self);
  if (!write->abandoned_) write->OnVerify(r);
}

// Clearing done_ means no requester hears an outcome, and phase None makes Running() false.
void indSafeWrite::Abandon() {
  abandoned_ = true;
  done_ = nullptr;
  phase_ = Phase::None;
}

std::string indSafeWrite::Line(const char* key, int line) { return overlay_.GetLine(key, line); }

// Refuses before touching any state, so a running sequence keeps its job and callback.
bool indSafeWrite::Start(Job job, Done done) {
  if (man_.IsBusy() || Running()) return false;
  job_ = std::move(job);
  done_ = std::move(done);
  backupPath_.clear();
  // The model check needs the radio's memory as much as the backup does.
  const bool read = job_.backup || job_.modelCheck;
  const int readBytes = Bytes(job_.readRanges);
  // The read is counted twice when verify is on, since the read-back uses the same ranges: 1000
  // read bytes and 800 written with backup and verify give 2800, in 3 steps.
  total_ = (read ? readBytes : 0) + Bytes(job_.writeRanges) + (job_.verify ? readBytes : 0);
  steps_ = (read ? 1 : 0) + 1 + (job_.verify ? 1 : 0);
  step_ = 0;
  // One bar covers every phase; each exchange advances it towards total_.
  man_.BeginSequence(total_);
  if (read)
    StartBackup();
  else
    StartWrite();
  return true;
}

// Each call advances step_, so it must run once per phase in order; the braced list evaluates left
// to right, so the step is numbered before it is shown.
std::string indSafeWrite::PhaseName(int line) {
  const std::string values[] = {std::to_string(++step_), std::to_string(steps_), Line(kPhaseKey, line)};
  return cmcFillPlaceholders(Line(kPhaseKey, kPhaseFormat), values);
}

std::string indSafeWrite::BackupLine() {
  if (backupPath_.empty()) return Line(kVerifyFailedKey, 2);
  const std::string values[] = {backupPath_};
  return cmcFillPlaceholders(Line(kVerifyFailedKey, 1), values);
}

void indSafeWrite::ShowError(const std::string& text) { prompts_.Show(cmcPromptIcon::Error, Line(kTitleKey), text); }

void indSafeWrite::StartBackup() {
  phase_ = Phase::Backup;
  // The same read is named as the backup or, with backup off, as the model-check read.
  man_.SetPhase(PhaseName(job_.backup ? kPhaseBackup : kPhaseCheck));
  // No backup exists yet, so only the read-failure text is set.
  man_.SetFailureContext(Line(kBackupReadFailedKey), {});
  man_.SetSendPassword(job_.password);
  // An exchange that cannot start ends the sequence as cancelled, with nothing written.
  if (!man_.ReadRaw(job_.readRanges, &BackupThunk, this)) Finish(dst_CDrv_Result::kCancelled);
}

void indSafeWrite::OnBackup(dst_CDrv_Result& r) {
  if (r.code != dst_CDrv_Result::kSuccess) {
    // A failed read passes its own result code on, and nothing is written.
    Finish(r.code);
    return;
  }
  // A negative type marks memory the program does not recognise.
  const int radioType = main_.RadioModelType(r.image);
  if (job_.backup) {
    const indCloneBackups::Saved saved = backups_.Save(r.image, radioType, job_.serial, std::time(nullptr));
    if (!saved.problem.empty()) {
      // The bar is closed first so the error is not hidden; Finish then reports 21 without
      // writing.
      man_.EndSequence();
      ShowError(Line(kBackupNotSavedKey) + "\n\n" + saved.problem);
      Finish(kBackupNotSaved);
      return;
    }
    // Kept so that a later write or verify failure names this file.
    backupPath_ = saved.path;
    main_.View().BackupKept(backupPath_);
  }
  // Memory the program does not recognise has no model type to name; the write replaces it.
  if (job_.modelCheck && radioType >= 0 && radioType != job_.dataModelType) {
    const std::string values[] = {main_.ModelName(radioType), main_.ModelName(job_.dataModelType)};
    const std::string change = cmcFillPlaceholders(Line(kModelTypeKey, 0), values);
    main_.View().ModelTypeChanges(change);
    // The window would cover the question; the bar takes up where it left off.
    const int done = man_.SequenceDone();
    man_.EndSequence();
    if (prompts_.Ask(cmcPromptIcon::Warning, cmcPromptButtons::OkCancel, Line(kTitleKey),
                     change + " " + Line(kModelTypeKey, 1)) != cmcPromptAnswer::Ok) {
      Finish(dst_CDrv_Result::kCancelled);
      return;
    }
    // Resumes the bar at the bytes already read.
    man_.BeginSequence(total_, done);
  }
  StartWrite();
}

void indSafeWrite::StartWrite() {
  phase_ = Phase::Write;
  man_.SetPhase(PhaseName(kPhaseWrite));
  // From here on any failure message names the backup, or says none was kept.
  man_.SetFailureContext({}, BackupLine());
  man_.SetSendPassword(job_.password);
  if (!man_.Write(job_.image, job_.writeRanges, &WriteThunk, this)) Finish(dst_CDrv_Result::kCancelled);
}

void indSafeWrite::OnWrite(dst_CDrv_Result& r) {
  // A failure, or a success with verify off, ends here; success passes on as 0.
  if (r.code != dst_CDrv_Result::kSuccess || !job_.verify) {
    Finish(r.code);
    return;
  }
  StartVerify();
}

void indSafeWrite::StartVerify() {
  phase_ = Phase::Verify;
  man_.SetPhase(PhaseName(kPhaseVerify));
  man_.SetFailureContext(Line(kVerifyReadFailedKey), BackupLine());
  man_.SetSendPassword(job_.password);
  // Reads readRanges again; only writeRanges are compared.
  if (!man_.ReadRaw(job_.readRanges, &VerifyThunk, this)) Finish(dst_CDrv_Result::kCancelled);
}

void indSafeWrite::OnVerify(dst_CDrv_Result& r) {
  if (r.code != dst_CDrv_Result::kSuccess) {
    Finish(r.code);
    return;
  }
  const Difference difference = Compare(job_.image, job_.writeRanges, r);
  if (difference.count == 0) {
    Finish(dst_CDrv_Result::kSuccess);
    return;
  }
  // Closes the bar before the error, as in the backup path.
  man_.EndSequence();
  // For 3 differing bytes out of 800 written, first at 0x120, the message gets "3", "800" and
  // "0120".
  const std::string values[] = {std::to_string(difference.count), std::to_string(Bytes(job_.writeRanges)),
                                Hex4(difference.first)};
  ShowError(cmcFillPlaceholders(Line(kVerifyFailedKey, 0), values) + "\n\n" + BackupLine());
  Finish(kVerifyFailed);
}

indSafeWrite::Difference indSafeWrite::Compare(const cmcEeprom& written, const cmcAddressRanges& ranges,
                                               const dst_CDrv_Result& read) {
  Difference d;
  for (int i = 0; i < ranges.Count(); ++i) {
    for (int a = ranges[i].start; a <= ranges[i].end; ++a) {
      // An address counts as equal only when the read brought it, both images hold it and the
      // bytes match; ranges [0x10,0x13] differing at 0x11 and 0x13 give count 2, first 0x11.
      const bool same = read.IsLoaded(a) && read.image.IsValidAddress(a) && written.IsValidAddress(a) &&
                        read.image.GetByte(a) == written.GetByte(a);
      if (same) continue;
      if (d.count++ == 0) d.first = a;
    }
  }
  return d;
}

void indSafeWrite::Finish(int outcome) {
  // Phase and sequence are cleared before done_ runs, so the callback sees Running() false; done_
  // is empty after Abandon.
  phase_ = Phase::None;
  man_.EndSequence();
  man_.SetFailureContext({}, {});
  if (done_) done_(outcome);
}

#pragma once
// The clone write that cannot lose a radio's data, run after the write's questions and
// password: first the radio's memory is read and kept as a backup clone file (and its
// model type compared with the data's: a change is asked about, and Cancel writes
// nothing), then the data is written, then read back and compared with what was sent.
// A read that fails before the write sends nothing; a backup that cannot be saved
// writes nothing; a difference after the write is reported with its first address,
// the number of bytes and the backup's path, and is no success. The three exchanges
// run as one sequence of the clone manager: one progress bar, each phase named.
#include <cstdint>
#include <functional>
#include <string>

#include "image/cmcAddressRanges.h"
#include "image/cmcEeprom.h"

class cmcGTex;
class cmcPrompts;
class indCloneBackups;
class indCloneMan;
class indMain;
struct dst_CDrv_Result;

class indSafeWrite {
 public:
  // Outcomes besides the clone result codes and the cancel (1): the backup could not be
  // saved (nothing was written); the radio's memory differs from what was written.
  static constexpr int kBackupNotSaved = 21;
  static constexpr int kVerifyFailed = 22;

  struct Job {
    cmcEeprom image;               // the data prepared for the radio
    cmcAddressRanges writeRanges;  // what is written
    cmcAddressRanges readRanges;   // what the radio sends when read
    std::string serial;            // the radio's serial number
    int dataModelType = 0;         // the model type of the data
    bool backup = true;            // keep the radio's memory as a backup file
    bool verify = true;            // read back and compare
    bool modelCheck = true;        // ask before the radio's model type changes
    bool password = false;         // send the clone password with every exchange
  };
  // The outcome: 0, a clone result code, 1 (cancelled), kBackupNotSaved or kVerifyFailed.
  using Done = std::function<void(int outcome)>;

  // A first address that differs after a write, and how many do.
  struct Difference {
    int first = -1;
    int count = 0;
  };

  indSafeWrite(indMain& main, indCloneMan& man, indCloneBackups& backups, cmcGTex& overlay, cmcPrompts& prompts);

  // Starts the sequence; false, with nothing started, while an exchange runs.
  bool Start(Job job, Done done);
  bool Running() const { return phase_ != Phase::None; }
  // The program is closing: an exchange that still completes touches nothing.
  void Abandon();
  // The backup of the running or last write; empty when none was kept.
  const std::string& BackupPath() const { return backupPath_; }

  // Where the radio's memory (read) differs from the written data over the ranges; an
  // address the read did not bring counts as differing.
  static Difference Compare(const cmcEeprom& written, const cmcAddressRanges& ranges, const dst_CDrv_Result& read);

 private:
  enum class Phase { None, Backup, Write, Verify };

  static void BackupThunk(void* self, dst_CDrv_Result& result);
  static void WriteThunk(void* self, dst_CDrv_Result& result);
  static void VerifyThunk(void* self, dst_CDrv_Result& result);
  void StartBackup();
  void OnBackup(dst_CDrv_Result& result);
  void StartWrite();
  void OnWrite(dst_CDrv_Result& result);
  void StartVerify();
  void OnVerify(dst_CDrv_Result& result);
  // Ends the sequence and tells the requester.
  void Finish(int outcome);
  // "Step n of m: name" for the next phase.
  std::string PhaseName(int line);
  // The line that names the backup (or says none was kept), for the failure messages.
  std::string BackupLine();
  std::string Line(const char* key, int line = 0);
  void ShowError(const std::string& text);

  indMain& main_;
  indCloneMan& man_;
  indCloneBackups& backups_;
  cmcGTex& overlay_;
  cmcPrompts& prompts_;

  Job job_;
  Done done_;
  Phase phase_ = Phase::None;
  bool abandoned_ = false;
  int step_ = 0;
  int steps_ = 0;
  int total_ = 0;
  std::string backupPath_;
};

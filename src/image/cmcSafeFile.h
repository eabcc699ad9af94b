#pragma once
// A file written in place of another without ever leaving a half-written one: it is
// written beside its target (the path, or the file a link at the path leads to) under
// a unique name, with the target's permissions, and renamed over the target only when
// every byte is on disk. Until then the target stays byte-for-byte as it was; a file
// that is abandoned, or whose object goes, is removed. Failures keep the system's
// reason.
#include <string>

class cmcSafeFile {
 public:
  explicit cmcSafeFile(std::string path) : path_(std::move(path)) {}
  // Removes the file being written unless it was committed.
  ~cmcSafeFile();
  cmcSafeFile(const cmcSafeFile&) = delete;
  cmcSafeFile& operator=(const cmcSafeFile&) = delete;

  // Creates the file beside the target; false when the target cannot be replaced (a
  // folder, a device, a file or folder the user may not write).
  bool Open();
  // The open file's descriptor, -1 when none is open.
  int Descriptor() const { return fd_; }
  // How the commit failed: writing the last bytes out, or putting the file in place.
  enum class Step { kNone, kWrite, kRename };
  // Puts every byte on disk, closes the file and renames it over the target; false
  // (with the step that failed) leaves the target as it was and removes the file.
  bool Commit();
  Step FailedStep() const { return failedStep_; }
  // Closes and removes the file being written; the target stays as it was.
  void Abandon();
  // Abandons the file for a failure of the caller's own writing, keeping its reason
  // (an errno value).
  void Fail(int error);

  const std::string& Path() const { return path_; }
  // Why the last step failed (the system's text), empty when nothing failed.
  const std::string& Reason() const { return reason_; }
  // The path with the reason ("PATH: No space left on device"), or the path alone.
  std::string Detail() const { return reason_.empty() ? path_ : path_ + ": " + reason_; }

 private:
  bool Failure(int error);

  std::string path_;
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  Step failedStep_ = Step::kNone;
  std::string reason_;
};

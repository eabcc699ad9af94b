/*
 * Replaces a file by writing a hidden, uniquely named file beside it and renaming that file over
 * the target. Open resolves the target, checks that it can be replaced and creates the file with
 * the target's permissions. The caller writes through Descriptor, and Commit then flushes, closes
 * and renames the file. Abandon or Fail remove the file instead. Each failing step stores the
 * system's text in reason_ and returns false; Commit also records which step failed.
 */
#include "image/cmcSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// For "/a/b" this gives "/a", for "/x" it gives "/", and for a bare "name" it gives ".", which
// makes the temporary file "./.name.XXXXXX".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of 022
// gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

void SyncFolder(const std::string& folder) {
  // Makes the rename durable; file systems that cannot sync a folder still hold the new file.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

cmcSafeFile::~cmcSafeFile() { Abandon(); }

// It always returns false, so a caller can return the call directly.
bool cmcSafeFile::Failure(int error) {
  reason_ = std::strerror(error);
  return false;
}

bool cmcSafeFile::Open() {
  // An earlier temporary file from a previous Open is removed first.
  Abandon();
  reason_.clear();
  failedStep_ = Step::kNone;
  target_ = path_;
  struct stat st;
  mode_t mode = NewFileMode();
  if (::lstat(path_.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // Replace the file the link points to, not the link.
      char* real = ::realpath(path_.c_str(), nullptr);
      if (!real) return Failure(errno);
      target_ = real;
      std::free(real);
      if (::stat(target_.c_str(), &st) != 0) return Failure(errno);
    }
    if (S_ISDIR(st.st_mode)) return Failure(EISDIR);
    if (!S_ISREG(st.st_mode)) {
      reason_ = "Not a regular file";
      return false;
    }
    // A target the user may not write stays refused, as an open for writing would refuse it.
    if (::access(target_.c_str(), W_OK) != 0) return Failure(errno);
    // The replacement keeps the target's permission bits, including the setuid, setgid and sticky
    // bits.
    mode = st.st_mode & 07777;
  }
  // The name is cut to 200 bytes, so the dot, the name and the seven-byte suffix come to at most
  // 208 bytes.
  temp_ = FolderOf(target_) + "/." + NameOf(target_).substr(0, 200) + ".XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    temp_.clear();
    return Failure(errno);
  }
  // mkstemp creates the file with mode 0600, so the intended mode is set explicitly.
  if (::fchmod(fd_, mode) != 0) {
    const int error = errno;
    Abandon();
    return Failure(error);
  }
  return true;
}

bool cmcSafeFile::Commit() {
  if (fd_ < 0) {
    failedStep_ = Step::kWrite;
    return Failure(EBADF);
  }
  // The bytes are put on disk before the rename, so the target is never replaced by a file whose
  // data is still unwritten.
  if (::fsync(fd_) != 0) {
    Fail(errno);
    failedStep_ = Step::kWrite;
    return false;
  }
  // The descriptor is cleared before close, so a failing close is not closed a second time by
  // Abandon.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    Fail(errno);
    failedStep_ = Step::kWrite;
    return false;
  }
  // The temporary file sits in the target's folder, so the rename replaces the target in one step.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    failedStep_ = Step::kRename;
    return false;
  }
  // Clearing the name keeps the destructor's Abandon from unlinking that path after the rename.
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

void cmcSafeFile::Fail(int error) {
  Abandon();
  Failure(error);
}

void cmcSafeFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

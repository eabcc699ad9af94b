/*
 * Saves and loads the clone file as text. The file has a header of eight digits (the model and the
 * sub-code, four each), a "#Comment=" line and a "#MapRev=" line, followed by data lines, each
 * made of a four-digit hexadecimal address, a two-digit count and that many hexadecimal bytes.
 * Write and Read reset the path, the direction and the failure details, run WriteFile or ReadFile,
 * and report any failure code through ShowFileError; Read restores the image from a backup when it
 * fails. Two bitmaps with one bit per image byte record what a read loaded and what a range list
 * requires, and CheckCoverage compares them. AttachImage must come first: RequireImage stops the
 * program otherwise.
 */
#include "image/cmcQclFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "image/cmcEeprom.h"
#include "image/cmcImageMap.h"
#include "image/cmcSafeFile.h"
#include "image/cmcTextLineReader.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"
#include "runtime/cmcFatal.h"
#include "runtime/cmcPrompts.h"

namespace {

// Indexed by result code. Entry 0 is the success code's and is never looked up, because
// KeyedErrorText stops at codes outside 1 to kNewerError.
constexpr const char* kMessageKeys[] = {
    nullptr,
    "GI_Mess_FileErr_FileOpen",
    "GI_Mess_FileErr_FileAccess",
    "GI_Mess_FileErr_Model",
    "GI_Mess_FileErr_Extra",
    "GI_Mess_FileErr_MapRev",
    "GI_Mess_FileErr_Format",
    "GI_Mess_FileErr_Coverage",
    "GI_Mess_FileErr_Data",
    "GI_Mess_FileErr_Newer",
};

constexpr char kHexDigits[] = "0123456789ABCDEF";
// Searched for anywhere after a comment line's '#'.
constexpr std::string_view kMapRevTag = "MapRev=";
// The longest data line without its line end: 6 + 2 x 255.
constexpr size_t kMaxDataLine = 516;
// Four address digits, two count digits and at least one byte of two digits; a count of 0 gives
// only 6 and is rejected.
constexpr size_t kMinDataLine = 8;

// 0..15 for a hexadecimal digit of either case, -1 otherwise.
constexpr auto kHexValues = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int c = '0'; c <= '9'; ++c) t[static_cast<size_t>(c)] = static_cast<int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) t[static_cast<size_t>(c)] = static_cast<int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) t[static_cast<size_t>(c)] = static_cast<int8_t>(c - 'a' + 10);
  return t;
}();
// The cast to an unsigned byte keeps characters above 127 from indexing the table with a negative
// value.
int HexValue(char c) { return kHexValues[static_cast<uint8_t>(c)]; }

// Sets the bits of the inclusive address range start .. end.
void MarkRange(std::vector<uint8_t>& bitmap, int start, int end) {
  // Sets single bits up to a byte boundary, then whole bytes with memset, then the remaining bits.
  // For 3 to 20: bits 3 to 7 of byte 0, all of byte 1 (8 to 15), then bits 16 to 20.
  while (start <= end && start % 8 != 0) {
    bitmap[static_cast<size_t>(start / 8)] |= static_cast<uint8_t>(1u << (start % 8));
    ++start;
  }
  if (end - start + 1 >= 8) {
    const int bytes = (end - start + 1) / 8;
    std::memset(bitmap.data() + start / 8, 0xFF, static_cast<size_t>(bytes));
    start += bytes * 8;
  }
  for (; start <= end; ++start) bitmap[static_cast<size_t>(start / 8)] |= static_cast<uint8_t>(1u << (start % 8));
}

// Leading white space, an optional sign and decimal digits, as a C integer conversion
// reads them; no digits gives 0, and values beyond int saturate instead of overflowing.
int ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at INT_MAX + 1 keeps the sum from overflowing and lets "-2147483648" become INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  // A positive value beyond int gives INT_MAX.
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Writes every byte or fails; limit (when not negative) is the test seam's byte budget.
class FileOutput {
 public:
  FileOutput(int fd, long long limit) : fd_(fd), limit_(limit) { buffer_.reserve(kChunk); }

  bool Put(std::string_view text) {
    buffer_.append(text);
    // Text gathers in a buffer of up to 64 KiB and is written out once the buffer reaches that
    // size.
    return buffer_.size() < kChunk || Flush();
  }

  bool Flush() {
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
      size_t n = left;
      if (limit_ >= 0) {
        const long long budget = limit_ - written_;
        if (budget <= 0) {
          // EIO gives the caller's fail a reason once the budget is used up.
          errno = EIO;
          return false;
        }
        // Writes exactly up to the budget; the next round then fails with EIO.
        if (static_cast<long long>(n) > budget) n = static_cast<size_t>(budget);
      }
      const ssize_t w = ::write(fd_, p, n);
      // A write interrupted by a signal is retried.
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      p += w;
      left -= static_cast<size_t>(w);
      written_ += w;
    }
    // The buffer empties only after all of it has been written.
    buffer_.clear();
    return true;
  }

 private:
  static constexpr size_t kChunk = 65536;
  int fd_;
  long long limit_;
  long long written_ = 0;
  std::string buffer_;
};

}  // namespace

cmcQclFile::cmcQclFile(cmcPrompts& prompts, TextLookup texts) : prompts_(prompts), texts_(std::move(texts)) {}

cmcQclFile::cmcQclFile(cmcPrompts& prompts, cmcGTex& overlay)
    : cmcQclFile(prompts, [&overlay](const std::string& key) { return overlay.GetText(key); }) {}

void cmcQclFile::AttachImage(cmcEeprom& image) {
  image_ = &image;
  wholeStart_ = 0;
  // An image of size 0 gives an end of -1, so no address is valid and no bit is required.
  wholeEnd_ = image.GetSize() - 1;
  // Rounded up to whole bytes: 10 image bytes need 2.
  const size_t bytes = static_cast<size_t>((image.GetSize() + 7) / 8);
  loaded_.assign(bytes, 0);
  required_.assign(bytes, 0);
  // Until a range list is given, the whole image counts as required.
  if (wholeEnd_ >= wholeStart_) MarkRange(required_, wholeStart_, wholeEnd_);
}

void cmcQclFile::SetModelCodes(int model, int subCode) {
  model_ = model;
  subCode_ = subCode;
}

bool cmcQclFile::IsValidAddress(int address) const { return address >= wholeStart_ && address <= wholeEnd_; }

bool cmcQclFile::IsLoaded(int address) const {
  return IsValidAddress(address) && (loaded_[static_cast<size_t>(address / 8)] >> (address % 8) & 1);
}

void cmcQclFile::RequireImage(const char* operation) const {
  if (!image_) cmcFatal(std::string("No image attached to the clone file (") + operation + ").");
}

// ---------------------------------------------------------------------------------------------
// Writing

int cmcQclFile::Write(const std::string& path, const cmcAddressRanges& ranges) {
  RequireImage("Write");
  // These are cleared before the attempt, so the message describes only this save.
  path_ = path;
  saving_ = true;
  reason_.clear();
  failedLine_ = 0;
  const int code = WriteFile(path, ranges);
  ShowFileError(code);
  return code;
}

// Tries only the open step of a save and reports a failure as a save error.
int cmcQclFile::CheckWritable(const std::string& path) {
  path_ = path;
  saving_ = true;
  reason_.clear();
  failedLine_ = 0;
  cmcSafeFile file(path);
  const int code = file.Open() ? kOk : kOpenError;
  reason_ = file.Reason();
  ShowFileError(code);
  return code;
}

int cmcQclFile::WriteFile(const std::string& path, const cmcAddressRanges& ranges) {
  // A failed or interrupted save keeps the previous file.
  cmcSafeFile file(path);
  if (!file.Open()) {
    reason_ = file.Reason();
    return kOpenError;
  }
  // The errno of the failed write goes to the file before any later call can change it.
  auto fail = [&](int code) {
    file.Fail(errno);
    reason_ = file.Reason();
    return code;
  };

  FileOutput out(file.Descriptor(), writeLimit_);
  char text[64];
  // The model and the sub-code as four hexadecimal digits each: model 0x12 with sub-code 3 gives
  // "00120003".
  std::snprintf(text, sizeof text, "%04X%04X\n", static_cast<unsigned>(model_), static_cast<unsigned>(subCode_));
  if (!out.Put(text)) return fail(kAccessError);
  // A line end inside the comment would break the file into a bogus data line.
  std::string comment = comment_;
  for (char& c : comment)
    if (c == '\n' || c == '\r') c = ' ';
  if (!out.Put("#Comment=") || !out.Put(comment) || !out.Put("\n")) return fail(kAccessError);
  std::snprintf(text, sizeof text, "#MapRev=%d\n", mapRevision_);
  if (!out.Put(text)) return fail(kAccessError);

  const uint8_t* bytes = image_->Data();
  for (int i = 0; i < ranges.Count(); ++i) {
    const int start = ranges[i].start;
    const int end = ranges[i].end;
    // A range with an end outside the image stops the writing of it and of every range after it.
    if (!IsValidAddress(start) || !IsValidAddress(end)) break;
    for (int a = start; a <= end;) {
      // Lines break at multiples of kBytesPerLine, so a range that starts in the middle of one
      // gets a shorter first line, and the last line is cut at the range's end.
      int count = kBytesPerLine - a % kBytesPerLine;
      if (a + count - 1 > end) count = end - a + 1;
      char* p = text;
      // Four address digits, the most significant nibble first.
      for (int shift = 12; shift >= 0; shift -= 4) *p++ = kHexDigits[(a >> shift) & 0xF];
      *p++ = kHexDigits[count >> 4];
      *p++ = kHexDigits[count & 0xF];
      for (int k = 0; k < count; ++k) {
        *p++ = kHexDigits[bytes[a + k] >> 4];
        *p++ = kHexDigits[bytes[a + k] & 0xF];
      }
      *p++ = '\n';
      if (!out.Put(std::string_view(text, static_cast<size_t>(p - text)))) return fail(kAccessError);
      a += count;
    }
  }
  // Writes what is still buffered before the file replaces the previous one.
  if (!out.Flush()) return fail(kAccessError);
  if (!file.Commit()) {
    reason_ = file.Reason();
    // A failed rename is reported as an open error; any other failed commit step as an access
    // error.
    return file.FailedStep() == cmcSafeFile::Step::kRename ? kOpenError : kAccessError;
  }
  return kOk;
}

// ---------------------------------------------------------------------------------------------
// Reading

int cmcQclFile::Read(const std::string& path, const cmcAddressRanges* ranges) {
  RequireImage("Read");
  // A failed read puts the image back exactly as it was.
  cmcEeprom backup;
  backup.Assign(*image_);
  // Cleared for every read, so coverage counts only this file's lines.
  std::fill(loaded_.begin(), loaded_.end(), 0);
  path_ = path;
  saving_ = false;
  reason_.clear();
  failedLine_ = 0;
  const int code = ReadFile(path, ranges);
  if (code != kOk) image_->Assign(backup);
  ShowFileError(code);
  return code;
}

int cmcQclFile::ReadFile(const std::string& path, const cmcAddressRanges* ranges) {
  // Non-blocking open so that a FIFO cannot hang the program; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return SystemFailure(kOpenError, errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return SystemFailure(kOpenError, errno);
  // A folder reports the EISDIR text; any other kind of file that is not regular gets a fixed
  // reason.
  if (!S_ISREG(st.st_mode)) return NotRegular(S_ISDIR(st.st_mode));

  // Lines are taken in pieces of at most 767 characters, as a 768-byte line buffer takes
  // them. A header or data line that long is already malformed in its first piece; the
  // rest of an over-long comment line belongs to the comment and is ignored with it.
  cmcTextLineReader reader(fd);
  std::string_view line;
  int lineNumber = 1;
  // A malformed or misplaced line: reading stops there.
  auto stopAt = [&](int code) {
    failedLine_ = lineNumber;
    return code;
  };
  if (!reader.Next(line)) return reader.Failed() ? SystemFailure(kAccessError, errno) : stopAt(kFormatError);
  // The header must be exactly eight characters followed by a line end.
  if (line.size() != 9 || line[8] != '\n') return stopAt(kFormatError);
  // groups[0] takes the first four digits and groups[1] the last four: "00120003" gives 0x12 and
  // 3.
  int groups[2] = {0, 0};
  for (int i = 0; i < 8; ++i) {
    if (line[i] < '0' || line[i] > '9') return stopAt(kFormatError);
    // Every digit counts as a hexadecimal nibble.
    groups[i / 4] = groups[i / 4] * 16 + (line[i] - '0');
  }
  if (modelCheck_) {
    int code = kModelError;
    // A check that refuses but leaves the code at success still gives a model error. Header
    // mismatches name no line.
    if (!modelCheck_(groups[0], groups[1], code)) return code != kOk ? code : kModelError;
  } else if (groups[0] != model_) {
    return kModelError;
  } else if (groups[1] != subCode_) {
    return kSubCodeError;
  }

  bool dataSeen = false;
  bool inComment = false;
  while (reader.Next(line)) {
    // Only a new line advances the count, not a further piece of a long one.
    if (!reader.IsContinuation()) ++lineNumber;
    // Further pieces of a comment are skipped; any other line ends the comment.
    if (inComment && reader.IsContinuation()) continue;
    inComment = false;
    // A line is as long as its text up to the first NUL; a line that starts with one is
    // empty and skipped like any other empty line.
    line = line.substr(0, line.find('\0'));
    if (line.empty()) continue;
    if (line[0] == '#') {
      inComment = true;
      // The value is read from column 8, just after "#MapRev=" when the tag opens the line; a
      // later tag line overrides an earlier one. Without one, mapRevision_ keeps the value it had
      // before.
      if (line.find(kMapRevTag, 1) != std::string_view::npos)
        mapRevision_ = ParseDecimal(line.size() > 8 ? line.substr(8) : std::string_view());
      continue;
    }
    if (!dataSeen) {
      dataSeen = true;
      // The check runs only once, at the first data line, so a revision line after the data is
      // never checked. Without a check callback, any file that has data fails.
      if (!mapRevisionCheck_ || !mapRevisionCheck_(mapRevision_)) return kMapRevError;
    }
    // The last character is taken to be the line end, even when the file ends without one.
    const int code = ReadDataLine(line.data(), line.size() - 1);
    if (code != kOk) return stopAt(code);
  }
  if (reader.Failed()) return SystemFailure(kAccessError, errno);
  // Without a range list, any set of data lines is accepted.
  return ranges ? CheckCoverage(*ranges) : kOk;
}

int cmcQclFile::ReadDataLine(const char* text, size_t length) {
  // Lengths here exclude the line end.
  if (length < kMinDataLine || length > kMaxDataLine) return kFormatError;
  for (size_t i = 0; i < length; ++i)
    if (HexValue(text[i]) < 0) return kFormatError;
  // Each table lookup gives a nibble; shifting by 12, 8, 4 and 0 assembles the address.
  const int address = HexValue(text[0]) << 12 | HexValue(text[1]) << 8 | HexValue(text[2]) << 4 | HexValue(text[3]);
  const int count = HexValue(text[4]) << 4 | HexValue(text[5]);
  // The length must match the count exactly: a count of 0x10 needs 6 + 32 = 38 characters.
  if (length != 6 + 2 * static_cast<size_t>(count)) return kFormatError;
  // An address outside the image is a data error, not a format error.
  if (!IsValidAddress(address) || !IsValidAddress(address + count - 1)) return kDataError;
  uint8_t* bytes = image_->Data() + address;
  for (int k = 0; k < count; ++k)
    bytes[k] = static_cast<uint8_t>(HexValue(text[6 + 2 * k]) << 4 | HexValue(text[7 + 2 * k]));
  // Lines that overlap overwrite each other's bytes, and the bits stay set.
  MarkRange(loaded_, address, address + count - 1);
  return kOk;
}

int cmcQclFile::CheckCoverage(const cmcAddressRanges& ranges) {
  RequireImage("CheckCoverage");
  std::fill(required_.begin(), required_.end(), 0);
  for (int i = 0; i < ranges.Count(); ++i) {
    // Stops at the first invalid range, as WriteFile does.
    if (!IsValidAddress(ranges[i].start) || !IsValidAddress(ranges[i].end)) break;
    MarkRange(required_, ranges[i].start, ranges[i].end);
  }
  if (loaded_ == required_) return kOk;
  for (size_t i = 0; i < loaded_.size(); ++i)
    if (loaded_[i] & ~required_[i]) return kDataError;
  return kCoverageError;
}

// ---------------------------------------------------------------------------------------------
// Messages and the save comment

int cmcQclFile::SystemFailure(int code, int error) {
  reason_ = std::strerror(error);
  return code;
}

int cmcQclFile::NotRegular(bool isFolder) {
  if (isFolder) return SystemFailure(kOpenError, EISDIR);
  reason_ = "Not a regular file";
  return kOpenError;
}

std::string cmcQclFile::FailureDetail() const {
  // Without a path there is no detail. A system reason is preferred over a line number.
  if (path_.empty()) return {};
  const std::string path = cmcQuoted(path_);
  if (!reason_.empty()) return path + ": " + reason_;
  if (failedLine_ > 0) return path + ", line " + std::to_string(failedLine_);
  return path;
}

std::string cmcQclFile::KeyedErrorText(int code) const {
  // Codes outside 1 to kNewerError give no text.
  if (code <= kOk || code > kNewerError) return {};
  // The headline says what failed: opening, or saving.
  return texts_(saving_ ? "GI_Mess_FileErr_SaveHeadline" : "GI_Mess_FileErr_Headline") + "\n\n" +
         texts_(kMessageKeys[code]);
}

std::string cmcQclFile::FileErrorText(int code) const {
  std::string text = KeyedErrorText(code);
  // The detail is added only beneath a headline.
  if (const std::string detail = FailureDetail(); !text.empty() && !detail.empty()) text += "\n" + detail;
  return text;
}

void cmcQclFile::ShowFileError(int code) {
  if (code <= kOk || code > kNewerError) return;
  // The keyed text and the detail go to the prompt as separate parts.
  prompts_.ShowDetailed(cmcPromptIcon::Warning, texts_("GI_Sys_AppTitle"), KeyedErrorText(code), FailureDetail());
}

std::string cmcQclFile::MakeSaveComment(const cmcEeprom& image) {
  using cmcImageMap::kCloneCommentSize;
  // Reads one comment field from the image, with every byte outside printable ASCII shown as a
  // space.
  auto field = [&image](int address) {
    uint8_t raw[kCloneCommentSize] = {};
    image.ReadBlock(address, raw, kCloneCommentSize);
    std::string text(kCloneCommentSize, ' ');
    for (int i = 0; i < kCloneCommentSize; ++i)
      if (raw[i] >= 0x20 && raw[i] <= 0x7E) text[static_cast<size_t>(i)] = static_cast<char>(raw[i]);
    return text;
  };
  // For a string of spaces only, find_last_not_of returns npos, and npos + 1 wraps to 0, so
  // everything is erased.
  auto trimEnd = [](std::string& s) { s.erase(s.find_last_not_of(' ') + 1); };
  std::string comment = field(cmcImageMap::kCloneComments);
  trimEnd(comment);
  // The first field is trimmed before the second is appended, so "AB  " and "CD  " give "ABCD".
  comment += field(cmcImageMap::kCloneComments + kCloneCommentSize);
  trimEnd(comment);
  return comment;
}

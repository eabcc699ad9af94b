/*
 * Builds and parses the texts the overlays use. Splitting, trimming, hex conversion and
 * placeholder filling walk the input byte by byte into a fresh result string. Quoting decides at
 * each byte whether it passes through as printable ASCII, opens a printable UTF-8 character
 * checked by the local decoder, or becomes an escape.
 */
#include "overlay/cmcTextUtil.h"

namespace {

// Returns -1 for any byte that is not a hexadecimal digit, which lets the hex parser skip that
// byte.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The length of the UTF-8 sequence that starts at text[at] and stands for a character
// other than a C1 control; 0 when the bytes there are no such sequence.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  unsigned code = 0;
  // Lead bytes C0, C1 and F5 to FF never start a valid sequence and return 0; for example, E2 82
  // AC decodes to 0x20AC with length 3.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode are no characters.
  const unsigned lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, which is below 0x800, so it is an overlong form and returns 0.
  if (code < lowest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  // C2 85 decodes to 0x85, a C1 control, so both bytes are escaped by cmcQuoted.
  return code >= 0x80 && code <= 0x9F ? 0 : length;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

// Empty fields count: in "a\t\tc", field 1 is "" and field 2 is "c". The last field runs to the
// end because its end is npos.
std::string cmcField(std::string_view text, int n, char sep) {
  if (n < 0) return {};
  std::size_t begin = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t at = text.find(sep, begin);
    if (at == std::string_view::npos) return {};
    begin = at + 1;
  }
  const std::size_t end = text.find(sep, begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

// A text made only of blanks ends with begin equal to end and gives an empty string.
std::string cmcTrim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// For "1A:2", the 1 and the A make 0x1A, the ':' is skipped, and the leftover 2 becomes 0x20.
std::vector<std::uint8_t> cmcHexToBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2 + 1);
  int high = -1;
  for (const char c : text) {
    const int v = HexValue(c);
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | v));
      high = -1;
    }
  }
  if (high >= 0) bytes.push_back(static_cast<std::uint8_t>(high << 4));
  return bytes;
}

// The bytes {0x0F, 0xA0} give "0FA0".
std::string cmcBytesToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

std::string cmcDoubleAmpersand(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (const char c : text) {
    out.push_back(c);
    if (c == '&') out.push_back('&');
  }
  return out;
}

// Only the first "%s" is replaced: "%s of %s" with "a" gives "a of %s".
std::string cmcFormatOne(std::string_view format, std::string_view argument) {
  const size_t at = format.find("%s");
  if (at == std::string_view::npos) return std::string(format);
  std::string text(format.substr(0, at));
  text.append(argument);
  text.append(format.substr(at + 2));
  return text;
}

std::string cmcQuoted(std::string_view text, std::size_t limit) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string quoted;
  std::size_t at = 0;
  while (at < text.size()) {
    // The limit is checked before each character, so a multi-byte character that starts before the
    // limit is copied whole.
    if (limit > 0 && at >= limit) {
      quoted += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      quoted += static_cast<char>(c);
      ++at;
    } else if (const std::size_t length = c >= 0x80 ? PrintableSequence(text, at) : 0) {
      quoted.append(text.substr(at, length));
      at += length;
    } else {
      if (c == '\n')
        quoted += "\\n";
      else if (c == '\t')
        quoted += "\\t";
      else if (c == '\r')
        quoted += "\\r";
      else
        quoted += {'\\', 'x', kDigits[c >> 4], kDigits[c & 0x0F]};
      ++at;
    }
  }
  return quoted;
}

std::string cmcFillPlaceholders(std::string_view format, std::span<const std::string> values) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    // With values {"x","y"}, "%2 and %1" gives "y and x". "%0", and "%3" when there are two
    // values, are copied as written.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(format[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        // This skips the digit that was just consumed together with the '%'.
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

/*
 * Converts radio display bytes between their stored, editable and drawn forms. A byte's low seven
 * bits choose a 16-bit segment mask from the built-in table or the user-character table, and bit 7
 * adds the dot where DotAllowed lets the field show it. RadioTextToEditable and
 * EditableToRadioText translate to and from the typed form with "%" escapes, and TypedTextProblem
 * checks typed text before it is stored. DrawRadioText fills the triangles of each lit segment
 * from the model that SetSegmentModel installs for every draw.
 */
#include "cell/cmcRadioText.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cell/cmcCellCanvas.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcSegmentModel.h"
#include "overlay/cmcTextUtil.h"

namespace {

// How a display character sits in its cell: a capital of the cell's font is about this
// share of a line of it; the characters stand this many widths apart; the text's left
// margin, as the sheets lay out their texts.
constexpr double kGlyphToText = 0.7;
constexpr double kPitch = 1.25;
constexpr double kMargin = 4;

// Masks of the codes 0x20 to 0x7F.
constexpr std::array<uint16_t, 96> kBuiltInMasks = {
    0x0000, 0x0042, 0x0140, 0x075A, 0x2D5A, 0x0924, 0x3699, 0x0020,
    0x0021, 0x0084, 0x00FF, 0x005A, 0x0004, 0x0018, 0x0001, 0x0024,  // 0x20
    0x3F24, 0x1800, 0x3618, 0x3C18, 0x1918, 0x2D18, 0x2F18, 0x3800,
    0x3F18, 0x3D18, 0x3230, 0x0D11, 0x0424, 0x0418, 0x0481, 0x300A,  // 0x30
    0x3E12, 0x3B18, 0x3C4A, 0x2700, 0x3C42, 0x2718, 0x2318, 0x2F08,
    0x1B18, 0x2442, 0x1E00, 0x0331, 0x0700, 0x1BA0, 0x1B81, 0x3F00,  // 0x40
    0x3318, 0x3F01, 0x3319, 0x2C88, 0x2042, 0x1F00, 0x0324, 0x1B05,
    0x00A5, 0x00A2, 0x2424, 0x2700, 0x0081, 0x3C00, 0x0005, 0x0400,  // 0x50
    0x0080, 0x3E18, 0x0F18, 0x0618, 0x1E18, 0x3718, 0x2318, 0x3D18,
    0x0B18, 0x0002, 0x1E00, 0x0331, 0x0042, 0x0A1A, 0x0A18, 0x0E18,  // 0x60
    0x3318, 0x3918, 0x0218, 0x2C88, 0x0718, 0x0E00, 0x0324, 0x0E02,
    0x00A5, 0x1D18, 0x2424, 0x2700, 0x0042, 0x3C00, 0x2000, 0x0405,  // 0x70
};

// Shared by every draw call; it is null until SetSegmentModel runs, and nothing is drawn while it
// is.
const cmcSegmentModel* segmentModel = nullptr;

bool IsPrintable(unsigned c) { return c >= 32 && c <= 126; }
// Codes that the editable form writes as "%XX".
bool IsEscapedCode(unsigned c) { return (c >= 16 && c <= 31) || c >= 127; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint16_t cmcRadioText::MaskOf(uint8_t code, std::span<const uint8_t> userTable) {
  // Codes 16-31 read two bytes each, high byte first: code 18 takes bytes 4 and 5, and a table
  // shorter than 6 bytes gives 0.
  const unsigned c = code & 0x7F;
  if (c >= 32) return kBuiltInMasks[c - 32];
  if (c >= 16) {
    const size_t at = 2 * (c - 16);
    return at + 1 < userTable.size() ? static_cast<uint16_t>(userTable[at] << 8 | userTable[at + 1]) : 0;
  }
  return 0;
}

bool cmcRadioText::DotAllowed(int position, int fieldLength) {
  // In a field of two or more characters, positions 0, 4, 5 and 7 never show a dot; a
  // one-character field shows it anywhere.
  return fieldLength <= 1 || (position != 0 && position != 4 && position != 5 && position != 7);
}

void cmcRadioText::ClearHiddenDots(std::span<uint8_t> bytes, int fieldLength) {
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!DotAllowed(static_cast<int>(i), fieldLength)) bytes[i] &= static_cast<uint8_t>(~kDotBit);
}

std::string cmcRadioText::RadioTextToEditable(std::span<const uint8_t> bytes) {
  std::string text;
  auto escape = [&text](unsigned byte) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", byte);
    text += hex;
  };
  for (const uint8_t b : bytes.first(std::min(bytes.size(), kMaxConverted))) {
    const unsigned code = b & 0x7F;
    const bool dot = b & kDotBit;
    if (code == '%') {
      text += "%%";
    } else if (code == '.') {
      escape(code);  // a plain "." would read back as the lone dot
    } else if (IsPrintable(code)) {
      text += static_cast<char>(code);
    } else if (IsEscapedCode(code)) {
      escape(code);
    } else if (code == 0 && dot) {
      text += ' ';
    } else if (dot) {
      escape(b);  // a dotted control code; its dot draws as on a space
      // The escape already holds the dot bit, so 0x85 gives "%85" with no "." after it; reading
      // back decodes 133, an escaped code, to the same byte.
      continue;
    } else {
      // An undotted code 0-15 ends the text, so nothing after a 0 byte is written.
      break;
    }
    if (dot) text += '.';
  }
  return text;
}

std::vector<uint8_t> cmcRadioText::EditableToRadioText(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxConverted));
  std::vector<uint8_t> bytes;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '.') {
      bytes.push_back(kLoneDot);
      ++i;
      continue;
    }
    const unsigned c = static_cast<unsigned char>(text[i]);
    // Typed control characters become spaces, and bytes above 126 are kept as they are.
    unsigned byte = IsPrintable(c) || c > 126 ? c : ' ';
    size_t used = 1;
    if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      used = 2;
    } else if (c == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      const unsigned escaped = high < 0 || low < 0 ? 0 : static_cast<unsigned>(high * 16 + low);
      if (IsEscapedCode(escaped) || IsPrintable(escaped)) {
        byte = escaped;
        used = 3;
      }
    }
    i += used;
    // A "." right after a character sets that character's dot instead of becoming a lone dot.
    if (i < text.size() && text[i] == '.') {
      byte |= kDotBit;
      ++i;
    }
    bytes.push_back(static_cast<uint8_t>(byte));
  }
  return bytes;
}

std::string cmcRadioText::FirstUnshowable(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    // Any "%" followed by two hex digits counts as showable here; EditableToRadioText decides what
    // it stands for.
    if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      i += 2;
      continue;
    }
    if (IsPrintable(c)) continue;
    // A UTF-8 lead byte brings its continuation bytes, so the whole character is named.
    size_t end = i + 1;
    // A stray continuation byte is returned alone, while "é" as 0xC3 0xA9 is returned as both
    // bytes.
    if (c >= 0xC0)
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return std::string(text.substr(i, end - i));
  }
  return {};
}

std::string cmcRadioText::TypedTextReason(int length) {
  return "radio texts here take up to " + std::to_string(length) +
         " characters the radio can show: ASCII letters, digits, blanks and signs, %XX for a character code, "
         "a \".\" after a character to light its dot";
}

std::string cmcRadioText::TypedTextProblem(std::string_view text, int fieldLength) {
  if (const std::string unshowable = FirstUnshowable(text); !unshowable.empty())
    return "'" + cmcQuoted(unshowable) + "' is not a character the radio can show; " + TypedTextReason(fieldLength);
  const std::vector<uint8_t> bytes = EditableToRadioText(text);
  // Length is judged on the converted bytes, so "A.B" counts as two characters.
  if (text.size() > kMaxConverted || bytes.size() > static_cast<size_t>(std::max(fieldLength, 0)))
    return TypedTextReason(fieldLength);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int position = static_cast<int>(i);
    if (!(bytes[i] & kDotBit) || DotAllowed(position, fieldLength)) continue;
    std::vector<std::string> shown;
    for (int p = 0; p < fieldLength; ++p)
      if (DotAllowed(p, fieldLength)) shown.push_back(std::to_string(p + 1));
    // For a field of 8, the allowed positions 1, 2, 3 and 6 are listed as "characters 2, 3, 4 and
    // 7".
    std::string list = shown.size() == 1 ? "character " + shown[0] : "characters " + shown[0];
    for (size_t k = 1; k < shown.size(); ++k) list += (k + 1 == shown.size() ? " and " : ", ") + shown[k];
    return "no dot can follow character " + std::to_string(position + 1) + " of this field: a dot lights only after " +
           list;
  }
  return {};
}

void cmcRadioText::SetSegmentModel(const cmcSegmentModel* model) { segmentModel = model; }

void cmcRadioText::DrawRadioText(cmcCellCapsule& request, std::span<const uint8_t> bytes, int fieldLength,
                                 int charsPerLine, int lines, std::span<const uint8_t> userTable) {
  const cmcSegmentModel* model = segmentModel;
  if (!request.canvas || !request.rect || !model || charsPerLine <= 0 || lines <= 0) return;
  if (model->Width() <= 0 || model->Height() <= 0) return;
  const auto& [left, top, right, bottom] = *request.rect;
  const double lineHeight = static_cast<double>(bottom - top) / lines;
  const int textHeight = request.canvas->TextHeight();
  const double height = textHeight > 0 ? std::min<double>(textHeight, lineHeight) : lineHeight;
  // A character as high as a capital of the cell's font, a quarter of its width apart
  // from the next; narrower when the line would not fit the cell.
  double scale = kGlyphToText * height / model->Height();
  // Example: a model 10 wide and 20 high with text height 16 gives scale 0.7 * 16 / 20 = 0.56 and
  // a step of 7 per character. Eight characters then need 56, so a room of 42 lowers scale to 42 /
  // (10 * 1.25 * 8) = 0.42.
  const double room = right - left - 2 * kMargin;
  if (model->Width() * scale * kPitch * charsPerLine > room) scale = room / (model->Width() * kPitch * charsPerLine);
  if (scale <= 0) return;
  const double step = model->Width() * scale * kPitch;
  const double glyphHeight = model->Height() * scale;
  const uint32_t colour = request.canvas->FontColour();

  const size_t count = std::min(bytes.size(), static_cast<size_t>(std::max(fieldLength, 0)));
  for (size_t i = 0; i < count; ++i) {
    const int position = static_cast<int>(i);
    uint16_t mask = MaskOf(bytes[i], userTable);
    // The dot is drawn only where the field shows it, whatever the byte holds.
    if ((bytes[i] & kDotBit) && DotAllowed(position, fieldLength)) mask |= kDotMask;
    const double x0 = left + kMargin + (position % charsPerLine) * step;
    // Characters fill rows of charsPerLine, and each glyph is centred vertically in its line.
    const double y0 = top + (position / charsPerLine) * lineHeight + (lineHeight - glyphHeight) / 2;
    for (int s = 0; s < model->SegmentCount(); ++s) {
      const int bit = model->BitOf(s);
      const cmcSegmentModel::Segment& segment = model->SegmentAt(s);
      // A segment whose bit lies outside the 16-bit mask, or that the model does not draw, is
      // skipped.
      if (!segment.drawn || bit >= 16 || !(mask >> bit & 1)) continue;
      for (const cmcSegmentModel::Triangle& t : segment.triangles) {
        std::array<cmcCanvasPoint, 3> points;
        for (size_t k = 0; k < 3; ++k)
          points[k] = {x0 + (t[k].x - model->Left()) * scale, y0 + (t[k].y - model->Top()) * scale};
        request.canvas->FillPolygon(points, colour);
      }
    }
  }
}

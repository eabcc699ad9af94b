/*
 * Codecs for text-like cell fields. Most run in the same order: take a committed input (typed text
 * or an editor's answer) into the field, refusing it with a reason when it does not fit, then show
 * the field by drawing or as text, and on Enter or a printable key open the matching editor and
 * report kResultPopup. The clone password codec instead asks its dialog directly and writes the
 * answer. Each returns whether the field was written, and result starts as kResultDone.
 */
#include "cell/cmcTextCodecs.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellGrid.h"
#include "cell/cmcCodecCommon.h"
#include "cell/cmcRadioText.h"
#include "overlay/cmcTextUtil.h"

namespace {

bool IsCommitted(cmcCellCapsule& request) {
  return cmcCodecCommon::ReadsTyped(request) || request.inputKind == cmcCellCapsule::kInputPopupAnswer;
}

// The key, with backspace taken as Enter (and space too when asked).
int32_t EnterAlias(int32_t key, bool spaceToo) {
  if (key == cmcCodecCommon::kKeyBackspace || (spaceToo && key == cmcCodecCommon::kKeySpace))
    return cmcCodecCommon::kKeyEnter;
  return key;
}

bool IsPlain(uint8_t b) { return b >= 32 && b <= 126; }

// Radio bytes into the field: padded with spaces (with 0 when zero-terminated), cut to
// the field, the dot cleared where the field never shows one.
void StoreRadioText(std::vector<uint8_t> bytes, std::span<uint8_t> field, bool zeroTerminated) {
  // resize both pads a short text and cuts a long one, so the copy fills the field to its end.
  bytes.resize(field.size(), zeroTerminated ? 0 : ' ');
  std::copy(bytes.begin(), bytes.end(), field.begin());
  cmcRadioText::ClearHiddenDots(field, static_cast<int>(field.size()));
}

}  // namespace

bool cmcTextCodecs::RadioTextCodec(cmcCellCapsule& request, std::span<uint8_t> field,
                                   std::span<const uint8_t> userTable, bool zeroTerminated, uint8_t& result) {
  result = cmcCodecCommon::kResultDone;
  const int n = static_cast<int>(field.size());
  bool changed = false;
  if (IsCommitted(request)) {
    // A text is stored only as it is written: what the radio cannot show, more than the
    // field holds, or a dot the field never shows is refused instead of being changed
    // or cut. The segment text window holds only texts that pass, so its answer does.
    const std::string problem = cmcRadioText::TypedTextProblem(request.inputText, n);
    changed = problem.empty();
    if (changed)
      StoreRadioText(cmcRadioText::EditableToRadioText(request.inputText), field, zeroTerminated);
    else
      cmcCodecCommon::Refuse(request, problem);
  }

  // Only bytes before the first 0 are shown, and trailing spaces are dropped when the field is
  // space-padded; a dotted space, 0xA0, stays.
  std::span<const uint8_t> shown(field.begin(), std::find(field.begin(), field.end(), 0));
  if (!zeroTerminated)
    while (!shown.empty() && shown.back() == ' ') shown = shown.first(shown.size() - 1);
  if (request.canvas) {
    // The canvas gets the whole field as one line, so no text is shown beside the drawing.
    cmcRadioText::DrawRadioText(request, shown, n, n, 1, userTable);
    cmcCodecCommon::ShowText(request, "");
  } else {
    cmcCodecCommon::ShowText(request, cmcRadioText::RadioTextToEditable(shown));
  }

  if (!cmcCodecCommon::IsInteractiveKey(request)) return changed;
  const int32_t key = EnterAlias(request.keyCode, false);
  if (key == cmcCodecCommon::kKeyEnter) {
    request.grid->OpenSegmentText(request, shown, true, n, userTable);
    result = cmcCodecCommon::kResultPopup;
  } else if (cmcCodecCommon::IsPrintableKey(key)) {
    // A typed "." opens the editor on a lone dot, the same byte that EditableToRadioText makes of
    // it.
    const uint8_t typed[] = {key == '.' ? cmcRadioText::kLoneDot : static_cast<uint8_t>(key)};
    request.grid->OpenSegmentText(request, typed, false, n, userTable);
    result = cmcCodecCommon::kResultPopup;
  }
  return changed;
}

bool cmcTextCodecs::UserCharacterCodec(cmcCellCapsule& request, std::span<uint8_t, 2> mask, uint8_t& result) {
  result = cmcCodecCommon::kResultDone;
  bool changed = false;
  if (IsCommitted(request)) {
    const std::string text = cmcTrim(request.inputText);
    int64_t value = 0;
    // The whole trimmed text must be a decimal number from 0 to 65535; "0x12" stops after "0" and
    // is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool number = error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 0xFFFF;
    if (!number) value = 0;
    // The editor's answer is always taken; a typed mask only when it is one.
    if (number || request.inputKind == cmcCellCapsule::kInputPopupAnswer) {
      // Stored high byte first, the order MaskOf reads: 4660 (0x1234) gives 0x12 then 0x34, and an
      // answer that is not a number stores 0.
      mask[0] = static_cast<uint8_t>(value >> 8);
      mask[1] = static_cast<uint8_t>(value);
      changed = true;
    } else {
      cmcCodecCommon::Refuse(request, "user characters take their segment mask, a number from 0 to 65535");
    }
  }

  if (request.canvas) {
    // Code 16 is the first user character, and the two mask bytes act as a one-entry user table,
    // so the preview draws this mask.
    const uint8_t firstUserCode[] = {16};
    cmcRadioText::DrawRadioText(request, firstUserCode, 1, 1, 1, mask);
  }
  cmcCodecCommon::ShowText(request, "");

  if (cmcCodecCommon::IsInteractiveKey(request) && request.keyCode == cmcCodecCommon::kKeyEnter) {
    request.grid->OpenCharacterEditor(request, kCharacterEditorKeyLabel, static_cast<uint16_t>(mask[0] << 8 | mask[1]));
    result = cmcCodecCommon::kResultPopup;
  }
  return changed;
}

bool cmcTextCodecs::PlainTextCodec(cmcCellCapsule& request, std::span<uint8_t> field, uint8_t& result) {
  result = cmcCodecCommon::kResultDone;
  bool changed = false;
  // Only typed input is checked here; an editor's answer is taken, with bytes outside 32-126
  // turned into spaces and the rest cut to the field.
  const bool refused =
      cmcCodecCommon::ReadsTyped(request) &&
      (request.inputText.size() > field.size() ||
       !std::all_of(request.inputText.begin(), request.inputText.end(), [](char c) { return IsPlain(c); }));
  if (refused)
    cmcCodecCommon::Refuse(
        request, "texts here take up to " + std::to_string(field.size()) + " ASCII letters, digits, blanks and signs");
  if (IsCommitted(request) && !refused) {
    const std::string& input = request.inputText;
    for (size_t i = 0; i < field.size(); ++i) {
      const uint8_t b = i < input.size() ? static_cast<uint8_t>(input[i]) : ' ';
      field[i] = IsPlain(b) ? b : ' ';
    }
    changed = true;
  }

  std::string text;
  for (const uint8_t b : field) text += static_cast<char>(IsPlain(b) ? b : ' ');
  // Trailing blanks are not shown; an all-blank field gives npos + 1 = 0 and so an empty text.
  text.erase(text.find_last_not_of(' ') + 1);
  cmcCodecCommon::ShowText(request, text);

  if (!cmcCodecCommon::IsInteractiveKey(request)) return changed;
  // Here a space also opens the editor on the current text.
  const int32_t key = EnterAlias(request.keyCode, true);
  if (key == cmcCodecCommon::kKeyEnter) {
    result = cmcCodecCommon::OpenEditorOnText(request);
  } else if (cmcCodecCommon::IsPrintableKey(key)) {
    result = cmcCodecCommon::OpenEditorOnKey(request);
  }
  return changed;
}

bool cmcTextCodecs::ClonePasswordCodec(cmcCellCapsule& request, std::span<const uint8_t> current,
                                       std::span<uint8_t> out, uint8_t& result) {
  result = cmcCodecCommon::kResultDone;
  cmcCodecCommon::ShowText(request, "");
  auto copyZeroPadded = [&out](std::span<const uint8_t> source) {
    const size_t n = std::min(source.size(), out.size());
    std::copy_n(source.begin(), n, out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0);
  };
  // out starts as a copy of current, so every false return leaves out holding the current
  // password.
  copyZeroPadded(current);

  if (cmcCodecCommon::ReadsTyped(request)) {
    // Typed, as the password dialog takes it: up to 16 characters, not blanks only, or
    // nothing at all to remove the password.
    const std::string& typed = request.inputText;
    // An empty typed text passes and writes all zeros, while " " alone is refused.
    const bool blanksOnly = !typed.empty() && typed.find_first_not_of(' ') == std::string::npos;
    if (typed.size() > kMaxPasswordLength || blanksOnly ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return IsPlain(c); })) {
      cmcCodecCommon::Refuse(request, "clone passwords are up to 16 ASCII characters, not only blanks");
      return false;
    }
    copyZeroPadded(std::span(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
    return true;
  }
  if (!cmcCodecCommon::IsInteractiveKey(request)) return false;
  const int32_t key = EnterAlias(request.keyCode, false);
  if (key != cmcCodecCommon::kKeyEnter && !cmcCodecCommon::IsPrintableKey(key)) return false;
  // The dialog starts from current up to its first 0 within the first kMaxPasswordLength bytes.
  const auto end = std::find(current.begin(), current.begin() + std::min(current.size(), kMaxPasswordLength), 0);
  const std::optional<std::string> entered = request.grid->AskReadWritePassword(std::string(current.begin(), end));
  // No answer from the dialog keeps the current password, and a longer answer is cut.
  if (!entered) return false;
  const std::string password = entered->substr(0, kMaxPasswordLength);
  copyZeroPadded(std::span(reinterpret_cast<const uint8_t*>(password.data()), password.size()));
  return true;
}

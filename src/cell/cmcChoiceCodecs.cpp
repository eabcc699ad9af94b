/*
 * Turns a cell request into a value chosen from a list, named by a sheet key and a label, and
 * shows that value's text. Each codec reads the request in a fixed order: first a chooser answer
 * (the parent capsule's cell), then typed text (input kind 1), then keys from a grid. It ends by
 * writing the output text through cmcCodecCommon. Lists come from cmcChoiceList, but
 * ChoiceOrNumberCodec also walks two "_Cells" sections itself to find the range of plain numbers
 * that one entry stands for. Opening a chooser leaves kResultPopup in the context, and the
 * chooser's answer arrives as a later request.
 */
#include "cell/cmcChoiceCodecs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "cell/cmcCellGrid.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/cmcChoiceList.h"
#include "cell/cmcCodecCommon.h"
#include "cell/cmcTextCodecs.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"

namespace {

// The longest number typed for a typed choice.
constexpr size_t kTypedChoiceWidth = 10;

bool IsDigit(int32_t c) { return c >= '0' && c <= '9'; }

// Only the first two characters count, in any case, so "of", "OFF" and "Oft" all read as off.
bool StartsWithOff(std::string_view text) {
  return text.size() >= 2 && (text[0] == 'o' || text[0] == 'O') && (text[1] == 'f' || text[1] == 'F');
}

// The answer's chosen cell when the request is a chooser answer carrying keyLabel.
const cmcCellObj* AnswerWith(const cmcCellCapsule& request, int keyLabel) {
  // A chooser answer arrives as the parent capsule's cell. A cell with another label belongs to
  // some other list and is not taken.
  if (!request.parent || !request.parent->cell) return nullptr;
  const cmcCellObj* chosen = request.parent->cell;
  return chosen->label == static_cast<uint32_t>(keyLabel) ? chosen : nullptr;
}

void OpenChooser(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, int keyLabel,
                 int32_t value, const std::string& extra = {}) {
  // kResultPopup tells the dispatch that the value comes back in a later request, as a chooser
  // answer.
  request.grid->OpenChooser(request, std::string(listKey), keyLabel, value, extra);
  context.result = cmcCodecCommon::kResultPopup;
}

// The leading decimal number of a text, 0 when it has none.
double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The digits of a text read as a number, saturating far above any list value.
int64_t DigitsValue(std::string_view digits) {
  int64_t n = 0;
  // Clamping after each digit keeps n*10 far inside int64_t, so "99999999999" ends at INT32_MAX
  // instead of wrapping.
  for (char c : digits) n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
  return n;
}

// The bounds of a number range: low, the value of the first list's last entry, and
// high, the largest value of the second list. Read line by line from the overlay.
struct NumberRange {
  // low starts above high, so Holds is false for every value until both bounds are read.
  int64_t low = 1;
  int64_t high = 0;  // empty until both lists supply their bound
  bool Holds(int32_t v) const { return v >= low && v <= high; }
};

template <typename Take>
void WalkSection(cmcChoiceContext& context, std::string_view listKey, Take take) {
  // Lines are read until one starts with '#'. One scratch cell and one counter set run across the
  // whole section, so each parse continues from the state the cells before it left.
  const std::string section = std::string(listKey) + "_Cells";
  cmcCellObj cell;
  cmcCellCounters counters{};
  for (int line = 0;; ++line) {
    const std::string row = context.overlay->GetLine(section, line);
    if (row.starts_with('#')) return;
    for (std::string_view rest = row; !rest.empty();) {
      // ParseCell returns the text after the cell it read, so a line gives cells until nothing is
      // left, and an empty line gives none.
      rest = cell.ParseCell(rest, &counters, nullptr, context.overlay);
      take(cell);
    }
  }
}

NumberRange ReadNumberRange(cmcChoiceContext& context, std::string_view firstList, std::string_view secondList) {
  bool haveLow = false;
  bool haveHigh = false;
  int64_t low = 0;
  int64_t high = 0;
  WalkSection(context, firstList, [&](const cmcCellObj& cell) {
    // Each Flex0 cell overwrites low, so the last one walked sets it.
    if (cell.label != Flex0) return;
    low = cell.index;
    haveLow = true;
  });
  WalkSection(context, secondList, [&](const cmcCellObj& cell) {
    if (cell.label != Flex1) return;
    // high is the largest Flex1 index seen; the first one seeds it.
    high = haveHigh ? std::max<int64_t>(high, cell.index) : cell.index;
    haveHigh = true;
  });
  // If either list lacks its bound, the default empty range is used, and every value is then shown
  // and stepped as an entry.
  if (!haveLow || !haveHigh) return {};
  return {low, high};
}

// A typed text (input kind 1) names the entry whose text it is, as the chooser would
// choose it; any other text is refused with the entries. True when v changed: the
// entry already held changes nothing.
bool TakeTypedEntry(cmcCellCapsule& request, const cmcChoiceList& list, int32_t& v) {
  // Only typed requests are read. ReadsTyped marks the request as read even when the text is then
  // refused.
  if (!cmcCodecCommon::ReadsTyped(request)) return false;
  if (const std::optional<int32_t> value = list.ValueOfText(request.inputText)) {
    // Example: v is 3 and the typed text is entry 3's own text, so v stays 3 and the result is
    // false.
    const bool changed = *value != v;
    v = *value;
    return changed;
  }
  cmcCodecCommon::Refuse(request, list.ChoicesReason());
  return false;
}

}  // namespace

bool ChoiceCodec(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, int keyLabel,
                 int32_t& v) {
  bool changed = false;
  // A chooser answer for another label leaves v alone, and the request still reaches the shown
  // text below.
  if (request.inputKind == cmcCellCapsule::kInputPopupAnswer) {
    if (const cmcCellObj* chosen = AnswerWith(request, keyLabel)) {
      v = chosen->index;
      changed = true;
    }
  }
  const cmcChoiceList list(context, listKey, keyLabel);
  // TakeTypedEntry is called first so that it runs even when the chooser answer already changed v.
  changed = TakeTypedEntry(request, list, v) || changed;
  if (cmcCodecCommon::IsInteractiveKey(request)) {
    switch (request.keyCode) {
      case cmcCodecCommon::kKeySpace:
      case cmcCodecCommon::kKeyBackspace:
        // Without entries there is nothing to step to, and v stays.
        if (!list.Empty()) {
          v = list.Step(v, request.keyCode == cmcCodecCommon::kKeySpace ? 1 : -1);
          changed = true;
        }
        break;
      case cmcCodecCommon::kKeyEnter:
        OpenChooser(context, request, listKey, keyLabel, v);
        break;
      default:
        break;
    }
  }
  // The text is shown for every request, whether v changed or not.
  cmcCodecCommon::ShowText(request, list.TextOf(v));
  return changed;
}

bool ChoiceCodecFlex0(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, int32_t& v) {
  return ChoiceCodec(context, request, listKey, Flex0, v);
}

bool ChoiceCodecMark(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, int32_t& v) {
  return ChoiceCodec(context, request, listKey, FlexMark, v);
}

bool ChoiceCodecByte(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, uint8_t& b) {
  int32_t v = b;
  const bool changed = ChoiceCodec(context, request, listKey, Flex0, v);
  // The value is cut back to its low 8 bits.
  b = static_cast<uint8_t>(v);
  return changed;
}

bool ChooserOnly(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, int keyLabel, int32_t& v,
                 const std::string& extra) {
  // Unlike ChoiceCodec, no key steps the value and no text is shown. Only a chooser answer or an
  // entry's typed text changes v.
  if (request.inputKind == cmcCellCapsule::kInputPopupAnswer) {
    const cmcCellObj* chosen = AnswerWith(request, keyLabel);
    // An answer for another label changes nothing and opens nothing.
    if (!chosen) return false;
    v = chosen->index;
    return true;
  }
  if (cmcCodecCommon::ReadsTyped(request)) return TakeTypedEntry(request, cmcChoiceList(context, listKey, keyLabel), v);
  if (cmcCodecCommon::IsInteractiveKey(request) && request.keyCode == cmcCodecCommon::kKeyEnter)
    OpenChooser(context, request, listKey, keyLabel, v, extra);
  return false;
}

bool TypedChoiceCodec(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view listKey, int keyLabel,
                      int32_t& v) {
  if (cmcCodecCommon::ReadsTyped(request)) {
    const cmcChoiceList list(context, listKey, keyLabel);
    // The text is trimmed and upper-cased, so " off " and "OFF" read alike. The exact entry check
    // below uses the untouched input text.
    std::string typed = cmcTrim(request.inputText);
    std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char c) { return std::toupper(c); });
    bool changed = false;
    // off becomes the number 0, which then picks the entry nearest 0.
    if (StartsWithOff(typed)) typed = "0";
    // An entry's own text is taken as the chooser would take it.
    if (const std::optional<int32_t> entry = list.ValueOfText(request.inputText)) {
      v = *entry;
      changed = true;
      typed.clear();
    } else if (typed.empty() || typed[0] == 'O' || list.Empty()) {
      cmcCodecCommon::Refuse(request, "type a number, which picks the nearest choice, or off; " + list.ChoicesReason());
    }
    // A lone "O" or an "O" not followed by "F" is no number; nothing typed changes nothing.
    if (!typed.empty() && typed[0] != 'O' && !list.Empty()) {
      const double wanted = LeadingNumber(typed);
      const cmcFCache::Record* best = nullptr;
      double bestDistance = 0;
      // The entry nearest by leading number wins, and on a tie the earlier entry stays because the
      // test is strict. Example: entries "5", "10" and "20" with typed "12" give distances 7, 2
      // and 8, so "10" is taken.
      for (const cmcFCache::Record& e : list.Entries()) {
        const double distance = std::fabs(LeadingNumber(*e.text) - wanted);
        if (!best || distance < bestDistance) {
          best = &e;
          bestDistance = distance;
        }
      }
      v = best->value;
      changed = true;
    }
    cmcCodecCommon::ShowText(request, list.TextOf(v));
    return changed;
  }
  const int32_t key = request.keyCode;
  // A digit or an 'o' starts typing instead of acting on the value. The editor's text comes back
  // as input kind 1 and takes the typed branch above.
  if (cmcCodecCommon::IsInteractiveKey(request) && (IsDigit(key) || key == 'o' || key == 'O')) {
    // The number is typed into a small plain text editor; its text comes back as input kind 1.
    std::array<uint8_t, kTypedChoiceWidth> scratch;
    // The scratch buffer starts as blanks, as wide as the longest number typed.
    scratch.fill(' ');
    cmcTextCodecs::PlainTextCodec(request, scratch, context.result);
    return false;
  }
  // Every other request is handled as a plain choice.
  return ChoiceCodec(context, request, listKey, keyLabel, v);
}

bool ChoiceOrNumberCodec(cmcChoiceContext& context, cmcCellCapsule& request, std::string_view firstList,
                         std::string_view secondList, int32_t& v, bool offAllowed) {
  // One entry of the first list, the one whose value is range.low, stands for "a number". Values
  // from low to high are numbers themselves and show as digits; every other value shows as its
  // first-list entry text.
  const NumberRange range = ReadNumberRange(context, firstList, secondList);
  const cmcChoiceList first(context, firstList, Flex0);
  const auto show = [&] { cmcCodecCommon::ShowText(request, range.Holds(v) ? std::to_string(v) : first.TextOf(v)); };
  const int32_t key = request.keyCode;
  const bool stepKey = key == cmcCodecCommon::kKeySpace || key == cmcCodecCommon::kKeyBackspace;
  bool changed = false;

  if (cmcCodecCommon::ReadsTyped(request)) {
    std::string typed = request.inputText;
    // With off allowed, "off" becomes "0" and so reads as the digit 0.
    if (offAllowed && StartsWithOff(typed)) typed = "0";
    std::string digits;
    // Every digit is kept wherever it stands, so "1a2" reads as 12.
    for (char c : typed)
      if (IsDigit(c)) digits += c;
    const std::string reason =
        first.ChoicesReason() + ", or a number from " + std::to_string(range.low) + " to " + std::to_string(range.high);
    const auto refuse = [&] { cmcCodecCommon::Refuse(request, reason); };
    const std::optional<int32_t> entry = first.ValueOfText(request.inputText);
    // The entry standing for a number is not taken as a value. Typing its text falls through to
    // the digits, and without digits it is refused.
    if (entry && *entry != range.low) {
      v = *entry;
      changed = true;
    } else if (!digits.empty()) {
      const int64_t n = DigitsValue(digits);
      // With off allowed, 0 is kept as 0 even though it lies outside the range.
      const bool off = offAllowed && n == 0;
      // Example: low 3 and high 50. Typed "70" is noted above the range and stores 50; typed "1"
      // is noted below and stores 3.
      if (!off && (n < range.low || n > range.high)) cmcCodecCommon::Limit(request, n > range.high, reason);
      // Using max(low, high) as the upper bound keeps std::clamp's lower bound no higher than its
      // upper one when the range is empty.
      v = off ? 0 : static_cast<int32_t>(std::clamp(n, range.low, std::max(range.low, range.high)));
      changed = true;
    } else {
      refuse();
    }
    show();
    return changed;
  }

  // Step keys skip this branch, so they are handled as steps below.
  if (request.inputKind == cmcCellCapsule::kInputPopupAnswer && request.parent && !stepKey) {
    if (const cmcCellObj* chosen = AnswerWith(request, Flex0)) {
      // Choosing the entry that stands for a number opens the number list's chooser instead. v
      // stays until that answer comes back with label Flex1.
      if (chosen->index == range.low && range.low <= range.high) {
        if (request.grid) OpenChooser(context, request, secondList, Flex1, v);
        cmcCodecCommon::ShowText(request, std::to_string(v));
        return false;
      }
      v = chosen->index;
      changed = true;
    } else if (const cmcCellObj* number = AnswerWith(request, Flex1)) {
      v = number->index;
      changed = true;
    }
    show();
    return changed;
  }

  if (request.grid && stepKey && !first.Empty()) {
    // A number counts as no entry, so the walk starts at the first entry; it never
    // stops on the entry that stands for a number.
    const int step = key == cmcCodecCommon::kKeySpace ? 1 : -1;
    int32_t next = range.Holds(v) ? first.Entries().front().value : first.Step(v, step);
    // One further step in the same direction passes over the number entry.
    if (next == range.low) next = first.Step(next, step);
    v = next;
    changed = true;
  } else if (cmcCodecCommon::IsInteractiveKey(request)) {
    // '.' and 'o' open the editor too, for typing a number or off.
    if (IsDigit(key) || key == '.' || key == 'o' || key == 'O') {
      show();
      context.result = cmcCodecCommon::OpenEditorOnKey(request);
      return false;
    }
    // Enter opens the first list on the entry for numbers when v is a number, and on v itself
    // otherwise.
    if (key == cmcCodecCommon::kKeyEnter)
      OpenChooser(context, request, firstList, Flex0, range.Holds(v) ? range.low : v);
  }
  show();
  return changed;
}

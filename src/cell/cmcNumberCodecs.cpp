/*
 * Codecs for numeric cells. Each reads typed text through cmcNumberText, pulls the number into the
 * rule's range and step, applies a step key, then shows the value and may open the in-place
 * editor. A typed number out of range is taken after limiting and noted with Limit, and unreadable
 * text is refused. PaddedIntegerCodec differs: it refuses an out-of-range number. DecimalCodec
 * stores a fixed-point integer with storedDecimals digits after the point and may show a different
 * number of decimals. BarText draws a value as a twenty-character bar.
 */
#include "cell/cmcNumberCodecs.h"

#include <algorithm>
#include <cstdio>

#include "cell/cmcCodecCommon.h"
#include "cell/cmcNumberText.h"

namespace {

using N = cmcNumberText;
using C = cmcCodecCommon;

// Typed numbers are limited to this, so scaled quantities stay inside 32 bits.
constexpr double kDecimalLimit = (1 << 30) - 2;

// Asking marks the request's typed text as read.
bool IsTyped(cmcCellCapsule& request) { return cmcCodecCommon::ReadsTyped(request); }
bool IsStepKey(int32_t key) { return key == C::kKeySpace || key == C::kKeyBackspace; }
int StepSign(int32_t key) { return key == C::kKeySpace ? 1 : -1; }

// A digit, or "-" when negative numbers are allowed, opens the editor with that character.
bool StartsANumber(int32_t key, bool negativeAllowed) { return C::IsDigitKey(key) || (key == '-' && negativeAllowed); }

// Example: Pow10(2) is 100, the unit of a value stored with two decimals.
int64_t Pow10(int exponent) {
  int64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

// The editor for a number: with the typed character, or on the trimmed text for Enter.
void OpenNumberEditor(cmcChoiceContext& context, cmcCellCapsule& request, bool negativeAllowed, bool enterOpens) {
  const int32_t key = request.keyCode;
  // A digit, or '-' where allowed, opens the editor holding just that character. Enter opens it on
  // the shown text unless enterOpens is false.
  if (StartsANumber(key, negativeAllowed))
    context.result = C::OpenEditorOnKey(request);
  else if (key == C::kKeyEnter && enterOpens)
    context.result = C::OpenEditorOnTrimmedText(request);
}

}  // namespace

bool IntegerCodec(cmcChoiceContext& context, cmcCellCapsule& request, int32_t& v, const cmcIntegerRule& rule) {
  // A step of 0 or less acts as 1.
  const int64_t step = std::max(rule.step, 1);
  bool changed = false;
  if (IsTyped(request)) {
    const N::Typed typed = N::ParseTyped(request.inputText);
    // The shown number is the stored one plus offset, so the offset comes off the typed number.
    // Example: offset 1, min 0 and max 9 show 1 to 10; typed "11" gives wanted 10, above max, so
    // Limit notes it as above.
    const int64_t wanted = typed.nearest - rule.offset;
    const std::string reason =
        N::RangeReason("numbers", int64_t{rule.min} + rule.offset, int64_t{rule.max} + rule.offset, step, 0);
    if (!typed.entered)
      C::Refuse(request, reason);
    else if (wanted < rule.min || wanted > rule.max)
      C::Limit(request, wanted > rule.max, reason);
    // An out-of-range number is still taken, pulled into the range on the step's grid; Limit only
    // notes it.
    if (typed.entered) {
      v = static_cast<int32_t>(N::NearestMultipleWithin(wanted, step, rule.min, rule.max));
      changed = true;
    }
  }
  // With clamp set, a stored value outside the range is pulled in on any request, even one without
  // input, and counts as a change.
  if (rule.clamp && (v < rule.min || v > rule.max)) {
    v = static_cast<int32_t>(N::Clamp(v, rule.min, rule.max));
    changed = true;
  }
  const bool interactive = C::IsInteractiveKey(request);
  if (interactive && IsStepKey(request.keyCode)) {
    const int64_t next = N::Step(v, StepSign(request.keyCode) * step, rule.min, rule.max, rule.saturate);
    v = static_cast<int32_t>(N::NearestMultipleWithin(next, step, rule.min, rule.max));
    changed = true;
  }
  if (rule.fixedText.empty())
    C::ShowText(request, std::to_string(static_cast<int64_t>(v) + rule.offset));
  else
    C::ShowText(request, rule.fixedText);
  // A negative minimum lets '-' open the editor.
  if (interactive) OpenNumberEditor(context, request, rule.min < 0, true);
  return changed;
}

bool PaddedIntegerCodec(cmcChoiceContext& context, cmcCellCapsule& request, int32_t& v, const cmcPaddedRule& rule) {
  bool changed = false;
  if (IsTyped(request)) {
    const N::Typed typed = N::ParseTyped(request.inputText);
    // Unlike IntegerCodec, an out-of-range number is refused and v is kept.
    if (typed.entered && typed.nearest >= rule.min && typed.nearest <= rule.max) {
      v = static_cast<int32_t>(typed.nearest);
      changed = true;
    } else {
      C::Refuse(request, N::RangeReason("numbers", rule.min, rule.max, 1, 0));
    }
  }
  const bool interactive = C::IsInteractiveKey(request);
  if (interactive && IsStepKey(request.keyCode)) {
    v = static_cast<int32_t>(N::Step(v, StepSign(request.keyCode), rule.min, rule.max, false));
    changed = true;
  }
  char text[32];
  // Example: width 3 and v 7 show "007". noFill gives width 0, so the text is "7".
  std::snprintf(text, sizeof text, "%0*d", rule.noFill ? 0 : rule.width, v);
  C::ShowText(request, text);
  if (interactive) OpenNumberEditor(context, request, rule.min < 0, true);
  return changed;
}

bool DecimalCodec(cmcChoiceContext& context, cmcCellCapsule& request, int32_t& v, const cmcDecimalRule& rule) {
  // Values are stored scaled by unit. With storedDecimals 2, a rule minimum of 0.5 becomes 50 and
  // a step of 0.05 becomes 5.
  const int64_t unit = Pow10(rule.storedDecimals);
  const int64_t min = N::Nearest(rule.min * static_cast<double>(unit));
  const int64_t max = N::Nearest(rule.max * static_cast<double>(unit));
  const int64_t step = std::max<int64_t>(N::Nearest(rule.step * static_cast<double>(unit)), 1);
  bool changed = false;
  if (IsTyped(request)) {
    const N::Typed typed = N::ParseTyped(request.inputText);
    // wanted stays 0 for unreadable text, so only the refusal applies.
    int64_t wanted = 0;
    if (typed.entered) {
      // The typed number is shifted by storedDecimals digits and held within kDecimalLimit before
      // rounding.
      const double scaled =
          std::clamp(N::ShiftedNumber(typed.kept, rule.storedDecimals), -kDecimalLimit, kDecimalLimit);
      wanted = N::TruncatedMultiple(N::Nearest(scaled), step);
      v = static_cast<int32_t>(N::Clamp(wanted, min, max));
      changed = true;
    }
    const std::string reason = N::RangeReason("numbers", min, max, step, rule.storedDecimals);
    if (!typed.entered)
      C::Refuse(request, reason);
    else if (wanted < min || wanted > max)
      C::Limit(request, wanted > max, reason);
  }
  const int32_t key = request.keyCode;
  const bool interactive = C::IsInteractiveKey(request);
  if (interactive && rule.stepping && IsStepKey(key)) {
    v = static_cast<int32_t>(N::Step(v, StepSign(key) * step, min, max, false));
    changed = true;
  }

  // Example: storedDecimals 2, shownDecimals 1 and v 1234 give whole 12 and fraction 34, cut to 3;
  // with shownDecimals 3 the fraction becomes 340. Division truncates toward zero, so the sign is
  // passed to FixedPoint separately.
  const int64_t whole = v / unit;
  int64_t fraction = v % unit;
  if (rule.shownDecimals >= rule.storedDecimals)
    fraction *= Pow10(rule.shownDecimals - rule.storedDecimals);
  else
    fraction /= Pow10(rule.storedDecimals - rule.shownDecimals);
  std::string text = N::FixedPoint(whole, fraction, rule.shownDecimals, v < 0);
  N::RemoveTrailingZeros(text, rule.zerosToRemove);
  C::ShowText(request, text);

  if (!interactive) return changed;
  const size_t dot = request.outputText.find('.');
  // '.' on a text that has a dot keeps the text and puts the caret after the point. Without a dot
  // it falls to the last branch and starts a new text with '.'.
  if (key == '.' && dot != std::string::npos) {
    // Straight to the fraction: the caret just after the dot.
    request.selStart = static_cast<int32_t>(dot + 1);
    request.selLength = 0;
    context.result = C::kResultEditor;
  } else if (key == C::kKeyEnter || (key == C::kKeySpace && !rule.stepping)) {
    context.result = C::OpenEditorOnTrimmedText(request);
  } else if (StartsANumber(key, true) || key == '.') {
    context.result = C::OpenEditorOnKey(request);
  }
  return changed;
}

bool AdjustCodec(cmcChoiceContext& context, cmcCellCapsule& request, int32_t& v, const cmcAdjustRule& rule) {
  const int64_t step = std::max(rule.step, 1);
  bool changed = false;
  if (IsTyped(request)) {
    const N::Typed typed = N::ParseTyped(request.inputText);
    const std::string reason = N::RangeReason("numbers", rule.min, rule.max, step, 0);
    if (!typed.entered)
      C::Refuse(request, reason);
    else if (typed.nearest < rule.min || typed.nearest > rule.max)
      C::Limit(request, typed.nearest > rule.max, reason);
    if (typed.entered) {
      v = static_cast<int32_t>(N::NearestMultipleWithin(typed.nearest, step, rule.min, rule.max));
      changed = true;
    }
  }
  const int32_t key = request.keyCode;
  const bool interactive = C::IsInteractiveKey(request);
  // This codec steps with the arrow keys, not Space and Backspace.
  if (interactive && (key == kKeyArrowRight || key == kKeyArrowLeft)) {
    const int64_t next = static_cast<int64_t>(v) + (key == kKeyArrowRight ? step : -step);
    v = static_cast<int32_t>(N::NearestMultipleWithin(next, step, rule.min, rule.max));
    changed = true;
  }
  C::ShowText(request, std::to_string(v));
  // noEditor stops only Enter; a digit still opens the editor.
  if (interactive) OpenNumberEditor(context, request, rule.min < 0, !rule.noEditor);
  return changed;
}

std::string BarText(int32_t v, int32_t min, int32_t max) {
  const int64_t span = static_cast<int64_t>(max) - min;
  // Example: min 0, max 100 and v 37 give 37*20/100 = 7 marks and 13 dashes. A value past either
  // end is clamped to 0 or 20 marks, and an empty span shows no marks.
  const int64_t n = span > 0 ? N::Clamp((static_cast<int64_t>(v) - min) * 20 / span, 0, 20) : 0;
  return "[" + std::string(n, '#') + std::string(20 - n, '-') + "]";
}

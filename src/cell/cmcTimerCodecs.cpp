/*
 * Reads, steps and shows two kinds of timer value held as an int32_t: TimerCodec counts units of
 * 1/scale second and shows them as a three-decimal number, while MinuteSecondCodec counts steps of
 * resolution seconds and shows them as minutes and seconds. Both codecs follow the same order.
 * First they parse any typed text into v, clamping it and reporting a limit or a refusal with a
 * range reason. Then they step v on Space or Backspace, write the shown text, and last, for an
 * interactive key, open the editor. Each returns whether v changed, and each shows the overlay's
 * off text for 0 only on a request without a key.
 */
#include "cell/cmcTimerCodecs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cell/cmcCodecCommon.h"
#include "cell/cmcNumberText.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"

namespace {

using N = cmcNumberText;
using C = cmcCodecCommon;

// Added before scaling so that a typed value a hair below a unit still reaches it.
constexpr double kTimerRounding = 0.0005;
// The longest minute-and-second text, "mmm:ss".
constexpr size_t kMinuteSecondLength = 6;

bool IsTyped(cmcCellCapsule& request) { return cmcCodecCommon::ReadsTyped(request); }
// Space steps up and Backspace steps down; StepSign gives +1 for Space and -1 for anything else,
// so it only means something once IsStepKey has passed.
bool IsStepKey(int32_t key) { return key == C::kKeySpace || key == C::kKeyBackspace; }
int StepSign(int32_t key) { return key == C::kKeySpace ? 1 : -1; }

bool StartsWithOff(std::string_view text) {
  // Only the first two letters are checked, in either case, so "of", "OFF" and "often" all match
  // and a one-letter text never does.
  return text.size() >= 2 && (text[0] == 'o' || text[0] == 'O') && (text[1] == 'f' || text[1] == 'F');
}

// The off text stands for 0 only while drawing or after typing, so the editor and a
// stepped value show the number.
bool ShowsOff(const cmcCellCapsule& request, bool offAllowed, int32_t v) {
  return offAllowed && request.keyCode == 0 && v == 0;
}

// The leading digits of a text as a number, 0 when it has none.
int64_t LeadingDigits(std::string_view text) {
  int64_t n = 0;
  // Stops at the first non-digit: "12:30" gives 12, and ":30" or an empty text gives 0.
  for (size_t i = 0; i < text.size() && N::IsDigit(text[i]); ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// "%2d:%02d" of a number of seconds.
std::string MinutesText(int64_t seconds) {
  char text[32];
  // Minutes are right-aligned to width 2 and never capped at 59: 754 seconds gives "12:34", 5
  // gives " 0:05" and 3600 gives "60:00".
  std::snprintf(text, sizeof text, "%2lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

// What a timer takes, in thousandths of a second as the text shows them.
std::string TimerReason(cmcChoiceContext& context, const cmcTimerRule& rule) {
  // A scale below 1 counts as 1, so the divisions never divide by zero. With scale 10, min 5 and
  // max 600, the reason receives 500 and 60000 thousandths with a step of 100.
  const int64_t scale = std::max(rule.scale, 1);
  std::string reason =
      N::RangeReason("times", rule.min * int64_t{1000} / scale, rule.max * int64_t{1000} / scale, 1000 / scale, 3);
  if (rule.offAllowed) reason += ", or " + context.overlay->GetText(kTimerOffKey);
  return reason;
}

}  // namespace

bool TimerCodec(cmcChoiceContext& context, cmcCellCapsule& request, int32_t& v, const cmcTimerRule& rule) {
  const int64_t scale = std::max(rule.scale, 1);
  bool changed = false;
  if (IsTyped(request)) {
    const std::string typed = cmcTrim(request.inputText);
    // kept drops everything but digits and dots, so "1.5 s" becomes "1.5". The off check reads
    // typed instead, because the filter would remove its letters.
    const std::string kept = N::Filter(typed, [](char c) { return N::IsDigit(c) || c == '.'; });
    if (rule.offAllowed && StartsWithOff(typed)) {
      v = 0;
      changed = true;
    } else if (kept.find_first_of("0123456789") != std::string::npos) {
      // The rounding term lets a value just under a unit reach it. With scale 10, typing 0.0999
      // gives (0.0999 + 0.0005) * 10 = 1.004, which the cast truncates to 1 unit; typing 1.25
      // gives 12.505, which becomes 12.
      const double units = (N::LeadingNumber(kept) + kTimerRounding) * static_cast<double>(scale);
      // Units in [max, max + 1) truncate to max anyway, so only values below min or at least max +
      // 1 are reported as limited. The high-side flag is units >= max.
      if (units < rule.min || units >= rule.max + 1.0) C::Limit(request, units >= rule.max, TimerReason(context, rule));
      v = static_cast<int32_t>(std::clamp(units, static_cast<double>(rule.min), static_cast<double>(rule.max)));
      changed = true;
    } else {
      C::Refuse(request, TimerReason(context, rule));
    }
  }
  const int32_t key = request.keyCode;
  const bool interactive = C::IsInteractiveKey(request);
  if (interactive && IsStepKey(key)) {
    // The step is applied after any typed value, so a text and a key in one request both take
    // effect; the result stays within min..max.
    v = static_cast<int32_t>(N::Step(v, StepSign(key), rule.min, rule.max, false));
    changed = true;
  }

  if (ShowsOff(request, rule.offAllowed, v)) {
    C::ShowText(request, context.overlay->GetText(kTimerOffKey));
  } else {
    // The integer part is v / scale and the fraction is v * 1000 / scale % 1000 thousandths. With
    // scale 10 and v = 125 that gives 12 and 500, shown as "12.500" before rule.zerosToRemove
    // trims trailing zeros.
    std::string text = N::FixedPoint(v / scale, v * int64_t{1000} / scale % 1000, 3, v < 0);
    N::RemoveTrailingZeros(text, rule.zerosToRemove);
    C::ShowText(request, text);
  }

  if (!interactive) return changed;
  // Enter opens the editor on the trimmed shown text. A digit, a dot, or o/O when off is allowed
  // opens it seeded with that key.
  if (key == C::kKeyEnter)
    context.result = C::OpenEditorOnTrimmedText(request);
  else if (C::IsDigitKey(key) || key == '.' || (rule.offAllowed && (key == 'o' || key == 'O')))
    context.result = C::OpenEditorOnKey(request);
  return changed;
}

bool MinuteSecondCodec(cmcChoiceContext& context, cmcCellCapsule& request, int32_t& v,
                       const cmcMinuteSecondRule& rule) {
  // Values count r-second steps, so min and max are the rule's seconds divided by r, truncated.
  // With resolution 5 and 0 to 600 seconds, the range is 0 to 120.
  const int64_t r = std::max(rule.resolution, 1);
  const int64_t min = rule.minSeconds / r;
  const int64_t max = rule.maxSeconds / r;
  bool changed = false;
  if (IsTyped(request)) {
    const std::string kept = N::Filter(request.inputText, [](char c) { return N::IsDigit(c) || c == ':'; });
    const bool hasDigit = kept.find_first_of("0123456789") != std::string::npos;
    bool taken = false;
    int limitedSide = 0;
    // Filtered text longer than "mmm:ss" is never parsed; it falls to the off check and is
    // otherwise refused.
    if (hasDigit && kept.size() <= kMinuteSecondLength) {
      const size_t colon = kept.find(':');
      const int64_t minutes = LeadingDigits(kept);
      const int64_t seconds = colon == std::string::npos ? 0 : LeadingDigits(std::string_view(kept).substr(colon + 1));
      // 60 / r is integer division, so minutes convert exactly only when r divides 60. With r = 5,
      // "2:37" gives 37 / 5 = 7 plus 2 * 12 = 24, which is 31. The remainder 2 is under half of 5,
      // so it stays 31, while "2:38" has remainder 3 and rounds up to 32.
      int64_t units = seconds / r + minutes * (60 / r);
      if (2 * (seconds % r) >= r) ++units;  // at least half a unit
      // The side is taken before clamping: 1 above max, -1 below min, 0 inside.
      limitedSide = units > max ? 1 : units < min ? -1 : 0;
      taken = true;
      v = static_cast<int32_t>(N::Clamp(units, min, max));
      changed = true;
    } else if (rule.offAllowed && StartsWithOff(cmcTrim(request.inputText))) {
      // The text shown for 0 is taken back as 0.
      v = 0;
      changed = taken = true;
    }
    // Text that was not taken is refused, and taken text that was clamped is limited. Both use the
    // same reason, built from min * r and max * r seconds.
    if (!taken || limitedSide != 0) {
      std::string reason = "times run from " + cmcTrim(MinutesText(min * r)) + " to " + cmcTrim(MinutesText(max * r)) +
                           " (minutes:seconds)";
      if (r > 1) reason += " in steps of " + std::to_string(r) + " seconds";
      if (rule.offAllowed) reason += ", or " + context.overlay->GetText(kTimerOffKey);
      if (taken)
        C::Limit(request, limitedSide > 0, reason);
      else
        C::Refuse(request, reason);
    }
  }
  const int32_t key = request.keyCode;
  const bool interactive = C::IsInteractiveKey(request);
  if (interactive && IsStepKey(key)) {
    v = static_cast<int32_t>(N::Step(v, StepSign(key), min, max, false));
    changed = true;
  }

  // Shows v * r seconds as minutes and seconds: v = 31 with r = 5 shows " 2:35".
  if (ShowsOff(request, rule.offAllowed, v))
    C::ShowText(request, context.overlay->GetText(kTimerOffKey));
  else
    C::ShowText(request, MinutesText(v * r));

  if (!interactive) return changed;
  // Enter opens the editor on the trimmed text, and a digit or a colon seeds it with that key.
  // Unlike TimerCodec, the off letters never open it here.
  if (key == C::kKeyEnter)
    context.result = C::OpenEditorOnTrimmedText(request);
  else if (C::IsDigitKey(key) || key == ':')
    context.result = C::OpenEditorOnKey(request);
  return changed;
}

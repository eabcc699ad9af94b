/*
 * Fills one cell's paint plan in steps. Start picks colours and rules from the cell and its place.
 * LayText and LayHidden lay out text lines in the joined rectangle. InkForPaper adjusts the text
 * colour for print, and PlaceMark positions the warning or error square. The value layer draws
 * into the same object between these steps through the canvas overrides, so textColour and the
 * polygons can change after Start. Colours with the top byte set are system colours and are only
 * compared by equality here.
 */
#include "sheet/cmcCellPaintPlan.h"

#include <algorithm>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellObj.h"
#include "sheet/cmcTextMeasure.h"

namespace {

constexpr uint32_t kClBtnFace = 0xFF00000F;
constexpr uint32_t kClGrayText = 0xFF000011;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Mixes the colours channel by channel: (a x wa + b x wb + round) / (wa + wb).
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    mixed |= ((ca * wa + cb * wb + (wa + wb) / 2) / (wa + wb)) << shift;
  }
  return mixed;
}

// Only kClWindow and pure white count as light; any other colour, even a near-white one, is
// treated as dark.
bool Light(uint32_t colour) { return colour == kClWindow || colour == kWhite; }

}  // namespace

uint32_t cmcCellPaintPlan::LineColour(const View& view) { return Mix(view.windowText, view.window, 1, 7); }
uint32_t cmcCellPaintPlan::InactiveColour(const View& view) { return Mix(view.windowText, view.window, 1, 3); }

void cmcCellPaintPlan::Start(const cmcCellObj& cell, const cmcCellFont& cellFont, const Place& place,
                             const View& view) {
  rect = place.rect;
  joined = place.joined;
  font = cellFont;
  textColour = font.colour;
  const bool light = Light(cell.colour);
  // On paper a light cell prints white with black rules. A dark cell prints kPrintDark with white
  // text and white rules, whatever its font colour.
  if (place.printing) {
    background = light ? kWhite : kPrintDark;
    if (!light) textColour = kWhite;
    ruleColour = light ? kBlack : kWhite;
  } else {
    // While the editor is shown the cell is not highlighted, so it keeps its normal colours under
    // the editor.
    const bool onHighlight = place.highlighted && !place.editorShown;
    if (onHighlight && (view.focused || place.popup)) {
      background = kClHighlight;
      textColour = kClHighlightText;
    } else if (onHighlight) {
      background = InactiveColour(view);
      if (textColour == kClBtnFace || textColour == 0xC0C0C0 || textColour == kClGrayText) textColour = kClWindow;
    } else {
      // The current row's line colour only applies to cells that are not highlighted.
      background = place.lineColour ? LineColour(view) : cell.colour;
    }
    ruleColour = light ? kScreenRule : kWhite;
  }

  // Rules lie on the joined rectangle; each cell of a group shows its part of them. A
  // rule of one printer dot would all but vanish on paper: there it is a third of a
  // screen pixel's width thick, inside the cell.
  const cmcSheetRect& r = joined;
  // Example: printScale 10 gives rules 3 dots thick; scales 1 and 2 still give 1. Every rule's
  // ends are inclusive, so a rule t thick ends at bottom - 1 or right - 1.
  const int t = place.printing ? std::max(1, place.printScale / 3) : 1;
  rules.clear();
  if (cell.layout & cmcCellObj::kBottomRule) rules.push_back({r.left, r.bottom - t, r.right - 1, r.bottom - 1});
  if (cell.rule & cmcCellObj::kTopRule) rules.push_back({r.left, r.top, r.right - 1, r.top + t - 1});
  // A right rule is drawn only where the next cell is not joined, so a group shows it once at its
  // right edge. Style 1 is full height, style 2 is the lower 30% (20 high: the last 6 rows) and
  // style 3 is full height but the top row.
  if (!place.nextJoined) {
    const int x = r.right - 1;
    switch (cell.RightRule()) {
      case 1:
        rules.push_back({x - t + 1, r.top, x, r.bottom - 1});
        break;
      case 2:
        rules.push_back({x - t + 1, r.bottom - r.Height() * 3 / 10, x, r.bottom - 1});
        break;
      case 3:
        rules.push_back({x - t + 1, r.top + 1, x, r.bottom - 1});
        break;
      default:
        break;
    }
  }
}

void cmcCellPaintPlan::LayText(const std::string& text, const cmcCellObj& cell, const Place& place,
                               const cmcTextMeasure& measure) {
  lines.clear();
  const cmcSheetRect& r = joined;
  const int scale = place.printScale;
  std::vector<std::string> parts;
  // Splits on newlines. Empty text still gives one empty line, and a trailing newline gives an
  // empty last line.
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const int textHeight = static_cast<int>(parts.size()) * measure.LineHeight(font);
  // VAlign 1 centres, 2 keeps a margin of scale above the bottom, and anything else a margin of
  // scale below the top. Example: top 0, bottom 19 and a text 14 high give y = 3.
  int y = cell.VAlign() == 1   ? r.top + (r.bottom + 1 - r.top - textHeight) / 2
          : cell.VAlign() == 2 ? r.bottom - textHeight - scale
                               : r.top + scale;
  // With a bottom rule the text moves up one pixel.
  if (cell.layout & cmcCellObj::kBottomRule) --y;
  textEnd = r.left;
  for (std::string& part : parts) {
    const int width = measure.LineWidth(part, font);
    const int height = measure.LineHeight(font);
    // HAlign 1 centres, 2 right-aligns with a margin of 4 × scale, and anything else left-aligns
    // with that margin. The clamp keeps text wider than the cell starting at the left edge.
    int x = cell.HAlign() == 1   ? r.left + (r.right + 1 - r.left - width) / 2
            : cell.HAlign() == 2 ? r.right + 1 - width - 4 * scale
                                 : r.left + 4 * scale;
    x = std::max(x, r.left);
    lines.push_back({std::move(part), x, y, width, height});
    // textEnd is taken from the last line only, cut at the right edge.
    textEnd = std::min(x + width, r.right);
    y += height;
  }
}

void cmcCellPaintPlan::LayHidden(const std::string& text, const cmcCellObj& cell, const Place& place,
                                 const cmcTextMeasure& measure) {
  // Reuses LayText, then restores the shown lines and textEnd it overwrote, so only hidden
  // changes.
  std::vector<Line> shown = std::move(lines);
  const int end = textEnd;
  LayText(text, cell, place, measure);
  hidden = std::move(lines);
  lines = std::move(shown);
  textEnd = end;
}

void cmcCellPaintPlan::InkForPaper() {
  // Light greys, which show a setting that does not apply, fade on paper: they print
  // in a grey that stays readable.
  const auto light = [](uint32_t c) {
    // The two grey system colours count as light and every other system colour never does. An RGB
    // colour is light only if all three channels reach kPaperGreyLevel.
    if (c == kClGrayText || c == kClBtnFace) return true;
    if (c & 0xFF000000) return false;
    return (c & 0xFF) >= kPaperGreyLevel && (c >> 8 & 0xFF) >= kPaperGreyLevel && (c >> 16 & 0xFF) >= kPaperGreyLevel;
  };
  // Only on white paper, so dark printed cells keep their white text.
  if (background == kWhite && light(textColour)) textColour = kPaperGrey;
}

void cmcCellPaintPlan::PlaceMark(uint8_t answerState, uint8_t markPosition, const cmcCellObj& cell, const Place& place,
                                 const View& view) {
  // An error bit wins over a warning bit.
  mark = answerState & cmcCellCapsule::kErrorMark     ? Mark::kError
         : answerState & cmcCellCapsule::kWarningMark ? Mark::kWarning
                                                      : Mark::kNone;
  if (view.markWidth <= 0) mark = Mark::kNone;
  if (mark == Mark::kNone) return;
  const cmcSheetRect& r = joined;
  const int size = place.printing ? r.Height() / 2 : view.markWidth;
  // A position of 0 chooses the default: left (1) for right-aligned text, otherwise 3. Position 3
  // moves the mark back to where the text ends. Example: left 0, right 100, size 16, textEnd 40
  // give x = min(83, 40) = 40.
  const int position = markPosition != 0 ? markPosition : cell.HAlign() == 2 ? 1 : 3;
  int x = r.left + size / 8;
  if (position != 1) {
    x = std::max(r.right - size - 1, r.left);
    if (position == 3) x = std::min(x, textEnd);
  }
  printedMark = place.printing;
  // Printed marks sit size / 8 above the bottom, and screen marks sit on the last row.
  const int bottom = place.printing ? r.bottom - size / 8 : r.bottom - 1;
  markRect = {x, bottom - size, x + size, bottom};
}

void cmcCellPaintPlan::FillPolygon(std::span<const cmcCanvasPoint> points, uint32_t colour) {
  // The span does not own its points, so they are copied into the plan.
  polygons.push_back({{points.begin(), points.end()}, colour});
}

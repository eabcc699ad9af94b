/*
 * Turns the margin text into the printable rectangle and derives the frame's font. Lay fills the
 * header from the top down and the footer from the bottom up, and leaves the rest as the inner
 * rectangle. Number needs the area and font that Lay stored, so it must follow Lay. Paint draws
 * only the lines that have text, plus both bars.
 */
#include "print/cmcPageFrame.h"

#include <cstdlib>

#include "overlay/cmcTextUtil.h"
#include "print/cmcPrintCanvas.h"
#include "sheet/cmcTextMeasure.h"

namespace {

constexpr double kInchPerMillimetre = 0.03937007874015748;
constexpr uint32_t kBlack = 0x000000;

double Millimetres(std::string_view margins, int n) {
  const std::string field = cmcTrim(cmcField(margins, n, ','));
  return field.empty() ? 0.0 : std::strtod(field.c_str(), nullptr);
}

}  // namespace

cmcSheetRect cmcPageFrame::Margins(std::string_view margins, const dst_PrintMetrics& page) {
  // The vertical dots per inch convert all four margins; e.g. 10 mm at 600 dpi is 10 x 600 x
  // 0.03937 = 236.2, truncated to 236.
  const auto pixels = [&](int n) { return static_cast<int>(Millimetres(margins, n) * page.dpiY * kInchPerMillimetre); };
  return {pixels(0), pixels(1), page.pageWidth - pixels(2), page.pageHeight - pixels(3)};
}

cmcCellFont cmcPageFrame::Font(const cmcCellFont& sheetFont, int points, const dst_PrintMetrics& page) {
  cmcCellFont font = sheetFont;
  font.height = page.FontHeight(points);
  font.style = 0;
  font.colour = kBlack;
  return font;
}

cmcPageFrame cmcPageFrame::Lay(const cmcSheetRect& area, const Texts& texts, const cmcCellFont& font,
                               const cmcTextMeasure& measure) {
  cmcPageFrame frame;
  frame.font = font;
  frame.area = area;
  const int a = measure.LineHeight(font);
  // E.g. a = 50 gives b = trunc(6.0) = 6.
  const int b = static_cast<int>(a * 0.1 + 1);
  // Right-aligned texts end one pixel inside the frame's right edge.
  const auto rightAligned = [&](const std::string& text, int y) {
    return Line{text, area.right - 1 - measure.LineWidth(text, font), y};
  };
  cmcSheetRect inner = area;
  frame.title = {texts.title, area.left, area.top};
  frame.program = rightAligned(texts.program, area.top);
  // With top 100, a 50 and b 6: the bar runs from 156 to 162, the identity sits at 168 and the
  // inner top ends at 236.
  inner.top += a + b;
  frame.topBar = {area.left, inner.top, area.right, inner.top + b};
  inner.top += 2 * b;
  frame.identity = {texts.identity, area.left, inner.top};
  // Empty until Number fills it; Paint skips it meanwhile.
  frame.page = {"", area.right - 1, inner.top};
  inner.top += a + 3 * b;

  // With bottom 1000, a 50 and b 6: the maker sits at 949, the bar runs from 938 to 944 and the
  // inner bottom ends at 914.
  frame.maker = rightAligned(texts.maker, area.bottom - 1 - a);
  inner.bottom -= a + b;
  frame.bottomBar = {area.left, inner.bottom - b, area.right, inner.bottom};
  inner.bottom -= 5 * b;
  frame.inner = inner;
  return frame;
}

void cmcPageFrame::Number(int number, int pages, std::string_view format, const cmcTextMeasure& measure) {
  const std::string values[] = {std::to_string(number), std::to_string(pages)};
  page.text = cmcFillPlaceholders(format, values);
  // Recomputed because the width follows the filled-in text.
  page.x = area.right - 1 - measure.LineWidth(page.text, font);
}

void cmcPageFrame::Paint(cmcPrintCanvas& canvas) const {
  for (const Line* line : {&title, &program, &identity, &page, &maker})
    if (!line->text.empty()) canvas.Text(line->text, font, line->x, line->y);
  canvas.Fill(topBar, kBlack);
  canvas.Fill(bottomBar, kBlack);
}

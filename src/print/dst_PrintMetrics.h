#pragma once
// A printed page's size and resolution: the printer's, a PDF's or, in tests, any.
// Sizes are whole pixels of that device; the screen has 96 pixels per inch, so the
// print scale of a 600-dot printer is 6 and a 10-point font is 83 pixels high.
#include <algorithm>

struct dst_PrintMetrics {
  static constexpr int kScreenDpi = 96;

  int pageWidth = 0;
  int pageHeight = 0;
  int dpiX = 0;
  int dpiY = 0;

  // The cell font height of a font of this many points: -(points x vertical dots per
  // inch / 72), the division truncated (negative: the character height).
  int FontHeight(int points) const { return -(points * dpiY / 72); }
  // The printer's resolution in screen pixels, whole, at least 1.
  int PrintScale() const { return std::max(1, dpiY / kScreenDpi); }
  double ResolutionRatio() const { return static_cast<double>(dpiY) / kScreenDpi; }
  // The same paper turned: landscape for a portrait page.
  dst_PrintMetrics Turned() const { return {pageHeight, pageWidth, dpiY, dpiX}; }
  // A length on the page in screen pixels (integer division).
  int ToScreen(int value) const { return dpiY > 0 ? value * kScreenDpi / dpiY : value; }
};

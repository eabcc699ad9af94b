#pragma once
// The frequency-tracking fit: a parabola y = V + S x + Q x^2 through three tuned points,
// x being the distance of a point's frequency from the base frequency in units of
// 100 kHz (0 below it), found by divided differences and turned into the bytes the
// radio keeps: V rounded into 0-255, S and Q scaled by 2 to their exponents and
// rounded into -128-127. Points at one frequency fit a line or a constant instead.
#include <cstdint>

struct indTrackingFit {
  uint8_t v = 0;
  int8_t s = 0;
  int8_t q = 0;

  // frequencies in Hz; base in units of 100 kHz; exponents as the image holds them.
  static indTrackingFit Fit(const uint32_t frequency[3], const uint8_t value[3], int base, int slopeExponent,
                            int curveExponent);
};

#include "adjust/indTrackingFit.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves away from zero, held in lo .. hi.
int Nearest(double v, int lo, int hi) {
  const double rounded = v < 0 ? std::trunc(v - 0.5) : std::trunc(v + 0.5);
  return static_cast<int>(std::clamp(rounded, static_cast<double>(lo), static_cast<double>(hi)));
}

// The scale 2^e; exponents beyond the byte's sensible range are held at 30.
double Scale(int exponent) { return std::ldexp(1.0, std::clamp(exponent, 0, 30)); }

}  // namespace

indTrackingFit indTrackingFit::Fit(const uint32_t frequency[3], const uint8_t value[3], int base, int slopeExponent,
                                   int curveExponent) {
  double x[3];
  double y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = std::max(0, static_cast<int>(frequency[i] / 100000) - base);
    y[i] = value[i];
  }
  double q = 0;
  if (x[0] != x[1] && x[1] != x[2] && x[0] != x[2])
    q = ((y[0] - y[2]) / (x[0] - x[2]) - (y[1] - y[0]) / (x[1] - x[0])) / (x[2] - x[1]);
  // The slope through two points of different frequencies; none when all three share
  // one (the curve is then the first point's value).
  double s = 0;
  if (x[1] != x[0])
    s = (y[1] - y[0]) / (x[1] - x[0]) - q * (x[0] + x[1]);
  else if (x[2] != x[0])
    s = (y[2] - y[0]) / (x[2] - x[0]) - q * (x[0] + x[2]);
  const double v = y[0] - s * x[0] - q * x[0] * x[0];
  indTrackingFit fit;
  fit.v = static_cast<uint8_t>(Nearest(v, 0, 255));
  fit.s = static_cast<int8_t>(Nearest(s * Scale(slopeExponent), -128, 127));
  fit.q = static_cast<int8_t>(Nearest(q * Scale(curveExponent), -128, 127));
  return fit;
}

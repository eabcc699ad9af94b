// The tracking fit: the parabola through three points, as the bytes the radio keeps.
#include <gtest/gtest.h>

#include "adjust/indTrackingFit.h"

namespace {

TEST(TrackingFit, TurnsThreePointsIntoTheRadiosBytes) {
  const struct {
    const char* name;
    uint32_t mhz100k[3];  // the points' frequencies in units of 100 kHz
    uint8_t value[3];
    int base;
    // The exponents for s and q: in the first case the parabola is 100 + 0.05x + 0.0005x², x in
    // 100 kHz above the base, and 0.05 · 2^10 ≈ 51 and 0.0005 · 2^16 ≈ 33; in the below-base case
    // the slope 0.15 · 2^8 ≈ 38.
    int eS, eQ;
    int v, s, q;
  } cases[] = {
      {"450, 460 and 470 MHz from 450 MHz", {4500, 4600, 4700}, {100, 110, 130}, 4500, 10, 16, 100, 51, 33},
      {"the points in any order", {4700, 4500, 4600}, {130, 100, 110}, 4500, 10, 16, 100, 51, 33},
      {"a falling slope rounds to the nearest", {4500, 4600, 4700}, {130, 120, 110}, 4500, 10, 16, 130, -102, 0},
      {"a slope beyond the byte is held at its end", {4500, 4510, 4520}, {0, 200, 255}, 4500, 10, 0, 0, 127, -1},
      {"below the base frequency counts as at it", {4400, 4600, 4700}, {90, 110, 140}, 4500, 8, 16, 90, 38, 33},
      {"two points at one frequency: the line through the others",
       {4600, 4600, 4700},
       {110, 110, 130},
       4500,
       8,
       16,
       90,
       51,
       0},
      {"all at one frequency: the first point's value", {4600, 4600, 4600}, {111, 120, 130}, 4500, 10, 16, 111, 0, 0},
      {"values beyond the bytes are held at their ends",
       {4500, 4600, 4700},
       {200, 150, 120},
       4400,
       8,
       16,
       255,
       -128,
       66},
  };
  for (const auto& c : cases) {
    // Converts to hertz; the largest here, 4700 · 100000, is 470 million, inside uint32_t.
    const uint32_t hz[3] = {c.mhz100k[0] * 100000, c.mhz100k[1] * 100000, c.mhz100k[2] * 100000};
    const indTrackingFit fit = indTrackingFit::Fit(hz, c.value, c.base, c.eS, c.eQ);
    EXPECT_EQ(fit.v, c.v) << c.name;
    EXPECT_EQ(fit.s, c.s) << c.name;
    EXPECT_EQ(fit.q, c.q) << c.name;
  }
}

}  // namespace

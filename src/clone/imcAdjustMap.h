#pragma once
// Where this radio family keeps its adjustment values: the image address each
// adjustment item 5-20 sets (the item's own service command carries its value), and
// the bytes of each frequency-tracked item (base value V, slope S and curvature Q,
// each of the two followed by its scale exponent, and the extra copies of V). The
// simulated radio and the adjustment sequencer both read them from here.
#include <array>
#include <cstddef>
#include <cstdint>

namespace imcAdjustMap {

inline constexpr int kFirstItem = 5;
inline constexpr int kLastItem = 20;
// Item n sets the byte at kItemAddress[n - kFirstItem].
inline constexpr std::array<uint16_t, 16> kItemAddress = {0xAD, 0x5C, 0x5D, 0xBC, 0xA8, 0xA7, 0xA6, 0x62,
                                                          0x66, 0x6A, 0x53, 0x63, 0x67, 0x6B, 0x54, 0x55};

constexpr int ItemAddress(int item) {
  return item >= kFirstItem && item <= kLastItem ? kItemAddress[static_cast<size_t>(item - kFirstItem)] : -1;
}

// The base frequency of the tracking curves: a big-endian word in units of 100 kHz.
inline constexpr int kBaseFrequency = 0x50;
// Exponents used where a type's own exponent bytes do not apply.
inline constexpr int kDefaultSlopeExponent = 10;
inline constexpr int kDefaultCurveExponent = 20;

struct Tracking {
  int type;
  uint16_t v;
  uint16_t s;      // its exponent at s + 1
  uint16_t q;      // its exponent at q + 1
  uint16_t copy1;  // extra copies of V (0: none)
  uint16_t copy2;
  bool transmit;  // fitted against the transmit frequency, else the receive one
};

inline constexpr std::array<Tracking, 8> kTracking = {{
    {16, 0xA8, 0xC0, 0xC2, 0, 0, true},
    {17, 0x67, 0xCC, 0xCE, 0x6B, 0x63, true},
    {18, 0x66, 0xC8, 0xCA, 0x6A, 0x62, true},
    {19, 0x65, 0xC4, 0xC6, 0x69, 0x61, true},
    {20, 0x54, 0xD0, 0xD2, 0, 0, true},
    {21, 0x55, 0xD4, 0xD6, 0, 0, true},
    {22, 0x5C, 0xD8, 0xDA, 0, 0, false},
    {23, 0x5D, 0xDC, 0xDE, 0, 0, true},
}};

// The tracked item of a type 16-23; null for any other type.
constexpr const Tracking* TrackingOf(int type) {
  for (const Tracking& t : kTracking)
    if (t.type == type) return &t;
  return nullptr;
}

}  // namespace imcAdjustMap

#pragma once
// What changed in an image since a snapshot of it: one line "%04X : %02X -> %02X"
// (address, snapshot byte, image byte) for every differing address in ascending order,
// or the single line "Not match size !" when the two differ in size. Taking the listing
// renews the snapshot, so the next listing shows only what changed after this one.
#include <string>
#include <vector>

class cmcEeprom;

class cmcImageCompare {
 public:
  static constexpr const char* kSizeMismatch = "Not match size !";

  // The lines; the snapshot is left alone.
  static std::vector<std::string> Lines(const cmcEeprom& snapshot, const cmcEeprom& image);
  // The lines joined by "\n", then snapshot := image.
  static std::string TakeListing(cmcEeprom& snapshot, const cmcEeprom& image);
};

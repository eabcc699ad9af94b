/*
 * Lines walks both images byte by byte; TakeListing joins those lines and then renews the
 * snapshot.
 */
#include "diag/cmcImageCompare.h"

#include <cstdio>

#include "image/cmcEeprom.h"

std::vector<std::string> cmcImageCompare::Lines(const cmcEeprom& snapshot, const cmcEeprom& image) {
  if (snapshot.GetSize() != image.GetSize()) return {kSizeMismatch};
  std::vector<std::string> lines;
  const uint8_t* before = snapshot.Data();
  const uint8_t* after = image.Data();
  for (int address = 0; address < image.GetSize(); ++address) {
    if (before[address] == after[address]) continue;
    // A line such as "01A0 : 3F -> 40" is 15 characters; 32 leaves room to spare.
    char line[32];
    std::snprintf(line, sizeof line, "%04X : %02X -> %02X", static_cast<unsigned>(address), before[address],
                  after[address]);
    lines.emplace_back(line);
  }
  return lines;
}

std::string cmcImageCompare::TakeListing(cmcEeprom& snapshot, const cmcEeprom& image) {
  std::string listing;
  for (const std::string& line : Lines(snapshot, image)) {
    if (!listing.empty()) listing += '\n';
    listing += line;
  }
  // The snapshot is renewed only after the listing is made, so the listing compares against the
  // old snapshot. This happens on a size mismatch too.
  snapshot.Assign(image);
  return listing;
}

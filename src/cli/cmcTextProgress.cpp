#include "cli/cmcTextProgress.h"

#include <algorithm>
#include <string>

void cmcTextProgress::Open() {
  open_ = true;
  shown_ = -1;
  shownSeconds_ = -1;
  Update(0, 0, 0, 0);
}

void cmcTextProgress::Update(int transferred, int total, int filled, uint32_t elapsedMs) {
  if (!open_) return;
  // 33 filled segments of 32 is the whole bar.
  const int bar = std::clamp(filled, 0, kSegments);
  const int seconds = SecondsLeft(transferred, total, elapsedMs);
  // Redraw only when something shown changed.
  const int key = bar * 65536 + (transferred & 0xFFFF);
  if (key == shown_ && seconds == shownSeconds_) return;
  shown_ = key;
  shownSeconds_ = seconds;
  out_ << "\r[" << std::string(static_cast<size_t>(bar), '#') << std::string(static_cast<size_t>(kSegments - bar), '.')
       << "] " << Percent(transferred, total) << "% " << transferred << "/" << total << " bytes";
  if (seconds >= 0) out_ << ", " << LeftText(seconds);
  // Blanks wipe what a longer line before left behind.
  out_ << "    " << std::flush;
}

void cmcTextProgress::Close() {
  if (!open_) return;
  open_ = false;
  out_ << "\n" << std::flush;
}

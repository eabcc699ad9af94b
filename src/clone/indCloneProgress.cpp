/*
 * Computes the figures the progress display shows beside its bar: the share of bytes moved and the
 * time left at the average rate so far, joined into one line of text.
 */
#include "clone/indCloneProgress.h"

#include <algorithm>
#include <cstdio>

int indCloneProgress::Percent(int transferred, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp(int64_t{transferred} * 100 / total, int64_t{0}, int64_t{100}));
}

int indCloneProgress::SecondsLeft(int transferred, int total, uint32_t elapsedMs) {
  if (transferred <= 0 || total <= transferred) return -1;
  // Time left is elapsed time scaled by the bytes still to move per byte moved, rounded up to
  // whole seconds; 500 of 2000 bytes in 4000 ms gives 4000 x 1500 / 500 = 12000 ms, so 12.
  return static_cast<int>((int64_t{elapsedMs} * (total - transferred) / transferred + 999) / 1000);
}

std::string indCloneProgress::LeftText(int seconds) {
  char left[32];
  std::snprintf(left, sizeof left, "%d:%02d left", seconds / 60, seconds % 60);
  return left;
}

std::string indCloneProgress::Summary(int transferred, int total, uint32_t elapsedMs) {
  std::string text = std::to_string(Percent(transferred, total)) + "%";
  if (const int seconds = SecondsLeft(transferred, total, elapsedMs); seconds >= 0) text += ", " + LeftText(seconds);
  return text;
}

#pragma once
// The progress display of clone reads and writes: the app draws the "Cloning" window,
// the command-line tool a text bar. The clone manager opens it when a read or write
// starts, updates it every 30 ms while the transfer runs, and closes it at completion;
// a sequence of exchanges (a safe write's backup, write and verification) keeps it open
// throughout, naming each phase.
// Both show the percentage moved and the time left at the rate so far beside the bar.
#include <cstdint>
#include <string>

class indCloneProgress {
 public:
  // The bar is drawn as this many equal segments, each with a one-pixel gap at its
  // right; segment i is filled when i < FilledSegments.
  static constexpr int kSegments = 32;

  virtual ~indCloneProgress() = default;
  virtual void Open() = 0;
  // transferred of total data bytes have moved in elapsedMs since Open; filled is
  // FilledSegments of the two.
  virtual void Update(int transferred, int total, int filled, uint32_t elapsedMs) = 0;
  virtual void Close() = 0;
  // The phase now running, shown beside the bar; empty for a lone read or write.
  virtual void SetPhase(const std::string& /*name*/) {}

  // transferred x 33 / total, 0 when the total is 0: half the bytes fill 16 segments.
  static int FilledSegments(int transferred, int total) {
    return total > 0 ? static_cast<int>(static_cast<long long>(transferred) * (kSegments + 1) / total) : 0;
  }
  // The share of the total moved, 0 to 100 (0 when the total is 0).
  static int Percent(int transferred, int total);
  // The whole seconds left at the rate so far, rounded up, once bytes have moved and
  // some are still to move; -1 otherwise.
  static int SecondsLeft(int transferred, int total, uint32_t elapsedMs);
  // "0:12 left".
  static std::string LeftText(int seconds);
  // "45%", with ", 0:12 left" once the time left is known.
  static std::string Summary(int transferred, int total, uint32_t elapsedMs);
};

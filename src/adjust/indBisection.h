#pragma once
// One bisection loop of the adjustment sequencer: it drives an adjustment value until
// an A/D reading meets a target. It tries 0 and 255 first to learn whether the reading
// rises or falls with the value (and fails, going back to the initial value, when the
// target lies outside what the two ends read), then halves the range towards the
// target. It sends nothing itself: each step says what the sequencer sends next.
#include <cstdint>

class indBisection {
 public:
  enum class Phase : uint8_t { kMeasurePending = 0, kValueSet = 1 };

  // What the sequencer does after a step: nothing, send the value, measure, or send
  // the final value once more and record it (the loop is then over).
  enum class Action : uint8_t { kNone, kSend, kMeasure, kFinish };

  // Starts at value 0 with the bounds 0 and 255; the caller sends the value 0.
  void Start(uint8_t initial);
  // One step; measurement is the last answer to a measure action, target the byte the
  // reading must reach. Value() is what kSend and kFinish send.
  Action Step(uint8_t measurement, uint8_t target);

  bool Active() const { return active_; }
  // Ends the loop where it stands (an exchange failed), marking it failed.
  void Abandon();
  bool Failed() const { return failed_; }
  void ClearFailed() { failed_ = false; }
  uint8_t Value() const { return static_cast<uint8_t>(value_); }
  Phase GetPhase() const { return phase_; }
  int Low() const { return low_; }
  int High() const { return high_; }

 private:
  void Measured(int m, int target);

  bool active_ = false;
  Phase phase_ = Phase::kMeasurePending;
  int value_ = 0;
  int lastSent_ = 0;
  int low_ = 0;
  int high_ = 255;
  int at0_ = 0;
  int at255_ = 0;
  int initial_ = 0;
  bool failed_ = false;
};

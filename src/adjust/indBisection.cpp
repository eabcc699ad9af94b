/*
 * Runs one bisection as a small state machine. Start arms it, and each Step either takes the
 * reading of the last measure action (through Measured) or tells the caller to send, measure or
 * finish. After Start, the value and the last sent value are both 0, so the first Step asks for a
 * measurement at 0. Then 255 is sent and measured, and halving begins at 127.
 */
#include "adjust/indBisection.h"

#include <cstdlib>

void indBisection::Start(uint8_t initial) {
  active_ = true;
  low_ = 0;
  high_ = 255;
  value_ = 0;
  lastSent_ = 0;
  at0_ = 0;
  at255_ = 0;
  initial_ = initial;
  failed_ = false;
  phase_ = Phase::kValueSet;
}

void indBisection::Abandon() {
  if (!active_) return;
  active_ = false;
  failed_ = true;
  phase_ = Phase::kMeasurePending;
}

indBisection::Action indBisection::Step(uint8_t measurement, uint8_t target) {
  if (!active_) return Action::kNone;
  if (phase_ == Phase::kMeasurePending) {
    Measured(measurement, target);
    phase_ = Phase::kValueSet;
    return Action::kNone;
  }
  // The loop is done once the bounds are adjacent or equal; equal bounds also come from an exact
  // hit or from a target outside the two ends.
  if (std::abs(high_ - low_) <= 1) {
    phase_ = Phase::kMeasurePending;
    active_ = false;
    return Action::kFinish;
  }
  if (value_ != lastSent_) {
    lastSent_ = value_;
    return Action::kSend;
  }
  phase_ = Phase::kMeasurePending;
  return Action::kMeasure;
}

void indBisection::Measured(int m, int t) {
  if (value_ == 0) {
    at0_ = m;
    value_ = 255;
    return;
  }
  if (value_ == 255) {
    if (m >= at0_) {
      at255_ = m;
      low_ = 0;
      high_ = 255;
    } else {
      // The reading falls with the value: the bounds swap, so halving still moves
      // towards the target.
      at255_ = at0_;
      at0_ = m;
      low_ = 255;
      high_ = 0;
    }
    if (t > at255_ || at0_ >= t) {
      value_ = initial_;
      low_ = 0;
      high_ = 0;
      failed_ = true;
    } else {
      value_ = 127;
    }
    return;
  }
  if (m == t) {
    low_ = value_;
    high_ = value_;
  } else if (t < m) {
    high_ = value_;
    value_ = (value_ + low_) / 2;
  } else {
    low_ = value_;
    value_ = (value_ + high_ + 1) / 2;
  }
}

// One bisection loop against scripted readings: the values it tries, when it fails and
// what it ends on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "adjust/indBisection.h"

namespace {

using A = indBisection::Action;

// Runs a loop to its end against a reading of the value; the values it sent (the start's
// 0 first) and the value it finished on.
struct Walk {
  // Every value the loop asked to send, in order; the first is read right after Start, before any
  // Step.
  std::vector<int> tried;
  // Stays -1 unless a kFinish step was seen, so a loop that never finishes fails the expectations
  // on it.
  int finished = -1;
  bool failed = false;
};

Walk Drive(uint8_t initial, uint8_t target, const std::function<int(int)>& reading) {
  indBisection b;
  b.Start(initial);
  Walk run;
  run.tried.push_back(b.Value());
  int measurement = 0;
  // Each Step gets the latest reading as a byte; it is 0 until the first kMeasure, and the
  // 100-step cap ends a loop that never goes inactive.
  for (int steps = 0; steps < 100 && b.Active(); ++steps) {
    switch (b.Step(static_cast<uint8_t>(measurement), target)) {
      case A::kSend:
        run.tried.push_back(b.Value());
        break;
      case A::kMeasure:
        measurement = reading(b.Value());
        break;
      case A::kFinish:
        run.finished = b.Value();
        break;
      case A::kNone:
        break;
    }
  }
  run.failed = b.Failed();
  return run;
}

TEST(Bisection, TriesBothEndsThenHalvesTowardsTheTarget) {
  // 40 at 0 and 200 at 255; 127 reads above the target.
  const auto rising = [](int v) { return v == 127 ? 150 : 40 + 160 * v / 255; };
  // Without the override 127 would read 40 + 160 * 127 / 255 = 119, just under 120; the override
  // puts it at 150, above the target, so the next value is below 127.
  const Walk run = Drive(77, 120, rising);
  ASSERT_GE(run.tried.size(), 4u);
  EXPECT_EQ(std::vector<int>(run.tried.begin(), run.tried.begin() + 4), (std::vector<int>{0, 255, 127, 63}))
      << "a reading above the target at 127 makes 63 the next value";
  EXPECT_FALSE(run.failed);
}

TEST(Bisection, EndsOnTheValueThatMeetsTheTarget) {
  const struct {
    const char* name;
    std::function<int(int)> reading;
    int target;
    int expected;
  } cases[] = {
      {"rising reading", [](int v) { return v; }, 90, 90},
      {"falling reading: the bounds swap", [](int v) { return 255 - v; }, 90, 165},
      {"a reading met exactly on the way", [](int v) { return v / 2 + 10; }, 73, 126},
      {"a step in the reading: the value at its edge", [](int v) { return v < 200 ? 20 : 220; }, 120, 199},
  };
  for (const auto& c : cases) {
    const Walk run = Drive(5, static_cast<uint8_t>(c.target), c.reading);
    EXPECT_FALSE(run.failed) << c.name;
    // The tolerance of 1 lets a neighbour pass: with integer halving 126 and 127 both read 73, and
    // in the step case 199 and 200 sit on either side of its edge.
    EXPECT_NEAR(run.finished, c.expected, 1) << c.name;
  }
}

TEST(Bisection, FailsAndGoesBackToTheInitialValueWhenTheTargetIsOutOfReach) {
  const struct {
    const char* name;
    std::function<int(int)> reading;
    int target;
  } cases[] = {
      {"target above both ends", [](int v) { return 40 + v / 4; }, 200},
      {"target below both ends", [](int v) { return 100 + v / 4; }, 60},
      {"target equal to the lower end", [](int v) { return 100 + v / 4; }, 100},
      {"falling reading, target above", [](int v) { return 180 - v / 2; }, 200},
  };
  for (const auto& c : cases) {
    const Walk run = Drive(77, static_cast<uint8_t>(c.target), c.reading);
    EXPECT_TRUE(run.failed) << c.name;
    EXPECT_EQ(run.finished, 77) << c.name << ": the initial value is sent again";
    EXPECT_EQ(run.tried, (std::vector<int>{0, 255})) << c.name << ": nothing tried after the two ends";
  }
}

TEST(Bisection, AnAbandonedLoopStopsAndCountsAsFailed) {
  indBisection b;
  b.Start(9);
  b.Abandon();
  EXPECT_FALSE(b.Active());
  EXPECT_TRUE(b.Failed());
  EXPECT_EQ(b.Step(0, 10), A::kNone);
  b.ClearFailed();
  EXPECT_FALSE(b.Failed());
}

}  // namespace

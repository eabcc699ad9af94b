#pragma once
// The guided adjustment procedures over the sequencer: a tracking procedure tunes an
// item at the low, centre and high point channels and fits its curve through the three
// points (types 16-19); the LVA procedures search the low and high points and fit a
// straight line (types 22, 23); the band-pass filter procedure sweeps T2 and T1 at the
// three channels and fits both curves (type 24); the S-meter capture stores the two
// signal-strength levels (state 1). A procedure starts only while none runs, advances
// on Enter on its start cell, and ends by itself after its last step; its steps that
// send wait until no exchange runs.
#include <cstdint>

class indAdjustSequencer;

class indAdjustProcedures {
 public:
  static constexpr int kSmeter = 1;
  static constexpr int kBpfAll = 24;

  explicit indAdjustProcedures(indAdjustSequencer& sequencer) : s_(sequencer) {}

  // The procedure that runs (1, 16-19, 22-24), 0 for none.
  int Running() const;
  static bool IsProcedure(int type);
  // The item byte a procedure tunes: V of 16-19, the LVA of 22 and 23; -1 otherwise.
  static int ItemAddress(int type);
  // The sub-state in which a point (0-5) of a procedure is tuned; its cells show its
  // frequency from then on.
  static int StepOfPoint(int type, int point);

  // Enter on a procedure's start cell: starts or advances it. The point (0-5, in the
  // order of its point cells) whose cell the cursor moves to, -1 for none.
  int Enter(int type);
  // Any request for a procedure's start cell: the final steps run once nothing else
  // does (the fits, and for type 24 the return to the low channel).
  void Poll(int type);
  // Types 16-19: the current point's value; it is sent to the radio at once, and again
  // on later calls until the radio holds it.
  void TunePoint(int type, uint8_t value);
  // The S-meter capture: Enter on its cell, and every request for it.
  void SmeterEnter();
  void SmeterPoll();

 private:
  uint32_t Frequency(int type, int channel) const;
  int EnterTracking(int type);
  int EnterLevel(int type);
  int EnterBpf();
  void FinishThreePoints(int type);

  indAdjustSequencer& s_;
};

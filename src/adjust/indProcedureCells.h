#pragma once
// The cells of the adjustment sheets that work on the sequencer rather than on stored
// settings alone: the start, guidance and point cells of the guided procedures, the
// point channels and the base frequency, the working channel, the searches, the
// S-meter capture and the point targets. The active cell dispatch hands their requests
// here (indCellHost::AdjustmentCell); the cell table is built from the label names, one
// row per procedure.
#include <cstdint>
#include <map>

class indAdjustProcedures;
class indAdjustSequencer;
class indCellRequest;

class indProcedureCells {
 public:
  enum class Kind : uint8_t {
    kStart,         // a procedure's start cell
    kGuide,         // the guidance beside it
    kPoint,         // a point's value
    kPointBar,      // the bar of a point's value
    kPointFreq,     // a point's frequency once it is reached
    kPointSearch,   // the search of the current point (types 22-24)
    kPointChannel,  // the channel of the low, centre or high point
    kPointChannelFreq,
    kBaseFreq,
    kShowState,  // the adjustment state, for the maker
    kShowSubState,
    kChannel,  // the working channel
    kChannelFreq,
    kChannelPower,
    kRatio,
    kRatioBar,
    kBpfAll,
    kSearch,  // Enter starts a search at the working channel
    kSmeter,
    kSmeterBar,
    kTarget,  // a point's search target
    kTargetVolt,
  };
  struct Cell {
    Kind kind;
    int type = 0;     // the procedure, or the search (0 both filters, 1 T1, 2 T2, 22, 23)
    int point = 0;    // 0-5, or the index of a channel, ratio or target
    int address = 0;  // the byte of a target
  };

  indProcedureCells(indAdjustSequencer& sequencer, indAdjustProcedures& procedures);

  // Whether the label is one of these cells.
  bool Handles(int label) const { return cells_.contains(label); }
  const std::map<int, Cell>& Cells() const { return cells_; }
  void Handle(indCellRequest& r);

  // The label of a procedure's point value cell (0-5 in step order), 0 for none.
  static int PointLabel(int type, int point);

 private:
  void Start(indCellRequest& r, const Cell& c);
  void Guide(indCellRequest& r, const Cell& c);
  void Point(indCellRequest& r, const Cell& c);
  void PointSearch(indCellRequest& r, const Cell& c);
  void PointChannel(indCellRequest& r, const Cell& c);
  void BaseFreq(indCellRequest& r);
  void Channel(indCellRequest& r);
  void ChannelPower(indCellRequest& r);
  void Search(indCellRequest& r, const Cell& c);
  void Smeter(indCellRequest& r);
  void SmeterBar(indCellRequest& r);
  void Target(indCellRequest& r, const Cell& c);
  // A procedure other than this one runs (its cells show "----").
  bool OtherRuns(int type) const;
  // The point a procedure tunes now, -1 when it does not run.
  int CurrentPoint(int type) const;
  // Runs the chooser on a channel number; true when it changed.
  bool Chooser(indCellRequest& r, int& channel, bool locked);
  void Add(const char* name, Kind kind, int type = 0, int point = 0, int address = 0);

  indAdjustSequencer& s_;
  indAdjustProcedures& p_;
  std::map<int, Cell> cells_;
};

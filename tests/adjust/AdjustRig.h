#pragma once
// The program with its clone manager on the demo radio (the simulated radio with its
// adjustment model, calibrated as the desktop serves it), on the virtual clock: the
// adjustment sequencer, the procedures and their cells as the program runs them, the
// service commands the radio heard, and requests sent to the adjustment cells.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "adjust/indAdjustProcedures.h"
#include "adjust/indAdjustSequencer.h"
#include "cell/ChooserGrid.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellRegistry.h"
#include "clone/dst_AdjustState.h"
#include "clone/indCloneMan.h"
#include "shell/indSimRadioSetup.h"
#include "support/CellRequest.h"
#include "support/TestProgram.h"

struct AdjustRig {
  using Command = std::pair<int, int>;  // service command code and parameter

  // On the LMR image by default: its first four channels are in use.
  explicit AdjustRig(int modelType = 0) : demo(Serve(p, dir, modelType)) { indSimRadioSetup::Prepare(demo); }
  static cmcDemoRadio& Serve(Program& p, const ProgramDir& dir, int modelType) {
    p.main.ChangeModelType(modelType, true);
    return p.ServeDemoRadio(dir);
  }

  indAdjustSequencer& Seq() { return p.main.Sequencer(); }
  indAdjustProcedures& Procedures() { return p.main.Procedures(); }
  dst_AdjustState& State() { return p.main.AdjustState(); }
  cmcEeprom& Working() { return p.main.Working(); }
  cmcEeprom& Mirror() { return p.main.Mirror(); }
  cmcEeprom& Radio() { return demo.Radio().Image(); }
  bool Busy() { return p.main.CloneMan()->IsBusy(); }

  // Runs the clock until no exchange runs and the events it posted are delivered.
  void Settle(uint32_t limitMs = 120000) {
    for (uint32_t t = 0; t < limitMs; t += 10) {
      p.clock.Advance(10);
      if (!Busy() && !p.main.CloneMan()->IsCommandPending()) {
        p.clock.Advance(20);
        if (!Busy()) return;
      }
    }
    ADD_FAILURE() << "the exchanges did not end";
  }

  // The adjustment read in factory adjustment mode (no clone read), settled: the radio
  // is in adjustment and on its first channel.
  void EnterAdjustment() {
    p.main.SetFactoryAdjustMode(true);
    p.main.AdjustRead();
    Settle();
  }

  // The service commands the radio heard from the index on, without the speed commands.
  std::vector<Command> Heard(size_t from = 0) const {
    std::vector<Command> out;
    const auto& log = demo.Radio().ServiceLog();
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].code != 0x01) out.emplace_back(log[i].code, log[i].Parameter());
    return out;
  }
  size_t HeardCount() const { return demo.Radio().ServiceLog().size(); }

  // A request to an adjustment cell as a sheet makes it: a key, with a grid.
  CellReply Key(const char* label, int key = 0) {
    CellRequest r(CT_ADJ, static_cast<int>(LabelIdOf(label)), 0, key);
    r.grid = &grid;
    return SendCellRequest(p.dispatch, r);
  }
  CellReply Enter(const char* label) { return Key(label, 13); }
  CellReply Type(const char* label, const std::string& text) {
    CellRequest r(CT_ADJ, static_cast<int>(LabelIdOf(label)), 0);
    r.inputKind = cmcCellCapsule::kInputText;
    r.text = text;
    r.grid = &grid;
    return SendCellRequest(p.dispatch, r);
  }
  std::string Text(const char* label) { return Key(label).text; }
  static std::string LabelOf(const CellReply& reply) {
    return reply.jump.set ? std::string(LabelNameOf(reply.jump.label)) : std::string();
  }

  ProgramDir dir;
  Program p{dir, true};
  cmcDemoRadio& demo;
  ChooserGrid grid;
};

// The A/D update against rx93kit-radio on a pseudo-terminal: its 19 A/D commands, each
// answered with one byte, timed against the line time of every byte that crossed (the
// radio's --stats figures: bytes x 10 / baud). Counters:
//   limit_s    the line time of the exchange's bytes
//   wall_s     from the start of the update to its completion
//   waits_s    of that, the driver's fixed pauses (the settling after opening the port,
//              which the protocol prescribes)
//   net_ratio  (wall_s - waits_s) / limit_s: what is left to the program (goal: at most 1.3)
// At 38400 baud the program's own A/D update runs, through the adjustment sequencer and
// the clone manager, after a first update that has switched the radio's speed; the
// program runs command sequences at 38400 baud only, so at 9600 baud the same command
// table runs on the model driver set up as the clone manager sets it up.
// Each speed is measured five times, the median reported. `cmake --build . --target
// bench_adjust_line_run` measures both; the ctest runs 38400.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchBinDir.h"
#include "BenchRadioLine.h"
#include "adjust/indAdjustSequencer.h"
#include "clone/imcCloneDrv.h"
#include "clone/indCloneMan.h"

namespace {

using namespace benchline;

Radio& TheRadio() {
  static Radio radio(BenchBinDir(), {"--type", "0"});
  return radio;
}

bool failed = false;

void Fail(benchmark::State& state, const std::string& why) {
  failed = true;
  state.SkipWithError(why.c_str());
}

// The program's A/D update: the sequencer's, run to its end; false when it failed.
bool ProgramUpdate(Desk& desk) {
  indMain& main = desk.program.Main();
  if (!main.Sequencer().AdUpdate()) return false;
  desk.loop.RunUntil([&] { return !main.CloneMan()->IsBusy(); }, 60 * 1000);
  return main.Sequencer().adReadings[0] != 0;
}

// The same command table on a model driver at 9600 baud, as the clone manager sets up
// a command sequence (no speed script: the radio is at 9600 baud).
bool DriverUpdate(Desk& desk, const std::string& device) {
  indMain& main = desk.program.Main();
  imcCloneDrv driver(desk.loop, desk.loop, desk.devices, desk.waiter, desk.program.Overlay(), desk.program.Events(),
                     main.AdjustState(), main.Working());
  driver.SetPort(desk.ports.NumberFor(device), "9600,N,8,1");
  driver.SetModelCodes(0, 0);
  driver.SetEndCounter(true);
  driver.SetEchoPresent(false);
  driver.SetEchoDetection(true);
  std::vector<uint8_t> answers(indAdjustSequencer::kAdReadings);
  std::vector<imcCloneDrv::Command> table;
  for (size_t i = 0; i < answers.size(); ++i)
    table.push_back({indAdjustSequencer::kReadAd, &indAdjustSequencer::kAdParameters[i], &answers[i]});
  table.push_back({});
  driver.SetCommandTable(table);
  int code = -1;
  const auto done = [](void* context, dst_CDrv_Result& r) { *static_cast<int*>(context) = r.code; };
  if (!driver.StartCommandSequence(done, &code)) return false;
  desk.loop.RunUntil([&] { return code >= 0; }, 60 * 1000);
  return code == 0 && answers[0] != 0;
}

void BM_AdUpdate(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  const std::string bin = BenchBinDir();
  Radio& radio = TheRadio();
  if (radio.Path().empty()) {
    Fail(state, "rx93kit-radio did not start");
    return;
  }
  for (auto _ : state) {
    Desk desk(bin, radio.Path(), baud == 38400);
    if (baud == 38400) {
      // The first update switches the radio to 38400 baud; the second is measured.
      if (!ProgramUpdate(desk)) {
        Fail(state, "the first A/D update failed");
        return;
      }
      radio.TakeFigures("adjustment");
    }
    desk.waiter.spentS = 0;
    const Clock::time_point begin = Clock::now();
    const bool ok = baud == 38400 ? ProgramUpdate(desk) : DriverUpdate(desk, radio.Path());
    const double wall = Seconds(begin, Clock::now());
    state.SetIterationTime(wall);
    if (!ok) {
      Fail(state, "the A/D update failed");
      return;
    }
    const Radio::Figures f = radio.TakeFigures("adjustment");
    if (f.lineS <= 0) {
      Fail(state, "the radio's figures are missing");
      return;
    }
    state.counters["bytes"] = static_cast<double>(f.bytes);
    state.counters["limit_s"] = f.lineS;
    state.counters["wall_s"] = wall;
    state.counters["waits_s"] = desk.waiter.spentS;
    state.counters["net_ratio"] = (wall - desk.waiter.spentS) / f.lineS;
  }
}

}  // namespace

// Round trips are at the mercy of the machine's scheduling: the median of five.
BENCHMARK(BM_AdUpdate)
    ->Arg(9600)
    ->Arg(38400)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 64;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failed ? 1 : 0;
}

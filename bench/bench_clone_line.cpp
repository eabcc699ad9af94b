// Clone read and clone write against rx93kit-radio on a pseudo-terminal at 9600 and
// 38400 baud, through the desktop program's model controller and clone manager on the
// POSIX terminal backend: the commands as the user starts them, identifications and
// the speed, password and mode scripts included. Write is the plain write (no backup,
// no model check, no verification); SafeWrite the write as it runs by default: the
// backup read, the write and the verification read. The line-time limit is what the
// radio counts (--stats): every byte on the wire x 10 / the baud it crossed at. Counters:
//   data_ratio   data-phase limit / its wall time, from the request to the completion
//                (goal: at least 0.9; a safe write's is its verification read's)
//   whole_ratio  wall time of the whole command / the limit of all its exchanges
//                (goal: at most 1.3)
//   waits_s      of that wall time, the drivers' fixed pauses: the settling time after
//                each opening of the port, before each reopening in a script and
//                during echo detection, which the protocol prescribes
//   net_ratio    (wall time - waits_s) / the limit: what is left to the program
//                (goal for the safe write at 38400 baud: at most 1.3)
// and the figures behind them in seconds. `cmake --build . --target
// bench_clone_line_run` measures all six; the ctest runs both writes at 38400 baud.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchBinDir.h"
#include "BenchRadioLine.h"
#include "clone/cmcCloneDrv.h"
#include "clone/indCloneMan.h"

namespace {

using namespace benchline;

Radio& TheRadio() {
  static Radio radio(BenchBinDir(), {"--type", "3"});
  return radio;
}

enum class Command { Read, Write, SafeWrite };

// A run that could not measure also fails the program, so that the test sees it.
bool failed = false;

void Fail(benchmark::State& state, const std::string& why) {
  failed = true;
  state.SkipWithError(why.c_str());
}

void BM_Clone(benchmark::State& state, Command command) {
  const int baud = static_cast<int>(state.range(0));
  const std::string bin = BenchBinDir();
  Radio& radio = TheRadio();
  if (radio.Path().empty()) {
    Fail(state, "rx93kit-radio did not start");
    return;
  }
  const bool write = command != Command::Read;
  const bool safe = command == Command::SafeWrite;
  for (auto _ : state) {
    Desk desk(bin, radio.Path(), baud == 38400);
    indMain& main = desk.program.Main();
    desk.program.Environ().Set(indSetting::BackupBeforeWrite, safe);
    desk.program.Environ().Set(indSetting::VerifyWrite, safe);
    main.SetWriteModelCheck(safe);
    if (write && main.OpenCloneFile(bin + "RX93DPMR.qcl", false)) {
      Fail(state, "the clone file did not open");
      return;
    }
    const cmcCloneDrv& driver = main.CloneMan()->CloneDriver();
    // The data phase measured: the last exchange's (the verification read of a safe write).
    const uint8_t dataMode = write && !safe ? indCloneMan::kModeWrite : indCloneMan::kModeRead;
    const int requestState = write && !safe ? cmcCloneDrv::kWriteRequest : cmcCloneDrv::kReadRequest;
    bool written = !safe;

    const Clock::time_point begin = Clock::now();
    Clock::time_point requested = begin;
    bool inData = false;
    if (write)
      main.StartCloneWrite();
    else
      main.CloneRead();
    desk.loop.RunUntil(
        [&] {
          written |= main.CloneMan()->Mode() == indCloneMan::kModeWrite;
          if (written && !inData && main.CloneMan()->Mode() == dataMode && driver.GetState() > requestState) {
            inData = true;
            requested = Clock::now();
          }
          return main.CloneOutcome() != indMain::kCloneRunning;
        },
        10 * 60 * 1000);
    const Clock::time_point done = Clock::now();
    state.SetIterationTime(Seconds(begin, done));
    if (main.CloneOutcome() != 0) {
      Fail(state, "the exchange ended with code " + std::to_string(main.CloneOutcome()));
      return;
    }
    const Radio::Figures f = radio.TakeFigures(write && !safe ? "write" : "read", safe ? 2 : 1);
    if (!f.complete) {
      Fail(state, "the radio's figures are missing");
      return;
    }
    const double wall = Seconds(begin, done);
    const double dataWall = Seconds(requested, done);
    state.counters["bytes"] = static_cast<double>(f.bytes);
    state.counters["limit_s"] = f.lineS;
    state.counters["wall_s"] = wall;
    state.counters["whole_ratio"] = f.lineS > 0 ? wall / f.lineS : 0;
    state.counters["data_limit_s"] = f.dataLineS;
    state.counters["data_wall_s"] = dataWall;
    state.counters["data_ratio"] = dataWall > 0 ? f.dataLineS / dataWall : 0;
    state.counters["waits_s"] = desk.waiter.spentS;
    state.counters["net_ratio"] = f.lineS > 0 ? (wall - desk.waiter.spentS) / f.lineS : 0;
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Clone, Read, Command::Read)
    ->Arg(9600)
    ->Arg(38400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Clone, Write, Command::Write)
    ->Arg(9600)
    ->Arg(38400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Clone, SafeWrite, Command::SafeWrite)
    ->Arg(9600)
    ->Arg(38400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 64;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failed ? 1 : 0;
}

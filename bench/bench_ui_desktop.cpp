// The desktop program offscreen on the shipped data: from the start of the program's
// objects to the main window shown and painted with its tree (the opening window and
// the tree's change delay left out; goal: at most 400 ms), the same with the first
// sheet built and painted, and the resident memory after every sheet of the tree has
// been opened once on all four model types (goal: at most 80 MB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidgetItem>
#include <fstream>
#include <string>

#include "BenchDesktop.h"
#include "QtBenchMain.h"
#include "shell/ui/cuiTree.h"

namespace {

using Desktop = BenchDesktop;

void BM_StartToMainWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    Desktop desktop;
    desktop.Show();
    state.PauseTiming();
    desktop.window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond);

void BM_StartToFirstSheetShown(benchmark::State& state) {
  for (auto _ : state) {
    Desktop desktop;
    desktop.Show();
    desktop.Settle();
    state.PauseTiming();
    desktop.window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstSheetShown)->Unit(benchmark::kMillisecond);

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = 0;
  while (status >> key)
    if (key == "VmRSS:") {
      status >> kb;
      break;
    }
  return kb;
}

void BM_ResidentAfterEveryTreeSheet(benchmark::State& state) {
  int sheets = 0;
  for (auto _ : state) {
    Desktop desktop;
    desktop.Show();
    desktop.Settle();
    for (const int type : {0, 1, 2, 3}) {
      desktop.program.Main().ChangeModelType(type, false);
      desktop.Settle();
      const int nodes = static_cast<int>(desktop.program.Host().Tree()->Nodes().size());
      for (int node = 0; node < nodes; ++node, ++sheets) {
        desktop.window.Tree()->setCurrentItem(desktop.window.Tree()->ItemOf(node));
        desktop.Settle();
      }
    }
    state.counters["resident_MB"] = static_cast<double>(ResidentKb()) / 1024.0;
  }
  state.counters["sheets"] = sheets;
}
BENCHMARK(BM_ResidentAfterEveryTreeSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return QtBenchMain(argc, argv); }

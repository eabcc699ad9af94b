// The help on the shipped help collection, offscreen: F1 to the section shown in the
// popup window, from a viewer that has not opened the collection yet (it opens it, reads
// the manual and makes the window: the first F1 of a run) and from one that has (a page
// of another topic each time); and a full-text search over the whole manual (goals: F1
// at most 100 ms, a search at most 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "BenchBinDir.h"
#include "QtBenchMain.h"
#include "help/cmcHelpManual.h"
#include "help/cmcHelpSearch.h"
#include "help/cmcHtmlHelp.h"
#include "help/ui/cuiHelpBrowser.h"
#include "help/ui/cuiHelpWindow.h"
#include "help/ui/cuiHtmlHelp.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcScriptedPrompts.h"

namespace {

const std::string kAddresses[] = {"memory_channels.html#CL_Mch_FreqR", "common.html#CL_Comm_Tot_Timer"};

struct Help {
  Help() {
    overlay.SetFile(BenchBinDir() + "RX93KITD_ENG.OVL");
    viewer.SetOverlay(&overlay);
  }
  std::string File() { return BenchBinDir() + overlay.GetText("GI_Sys_MyHelpFile"); }

  cmcGTex overlay;
  cmcScriptedPrompts prompts;
  cuiHtmlHelp viewer;
  cmcHtmlHelp html{&viewer, overlay, prompts};
};

void BM_F1ToPageShownFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    Help help;
    if (help.html.ShowPopupTopic(help.File(), kAddresses[0]) != cmcHtmlHelp::kShown) state.SkipWithError("no page");
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(help.viewer.PopupWindow()->Browser()->document());
  }
}
BENCHMARK(BM_F1ToPageShownFirstTime)->Unit(benchmark::kMillisecond);

void BM_F1ToPageShown(benchmark::State& state) {
  Help help;
  help.html.ShowPopupTopic(help.File(), kAddresses[1]);
  int n = 0;
  for (auto _ : state) {
    if (help.html.ShowPopupTopic(help.File(), kAddresses[n++ % 2]) != cmcHtmlHelp::kShown)
      state.SkipWithError("no page");
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_F1ToPageShown)->Unit(benchmark::kMillisecond);

void BM_FullTextSearch(benchmark::State& state) {
  Help help;
  const cmcHelpManual* manual = help.viewer.Manual(help.File());
  if (!manual) {
    state.SkipWithError("no manual");
    return;
  }
  manual->Search();  // the index is made once, on the first search of a run
  size_t hits = 0;
  for (auto _ : state) hits += manual->Search().Find("squelch").size() + manual->Search().Find("scan time").size();
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullTextSearch)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexFirstSearch(benchmark::State& state) {
  Help help;
  const cmcHelpManual* manual = help.viewer.Manual(help.File());
  if (!manual) {
    state.SkipWithError("no manual");
    return;
  }
  for (auto _ : state) {
    const cmcHelpSearch search(*manual);
    benchmark::DoNotOptimize(search.Find("squelch").size());
  }
}
BENCHMARK(BM_SearchIndexFirstSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return QtBenchMain(argc, argv); }

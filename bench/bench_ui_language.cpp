// A change of language in the desktop program offscreen on the shipped data, with a bank
// sheet shown and the memory channel window open: from the switch to the main window
// painted again in the other language (menu, tool bars, tree, the bank sheet reopened at
// its place, the memory channel window's sheet remade). Each iteration switches once,
// English and German in turn. Goal: at most 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchDesktop.h"
#include "QtBenchMain.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/ui/cuiMchWin.h"

namespace {

constexpr const char* kBank0 = "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0";

// The main window over a bank sheet, the memory channel window open.
struct Desktop : BenchDesktop {
  Desktop() {
    Show();
    Settle();
    program.Host().OpenSheet(kBank0);
    program.Environ().Set(indSetting::MchView, 1);
    window.OpenMchWin();
    Settle();
  }
};

void BM_LanguageSwitchWithBankSheetAndMemoryChannelWindow(benchmark::State& state) {
  Desktop desktop;
  if (!desktop.window.MchWin() || !desktop.program.Host().Current()) {
    state.SkipWithError("the bank sheet or the memory channel window did not open");
    return;
  }
  int language = 0;
  for (auto _ : state) {
    language = 1 - language;
    if (!desktop.program.LanguageSwitch().Switch(language)) {
      state.SkipWithError("the switch was refused");
      return;
    }
    QCoreApplication::processEvents();
    desktop.window.repaint();
    desktop.window.MchWin()->repaint();
  }
}
BENCHMARK(BM_LanguageSwitchWithBankSheetAndMemoryChannelWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return QtBenchMain(argc, argv); }

// Printing every sheet of the tree to a PDF file, offscreen, for each model type on its
// initial image: the pages counted first (every page says "page n of m"), then each
// sheet built at 600 dots per inch with the print font, its empty rows left out, laid
// out in pages upright or turned and drawn with the cell painter into the PDF (goal: at
// most 1 s per tree). The
// counters give the pages, the pages per second and the ratio of that time to the time
// the screen takes to build and paint the same sheets whole, both in wall time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "BenchBinDir.h"
#include "BenchFolder.h"
#include "BenchSheet.h"
#include "QtBenchMain.h"
#include "cli/indCliSession.h"
#include "print/cmcPrintRun.h"
#include "print/cmcPrintTexts.h"
#include "print/ui/cuiPrintDocument.h"
#include "sheet/ui/cuiCellPainter.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiQtMeasure.h"
#include "shell/indPrintSheets.h"
#include "shell/indSheetRender.h"

namespace {

constexpr const char* kImages[] = {"RX93LMR.qcl", "RX93PMR.qcl", "RX93QPMR.qcl", "RX93DPMR.qcl"};

struct Tree {
  explicit Tree(int type) : session(err, BenchBinDir()) {
    if (session.Main().OpenCloneFile(BenchBinDir() + kImages[type], false)) std::cerr << err.str();
    render.emplace(session.Main(), session.Overlay(), session.Events(), session.Dispatch());
    for (const auto& sheet : render->TreeSheets()) keys.push_back(sheet.ref);
  }

  // Every sheet into one PDF file; the pages written.
  int Print(const std::string& path) {
    const auto document = cuiPrintDocument::ForPdf(path, QPageSize(QPageSize::A4));
    const indSheetMaker maker = render->Maker(document->Measure());
    const cmcPrintTexts texts = cmcPrintTexts::Read(session.Overlay(), "1.0");
    cmcSheetPrinter::Setup setup =
        texts.SetupFor(document->Metrics(), document->Measure(), indPrintSheets::Of(maker), 10);
    setup.leaveOutEmptySheets = true;
    cmcPrintRun run(*document, std::move(setup));
    run.Count(keys);
    for (const std::string& key : keys) run.Sheet(key);
    run.Finish();
    return run.PagesPrinted();
  }

  // Every sheet built for the screen and painted whole into an image.
  void PaintOnScreen() {
    const cuiQtMeasure measure;
    const indSheetMaker maker = render->Maker(measure);
    const cmcCellPaintPlan::View view = cuiCellStyle::PaintView(QApplication::palette(), false);
    NoWindow window;
    for (const std::string& key : keys) {
      const indSheetMaker::Sheet sheet = maker.Open(key, window);
      const cmcSheetLayout& layout = sheet.model->Layout();
      sheet.model->SetClientSize(layout.GridWidth(), layout.GridHeight());
      QImage image(std::max(layout.GridWidth(), 1), std::max(layout.GridHeight(), 1), QImage::Format_RGB32);
      QPainter painter(&image);
      cuiCellPainter(painter, measure).PaintSheet(*sheet.model, view, image.rect());
    }
  }

  std::ostringstream err;
  indCliSession session;
  std::optional<indSheetRender> render;
  std::vector<std::string> keys;
};

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PrintTreeToPdf(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  const BenchFolder folder;
  const std::string path = folder.path + "/tree.pdf";
  const double screen = Seconds([&] { tree.PaintOnScreen(); });
  int pages = 0;
  double printed = 0;
  for (auto _ : state) printed += Seconds([&] { pages = tree.Print(path); });
  state.counters["sheets"] = static_cast<double>(tree.keys.size());
  state.counters["pages"] = pages;
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["x screen"] = printed / static_cast<double>(state.iterations()) / screen;
}
BENCHMARK(BM_PrintTreeToPdf)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintTreeOnScreen(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  for (auto _ : state) tree.PaintOnScreen();
  state.counters["sheets"] = static_cast<double>(tree.keys.size());
}
BENCHMARK(BM_PaintTreeOnScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return QtBenchMain(argc, argv); }

// Full clone file save and open of a whole radio area (0000-7D7F): 3 header lines and
// 2008 data lines, written through the temporary-file-and-rename path and read back
// with the coverage check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "BenchFolder.h"
#include "image/cmcEeprom.h"
#include "image/cmcModelCodes.h"
#include "image/cmcQclFile.h"
#include "runtime/cmcScriptedPrompts.h"

namespace {

// The texts of messages are their keys as they stand, so no overlay needs loading.
std::string Text(const std::string& key) { return key; }

// The fixed seed 5 makes every run, and both benchmarks, use the same bytes over the whole
// kImageSize.
cmcEeprom RandomImage() {
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  std::mt19937 rng(5);
  for (int a = 0; a < image.GetSize(); ++a) image.SetByte(a, static_cast<uint8_t>(rng()));
  return image;
}

// Each iteration builds a new file object on the same image and overwrites the same path, so every
// save is timed from attachment to the finished write.
void BM_WriteFullImage(benchmark::State& state) {
  BenchFolder folder;
  cmcEeprom image = RandomImage();
  cmcScriptedPrompts prompts;
  const std::string path = folder.path + "/full.qcl";
  for (auto _ : state) {
    cmcQclFile file(prompts, Text);
    file.AttachImage(image);
    file.SetModelCodes(cmcModelCodes::kMainModel, cmcModelCodes::kSubCode);
    file.SetMapRevision(1);
    file.SetComment(cmcQclFile::MakeSaveComment(image));
    if (file.Write(path, cmcAddressRanges::EepromArea()) != 0) state.SkipWithError("write failed");
  }
  // Throughput counts kEepromSize bytes per iteration.
  state.SetBytesProcessed(state.iterations() * cmcEeprom::kEepromSize);
}
BENCHMARK(BM_WriteFullImage)->Unit(benchmark::kMicrosecond);

// The file is written once before the loop, outside the timing; if that write fails there is
// nothing to read, so the program aborts.
void BM_ReadFullImage(benchmark::State& state) {
  BenchFolder folder;
  cmcEeprom source = RandomImage();
  cmcScriptedPrompts prompts;
  const std::string path = folder.path + "/full.qcl";
  {
    cmcQclFile file(prompts, Text);
    file.AttachImage(source);
    file.SetModelCodes(cmcModelCodes::kMainModel, cmcModelCodes::kSubCode);
    file.SetMapRevision(1);
    if (file.Write(path, cmcAddressRanges::EepromArea()) != 0) std::abort();
  }
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  const cmcAddressRanges area = cmcAddressRanges::EepromArea();
  for (auto _ : state) {
    cmcQclFile file(prompts, Text);
    file.AttachImage(image);
    // Both checks are installed on every file, so each timed read includes the model-code and
    // map-revision checks.
    file.SetModelCheck(
        [](int model, int subCode, int& code) { return cmcModelCodes().CheckModelCode(model, subCode, code); });
    file.SetMapRevisionCheck(cmcModelCodes::CheckMapRevision);
    // Passing the area makes the read check the file's coverage of it.
    if (file.Read(path, &area) != 0) state.SkipWithError("read failed");
    // Keeps the read bytes observable so the read is not optimised away.
    benchmark::DoNotOptimize(image.Data());
  }
  state.SetBytesProcessed(state.iterations() * cmcEeprom::kEepromSize);
}
BENCHMARK(BM_ReadFullImage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

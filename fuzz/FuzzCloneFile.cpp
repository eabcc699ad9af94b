/*
 * Writes the input to a scratch file, opens it with the session's main object and, when it is
 * accepted, saves it; the saved file, opened and saved again, must give the same bytes or the
 * process aborts for the fuzzer to keep.
 */
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFatal.h"
#include "FuzzSession.h"
#include "FuzzTargets.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int FuzzCloneFile(const uint8_t* data, size_t size) {
  // Static, so the scratch folder is looked up once per process and every input reuses the same
  // three file names.
  static const std::string dir = FuzzScratchFolder();
  const std::string in = dir + "in.qcl";
  {
    std::ofstream file(in, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FuzzFatal::Catch([&] {
    indMain& main = FuzzSession(0).Main();
    main.OpenCloneFile(in, false);
    if (main.LastFileError() != 0) return;
    const std::string out = dir + "out.qcl", again = dir + "again.qcl";
    // A true result from a save or an open counts as failure here: a first save that fails only
    // ends the input, while a failure on the program's own file aborts.
    if (main.SaveCloneFile(out)) return;
    // The program's own file, opened and saved again, must come out unchanged.
    if (main.OpenCloneFile(out, false) || main.SaveCloneFile(again)) abort();
    if (Slurp(again) != Slurp(out)) abort();
  });
  return 0;
}

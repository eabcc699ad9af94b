/*
 * Locates shipped data and the udev rule by checking the build-tree layout beside the executable
 * first, then the installed layout.
 */
#include "shell/indDataFolder.h"

#include <unistd.h>

#include <climits>

#include "clone/cmcPortSystem.h"

namespace {

// True when the marker file is readable there; folder must already end with "/".
bool Holds(const std::string& folder) { return ::access((folder + indDataFolder::kMarker).c_str(), R_OK) == 0; }

}  // namespace

std::string indDataFolder::For(const std::string& exeDir) {
  if (Holds(exeDir)) return exeDir;
  const std::string installed = exeDir + "../share/rx93kit/";
  return Holds(installed) ? installed : exeDir;
}

std::string indDataFolder::OfExecutable(const char* argv0) {
  char buffer[PATH_MAX];
  // readlink leaves the text unterminated, so n sets the length; failing that, argv0 is used, and
  // no "/" gives "./".
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  const std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string indDataFolder::UdevRule(const std::string& exeDir) {
  for (const std::string& path : {exeDir + kUdevRule, exeDir + "../lib/udev/rules.d/" + kUdevRule}) {
    if (::access(path.c_str(), R_OK) != 0) continue;
    const std::string real = cmcPortSystem::RealPath(path);
    return real.empty() ? path : real;
  }
  return {};
}

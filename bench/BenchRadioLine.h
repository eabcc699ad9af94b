#pragma once
// What the line benchmarks share: rx93kit-radio --stats as a child process on its
// pseudo-terminal, the figures it reports for each exchange (every byte on the wire x 10
// / the baud it crossed at), a waiter that times the drivers' fixed pauses, and the
// desktop program's objects with a clone manager on the real-time loop and the POSIX
// terminal backend, its port the radio's device.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clone/cmcPortTable.h"
#include "clone/cmcSerialFactory.h"
#include "clone/cmcSleepWaiter.h"
#include "runtime/cmcEventLoop.h"
#include "runtime/cmcMemoryInstanceGuard.h"
#include "runtime/cmcMemorySettingsStore.h"
#include "runtime/cmcScriptedPrompts.h"
#include "shell/indProgram.h"

namespace benchline {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// rx93kit-radio --stats as a child process: its device path is the first line on its
// stdout, and every exchange ends with a line of figures on its stderr.
class Radio {
 public:
  // args: the options after the program's name (--stats is added).
  Radio(const std::string& bin, std::vector<std::string> args) {
    args.insert(args.begin(), "rx93kit-radio");
    args.push_back("--stats");
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
      for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv((bin + "rx93kit-radio").c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') path_ += c;
    ::close(out[0]);
    err_ = err[0];
  }
  ~Radio() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    ::close(err_);
  }
  const std::string& Path() const { return path_; }

  // The figures of the exchanges the radio reports until the count-th of `last` ends,
  // summed; the data phase is that last one's.
  struct Figures {
    long long bytes = 0;
    double lineS = 0;
    long long dataBytes = 0;
    double dataLineS = 0;
    bool complete = false;
  };
  Figures TakeFigures(const std::string& last, int count = 1) {
    Figures f;
    std::string line;
    while (NextLine(line)) {
      // "rx93kit-radio: WHAT: I bytes in, O bytes out, line time T ms[; data phase: N bytes, line time D ms]"
      char what[32] = {};
      long long in = 0, out = 0, ms = 0, dataBytes = 0, dataMs = 0;
      const int n = std::sscanf(line.c_str(),
                                "rx93kit-radio: %31[a-z]: %lld bytes in, %lld bytes out, line time %lld ms; data "
                                "phase: %lld bytes, line time %lld ms",
                                what, &in, &out, &ms, &dataBytes, &dataMs);
      if (n < 4) continue;
      f.bytes += in + out;
      f.lineS += static_cast<double>(ms) / 1000;
      if (what == last && --count == 0) {
        f.dataBytes = dataBytes;
        f.dataLineS = static_cast<double>(dataMs) / 1000;
        f.complete = n == 6;
        break;
      }
    }
    return f;
  }

 private:
  // The next line of the radio's stderr; false when none comes within a few seconds.
  bool NextLine(std::string& line) {
    line.clear();
    for (;;) {
      const size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return true;
      }
      pollfd p{err_, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return false;
      char buffer[512];
      const ssize_t n = ::read(err_, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int err_ = -1;
  std::string path_;
  std::string pending_;
};

// The drivers' blocking pauses, sleeping as the program's waiter does and timed.
class TimedWaiter : public cmcWaiter {
 public:
  void Wait(uint32_t ms) override {
    const Clock::time_point from = Clock::now();
    sleep_.Wait(ms);
    spentS += Seconds(from, Clock::now());
  }
  double spentS = 0;

 private:
  cmcSleepWaiter sleep_;
};

// The desktop program's process-wide objects with a clone manager on the real-time
// loop and the POSIX terminal backend, its port the radio's device; every question is
// answered OK.
struct Desk {
  explicit Desk(const std::string& bin, const std::string& device, bool high)
      : guard(std::make_shared<cmcMemoryInstanceGuard::Registry>()),
        services{loop, loop, devices, waiter, backups.path},
        program({store, guard, {0, 0, 1024, 768}, loop, prompts, bin, std::string(), &services}) {
    program.Environ().Set(indSetting::ComPort, ports.NumberFor(device));
    program.Environ().Set(indSetting::ComSpeedHigh, high ? 1 : 0);
  }
  // The backups of the safe writes, in a folder removed afterwards.
  struct Folder {
    Folder() {
      char pattern[] = "/tmp/rx93bench-XXXXXX";
      path = ::mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~Folder() {
      std::error_code error;
      if (path != "/tmp") std::filesystem::remove_all(path, error);
    }
    std::string path;
  };
  Folder backups;
  cmcMemorySettingsStore store;
  cmcMemoryInstanceGuard guard;
  cmcEventLoop loop;
  cmcScriptedPrompts prompts;
  cmcPortTable ports;
  cmcSerialFactory devices{ports};
  TimedWaiter waiter;
  indMain::CloneServices services;
  indProgram program;
};

}  // namespace benchline

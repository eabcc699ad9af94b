#pragma once
// A fresh folder under /tmp for the files a benchmark writes, removed with them when
// the object goes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct BenchFolder {
  BenchFolder() {
    char name[] = "/tmp/bench-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    path = name;
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string path;
};

// The main window's bounds on the work area, frame included: the title bar can never
// leave the area, a window larger than the area shrinks to it, and bounds that fit
// stay exactly as stored.
#include <gtest/gtest.h>

#include "shell/indWindowBounds.h"

namespace {

bool operator==(const indEnviron::Rect& a, const indEnviron::Rect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(WindowBounds, TheFrameStaysInsideTheWorkArea) {
  const indEnviron::Rect work{0, 24, 1600, 976};  // a panel above
  const indWindowBounds::Frame frame{1, 20, 1, 1};
  const struct {
    const char* name;
    indEnviron::Rect stored;
    indEnviron::Rect kept;
  } cases[] = {
      {"inside: as stored", {288, 89, 1024, 768}, {288, 89, 1024, 768}},
      {"the title bar above the area", {288, 30, 1024, 768}, {288, 44, 1024, 768}},
      {"the client at the area's top (a frame position taken for a client one)",
       {287, 24, 1024, 768},
       {287, 44, 1024, 768}},
      {"off the left edge", {-500, 100, 800, 600}, {1, 100, 800, 600}},
      {"off the right and bottom edges", {1500, 900, 800, 600}, {799, 399, 800, 600}},
      {"larger than the area", {100, 100, 2048, 1536}, {1, 44, 1598, 955}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(indWindowBounds::KeepInside(c.stored, work, frame, 400, 380) == c.kept) << c.name;
}

TEST(WindowBounds, NeverBelowTheLeastSizeAndTheTitleBarFirst) {
  // A work area smaller than the window's least size: the window keeps that size, its
  // title bar and left edge inside.
  const indEnviron::Rect kept =
      indWindowBounds::KeepInside({50, 50, 300, 300}, {0, 0, 320, 240}, {2, 10, 2, 2}, 400, 380);
  EXPECT_TRUE(kept == (indEnviron::Rect{2, 10, 400, 380}));
}

}  // namespace

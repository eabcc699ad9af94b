#include "shell/indWindowBounds.h"

#include <algorithm>

indEnviron::Rect indWindowBounds::KeepInside(indEnviron::Rect client, const indEnviron::Rect& work, const Frame& frame,
                                             int minWidth, int minHeight) {
  client.width = std::max(std::min(client.width, work.width - frame.left - frame.right), minWidth);
  client.height = std::max(std::min(client.height, work.height - frame.top - frame.bottom), minHeight);
  // The right and bottom edges first, so that a window larger than the area keeps its
  // title bar and left edge inside.
  client.left = std::min(client.left, work.left + work.width - frame.right - client.width);
  client.top = std::min(client.top, work.top + work.height - frame.bottom - client.height);
  client.left = std::max(client.left, work.left + frame.left);
  client.top = std::max(client.top, work.top + frame.top);
  return client;
}

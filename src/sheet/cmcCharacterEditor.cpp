/*
 * Edits a 32-bit segment pattern by hit-testing clicks against a segment model's triangles. The
 * model is scaled uniformly to fit inside kArea less kMargin on each side. ToArea maps model
 * points there for drawing and ToModel maps clicks back. Click toggles the first drawn segment
 * hit, and Shapes lists each drawn triangle with whether its bit is set.
 */
#include "sheet/cmcCharacterEditor.h"

#include <algorithm>
#include <cmath>

namespace {

double Area(const cmcSegmentModel::Point& a, const cmcSegmentModel::Point& b, const cmcSegmentModel::Point& c) {
  // Half the absolute cross product gives the triangle's area.
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

}  // namespace

cmcCharacterEditor::cmcCharacterEditor(const cmcSegmentModel& model, uint32_t value) : model_(model), value_(value) {
  const double drawn = kArea - 2 * kMargin;
  // A model without width or height keeps the default scale, avoiding a division by zero.
  if (model.Width() > 0 && model.Height() > 0) scale_ = std::min(drawn / model.Width(), drawn / model.Height());
}

bool cmcCharacterEditor::On(int segment) const {
  const int bit = model_.BitOf(segment);
  // Bit numbers outside 0..31 always read as off.
  return bit >= 0 && bit < 32 && ((value_ >> bit) & 1u);
}

cmcCanvasPoint cmcCharacterEditor::ToArea(const cmcSegmentModel::Point& p) const {
  return {(p.x - model_.Left()) * scale_ + kMargin, (p.y - model_.Top()) * scale_ + kMargin};
}

cmcSegmentModel::Point cmcCharacterEditor::ToModel(int x, int y) const {
  return {static_cast<double>(static_cast<int>((x - kMargin) / scale_ + model_.Left())),
          static_cast<double>(static_cast<int>((y - kMargin) / scale_ + model_.Top()))};
}

bool cmcCharacterEditor::Inside(const cmcSegmentModel::Triangle& t, const cmcSegmentModel::Point& p) {
  // A point is inside when the three triangles it forms with the edges add up to the whole; the
  // 0.01 tolerance keeps points on an edge inside.
  return Area(p, t[0], t[1]) + Area(p, t[1], t[2]) + Area(p, t[2], t[0]) <= Area(t[0], t[1], t[2]) + 0.01;
}

bool cmcCharacterEditor::Click(int x, int y) {
  const cmcSegmentModel::Point p = ToModel(x, y);
  for (int s = 0; s < model_.SegmentCount(); ++s) {
    const cmcSegmentModel::Segment& segment = model_.SegmentAt(s);
    if (!segment.drawn) continue;
    for (const auto& t : segment.triangles)
      if (Inside(t, p)) {
        const int bit = model_.BitOf(s);
        if (bit >= 0 && bit < 32) value_ ^= 1u << bit;
        return true;
      }
  }
  return false;
}

std::vector<cmcCharacterEditor::Shape> cmcCharacterEditor::Shapes() const {
  std::vector<Shape> shapes;
  for (int s = 0; s < model_.SegmentCount(); ++s) {
    const cmcSegmentModel::Segment& segment = model_.SegmentAt(s);
    if (!segment.drawn) continue;
    for (const auto& t : segment.triangles) shapes.push_back({{ToArea(t[0]), ToArea(t[1]), ToArea(t[2])}, On(s)});
  }
  return shapes;
}

// Photoshop path records for the tests and benchmarks: clipping paths built
// knot by knot, their points given as fractions of the picture.
#pragma once

#include <cstdint>
#include <vector>

namespace tl::test {

using Bytes = std::vector<uint8_t>;

struct PathPoint {
  double y, x;
};

// The 26-byte length record that opens a closed subpath of `knots` knots.
Bytes PathSubpath(int knots);
// A closed, linked knot: its incoming control point, anchor and outgoing
// control point.
Bytes PathKnot(PathPoint before, PathPoint anchor, PathPoint after);
// A Photoshop path resource: a fill-rule record, then one subpath of four
// corner knots whose control points lie on their anchors.
Bytes RectanglePath(double top, double left, double bottom, double right);

}  // namespace tl::test

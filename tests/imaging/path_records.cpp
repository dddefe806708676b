/*
 * Builds Photoshop path records as 26-byte big-endian blocks: subpath length records, knots whose
 * coordinates are fixed point with 24 fraction bits, and a rectangle path made of a fill-rule
 * record, one length record and four knots.
 */
#include "tests/imaging/path_records.h"

#include <cstddef>

namespace tl::test {

namespace {

constexpr size_t kRecordBytes = 26;
constexpr uint8_t kClosedKnotLinked = 1;
constexpr uint8_t kFillRule = 6;

}  // namespace

Bytes PathSubpath(int knots) {
  Bytes record(kRecordBytes, 0);  // selector 0: closed subpath length
  record[2] = uint8_t(knots >> 8), record[3] = uint8_t(knots);
  return record;
}

Bytes PathKnot(PathPoint before, PathPoint anchor, PathPoint after) {
  Bytes record(kRecordBytes, 0);
  record[1] = kClosedKnotLinked;
  uint8_t* p = &record[2];
  // Points go before, anchor, after, each y then x, four bytes apiece, filling bytes 2 to 25.
  for (const PathPoint& point : {before, anchor, after})
    for (double fraction : {point.y, point.x}) {
      // Times 2^24 gives the fixed point: 0.5 becomes 0x00800000 and 1.0 becomes 0x01000000.
      const uint32_t v = uint32_t(int32_t(fraction * (1 << 24)));
      *p++ = uint8_t(v >> 24), *p++ = uint8_t(v >> 16), *p++ = uint8_t(v >> 8), *p++ = uint8_t(v);
    }
  return record;
}

Bytes RectanglePath(double top, double left, double bottom, double right) {
  Bytes path(kRecordBytes, 0);
  path[1] = kFillRule;
  const Bytes length = PathSubpath(4);
  path.insert(path.end(), length.begin(), length.end());
  for (const PathPoint corner : {PathPoint{top, left}, {top, right}, {bottom, right}, {bottom, left}}) {
    const Bytes knot = PathKnot(corner, corner, corner);
    path.insert(path.end(), knot.begin(), knot.end());
  }
  return path;
}

}  // namespace tl::test

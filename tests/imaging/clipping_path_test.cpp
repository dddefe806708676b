// Clipping path masks: every subpath repaints the whole mask, so what shows
// is the last subpath alone, however many come before it; curves that swing
// far outside the image paint nothing and leave the rest of the path whole.
#include "imaging/clipping_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "imaging/byte_source.h"
#include "tests/imaging/path_records.h"

namespace tl {
namespace {

using test::Bytes;
using test::PathKnot;
using test::PathPoint;
using test::PathSubpath;

constexpr int kWidth = 40, kHeight = 20;
constexpr uint8_t kShown = 0, kHidden = 255;

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes Corner(PathPoint at) { return PathKnot(at, at, at); }

// The middle rectangle whose top edge leaves the image and comes back
// through `detours` knots above it, joined by curves that swing over a hundred
// image sizes out: each would flatten into a thousand points.
Bytes MiddleWithDetoursAbove(int detours) {
  Bytes path = PathSubpath(4 + detours);
  const Bytes first = Corner({0.25, 0.25});
  path.insert(path.end(), first.begin(), first.end());
  for (int i = 0; i < detours; ++i) {
    const PathPoint anchor = {-1, 0.25 + 0.5 * i / (detours - 1)};
    const PathPoint farLeft = {-120, -120}, farRight = {-120, 120};
    const Bytes knot = PathKnot(i == 0 ? anchor : farLeft, anchor, i == detours - 1 ? anchor : farRight);
    path.insert(path.end(), knot.begin(), knot.end());
  }
  for (const PathPoint corner : {PathPoint{0.25, 0.75}, PathPoint{0.75, 0.75}, PathPoint{0.75, 0.25}}) {
    const Bytes knot = Corner(corner);
    path.insert(path.end(), knot.begin(), knot.end());
  }
  return path;
}

// The mask as a row of characters per line: '#' shown, '.' hidden.
std::string Picture(const Bytes& path) {
  BitmapPtr mask = OffscreenBitmapNew(kWidth, kHeight);
  std::fill(mask->Pixels.get(), mask->Pixels.get() + mask->ByteSize(), uint8_t(7));
  DrawClippingPath(MemoryByteSource(path.data(), path.size()), *mask);
  std::string picture;
  for (int y = 0; y < kHeight; y += 5) {
    for (int x = 0; x < kWidth; x += 5) {
      const uint8_t v = mask->Row(y)[4 * x];
      picture += v == kShown ? '#' : v == kHidden ? '.' : '?';
    }
    picture += '\n';
  }
  return picture;
}

TEST(ClippingPath, TheLastSubpathAloneShows) {
  const Bytes whole = test::RectanglePath(0, 0, 1, 1);
  const Bytes left = test::RectanglePath(0, 0, 1, 0.5);
  const Bytes middle = test::RectanglePath(0.25, 0.25, 0.75, 0.75);
  Bytes thousands;
  for (int i = 0; i < 5000; ++i) thousands.insert(thousands.end(), left.begin(), left.end());

  const struct {
    const char* Name;
    Bytes Path;
    const char* Picture;
  } cases[] = {
      {"one subpath", middle, "........\n..####..\n..####..\n........\n"},
      {"whole then middle", Joined({whole, middle}), "........\n..####..\n..####..\n........\n"},
      {"middle then left", Joined({middle, left}), "####....\n####....\n####....\n####....\n"},
      {"thousands then middle", Joined({thousands, middle}), "........\n..####..\n..####..\n........\n"},
      {"ending in an empty subpath", Joined({whole, PathSubpath(0)}), "........\n........\n........\n........\n"},
      {"no subpath: mask untouched", Bytes(52, 0xEE), "????????\n????????\n????????\n????????\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Picture(c.Path), c.Picture) << c.Name;
}

// Curves far outside the image paint nothing, however long they are, and
// do not use up the points the knots after them need.
TEST(ClippingPath, CurvesFarOutsideTheImageLeaveTheRestOfThePath) {
  for (int detours : {2, 1000}) {
    SCOPED_TRACE(testing::Message() << detours << " detours");
    EXPECT_EQ(Picture(MiddleWithDetoursAbove(detours)), "..####..\n..####..\n..####..\n........\n");
  }
}

}  // namespace
}  // namespace tl

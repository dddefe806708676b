#include "layout/picture_package.h"

#include <algorithm>
#include <numeric>

namespace tl {
namespace {

constexpr int32_t kWalletShort = InchesToLayout(2, 5);
constexpr int32_t kWalletLong = InchesToLayout(3, 5);
constexpr LSize kWallet = {kWalletShort, kWalletLong};
constexpr LSize k5x7 = {InchesToLayout(5), InchesToLayout(7)};
constexpr LSize k35x5 = {InchesToLayout(3, 5), InchesToLayout(5)};
constexpr LSize k4x6 = {InchesToLayout(4), InchesToLayout(6)};
constexpr LSize kUsPassport = {InchesToLayout(2), InchesToLayout(2)};
constexpr LSize kPassport = {MillimetresToLayout(35), MillimetresToLayout(45)};
constexpr LSize k13x18 = {MillimetresToLayout(130), MillimetresToLayout(180)};
constexpr LSize k10x15 = {MillimetresToLayout(100), MillimetresToLayout(150)};

constexpr LSize kSheet8x10 = {InchesToLayout(8), InchesToLayout(10)};
constexpr LSize kSheet8x12 = {InchesToLayout(8), InchesToLayout(12)};
constexpr LSize kSheet4x6 = k4x6;
constexpr LSize kSheet10x15 = k10x15;
constexpr LSize kSheetA4 = {MillimetresToLayout(210), MillimetresToLayout(297)};
constexpr LSize kSheetA3 = {MillimetresToLayout(297), MillimetresToLayout(420)};

constexpr int32_t kPassportGap = MillimetresToLayout(2);
// A fine line between prints that are cut apart on a trimmer.
constexpr int32_t kTrimGap = 0;

// Arrangements tried before a package counts as not fitting: enough for
// every package of a sheet, and a bound on the time a package that cannot
// fit takes to say so.
constexpr int kSearchBudget = 20000;

// One way to put a block of prints of the current size into a free
// rectangle: `cols` x `rows` cells from its top-left corner, `count` of
// them used in reading order.
struct Block {
  size_t rect = 0;
  bool turned = false;
  int32_t cols = 0;
  int32_t rows = 0;
  int count = 0;
};

// Depth-first search over guillotine arrangements: each step puts a block
// of the first size with prints left into a free rectangle and cuts what
// remains of that rectangle in two, one way or the other.
class PackageSearch {
 public:
  PackageSearch(const PicturePackage& package, std::vector<size_t> order) : package_(package), order_(std::move(order)) {
    for (const PackagePrints& p : package_.Prints) left_.push_back(std::max(p.Count, 0));
  }

  bool Run(const LRect& area) { return Fill({area}); }
  const std::vector<PackageFrame>& Frames() const { return frames_; }

 private:
  // A print's cell: its size with the gap that follows it.
  LSize Cell(size_t group, bool turned) const {
    const LSize s = package_.Prints[group].Size;
    return turned ? LSize{s.cy + package_.Gap, s.cx + package_.Gap} : LSize{s.cx + package_.Gap, s.cy + package_.Gap};
  }

  bool RoomEnough(const std::vector<LRect>& free) const {
    int64_t need = 0, have = 0;
    for (size_t g = 0; g < left_.size(); ++g) {
      const LSize c = Cell(g, false);
      need += int64_t(left_[g]) * c.cx * c.cy;
    }
    for (const LRect& r : free) have += int64_t(r.Width()) * r.Height();
    return need <= have;
  }

  std::vector<Block> Blocks(size_t group, const std::vector<LRect>& free) const {
    std::vector<Block> blocks;
    const LSize size = package_.Prints[group].Size;
    const int left = left_[group];
    for (size_t i = 0; i < free.size(); ++i) {
      for (const bool turned : {false, true}) {
        if (turned && size.cx == size.cy) continue;
        const LSize c = Cell(group, turned);
        const int32_t maxCols = c.cx > 0 ? free[i].Width() / c.cx : 0;
        const int32_t maxRows = c.cy > 0 ? free[i].Height() / c.cy : 0;
        for (int32_t cols = 1; cols <= std::min<int32_t>(maxCols, left); ++cols) {
          const int32_t rows = std::min<int32_t>(maxRows, (left + cols - 1) / cols);
          if (rows > 0) blocks.push_back({i, turned, cols, rows, std::min(left, int(cols * rows))});
        }
      }
    }
    // Blocks that take more prints first, upright before turned: the
    // neatest sheet is usually the one with the fewest blocks.
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
      if (a.count != b.count) return a.count > b.count;
      return !a.turned && b.turned;
    });
    return blocks;
  }

  bool Fill(const std::vector<LRect>& free) {
    const auto next = std::find_if(order_.begin(), order_.end(), [&](size_t g) { return left_[g] > 0; });
    if (next == order_.end()) return true;
    if (--budget_ < 0 || !RoomEnough(free)) return false;
    const size_t group = *next;
    for (const Block& b : Blocks(group, free)) {
      for (const bool across : {true, false}) {
        if (Place(group, b, across, free)) return true;
      }
    }
    return false;
  }

  bool Place(size_t group, const Block& b, bool across, const std::vector<LRect>& free) {
    const LRect r = free[b.rect];
    const LSize c = Cell(group, b.turned);
    const LSize print = package_.Prints[group].Size;
    const LSize shown = b.turned ? LSize{print.cy, print.cx} : print;
    const int32_t right = r.left + b.cols * c.cx;
    const int32_t bottom = r.top + b.rows * c.cy;
    const size_t placedBefore = frames_.size();
    for (int n = 0; n < b.count; ++n) {
      const int32_t x = r.left + (n % b.cols) * c.cx;
      const int32_t y = r.top + (n / b.cols) * c.cy;
      frames_.push_back({{x, y, x + shown.cx, y + shown.cy}, b.turned, int(group)});
    }
    std::vector<LRect> rest;
    for (size_t i = 0; i < free.size(); ++i)
      if (i != b.rect) rest.push_back(free[i]);
    // What the block leaves of its rectangle, cut across below it or down
    // beside it, and the empty cells of a last row not filled.
    if (across) {
      rest.push_back({right, r.top, r.right, bottom});
      rest.push_back({r.left, bottom, r.right, r.bottom});
    } else {
      rest.push_back({right, r.top, r.right, r.bottom});
      rest.push_back({r.left, bottom, right, r.bottom});
    }
    if (const int filled = b.count % b.cols; filled != 0)
      rest.push_back({r.left + filled * c.cx, bottom - c.cy, right, bottom});
    std::erase_if(rest, [](const LRect& x) { return x.IsEmpty(); });
    left_[group] -= b.count;
    if (Fill(rest)) return true;
    left_[group] += b.count;
    frames_.resize(placedBefore);
    return false;
  }

  const PicturePackage& package_;
  const std::vector<size_t> order_;
  std::vector<int> left_;
  std::vector<PackageFrame> frames_;
  int budget_ = kSearchBudget;
};

// Larger prints first: they have the fewest places to go.
std::vector<size_t> LargestFirst(const PicturePackage& package) {
  std::vector<size_t> order(package.Prints.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const LSize x = package.Prints[a].Size, y = package.Prints[b].Size;
    return int64_t(x.cx) * x.cy > int64_t(y.cx) * y.cy;
  });
  return order;
}

void CentreIn(const LRect& area, std::vector<PackageFrame>& frames) {
  LRect box = frames.front().Rect;
  for (const PackageFrame& f : frames) {
    box.left = std::min(box.left, f.Rect.left);
    box.top = std::min(box.top, f.Rect.top);
    box.right = std::max(box.right, f.Rect.right);
    box.bottom = std::max(box.bottom, f.Rect.bottom);
  }
  const int32_t dx = area.left + (area.Width() - box.Width()) / 2 - box.left;
  const int32_t dy = area.top + (area.Height() - box.Height()) / 2 - box.top;
  for (PackageFrame& f : frames) f.Rect = {f.Rect.left + dx, f.Rect.top + dy, f.Rect.right + dx, f.Rect.bottom + dy};
}

bool ValidPackage(const PicturePackage& package) {
  if (package.Gap < 0 || package.Prints.empty()) return false;
  for (const PackagePrints& p : package.Prints)
    if (p.Count < 1 || p.Size.cx <= 0 || p.Size.cy <= 0) return false;
  return true;
}

}  // namespace

const std::vector<PicturePackage>& PicturePackages() {
  static const std::vector<PicturePackage> packages = {
      {41420, kSheet8x10, kTrimGap, {{1, k5x7}, {2, k35x5}}},
      {41421, kSheet8x10, kTrimGap, {{1, k5x7}, {4, kWallet}}},
      {41422, kSheet8x10, kTrimGap, {{2, k5x7}}},
      {41423, kSheet8x10, kTrimGap, {{8, kWallet}}},
      {41424, kSheet8x12, kTrimGap, {{4, k4x6}}},
      {41425, kSheetA4, kTrimGap, {{2, k13x18}}},
      {41426, kSheetA3, kTrimGap, {{4, k13x18}}},
      {41427, kSheetA4, kTrimGap, {{3, k10x15}}},
      {41428, kSheet10x15, kPassportGap, {{8, kPassport}}},
      {41429, kSheet4x6, kTrimGap, {{6, kUsPassport}}},
  };
  return packages;
}

bool ArrangePackage(LSize paper, const LRect& printable, const PicturePackage& package,
                    std::vector<PackageFrame>& frames) {
  frames.clear();
  const LRect area = {std::max(printable.left, 0), std::max(printable.top, 0), std::min(printable.right, paper.cx),
                      std::min(printable.bottom, paper.cy)};
  if (area.IsEmpty() || !ValidPackage(package)) return false;
  // The gap follows every print, so the area takes one more at its right
  // and bottom edges, where no print follows.
  const LRect searched = {area.left, area.top, area.right + package.Gap, area.bottom + package.Gap};
  PackageSearch search(package, LargestFirst(package));
  if (!search.Run(searched)) return false;
  frames = search.Frames();
  std::stable_sort(frames.begin(), frames.end(), [](const PackageFrame& a, const PackageFrame& b) {
    if (a.Group != b.Group) return a.Group < b.Group;
    if (a.Rect.top != b.Rect.top) return a.Rect.top < b.Rect.top;
    return a.Rect.left < b.Rect.left;
  });
  CentreIn(area, frames);
  return true;
}

}  // namespace tl

// Picture packages: one picture printed at a set of sizes on one sheet (a
// 5x7 with wallets, a sheet of passport photos), the packages the program
// offers, and where a package's prints go on a page.
#pragma once

#include <cstdint>
#include <vector>

#include "document/geometry.h"

namespace tl {

// `Count` prints of `Size` (width x height as the print is held; a package
// may lay any print turned by a quarter).
struct PackagePrints {
  int Count = 0;
  LSize Size;
};

struct PicturePackage {
  int NameString = 0;  // its name in the package list
  LSize Paper;         // the sheet it is made for, portrait
  int32_t Gap = 0;     // between two prints
  std::vector<PackagePrints> Prints;
};

// One print of an arranged package: its rectangle on the page (page-
// relative), whether it lies turned by a quarter against its package size,
// and the index of its PackagePrints.
struct PackageFrame {
  LRect Rect;
  bool Turned = false;
  int Group = 0;

  friend bool operator==(const PackageFrame&, const PackageFrame&) = default;
};

// Lengths of the package table, exact to a layout unit.
constexpr int32_t InchesToLayout(int32_t inches, int32_t tenths = 0) {
  return inches * kLayoutUnitsPerInch + tenths * kLayoutUnitsPerInch / 10;
}
constexpr int32_t MillimetresToLayout(int32_t mm) {
  return (mm * kLayoutUnitsPerInch * 10 + 127) / 254;
}

// The packages the Picture Package command lists, in list order.
const std::vector<PicturePackage>& PicturePackages();

// Lays every print of `package` out in the printable area of a page of
// size `paper` (the area is cut to the paper): the prints of each size
// together, turned where that fits more, `Gap` apart, the whole
// arrangement centred in the area. `frames` lists them by PackagePrints in
// package order, each size top to bottom and left to right. False (frames
// empty) when they do not all fit.
bool ArrangePackage(LSize paper, const LRect& printable, const PicturePackage& package,
                    std::vector<PackageFrame>& frames);

}  // namespace tl

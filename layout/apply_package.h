// The Picture Package command below its dialog: which packages fit the
// layout's page, and laying the selected image out as a package.
#pragma once

#include <cstddef>
#include <vector>

#include "document/edit_services.h"
#include "document/layout_document.h"
#include "layout/layout_services.h"
#include "layout/picture_package.h"

namespace tl {

// A row of the package list: the package's name and whether its prints fit
// the printable area of the layout's page.
struct PackageChoice {
  int NameString = 0;
  bool Fits = false;
};
std::vector<PackageChoice> PackageChoices(const LayoutDocument& document);

// The first package of the list that fits, or the list's size when none.
size_t FirstFittingPackage(const std::vector<PackageChoice>& choices);

// Gives `image` the place `rect` (page-absolute) of a package print: a box
// of exactly that size filled by the picture (cropped to it, no frame band,
// label or caption), the picture turned by a quarter when its shape and the
// box's differ.
void FitToPackageFrame(ImageObject& image, const LRect& rect, LayoutServices& services);

// Lays the selected image out as package `index` of PicturePackages() on a
// page of a free layout, as one undo step: on the image's own page when
// nothing else lies there (the image becomes the first print), else on a
// new page behind the last one, with copies of the image for the other
// prints. False (nothing changed) without a selected image, in automatic
// layout, when the package does not fit the page, when no page can be
// added or when the snapshot failed.
bool ApplyPicturePackage(LayoutDocument& document, size_t index, EditServices& edit, LayoutServices& layout);

}  // namespace tl

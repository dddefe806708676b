// Fill Page: copies of the selected image at its size fill what is left of
// its page -- a grid in the free area of a free layout, or the rest of the
// page's flow in automatic layout.
#pragma once

#include "document/edit_services.h"
#include "document/layout_document.h"

namespace tl {

// The most copies one Fill Page makes.
constexpr int kMaxFillCopies = 999;

// The image Fill Page copies: the current image while it is selected.
ImageObject* FillPageSource(LayoutDocument& document);

// Fills the source image's page with copies of it (its settings and crop,
// as Duplicate makes them), as one undo step. Free layout: the copies lie
// on a grid through the image, spaced by the layout's spacings, inside the
// page's printable area and clear of every other object. Automatic layout:
// the copies follow the last image of the page in the flow, as many as the
// page takes without any of them going to the next page or the layout
// outgrowing its pages. `made` gets the number of copies. False (no step
// kept) when there is no source, the snapshot failed or no copy fits.
bool FillPage(LayoutDocument& document, EditServices& services, int* made = nullptr);

}  // namespace tl

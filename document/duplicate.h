// Duplicating the selected objects, once or a given number of times.
#pragma once

#include <functional>

#include "document/edit_services.h"
#include "document/layout_document.h"

namespace tl {

// The most copies one Duplicate(Number) makes of each selected object.
constexpr int kMaxDuplicateCount = 999;

// Makes one copy of every selected image, free text and free line. Copies
// the user places are moved so that the selection's box is centred on what
// the view shows, and follow their source in the list; an image copy of an
// automatic layout goes in front of its source, taking its place in the
// flow. The copies are not selected; the last image copy becomes the
// current image. False without a selection, when the
// undo snapshot failed, or when not even the first copy could be made.
bool DuplicateSelection(LayoutDocument& document, EditServices& services = NoEditServices());

// Told after each pass (copies made so far, passes asked for); false stops
// the duplication, keeping the passes made.
using DuplicateProgress = std::function<bool(int made, int count)>;

// Duplicates the selection `count` times (1..kMaxDuplicateCount) under one
// undo snapshot and arranges once. Every pass copies the same selected
// objects. Copies the layout's pages cannot take are refused as a paste is
// ("Illegal operation.", 10455) and every copy goes again. False for a
// count out of range, without a selection, when the snapshot failed, when
// no copy could be made and when the copies did not fit.
bool DuplicateSelectionTimes(LayoutDocument& document, int count, EditServices& services = NoEditServices(),
                             const DuplicateProgress& progress = {});

}  // namespace tl

// Undo slots: the saved editable values of one object, and the array of
// slots that one snapshot takes of a whole object list. A slot keeps the
// object's address as its identity, so restoring puts the values back into
// the very records they came from. The kind's own fields live in a record
// that every later snapshot shares for as long as the object keeps them
// unchanged, so a deep history costs per step about what the step touched.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

#include "document/layout_object.h"

namespace tl {

struct UndoSlot {
  LayoutObject* Object = nullptr;  // null once the object was freed for good
  int16_t Kind = kKindCropMarkSet;
  int32_t Selected = 0;
  LPoint Origin;
  LSize Size;
  // The kind's own saved fields, held in a record of the same kind; none
  // for the crop mark set, whose contents are derived. Shared with other
  // snapshots that saw the same values.
  std::shared_ptr<const LayoutObject> Values;
};

// The newest values record taken of each object: a snapshot that finds the
// object unchanged shares it instead of copying the fields again.
using UndoValueCache = std::unordered_map<const LayoutObject*, std::shared_ptr<const LayoutObject>>;

class UndoSlotArray {
 public:
  UndoSlotArray() = default;
  UndoSlotArray(UndoSlotArray&& other) noexcept { *this = std::move(other); }
  UndoSlotArray& operator=(UndoSlotArray&& other) noexcept {
    slots_ = std::move(other.slots_);
    count_ = std::exchange(other.count_, 0);
    return *this;
  }

  // One slot per object of `list`, in list order, sharing the records of
  // `cache` that still hold an object's values. `newBytes` gets the memory
  // of the records this snapshot had to make. False (and the array left
  // empty) when memory cannot be had.
  bool Take(const ObjectList& list, UndoValueCache& cache, size_t& newBytes);
  void Clear();

  // Puts the slot's saved values back into its object.
  static void Restore(const UndoSlot& slot);

  // The memory of the array itself.
  size_t Bytes() const { return count_ * sizeof(UndoSlot); }

  size_t Count() const { return count_; }
  const UndoSlot* begin() const { return slots_.get(); }
  const UndoSlot* end() const { return slots_.get() + count_; }
  const UndoSlot& operator[](size_t i) const { return slots_[i]; }

 private:
  std::unique_ptr<UndoSlot[]> slots_;
  size_t count_ = 0;
};

}  // namespace tl

/*
 * Takes snapshots of object lists as slot arrays and puts them back. Each slot copies an object's
 * common fields directly and points to a values record holding the fields of the object's kind.
 * ValuesOf reuses the cached record for that object address when the fields still compare equal.
 * Otherwise it builds a new record, adds its size to newBytes and makes it the cached one.
 * Templated field lists drive every use through a functor: assigning, comparing and counting
 * string memory.
 */
#include "document/undo_slots.h"

#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace tl {
namespace {

// The fields a slot keeps, one list per kind, walked in both directions:
// f(to, from) for every field.
template <typename To, typename From, typename F>
void ImageFields(To& to, From& from, F&& f) {
  // Assigning, comparing and counting all walk this one list, so a field added here is saved,
  // restored, compared and counted alike. A field left out takes part in none of these.
  f(to.PictureSize, from.PictureSize);
  f(to.PictureRect, from.PictureRect);
  f(to.ImageNumber, from.ImageNumber);
  f(to.RotateFlip, from.RotateFlip);
  f(to.SizeRatio, from.SizeRatio);
  f(to.SizeAbsolute, from.SizeAbsolute);
  f(to.SizeRelative, from.SizeRelative);
  f(to.FrameSetting, from.FrameSetting);
  f(to.FrameRect, from.FrameRect);
  f(to.FrameColor, from.FrameColor);
  f(to.FrameColorValid, from.FrameColorValid);
  f(to.FrameRotation, from.FrameRotation);
  f(to.EffectiveImageOption, from.EffectiveImageOption);
  f(to.SizeImageOption, from.SizeImageOption);
  f(to.CropArea, from.CropArea);
  f(to.SizeMethod, from.SizeMethod);
  f(to.CropMode, from.CropMode);
  f(to.CropFrameColor, from.CropFrameColor);
  f(to.CropFixedRatio, from.CropFixedRatio);
  f(to.CropDialogUnit, from.CropDialogUnit);
  f(to.CropDialogResolution, from.CropDialogResolution);
  f(to.CropDialogState, from.CropDialogState);
  f(to.CropDialogSize, from.CropDialogSize);
  f(to.ImageSrcManagementMode, from.ImageSrcManagementMode);
  f(to.ImageSrcUseEmbedProfile, from.ImageSrcUseEmbedProfile);
  f(to.SrcProfileState, from.SrcProfileState);
  f(to.ImageSrcProfile, from.ImageSrcProfile);
  f(to.ImageSrcIntent, from.ImageSrcIntent);
  f(to.ImageSimMethod, from.ImageSimMethod);
  f(to.SimProfileState, from.SimProfileState);
  f(to.ImageSimProfile, from.ImageSimProfile);
  f(to.ImageSimIntent, from.ImageSimIntent);
  f(to.ColorTune, from.ColorTune);
  f(to.ColorTuneMode, from.ColorTuneMode);
  f(to.FrameRotate, from.FrameRotate);
  f(to.LabelItems, from.LabelItems);
  f(to.LabelLocation, from.LabelLocation);
  f(to.LabelUpsideDown, from.LabelUpsideDown);
  f(to.LabelAlign, from.LabelAlign);
  f(to.LabelText, from.LabelText);
  f(to.LabelFontName, from.LabelFontName);
  f(to.LabelFontSize, from.LabelFontSize);
  f(to.LabelAutoSize, from.LabelAutoSize);
  f(to.LabelFontColor, from.LabelFontColor);
  f(to.CaptionAlign, from.CaptionAlign);
  f(to.CaptionLocation, from.CaptionLocation);
  f(to.CaptionUpsideDown, from.CaptionUpsideDown);
  f(to.CaptionString, from.CaptionString);
  f(to.CaptionFontName, from.CaptionFontName);
  f(to.CaptionFontSize, from.CaptionFontSize);
  f(to.CaptionAutoSize, from.CaptionAutoSize);
  f(to.CaptionFontColor, from.CaptionFontColor);
  f(to.ImagePath, from.ImagePath);
  f(to.CaptureMatchingLevel, from.CaptureMatchingLevel);
}

// The corners and anchor are derived from the box and angle, but kept so a
// restored text draws at its restored angle without being measured again.
template <typename To, typename From, typename F>
void FreeTextFields(To& to, From& from, F&& f) {
  f(to.Style, from.Style);
  f(to.String, from.String);
  f(to.ColumnarWriting, from.ColumnarWriting);
  f(to.Angle, from.Angle);
  f(to.DispBackGround, from.DispBackGround);
  f(to.BackGroundColor, from.BackGroundColor);
  f(to.BoxSize, from.BoxSize);
  f(to.Anchor, from.Anchor);
  f(to.Corners, from.Corners);
}

template <typename To, typename From, typename F>
void FreeLineFields(To& to, From& from, F&& f) {
  f(to.Anchor, from.Anchor);
  f(to.LineStyle, from.LineStyle);
  f(to.Thickness, from.Thickness);
  f(to.Length, from.Length);
  f(to.Angle, from.Angle);
  f(to.LineColor, from.LineColor);
  f(to.ArrowMark, from.ArrowMark);
  f(to.ArrowAngle, from.ArrowAngle);
  f(to.ArrowFill, from.ArrowFill);
  f(to.ArrowSize, from.ArrowSize);
  f(to.End1, from.End1);
  f(to.End2, from.End2);
}

constexpr auto kAssign = [](auto& to, const auto& from) { to = from; };

// Whether two records of the same kind hold the same saved fields.
bool SameKindFields(const LayoutObject& a, const LayoutObject& b) {
  bool same = true;
  // After the first difference, later fields are no longer compared.
  const auto compare = [&same](const auto& x, const auto& y) { same = same && x == y; };
  // The caller must pass records of the same kind, since b is cast to a's kind unchecked; kinds
  // with no list compare equal.
  if (const ImageObject* image = AsImage(&a)) ImageFields(*image, *AsImage(&b), compare);
  else if (const FreeTextObject* text = AsFreeText(&a)) FreeTextFields(*text, *AsFreeText(&b), compare);
  else if (const FreeLineObject* line = AsFreeLine(&a)) FreeLineFields(*line, *AsFreeLine(&b), compare);
  return same;
}

// What a values record holds beyond its own size: its texts.
size_t RecordBytes(const LayoutObject& values) {
  size_t texts = 0;
  const auto count = [&texts](const auto& x, const auto&) {
    // Only std::string fields add their capacity; two strings of capacity 40 and 15 add 55.
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) texts += x.capacity();
  };
  if (const ImageObject* image = AsImage(&values)) {
    ImageFields(*image, *image, count);
    return sizeof(ImageObject) + texts;
  }
  if (const FreeTextObject* text = AsFreeText(&values)) {
    FreeTextFields(*text, *text, count);
    return sizeof(FreeTextObject) + texts;
  }
  // Free lines hold no strings; ValuesOf reaches this only for the three kinds with records.
  return sizeof(FreeLineObject);
}

// Copies the kind's fields from `from` to `to`, both of the same kind.
void CopyKindFields(LayoutObject& to, const LayoutObject& from) {
  if (ImageObject* image = AsImage(&to)) ImageFields(*image, *AsImage(&from), kAssign);
  else if (FreeTextObject* text = AsFreeText(&to)) FreeTextFields(*text, *AsFreeText(&from), kAssign);
  else if (FreeLineObject* line = AsFreeLine(&to)) FreeLineFields(*line, *AsFreeLine(&from), kAssign);
}

// An empty record of the object's kind to hold its saved fields; null for
// kinds that keep none. `failed` tells a missing record from no memory.
LayoutObject* NewValuesFor(const LayoutObject& o, bool& failed) {
  LayoutObject* values = nullptr;
  switch (o.ObjectKind) {
    case kKindImage: values = new (std::nothrow) ImageObject(); break;
    case kKindFreeText: values = new (std::nothrow) FreeTextObject(); break;
    case kKindFreeLine: values = new (std::nothrow) FreeLineObject(); break;
    // No record for this kind: failed is left as the caller set it, so Take goes on with a null
    // Values.
    default: return nullptr;
  }
  // failed is set only for a kind that has a record, and is true only when its allocation failed.
  failed = values == nullptr;
  return values;
}

// The values record for `o`: the cached one while it still holds the
// object's fields, else a new one that becomes the cached one.
std::shared_ptr<const LayoutObject> ValuesOf(const LayoutObject& o, UndoValueCache& cache, size_t& newBytes,
                                             bool& failed) {
  // operator[] adds an empty entry for an object seen the first time; kinds with no record keep it
  // empty.
  std::shared_ptr<const LayoutObject>& cached = cache[&o];
  // Kinds are checked first because SameKindFields casts the second record to the first one's
  // kind.
  if (cached && cached->ObjectKind == o.ObjectKind && SameKindFields(*cached, o)) return cached;
  LayoutObject* values = NewValuesFor(o, failed);
  if (!values) return nullptr;
  CopyKindFields(*values, o);
  // Only newly made records add bytes, so a record shared across snapshots is counted once.
  newBytes += RecordBytes(*values);
  // Earlier snapshots keep their own pointers to the old record, which lives on while any step
  // names it.
  cached = std::shared_ptr<const LayoutObject>(values);
  return cached;
}

}  // namespace

bool UndoSlotArray::Take(const ObjectList& list, UndoValueCache& cache, size_t& newBytes) {
  // Clearing first leaves the array empty if the take fails below.
  Clear();
  const size_t count = size_t(ObjectCount(list));
  std::unique_ptr<UndoSlot[]> slots(new (std::nothrow) UndoSlot[count]);
  if (!slots) return false;
  size_t i = 0;
  // The walk must visit exactly ObjectCount objects, since i indexes the array sized by it.
  for (LayoutObject* o = list.Head; o; o = o->Next, ++i) {
    UndoSlot& slot = slots[i];
    slot.Object = o;
    slot.Kind = o->ObjectKind;
    slot.Selected = o->Selected;
    slot.Origin = o->Origin;
    slot.Size = o->Size;
    bool failed = false;
    slot.Values = ValuesOf(*o, cache, newBytes, failed);
    // The partly filled array is freed with its unique_ptr; records already placed in the cache
    // stay there.
    if (failed) return false;
  }
  // The array is replaced only after every slot succeeded.
  slots_ = std::move(slots);
  count_ = count;
  return true;
}

void UndoSlotArray::Clear() {
  slots_.reset();
  count_ = 0;
}

void UndoSlotArray::Restore(const UndoSlot& slot) {
  LayoutObject* o = slot.Object;
  // A slot whose object is gone or has since changed kind is skipped.
  if (!o || o->ObjectKind != slot.Kind) return;
  o->Selected = slot.Selected;
  o->Origin = slot.Origin;
  o->Size = slot.Size;
  // A null Values, as for the crop mark set, restores only the common fields.
  if (slot.Values) CopyKindFields(*o, *slot.Values);
}

}  // namespace tl

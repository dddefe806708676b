#include "render/frame_drop.h"

#include "document/layout_document.h"
#include "document/undo_store.h"
#include "persistence/image_file_list.h"

namespace tl {

FrameDropResult AddImagesToFrames(LayoutDocument& d, const std::vector<std::string>& names, ImageObject* target,
                                  LayoutServices& services, ImageAddProgress& progress, RawJpegPairs pairs) {
  FrameDropResult result;
  if (FramesToFill(d, target).empty()) return result;
  result.Framed = true;
  const std::vector<std::string> files = CollectImageFiles(names, pairs);
  result.Fill = FillFrames(d, files, target, services);
  for (const std::string& path : result.Fill.Unread) progress.FileFinished(path, false);
  if (result.Fill.NextFile >= files.size()) return result;
  // The pictures added after the frames undo with them, unless pages of
  // frames came in, which only the fill's own step takes back.
  if (result.Fill.Recorded && result.Fill.PagesAdded == 0) UndoSetChangeCode(d, kUndoGetImages);
  const std::vector<std::string> rest(files.begin() + std::ptrdiff_t(result.Fill.NextFile), files.end());
  result.Added = AddImageFiles(d, rest, progress, 0, pairs);
  return result;
}

}  // namespace tl

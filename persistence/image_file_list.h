// The files a user's choice of image files and folders stands for: a file
// as it is, a folder walked for every picture in it and in its sub-folders
// (what a memory card holds besides pictures is passed over), and the
// choice between a camera's RAW and JPEG files of the same picture.
#pragma once

#include <string>
#include <vector>

namespace tl {

// What is taken of a RAW file and a JPEG file of the same name side by side.
enum class RawJpegPairs { Both = 0, RawOnly = 1, JpegOnly = 2 };

// The files of `names`, in the order given. A folder's entries are taken
// in file name order, files and sub-folders alike, each sub-folder walked
// where it comes; a link to a folder the walk is inside of is skipped, and
// so are hidden entries and files that are not pictures (sidecars, notes,
// videos: see LooksLikePicture). A name that is not a folder is taken as a
// file, even when it does not exist: adding it then fails like any file
// that cannot be read. `pairs` then drops one of each RAW+JPEG pair.
std::vector<std::string> CollectImageFiles(const std::vector<std::string>& names,
                                           RawJpegPairs pairs = RawJpegPairs::Both);

// Whether a file in a folder is taken as a picture: one with a picture's
// extension (JPEG, TIFF, camera RAW, HEIF, WebP, ...), or without a known
// extension when its first bytes are a picture format's signature. Sidecar
// files (.xmp, .thm), texts and videos never are, whatever they hold.
bool LooksLikePicture(const std::string& path);

// Whether the extension names a camera RAW format, or a JPEG file.
bool HasRawExtension(const std::string& path);
bool HasJpegExtension(const std::string& path);

}  // namespace tl

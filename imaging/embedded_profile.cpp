/*
 * Fills profile with the ICC profile embedded in an image's file, choosing a reader by file kind.
 * EPS, JPEG/EFF and TIFF have their own readers; the Photoshop, PICT, PNG, camera and web kinds go
 * to the installed extended-formats importer.
 */
#include "imaging/embedded_profile.h"

#include "document/layout_object.h"
#include "imaging/eps_reader.h"
#include "imaging/image_codes.h"
#include "imaging/import_extensions.h"
#include "imaging/jpeg_reader.h"
#include "imaging/tiff_reader.h"

namespace tl {

bool ReadEmbeddedProfile(const ImageObject& image, std::vector<uint8_t>& profile) {
  profile.clear();
  if (image.ColorSpace == kSpaceGray) return false;
  switch (image.FileKind) {
    case kKindEps: return ReadEpsProfile(image, profile);
    case kKindJpeg:
    case kKindEff: return ReadJpegProfile(image, profile);
    case kKindTiff: return ReadTiffProfile(image, profile);
    case kKindPhotoshop:
    case kKindPict:
    case kKindPng:
    case kKindCameraRaw:
    case kKindHeif:
    case kKindAvif:
    case kKindWebp:
    case kKindJpegXl: {
      ExtendedFormatImporter* importer = InstalledExtendedFormatImporter();
      return importer && importer->ReadProfile(image, profile);
    }
  }
  // Kinds not listed, such as BMP, have no profile.
  return false;
}

}  // namespace tl

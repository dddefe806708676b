#include "render/generator/package_templates.h"

#include <utility>
#include <vector>

#include "color/image_color_settings.h"
#include "document/layout_document.h"
#include "imaging/image_header.h"
#include "imaging/preview.h"
#include "layout/image_geometry.h"
#include "layout/page_geometry.h"
#include "layout/paper_list.h"
#include "layout/paper_table.h"
#include "layout/picture_package.h"
#include "persistence/template_library.h"

namespace tl {
namespace {

constexpr int kPassportPackage = 41428;       // 8 of 35x45 mm on 10x15 cm
constexpr int kFiveBySevenAndWallets = 41421;  // 1 of 5x7 + 4 wallets on 8x10

struct PackageTemplate {
  const char* FileName;
  const char* Comment;
  const char* PaperName;
  int Package;
};

// Both lie landscape: there every print of the package stands upright, so
// a portrait dropped into any frame fills it.
const PackageTemplate kPackageTemplates[] = {
    {"Passport ID Sheet 10x15 cm.qlt",
     "Passport / ID sheet: eight photos of 35 x 45 mm with 2 mm gaps on 10 x 15 cm, printed edge to edge; drop a "
     "picture on a frame",
     "10 x 15 cm", kPassportPackage},
    {"Wallet Package 8x10 in.qlt",
     "Wallet package: a 5 x 7 inch print and four wallets of 2.5 x 3.5 inches on 8 x 10 inches, printed edge to "
     "edge; drop a picture on a frame",
     "8 x 10 in", kFiveBySevenAndWallets},
};

const PicturePackage* FindPackage(int nameString) {
  for (const PicturePackage& p : PicturePackages())
    if (p.NameString == nameString) return &p;
  return nullptr;
}

// The package's sheet, landscape, its whole area printable (the printer's
// maximum area: a package is cut from an edge-to-edge print).
void UseSheet(LayoutDocument& d, const PicturePackage& p, const char* paperName) {
  d.Orientation = kLandscape;
  d.PaperOrient = 1;
  d.PageWidth = p.Paper.cy;
  d.PageHeight = p.Paper.cx;
  d.PaperSizeID = PaperFromPageSize(BuiltInPaperList(), d.PageWidth, d.PageHeight, true, d.PaperLength,
                                    d.PaperWidth, kMatchBothSides);
  ApplyPaperIdFallback(d);
  d.PrintableArea = 1;
  d.PrinterMargins = {};
  UpdatePageGeometry(d);
  d.PaperTableIndex = FindPaperTableIndex(d);
  d.PaperSize = paperName;
}

// A frame: the placeholder picture cropped to fill the print's box
// exactly, without frame band or label.
bool AddFrame(LayoutDocument& d, const LRect& rect, const std::string& placeholderPath) {
  ImageObject* frame = ImageObjectNew(d.DefaultImageSettings, &d.Objects);
  if (!frame) return false;
  frame->Owner = &d;
  if (!ReadImageHeader(*frame, placeholderPath)) return false;
  ApplyInputColorSettings(*frame, d);
  BitmapPtr mask;
  BitmapPtr preview = MakePreview(*frame, &mask);
  if (!preview) return false;
  frame->Preview = std::move(preview);
  frame->PreviewMask = std::move(mask);
  frame->Origin = {rect.left, rect.top};
  frame->Size = {rect.Width(), rect.Height()};
  frame->SizeAbsolute = frame->Size;
  frame->NeedsRedraw = 0;
  return true;
}

bool WritePackageTemplate(const PackageTemplate& t, const std::string& folder, const std::string& placeholderPath,
                          const LayoutPreviewRenderer& preview) {
  const PicturePackage* package = FindPackage(t.Package);
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  if (!package || !d) return false;
  d->Comment = t.Comment;
  d->NameGenre = "Commercial Photo";
  d->NameOutputImageForm = "Combination";
  d->InputSrcUseEmbedProfile = 1;
  d->BlackPointCompensation = 0;
  d->Free = 1;
  d->SaveWithArrangedImages = 1;
  // The placeholder lies beside the template wherever it is installed.
  d->SaveRelativePath = 1;
  UseSheet(*d, *package, t.PaperName);
  ImageObject& m = *d->DefaultImageSettings;
  m.SizeRatio = 0;
  m.SizeImageOption = kAutoCrop;
  UpdateEffectiveImageOption(m);
  std::vector<PackageFrame> frames;
  if (!ArrangePackage({d->PageWidth, d->PageHeight}, d->PrintableRect, *package, frames)) return false;
  for (const PackageFrame& f : frames)
    if (!AddFrame(*d, f.Rect, placeholderPath)) return false;
  d->RecordState = kRecordLive;
  return SaveTemplateFile(folder + "/" + t.FileName, *d, preview);
}

}  // namespace

bool WritePackageTemplates(const std::string& folder, const std::string& placeholderPath,
                           const LayoutPreviewRenderer& preview) {
  for (const PackageTemplate& t : kPackageTemplates)
    if (!WritePackageTemplate(t, folder, placeholderPath, preview)) return false;
  return true;
}

}  // namespace tl

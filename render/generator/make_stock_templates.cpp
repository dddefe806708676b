// Writes the stock templates that ship with the program, so that a new user
// has real starting points: contact sheets, proofs, borderless prints,
// cards and banners, each with a preview picture of its page drawn by the
// renderer, and the placeholder picture that templates' frames show until
// a photograph goes in. Run when they change; the files are kept in
// resources/templates/:
//   tl_make_stock_templates resources/templates
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "document/layout_document.h"
#include "layout/image_geometry.h"
#include "layout/orientation.h"
#include "layout/page_geometry.h"
#include "layout/paper_list.h"
#include "layout/paper_table.h"
#include "layout/template_frames.h"
#include "persistence/template_library.h"
#include "render/generator/package_templates.h"
#include "render/generator/stock_template_preview.h"
#include "render/gui_application.h"

namespace tl {
namespace {

constexpr int16_t kPoints5 = 25;
constexpr int16_t kPoints7 = 35;
constexpr int16_t kPoints8 = 40;
constexpr int32_t kLabelNumberAndName = 0x1 | 0x2;
// Name, maker, model, capture time, exposure time, F number, ISO speed.
constexpr int32_t kLabelExif = 0x2 | 0x400 | 0x800 | 0x2000 | 0x10000 | 0x40000 | 0x80000;
constexpr int32_t kFiveMillimetres = 71;
// Labels are drawn in the frame band on their side, whole lines only: the
// contact sheets' band holds three lines of 5 pt (number and a long file
// name that wraps, or a date added to them), the proof's three lines of
// 7 pt for its seven Exif items.
constexpr int32_t kThumbnailLabelBand = 100;
constexpr int32_t kProofLabelBand = 140;
// The 1-up proofs: a caption band above the picture (10 pt) and two lines
// of 7 pt below it for the file name and the capture date and settings.
constexpr int16_t kPoints10 = 50;
constexpr int32_t kCaptionBand = 110;
constexpr int32_t kProofFileLabelBand = 100;
// File name, capture time, exposure time, F number, ISO speed.
constexpr int32_t kLabelNameAndCapture = 0x2 | 0x2000 | 0x10000 | 0x40000 | 0x80000;
// Banners: pictures as wide as the roll inside its margins, in boxes of
// the 210 mm roll's proportions (2886 x 2000).
constexpr int32_t kRollSideMargins = 90;
constexpr int32_t kBannerLength = 14173;  // one metre
constexpr LSize kBannerBoxShape{2886, 2000};

// Paper sizes in 0.1 mm (short side, long side).
struct PaperMm {
  int32_t Width;
  int32_t Length;
};
constexpr PaperMm kA3{2970, 4200};
constexpr PaperMm kSuperA3{3290, 4830};  // 13 x 19 inches
constexpr PaperMm k10x15cm{1000, 1500};
constexpr PaperMm k4x6in{1016, 1524};
constexpr PaperMm k13x18cm{1300, 1800};
constexpr PaperMm k5x7in{1270, 1778};
constexpr PaperMm k20x25cm{2000, 2500};
constexpr PaperMm k8x10in{2032, 2540};
constexpr PaperMm kA4{2100, 2970};
constexpr PaperMm kLetter{2159, 2794};

struct StockTemplate {
  const char* FileName;
  const char* Comment;
  const char* Genre;
  const char* OutputForm;
  std::function<void(LayoutDocument&)> Setup;
};

void UsePage(LayoutDocument& d, int32_t width, int32_t height, bool banner = false) {
  d.PageWidth = width;
  d.PageHeight = height;
  d.Banner = banner;
  const int mode = banner ? kMatchRollWidth : kMatchBothSides;
  d.PaperSizeID = PaperFromPageSize(BuiltInPaperList(), width, height, false, d.PaperLength, d.PaperWidth, mode);
  ApplyPaperIdFallback(d);
  UpdatePageGeometry(d);
  d.PaperTableIndex = FindPaperTableIndex(d);
}

void UsePaper(LayoutDocument& d, PaperMm paper, const char* name) {
  const LSize page = PageSizeFromPaper(kPortrait, paper.Length, paper.Width);
  UsePage(d, page.cx, page.cy);
  d.PaperSize = name;
}

void Thumbnails(LayoutDocument& d, int32_t side) {
  ImageObject& m = *d.DefaultImageSettings;
  m.Size = {side, side};
  m.SizeRatio = 1;
  m.LabelItems = kLabelNumberAndName;
  m.LabelFontSize = kPoints5;
  m.LabelLocation = kLocationBottom;
  m.LabelAlign = 1;
  m.FrameSetting = kFrameCustom;
  m.FrameRect = {0, 0, 0, kThumbnailLabelBand};
  // Camera pictures taken upright show upright.
  d.AutoRotation = kAutoRotationExif;
  d.AlignHorizontal = kAlignLeft;
  d.AlignHorizontalSpacing = 60;
  d.AlignVerticalSpacing = 110;
}

void Cards(LayoutDocument& d, int32_t width, int32_t height) {
  ImageObject& m = *d.DefaultImageSettings;
  m.Size = {width, height};
  m.SizeRatio = 0;
  m.SizeImageOption = kAutoCrop;
  m.FrameSetting = kFrameCustom;
  m.FrameRect = {kFiveMillimetres, kFiveMillimetres, kFiveMillimetres, kFiveMillimetres};
  m.FrameColorValid = 1;
  m.FrameColor = kWhite;
  d.AlignVertical = kAlignMiddle;
  d.CutLineMode = kCutLineOthers;
  d.CutLineOthersType = kCutAtCorner;
}

// One picture over the whole sheet, cropped to fill it and turned to lie
// along the paper; the printer's maximum area, so a printer that prints
// without margins prints it borderless.
void Borderless(LayoutDocument& d, PaperMm paper, const char* name) {
  UsePaper(d, paper, name);
  d.PrintableArea = 1;
  ImageObject& m = *d.DefaultImageSettings;
  m.Size = {d.PageWidth, d.PageHeight};
  m.SizeRatio = 0;
  m.SizeImageOption = kAutoCrop;
  d.AutoRotation = kLengthwaysClockwise;
  d.AlignHorizontal = kAlignCenter;
  d.AlignVertical = kAlignMiddle;
  d.AlignHorizontalSpacing = d.AlignVerticalSpacing = 0;
}

// One picture per page as large as the page allows, a caption above it
// and the file name with the capture data below.
void CaptionedProof(LayoutDocument& d, int32_t width, int32_t height) {
  ImageObject& m = *d.DefaultImageSettings;
  m.Size = {width, height};
  m.SizeRatio = 1;
  m.LabelItems = kLabelNameAndCapture;
  m.LabelFontSize = kPoints7;
  m.LabelLocation = kLocationBottom;
  m.LabelAlign = 1;
  m.CaptionString = "Proof";
  m.CaptionLocation = kLocationTop;
  m.CaptionUpsideDown = 0;
  m.CaptionAlign = 1;
  m.CaptionFontSize = kPoints10;
  m.FrameSetting = kFrameCustom;
  m.FrameRect = {0, kCaptionBand, 0, kProofFileLabelBand};
  d.AutoRotation = kAutoRotationExif;
  d.AlignVertical = kAlignMiddle;
}

void Banner(LayoutDocument& d, int32_t rollWidth, const char* name) {
  UsePage(d, rollWidth, kBannerLength, true);
  d.PaperSize = name;
  ImageObject& m = *d.DefaultImageSettings;
  const int32_t width = rollWidth - kRollSideMargins;
  m.Size = {width, width * kBannerBoxShape.cy / kBannerBoxShape.cx};
  m.SizeRatio = 1;
}

const StockTemplate kStockTemplates[] = {
    {"Contact Sheet A4.qlt", "30 small pictures per A4 page, each with its number and file name", "General",
     "Combination",
     [](LayoutDocument& d) { Thumbnails(d, 500); }},
    {"Contact Sheet Letter.qlt", "30 small pictures per US Letter page, each with its number and file name", "General",
     "Combination",
     [](LayoutDocument& d) {
       UsePage(d, 3060, 3960);
       d.PaperSize = "US Letter";
       Thumbnails(d, 520);
     }},
    {"Proof A4.qlt", "One picture per A4 page with its Exif data, page numbers in the footer", "Commercial Photo",
     "Photo",
     [](LayoutDocument& d) {
       ImageObject& m = *d.DefaultImageSettings;
       m.Size = {2886, 3600};
       m.SizeRatio = 1;
       m.LabelItems = kLabelExif;
       m.LabelFontSize = kPoints7;
       m.LabelLocation = kLocationBottom;
       m.FrameSetting = kFrameCustom;
       m.FrameRect = {0, 0, 0, kProofLabelBand};
       d.AutoRotation = kAutoRotationExif;
       d.AlignVertical = kAlignMiddle;
       d.Footer.DispDatePage = 1;
       d.Footer.Enabled = 1;
       d.HeaderFooterStyle.FontName = "Tahoma";
       d.HeaderFooterStyle.FontSize = kPoints8;
     }},
    {"Cards 2-up A4.qlt", "Two landscape cards per A4 page, cropped to fill, white border and corner marks",
     "Personal Photo", "Card", [](LayoutDocument& d) { Cards(d, 2700, 1900); }},
    {"Cards 4-up A4.qlt", "Four portrait cards per A4 page, cropped to fill, white border and corner marks",
     "Personal Photo", "Card", [](LayoutDocument& d) { Cards(d, 1400, 1930); }},
    {"Banner Roll 210 mm.qlt", "One metre of 210 mm roll paper with pictures the full width of the roll", "Design",
     "Banner Images", [](LayoutDocument& d) { Banner(d, 2976, "Roll Paper 210 mm"); }},
    {"Banner Roll 329 mm.qlt", "One metre of 329 mm (13 in) roll paper with pictures the full width of the roll",
     "Design", "Banner Images", [](LayoutDocument& d) { Banner(d, 4663, "Roll Paper 329 mm"); }},
    {"Banner Roll 432 mm.qlt", "One metre of 432 mm (17 in) roll paper with pictures the full width of the roll",
     "Design", "Banner Images", [](LayoutDocument& d) { Banner(d, 6123, "Roll Paper 432 mm"); }},
    {"Contact Sheet A3.qlt", "48 small pictures per A3 page, each with its number and file name", "General",
     "Combination",
     [](LayoutDocument& d) {
       UsePaper(d, kA3, "A3");
       Thumbnails(d, 560);
     }},
    {"Contact Sheet 13x19 in.qlt",
     "63 small pictures per 13 x 19 inch (A3+) page, each with its number and file name", "General", "Combination",
     [](LayoutDocument& d) {
       UsePaper(d, kSuperA3, "13 x 19 in");
       Thumbnails(d, 600);
     }},
    {"Proof 1-up with Caption A4.qlt",
     "One picture per A4 page under the caption \"Proof\", with its file name and capture data", "Commercial Photo",
     "Photo", [](LayoutDocument& d) { CaptionedProof(d, 2886, 3800); }},
    {"Proof 1-up with Caption Letter.qlt",
     "One picture per US Letter page under the caption \"Proof\", with its file name and capture data",
     "Commercial Photo", "Photo",
     [](LayoutDocument& d) {
       UsePaper(d, kLetter, "US Letter");
       CaptionedProof(d, 2970, 3600);
     }},
    {"Borderless 10x15 cm.qlt", "One picture per 10 x 15 cm sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, k10x15cm, "10 x 15 cm"); }},
    {"Borderless 4x6 in.qlt", "One picture per 4 x 6 inch sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, k4x6in, "4 x 6 in"); }},
    {"Borderless 13x18 cm.qlt", "One picture per 13 x 18 cm sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, k13x18cm, "13 x 18 cm"); }},
    {"Borderless 5x7 in.qlt", "One picture per 5 x 7 inch sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, k5x7in, "5 x 7 in"); }},
    {"Borderless 20x25 cm.qlt", "One picture per 20 x 25 cm sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, k20x25cm, "20 x 25 cm"); }},
    {"Borderless 8x10 in.qlt", "One picture per 8 x 10 inch sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, k8x10in, "8 x 10 in"); }},
    {"Borderless A4.qlt", "One picture per A4 sheet, edge to edge", "Personal Photo", "Photo",
     [](LayoutDocument& d) { Borderless(d, kA4, "A4"); }},
    {"Borderless A3+ 13x19 in.qlt", "One picture per A3+ (13 x 19 inch) sheet, edge to edge", "Personal Photo",
     "Photo", [](LayoutDocument& d) { Borderless(d, kSuperA3, "13 x 19 in"); }},
};

bool WriteStockTemplate(const StockTemplate& t, const std::string& folder, const LayoutPreviewRenderer& preview) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  if (!d) return false;
  d->Comment = t.Comment;
  d->NameGenre = t.Genre;
  d->NameOutputImageForm = t.OutputForm;
  // A file's own profile says what its pixels are: a picture with an
  // embedded Adobe RGB profile must not print as if it were sRGB.
  d->InputSrcUseEmbedProfile = 1;
  // Output settings belong to the layout made from a template, which sets
  // them itself; the templates stay as they were written before them.
  d->BlackPointCompensation = 0;
  t.Setup(*d);
  UpdateEffectiveImageOption(*d->DefaultImageSettings);
  return SaveTemplateFile(folder + "/" + t.FileName, *d, preview);
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tl_make_stock_templates FOLDER\n");
    return 2;
  }
  const std::unique_ptr<QGuiApplication> gui = tl::EnsureGuiApplication();
  // Written beside the templates: their frames show it until filled.
  const std::string placeholder = std::string(argv[1]) + "/" + std::string(tl::kEmptyFramePicture);
  if (!tl::WritePlaceholderPicture(placeholder)) {
    std::fprintf(stderr, "tl_make_stock_templates: could not draw the placeholder picture\n");
    return 1;
  }
  const tl::LayoutPreviewRenderer preview = tl::StockTemplatePreviewRenderer(placeholder);
  for (const tl::StockTemplate& t : tl::kStockTemplates) {
    if (!tl::WriteStockTemplate(t, argv[1], preview)) {
      std::fprintf(stderr, "tl_make_stock_templates: could not write %s\n", t.FileName);
      return 1;
    }
  }
  if (!tl::WritePackageTemplates(argv[1], placeholder, preview)) {
    std::fprintf(stderr, "tl_make_stock_templates: could not write the package templates\n");
    return 1;
  }
  return 0;
}

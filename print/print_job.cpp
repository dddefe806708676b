/*
 * Turns a layout document and the driver's settings into a ready print job, in the order
 * PreparePrintJob, BeginPrintJob, ShowPrintingPage for each page, then EndPrintJob. Preparation
 * changes the document and the driver extension along the way: it falls back to A4, refuses a
 * paper the printer lacks, counts banner sheets, warns when the layout leaves the printable area,
 * writes colour, source and capture-matching items, and makes the device. Begin and end swap the
 * device's colour space and the view's page. For a roll banner, the document's paper length is
 * held in the job and put back.
 */
#include "print/print_job.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "color/monitor_profile.h"
#include "color/profile_places.h"
#include "color/profile_roles.h"
#include "document/layout_document.h"
#include "document/message_box.h"
#include "document/view_link.h"
#include "layout/page_geometry.h"
#include "document/object_geometry.h"
#include "print/driver_items.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// Message numbers passed to ShowMessage and StringWith.
constexpr int kLayoutExceedsPrintable = 10426;
constexpr int kSetColorManually = 40002;
constexpr int kCaptureMatchingMayFail = 40003;
constexpr int kPaperNotOffered = 40017;
constexpr int kSettingsConflict = 40018;
constexpr int16_t kA4Source = 4;

// A paper never chosen is A4 portrait, fed by hand.
void FallBackToA4(LayoutDocument& d) {
  if (d.PaperSizeID != 0) return;
  ApplyPaperIdFallback(d);
  d.PaperSourceID = kA4Source;
}

bool AcrossBanner(const LayoutDocument& d) { return d.Banner && d.Orientation == kLandscape; }

// The printable length of one sheet along the banner, layout units.
int32_t SheetPrintableLength(const LayoutDocument& d, const LRect& margins) {
  // PaperLength is in 0.1 mm; it is converted to layout units before the margins along the
  // banner's direction are taken off.
  const int32_t sheet = TenthMillimetresToLayout(d.PaperLength);
  return sheet - (AcrossBanner(d) ? margins.left + margins.right : margins.top + margins.bottom);
}

// The margins along a banner are 0 when it asks for the maximum area.
LRect BannerMargins(const LayoutDocument& d, LRect margins) {
  if (!d.Banner || d.PrintableArea != 1) return margins;
  if (AcrossBanner(d)) {
    margins.left = margins.right = 0;
  } else {
    margins.top = margins.bottom = 0;
  }
  return margins;
}

// The largest right edge (across) or bottom edge (otherwise) of all objects; 0 for a document
// without objects.
int64_t FarthestObjectEdge(const LayoutDocument& d) {
  int64_t edge = 0;
  for (const LayoutObject* object : d.Objects) {
    const LRect r = ObjectArea(*object);
    edge = std::max<int64_t>(edge, AcrossBanner(d) ? r.right : r.bottom);
  }
  return edge;
}

// A banner runs over several sheets, so only its sides across the roll are held to the printer's
// area; along its length, the objects' farthest edge is compared with the printable rect's end.
bool ExceedsPrinterArea(const LayoutDocument& d, const LRect& area) {
  const LRect& p = d.PrintableRect;
  if (!d.Banner) return p.left < area.left || p.top < area.top || p.right > area.right || p.bottom > area.bottom;
  if (AcrossBanner(d)) return p.top < area.top || p.bottom > area.bottom || FarthestObjectEdge(d) > p.right;
  return p.left < area.left || p.right > area.right || FarthestObjectEdge(d) > p.bottom;
}

// False when any driver item cannot be read or written; the caller only warns then. Controls other
// than the three listed need nothing and pass.
bool ApplyColorHandling(const LayoutDocument& d, DriverExtension& x) {
  ItemRecord ink;
  const auto setInkFlags = [&] {
    if (!ExtensionGetData(x, kItemInk, ink)) return false;
    ink.Fields[kInkSetFlag] = ink.Fields[kInkColorFlag] = 1;
    return ExtensionSetData(x, kItemInk, ink);
  };
  switch (d.OutputPrinterControls) {
    case kByApplication: return setInkFlags() && ExtensionSetValue(x, kItemColorAdjust, kAdjustByApplication);
    case kByMonitorSimulation: {
      ItemRecord management;
      if (!ExtensionGetData(x, kItemColorManagement, management)) return false;
      management.Fields[kManagementMode] = kManagementByDriver;
      return ExtensionSetData(x, kItemColorManagement, management);
    }
    case kByPrinterDriver: return setInkFlags();
    default: return true;
  }
}

bool ApplyPaperSource(const LayoutDocument& d, DriverExtension& x) {
  if (!d.Banner) {
    ExtensionSetValue(x, kItemPaperSource, d.PaperSourceID);  // a source the printer lacks leaves its own
    return true;
  }
  // A banner needs banner mode and the roll source. The flags item keeps only its kBannerKeptFlags
  // bits and gets kBannerFlags added.
  if (RefuseBannerMode(x) || !ExtensionSetValue(x, kItemPaperSource, kSourceRoll)) return false;
  ItemRecord flags;
  ExtensionGetData(x, kItemBannerFlags, flags);
  flags.Fields[kRecordValue] = (flags.Fields[kRecordValue] & kBannerKeptFlags) | kBannerFlags;
  return ExtensionSetData(x, kItemBannerFlags, flags);
}

bool PrintsCaptureMatchedImages(const LayoutDocument& d) {
  if (!d.InputSrcUseVdx) return false;
  for (const LayoutObject* object : d.Objects)
    if (const ImageObject* image = AsImage(object); image && image->CaptureMatchingLevel != 0) return true;
  return false;
}

// Capture matching is set only when the colour-adjust range lists it and the ink is colour.
// Otherwise the user chooses: OK prints anyway, Cancel stops the job.
bool CheckCaptureMatching(const LayoutDocument& d, DriverExtension& x) {
  if (!PrintsCaptureMatchedImages(d)) return true;
  std::vector<int32_t> modes;
  ItemRecord ink;
  const bool offered = ExtensionGetRange(x, kItemColorAdjust, modes) &&
                       std::ranges::count(modes, kAdjustCaptureMatching) && ExtensionGetData(x, kItemInk, ink) &&
                       ink.Fields[kInkCode] == kInkColor;
  if (offered && ExtensionSetValue(x, kItemColorAdjust, kAdjustCaptureMatching)) return true;
  return ShowMessage(kCaptureMatchingMayFail, MessageIcon::Exclamation, MessageButtons::OkCancel) == MessageAnswer::Ok;
}

// Maps the profile header's Little CMS rendering intent to a kGamut value; absolute colorimetric
// and any unknown intent give kGamutAbsoluteColorimetric.
int32_t GamutOfIntent(uint32_t intent) {
  switch (intent) {
    case INTENT_PERCEPTUAL: return kGamutImages;
    case INTENT_RELATIVE_COLORIMETRIC: return kGamutGraphics;
    case INTENT_SATURATION: return kGamutBusiness;
    default: return kGamutAbsoluteColorimetric;
  }
}

// "101.6 x 152.4 mm" for a paper the layout has no name for.
std::string PaperSizeText(const LayoutDocument& d) {
  // Tenths of a millimetre as text: 1016 gives "101.6", 2100 gives "210".
  const auto mm = [](int32_t tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    return text;
  };
  return mm(d.PaperWidth) + " x " + mm(d.PaperLength) + " mm";
}

// A layout's paper is never swapped silently for one of the printer's own.
bool PaperOffered(const LayoutDocument& d, const DriverExtension& x) {
  // A custom size always passes; any other paper must be in the driver's paper list.
  if (d.PaperSizeID == kCustomPaperSize || FindPaper(x.Caps, d.PaperSizeID)) return true;
  const std::string paper = d.PaperSize.empty() ? PaperSizeText(d) : d.PaperSize;
  ShowMessageText(StringWith(kPaperNotOffered, {x.PrinterName, paper}), MessageIcon::Stop);
  return false;
}

// Empty when the printer controls are none of the three, so BeginPrintJob leaves the device's
// colour space alone.
std::string OutputProfilePath(const LayoutDocument& d) {
  switch (d.OutputPrinterControls) {
    case kByApplication: return ResolveProfileName(d.OutputPrinterProfile);
    case kByMonitorSimulation: return ResolveProfileName(FindMonitorProfile());
    case kByPrinterDriver: return WorkingRgbProfilePath();
    default: return {};
  }
}

}  // namespace

int32_t BannerSheetCount(const LayoutDocument& d, int32_t sheetLength) {
  // A sheet with no printable length still yields one page.
  if (sheetLength <= 0) return 1;
  const int64_t length = AcrossBanner(d) ? d.PageWidth : d.PageHeight;
  // Rounds up in 64 bits: a length of 1000 on sheets of 300 gives (1000 + 299) / 300 = 4.
  return int32_t(std::max<int64_t>(1, (length + sheetLength - 1) / sheetLength));
}

bool PreparePrintJob(LayoutDocument& d, PrinterSettings& settings, PrintJob& job) {
  if (!settings.Extension) return false;
  DriverExtension& x = *settings.Extension;
  FallBackToA4(d);
  // The paper is checked before any document setting reaches the driver.
  if (!PaperOffered(d, x)) return false;
  ApplyDocumentSettings(d, x);
  TakeRecommendedProfile(d, settings);

  LRect margins{};
  if (!ReadPrintableMargins(x, margins)) return false;
  margins = BannerMargins(d, margins);
  job.FirstPage = 1;
  // A document reporting 0 pages still prints one.
  job.LastPage = std::max<int32_t>(1, d.PageNumber);
  if (d.Banner) {
    // Counted for this job only; the document keeps its own values.
    const int32_t sheet = SheetPrintableLength(d, margins);
    job.LastPage = BannerSheetCount(d, sheet);
  }
  // Margins are inset from the page's own size, in page coordinates.
  job.PrinterArea = {margins.left, margins.top, d.PageWidth - margins.right, d.PageHeight - margins.bottom};
  if (ExceedsPrinterArea(d, job.PrinterArea)) ShowMessage(kLayoutExceedsPrintable, MessageIcon::Exclamation);

  if (!ApplyColorHandling(d, x)) ShowMessage(kSetColorManually, MessageIcon::Exclamation);
  if (!ApplyPaperSource(d, x)) return false;
  if (!CheckCaptureMatching(d, x)) return false;
  std::string conflicts;
  job.Device = ExtensionCreateDC(x, d, &conflicts);
  if (!job.Device) {
    // No conflicts text means ExtensionCreateDC found no paper, and only the PPD check fills it.
    if (!conflicts.empty()) ShowMessageText(StringWith(kSettingsConflict, {x.PrinterName, conflicts}), MessageIcon::Stop);
    return false;
  }
  // A roll that takes the banner's length prints it as one page of it.
  if (const int32_t length = RollBannerLength(x, d); length > 0) {
    // Done after the device exists, so the device was made with the sheet length; EndPrintJob
    // restores the length through SavedPaperLength.
    job.FirstPage = job.LastPage = 1;
    job.SavedPaperLength = d.PaperLength;
    d.PaperLength = length;
  }
  return true;
}

void BeginPrintJob(LayoutDocument& d, PrintJob& job) {
  job.SavedPage = d.View ? d.View->CurrentPage() : 0;
  // Kept before the swap so EndPrintJob can restore it; needs a device, which only a successful
  // PreparePrintJob gives.
  job.ReplacedColorSpace = job.Device->ColorSpace;
  const std::string path = OutputProfilePath(d);
  if (path.empty()) return;
  const ProfilePtr profile = OpenProfileByName(path);
  if (!profile) return;
  job.Device->ColorSpace = {path, GamutOfIntent(cmsGetHeaderRenderingIntent(profile.get()))};
}

void ShowPrintingPage(LayoutDocument& d, int32_t pageNumber) {
  // Job pages count from 1, the view's from 0.
  if (d.View) d.View->SetCurrentPage(pageNumber - 1);
}

void EndPrintJob(LayoutDocument& d, PrintJob& job) {
  if (job.Device) job.Device->ColorSpace = job.ReplacedColorSpace;
  // Resetting to 0 keeps a second EndPrintJob from writing the length again.
  if (job.SavedPaperLength > 0) d.PaperLength = std::exchange(job.SavedPaperLength, 0);
  if (d.View) d.View->SetCurrentPage(job.SavedPage);
}

}  // namespace tl

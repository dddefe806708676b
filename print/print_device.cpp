#include "print/print_device.h"

#include <cmath>

#include "document/layout_document.h"
#include "layout/units.h"
#include "print/driver_items.h"
#include "print/ppd_capabilities.h"

namespace tl {
namespace {

constexpr int kHundredthsPerTenth = 10;

std::string Hundredths(int32_t tenths) { return std::to_string(int64_t(tenths) * kHundredthsPerTenth); }

const char* ColorModeOfInk(int32_t ink) {
  if (ink == kInkBlack) return "monochrome";
  if (ink == kInkDuotint) return "process-monochrome";
  return "color";
}

// media-col: the size (a roll sheet as the document's paper), the margins
// of the printable area chosen, the source and the media type.
std::string MediaCollection(const DriverExtension& x, const CapabilityPaper& paper, const LayoutDocument& d) {
  const bool roll = x.State.SourceId == kSourceRoll;
  const int32_t width = roll && d.PaperWidth > 0 ? d.PaperWidth : paper.Width;
  const int32_t length = roll && d.PaperLength > 0 ? d.PaperLength : paper.Length;
  const PaperMargins& m = x.State.PrintableArea ? paper.Maximum : paper.Standard;
  std::string col = "{media-size={x-dimension=" + Hundredths(width) + " y-dimension=" + Hundredths(length) + "}";
  col += " media-left-margin=" + Hundredths(m.Left) + " media-top-margin=" + Hundredths(m.Top);
  col += " media-right-margin=" + Hundredths(m.Right) + " media-bottom-margin=" + Hundredths(m.Bottom);
  if (const CapabilityChoice* source = FindChoice(x.Caps.Sources, x.State.SourceId))
    col += " media-source=" + source->Keyword;
  if (const CapabilityChoice* type = FindChoice(x.Caps.MediaTypes, x.State.MediaTypeId))
    col += " media-type=" + type->Keyword;
  return col + "}";
}

constexpr int64_t kTenthsPerInch = 254;

bool Borderless(const DriverExtension& x, const CapabilityPaper& paper) {
  return x.State.PrintableArea == 1 && OffersBorderless(paper);
}

// A custom size as the PPD takes it: "Custom.WxH" in points.
std::string CustomSize(int32_t width, int32_t length) {
  const auto points = [](int32_t tenths) { return std::to_string(std::lround(tenths / kTenthsPerPoint)); };
  return "Custom." + points(width) + "x" + points(length);
}

void AddSwitch(std::vector<std::pair<std::string, std::string>>& options, const DriverSwitch& option, bool on) {
  const std::string& choice = on ? option.On : option.Off;
  if (!option.Name.empty() && !choice.empty()) options.emplace_back(option.Name, choice);
}

// The PPD's own options: page size (a borderless variant, or a roll banner
// as a custom size of its length), full bleed, no shrinking (pages go at
// the paper's size and print at 100 %), source, media type, quality, ink
// set, the other driver settings chosen, colour model, and the driver's
// colour correction off where the program matched the colours itself.
// The page goes unscaled.
void PpdOptions(const DriverExtension& x, const CapabilityPaper& paper, const LayoutDocument& d, PrintDevice& device) {
  auto& options = device.Options;
  const PrinterCapabilities& caps = x.Caps;
  const bool borderless = Borderless(x, paper);
  std::string size = borderless && !paper.BorderlessKeyword.empty() ? paper.BorderlessKeyword : paper.Keyword;
  if (const int32_t banner = RollBannerLength(x, d); banner > 0) size = CustomSize(paper.Width, banner);
  options.emplace_back(caps.SizeOption, size);
  AddSwitch(options, caps.FullBleed, borderless);
  AddSwitch(options, caps.Shrink, false);
  if (const CapabilityChoice* source = FindChoice(caps.Sources, x.State.SourceId))
    options.emplace_back(source->Option, source->Keyword);
  if (const CapabilityChoice* type = FindChoice(caps.MediaTypes, x.State.MediaTypeId))
    options.emplace_back(type->Option, type->Keyword);
  if (const std::string quality = ExtensionQualityChoice(x); !quality.empty()) {
    options.emplace_back(caps.Quality.Name, quality);
    AddSwitch(options, caps.QualityPreset, false);
  }
  if (!x.State.InkSet.empty()) options.emplace_back(caps.InkSets.Name, x.State.InkSet);
  for (const auto& [name, choice] : x.State.Options) options.emplace_back(name, choice);
  AddSwitch(options, caps.ColorModel, x.State.Ink == kInkColor);
  // A profiling target must reach the paper as its pixels say.
  if (d.OutputPrinterControls == kByApplication || d.TargetPrint) AddSwitch(options, caps.ColorCorrection, false);
  options.emplace_back("print-scaling", "none");
  options.emplace_back("copies", "1");
}

// The IPP job template attributes.
void IppOptions(const DriverExtension& x, const CapabilityPaper& paper, const LayoutDocument& d, PrintDevice& device) {
  auto& options = device.Options;
  options.emplace_back("media-col", MediaCollection(x, paper, d));
  options.emplace_back("orientation-requested", x.State.Orientation == 2 ? "4" : "3");
  const std::string mode = ColorModeOfInk(x.State.Ink);
  if (OffersColorMode(x.Caps, mode)) options.emplace_back("print-color-mode", mode);
  const int32_t quality = QualityOfPrintMode(x.State.PrintMode);
  for (const int32_t offered : x.Caps.Qualities)
    if (offered == quality) options.emplace_back("print-quality", std::to_string(quality));
  options.emplace_back("copies", "1");
  // Pixels the program has matched for the printer must not be matched
  // again. The driver's colour adjustment cannot tell: capture-matching
  // printing sets it whoever matches the output colours.
  if (d.OutputPrinterControls == kByApplication || d.TargetPrint) options.emplace_back("cm-calibration", "true");
}

}  // namespace

int32_t RollBannerLength(const DriverExtension& x, const LayoutDocument& d) {
  const PrinterCapabilities& caps = x.Caps;
  if (!d.Banner || caps.Kind != DriverKind::Ppd || x.State.SourceId != kSourceRoll || caps.RollLength <= 0) return 0;
  const int32_t along = d.Orientation == kLandscape ? d.PageWidth : d.PageHeight;
  const int32_t length = int32_t(int64_t(along) * kTenthsPerInch / kLayoutUnitsPerInch);
  if (length < caps.CustomMinLength || length > caps.RollLength) return 0;
  return length;
}

PrintDevicePtr ExtensionCreateDC(const DriverExtension& x, const LayoutDocument& d, std::string* problem) {
  const CapabilityPaper* paper = FindPaper(x.Caps, x.State.PaperId);
  if (!paper) return nullptr;
  auto device = std::make_unique<PrintDevice>();
  device->PrinterName = x.PrinterName;
  device->PdfFile = x.PdfFile;
  device->AcceptsPdf = x.Caps.AcceptsPdf;
  if (x.Caps.Kind != DriverKind::Ppd) {
    IppOptions(x, *paper, d, *device);
    return device;
  }
  PpdOptions(x, *paper, d, *device);
  std::string conflicts;
  if (PpdOptionsAgree(x.Caps, device->Options, conflicts)) return device;
  if (problem) *problem = conflicts;
  return nullptr;
}

std::string DeviceOption(const PrintDevice& device, const std::string& name) {
  for (const auto& [key, value] : device.Options)
    if (key == name) return value;
  return {};
}

}  // namespace tl

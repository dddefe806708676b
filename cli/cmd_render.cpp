// tessaline-cli render: draws a layout file's pages as the program prints
// them (one PDF page per printer page, at a printer resolution) or as the
// layout view shows them (one PNG per page, at a zoom).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/cli_command.h"
#include "cli/layout_argument.h"
#include "cli/output_choices.h"
#include "color/match_bitmap.h"
#include "document/layout_document.h"
#include "render/document_output.h"
#include "render/lab_export.h"
#include "render/screen_proof.h"

namespace tl::cli {
namespace {

constexpr double kMaxDpi = 2400;
constexpr double kMaxZoomPercent = 1600;


// A zoom as the navigator takes it: a percentage x (a trailing "%" is
// ignored) is x : 100 from 100 % up, else 100 : 10000 / x.
bool ParseZoom(std::string text, int32_t& numerator, int32_t& denominator) {
  if (!text.empty() && text.back() == '%') text.pop_back();
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(x > 0) || x > kMaxZoomPercent) return false;
  if (x >= 100) {
    numerator = int32_t(std::floor(x)), denominator = 100;
  } else {
    numerator = 100, denominator = int32_t(std::lround(10000 / x));
  }
  return true;
}

// A layout whose printer profile cannot be proofed says why.
bool ProofAvailable(const LayoutDocument& document) {
  const ProofRefusal refusal = CheckPrinterProfile(document);
  if (refusal == ProofRefusal::None) return true;
  std::fprintf(stderr, "tessaline-cli render: %s\n", ProofRefusalText(refusal).c_str());
  return false;
}

// The lab export a command line asks for: --jpeg, --tiff or --png-print
// PREFIX, with --quality (JPEG), --bits 8|16 (TIFF) and --profile; what it
// does not name stays the layout's own LabExport choice.
struct LabChoices {
  std::string Prefix;
  int Formats = 0;  // how many of the three options were given
  int16_t Format = kLabExportJpeg;
  std::string Quality, Bits, Profile;
  bool HasQuality = false, HasBits = false, HasProfile = false;
};

void ReadLabChoices(CliArgs& args, LabChoices& lab) {
  std::string prefix;
  if (args.Value("--jpeg", prefix)) ++lab.Formats, lab.Format = kLabExportJpeg, lab.Prefix = prefix;
  if (args.Value("--tiff", prefix)) ++lab.Formats, lab.Format = kLabExportTiff8, lab.Prefix = prefix;
  if (args.Value("--png-print", prefix)) ++lab.Formats, lab.Format = kLabExportPng, lab.Prefix = prefix;
  lab.HasQuality = args.Value("--quality", lab.Quality);
  lab.HasBits = args.Value("--bits", lab.Bits);
  lab.HasProfile = args.Value("--profile", lab.Profile);
}

// Checks the lab options and puts them into the layout; an empty text on
// success, else the problem.
std::string ApplyLabChoices(const LabChoices& lab, LayoutDocument& d) {
  d.LabExportFormat = lab.Format;
  if (lab.HasBits) {
    if (lab.Format != kLabExportTiff8) return "--bits goes with --tiff";
    if (lab.Bits != "8" && lab.Bits != "16") return "--bits takes 8 or 16";
    if (lab.Bits == "16") d.LabExportFormat = kLabExportTiff16;
  }
  if (lab.HasQuality) {
    long quality = 0;
    if (lab.Format != kLabExportJpeg) return "--quality goes with --jpeg";
    if (!ParseInt(lab.Quality, quality) || quality < kMinLabExportQuality || quality > kMaxLabExportQuality)
      return "--quality takes 1 to 100";
    d.LabExportQuality = int16_t(quality);
  }
  if (lab.HasProfile) d.LabExportProfile = lab.Profile;
  return {};
}

int RunRender(std::vector<std::string> arguments) {
  const CliCommand& self = *FindCliCommand("render");
  CliArgs args(std::move(arguments));
  std::string pdf, prefix, zoomText, dpiText;
  const bool toPdf = args.Value("-o", pdf);
  const bool toPng = args.Value("--png", prefix);
  const bool hasZoom = args.Value("--zoom", zoomText);
  const bool hasDpi = args.Value("--dpi", dpiText);
  LabChoices lab;
  ReadLabChoices(args, lab);
  const bool toLab = lab.Formats > 0;
  ScreenProof proof;
  proof.On = args.Flag("--proof");
  proof.Options.PaperColor = args.Flag("--paper-color");
  proof.GamutWarning = args.Flag("--gamut-warning");
  // Nobody waits on an interface thread here: the proof is built before the page is drawn.
  proof.Wait = true;
  OutputChoices output;
  std::string outputProblem;
  if (!ReadOutputChoices(args, output, outputProblem)) return UsageError(self, outputProblem);
  const std::vector<std::string> operands = args.Operands();
  if (args.HasProblem()) return UsageError(self, args.Problem());
  if (operands.size() != 1) return UsageError(self, "give one layout file");
  if (int(toPdf) + int(toPng) + lab.Formats != 1)
    return UsageError(self, "give one of -o OUT.pdf, --png PREFIX, --jpeg, --tiff or --png-print PREFIX");
  if ((lab.HasQuality || lab.HasBits || lab.HasProfile) && !toLab)
    return UsageError(self, "--quality, --bits and --profile go with --jpeg, --tiff or --png-print");
  if (hasZoom && !toPng) return UsageError(self, "--zoom goes with --png");
  if (hasDpi && !toPdf && !toLab) return UsageError(self, "--dpi goes with -o, --jpeg, --tiff or --png-print");
  if (proof.On && !toPng) return UsageError(self, "--proof goes with --png");
  if ((proof.Options.PaperColor || proof.GamutWarning) && !proof.On)
    return UsageError(self, "--paper-color and --gamut-warning go with --proof");

  PngOutputOptions png;
  png.Proof = proof;
  if (hasZoom && !ParseZoom(zoomText, png.ZoomNumerator, png.ZoomDenominator))
    return UsageError(self, "--zoom takes a percentage above 0 and up to 1600");
  PdfOutputOptions print;
  if (hasDpi) {
    long dpi = 0;
    if (!ParseInt(dpiText, dpi) || dpi < 1 || dpi > long(kMaxDpi)) return UsageError(self, "--dpi takes 1 to 2400");
    print.Resolution = double(dpi);
  }

  OpenedLayout opened;
  if (!OpenLayoutArgument(operands[0], opened, toPng)) return kExitFailed;
  LayoutDocument* document = opened.Document.get();
  if (proof.On && !ProofAvailable(*document)) return kExitFailed;
  ApplyOutputChoices(output, *document);

  if (toLab) {
    const std::string problem = ApplyLabChoices(lab, *document);
    if (!problem.empty()) return UsageError(self, problem);
    LabExportOptions options;
    options.Resolution = print.Resolution;
    return ExportLabPages(*document, lab.Prefix, options) == LabExportResult::Exported ? kExitOk : kExitFailed;
  }

  if (toPdf) {
    ColorPixelMatcher matcher;
    print.Services.Matcher = &matcher;
    if (RenderDocumentPdf(*document, pdf, print)) return kExitOk;
    std::fprintf(stderr, "tessaline-cli render: cannot write %s\n", pdf.c_str());
    return kExitFailed;
  }
  if (RenderDocumentPngs(*document, prefix, png)) return kExitOk;
  std::fprintf(stderr, "tessaline-cli render: cannot write %s\n", PngPagePath(prefix, 0).c_str());
  return kExitFailed;
}

}  // namespace

extern const CliCommand kRenderCommand = {
    "render",
    "draw a layout's pages into a PDF or image files for a lab (as printed), or PNG files (as the view shows them)",
    "render LAYOUT.qlf (-o OUT.pdf [--dpi N] | --png PREFIX [--zoom PERCENT]\n"
    "         | (--jpeg PREFIX [--quality 1-100] | --tiff PREFIX [--bits 8|16] | --png-print PREFIX)\n"
    "           [--dpi N] [--profile FILE])\n"
    "         [--sharpen [PAPER:]STRENGTH] [--viewing-distance auto|LENGTH] [--bpc on|off] [--target]\n"
    "         [--proof [--paper-color] [--gamut-warning]]",
    RunRender,
};

}  // namespace tl::cli

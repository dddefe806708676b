// tessaline-cli print: prints a layout file with the print settings it
// holds, or with papers, media, sources, qualities and inks named as
// `printers` lists them, on its own printer, another one, or into a PDF
// file.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/cli_command.h"
#include "cli/output_choices.h"
#include "cli/print_choices.h"
#include "cli/layout_argument.h"
#include "print/cups_destination.h"
#include "print/driver_extension.h"
#include "print/pdf_destination.h"
#include "print/printer_settings.h"
#include "render/print_document.h"
#include "resources/string_table.h"

namespace tl::cli {
namespace {

// String-table entry printed, with the printer's name filled in, when the settings of the chosen
// printer cannot be loaded.
constexpr int kPrinterNotAvailable = 40014;
constexpr const char* kBothInks = "give --color or --mono, not both";
// Upper bound for --copies; the value is checked before any layout is opened, so "--copies 0" and
// "--copies 1000" both end as usage errors.
constexpr long kMostCopies = 999;

// The print settings named on the command line; false for --color with --mono.
bool ReadChoices(CliArgs& args, PrintChoices& choices) {
  // Each name stays empty when its option is absent; HasChoices later decides from these whether
  // anything was asked for at all.
  args.Value("--paper", choices.Paper);
  args.Value("--media", choices.Media);
  args.Value("--source", choices.Source);
  args.Value("--quality", choices.Quality);
  choices.Borderless = args.Flag("--borderless");
  const bool color = args.Flag("--color");
  const bool mono = args.Flag("--mono");
  if (color) choices.Ink = kInkColor;
  // With both flags given the ink ends as black, but the function then returns false, so that ink
  // is never used.
  if (mono) choices.Ink = kInkBlack;
  // The caller tells the two failures apart by HasProblem: no argument problem means both ink
  // flags were given.
  return !(color && mono) && !args.HasProblem();
}

constexpr const char* kLabFilesByRender =
    "image files for a lab are written by tessaline-cli render LAYOUT.qlf --jpeg|--tiff|--png-print PREFIX";

// The printer asked for, else the layout's own, else the CUPS default.
std::string ChoosePrinter(const std::string& asked, bool toPdf, const LayoutDocument& document) {
  // The caller passes toPdf as true for --pdf and also for --printer naming the PDF file
  // destination, so both reach the same name.
  if (toPdf) return PdfFilePrinterName();
  if (!asked.empty()) return asked;
  if (!document.PrinterName.empty()) return document.PrinterName;
  // RunPrint treats an empty name from here as no printer at all.
  return CupsDefaultDestination();
}

int RunPrint(std::vector<std::string> arguments) {
  const CliCommand& self = *FindCliCommand("print");
  CliArgs args(std::move(arguments));
  std::string printer, pdf;
  const bool named = args.Value("--printer", printer);
  const bool toPdf = args.Value("--pdf", pdf);
  PrintChoices choices;
  if (!ReadChoices(args, choices)) return UsageError(self, args.HasProblem() ? args.Problem() : kBothInks);
  OutputChoices output;
  std::string outputProblem;
  if (!ReadOutputChoices(args, output, outputProblem)) return UsageError(self, outputProblem);
  std::string copiesText;
  long copies = 1;
  if (args.Value("--copies", copiesText) && (!ParseInt(copiesText, copies) || copies < 1 || copies > kMostCopies))
    return UsageError(self, "--copies takes a number from 1 to " + std::to_string(kMostCopies));
  const std::vector<std::string> operands = args.Operands();
  if (args.HasProblem()) return UsageError(self, args.Problem());
  if (operands.size() != 1) return UsageError(self, "give one layout file");
  // --pdf together with --printer is accepted only when the printer named is the PDF file
  // destination itself.
  if (named && toPdf && printer != PdfFilePrinterName())
    return UsageError(self, "--pdf prints to the PDF file destination");
  // The lab destination makes image files, which only the render command writes.
  if (named && printer == LabFilesPrinterName()) return UsageError(self, kLabFilesByRender);

  OpenedLayout opened;
  if (!OpenLayoutArgument(operands[0], opened, false)) return kExitFailed;
  LayoutDocument* document = opened.Document.get();
  // Output choices go into the layout before the printer is chosen and its settings loaded.
  ApplyOutputChoices(output, *document);

  const std::string name = ChoosePrinter(printer, toPdf || printer == PdfFilePrinterName(), *document);
  if (name.empty()) {
    std::fprintf(stderr, "tessaline-cli print: no printer; give --printer NAME or --pdf OUT.pdf\n");
    return kExitFailed;
  }
  // A layout last printed to the lab destination: a PDF in its place would
  // be reported as what was asked for.
  if (name == LabFilesPrinterName()) {
    std::fprintf(stderr, "tessaline-cli print: %s\n", kLabFilesByRender);
    return kExitFailed;
  }
  PrinterSettings settings;
  // Settings are loaded for the chosen name; a printer that does not answer ends the command with
  // the string-table message.
  if (!PrinterSettingsLoad(*document, settings, name)) {
    std::fprintf(stderr, "%s\n", StringWith(kPrinterNotAvailable, {name}).c_str());
    return kExitFailed;
  }
  document->PrinterName = name;
  std::string problem;
  // Only named choices are applied, against the settings just loaded; with none, the layout's
  // stored print settings stand as they are.
  if (HasChoices(choices) && !ApplyPrintChoices(choices, *document, settings, problem)) {
    std::fprintf(stderr, "tessaline-cli print: %s\n", problem.c_str());
    return kExitFailed;
  }

  PrintOptions options;
  options.PdfPath = pdf;
  options.Copies = int32_t(copies);
  int32_t pages = 0;
  // Counts the calls PrintDocument makes and always asks it to go on, so `pages` is the number
  // reported below.
  options.Continue = [&](int32_t) { return ++pages, true; };
  if (PrintDocument(*document, settings, options) != PrintResult::Printed) return kExitFailed;
  // The driver extension, not the --pdf flag, decides the wording, so a layout whose own printer
  // is the PDF destination also reports a file.
  if (settings.Extension->PdfFile) {
    // Without a --pdf path the file is wherever DefaultPdfPath puts it for this layout.
    const std::string written = pdf.empty() ? DefaultPdfPath(*document) : pdf;
    std::printf("Printed %d page%s to %s\n", pages, pages == 1 ? "" : "s", written.c_str());
  } else {
    std::printf("Printed %d page%s on %s\n", pages, pages == 1 ? "" : "s", name.c_str());
  }
  return kExitOk;
}

}  // namespace

// Found by FindCliCommand("print"), as RunPrint itself does for its usage message.
extern const CliCommand kPrintCommand = {
    "print",
    "print a layout with its print settings or the ones named, on a printer or into a PDF file",
    "print LAYOUT.qlf [--printer NAME|URI] [--pdf OUT.pdf] [--paper NAME] [--media NAME] [--source NAME]\n"
    "      [--quality NAME] [--borderless] [--color|--mono] [--copies N]   (names as \"printers\" lists them)\n"
    "      [--sharpen [PAPER:]STRENGTH] [--viewing-distance auto|LENGTH] [--bpc on|off] [--target]",
    RunPrint,
};

}  // namespace tl::cli

// PrinterCapabilities: what one printer offers, in the driver's terms —
// papers with their printable margins, paper sources, media types with
// their recommended profiles, inks and print qualities, each choice with
// the option name and keyword the driver takes. Read from a queue's PPD,
// from a destination's IPP capabilities, or built in for the PDF file
// destination.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// Driver sizes are in 0.1 mm; PPDs and Gutenprint give PostScript points.
constexpr double kTenthsPerPoint = 254.0 / 72.0;
inline int32_t PointsToTenths(double points) { return int32_t(std::lround(points * kTenthsPerPoint)); }

// Margins of a paper, 0.1 mm.
struct PaperMargins {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

struct CapabilityPaper {
  int16_t Id = 0;        // the same for the same size on every printer
  std::string Keyword;   // IPP: the media name sent with a job; PPD: the PageSize choice
  std::string BorderlessKeyword;  // PPD: the size's own borderless variant; empty without
  std::string Name;      // the driver's own (translated) name
  int32_t Width = 0;     // 0.1 mm; the short side, except for a PPD size given in landscape
  int32_t Length = 0;    // 0.1 mm
  PaperMargins Standard;
  PaperMargins Maximum;  // the smallest margins the printer takes (borderless: 0)
};

struct CapabilityChoice {
  int32_t Id = 0;
  std::string Keyword;  // the choice the driver takes
  std::string Name;     // the driver's own (translated) name
  std::string Option;   // the driver's option name (PPD) or IPP attribute
};

// One option of a PPD driver offered as it stands: quality, ink set.
struct DriverOption {
  std::string Name;  // empty: the driver has no such option
  std::string Text;  // the driver's own label
  std::vector<CapabilityChoice> Choices;
  std::string Default;
};

// An option of a PPD driver with the two choices the program uses.
struct DriverSwitch {
  std::string Name;  // empty: the driver has no such option
  std::string On;
  std::string Off;
};

enum class DriverKind { Ipp, Ppd, PdfFile };

struct MediaProfile {
  int32_t MediaTypeId = 0;
  std::string ProfileFile;  // the bare file name
};

struct PrinterCapabilities {
  std::string Model;
  std::vector<CapabilityPaper> Papers;
  std::vector<CapabilityChoice> Sources;
  std::vector<CapabilityChoice> MediaTypes;
  std::vector<MediaProfile> MediaProfiles;
  std::vector<std::string> ColorModes;  // print-color-mode keywords
  std::vector<int32_t> Qualities;       // print-quality values (3 draft, 4 normal, 5 high)
  // The widest and longest custom size (what a roll takes), 0.1 mm; 0 without.
  int32_t RollWidth = 0;
  int32_t RollLength = 0;
  // The narrowest and shortest custom size, 0.1 mm; 0 without.
  int32_t CustomMinWidth = 0;
  int32_t CustomMinLength = 0;
  bool AcceptsPdf = true;  // false: the document goes as octet-stream for the printer to detect

  DriverKind Kind = DriverKind::Ipp;
  std::string PpdQueue;          // PPD: the queue whose PPD this is, for the constraint checks
  DriverOption Quality;          // PPD: the quality or resolution option
  DriverSwitch QualityPreset;    // PPD: Off hands the quality to the Resolution option
  DriverOption InkSets;          // PPD: the ink set option, where the driver has one
  DriverSwitch FullBleed;        // PPD: the full-bleed option
  DriverSwitch Shrink;           // PPD: On shrinks the page to the printable area, Off prints it at 100 %
  DriverSwitch ColorCorrection;  // PPD: On the driver's own correction, Off uncorrected
  DriverSwitch ColorModel;       // PPD: On colour, Off greyscale
  std::string SizeOption = "PageSize";  // PPD: the page size option
};

// Paper source ids: the Windows bin numbers for the usual trays, 256 for
// the first roll, stable hashed ids from 257 for the rest.
constexpr int32_t kSourceMain = 1;
constexpr int32_t kSourceAlternate = 2;
constexpr int32_t kSourceManual = 4;
constexpr int32_t kSourceEnvelope = 5;
constexpr int32_t kSourceAuto = 7;
constexpr int32_t kSourceRoll = 256;

// Media type ids: the usual three, stable hashed ids from 257 for the rest.
constexpr int32_t kMediaPlain = 1;
constexpr int32_t kMediaTransparency = 2;
constexpr int32_t kMediaGlossy = 3;

const CapabilityPaper* FindPaper(const PrinterCapabilities& caps, int32_t id);
const CapabilityChoice* FindChoice(const std::vector<CapabilityChoice>& choices, int32_t id);
bool HasRollSource(const PrinterCapabilities& caps);
// Whether the paper can be printed without margins.
bool OffersBorderless(const CapabilityPaper& paper);
const CapabilityChoice* FindKeyword(const std::vector<CapabilityChoice>& choices, const std::string& keyword);
bool OffersColorMode(const PrinterCapabilities& caps, const std::string& mode);

}  // namespace tl

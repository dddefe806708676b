// How a label or caption fits the frame band it is drawn in: the lines its
// text wraps into along the band, how many of them the band's height
// shows, and the band height that would show them all. Measured with the
// fonts and the wrapping the page drawing uses, in layout units, so that
// what the dialogs show is what prints.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/layout_object.h"

namespace tl {

struct LayoutDocument;

// The text with its breaks as Qt's line separators; the blanks that end
// every composed label take no room, as in any right or centred text.
QString TextWithLineBreaks(std::string_view text);

struct TextOnBand {
  std::string_view Text;
  int16_t Location = kLocationBottom;  // the side, as stored
  std::string_view Font;
  int16_t Size = 0;  // layout units
};

TextOnBand LabelBandText(const ImageObject& image);
TextOnBand CaptionBandText(const ImageObject& image);

struct BandTextFit {
  std::vector<std::string> Lines;  // the whole text, wrapped along the band
  int Shown = 0;                   // the lines the band's height shows
  int32_t BandNeeded = 0;          // the band height that shows every line
  bool Cut() const { return Shown < int(Lines.size()); }
};

// `text` drawn on `image`'s frame band of its side.
BandTextFit FitBandText(const ImageObject& image, const TextOnBand& text);

// Gives the band of the caption's side the height its lines need (a frame
// that was off becomes a custom frame with only that band); true when the
// frame changed.
bool FitCaptionBand(ImageObject& image);

// The Labels dialog's Sample: the lines of `text` that print on `image`
// with the dialog's side, font and size, then a note (10471) when the band
// cuts some.
std::string PrintedLabelSample(const ImageObject& image, std::string_view text, int16_t location,
                               std::string_view font, int16_t size);

// After the caption dialog's OK: every image it wrote to (the selected
// images, or the default settings of new images) gets a band that shows
// its caption, within the same undo step.
void FitCaptionBands(LayoutDocument& document, bool defaults);

}  // namespace tl

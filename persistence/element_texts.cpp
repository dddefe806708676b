/*
 * Turns a layout document and its objects into ordered lists of key/text pairs for the layout file
 * writer. Each public element function runs CollectTexts over its group's key order and asks a
 * per-group function for the text of each key, which it writes through a TextOut into one string.
 * For each key that function answers Write, Omit or Fail, and a Fail empties the whole list and
 * makes the call return false. ElementWriteState is shared across calls: it supplies the file
 * path, preview and profile settings, and remembers the last image folder written, so images must
 * go through ImageElementTexts in the order they are written.
 */
#include "persistence/element_texts.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "color/profile_roles.h"
#include "persistence/element_words.h"
#include "persistence/folder_rules.h"
#include "persistence/preview_text.h"
#include "persistence/value_syntax.h"

namespace tl {
namespace {

using K = LayoutKey;

// Outcome for one key: Write adds the pair, Omit skips the key, Fail abandons the whole element.
enum class Emit { Write, Omit, Fail };

constexpr std::string_view kOsVersionText = "xxx";
// Any platform value other than kPlatformWindows gets the other platform text.
constexpr std::string_view kPlatformWindowsText = "Win";
constexpr std::string_view kPlatformOtherText = "Mac";

// Intent code 0 is what images without source settings (gray pictures)
// carry; it is written as the first word so that such a layout can be
// saved (the reader gives those images no source settings again).
constexpr int32_t kNoIntent = 0;

// Holds a reference to the caller's string, so copies passed by value still fill the same target.
// Every helper sets the text and returns Write, so a switch case can return its result directly.
class TextOut {
 public:
  explicit TextOut(std::string& text) : text_(text) {}
  Emit Text(std::string value) {
    text_ = std::move(value);
    return Emit::Write;
  }
  Emit Quoted(std::string_view value) { return Text(QuotedText(value)); }
  // Omitted when empty.
  Emit QuotedUnlessEmpty(std::string_view value) { return value.empty() ? Emit::Omit : Quoted(value); }
  Emit Bool(bool value) { return Text(std::string(BoolText(value))); }
  Emit Integer(int64_t value) { return Text(IntegerText(value)); }
  // A value with no word in the table makes the whole element fail, not just this key.
  Emit Word(WordTable table, int32_t value) {
    std::string_view word;
    if (!WordOf(table, value, word)) return Emit::Fail;
    return Text(std::string(word));
  }
  // A word, or `fallback` for values without one.
  Emit WordOr(WordTable table, int32_t value, std::string_view fallback) {
    std::string_view word = fallback;
    // The lookup's result is not checked: word is preset to the fallback, and that is what a miss
    // is meant to write.
    WordOf(table, value, word);
    return Text(std::string(word));
  }
  // Code 0 is written as the word for code 1, e.g. Intent(0) writes IntentWords' word for 1. Any
  // other code without a word fails the element.
  Emit Intent(int32_t code) { return Word(IntentWords(), code == kNoIntent ? 1 : code); }

 private:
  std::string& text_;
};

// The state's profile table describes the name for the given role, e.g. RGB source or printer, and
// the result is quoted.
std::string ProfileText(uint32_t role, const std::string& name, ElementWriteState& state) {
  return QuotedText(state.Profiles.Describe(role, name));
}

// Only the first set bit is used, tested in the order 90, 180, 270, so bits with both 90 and 180
// set give "90". Other bits in the value, such as the flip bit, are ignored, and no rotation bit
// gives "0".
std::string_view TurnWord(int16_t bits) {
  if (bits & kRotate90) return "90";
  if (bits & kRotate180) return "180";
  if (bits & kRotate270) return "270";
  return "0";
}

// Saturates instead of wrapping, e.g. INT32_MAX + 1 becomes INT32_MAX and INT32_MIN - 5 becomes
// INT32_MIN.
int32_t Clamped(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The fields an image shares with the default image settings.
Emit ImageFieldText(const ImageObject& m, LayoutKey key, TextOut out) {
  switch (key) {
    case K::Size: return out.Text(SizeText(m.Size));
    case K::SizeAbsolute: return out.Text(SizeText(m.SizeAbsolute));
    case K::SizeRelative: return out.Text(SizeText(m.SizeRelative));
    case K::SizeMethod: return out.Word(SizeMethodWords(), m.SizeMethod);
    case K::SizeRatio: return out.Bool(m.SizeRatio);
    case K::SizeImageOption: return out.Word(ImageOptionWords(), m.SizeImageOption);
    case K::FrameSetting: return out.Word(FrameSettingWords(), m.FrameSetting);
    case K::FrameRect: return out.Text(RectText(m.FrameRect));
    case K::FrameColorValid: return out.Bool(m.FrameColorValid);
    case K::FrameColor: return out.Text(ColorText(m.FrameColor));
    case K::FrameRotation: return out.Bool(m.FrameRotation);
    case K::LabelItems: return out.Text(LabelItemsText(m.LabelItems));
    // Font names are always written, an empty one as an empty text: the
    // reader requires them in images.
    case K::LabelFontName: return out.Quoted(m.LabelFontName.view());
    // With auto size on, "Auto" replaces the point size and the stored size is not written.
    case K::LabelFontSize: return m.LabelAutoSize ? out.Text("Auto") : out.Text(PointsText(m.LabelFontSize));
    case K::LabelFontColor: return out.Text(ColorText(m.LabelFontColor));
    case K::LabelAlign: return out.Word(TextAlignWords(), m.LabelAlign);
    case K::LabelLocation: return out.Word(TextLocationWords(), m.LabelLocation);
    case K::LabelUpsideDown: return out.Bool(m.LabelUpsideDown);
    case K::CaptionFontName: return out.Quoted(m.CaptionFontName.view());
    case K::CaptionFontSize:
      return m.CaptionAutoSize ? out.Text("Auto") : out.Text(PointsText(m.CaptionFontSize));
    case K::CaptionFontColor: return out.Text(ColorText(m.CaptionFontColor));
    case K::CaptionAlign: return out.Word(TextAlignWords(), m.CaptionAlign);
    case K::CaptionLocation: return out.Word(TextLocationWords(), m.CaptionLocation);
    case K::CaptionUpsideDown: return out.Bool(m.CaptionUpsideDown);
    // Unlike the font names, an empty caption writes no element at all.
    case K::CaptionString: return out.QuotedUnlessEmpty(m.CaptionString);
    // Keys that are not image settings write nothing here.
    default: return Emit::Omit;
  }
}

// field is the key's distance from the band's first key, so the Header and Footer keys must stay
// in the same order as cases 0 to 6.
Emit BandText(const BandSettings& b, int field, TextOut out) {
  switch (field) {
    case 0: return out.Integer(b.Offset);
    case 1: return out.Bool(b.DispText);
    case 2: return out.Bool(b.DispPrintInfo);
    case 3: return out.Bool(b.DispDatePage);
    case 4: return out.Bool(b.UseFixedDate);
    case 5: return out.QuotedUnlessEmpty(b.Text);
    // The fixed date is written only when the band uses it.
    case 6: return b.UseFixedDate ? out.Text(DateText(b.FixedDate)) : Emit::Omit;
  }
  return Emit::Omit;
}

Emit LayoutText(const LayoutDocument& d, LayoutKey key, ElementWriteState& state, TextOut out) {
  // Relies on each band's keys being contiguous in LayoutKey, from Offset through FixedDate.
  if (key >= K::HeaderOffset && key <= K::HeaderFixedDate) return BandText(d.Header, int(key) - int(K::HeaderOffset), out);
  if (key >= K::FooterOffset && key <= K::FooterFixedDate) return BandText(d.Footer, int(key) - int(K::FooterOffset), out);
  // Keys that DefaultImageElement maps to an image key are written from the default image
  // settings. If the document has no default settings, the whole layout element fails.
  if (LayoutKey imageKey; DefaultImageElement(key, imageKey))
    return d.DefaultImageSettings ? ImageFieldText(*d.DefaultImageSettings, imageKey, out) : Emit::Fail;

  const TextStyle& hf = d.HeaderFooterStyle;
  // Paper and Page both write this rectangle, which starts at the origin and spans the page size.
  const LRect page = {0, 0, d.PageWidth, d.PageHeight};
  switch (key) {
    case K::Comment: return out.Quoted(d.Comment);
    case K::Preview:
      // The preview is rendered only when the state asks for it.
      if (!state.WithPreview) return Emit::Omit;
      return out.Text(LayoutPreviewText(d, state.Renderer));
    case K::NameGenre: return out.QuotedUnlessEmpty(d.NameGenre);
    case K::NameOutputImageForm: return out.QuotedUnlessEmpty(d.NameOutputImageForm);
    case K::NameMyTemplate: return out.QuotedUnlessEmpty(d.NameMyTemplate);
    case K::Paper: return out.Text(RectText(page));
    // Only 1 means landscape; any other value is written as "Portrait".
    case K::PaperOrient: return out.Text(d.PaperOrient == 1 ? "Landscape" : "Portrait");
    case K::Page: return out.Text(RectText(page));
    case K::PageNumber: return out.Integer(d.PageNumber);
    case K::Free: return out.Bool(d.Free);
    case K::Banner: return out.Bool(d.Banner);
    case K::AlignHorizontal: return out.Word(HorizontalAlignWords(), d.AlignHorizontal);
    case K::AlignHorizontalSpacing: return out.Integer(d.AlignHorizontalSpacing);
    case K::AlignVertical: return out.Word(VerticalAlignWords(), d.AlignVertical);
    case K::AlignVerticalSpacing: return out.Integer(d.AlignVerticalSpacing);
    case K::AlignLine: return out.Word(VerticalAlignWords(), d.AlignLine);
    case K::HeaderFooterFontName: return out.Quoted(hf.FontName.view());
    case K::HeaderFooterFontSize: return out.Text(PointsText(hf.FontSize));
    case K::HeaderFooterFontFace: return out.Text(FaceText(hf.FontFace));
    case K::HeaderFooterFontColor: return out.Text(ColorText(hf.FontColor));
    case K::HeaderFooterLineHeight: return out.Integer(hf.LineHeight);
    // An unknown justify value is still written, as an empty text, rather than omitted.
    case K::HeaderFooterJustify: return out.WordOr(JustifyWords(), hf.Justify, "");
    case K::InputSrcUseVdx: return out.Bool(d.InputSrcUseVdx);
    case K::InputSrcProfile: return out.Text(ProfileText(kRoleRgb, d.InputSrcProfile, state));
    case K::InputSrcIntent: return out.Intent(d.InputSrcIntent);
    case K::InputSrcUseEmbedProfile: return out.Bool(d.InputSrcUseEmbedProfile);
    case K::InputSimMethod: return out.Word(SimulationMethodWords(), d.InputSimMethod);
    case K::InputSimProfile: return out.Text(ProfileText(kRoleCmyk, d.InputSimProfile, state));
    case K::InputSimIntent: return out.Intent(d.InputSimIntent);
    case K::OutputMonitorProfile: return out.Text(ProfileText(kRoleMonitor, d.OutputMonitorProfile, state));
    case K::OutputPrinterControls: return out.Word(PrinterControlsWords(), d.OutputPrinterControls);
    case K::OutputPrinterProfile: return out.Text(ProfileText(kRolePrinter, d.OutputPrinterProfile, state));
    case K::CutLineMode: return out.WordOr(CutLineModeWords(), d.CutLineMode, "None");
    // Any value other than kCutAroundImage is written as "At Corner".
    case K::CutLineOthersType: return out.Text(d.CutLineOthersType == kCutAroundImage ? "Around Image" : "At Corner");
    case K::CutLineCornerLength: return out.Integer(d.CutLineCornerLength);
    case K::CutLineColor: return out.Text(ColorText(d.CutLineColor));
    case K::AutoRotation: return out.WordOr(AutoRotationWords(), d.AutoRotation, "Off");
    case K::PreProcessing: return out.Bool(d.PreProcessing);
    case K::PaperColor: return out.Text(ColorText(d.PaperColor));
    case K::LayoutMarginMode: return out.Text(d.LayoutMarginMode ? "Custom" : "Auto");
    case K::LayoutMargin: return out.Text(RectText(d.LayoutMargin));
    case K::SaveRelativePath: return out.Bool(d.SaveRelativePath);
    case K::UserDefinedPage: return out.Text(SizeText(d.UserDefinedPage));
    case K::ImageStampInUse: return out.Bool(d.ImageStampInUse);
    case K::ImageStampFileName: return out.QuotedUnlessEmpty(d.ImageStampFileName);
    case K::ImageStampSettings: return out.Bool(d.ImageStampSettings);
    case K::ImageStampPosition: return out.Text(PointText(d.ImageStampPosition));
    case K::ImageStampSize: return out.Text(SizeText(d.ImageStampSize));
    case K::ImageStampConstrainPropotion: return out.Bool(d.ImageStampConstrainPropotion);
    case K::PrinterName: return out.QuotedUnlessEmpty(d.PrinterName);
    case K::PrinterModel: return out.QuotedUnlessEmpty(d.PrinterModel);
    case K::Orientation: return out.Word(PageOrientationWords(), d.Orientation);
    case K::PaperSizeID: return out.Integer(d.PaperSizeID);
    case K::PaperSize: return out.QuotedUnlessEmpty(d.PaperSize);
    case K::PaperLength: return out.Integer(d.PaperLength);
    case K::PaperWidth: return out.Integer(d.PaperWidth);
    case K::PaperSourceID: return out.Integer(d.PaperSourceID);
    case K::PaperSource: return out.QuotedUnlessEmpty(d.PaperSource);
    case K::MediaTypeID: return out.Integer(d.MediaTypeID);
    case K::MediaType: return out.QuotedUnlessEmpty(d.MediaType);
    case K::AutoMode: return out.Integer(d.AutoMode);
    case K::Color: return out.WordOr(InkWords(), d.Color, "-");
    case K::PrintableArea: return out.Integer(d.PrintableArea);
    case K::Centerd: return out.Bool(d.Centerd);
    case K::HighSpeed: return out.Bool(d.HighSpeed);
    case K::UserPreset: return out.QuotedUnlessEmpty(d.UserPreset);
    case K::DriverOptions: return out.QuotedUnlessEmpty(d.DriverOptions);
    // Written only when they differ from what their absence means.
    case K::BlackPointCompensation: return d.BlackPointCompensation ? out.Bool(true) : Emit::Omit;
    case K::SharpenPaper:
      // A non-default value without a word is written as the default's word, "Glossy"; the same
      // pattern holds for strength and export format.
      return d.SharpenPaper != kSharpenGlossy ? out.WordOr(SharpenPaperWords(), d.SharpenPaper, "Glossy") : Emit::Omit;
    case K::SharpenStrength:
      return d.SharpenStrength != kSharpenOff ? out.WordOr(SharpenStrengthWords(), d.SharpenStrength, "Off")
                                              : Emit::Omit;
    case K::ViewingDistance:
      return d.ViewingDistance != kAutomaticViewingDistance ? out.Integer(d.ViewingDistance) : Emit::Omit;
    case K::TargetPrint: return d.TargetPrint ? out.Bool(true) : Emit::Omit;
    case K::LabExportFormat:
      return d.LabExportFormat != kLabExportJpeg ? out.WordOr(LabExportFormatWords(), d.LabExportFormat, "JPEG")
                                                 : Emit::Omit;
    case K::LabExportQuality:
      return d.LabExportQuality != kDefaultLabExportQuality ? out.Integer(d.LabExportQuality) : Emit::Omit;
    case K::LabExportProfile: return out.QuotedUnlessEmpty(d.LabExportProfile);
    default: return Emit::Omit;
  }
}

// The folder element of an image: only when its folder differs from the
// one the element before named. Folders are compared exactly, since two
// folders whose names differ in case are two folders here.
Emit FolderText(const LayoutDocument& d, const ImageObject& m, LayoutKey key, ElementWriteState& state,
                TextOut out) {
  const std::string folder = ImageFolderOf(m.ImagePath);
  // An image path with no folder part writes neither folder element.
  if (folder.empty()) return Emit::Omit;
  if (d.SaveRelativePath) {
    // The slashed form is what gets compared with and stored as the current folder in relative
    // mode.
    const std::string slashed = folder.back() == '/' ? folder : folder + "/";
    const std::string relative = MakeRelativeFolder(state.FilePath, slashed);
    // A folder with nothing in common with the file's (no relative form)
    // is written absolute instead.
    const bool asRelative = !relative.empty();
    // Of the two folder keys, only the one matching the chosen form can write: RelativeDir when a
    // relative form exists, Dir otherwise. Once one writes, the current folder matches, so a later
    // folder key for the same folder is omitted as well.
    if (slashed == state.CurrentImageFolder || (key == K::RelativeDir) != asRelative) return Emit::Omit;
    state.CurrentImageFolder = slashed;
    return out.Quoted(asRelative ? relative : folder);
  }
  // Without relative paths only Dir writes, and the folder is remembered without an added slash.
  if (key != K::Dir || folder == state.CurrentImageFolder) return Emit::Omit;
  state.CurrentImageFolder = folder;
  return out.Quoted(folder);
}

Emit ImageText(const LayoutDocument& d, const ImageObject& m, LayoutKey key, ElementWriteState& state, TextOut out) {
  switch (key) {
    case K::RelativeDir:
    case K::Dir: return FolderText(d, m, key, state, out);
    case K::File: {
      const std::string name = FileNamePart(m.ImagePath);
      // An image whose path has no file name fails the whole image element.
      return name.empty() ? Emit::Fail : out.Quoted(name);
    }
    // Positions are written only for free layouts.
    case K::Origin: return d.Free ? out.Text(PointText(m.Origin)) : Emit::Omit;
    case K::CropArea: return out.Text(RectText(m.CropArea));
    case K::CropMode: return out.Word(CropModeWords(), m.CropMode);
    case K::CropFrameColor: return out.Text(ColorText(m.CropFrameColor));
    case K::CropFixedRatio: return out.Bool(m.CropFixedRatio);
    case K::Rotate: return out.Text(std::string(TurnWord(m.RotateFlip)));
    case K::FrameRotate: return out.Text(std::string(TurnWord(m.FrameRotate)));
    // The flip flag shares the RotateFlip bits with rotation; only the horizontal flip bit is
    // read.
    case K::Flip: return out.Bool(m.RotateFlip & kFlipHorizontal);
    case K::ImageSrcManagementMode: return out.Word(ManagementModeWords(), m.ImageSrcManagementMode);
    case K::ImageSrcProfile: return out.Text(ProfileText(kRoleRgb, m.ImageSrcProfile, state));
    case K::ImageSrcIntent: return out.Intent(m.ImageSrcIntent);
    case K::ImageSrcUseEmbedProfile: return out.Bool(m.ImageSrcUseEmbedProfile);
    case K::ImageSimMethod: return out.Word(SimulationMethodWords(), m.ImageSimMethod);
    case K::ImageSimProfile: return out.Text(ProfileText(kRoleCmyk, m.ImageSimProfile, state));
    case K::ImageSimIntent: return out.Intent(m.ImageSimIntent);
    case K::ColorTuneMode: return out.Word(TuneModeWords(), m.ColorTuneMode);
    case K::ColorTune:
      // The three tune values are joined by commas, e.g. 1, -2 and 3 give "1,-2,3".
      return out.Text(IntegerText(m.ColorTune[0]) + "," + IntegerText(m.ColorTune[1]) + "," +
                      IntegerText(m.ColorTune[2]));
    // Every other key is one of the fields shared with the default image settings.
    default: return ImageFieldText(m, key, out);
  }
}

Emit FreeTextText(const FreeTextObject& t, LayoutKey key, TextOut out) {
  switch (key) {
    case K::Origin:
      // Written y first, then x, each as origin plus anchor. The sums are taken in 64 bits and
      // clamped, e.g. origin (x 10, y 20) with anchor (5, 5) gives the pair 25, 15.
      return out.Text(PairText(Clamped(int64_t(t.Origin.y) + t.Anchor.y), Clamped(int64_t(t.Origin.x) + t.Anchor.x)));
    case K::String: return out.Quoted(t.String);
    case K::FontName: return out.Quoted(t.Style.FontName.view());
    case K::FontSize: return out.Text(PointsText(t.Style.FontSize));
    case K::FontFace: return out.Text(FaceText(t.Style.FontFace));
    case K::FontColor: return out.Text(ColorText(t.Style.FontColor));
    case K::LineHeight: return out.Integer(t.Style.LineHeight);
    // As for the header and footer style, an unknown justify value is written as an empty text.
    case K::Justify: return out.WordOr(JustifyWords(), t.Style.Justify, "");
    case K::ColumnarWriting: return out.Bool(t.ColumnarWriting);
    case K::Angle: return out.Integer(t.Angle);
    case K::DispBackGround: return out.Bool(t.DispBackGround);
    case K::BackGroundColor: return out.Text(ColorText(t.BackGroundColor));
    default: return Emit::Omit;
  }
}

Emit FreeLineText(const FreeLineObject& l, LayoutKey key, TextOut out) {
  switch (key) {
    // A line's anchor is kept in layout coordinates already.
    case K::Origin: return out.Text(PointText(l.Anchor));
    // Any style other than kLineSolid is written as "Dash".
    case K::LineStyle: return out.Text(l.LineStyle == kLineSolid ? "Solid" : "Dash");
    case K::Thickness: return out.Integer(l.Thickness);
    case K::Length: return out.Integer(l.Length);
    case K::Angle: return out.Integer(l.Angle);
    case K::LineColor: return out.Text(ColorText(l.LineColor));
    case K::ArrowMark: return out.WordOr(ArrowMarkWords(), l.ArrowMark, "None");
    case K::ArrowAngle: return out.Integer(l.ArrowAngle);
    case K::ArrowFill: return out.Bool(l.ArrowFill);
    case K::ArrowSize: return out.WordOr(ArrowSizeWords(), l.ArrowSize, "Middle");
    default: return Emit::Omit;
  }
}

// Clears texts first, and again on a failure, so a false result always leaves texts empty. The
// group's key order fixes the order of the pairs, and each key gets a fresh string.
template <typename TextOf>
bool CollectTexts(ElementGroup group, ElementTexts& texts, TextOf textOf) {
  texts.clear();
  for (LayoutKey key : ElementOrderList(group)) {
    std::string text;
    switch (textOf(key, TextOut(text))) {
      case Emit::Write: texts.push_back({key, std::move(text)}); break;
      case Emit::Omit: break;
      // Pairs collected before the failing key are discarded.
      case Emit::Fail: texts.clear(); return false;
    }
  }
  return true;
}

}  // namespace

// Three fixed pairs: file version, platform and OS version text, in that order.
ElementTexts HeaderElementTexts(int platform) {
  return {{K::Version, IntegerText(kLayoutFileVersion)},
          {K::Platform, std::string(platform == kPlatformWindows ? kPlatformWindowsText : kPlatformOtherText)},
          {K::OSVersion, std::string(kOsVersionText)}};
}

// Can write a preview and look up profile descriptions through state.
bool LayoutElementTexts(const LayoutDocument& d, ElementWriteState& state, ElementTexts& texts) {
  return CollectTexts(ElementGroup::Layout, texts, [&](LayoutKey key, TextOut out) { return LayoutText(d, key, state, out); });
}

// Updates the state's current image folder whenever a folder element is written, which affects the
// images that follow.
bool ImageElementTexts(const LayoutDocument& d, const ImageObject& m, ElementWriteState& state, ElementTexts& texts) {
  return CollectTexts(ElementGroup::Image, texts, [&](LayoutKey key, TextOut out) { return ImageText(d, m, key, state, out); });
}

// Free texts and lines need no write state; their elements depend only on the object.
bool FreeTextElementTexts(const FreeTextObject& t, ElementTexts& texts) {
  return CollectTexts(ElementGroup::FreeText, texts, [&](LayoutKey key, TextOut out) { return FreeTextText(t, key, out); });
}

bool FreeLineElementTexts(const FreeLineObject& l, ElementTexts& texts) {
  return CollectTexts(ElementGroup::FreeLine, texts, [&](LayoutKey key, TextOut out) { return FreeLineText(l, key, out); });
}

// Objects are written only while the record state is live; for a template, only when it is saved
// with its arranged images.
bool WritesObjects(const LayoutDocument& d) {
  return d.RecordState == kRecordLive && (!d.SavingTemplate || d.SaveWithArrangedImages);
}

// A free text is written only if its string is non-empty; images and free lines are always
// written, and any other kind of object never is.
bool WritesObject(const LayoutObject& o) {
  if (const FreeTextObject* t = AsFreeText(&o)) return !t->String.empty();
  return IsImage(&o) || IsFreeLine(&o);
}

}  // namespace tl

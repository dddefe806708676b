/*
 * Builds the lab export request from a layout, checks it, and writes it back. LabExportRequestFor
 * derives the folder and the name pattern from the layout's path. ApplyLabExportRequest validates
 * first, then copies format, quality and profile into the layout and joins folder and pattern into
 * the export path.
 */
#include "print/lab_export_request.h"

#include <filesystem>

#include "persistence/element_words.h"

namespace tl {
namespace {

constexpr char kPageMark[] = "-#";
constexpr char kUntitled[] = "Untitled";

}  // namespace

LabExportRequest LabExportRequestFor(const LayoutDocument& d) {
  LabExportRequest request;
  const std::filesystem::path layout(d.DocumentPath);
  std::error_code ec;
  // The error_code overload does not throw; on failure it yields an empty path, and the request
  // then fails validation because its folder is empty.
  request.Folder = d.DocumentPath.empty() ? std::filesystem::current_path(ec).string() : layout.parent_path().string();
  // For example, "photos/Album.tl" gives the folder "photos" and the pattern "Album-#".
  request.Pattern = (d.DocumentPath.empty() ? std::string(kUntitled) : layout.stem().string()) + kPageMark;
  request.Format = d.LabExportFormat;
  request.Quality = d.LabExportQuality;
  request.Profile = d.LabExportProfile;
  return request;
}

std::vector<std::string> LabExportFormatNames() {
  std::vector<std::string> names;
  for (const ElementWord& word : LabExportFormatWords()) names.emplace_back(word.Word);
  return names;
}

bool LabExportRequestValid(const LabExportRequest& r) {
  // A "/" in the pattern would put the files somewhere other than the chosen folder.
  if (r.Folder.empty() || r.Pattern.empty() || r.Pattern.find('/') != std::string::npos) return false;
  if (r.Format < kLabExportJpeg || r.Format > kLabExportPng) return false;
  return r.Quality >= kMinLabExportQuality && r.Quality <= kMaxLabExportQuality;
}

bool ApplyLabExportRequest(const LabExportRequest& r, LayoutDocument& d, std::string& pattern) {
  if (!LabExportRequestValid(r)) return false;
  // The layout is flagged only on a real change, so confirming unchanged settings leaves it
  // unmodified.
  if (d.LabExportFormat != r.Format || d.LabExportQuality != r.Quality || d.LabExportProfile != r.Profile)
    d.Modified = 1;
  d.LabExportFormat = r.Format;
  d.LabExportQuality = r.Quality;
  d.LabExportProfile = r.Profile;
  pattern = (std::filesystem::path(r.Folder) / r.Pattern).string();
  return true;
}

}  // namespace tl

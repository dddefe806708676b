/*
 * Gives printer papers, sources and media types ids that come out the same from run to run. A
 * paper first takes the paper table's driver id for its size; otherwise it gets an FNV-1a hash of
 * its size name, or of size plus keyword, placed in 1000..32000 and moved forward past ids already
 * in the caller's `taken` set. Sources and media types map through small lower-case keyword tables
 * to fixed ids, with case ignored and 0 when there is no match. `taken` is state shared across
 * calls for one printer, so the order in which papers are offered decides which of two colliding
 * names keeps its hashed slot.
 */
#include "print/stable_ids.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "layout/paper_table.h"

namespace tl {
namespace {

// How far (0.1 mm) a printer's paper may be from a table size and still be it.
constexpr int32_t kPaperSizeTolerance = 10;
// Papers outside the table: ids above every table id.
constexpr int32_t kFirstHashedPaperId = 1000;
// Upper end of the hashed range, inclusive; it stays below the int16_t maximum of 32767, so the
// narrowing casts in PaperIdForSize keep the value.
constexpr int32_t kLastHashedPaperId = 32000;
constexpr int32_t kTenthsPerMillimetre = 10;

// Both values are in tenths of a millimetre, so a tolerance of 10 is 1 mm either way: 2100 and
// 2109 match, while 2100 and 2111 do not.
bool Near(int32_t a, int32_t b) { return std::abs(a - b) <= kPaperSizeTolerance; }

uint32_t Fnv1a(std::string_view text) {
  uint32_t hash = 2166136261u;
  // Each byte is XORed in and then multiplied by the 32-bit FNV prime, wrapping modulo 2^32; going
  // through uint8_t makes bytes above 127 hash the same whether or not char is signed.
  for (const char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
  return hash;
}

struct KeywordId {
  std::string_view Keyword;
  int32_t Id;
};

// Several keywords share one id, so "main", "top" and "tray-1" all give 1; the entries are lower
// case because LookUp compares them with the lowered input.
constexpr KeywordId kSourceIds[] = {
    {"main", 1},   {"top", 1},      {"tray-1", 1},   {"alternate", 2}, {"bottom", 2}, {"tray-2", 2},
    {"middle", 3}, {"manual", 4},   {"by-pass-tray", 4}, {"envelope", 5}, {"auto", 7},
};

constexpr KeywordId kMediaTypeIds[] = {
    {"stationery", 1}, {"plain", 1}, {"transparency", 2}, {"photographic-glossy", 3},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(uint8_t(c)));
  return lower;
}

// Searches [first, last) in order against the lowered keyword; the first match wins, and 0 means
// no fixed id.
int32_t LookUp(std::string_view keyword, const KeywordId* first, const KeywordId* last) {
  const std::string lower = Lower(keyword);
  for (const KeywordId* k = first; k != last; ++k)
    if (k->Keyword == lower) return k->Id;
  return 0;
}

// "102x152" for 4 x 6 in: whole millimetres, the short side first.
std::string SizeName(int32_t width, int32_t length) {
  // Adding half a millimetre before the integer division rounds to the nearest millimetre: 1016
  // tenths gives (1016+5)/10 = 102 and 1524 gives 152, so the result is "102x152" either way
  // round.
  const int32_t a = (std::min(width, length) + kTenthsPerMillimetre / 2) / kTenthsPerMillimetre;
  const int32_t b = (std::max(width, length) + kTenthsPerMillimetre / 2) / kTenthsPerMillimetre;
  return std::to_string(a) + "x" + std::to_string(b);
}

}  // namespace

int16_t PaperTableIdForSize(int32_t width, int32_t length) {
  // Rows are numbered from 1 through kPaperRowCount, and the first row within tolerance in either
  // orientation wins.
  for (int row = 1; row <= kPaperRowCount; ++row) {
    const PaperRow* r = PaperTableRow(row);
    const bool same = Near(width, r->BuiltInShort) && Near(length, r->BuiltInLong);
    const bool turned = Near(width, r->BuiltInLong) && Near(length, r->BuiltInShort);
    if (same || turned) return r->DriverId;
  }
  return 0;
}

int16_t PaperIdForSize(int32_t width, int32_t length, std::string_view keyword, std::set<int32_t>& taken) {
  const int16_t tableId = PaperTableIdForSize(width, length);
  // The table id is used only if no earlier paper claimed it; insert both tests the id and claims
  // it.
  if (tableId != 0 && taken.insert(tableId).second) return tableId;
  const std::string size = SizeName(width, length);
  // The size's own hash is the same on every printer, unless it is taken.
  const uint32_t span = uint32_t(kLastHashedPaperId - kFirstHashedPaperId + 1);
  // The span is 32000 - 1000 + 1 = 31001 slots, so sizeId lies in 1000..32000.
  const int32_t sizeId = kFirstHashedPaperId + int32_t(Fnv1a(size) % span);
  // Only a size outside the table tries the plain size hash. A table size whose id was already
  // taken goes straight to the keyword hash, as does an unknown size whose slot is in use.
  if (tableId == 0 && taken.insert(sizeId).second) return int16_t(sizeId);
  // Adding the keyword, e.g. "102x152/photo", keeps a second paper of one size apart from the
  // first. The result is 0 if every id in the range is taken.
  return int16_t(HashedId(size + "/" + std::string(keyword), kFirstHashedPaperId, kLastHashedPaperId, taken));
}

int32_t HashedId(std::string_view keyword, int32_t first, int32_t last, std::set<int32_t>& taken) {
  const uint32_t span = uint32_t(last - first + 1);
  uint32_t slot = Fnv1a(keyword) % span;
  // Linear probing starts at hash mod span, steps by one and wraps, trying each slot once: with
  // first=1000, last=1002 and slot 2 it tries 1002, 1000, 1001. When all are taken it returns 0
  // and leaves `taken` unchanged.
  for (uint32_t tries = 0; tries < span; ++tries, slot = (slot + 1) % span) {
    const int32_t id = first + int32_t(slot);
    if (taken.insert(id).second) return id;
  }
  return 0;
}

int32_t FixedSourceId(std::string_view keyword) {
  return LookUp(keyword, std::begin(kSourceIds), std::end(kSourceIds));
}

// Any keyword containing "roll" in any case counts, such as "Roll-1" or "main-roll".
bool IsRollSource(std::string_view keyword) { return Lower(keyword).find("roll") != std::string::npos; }

int32_t FixedMediaTypeId(std::string_view keyword) {
  return LookUp(keyword, std::begin(kMediaTypeIds), std::end(kMediaTypeIds));
}

}  // namespace tl

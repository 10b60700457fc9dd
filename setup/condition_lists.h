#pragma once
// What the general conditions pages show: the words of each page, the choice
// lists of their list controls and the bounds table that says how each word
// is edited, read from the settings file whenever the pages open.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "files/settings_file.h"

namespace setup {

constexpr int kConditionWordCountAll = files::kParameterBoundsCount;  // 256
constexpr int kGeneralPageCount = 3;
// Control ids of word n: its field, its up-down and its label.
constexpr int kWordControlBase = 2000;
constexpr int kWordUpDownBase = 1900;
constexpr int kWordLabelBase = 1800;

// The words of general page 0, 1 or 2, in the order of filling, of the
// default reset, of printing and of the search.
std::span<const int> PageWords(int page);
// The position of the word in the page's list; -1 when it is not there.
int PageWordPosition(int page, int word);

// Choice list `list` (0 "No"/"Sí", 1 to 18 the lists of the conditions); empty
// for any other number.
std::span<const std::string_view> ChoiceList(int list);

// The bounds table as read from the settings file.
struct BoundsTable {
  std::array<std::uint8_t, files::kParameterBoundsCount * files::kParameterBoundsRecordSize> bytes{};
};
// Reads it from offset 0 of the settings file; false after the read message.
bool ReadBoundsTable(BoundsTable& table);
files::ParameterBounds BoundsOf(const BoundsTable& table, int word);

// Control kinds of a bounds record.
inline bool IsNumberKind(int kind) { return kind == files::kBoundsKindNumber; }
inline bool IsChoiceKind(int kind) { return kind >= 0 && kind <= files::kBoundsKindLastChoice; }

constexpr int kPlacingOrderList = 11;

}  // namespace setup

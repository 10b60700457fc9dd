#pragma once
// The text search shared by every window that searches its rows: the current
// search text (kept for the whole run), its options (byte 168 of the program
// preferences: bit 0 upward, bit 1 "Sensitivo", bit 2 "Ignorar acentos"), the
// pattern built from them and the test of text bytes against the pattern.
// Everything works on code page 1252 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

constexpr int kSearchTextMax = 30;
constexpr std::uint8_t kSearchUpward = 0x01;
constexpr std::uint8_t kSearchCaseSensitive = 0x02;
constexpr std::uint8_t kSearchIgnoreAccents = 0x04;

// The current search text (at most 30 bytes).
std::string& CurrentSearchText();
std::uint8_t SearchOptions();
void SetSearchOptions(std::uint8_t options);

// Two case rows (lower and upper case of each character; the character as
// typed in both with "Sensitivo") and two rows of accent ranges: a non-zero
// range r lets the codes r, r + 1, r + 2 (grave, acute, circumflex) match.
struct SearchPattern {
  int length = 0;
  std::array<std::array<std::uint8_t, 32>, 2> rows{};
  std::array<std::array<std::uint8_t, 32>, 2> accentRanges{};
};

// The pattern of the current search text and options.
SearchPattern BuildSearchPattern();
// Whether text byte c matches position i of the pattern.
bool SearchCharacterMatches(const SearchPattern& pattern, int i, std::uint8_t c);
// Whether the whole pattern matches the text at the offset.
bool SearchMatchesAt(const SearchPattern& pattern, std::string_view text, std::size_t offset);
// Whether the pattern matches anywhere in the text.
bool SearchFindsIn(const SearchPattern& pattern, std::string_view text);

}  // namespace services

/*
 * Builds a byte pattern from the current search text and options and tests text against it. The
 * options live in the program preferences, and case and accent handling are settled once, while
 * the pattern is built, so that matching only compares bytes. A pattern is a snapshot: after the
 * text or the options change it has to be built again. The upward option plays no part here; the
 * direction is left to the callers.
 */
#include "services/text_search.h"

#include <cassert>

#include "platform/text1252.h"
#include "services/program_preferences.h"

namespace services {
namespace {

// The vowels a search folds: the plain letter and the code of its grave
// form, which is followed by the acute and the circumflex forms.
struct FoldedVowel {
  std::uint8_t plain;
  std::uint8_t grave;
};
constexpr std::array<FoldedVowel, 10> kFoldedVowels = {{{'A', 0xC0},
                                                       {'E', 0xC8},
                                                       {'I', 0xCC},
                                                       {'O', 0xD2},
                                                       {'U', 0xD9},
                                                       {'a', 0xE0},
                                                       {'e', 0xE8},
                                                       {'i', 0xEC},
                                                       {'o', 0xF2},
                                                       {'u', 0xF9}}};

// The vowel whose plain form or grave, acute or circumflex form is c.
const FoldedVowel* VowelOf(std::uint8_t c) {
  for (const FoldedVowel& v : kFoldedVowels) {
    // The three accented forms have consecutive codes: for 'E' the codes 0xC8 to 0xCA match, and
    // 0xCB, the form with diaeresis, does not.
    if (c == v.plain || (c >= v.grave && c < v.grave + 3)) return &v;
  }
  return nullptr;
}

}  // namespace

std::string& CurrentSearchText() {
  static std::string text;
  return text;
}

std::uint8_t SearchOptions() { return pref::Byte(pref::kSearchOptions); }
void SetSearchOptions(std::uint8_t options) { pref::SetByte(pref::kSearchOptions, options); }

SearchPattern BuildSearchPattern() {
  const std::string& text = CurrentSearchText();
  // The pattern's rows have 32 places, so the text must stay within its limit for the writes below
  // to fit.
  assert(text.size() <= kSearchTextMax);
  const std::uint8_t options = SearchOptions();
  SearchPattern p;
  p.length = static_cast<int>(text.size());
  for (int i = 0; i < p.length; ++i) {
    const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    const bool sensitive = (options & kSearchCaseSensitive) != 0;
    p.rows[0][i] = sensitive ? c : platform::Lower1252(c);
    p.rows[1][i] = sensitive ? c : platform::Upper1252(c);
    if (!(options & kSearchIgnoreAccents)) continue;
    for (auto r = 0; r < 2; ++r) {
      // Looks at the rows after the case step, so each row folds its own case. A typed 0xE9
      // without case sensitivity becomes 'e' with range 0xE8 in row 0 and 'E' with range 0xC8 in
      // row 1; with it, both rows hold 'e' and 0xE8, and capitals do not match.
      if (const FoldedVowel* v = VowelOf(p.rows[r][i])) {
        p.rows[r][i] = v->plain;
        p.accentRanges[r][i] = v->grave;
      }
    }
  }
  return p;
}

bool SearchCharacterMatches(const SearchPattern& pattern, int i, std::uint8_t c) {
  if (c == pattern.rows[0][i] || c == pattern.rows[1][i]) return true;
  // The ranges are set only when accents are ignored.
  for (const auto& ranges : pattern.accentRanges) {
    const int r = ranges[i];
    // Zero means no range; without that test the bytes 0, 1 and 2 would match every position that
    // has none.
    if (r != 0 && r <= c && c < r + 3) return true;
  }
  return false;
}

bool SearchMatchesAt(const SearchPattern& pattern, std::string_view text, std::size_t offset) {
  // Adding the length to the offset, instead of subtracting it from the size, avoids an unsigned
  // wrap when the text is shorter than the pattern.
  if (offset + static_cast<std::size_t>(pattern.length) > text.size()) return false;
  for (int i = 0; i < pattern.length; ++i) {
    if (!SearchCharacterMatches(pattern, i, static_cast<std::uint8_t>(text[offset + i]))) return false;
  }
  return true;
}

bool SearchFindsIn(const SearchPattern& pattern, std::string_view text) {
  // A pattern of 3 in a text of 5 is tried at offsets 0, 1 and 2. An empty pattern matches at
  // offset 0, even in an empty text.
  for (std::size_t offset = 0; offset + static_cast<std::size_t>(pattern.length) <= text.size(); ++offset) {
    if (SearchMatchesAt(pattern, text, offset)) return true;
  }
  return false;
}

}  // namespace services

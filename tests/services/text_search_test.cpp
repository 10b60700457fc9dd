// The search pattern and its character test over code page 1252 bytes.
#include "services/text_search.h"

#include <gtest/gtest.h>

#include "services/shell_state.h"

namespace {

using services::kSearchCaseSensitive;
using services::kSearchIgnoreAccents;

// BuildSearchPattern takes no arguments: it works from the shared search text and options set
// here. The preferences are zeroed before the options are set, so nothing is left over from the
// case before.
bool Finds(const std::string& searched, std::uint8_t options, const std::string& text) {
  services::ShellState().preferences.fill(0);
  services::SetSearchOptions(options);
  services::CurrentSearchText() = searched;
  return services::SearchFindsIn(services::BuildSearchPattern(), text);
}

// The two options are independent: with both set, "PLASTICA" misses "Plástica" because the case
// differs, although the accent would fold. With neither, case is ignored but accents count.
// Folding works on both sides, so an accented search text finds the plain letter. "MUS" is found
// in the middle of a text, and "xyz" in the shorter "xy" must fail rather than match as far as it
// goes.
TEST(TextSearch, CaseAndAccentFolding) {
  struct Case {
    const char* searched;
    std::uint8_t options;
    const char* text;
    bool found;
  } cases[] = {
      {"PLASTICA", kSearchIgnoreAccents, "Pl\xE1stica", true},
      {"PLASTICA", 0, "Pl\xE1stica", false},
      {"PLASTICA", kSearchCaseSensitive | kSearchIgnoreAccents, "Pl\xE1stica", false},
      {"cion", kSearchIgnoreAccents, "Educaci\xF3n", true},
      {"cion", 0, "Educaci\xF3n", false},
      {"a", 0, "A", true},
      {"a", kSearchCaseSensitive, "A", false},
      {"a", kSearchIgnoreAccents, "\xE0", true},  // grave
      {"a", kSearchIgnoreAccents, "\xE1", true},  // acute
      {"a", kSearchIgnoreAccents, "\xE2", true},  // circumflex
      {"a", kSearchIgnoreAccents, "\xC1", true},  // upper-case acute
      {"a", kSearchIgnoreAccents, "\xE3", false}, // tilde is not folded
      {"\xE1", kSearchIgnoreAccents, "a", true},  // an accented search text folds too
      {"\xE1", 0, "a", false},
      {"u", kSearchIgnoreAccents, "ping\xFCino", false},  // no diaeresis either way
      {"\xFC", kSearchIgnoreAccents, "pinguino", false},
      {"n", kSearchIgnoreAccents, "\xF1", false},
      {"MUS", 0, "Educaci\xF3n musical", true},
      {"xyz", 0, "xy", false},
  };
  for (const Case& c : cases) {
    // The options go through int because a std::uint8_t would be printed as a character.
    EXPECT_EQ(Finds(c.searched, c.options, c.text), c.found) << c.searched << " in " << c.text << " options "
                                                            << int(c.options);
  }
}

}  // namespace

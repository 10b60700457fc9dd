#pragma once
// The texts of one element in the element lists and choosers, code page 1252
// as the model writes them.
#include <string>

namespace ui {

// The two columns of an element row: the abbreviation (or the name) and the
// 5-character level or type text.
struct ElementRowParts {
  std::string first;
  std::string level;
};

// The row texts of an element; names: the name in place of the abbreviation.
ElementRowParts ElementRowTexts(int kind, int element, bool names);
// The abbreviation of an element without its trailing blanks.
std::string ElementAbbreviation(int kind, int element);
// The text of an element cell of the blocks and units lists, UTF-8: the
// abbreviation of FormatCodeLevel without trailing blanks and, with levels,
// a tab and its level or type text (five characters from character 5).
std::string ElementCellText(int kind, int element, bool levels);
// The one-line description of an element.
std::string ElementShortDescription(int kind, int element);

}  // namespace ui

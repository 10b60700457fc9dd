/*
 * Turns the fixed-width texts the model writes into strings for list rows, cells and choosers. The
 * row, abbreviation and description functions keep code page 1252, while ElementCellText converts
 * to UTF-8. Each call fills a local buffer and returns its own copy, so nothing is shared between
 * calls.
 */
#include "ui/element_row_texts.h"

#include <algorithm>
#include <array>

#include "model/model.h"
#include "platform/text1252.h"

namespace ui {
namespace {

constexpr std::size_t kLevelTextLength = 5;
constexpr std::size_t kAbbreviationCharacters = 5;

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ElementCellText(int kind, int element, bool levels) {
  std::array<char, 16> text{};
  model::FormatCodeLevel(kind, element, text.data());
  const std::string full(text.data());
  std::string shown = platform::Utf8From1252(WithoutTrailingBlanks(full.substr(0, std::min(full.size(), kAbbreviationCharacters))));
  if (levels && full.size() > kAbbreviationCharacters) {
    shown += '\t' + platform::Utf8From1252(WithoutTrailingBlanks(full.substr(kAbbreviationCharacters, kLevelTextLength)));
  }
  return shown;
}

ElementRowParts ElementRowTexts(int kind, int element, bool names) {
  std::array<char, 41> text{};
  if (names) {
    model::FormatNameLevel(kind, element, text.data());
  } else {
    model::FormatCodeLevel(kind, element, text.data());
  }
  // The level or type text follows the abbreviation or the name at once
  // (the code text's two blanks after it are no part of it); a zero in a
  // stored field reads as a blank.
  const std::size_t firstLength = names ? model::kNameLength : model::kAbbreviationLength;
  // Taken by length and not up to the first zero, so a zero inside the name cannot cut off the
  // level text behind it.
  std::string all(text.data(), firstLength + kLevelTextLength);
  std::replace(all.begin(), all.end(), '\0', ' ');
  std::string first = all.substr(0, firstLength);
  // For an all-blank text the search gives npos, and adding 1 wraps to 0, so the whole text is
  // erased.
  first.erase(first.find_last_not_of(' ') + 1);
  return {first, all.substr(firstLength)};
}

std::string ElementAbbreviation(int kind, int element) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(reinterpret_cast<const char*>(a), model::kAbbreviationLength);
  // The explicit length 2 makes the zero byte part of the searched set; as a plain literal the set
  // would end at the blank.
  text.erase(text.find_last_not_of(" \0", std::string::npos, 2) + 1);
  return text;
}

std::string ElementShortDescription(int kind, int element) {
  std::array<char, 200> text{};
  model::DescribeElementShort(element, kind, text.data());
  return text.data();
}

}  // namespace ui

#include "ui/element_row_texts.h"

#include <array>

#include "model/model.h"

namespace ui {
namespace {

constexpr std::size_t kLevelTextLength = 5;

}  // namespace

ElementRowParts ElementRowTexts(int kind, int element, bool names) {
  std::array<char, 41> text{};
  if (names) {
    model::FormatNameLevel(kind, element, text.data());
  } else {
    model::FormatCodeLevel(kind, element, text.data());
  }
  const std::string all(text.data());
  if (all.size() < kLevelTextLength) return {all, std::string(kLevelTextLength, ' ')};
  std::string first = all.substr(0, all.size() - kLevelTextLength);
  first.erase(first.find_last_not_of(' ') + 1);
  return {first, all.substr(all.size() - kLevelTextLength)};
}

std::string ElementAbbreviation(int kind, int element) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(reinterpret_cast<const char*>(a), model::kAbbreviationLength);
  text.erase(text.find_last_not_of(" \0", std::string::npos, 2) + 1);
  return text;
}

std::string ElementShortDescription(int kind, int element) {
  std::array<char, 200> text{};
  model::DescribeElementShort(element, kind, text.data());
  return text.data();
}

}  // namespace ui

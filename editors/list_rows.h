#pragma once
// What the editors' owner-drawn list rows share: the element texts in
// UTF-8, blank padding to a column width, and the system colours a row is
// painted in (services::SetSystemColours).
#include <cstddef>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "ui/element_row_texts.h"

namespace editors {

constexpr int kWindowColours = 0;
constexpr int kHighlightColours = 1;

inline std::string AbbreviationText(int kind, int element) {
  return platform::Utf8From1252(ui::ElementAbbreviation(kind, element));
}

inline std::string ShortDescriptionText(int kind, int element) {
  char text[100] = {};
  model::DescribeElementShort(element, kind, text);
  return platform::Utf8From1252(text);
}

// The text with blanks added up to `width`; a longer text stays whole.
inline std::string PaddedText(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace editors

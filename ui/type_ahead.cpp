#include "ui/type_ahead.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"

namespace ui {
namespace {

// A code point of the basic plane as UTF-8.
std::string Utf8Of(int c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | ((c >> 12) & 0x0F)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

int NextElementByInitial(int kind, int currentPosition, int codePoint) {
  const int count = model::ElementCountOfKind(kind);
  if (count == 0 || codePoint <= ' ' || codePoint > 0xFFFF) return -1;
  const std::string letter = platform::Cp1252FromUtf8(Utf8Of(codePoint));
  if (letter.size() != 1) return -1;
  const unsigned char wanted = platform::Upper1252(static_cast<unsigned char>(letter[0]));
  for (int i = 1; i < count; ++i) {
    const int p = (std::max(currentPosition, 0) + i) % count;
    const std::uint8_t* abbreviation = model::Abbreviation(model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, p)));
    if (platform::Upper1252(abbreviation[0]) == wanted) return p;
  }
  return -1;
}

}  // namespace ui

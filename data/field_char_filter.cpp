// The characters a format edit takes: per day (or per lesson) a number of
// periods written "1".."9", "A" (10), "B" (11) ... up to the periods of the
// day and the edit's limit; "0" only where the limit allows empty days.
#include "data/field_char_filter.h"

#include <cctype>

#include "model/model.h"
#include "platform/message.h"

namespace data {
namespace {

bool FormatCharacterAccepted(int c, int limit) {
  if (c < ' ') return true;
  if (c == '0') return limit != kWeekFormatLimit;
  int value = 0;
  if (c >= '1' && c <= '9') {
    value = c - '0';
  } else if (c >= 'A' && c < 0x80) {
    value = 10 + c - 'A';
  } else {
    return false;
  }
  return value <= model::PeriodsPerDay() && value <= limit;
}

}  // namespace

platform::ControlKeyFilter FieldCharFilter(int limit) {
  return [limit](platform::Message& m) {
    if (m.id != platform::Msg::Char) return false;
    if (m.character >= 'a' && m.character <= 'z') m.character = std::toupper(m.character);
    return !FormatCharacterAccepted(m.character, limit);
  };
}

}  // namespace data

#include "model/records/minutes_text.h"

#include <cstdio>
#include <cstring>

namespace model {
namespace {

int FormatMinutes(int minutes, char* text, char hourPad) {
  if (minutes < 0) {
    std::memcpy(text, "-----", 6);
    return minutes;
  }
  if (minutes > 1440) minutes = 1440;
  const int hours = minutes / 60;
  text[0] = hours < 10 ? hourPad : static_cast<char>('0' + hours / 10);
  std::snprintf(text + 1, 5, "%d:%02d", hours % 10, minutes % 60);
  return minutes;
}

}  // namespace

int FormatMinutesBlank(int minutes, char* text) { return FormatMinutes(minutes, text, ' '); }
int FormatMinutesZero(int minutes, char* text) { return FormatMinutes(minutes, text, '0'); }

}  // namespace model

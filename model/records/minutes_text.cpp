/*
 * Formats minutes since midnight into a caller's buffer and builds the text of a period from the
 * parameter block's times and label. Both public formatters share one routine and differ in the
 * pad character.
 */
#include "model/records/minutes_text.h"

#include <cstdio>
#include <cstring>

#include "model/records/parameter_block.h"
#include "model/records/string_ids.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// The buffer needs six bytes, for the dashes as well as for a time.
int FormatMinutes(int minutes, char* text, char hourPad) {
  if (minutes < 0) {
    std::memcpy(text, "-----", 6);
    return minutes;
  }
  if (minutes > 1440) minutes = 1440;
  const int hours = minutes / 60;
  text[0] = hours < 10 ? hourPad : static_cast<char>('0' + hours / 10);
  // 605 minutes give '1' above and "0:05" here. The clamp to 1440 keeps the hours within two
  // digits.
  std::snprintf(text + 1, 5, "%d:%02d", hours % 10, minutes % 60);
  return minutes;
}

}  // namespace

int FormatMinutesBlank(int minutes, char* text) { return FormatMinutes(minutes, text, ' '); }
int FormatMinutesZero(int minutes, char* text) { return FormatMinutes(minutes, text, '0'); }

std::string FormatPeriodText(int period) {
  std::string text = services::LoadResString(kStrPeriod);
  if (period < 0 || period >= PeriodsPerDay()) return text;
  char start[8] = {};
  char end[8] = {};
  FormatMinutesBlank(ParameterWord(kPeriodStartOffset + 2 * period), start);
  FormatMinutesBlank(ParameterWord(kPeriodEndOffset + 2 * period), end);
  const char label = static_cast<char>(Parameters()[kPeriodLabelOffset + period]);
  return text + " " + std::to_string(period + 1) + "(" + label + "): " + start + "-" + end;
}

}  // namespace model

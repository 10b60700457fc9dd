/*
 * Builds the text that shows a period's number, label and times, and turns a typed time into
 * minutes. FormatPeriodTimes feeds both the fixed-width head and the question text; the head stays
 * in single-byte characters so that its places hold, and is converted to UTF-8 when it goes into a
 * message.
 */
#include "model/records/period_time_text.h"

#include <algorithm>
#include <cstdio>

#include "model/records/minutes_text.h"
#include "model/records/parameter_block.h"
#include "model/records/string_ids.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// The number at the start of text after blanks (0 when none); pos moves past it.
int LeadingNumber(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  int value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Growth stops at 10000, so a long run of digits cannot overflow the value, while the digits
    // are still skipped.
    if (value < 10000) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return value;
}

char PeriodLabel(int period) { return static_cast<char>(Parameters()[kPeriodLabelOffset + period]); }

}  // namespace

std::string FormatPeriodTimes(int period) {
  char start[8] = {};
  char end[8] = {};
  FormatMinutesBlank(ParameterWord(kPeriodStartOffset + 2 * period), start);
  FormatMinutesBlank(ParameterWord(kPeriodEndOffset + 2 * period), end);
  return std::string(start) + "-" + end;
}

std::string FormatPeriodLineHead(int period) {
  if (period < 0 || period >= kMaxPeriods) return std::string(16, ' ');
  char number[4] = {};
  // The remainder keeps the number to two places.
  std::snprintf(number, sizeof number, "%2d", (period + 1) % 100);
  return std::string(number) + "-" + PeriodLabel(period) + " " + FormatPeriodTimes(period);
}

std::string FormatPeriodNumberText(int period) {
  const std::string hour = services::LoadResString(kStrPeriod) + ": ";
  if (period < 0 || period >= kMaxPeriods) return hour;
  return hour + std::to_string(period + 1) + platform::Utf8From1252(std::string("(") + PeriodLabel(period) + "). " + FormatPeriodTimes(period));
}

std::string FormatPeriodTimeText(int period) {
  return services::LoadResString(kStrPeriod) + ": " + platform::Utf8From1252(FormatPeriodLineHead(period));
}

int ParseTimeTextToMinutes(std::string_view text) {
  std::size_t pos = 0;
  const int hours = std::min(LeadingNumber(text, pos), 24) * 60;
  // 24 hours alone gets here, as 23 * 60 is 1380; minutes typed after it are dropped, so "24:30"
  // gives 1440.
  if (hours > 1436) return 1440;
  while (pos < text.size() && ((text[pos] >= '0' && text[pos] <= '9') || text[pos] == ' ')) ++pos;
  if (pos >= text.size()) return hours;
  ++pos;
  // "8:75" gives 480 + 59 = 539, and "8:" gives 480.
  return hours + std::min(LeadingNumber(text, pos), 59);
}

}  // namespace model

#include "ui/cell_hover_text.h"

#include "model/model.h"
#include "model/records/timetable_types.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kStrDay = 518;
constexpr int kStrPeriod = 519;
constexpr int kStrFirstDay = 521;
constexpr int kStrFirstSet = 936;  // "IG1: " ... "IP3: "
constexpr int kStrTypeLabel = 902;      // "Tipo:"
constexpr int kPeriodTypes = 8;
constexpr int kStrBackground = 12510;
constexpr int kIncompatibleSets = 7;
constexpr std::size_t kBackgroundTextLimit = 400;
constexpr std::size_t kBackgroundWordLength = 6;

std::string Minutes(int minutes) {
  char text[8] = {};
  model::FormatMinutesBlank(minutes, text);
  return text;
}

// The labels of the periods of incompatible-hour set `set` in the period's
// row, separated by blanks; empty when the set holds none.
std::string IncompatibleSetText(int period, int set) {
  std::string text;
  for (int i = model::kPeriodClassStart[set]; i < model::kPeriodClassStart[set + 1]; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q < 0 || q >= model::PeriodsPerDay()) continue;
    if (!text.empty()) text += ' ';
    text += static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + q]);
  }
  return platform::Utf8From1252(text);
}

// The period's timetable types: "1" + i where type bit i is set, a blank
// where it is clear, eight characters.
std::string PaddedPeriodTypeDigits(int period) {
  const int types = model::PeriodTimetableTypes(period);
  std::string digits(kPeriodTypes, ' ');
  for (int i = 0; i < kPeriodTypes; ++i) {
    if ((types >> i & 1) != 0) digits[static_cast<std::size_t>(i)] = static_cast<char>('1' + i);
  }
  return digits;
}

}  // namespace

std::string CellDayPeriodText(int day, int period) {
  std::string text;
  if (day >= 0) text = services::LoadResString(kStrDay) + ": " + services::LoadResString(kStrFirstDay + day) + "\n";
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  text += services::LoadResString(kStrPeriod) + ": " + std::to_string(period + 1) + "(" +
          platform::Utf8From1252(std::string(1, label)) + "). " + Minutes(model::PeriodStartMinute(period)) + "-" +
          Minutes(model::PeriodEndMinute(period));
  return text;
}

std::string BuildCellHoverText(int day, int period, int backgroundSlot, int otherSlot) {
  std::string text = CellDayPeriodText(day, period);
  // The period's types are shown once the school uses timetable types.
  if (model::TimetableTypesInUse() != 0) text += " " + services::LoadResString(kStrTypeLabel) + PaddedPeriodTypeDigits(period);
  for (int set = 0; set < kIncompatibleSets; ++set) {
    const std::string list = IncompatibleSetText(period, set);
    if (!list.empty()) text += "\n" + services::LoadResString(kStrFirstSet + set) + list;
  }
  if (backgroundSlot >= 0 && backgroundSlot <= 64 && text.size() < kBackgroundTextLimit) {
    text += "\n" + services::LoadResString(kStrBackground).substr(0, kBackgroundWordLength) + std::to_string(backgroundSlot + 1);
    if (otherSlot != backgroundSlot && otherSlot >= 0) text += "(" + std::to_string(otherSlot + 1) + ")";
  }
  return text;
}

}  // namespace ui

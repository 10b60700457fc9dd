// Column headings and row labels of a printed timetable.
#include "print/timetable_labels.h"

#include <algorithm>
#include <cstddef>

#include "files/files.h"
#include "model/model.h"
#include "platform/text1252.h"

namespace print {
namespace {

constexpr int kHeadingTimeCellWidth = 4;
constexpr int kHeadingEndTimeCellWidth = 10;
constexpr int kRowLabelChars = 7;
constexpr const char* kRowLabelIndent = "    ";
constexpr int kPostLabelGroup = 4;
constexpr int kFirstPostByte = 216;
constexpr int kSecondPostByte = 217;
constexpr std::size_t kPostCodeChars = 5;
constexpr const char* kPostSeparator = ": ";

int PeriodStartMinutes(int period) { return model::ParameterWord(model::kPeriodStartOffset + 2 * period); }
int PeriodEndMinutes(int period) { return model::ParameterWord(model::kPeriodEndOffset + 2 * period); }
std::string PeriodLabelChar(int period) {
  return platform::Utf8From1252(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])));
}
std::string MinutesText(int minutes) {
  char text[8] = {};
  model::FormatMinutesBlank(minutes, text);
  return text;
}

std::string PostLabel(int slot) {
  const std::uint8_t* label = model::LabelAt(kPostLabelGroup, model::kPostLabelSlot + slot);
  // The first byte holds the length and the characters follow it, so the text needs no terminator.
  std::string text(reinterpret_cast<const char*>(label + 1), label[0]);
  // Only a text longer than five characters loses its first five; one of exactly five is kept
  // whole rather than becoming empty.
  if (text.size() > kPostCodeChars) text.erase(0, kPostCodeChars);
  return platform::Utf8From1252(text);
}

}  // namespace

std::string TimetableLabel(int entry) {
  const auto& labels = files::PrintLabels();
  if (entry < 0 || entry >= files::kPrintLabelCount) return {};
  const auto* label = labels.data() + static_cast<std::size_t>(entry) * files::kPrintLabelSize;
  // The search for the terminator stops one byte before the end of the entry, so an entry without
  // one cannot run into the next.
  std::string text(reinterpret_cast<const char*>(label),
                   static_cast<std::size_t>(std::find(label, label + files::kPrintLabelSize - 1, 0) - label));
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

std::string ColumnHeading(int dayOrPeriod, bool periodsInColumns, int cellWidth) {
  if (!periodsInColumns) return TimetableLabel(kLabelFirstDay + dayOrPeriod);
  // Widths up to 4 show the period's label character, 5 to 10 the start time, and from 11 on the
  // start and end times.
  if (cellWidth <= kHeadingTimeCellWidth) return PeriodLabelChar(dayOrPeriod);
  return PeriodTimesLabel(dayOrPeriod, cellWidth);
}

std::string PeriodTimesLabel(int period, int cellWidth) {
  const int start = PeriodStartMinutes(period);
  // A start of 0 or less counts as no time given, and the label character stands in whatever the
  // width.
  if (start <= 0) return PeriodLabelChar(period);
  std::string label = MinutesText(start);
  if (cellWidth > kHeadingEndTimeCellWidth) label += "-" + MinutesText(PeriodEndMinutes(period));
  return label;
}

std::array<std::string, 2> RowLabel(int row, bool periodsInColumns, bool relativeHours) {
  if (relativeHours) return {kRowLabelIndent + std::to_string(row + 1), ""};
  if (periodsInColumns) {
    // The cut is made in code page 1252, where a character is one byte; cutting the UTF-8 text
    // could split a letter with an accent.
    std::string day = platform::Cp1252FromUtf8(TimetableLabel(kLabelFirstDay + row)).substr(0, kRowLabelChars);
    return {platform::Utf8From1252(day), ""};
  }
  // A period without a start time gets its indented label character on the first line; otherwise
  // start and end fill the two lines.
  if (PeriodStartMinutes(row) <= 0) return {kRowLabelIndent + PeriodLabelChar(row), ""};
  return {MinutesText(PeriodStartMinutes(row)), MinutesText(PeriodEndMinutes(row))};
}

std::vector<std::string> TeacherPostLabels(int teacher) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  // The first post byte is used as a slot directly, so there is always at least one label. The
  // second is stored one higher, with 0 for none: a value of 3 means slot 2.
  std::vector<std::string> labels{PostLabel(record[kFirstPostByte])};
  if (record[kSecondPostByte] != 0) labels.push_back(PostLabel(record[kSecondPostByte] - 1));
  return labels;
}

std::vector<std::string> TeacherPostLines(int teacher) {
  std::vector<std::string> lines = TeacherPostLabels(teacher);
  // Taking the front relies on TeacherPostLabels never returning an empty list. Only the first
  // line carries the heading.
  lines.front() = TimetableLabel(kLabelPosition) + kPostSeparator + lines.front();
  return lines;
}

}  // namespace print

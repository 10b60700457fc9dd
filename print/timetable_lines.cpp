// Timetables and data lists printed as plain lines through the print services.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/print.h"
#include "print/timetable_labels.h"
#include "print/title_step.h"
#include "services/print_service.h"

namespace print {
namespace {

// Prints timetables and element lists as plain text, line after line. Both commands hand a body to
// PrintLineReport, which runs the title step, sets up the printer, opens the job, runs the body
// and then closes page, job and printer in that order. The bodies walk the elements of a kind by
// order position and stop at the first line that cannot be printed. A timetable's grid is rebuilt
// from the placed units for each element, so nothing is carried over from one element to the next.
constexpr int kStrFirstTitle = 6310;
constexpr int kStrDataTitle = 6328;
constexpr int kReportKind = 0;
constexpr int kTimetableListReportBit = 1;
constexpr int kCharsPerLine = 60;
constexpr int kLinesPerPage = 20;

// Trims the padding of a fixed-width record field before converting it, while one byte is still
// one character. In a field of nothing but spaces find_last_not_of gives npos, npos + 1 wraps to
// 0, and the whole text is erased.
std::string Field(const std::uint8_t* bytes, int length) {
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

std::string Abbreviation(int kind, int element) { return PrintedAbbreviation(kind, element); }
std::string Name(int kind, int element) { return PrintedName(kind, element); }

// Tells whether an entry of the unit names the element, and gives the subject of the first entry
// that does. subject is left untouched when the result is false. Groups take the default branch
// because an entry can hold several of them.
bool UnitNames(int unit, int kind, int element, int& subject) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    bool names = false;
    switch (kind) {
      case model::kSubjects: names = e.subject == element; break;
      case model::kRooms: names = e.room == element; break;
      case model::kTeachers: names = e.teacher == element; break;
      default:
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) { names = names || group == element; });
        break;
    }
    if (names && !found) {
      subject = e.subject;
      found = true;
    }
  });
  return found;
}

// One line per period: its label, then each day's subject or "-".
std::vector<std::string> TimetableLines(int kind, int element) {
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  // Cells lie day after day: with 6 periods a day, day 2 and period 3 (both from 0) use index 2 *
  // 6 + 3 = 15. When two placed units name the element in the same period, the higher unit number
  // stays.
  std::vector<std::string> cells(static_cast<std::size_t>(days * periods), "-");
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int placement = model::GetUnitPlacementWord(unit);
    if (!model::IsPlacedHeader(placement)) continue;
    const int day = model::DayOfPlacement(placement);
    const int period = model::PeriodOfPlacement(placement);
    int subject = 0;
    // A placement outside the current grid is dropped here, before it could index past the cells.
    if (day < days && period < periods && UnitNames(unit, kind, element, subject)) {
      cells[static_cast<std::size_t>(day * periods + period)] = Abbreviation(model::kSubjects, subject);
    }
  }
  std::vector<std::string> lines;
  std::string heading = "  ";
  for (int day = 0; day < days; ++day) {
    std::string name = TimetableLabel(kLabelFirstDay + day);
    // Short names are filled up to 7 bytes; longer ones are never cut.
    name.resize(std::max<std::size_t>(name.size(), 7), ' ');
    heading += " " + name;
  }
  lines.push_back(heading);
  for (int period = 0; period < periods; ++period) {
    std::string line = std::to_string(period + 1) + ":";
    for (int day = 0; day < days; ++day) {
      std::string cell = cells[static_cast<std::size_t>(day * periods + period)];
      cell.resize(std::max<std::size_t>(cell.size(), 7), ' ');
      line += " " + cell;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string PrintedAbbreviation(int kind, int element) {
  return Field(model::Abbreviation(model::ElementRecordAt(kind, element)), model::kAbbreviationLength);
}

std::string PrintedName(int kind, int element) {
  return Field(model::Name(model::ElementRecordAt(kind, element)), model::kNameLength);
}

void PrintLineReport(platform::WindowHandle owner, int titleId, const std::function<bool()>& body) {
  if (RunTitleStep(owner, titleId, kTimetableListReportBit) == 0) return;
  if (!services::SetUpPrinterFor(owner, kReportKind, kCharsPerLine, kLinesPerPage)) return;
  // The printer is released whether or not the job starts. The body's result is not looked at: a
  // body that stops early still has its page and job closed.
  if (services::StartPrintJob(owner, services::PrintEngine().title)) {
    body();
    services::EndPrintPage(1);
    services::EndPrintJob(owner);
  }
  services::ReleasePrinter();
}

void PrintTimetablesCommand(platform::WindowHandle owner, int kind) {
  PrintLineReport(owner, kStrFirstTitle + kind, [kind] {
    for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
      const int element = model::ElementAtOrderPosition(kind, position);
      // A non-zero result ends the whole listing, not just this element.
      if (services::PrintListingLine(Abbreviation(kind, element) + "  " + Name(kind, element), 0) != 0) return false;
      for (const std::string& line : TimetableLines(kind, element)) {
        if (services::PrintListingLine(line, 0) != 0) return false;
      }
      if (services::PrintListingLine("", 0) != 0) return false;
    }
    return true;
  });
}

void PrintDataListCommand(platform::WindowHandle owner, int kind) {
  PrintLineReport(owner, kStrDataTitle, [kind] {
    for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
      const int element = model::ElementAtOrderPosition(kind, position);
      std::string abbreviation = Abbreviation(kind, element);
      abbreviation.resize(std::max<std::size_t>(abbreviation.size(), 7), ' ');
      if (services::PrintListingLine(abbreviation + Name(kind, element), 0) != 0) return false;
    }
    return true;
  });
}

}  // namespace print

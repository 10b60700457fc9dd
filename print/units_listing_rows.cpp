// The rows of one element in the ruled listing of units: one row per unit
// together with the later units of its cluster that print the same; the
// other units of the cluster follow in rows of their own, under a dashed
// rule and on the same background.
#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "print/output_texts.h"
#include "print/units_listing.h"
#include "print/units_listing_page.h"
#include "print/units_listing_unit.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr std::uint8_t kRowNotListed = 0x02;
constexpr std::uint8_t kDeferred = 0x04;
constexpr std::uint8_t kNumberPending = 0x08;
constexpr int kClusterBit = 4;  // the closure marks below its own scratch bits
constexpr std::uint8_t kInCluster = 1 << kClusterBit;
constexpr int kMeetingTeacherLimit = 10;
constexpr int kUnitNumbersPerLine = 4;
constexpr int kBlockNumbersPerLine = 2;
constexpr int kRowCellChars = 5;
constexpr char kRowDayLetters[] = "LMXJVSD";
constexpr char kCut[] = "(...)";

std::uint8_t& Mark(int unit) { return ListedUnits().marks[static_cast<std::size_t>(unit)]; }
bool RowsOfBlocks() { return ListedUnits().listKind == kListingOfBlocks; }

std::string CellText(int kind, int element) {
  std::string text = GetElementAbbrevLevelCut(kind, element, kRowCellChars);
  TrimTrailingBlanks(text);
  return text;
}

// " *[M H:3]", " *[M H:3(c)]" or " *[M  9:00-10:00]" (code page 1252).
std::string PlacementSuffix(int unit) {
  const int placement = model::PlacementOfHeader(model::GetUnitPlacementWord(unit));
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  std::string text = std::string(" *[") + kRowDayLetters[day % 7] + " ";
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  if (start != 0) {
    char from[8] = {};
    char to[8] = {};
    model::FormatMinutesBlank(start, from);
    model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), to);
    text += std::string(from) + "-" + to;
  } else {
    text += "H:" + std::to_string(period + 1);
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
    if (label != model::DefaultPeriodLabel(period)) text += std::string("(") + label + ")";
  }
  return text + "]";
}

// The numbers of a row: the units in ascending order, four to a line, or
// the distinct generating blocks of the units in unit order, two to a line.
std::vector<std::string> NumberLines(std::vector<int> units) {
  std::sort(units.begin(), units.end());
  std::vector<int> numbers;
  for (int u : units) {
    const int n = RowsOfBlocks() ? model::GeneratingBlockOf(u) : u;
    if (!RowsOfBlocks() || std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  }
  const std::size_t perLine = RowsOfBlocks() ? kBlockNumbersPerLine : kUnitNumbersPerLine;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i % perLine == 0) lines.emplace_back();
    if (i % perLine != 0) lines.back() += "-";
    lines.back() += std::to_string(numbers[i]);
  }
  return lines;
}

// One row as it is printed.
class UnitRow {
 public:
  UnitRow(int kind, int element, int unit) : kind_(kind), element_(element), unit_(unit) {}

  // Gathers the row's units; the units left to print go down by them.
  void Gather(int& left) {
    const int units = model::UnitCount();
    Mark(unit_) |= kRowNotListed | kNumberPending;
    --left;
    units_.push_back(unit_);
    placement_ = ShowsListedPlacement(unit_);
    model::MarkLinkedUnitsClosure(unit_, ListedUnits().marks.data(), kClusterBit);
    for (int l = unit_ + 1; l <= units; ++l) {
      if ((Mark(l) & (kInCluster | kRowNotListed)) != kInCluster) continue;
      if (!placement_ && SameListedContent(unit_, l)) {
        Mark(l) |= kRowNotListed | kNumberPending;
        --left;
        units_.push_back(l);
      } else {
        Mark(l) |= kDeferred;
      }
    }
    numbers_ = NumberLines(units_);
  }

  // Prints the row's lines; kStopListing when the job must stop.
  int Print() {
    const UnitLineCounts counts = CountUnitLines(unit_);
    totalLines_ = counts.lines;
    const bool limited = (ListedUnits().options & kListLimitMeetings) != 0 && counts.teachers > kMeetingTeacherLimit &&
                         model::CountMeetingEntries(unit_, model::kCountMeetings) != 0;
    if (AdvanceListLine(kFrameLine) == kStopListing) return kStopListing;
    DrawListingCell(kColCounts, std::to_string(counts.teachers) + "/" + std::to_string(counts.groups) + "/" +
                                    std::to_string(counts.rooms));
    DrawListingCell(kColHours, std::to_string(units_.size()));
    DrawNextNumberLine();
    int printed = 0;
    for (const ListedEntry& entry : model_.entries) {
      if (!EntryHasLines(entry)) continue;
      if (PrintEntryLines(entry) == kStopListing) return kStopListing;
      ++printed;
      if (linesUsed_ >= totalLines_) continue;
      if (AdvanceListLine(kNextLine) == kStopListing) return kStopListing;
      DrawNextNumberLine();
      if (limited && printed == kMeetingTeacherLimit) {
        DrawListingCell(kColSubject, kCut);
        return 0;
      }
    }
    while (nextNumber_ < numbers_.size()) {
      if (AdvanceListLine(kNextLine) == kStopListing) return kStopListing;
      DrawNextNumberLine();
    }
    return 0;
  }

  void Read() { model_ = ReadListedUnit(unit_); }

 private:
  void DrawNextNumberLine() {
    if (nextNumber_ >= numbers_.size()) return;
    const std::string& line = numbers_[nextNumber_++];
    DrawListingCell(kColNumbers, line);
    if (placement_) DrawListingCell(kColNumbers, PlacementSuffix(unit_), true, static_cast<int>(line.size()));
  }

  static std::string GroupLine(const std::vector<int>& groups, int line) {
    const std::size_t first = static_cast<std::size_t>(line * GroupsPerLine());
    std::string text;
    for (std::size_t i = first; i < groups.size() && i < first + static_cast<std::size_t>(GroupsPerLine()); ++i) {
      if (!text.empty()) text += "-";
      text += CellText(model::kGroups, groups[i]);
    }
    return text;
  }

  int PrintEntryLines(const ListedEntry& e) {
    DrawListingCell(kColSubject, CellText(model::kSubjects, e.subject));
    if (ShownElement(model::kTeachers, e.teacher)) {
      DrawListingCell(kColTeacher, CellText(model::kTeachers, e.teacher), kind_ == model::kTeachers && e.teacher == element_);
    }
    DrawListingCell(kColGroups, GroupLine(e.shownGroups, 0));
    if (ShownElement(model::kRooms, e.room)) {
      DrawListingCell(kColRoom, CellText(model::kRooms, e.room), kind_ == model::kRooms && e.room == element_);
    }
    const int groupLines = GroupLinesOf(static_cast<int>(e.shownGroups.size()));
    for (int line = 1; line < groupLines; ++line) {
      if (AdvanceListLine(kNextLine) == kStopListing) return kStopListing;
      DrawNextNumberLine();
      DrawListingCell(kColGroups, GroupLine(e.shownGroups, line));
    }
    linesUsed_ += std::max(groupLines, 1);
    return 0;
  }

  int kind_;
  int element_;
  int unit_;
  bool placement_ = false;
  std::vector<int> units_;
  std::vector<std::string> numbers_;
  std::size_t nextNumber_ = 0;
  ListedUnit model_;
  int totalLines_ = 0;
  int linesUsed_ = 0;
};

bool DeferredLeft() {
  const auto& marks = ListedUnits().marks;
  return std::any_of(marks.begin(), marks.end(), [](std::uint8_t m) { return (m & (kDeferred | kRowNotListed)) == kDeferred; });
}

// The next row's unit: the first deferred unit after `current` (or, when
// none lies after it, the first anywhere) while deferred units wait; else
// the first unit not yet printed.
int NextRowUnit(int current, bool deferred) {
  const int units = static_cast<int>(ListedUnits().marks.size()) - 1;
  const std::uint8_t want = deferred ? kDeferred : 0;
  const std::uint8_t mask = deferred ? (kDeferred | kRowNotListed) : kRowNotListed;
  for (int pass = 0; pass < 2; ++pass) {
    for (int u = pass == 0 && deferred ? current + 1 : 1; u <= units; ++u) {
      if ((Mark(u) & mask) == want) return u;
    }
  }
  return 0;
}

}  // namespace

int PrintElementUnitRows(int kind, int element) {
  const int count = MarkUnitsOfElement(kind, element);
  int left = count;
  int current = 0;
  bool deferred = false;
  while (left > 0) {
    const int unit = NextRowUnit(current, deferred);
    if (unit == 0) break;
    if (!deferred) ++ListRowCounter();
    current = unit;
    UnitRow row(kind, element, unit);
    row.Read();
    row.Gather(left);
    if (row.Print() == kStopListing) return kStopListing;
    deferred = DeferredLeft();
    if (AdvanceListLine(left > 0 ? kNextLineUnframed : kDownOneLine) == kStopListing) return kStopListing;
    DrawListingRule(deferred ? ListDashedPen() : services::PrintEngine().pen);
  }
  return count;
}

}  // namespace print

// Which units form each row of an element's listing, and the texts of a
// row that the printed and the HTML listing share.
#include "print/units_listing_row_plan.h"

#include <algorithm>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "print/output_texts.h"

namespace print {
namespace {

constexpr std::uint8_t kRowNotListed = 0x02;
constexpr std::uint8_t kDeferred = 0x04;
constexpr std::uint8_t kNumberPending = 0x08;
constexpr int kClusterBit = 4;  // the closure marks below its own scratch bits
constexpr std::uint8_t kInCluster = 1 << kClusterBit;
constexpr int kUnitNumbersPerLine = 4;
constexpr int kBlockNumbersPerLine = 2;
constexpr int kRowCellChars = 5;
constexpr char kRowDayLetters[] = "LMXJVSD";

std::uint8_t& Mark(int unit) { return ListedUnits().marks[static_cast<std::size_t>(unit)]; }
bool RowsOfBlocks() { return ListedUnits().listKind == kListingOfBlocks; }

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

// Gathers the row's units; the units left to list go down by them.
void GatherRow(ListingRow& row, int& left) {
  const int units = model::UnitCount();
  Mark(row.unit) |= kRowNotListed | kNumberPending;
  --left;
  row.units.push_back(row.unit);
  row.placement = ShowsListedPlacement(row.unit);
  model::MarkLinkedUnitsClosure(row.unit, ListedUnits().marks.data(), kClusterBit);
  for (int l = row.unit + 1; l <= units; ++l) {
    if ((Mark(l) & (kInCluster | kRowNotListed)) != kInCluster) continue;
    if (!row.placement && SameListedContent(row.unit, l)) {
      Mark(l) |= kRowNotListed | kNumberPending;
      --left;
      row.units.push_back(l);
    } else {
      Mark(l) |= kDeferred;
    }
  }
  row.numbers = NumberLines(row.units);
}

bool DeferredLeft() {
  const auto& marks = ListedUnits().marks;
  return std::any_of(marks.begin(), marks.end(), [](std::uint8_t m) { return (m & (kDeferred | kRowNotListed)) == kDeferred; });
}

// The next row's unit: the first deferred unit after `current` (or, when
// none lies after it, the first anywhere) while deferred units wait; else
// the first unit not yet listed.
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

int ForEachListingRow(int kind, int element, const std::function<int(const ListingRow&)>& visit) {
  const int count = MarkUnitsOfElement(kind, element);
  int left = count;
  int current = 0;
  bool deferred = false;
  while (left > 0) {
    const int unit = NextRowUnit(current, deferred);
    if (unit == 0) break;
    ListingRow row;
    row.unit = unit;
    row.newBackground = !deferred;
    current = unit;
    row.content = ReadListedUnit(unit);
    GatherRow(row, left);
    row.counts = CountUnitLines(unit);
    row.limited = (ListedUnits().options & kListLimitMeetings) != 0 && row.counts.teachers > kMeetingTeacherLimit &&
                  model::CountMeetingEntries(unit, model::kCountMeetings) != 0;
    deferred = DeferredLeft();
    row.unitsLeft = left > 0;
    row.clusterFollows = deferred;
    if (visit(row) == kStopListing) return kStopListing;
  }
  return count;
}

std::string ListingCellText(int kind, int element) {
  std::string text = GetElementAbbrevLevelCut(kind, element, kRowCellChars);
  TrimTrailingBlanks(text);
  return text;
}

std::string ListingPlacementText(int unit) {
  const int placement = model::PlacementOfHeader(model::GetUnitPlacementWord(unit));
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  std::string text = std::string("*[") + kRowDayLetters[day % 7] + " ";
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

std::string ListingGroupLine(const std::vector<int>& groups, int line) { return ListingGroupLine(groups, line, GroupsPerLine()); }

std::string ListingGroupLine(const std::vector<int>& groups, int line, int perLine) {
  const std::size_t first = static_cast<std::size_t>(line * perLine);
  std::string text;
  for (std::size_t i = first; i < groups.size() && i < first + static_cast<std::size_t>(perLine); ++i) {
    if (!text.empty()) text += "-";
    text += ListingCellText(model::kGroups, groups[i]);
  }
  return text;
}

}  // namespace print

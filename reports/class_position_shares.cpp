#include "reports/class_position_shares.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/lists/free_half_days.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace reports {
namespace {

constexpr int kFreeMorning = 1;
constexpr int kFreeAfternoon = 2;
constexpr int kHalfDayBits = 7;
constexpr std::uint8_t kAfternoonLeftFree = 0x80;
constexpr int kAfternoonGroupKind = 2;
constexpr int kTallies = 3;  // 0 classes of the other groups, 1 their morning classes, 2 of afternoon groups

// The half-day map: for group g, byte g holds its FindFreeHalfDays bits;
// bit 7 of the byte of an afternoon cell: a full group leaves it free.
using HalfDayMap = std::vector<std::uint8_t>;
// The class tallies of every teacher, counted in 16 bits so that no count
// of teachers sharing a tally wraps.
using TeacherTallies = std::array<std::vector<std::uint16_t>, kTallies>;

bool IsAfternoonPeriod(int period) {
  const model::DerivedDayTables& t = model::DayTables();
  return t.dayHalfCount == 2 && period >= t.firstAfternoonPeriod - 1;
}

const std::uint8_t* GroupGrid(int group) { return model::AvailabilityGrid(model::GroupRecord(group)); }

// A group that takes part in a class at the cell: real (not fictitious), and
// a multiple group only where it has a count.
bool IsClassGroupAt(int group, int day, int period) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return false;
  if (model::IsFictitiousElement(model::kGroups, group) != 0) return false;
  return model::IsMultipleGroup(group) == 0 || model::GetGroupCellCount(group, day, period) > 0;
}

bool EntryNamesRealGroup(model::ConstWords entry) {
  bool found = false;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
    found = found || (g >= 0 && g < model::ElementCountOfKind(model::kGroups) && model::IsFictitiousElement(model::kGroups, g) == 0);
  });
  return found;
}

HalfDayMap MarkHalfDayMap() {
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int periods = model::PeriodsPerDay();
  // Sized for both uses: a school may have more groups than cells.
  HalfDayMap map(static_cast<std::size_t>(std::max(model::CellsPerWeek(), groups)), 0);
  const model::DerivedDayTables& days = model::DayTables();
  for (int g = 0; g < groups; ++g) {
    if (model::IsFictitiousElement(model::kGroups, g) != 0) continue;
    const int bits = model::FindFreeHalfDays(model::kGroups, g);
    map[static_cast<std::size_t>(g)] |= static_cast<std::uint8_t>(bits & kHalfDayBits);
    if (model::IsMultipleGroup(g) != 0 || bits != (kFreeMorning | kFreeAfternoon)) continue;
    const std::uint8_t* grid = GroupGrid(g);
    const int free = (days.periodSetFlags & 3) != 0 ? model::CountGridFreeCellsWithOptions(grid, model::kGroups, g, nullptr)
                                                    : model::CountFreeCells(grid, nullptr);
    model::ElementTotals totals{};
    model::CountElementTotals(model::kGroups, g, &totals, 0, nullptr);
    if (totals.values[0] < free) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      for (int p = 0; p < periods; ++p) {
        if (IsAfternoonPeriod(p) && model::GetGridMark(grid, d, p) == model::kMarkBlank) {
          map[static_cast<std::size_t>(d * periods + p)] |= kAfternoonLeftFree;
        }
      }
    }
  }
  return map;
}

struct Position {
  int extreme = -1;  // 1 extreme, 0 central, -1 no group
  int kind = 0;      // 0, or 2 for a class of an afternoon group
};

// From the entry `from` on: the position of the class for the first entry
// that has a group taking part in it.
Position ClassifyClassPosition(const std::vector<model::ConstWords>& entries, std::size_t from, int day, int period,
                               const HalfDayMap& map) {
  Position result;
  const std::size_t cell = static_cast<std::size_t>(day * model::PeriodsPerDay() + period);
  const bool afternoon = IsAfternoonPeriod(period);
  for (std::size_t i = from; i < entries.size(); ++i) {
    bool found = false;
    bool extreme = false;
    model::ForEachGroupOfEntry(entries[i], [&](model::ConstWords, int g) {
      if (extreme || !IsClassGroupAt(g, day, period)) return;
      found = true;
      if (afternoon) {
        const bool morningFree = (map[static_cast<std::size_t>(g)] & kHalfDayBits) != kFreeAfternoon;
        if (morningFree && (map[cell] & kAfternoonLeftFree) != 0) return;
        result.kind = kAfternoonGroupKind;
      }
      extreme = IsExtremePeriodOfGroup(g, day, period) != 0;
    });
    if (extreme) {
      result.extreme = 1;
      return result;
    }
    if (found) {
      result.extreme = 0;
      return result;
    }
  }
  return result;
}

// The unit's cell when it is placed with a group that takes part in it.
bool PlacedWithGroup(int unit, int& day, int& period) {
  if (model::IsUnitInvalid(unit)) return false;
  const int placement = model::GetUnitPlacementWord(unit);
  if (!model::IsPlacedHeader(placement)) return false;
  day = model::DayOfPlacement(placement);
  period = model::PeriodOfPlacement(placement) & 0x3F;
  bool found = false;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) { found = found || IsClassGroupAt(g, day, period); });
  return found;
}

void AddUnit(PreferencesReportBlock& block, TeacherTallies& tallies, int unit, const HalfDayMap& map) {
  int day = 0;
  int period = 0;
  if (!PlacedWithGroup(unit, day, period)) return;
  std::vector<model::ConstWords> entries;
  std::vector<int> teachers;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    entries.push_back(e);
    teachers.push_back(u.teacher);
  });
  const int teacherCount = model::ElementCountOfKind(model::kTeachers);
  bool classify = true;
  Position position;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (classify) {
      classify = false;
      position = ClassifyClassPosition(entries, i, day, period, map);
    }
    const int t = teachers[i];
    if (position.extreme >= 0 && t > 0 && t < teacherCount && model::IsFictitiousElement(model::kTeachers, t) == 0) {
      auto tally = [&](int k) { ++tallies[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)]; };
      if (position.kind == kAfternoonGroupKind) {
        block[static_cast<std::size_t>(kSlotShares + 4 + position.extreme)]++;
        tally(2);
      } else if (IsAfternoonPeriod(period)) {
        block[kSlotShares + 1]++;
        tally(0);
      } else {
        block[kSlotShares]++;
        tally(0);
        block[static_cast<std::size_t>(kSlotShares + 2 + position.extreme)]++;
        tally(1);
      }
    }
    if (EntryNamesRealGroup(entries[i])) classify = true;
  }
}

// The four most frequent tallies of one view (value 0 left out): a higher
// frequency first, the smaller value first among equal frequencies.
void StoreFrequentTallies(PreferencesReportBlock& block, const std::vector<std::uint16_t>& tally, int q) {
  const int cells = model::CellsPerWeek();
  std::vector<std::uint16_t> frequency(static_cast<std::size_t>(std::max(cells, 1)), 0);
  for (std::size_t t = 1; t < tally.size(); ++t) {
    if (tally[t] < frequency.size()) ++frequency[tally[t]];
  }
  struct Place {
    int frequency = 0;
    int value = -1;
  };
  std::array<Place, 4> places{};
  for (int v = 1; v < cells; ++v) {
    const int f = frequency[static_cast<std::size_t>(v)];
    const auto at = std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.value < 0 || p.frequency < f; });
    if (at == places.end()) continue;
    std::move_backward(at, places.end() - 1, places.end());
    *at = Place{f, v};
  }
  for (std::size_t k = 0; k < places.size(); ++k) {
    const std::size_t slot = static_cast<std::size_t>(kSlotFrequentTallies + 8 * q) + 2 * k;
    block[slot] = static_cast<std::int16_t>(places[k].frequency);
    block[slot + 1] = static_cast<std::int16_t>(places[k].value);
  }
}

}  // namespace

int IsExtremePeriodOfGroup(int group, int day, int period) {
  const model::DerivedDayTables& t = model::DayTables();
  const int half = IsAfternoonPeriod(period) ? 1 : 0;
  const int first = t.dayHalfRanges[static_cast<std::size_t>(2 * half)];
  const int last = t.dayHalfRanges[static_cast<std::size_t>(2 * half + 1)];
  const std::uint8_t* grid = GroupGrid(group);
  auto allNo = [&](int from, int to) {
    for (int p = from; p <= to; ++p) {
      if (model::GetGridMark(grid, day, p) != model::kMarkNo) return false;
    }
    return true;
  };
  return allNo(period + 1, last) || allNo(first, period - 1) ? 1 : 0;
}

void AddClassPositionShares(PreferencesReportBlock& block) {
  const HalfDayMap map = MarkHalfDayMap();
  TeacherTallies tallies;
  for (auto& t : tallies) t.assign(static_cast<std::size_t>(std::max(model::ElementCountOfKind(model::kTeachers), 1)), 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) AddUnit(block, tallies, unit, map);
  for (int q = 0; q < kTallies; ++q) StoreFrequentTallies(block, tallies[static_cast<std::size_t>(q)], q);
}

}  // namespace reports

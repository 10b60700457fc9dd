/*
 * Turns one element's units into the small tables a day-format check works on: the group a unit
 * stands for, how many units must share a day, the cells open to a class, and the half of the day
 * in which a group is free. BuildFormatRecord reads the kUnitNamesElement marks in the scratch
 * bytes, so they must be set before the call, and it leaves kUnitInRecord marks there for later
 * calls. Its parts come out in the order of the relations; SortPartsDescending is a separate step.
 */
#include "runs/format_records.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "generator/chain_walk.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace runs {
namespace {

bool EntryNamesElement(model::ConstWords entry, const model::UnpackedUnitEntry& e, int kind, int element) {
  if (kind == model::kRooms) return e.room == element;
  if (kind == model::kTeachers) return e.teacher == element;
  bool named = false;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { named = named || g == element; });
  return named;
}

// The unit's relation words (incompatible units, bit 15 a split relation).
std::vector<int> RelationWordsOf(int unit) {
  std::vector<int> words;
  const model::ConstWords at = model::GetUnitRelationWords(unit);
  const int count = model::CountUnitRelations(unit);
  for (int i = 0; i < count; ++i) words.push_back(model::WordAt(at, 1 + i));
  return words;
}

// Keeps one chain from becoming two parts. If a unit is incompatible with B and C, and those two
// share a chain, only the first one met is listed.
bool SharesChainWithListed(int unit, const std::vector<int>& listed) {
  return std::any_of(listed.begin(), listed.end(),
                     [unit](int other) { return other == unit || model::AreUnitsInSameChain(other, unit) != 0; });
}

}  // namespace

// The two facts are gathered over the whole unit, so the group may come from a different entry
// than the one that names the element.
int RepresentativeGroupOfUnit(int unit, int kind, int element) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return -1;
  bool named = false;
  int group = kNoGroupOfUnit;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    named = named || EntryNamesElement(entry, e, kind, element);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (model::IsMultipleGroup(g) != 0) return;
      // A fictitious group gives way to any later group that is not multiple.
      if (group == kNoGroupOfUnit || model::IsFictitiousElement(model::kGroups, group) != 0) group = g;
    });
  });
  return named ? group : -1;
}

// The unit is counted without a look at its own kUnitNamesElement bit, so it must be one of the
// element's. A chain with two such units, and incompatible chains with none and one, give parts 2,
// 1 and the total 3. The total is only returned; byte 7 stays 0. After -1 the marks and parts set
// so far remain.
int BuildFormatRecord(int unit, FormatScratch& scratch, FormatRecord& record) {
  record.fill(0);
  std::vector<int> listed{unit};
  int total = 1;
  scratch[unit] |= kUnitInRecord;
  generator::ForEachChainUnit(unit, [&](int member) {
    if (member == unit) return;
    scratch[member] |= kUnitInRecord;
    if ((scratch[member] & kUnitNamesElement) != 0) ++total;
  });
  record[0] = static_cast<std::uint8_t>(total);
  if ((model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunSplitInChain) != 0) return total;
  const int days = model::DayCount();
  int part = 1;
  bool tooMany = false;
  generator::ForEachChainUnit(unit, [&](int member) {
    // The return at the day limit ends the walk of one member only, so the flag gives the members
    // after it an empty list.
    for (const int word : tooMany ? std::vector<int>{} : RelationWordsOf(member)) {
      if ((word & model::kSplitRelation) != 0) continue;
      const int related = word & 0x7FFF;
      if (!model::IsValidUnit(related) || SharesChainWithListed(related, listed)) continue;
      listed.push_back(related);
      generator::ForEachChainUnit(related, [&](int other) {
        if ((scratch[other] & kUnitInRecord) != 0) return;
        scratch[other] |= kUnitInRecord;
        if ((scratch[other] & kUnitNamesElement) == 0 || part >= kFormatTotalByte) return;
        ++record[static_cast<std::size_t>(part)];
        ++total;
      });
      // A chain without units of the element leaves no gap among the parts, though it still takes
      // a place in listed.
      if (part < kFormatTotalByte && record[static_cast<std::size_t>(part)] != 0) ++part;
      // The unit itself is in listed too: on five days four incompatible chains pass and a fifth
      // makes six entries.
      if (static_cast<int>(listed.size()) > days) {
        tooMany = true;
        return;
      }
    }
  });
  return tooMany ? -1 : total;
}

// Cells are set and never cleared, so calls for several groups on one grid add up to the union of
// their cells.
void MarkClassCellsOfGroup(int group, ClassDayGrid& grid) {
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const bool ownRow = group >= 0 && group < model::ElementCountOfKind(model::kGroups);
  const std::int16_t* row = ownRow ? model::GetElementTimetableRow(model::kGroups, group) : nullptr;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) {
      const bool usable = ownRow ? row[d * periods + p] >= 0 : model::CellTableEntry(d, p) >= 0;
      if (usable) grid[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)] = 1;
    }
  }
}

void SortPartsDescending(FormatRecord& record) {
  // The limit of seven keeps the total in byte 7 out of the sort.
  const int days = std::clamp(model::DayCount(), 0, kFormatTotalByte);
  std::sort(record.begin(), record.begin() + days, std::greater<>());
}

int ClassifyGroupsByHalfDay(std::vector<std::uint8_t>& classes) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  // Made zero-based to compare with p: a first afternoon period of 5 gives 4, so periods 0 to 3
  // are morning.
  const int firstAfternoon = model::DayTables().firstAfternoonPeriod - 1;
  classes.assign(static_cast<std::size_t>(groups + 1), 0);
  int all = 0;
  for (int g = 0; g < groups; ++g) {
    int halves = 0;
    const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, g));
    for (int d = 0; d < days; ++d) {
      for (int p = 0; p < periods; ++p) {
        if (model::GetGridMark(grid, d, p) == model::kMarkBlank) halves |= p < firstAfternoon ? 1 : 2;
      }
    }
    std::uint8_t c = kUnclassedGroups;
    // halves is a bit set, 1 morning and 2 afternoon. Both together make 3, which is stored as 4
    // so that the OR over the groups can tell such a group from a morning group beside an
    // afternoon one.
    if (model::IsMultipleGroup(g) == 0 && halves != 0) {
      c = halves == 1 ? kMorningGroups : halves == 2 ? kAfternoonGroups : kBothHalvesGroups;
    }
    classes[static_cast<std::size_t>(g)] = c;
    all |= c;
  }
  classes[static_cast<std::size_t>(groups)] = static_cast<std::uint8_t>(all);
  return all;
}

}  // namespace runs

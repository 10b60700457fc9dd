// The unit criteria on cells: where a unit is placed, or where it could be
// (its free cells, those where none of its elements has a mark).
#include <string>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_cell_check.h"
#include "model/lists/unit_cell_mask.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/cell_grids.h"
#include "model/records/condition_access.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/hour_type_masks.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_groups.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria_table.h"
#include "model/working/alternation.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kHourTypeMaskBits = 8;
constexpr int kNoHourTypeNotice = 4883;  // "Hay horas sin tipo de hora, que se ignorarán"
constexpr int kSelectedCellBit = 0x08;
constexpr int kMarkBitsOfCell = 3;
constexpr int kDaySpreadLetterMode = 0;

bool PeriodIsRecess(int period) {
  // The range is checked before the label byte is read; a period outside it counts as no recess.
  return period >= 0 && period < kMaxPeriods && Parameters()[kPeriodLabel2Offset + period] == '-';
}

// The table counts periods from 1 and the argument from 0: with a first afternoon period of 6,
// period 5 is already afternoon.
bool IsAfternoonPeriod(int period) { return period >= DayTables().firstAfternoonPeriod - 1; }

bool HasAfternoon() { return DayTables().dayHalfCount > 1; }

int PlacementOf(int unit) { return GetUnitPlacementWord(unit); }

// Calls visit(period) for every free cell of the unit.
template <typename Visit>
void ForEachFreeCell(int unit, Visit visit) {
  const std::vector<std::uint8_t> free = UnitFreeCells(unit);
  const int periods = PeriodsPerDay();
  for (std::size_t cell = 0; cell < free.size(); ++cell) {
    // Cells run day by day, so the remainder is the period: with 7 periods, cell 16 is period 2 of
    // day 2. A period is visited once for each day on which it is free, so visitors must bear
    // repeats. With no periods the list is empty and the division is not reached.
    if (free[cell] != 0) visit(static_cast<int>(cell) % periods);
  }
}

int CountBits(int v) {
  int n = 0;
  // Each step clears the lowest set bit, so the loop runs once per set bit: twice for binary 1100.
  for (; v != 0; v &= v - 1) ++n;
  return n;
}

}  // namespace

std::vector<std::uint8_t> UnitFreeCells(int unit) {
  const int periods = PeriodsPerDay();
  const int cells = DayCount() * periods;
  // The list starts with no cell free, and that is also the answer for an invalid unit and for
  // cells beyond the end of the combined marks.
  std::vector<std::uint8_t> free(static_cast<std::size_t>(cells > 0 ? cells : 0), 0);
  if (!IsValidUnit(unit)) return free;
  const std::vector<std::uint8_t> marked = CombineUnitElementCells(unit);
  for (int cell = 0; cell < cells && cell < static_cast<int>(marked.size()); ++cell) {
    free[static_cast<std::size_t>(cell)] = marked[static_cast<std::size_t>(cell)] == 0 ? 1 : 0;
  }
  return free;
}

int UnitHourTypes(int unit) {
  const int placement = PlacementOf(unit);
  if (placement != kNotPlaced) return PeriodHourTypes(PeriodOfPlacement(placement));
  int mask = 0;
  // An unplaced unit gets the union over its free cells, so it matches an hour type as soon as one
  // free cell offers it.
  ForEachFreeCell(unit, [&](int period) { mask |= PeriodHourTypes(period); });
  return mask;
}

int AfternoonState(int unit) {
  const int placement = PlacementOf(unit);
  if (placement != kNotPlaced) return IsAfternoonPeriod(PeriodOfPlacement(placement)) ? 1 : 0;
  // Where the day has a single half, an unplaced unit counts as morning without a look at its
  // cells.
  if (!HasAfternoon()) return 0;
  bool morning = false;
  bool afternoon = false;
  ForEachFreeCell(unit, [&](int period) { (IsAfternoonPeriod(period) ? afternoon : morning) = true; });
  if (morning && !afternoon) return 0;
  if (afternoon && !morning) return 1;
  // Undecided: there are free cells in both halves, or none at all.
  return -1;
}

int CanGoInRecess(int unit) {
  const int placement = PlacementOf(unit);
  if (placement != kNotPlaced) return PeriodIsRecess(PeriodOfPlacement(placement)) ? 1 : 0;
  bool recess = false;
  ForEachFreeCell(unit, [&](int period) { recess = recess || PeriodIsRecess(period); });
  return recess ? 1 : 0;
}

int OnlyRecessCellsFree(int unit) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit)) return 0;
  const int placement = PlacementOf(unit);
  // Just a placed unit with a fix code is judged by its own cell. One placed without a fix code is
  // judged by its free cells, like an unplaced one.
  if (placement != kNotPlaced && GetUnitFixCode(unit) != 0) return PeriodIsRecess(PeriodOfPlacement(placement)) ? 1 : 0;
  bool inRecess = false;
  bool outside = false;
  ForEachFreeCell(unit, [&](int period) { (PeriodIsRecess(period) ? inRecess : outside) = true; });
  // A unit without free cells gives 0 here, as nothing was found in a recess.
  return inRecess && !outside ? 1 : 0;
}

int IsUnitImpossible(int unit) {
  // Invalid units must leave here: UnitFreeCells reports no free cell for them, which would
  // otherwise read as impossible.
  if (!IsValidUnit(unit) || PlacementOf(unit) != kNotPlaced) return 0;
  for (std::uint8_t free : UnitFreeCells(unit)) {
    if (free != 0) return 0;
  }
  return 1;
}

int HasMoreThanOneHourType(int unit) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit)) return 0;
  const int placement = PlacementOf(unit);
  if (placement == kNotPlaced) return 0;
  const int periodTypes = PeriodHourTypes(PeriodOfPlacement(placement)) & kAllElementHourTypes;
  // The results below are intersections with the period's types, so fewer than two types here can
  // never grow to two.
  if (CountBits(periodTypes) < 2) return 0;
  bool several = false;
  // An entry without groups of its own takes those of the next entry that has some.
  ForEachEntryRun(EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    for (const UnpackedUnitEntry& e : run) {
      // An hour type counts when subject, room, group and period all allow it. With period 011,
      // subject and room 111 and group 110 just 010 is left, which is one type and not several.
      const int common = ElementHourTypeMask(kSubjects, e.subject) & ElementHourTypeMask(kRooms, e.room);
      bool anyGroup = false;
      for (int g : groups) {
        if (IsFictitiousElement(kGroups, g) != 0) continue;
        anyGroup = true;
        // A multiple group sets no limit of its own, so the full mask stands in for it.
        const int groupTypes = IsMultipleGroup(g) == 0 ? ElementHourTypeMask(kGroups, g) : kAllElementHourTypes;
        several = several || CountBits(common & groupTypes & periodTypes) >= 2;
      }
      // Reached for entries without groups and for those whose groups are all fictitious; subject,
      // room and period then decide alone.
      if (!anyGroup) several = several || CountBits(common & periodTypes) >= 2;
    }
  });
  return several ? 1 : 0;
}

int IsCellSelected(int unit) {
  const int cell = CellOfPlacementWord(PlacementOf(unit));
  return (Model().header[kCellChoiceMarksOffset + (cell & 0xFF)] & kSelectedCellBit) != 0 ? 1 : 0;
}

// Reads the marks of the unit's teachers at its cell as bits: mark 1 gives 1, mark 2 gives 2, mark
// 3 gives 4. With a repair mask it also writes, clearing the marks whose bit is in the mask; the
// returned flags still include those. Pass 0 to read without changing data.
int TeacherPreferenceFlags(int unit, int repairMask) {
  const int placement = PlacementOf(unit);
  if (!IsValidUnit(unit) || placement == kNotPlaced) return 0;
  const int day = DayOfPlacement(placement);
  const int period = PeriodOfPlacement(placement);
  int flags = 0;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.teacher == 0 || e.teacher >= ElementCountOfKind(kTeachers)) return;
    std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kTeachers, e.teacher));
    const int mark = GetGridMark(grid, day, period);
    if (mark < 1 || mark > kMarkBitsOfCell) return;
    const int bit = 1 << (mark - 1);
    flags |= bit;
    if ((repairMask & bit) != 0) {
      SetGridMark(grid, day, period, 0);
      MarkDataModified();
    }
  });
  return flags;
}

bool TestAfternoon(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  // Compared as signed numbers, so that the undecided state -1 can be matched too.
  return AfternoonState(unit) == static_cast<int>(value);
}

bool TestImpossible(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(IsUnitImpossible(unit)) == value;
}

bool TestHourType(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  // The value is a bit number from 1, so 3 tests the bit 0x04. The range is checked first because
  // a shift by value - 1 would be undefined for 0.
  return value >= 1 && value <= kHourTypeMaskBits && (UnitHourTypes(unit) & (1 << (value - 1))) != 0;
}

bool TestRecess(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(CanGoInRecess(unit)) == value;
}

bool TestSeveralHourTypes(UnitCriteriaPass& pass, int unit, int, std::uint32_t) {
  if (!pass.oneUnitTest && !pass.hourTypeNoticeChecked) {
    // Set before the periods are searched, so the search and its notice happen at most once in a
    // pass, whatever the number of units.
    pass.hourTypeNoticeChecked = true;
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (PeriodHourTypes(p) == 0) {
        services::ShowNoticeById(kNoHourTypeNotice);
        break;
      }
    }
  }
  return HasMoreThanOneHourType(unit) == 1;
}

bool TestCellSelected(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(IsCellSelected(unit)) == value;
}

bool TestTeacherPreferences(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  const int flags = TeacherPreferenceFlags(unit, 0);
  // No flags also covers unplaced units and those without a teacher.
  if (value == 0) return flags == 0;
  return value <= kMarkBitsOfCell && (flags & (1 << (value - 1))) != 0;
}

bool TestSplitRoomOrTeacher(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(CheckUnitCell(unit, false)) == value;
}

bool TestDaySpread(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value) {
  // The kind of spread test comes from the criterion's code and not from its value: code 19 gives
  // test 0.
  const int test = CriterionCode(pass.state, slot) - 19;
  const int letter = EvaluateUnitDaySpread(unit, test, kDaySpreadLetterMode, 0);
  if (test == 0) {
    int index = 0;
    for (int i = 0; kAlternationLetters[i] != 0; ++i) {
      // The value is the letter's position in the list; a letter that is not found leaves index 0
      // and so matches the first position.
      if (kAlternationLetters[i] == letter) index = i;
    }
    return static_cast<std::uint32_t>(index) == value;
  }
  const int broken = letter != ' ' && letter != 0 ? 1 : 0;
  return static_cast<std::uint32_t>(broken) == value;
}

}  // namespace model

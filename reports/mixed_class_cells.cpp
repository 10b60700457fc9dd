/*
 * Weighs, for the chosen groups, the sum of their group values against the real teachers used.
 * EvaluateMixedCell scans the units placed in one cell and adds up what EvaluateMixedUnit finds in
 * each; the totals and the counts of marked cells are built by calling it cell after cell. The
 * choice of groups and the green and blue marks share one byte table of the model, so the groups
 * have to be chosen before figures are computed, and a later change of choice leaves stored totals
 * as they were until they are computed again.
 */
#include "reports/mixed_class_cells.h"

#include <cstdio>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/group_value.h"

namespace reports {

namespace {

bool IsRealMixedTeacher(int teacher) { return teacher != 0 && !model::IsFictitiousElement(model::kTeachers, teacher); }

// A chosen group that fails this test still makes its run count its teachers; it only adds nothing
// to the sum.
bool AddsMixedGroupValue(int group) {
  return model::IsMultipleGroup(group) == 0 && !model::IsFictitiousElement(model::kGroups, group);
}

// S and T of one unit: each run of entries shares the groups of its last
// entry; a run with a chosen group (or, without groups, with the classes
// without group chosen) counts its real teachers, and each chosen ordinary
// group adds its value once per unit.
MixedCellValue EvaluateMixedUnit(int unit) {
  MixedCellValue value;
  // Indexing by group stays in bounds because IsMixedGroupChosen has already refused groups beyond
  // the table. Being local to the unit, it lets a group of value 1 met in two runs with one
  // teacher each give a sum of 1 but 2 teachers.
  std::array<bool, model::kCellTableBytes> counted{};
  model::ForEachEntryRun(model::EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<model::UnpackedUnitEntry>& run,
                                                                    const std::vector<int>& groups) {
    bool chosen = groups.empty() && IsMixedGroupChosen(MixedWithoutGroupIndex());
    for (int g : groups) {
      if (!IsMixedGroupChosen(g)) continue;
      chosen = true;
      if (counted[g] || !AddsMixedGroupValue(g)) continue;
      counted[g] = true;
      value.sum += model::GroupValue(g);
    }
    if (!chosen) return;
    for (const model::UnpackedUnitEntry& e : run) {
      if (IsRealMixedTeacher(e.teacher)) ++value.teachers;
    }
  });
  return value;
}

// The sum is tested first, so a unit without group value never reaches the flag. A unit beyond the
// flags counts as unflagged. With the flag set, sum 2 against 3 teachers is mixed, and 3 against 3
// is not.
MixedCategory CategoryOfMixedUnit(const MixedClassState& state, int unit, const MixedCellValue& value) {
  if (value.sum <= 0) return kUnitsWithoutGroup;
  const bool flagged = unit < static_cast<int>(state.formatFlags.size()) && state.formatFlags[unit] != 0;
  if (!flagged) return kMixedUnitsToPlace;
  return value.sum < static_cast<float>(value.teachers) ? kMixedUnits : kNotMixedUnits;
}

void AddMixedValue(MixedCellValue& to, const MixedCellValue& value) {
  to.sum += value.sum;
  to.teachers += value.teachers;
}

}  // namespace

// With 6 periods per day, day 2 and period 3 give 2 * 6 + 3 = 15.
int MixedCellIndex(int day, int period) {
  if (day < 0 || day >= model::DayCount() || period < 0 || period >= model::PeriodsPerDay()) return -1;
  const int cell = day * model::PeriodsPerDay() + period;
  return cell < model::kCellTableBytes ? cell : -1;
}

int MixedWithoutGroupIndex() { return model::ElementCountOfKind(model::kGroups); }

bool IsMixedGroupChosen(int group) {
  return group >= 0 && group < model::kCellTableBytes && (model::MixedClassesCellTable()[group] & kMixedChosenGroup) != 0;
}

void SetMixedGroupChosen(int group, bool chosen) {
  if (group < 0 || group >= model::kCellTableBytes) return;
  std::uint8_t& mark = model::MixedClassesCellTable()[group];
  // Only the one bit changes, because the same byte may also carry the green or blue mark of the
  // cell with that index.
  mark = chosen ? static_cast<std::uint8_t>(mark | kMixedChosenGroup) : static_cast<std::uint8_t>(mark & ~kMixedChosenGroup);
}

MixedCellValue EvaluateMixedCell(const MixedClassState& state, int day, int period, MixedCellUnits* units) {
  MixedCellValue cell;
  if (units != nullptr) {
    for (std::vector<int>& list : *units) list.clear();
  }
  const int placement = model::MakePlacement(day, period);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int header = model::WordAt(model::UnitEntryListAt(unit), 0);
    if ((header & model::kUnitInvalidBit) != 0 || model::PlacementOfHeader(header) != placement) continue;
    const MixedCellValue value = EvaluateMixedUnit(unit);
    // A unit that adds neither value nor teachers is left out of the categories too, so their
    // counts cover just the units that matter to the choice.
    if (value.sum <= 0 && value.teachers <= 0) continue;
    AddMixedValue(cell, value);
    if (units != nullptr) (*units)[CategoryOfMixedUnit(state, unit, value)].push_back(unit);
  }
  return cell;
}

// Each cell is added to its day, its period and both grand totals, so the last entries of the two
// vectors agree. The largest count compares single cells, never totals.
void ComputeMixedClassTotals(MixedClassState& state) {
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  state.dayTotals.assign(days + 1, MixedCellValue{});
  state.periodTotals.assign(periods + 1, MixedCellValue{});
  state.largestTeachers = 0;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) {
      const MixedCellValue value = EvaluateMixedCell(state, d, p, nullptr);
      AddMixedValue(state.dayTotals[d], value);
      AddMixedValue(state.dayTotals[days], value);
      AddMixedValue(state.periodTotals[p], value);
      AddMixedValue(state.periodTotals[periods], value);
      if (value.teachers > state.largestTeachers) state.largestTeachers = value.teachers;
    }
  }
}

// A cell carrying both marks counts as green only, the same precedence the grid uses when
// colouring.
void CountMarkedCellTeachers(MixedClassState& state) {
  state.greenTeachers = 0;
  state.blueTeachers = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      const int cell = MixedCellIndex(d, p);
      const std::uint8_t mark = cell < 0 ? 0 : model::MixedClassesCellTable()[cell];
      if ((mark & (model::kMixedGreenCell | model::kMixedBlueCell)) == 0) continue;
      const int teachers = EvaluateMixedCell(state, d, p, nullptr).teachers;
      if ((mark & model::kMixedGreenCell) != 0) {
        state.greenTeachers += teachers;
      } else {
        state.blueTeachers += teachers;
      }
    }
  }
}

void MarkMixedCells(MixedClassState& state, const std::uint8_t* cellBytes, int cellCount, std::uint8_t bit) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      const int cell = MixedCellIndex(d, p);
      if (cell < 0) continue;
      // Cells at or past cellCount are treated as not chosen, so their mark is cleared rather than
      // kept.
      const bool chosen = cell < cellCount && cellBytes[cell] != 0;
      std::uint8_t& mark = model::MixedClassesCellTable()[cell];
      mark = chosen ? static_cast<std::uint8_t>(mark | bit) : static_cast<std::uint8_t>(mark & ~bit);
    }
  }
  CountMarkedCellTeachers(state);
}

// Value 3 against other 1 gives " - 75.00%".
std::string MixedShareText(double value, double other) {
  if (value <= 0 || other <= 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, " - %.2f%%", 100.0 * value / (value + other));
  return text;
}

int CountCellsWithTeachers(const std::vector<int>& teachers, int k) {
  int count = 0;
  for (int t : teachers) count += t == k ? 1 : 0;
  return count;
}

// Teachers 1 and 3 give mean 2 and variance (1 + 1) / 2 = 1. With no cell the outputs are left
// untouched, so the result must be checked before reading them.
bool MeanAndVarianceOfTeachers(const std::vector<int>& teachers, double* mean, double* variance) {
  if (teachers.empty()) return false;
  double sum = 0;
  for (int t : teachers) sum += t;
  const double m = sum / static_cast<double>(teachers.size());
  double squares = 0;
  for (int t : teachers) squares += (t - m) * (t - m);
  *mean = m;
  *variance = squares / static_cast<double>(teachers.size());
  return true;
}

}  // namespace reports

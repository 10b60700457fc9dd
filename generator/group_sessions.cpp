/*
 * Adds up, for each day, the units a group can hold in the morning, in the afternoon and in the
 * whole day, and reports the sessions with more free cells than units. AddPlaced and AddUnplaced
 * feed the totals and must both be finished before ShortSessions compares them with the grid. The
 * visited marks and the disabled flag are not reset, so each group needs a new GroupSessions.
 * TeacherFixedCells stands apart: it collects the cells of fixed units once, then marks them in a
 * grid for the teachers of a given unit.
 */
#include "generator/group_sessions.h"

#include <algorithm>
#include <cstdio>

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "generator/possible_cells.h"
#include "generator/timetable_shape.h"
#include "model/model.h"
#include "model/records/day_halves.h"

namespace generator {
namespace {

constexpr int kWholeDay = 2;
constexpr std::uint8_t kTaken = 10;
// Either bit rules the cell out.
constexpr std::uint8_t kNotPossible = kCodeImpossible | kCodeDayClosed;
constexpr char kDayLetters[] = "LMXJVSD";
constexpr char kSessionLetters[] = "mt ";
// UnitPlacingFlags read by the count.
constexpr int kTakesRelatedChains = 0x10;
constexpr int kAlwaysSpread = model::kTraitSpreadSubject;

}  // namespace

GroupSessions::GroupSessions()
    : units_(static_cast<std::size_t>(model::DayCount()), {0, 0, 0}),
      visited_(static_cast<std::size_t>(model::UnitCount() + 1), false) {}

// The cell must be a real one, as it is not checked before it picks the day.
void GroupSessions::AddPlaced(int cell) {
  const int periods = model::PeriodsPerDay();
  std::array<int, 3>& day = units_[static_cast<std::size_t>(cell / periods)];
  ++day[static_cast<std::size_t>(model::DayHalfOfPeriod(cell % periods))];
  ++day[kWholeDay];
}

// Units may be passed in one by one: the first of a chain takes the whole chain and the visited
// marks turn the rest away. The split test comes before the spread test, so a split chain is
// passed over without turning the test off.
void GroupSessions::AddUnplaced(int unit) {
  if (disabled_ || visited_[static_cast<std::size_t>(unit)] || !model::IsWorkingTimetableBuilt()) return;
  if ((UnitRunFlags(unit) & model::kRunSplitInChain) != 0) return;
  const int flags = UnitPlacingFlags(unit);
  if ((flags & kAlwaysSpread) != 0) {
    disabled_ = true;
    return;
  }
  // Built with the working timetable: some chain related to this one has a
  // split relation.
  if ((flags & model::kTraitRelatedSplit) != 0) return;
  // Kept apart from the totals because related chains combine by maximum, not by sum: chains of 2
  // and 3 units, both possible on one morning, add 3 to it.
  DaySessions lengths(units_.size(), {0, 0, 0});
  TakeChain(unit, lengths);
  if ((flags & kTakesRelatedChains) != 0) {
    ForEachChainUnit(unit, [&](int member) {
      model::ForEachRelationWord(member, [&](int word) {
        // The low 15 bits hold the unit number; it is checked against UnitCount before it indexes
        // the visited marks.
        const int related = word & 0x7FFF;
        if (!model::IsValidUnit(related) || related > model::UnitCount() || visited_[static_cast<std::size_t>(related)] ||
            model::IsUnitPlacedNow(related) || (UnitRunFlags(related) & model::kRunSplitInChain) != 0) {
          return;
        }
        TakeChain(related, lengths);
      });
    });
  }
  for (std::size_t d = 0; d < units_.size(); ++d) {
    for (std::size_t s = 0; s < units_[d].size(); ++s) units_[d][s] += lengths[d][s];
  }
}

// The full length goes to a session even if only one of its cells is possible. A chain of 2
// possible in both halves of a day gives 2, 2 and 2, so the whole day is not the sum of its
// halves.
void GroupSessions::TakeChain(int unit, DaySessions& lengths) {
  int length = 0;
  ForEachChainUnit(unit, [&](int member) {
    visited_[static_cast<std::size_t>(member)] = true;
    ++length;
  });
  const int cells = ModelWeekCells();
  // Cells the evaluation does not write stay impossible.
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(std::max(cells, 256)), kNotPossible);
  EvaluatePossibleSlots(model::LeadingUnitOfChain(unit), codes.data(), model::CellsPerWeek(), 0, cells, kLevelAllCells,
                        0, nullptr);
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    std::array<bool, 3> possible{};
    for (int p = 0; p < periods; ++p) {
      if ((codes[static_cast<std::size_t>(d * periods + p)] & kNotPossible) != 0) continue;
      possible[static_cast<std::size_t>(model::DayHalfOfPeriod(p))] = true;
      possible[kWholeDay] = true;
    }
    for (std::size_t s = 0; s < possible.size(); ++s) {
      int& session = lengths[static_cast<std::size_t>(d)][s];
      if (possible[s]) session = std::max(session, length);
    }
  }
}

std::string GroupSessions::ShortSessions(const std::vector<std::uint8_t>& grid) const {
  if (disabled_) return {};
  const int periods = model::PeriodsPerDay();
  const bool twoHalves = model::DayTables().dayHalfCount == 2;
  std::string text;
  for (int d = 0; d < model::DayCount() && d < 7; ++d) {
    std::array<int, 3> free{};
    for (int p = 0; p < periods; ++p) {
      if (grid[static_cast<std::size_t>(d * periods + p)] != 0) continue;
      ++free[static_cast<std::size_t>(model::DayHalfOfPeriod(p))];
      ++free[kWholeDay];
    }
    // Without two day halves only the whole day is compared.
    for (std::size_t s = twoHalves ? 0 : kWholeDay; s < free.size(); ++s) {
      const int units = units_[static_cast<std::size_t>(d)][s];
      if (units >= free[s]) continue;
      char session[8];
      // The clamp keeps the number to two characters, so each item has four: 2 units for 3 free
      // cells on the second day's morning give "Mm 2".
      std::snprintf(session, sizeof session, "%c%c%2d", kDayLetters[d], kSessionLetters[s], std::clamp(units, 0, 99));
      if (!text.empty()) text += "-";
      text += session;
    }
  }
  return text;
}

// Taken once at construction; units fixed or moved later are not seen.
TeacherFixedCells::TeacherFixedCells() : cells_(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers))) {
  const int cells = ModelWeekCells();
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) || !model::HasUnitFixCodeNow(unit)) continue;
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (cell < 0 || cell >= cells) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (e.teacher > 0 && e.teacher < static_cast<int>(cells_.size())) cells_[static_cast<std::size_t>(e.teacher)].push_back(cell);
    });
  }
}

void TeacherFixedCells::Raise(int unit, std::uint8_t* grid) const {
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher <= 0 || e.teacher >= static_cast<int>(cells_.size())) return;
    // The maximum keeps codes above 10, and a cell listed twice does no harm. A raised 0 no longer
    // counts as free for ShortSessions.
    for (const int cell : cells_[static_cast<std::size_t>(e.teacher)]) grid[cell] = std::max(grid[cell], kTaken);
  });
}

}  // namespace generator

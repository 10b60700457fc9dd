/*
 * Works out where one unit may stand, judged by the units related to its chain, as bit codes per
 * day and per cell. DayDistributionCodes drives it: CollectRelated walks the related units and
 * gathers their days in a DayWork, then the incompatible days, the day relations and the subject's
 * pattern and staggering are applied in that order. The order matters, because ApplyDayRelations
 * may lower a day that an earlier step closed. The day codes are cleared at the start, while the
 * cell codes are added to whatever the caller already holds there. Placements are read from the
 * working timetable and the run state, and none is changed here.
 */
#include "generator/day_codes.h"

#include <algorithm>
#include <vector>

#include "generator/band_limits.h"
#include "generator/chain_walk.h"
#include "generator/day_pattern.h"
#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/linked_units.h"
#include "generator/run_state.h"
#include "generator/search_state.h"
#include "generator/selection.h"
#include "generator/timetable_shape.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/byte_fields.h"

namespace generator {
namespace {

constexpr int kHasDayRelations = 0x20;     // UnitRunFlags
constexpr int kPlacedAtStart = 0x40;       // UnitRunFlags
constexpr int kExemptRecord = 0x0800;      // relation record word 0 bit 11: no day pattern nor distance
constexpr int kSoftShare = 0x10;           // day-rule byte: an incompatible unit with other entries may share the day
constexpr int kWideningBits = 0x500;       // word 157
constexpr int kAnyDays = 3;                // relation kind: the days do not matter
constexpr std::uint8_t kVariantDay = 0x10;
constexpr std::uint8_t kRelationDay = 0x01;
// Six bits, so a group can ask for 0 to 63 cells, and 0 asks for none.
constexpr int kGroupDistanceMask = 0x3F;        // group record byte 164
constexpr int kDistanceSkipsMarks = 0x80;
constexpr int kVariantDepth = 5;
// Options of the computation, the change search's.
constexpr int kMovedChainsClose = 0x01;     // a related chain moved whole in this search
constexpr int kPlannedCellsCount = 0x02;    // related units not placed stand at their planned cell
constexpr int kProtectedUnitsClose = 0x08;  // a related unit protected in a change pass
constexpr int kProtectedUnit = 0x80;        // UnitPlacingFlags

bool HasDayRelations(int unit) { return (UnitRunFlags(unit) & kHasDayRelations) != 0; }
bool IsExempt(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kExemptRecord) != 0; }

// Calls visit(relation word, related unit) for the units of the chains
// related to the unit's chain.
template <typename Visit>
void ForEachRelatedUnit(int unit, Visit visit) {
  // Relations are gathered from every member of the unit's chain, and each one is extended to the
  // whole chain at its other end. There is no check for repeats: a unit reached through two
  // relation words is visited twice, which matters to visitors that count. Relations that lead
  // back into the unit's own chain are dropped.
  ForEachChainUnit(unit, [&](int member) {
    const model::ConstWords words = model::GetUnitRelationWords(member);
    for (int i = 1; i <= model::CountUnitRelations(member); ++i) {
      const int word = model::WordAt(words, i);
      const int related = word & 0x7FFF;
      if (!model::IsValidUnit(related) || related == unit || model::AreUnitsInSameChain(unit, related)) continue;
      ForEachChainUnit(related, [&](int r) { visit(word, r); });
    }
  });
}

// What CollectRelated learns in its walk, for the later steps. The arrays and usedMask are indexed
// by day, 0 to 7. relFirst 8 with relLast -1 is the empty range, so the first min and max replace
// both. relationCode starts as the mild 0x01 and can only be raised to 0x40.
struct DayWork {
  std::array<int, 8> incompatible{};
  std::array<bool, 8> differs{};
  int usedMask = 0;
  bool unplaced = false;
  bool relatedPlaced = false;
  bool relatedHasDayRelations = false;
  bool planned = false;  // a related unit stands only at its planned cell
  int relFirst = 8;
  int relLast = -1;
  std::uint8_t relationCode = kRelationDay;
  RelatedClasses classes;
};

// The cell the related unit counts at: its own, or with the option its
// planned cell when it is not placed; kNoCell when none.
int RelatedCell(int r, int options, bool& planned) {
  planned = false;
  const int cell = UnitCell(r);
  if (cell < model::Working().cellsPerWeek || !(options & kPlannedCellsCount)) return cell;
  // For a unit without a cell in the week the search mark may hold a planned cell. A mark at or
  // past the end of the week is no cell, so the unit then counts as not placed.
  const int mark = SearchMark(r);
  if (mark >= model::Working().cellsPerWeek) return cell;
  planned = true;
  return mark;
}

// The distance the unit's groups ask between incompatible classes: the
// cells after the related class (less `shorter`) and before it (plus
// `longer`, the chain's start standing that much earlier).
void DistanceMarks(int unit, int shorter, int longer, int relatedCell, std::uint8_t* cellCodes) {
  const bool wraps = (model::Condition(model::kWordDistanceWrapsWeek) & 1) != 0;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
    if (g < 0 || g >= model::ElementCountOfKind(model::kGroups) || model::IsMultipleGroup(g)) return;
    const std::uint8_t* record = model::GroupRecord(g);
    const int distance = record[164] & kGroupDistanceMask;
    if (distance == 0) return;
    const bool skipMarks = (record[164] & kDistanceSkipsMarks) != 0;
    const std::uint8_t* grid = model::AvailabilityGrid(record);
    // Closes `steps` cells in one direction, leaving the related cell itself alone. Cells skipped
    // for their mark are not counted, so the walk can reach further than the distance. It ends at
    // the week's edge or, when wrapping, on coming back to its start, which also stops it if too
    // few cells can be counted. Zero or negative steps close nothing.
    auto walk = [&](int steps, int direction) {
      int c = relatedCell;
      for (int k = 0; k < steps;) {
        c += direction;
        if (c < 0 || c >= Cells()) {
          if (!wraps) return;
          c = (c + Cells()) % Cells();
        }
        if (c == relatedCell) return;
        if (skipMarks && model::GetGridMark(grid, c / Periods(), c % Periods()) != 0) continue;
        cellCodes[c] |= kImpossibleDay;
        ++k;
      }
    };
    // With distance 2, shorter 0, longer 1 and the related class at cell 10, cells 11 and 12 close
    // after it and 9, 8 and 7 before it. A chain of two starting at 7 would have its second class
    // at 8, still within two cells of 10.
    walk(distance - shorter, 1);
    walk(distance + longer, -1);
  });
}

// Step 2: the related units, as they stand.
DayWork CollectRelated(int unit, int chainOthers, int level, int options, std::array<std::uint8_t, 8>& dayCodes,
                       std::uint8_t* cellCodes) {
  DayWork w;
  const int dayRule = At(Base().unitChainFlags, unit);
  const bool own = HasDayRelations(unit);
  // Units with kPatternNoDayRule are left out because PerSubjectRules sets their distance marks
  // itself, per subject and teacher.
  const bool distanceRule = level < model::Condition(model::kWordGroupIncompatibleDistanceRespect) &&
                            !(dayRule & kPatternNoDayRule) && !own && !IsExempt(unit);
  const bool selection = Run().selectedClassCells > 0;
  ForEachRelatedUnit(unit, [&](int word, int r) {
    bool planned = false;
    const int cell = RelatedCell(r, options, planned);
    // While a selection is active, a related unit in a selected cell counts as absent unless it
    // was placed at the start. An absent unit only sets `unplaced`, and only when it has no day
    // relations of its own.
    const bool away = cell >= Cells() || (selection && !(UnitRunFlags(r) & kPlacedAtStart) && IsCellSelected(cell));
    if (away) {
      if (!HasDayRelations(r)) w.unplaced = true;
      return;
    }
    w.planned = w.planned || planned;
    // One such related unit is enough: from then on relationCode is 0x40 for the whole result, so
    // relation days and shared days are closed outright and no longer just marked.
    if (((options & kMovedChainsClose) && AreAllChainUnitsMoved(r)) ||
        ((options & kProtectedUnitsClose) && (UnitPlacingFlags(r) & kProtectedUnit))) {
      w.relationCode = kImpossibleDay;
    }
    const int day = cell / Periods();
    if (HasDayRelations(r)) w.relatedHasDayRelations = true;
    if ((word & kDayRelation) && own) {
      w.relFirst = std::min(w.relFirst, day);
      w.relLast = std::max(w.relLast, day);
      w.relatedPlaced = true;
    }
    if (!own && HasDayRelations(r)) {
      int first = 8;
      int last = -1;
      // The related unit may have day relations that this unit lacks. The days strictly between
      // its first and last related day are closed: related days 0 and 3 close 1 and 2. Equal or
      // neighbouring days, and the empty range 8 and -1, close none.
      RelatedDayRange(r, first, last);
      for (int d = first + 1; d < last && d < 8; ++d) dayCodes[static_cast<std::size_t>(d)] |= kImpossibleDay;
    }
    // From here on the unit is an incompatible one. A day relation must not count in the tallies
    // below, or the day it asks for would be closed.
    if (word & kDayRelation) return;
    ++w.incompatible[static_cast<std::size_t>(day)];
    // Units with day relations of their own still count as incompatible on their day, but they
    // stay out of the days and classes given to the pattern and the staggering.
    if (!HasDayRelations(r)) {
      w.usedMask |= 1 << day;
      w.classes.Add(cell);
    }
    if (distanceRule) DistanceMarks(unit, 0, chainOthers, cell, cellCodes);
    // A kept or merely planned unit closes its day at once. Step 3 can then only add a bit to that
    // code, so the soft share does not open the day. `differs` is filled only for a unit without
    // other chain members.
    if (IsUnitKept(r) || planned) {
      dayCodes[static_cast<std::size_t>(day)] |= kImpossibleDay;
    } else if ((dayRule & kSoftShare) && chainOthers == 0 && model::UnitEntriesDiffer(unit, r)) {
      w.differs[static_cast<std::size_t>(day)] = true;
    }
  });
  return w;
}

// Whether a one-day relation may widen to close days (word 157).
bool RelationWidens(int unit) {
  // Needs bit 0x100 or 0x400 of the word. At placing level 2 with the switch off, 0x100 widens for
  // any unit, while 0x400 alone does so only for the current unit. When that test fails, widening
  // still applies as long as fewer linked units stand on other days than at the start of the run.
  const int word = model::Condition(model::kWordDayRelationWidening);
  if (!(word & kWideningBits)) return false;
  const RunState& run = Run();
  if (run.placingLevel == 2 && !run.levelTwoSwitch && ((word & 0x100) || unit == run.currentUnit)) return true;
  return CountLinkedUnitsOnOtherDays() < run.linkedUnitsOnOtherDaysAtStart;
}

// Step 4: the day relations of the unit: one day, close days or the days
// between; a relation whose days do not matter (kind 3) asks nothing.
void ApplyDayRelations(int unit, const DayWork& w, std::array<std::uint8_t, 8>& dayCodes) {
  const std::uint8_t relationCode = w.relationCode;
  // Bits 12 and 13 of the record's word 0 hold the kind, 0 to 3.
  int kind = model::WordAt(model::UnitRelationRecordAt(unit), 0) >> 12 & 3;
  if (kind == kAnyDays) return;
  if (kind == 2) {
    DaysBetweenRelated(unit, dayCodes);
    return;
  }
  if (kind == 0 && RelationWidens(unit)) kind = 1;
  // An empty window to begin with: if no case below sets it, every day falls outside and gets the
  // relation code. That happens for kind 0 with related units on two different days, and for kind
  // 1 with days more than two apart.
  int from = 8;
  int to = -1;
  const int f = w.relFirst;
  const int l = w.relLast;
  if (kind == 0 && f == l) {
    from = to = f;
  } else if (kind == 1) {
    // For kind 1, related units all on day 2 allow 1 to 3, days 2 and 3 allow both, and days 1 and
    // 3 allow only 2. A bound of -1 or one past the last day does no harm, since the loop below
    // visits only existing days.
    if (f == l) {
      from = f - 1;
      to = f + 1;
    } else if (l == f + 1) {
      from = f;
      to = l;
    } else if (l == f + 2) {
      from = to = f + 1;
    }
  }
  for (int d = 0; d < model::DayCount() && d < 8; ++d) {
    std::uint8_t& code = dayCodes[static_cast<std::size_t>(d)];
    if (d < from || d > to) {
      // Inside the window, a day whose code is exactly 0x40 is lowered to the relation code, so
      // the relation outweighs an incompatible class there. A code with further bits, such as
      // 0x41, is left as it is. If relationCode was raised to 0x40, the day stays closed.
      code |= relationCode;
    } else if (code == kImpossibleDay) {
      code = relationCode;
    }
  }
}

DaysUsed UsedDays(int mask);

// Step 6: the rules of the subjects inside the unit, each on the related
// classes of the same subject and teacher and on the chain positions where
// that teacher teaches it.
void PerSubjectRules(int unit, int chainOthers, int level, std::array<std::uint8_t, 8>& dayCodes, std::uint8_t* cellCodes) {
  // The chain is kept in walk order because an index in this vector is a chain position, and the
  // bits of `positions` and the distances below depend on it.
  std::vector<int> chain;
  ForEachChainUnit(unit, [&](int member) { chain.push_back(member); });
  const bool distanceRule = level < model::Condition(model::kWordGroupIncompatibleDistanceRespect);
  std::vector<std::pair<int, int>> seen;
  for (int member : chain) {
    model::ForEachUnitEntry(member, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      // The same subject and teacher can appear in several members or entries. Each pair is
      // handled once, or its pattern and limits would be applied repeatedly.
      const std::pair<int, int> key{e.subject, e.teacher};
      if (e.subject < 0 || e.subject >= model::ElementCountOfKind(model::kSubjects) ||
          std::find(seen.begin(), seen.end(), key) != seen.end()) {
        return;
      }
      seen.push_back(key);
      auto teaches = [&](int u) { return model::SubjectOfTeacherInUnit(e.teacher, u) == e.subject; };
      // With three units of which the first and third match, positions is binary 101, first is 0
      // and last is 2. The mask has 64 bits, hence the bound on i.
      std::uint64_t positions = 0;
      int first = -1;
      int last = -1;
      for (std::size_t i = 0; i < chain.size() && i < 64; ++i) {
        if (!teaches(chain[i])) continue;
        positions |= std::uint64_t{1} << i;
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
      }
      if (first < 0) return;
      int usedMask = 0;
      // Starts at 1 for the unit being placed, and each placed incompatible class of the pair adds
      // one.
      int classes = 1;
      bool unplaced = false;
      RelatedClasses related;
      RelatedClasses staggered;
      ForEachRelatedUnit(unit, [&](int word, int r) {
        if (!teaches(r)) return;
        const int cell = UnitCell(r);
        if (cell >= Cells()) {
          if (!HasDayRelations(r)) unplaced = true;
          return;
        }
        // Added before the day relation test, so the staggering limits see related classes that
        // the day pattern leaves out.
        staggered.Add(cell);
        if ((word & kDayRelation) || HasDayRelations(r)) return;
        ++classes;
        usedMask |= 1 << (cell / Periods());
        related.Add(cell);
        // The distance is measured from the positions that teach the pair, not from the chain's
        // ends. With distance 2, first 1, last 2 and the related class at 10, starts 11 and 6 to 9
        // close. A start at 12 teaches from 13 on, and a start at 5 teaches up to 7, both three
        // cells away.
        if (distanceRule) DistanceMarks(unit, first, last, cell, cellCodes);
      });
      const std::uint8_t* record = model::SubjectRecord(e.subject);
      const DaysUsed used = UsedDays(usedMask);
      // The pattern needs one to three used days and at least two days left: in a week of four
      // days, three used days already skip it.
      if (used.count >= 1 && used.count <= 3 && model::DayCount() - used.count >= 2) {
        ApplyDayPattern(record[145] & 3, used, kImpossibleDay, dayCodes, unplaced, level, classes, (record[145] & 0x20) != 0);
      }
      BandLimitCodes(record[146], services::ReadU16(record + 170), unit, chainOthers, cellCodes, positions, false,
                     kImpossibleDay, staggered);
    });
  }
}

DaysUsed UsedDays(int mask) {
  DaysUsed used;
  // Folds the lowest and highest set bits into the defaults of DaysUsed, so a mask of 0 leaves
  // those defaults and a count unchanged.
  for (int d = 0; d < 8; ++d) {
    if (!(mask >> d & 1)) continue;
    ++used.count;
    used.first = std::min(used.first, d);
    used.last = std::max(used.last, d);
  }
  return used;
}

}  // namespace

bool AreAllChainUnitsMoved(int unit) {
  bool all = true;
  // The walk has no early exit, so the `&&` keeps a single unmoved member decisive whatever
  // follows it.
  ForEachChainUnit(unit, [&](int member) { all = all && SearchMark(member) == model::kSearchMoved; });
  return all;
}

void RelatedDayRange(int unit, int& first, int& last) {
  first = 8;
  last = -1;
  ForEachRelatedUnit(unit, [&](int word, int r) {
    const int cell = UnitCell(r);
    if (!(word & kDayRelation) || cell >= Cells()) return;
    first = std::min(first, cell / Periods());
    last = std::max(last, cell / Periods());
  });
}

void DaysBetweenRelated(int unit, std::array<std::uint8_t, 8>& dayCodes) {
  // The days of all placed related units are collected first, whatever their kind of relation,
  // since the second walk needs the full list to find the nearest day on each side.
  std::vector<int> relatedDays;
  ForEachRelatedUnit(unit, [&](int, int r) {
    if (UnitCell(r) < Cells()) relatedDays.push_back(UnitCell(r) / Periods());
  });
  ForEachRelatedUnit(unit, [&](int word, int r) {
    if (!(word & kDayRelation) || UnitCell(r) >= Cells()) return;
    const int d = UnitCell(r) / Periods();
    // With related days 1, 2 and 4 and a day relation to the unit on day 2, before is 1 and after
    // is 4: day 0 is closed and days 1 and 4 are set to 1. The values -1 and 8 mean that side has
    // no related day and no bound.
    int before = -1;
    int after = 8;
    for (int x : relatedDays) {
      if (x < d) before = std::max(before, x);
      if (x > d) after = std::min(after, x);
    }
    for (int day = 0; day < model::DayCount() && day < 8; ++day) {
      if (day < before || day > after) dayCodes[static_cast<std::size_t>(day)] |= kImpossibleDay;
    }
    // Assigned, not ORed: a 0x40 left on this day by an earlier step or an earlier relation is
    // dropped. A relation visited later can still close the day again.
    if (before >= 0) dayCodes[static_cast<std::size_t>(before)] = 1;
    if (after < 8) dayCodes[static_cast<std::size_t>(after)] = 1;
  });
}

void DayDistributionCodes(int unit, std::array<std::uint8_t, 8>& dayCodes, std::uint8_t* cellCodes, int chainOthers,
                          int options) {
  // Cleared before the validity check, so an invalid unit yields eight open days and leaves the
  // cell codes untouched.
  dayCodes.fill(0);
  if (!model::IsValidUnit(unit)) return;
  const int level = EvaluationLevel(unit);
  const DayWork w = CollectRelated(unit, chainOthers, level, options, dayCodes, cellCodes);
  const std::uint8_t relationCode = w.relationCode;
  const int dayRule = At(Base().unitChainFlags, unit);
  // Step 3: the days of incompatible classes.
  for (int d = 0; d < 8; ++d) {
    const int count = w.incompatible[static_cast<std::size_t>(d)];
    if (count == 0) continue;
    // With the soft share, the day closes only when its count equals the chain's length and no
    // entry differs. For a single unit, one incompatible class with the same entries closes the
    // day, while one with other entries, or two classes, gives the relation code.
    const bool shares = (dayRule & kSoftShare) && !(count == chainOthers + 1 && !w.differs[static_cast<std::size_t>(d)]);
    dayCodes[static_cast<std::size_t>(d)] |= shares ? relationCode : kImpossibleDay;
  }
  const bool own = HasDayRelations(unit);
  // Without a placed unit at the other end there is no day to hold to, so the relations ask
  // nothing yet.
  if (own && w.relatedPlaced) ApplyDayRelations(unit, w, dayCodes);
  // Step 5: the subject's day pattern and staggering, or step 6 those of
  // the subjects inside the unit.
  if (own || IsExempt(unit)) return;
  if (dayRule & kPatternNoDayRule) {
    PerSubjectRules(unit, chainOthers, level, dayCodes, cellCodes);
    return;
  }
  const RunState& run = Run();
  // At search depths 0 to 4 of a clean search the pattern's days are only marked as variants, so
  // they can still be tried. A planned related unit switches this off, and the pattern then closes
  // days outright.
  const bool variant = run.searchDepth >= 0 && run.searchDepth < kVariantDepth && run.searchClean && !w.planned;
  const bool always = (UnitPlacingFlags(unit) & model::kTraitSpreadSubject) != 0;
  ApplyDayPattern(dayRule, UsedDays(w.usedMask), variant ? kVariantDay : kImpossibleDay, dayCodes, w.unplaced, level,
                  At(Base().unitIncompatibleCount, unit), always);
  const int columns = At(Base().unitSubjectFlags, unit);
  const int sets = At(Base().unitSubjectWord, unit);
  if (model::TestDayPeriodFlag(columns, sets) && w.relatedHasDayRelations) return;
  // All position bits are set because here the whole chain counts for the one subject, unlike in
  // PerSubjectRules. Cells past a limit get the milder relation code only for a unit without other
  // chain members.
  BandLimitCodes(columns, sets, unit, chainOthers, cellCodes, ~std::uint64_t{0}, false,
                 chainOthers == 0 ? relationCode : kImpossibleDay, w.classes);
}

}  // namespace generator

/*
 * Takes classes that break a teacher's preferences, or exceed a multiple group's or room's limit,
 * out of the working timetable and has them placed again. ApplyTeacherBox sends a box to its
 * take-out, which first tests whether the preference is broken, then walks days or cells from a
 * random start, removes the classes found and calls the refill in ReductionWork. For marks and day
 * shapes the walk goes on until a refill returns 0; the per-day limits, groups and rooms stop
 * after one take-out. The targets, level and mask must be set in the work beforehand.
 */
#include "runs/preference_take_outs.h"

#include <algorithm>
#include <vector>

#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "services/random.h"

namespace runs {
namespace {

// The boxes in the sweep order.
enum Box {
  // The numeric order carries meaning: the first three boxes plus 1 are the marks, and the half of
  // a day comes from subtracting kFreeMornings or kMaxMorning. Moving an entry also breaks its
  // match with TeacherBoxBit.
  kQuestion, kBang, kNo, kFullDays, kFreeMornings, kFreeAfternoons, kMorningExtremes, kMorningFirstFree,
  kMorningLastFree, kAfternoonExtremes, kAfternoonFirstFree, kAfternoonLastFree, kMinPerDay, kMaxPerDay,
  kMaxMorning, kMaxAfternoon,
};
constexpr int kFirstShapeBox = kFullDays;  // boxes 3..11 are preference kinds 1..9
constexpr int kEntryBand = 1;
constexpr int kExitBand = 2;
constexpr int kHighBits = ~0x1FF;  // bits 9 and up of words 135 and 136
constexpr int kMinPerDayCode = 84;
constexpr int kMaxPerDayCode = 90;
constexpr int kMaxMorningCode = 92;
constexpr int kMaxAfternoonCode = 96;

int Days() { return model::DayCount(); }

// Cells of 0 or less hold no class, so the sign is tested before the unit is used to look up its
// flags.
bool Movable(int unit) {
  return unit > 0 && model::IsValidUnit(unit) && (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) == 0;
}

struct Range {
  int first;
  int last;
};
// The periods of half h (0 morning, 1 afternoon).
Range Half(int h) {
  const auto& r = model::DayTables().dayHalfRanges;
  return {r[static_cast<std::size_t>(2 * h)], r[static_cast<std::size_t>(2 * h + 1)]};
}
bool TwoHalves() { return model::DayTables().dayHalfCount == 2; }

// The teacher's class cells of the day in the periods of the half that the
// test accepts.
template <typename Accept>
std::vector<int> ClassCells(int teacher, int day, Range half, Accept accept) {
  std::vector<int> cells;
  const std::int16_t* row = TeacherRow(teacher);
  for (int p = half.first; p <= half.last; ++p) {
    const int cell = day * Periods() + p;
    if (row[cell] > 0 && accept(p)) cells.push_back(cell);
  }
  return cells;
}
std::vector<int> ClassCells(int teacher, int day, Range half) {
  return ClassCells(teacher, day, half, [](int) { return true; });
}
std::vector<int> BandCells(int teacher, int day, int h, int band) {
  return ClassCells(teacher, day, Half(h), [band](int p) { return model::DayTables().periodBandClass[static_cast<std::size_t>(p)] == band; });
}

// Takes the classes of the cells out when there are some and none is fixed.
bool TakeOutAll(int teacher, const std::vector<int>& cells) {
  if (cells.empty()) return false;
  const std::int16_t* row = TeacherRow(teacher);
  // All cells are checked before the first removal, so one fixed class leaves the whole block in
  // place.
  for (int cell : cells) {
    if (!Movable(row[cell])) return false;
  }
  std::vector<int> units;
  // The units are copied first because row shows the live timetable and changes with each removal.
  // The check for a cell below skips a unit that has already left, for instance one listed twice.
  for (int cell : cells) units.push_back(row[cell]);
  for (int unit : units) {
    if (model::UnitCellInWorkingTimetable(unit) != model::kNoCell) generator::RemoveUnit(unit);
  }
  return true;
}

// One take-out done: the refill; true when every unit stood again.
bool Refilled(ReductionWork& work) {
  // Set before the refill runs, so the change is recorded even when the refill fails.
  work.changed = true;
  return work.refill() == 0;
}

// Visits 0..count-1 from a random start, cyclically, until visit says stop.
template <typename Visit>
void WalkFromRandom(int count, Visit visit) {
  // An empty range draws no random number. With a count of 5 and a start of 3 the order is 3, 4,
  // 0, 1, 2.
  if (count <= 0) return;
  const int start = services::RandomBelow(count);
  for (int i = 0; i < count; ++i) {
    if (visit((start + i) % count)) return;
  }
}

std::uint8_t Removed(int teacher, int kind) {
  std::array<std::uint8_t, generator::kRemovedPreferenceBytes> counts{};
  generator::CountRemovedPreferences(teacher, counts.data(), false);
  return counts[static_cast<std::size_t>(kind)];
}
// The teacher breaks the preference (for the day shapes: its counter of full
// days, double extremes or free half-days or bands is past the teacher's
// limit, which is what the count measures) more often than the target lets it.
bool AboveTarget(int teacher, int kind, const ReductionWork& work) {
  // A teacher exactly on the target is left alone: with a target of 1, one loss is accepted and
  // two are not. Each call counts afresh.
  const int removed = Removed(teacher, kind);
  return removed > 0 && removed > work.targets[static_cast<std::size_t>(kind)];
}

// ---- "?", "!", "N".

// Words 135, 136 and 30 as they were before a marked cell's refill.
struct MarkWords {
  // The values are read when the object is made and written back by its destructor, so they return
  // on every way out of the scope, an exception from the refill included.
  int question = model::Condition(model::kWordQuestionMarksRemovable);
  int bang = model::Condition(model::kWordBangMarksRemovable);
  int bangAsQuestion = model::Condition(model::kWordRemoveBangWhenQuestionFails);
  ~MarkWords() {
    model::SetCondition(model::kWordQuestionMarksRemovable, question);
    model::SetCondition(model::kWordBangMarksRemovable, bang);
    model::SetCondition(model::kWordRemoveBangWhenQuestionFails, bangAsQuestion);
  }
};

bool MarkCellWanted(int teacher, int mark, int cell, const ReductionWork& work) {
  // With the central-marks option the cell's own test decides and no target is asked. Otherwise
  // "?" and "!" need losses above what is allowed, while "N" is wanted wherever it holds a class.
  if (work.mask & kReduceCentralMarksOnly) return model::IsCellRunAllowed(teacher, cell / Periods(), cell % Periods()) != 0;
  switch (mark) {
    case model::kMarkQuestion: return AboveTarget(teacher, generator::kMarksKind, work);
    case model::kMarkBang:
      return generator::CountLostAdmirationMarks(teacher) > (model::Condition(model::kWordBangMarksRemovable) & 15);
    default: return true;
  }
}

void TakeOutMarkedCells(int teacher, int mark, ReductionWork& work) {
  // Mark 1 is switched off by bit 0, mark 3 by bit 2.
  if (model::Condition(model::kWordTeacherConditionsOff) & (1 << (mark - 1))) return;
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  WalkFromRandom(Cells(), [&](int cell) {
    int unit = TeacherRow(teacher)[cell];
    if (!Movable(unit) || model::GetGridMark(grid, cell / Periods(), cell % Periods()) != mark) return false;
    if (!MarkCellWanted(teacher, mark, cell, work)) return false;
    MarkWords words;
    if (work.mask & kReduceCentralMarksOnly) {
      // Keeps the low nine bits and clears the rest for this refill only: 0x612 becomes 0x012.
      if (mark == model::kMarkQuestion) model::SetCondition(model::kWordQuestionMarksRemovable, words.question & ~kHighBits);
      if (mark == model::kMarkBang) model::SetCondition(model::kWordBangMarksRemovable, words.bang & ~kHighBits);
    }
    if (mark == model::kMarkBang) model::SetCondition(model::kWordRemoveBangWhenQuestionFails, 0);
    generator::RemoveUnit(unit);
    // The result is worked out before the saved words come back, so the refill runs under the
    // changed ones. If it fails, the walk goes on, and MarkCellWanted then judges the next cell by
    // the new timetable.
    return Refilled(work);
  });
}

// ---- Day shapes.

// "Dico": a half of a day with classes in both, of exactly n classes.
void TakeOutFullDays(int teacher, ReductionWork& work) {
  // The target is tested once, before the walk. Index 7 means day 3, afternoon. With a level of 2,
  // a day of 2 morning and 3 afternoon classes loses its morning; the afternoon does not qualify.
  if (!TwoHalves() || !AboveTarget(teacher, 1, work)) return;
  WalkFromRandom(2 * Days(), [&](int dayHalf) {
    const int day = dayHalf / 2;
    const int h = dayHalf % 2;
    if (ClassCells(teacher, day, Half(1 - h)).empty()) return false;
    const std::vector<int> cells = ClassCells(teacher, day, Half(h));
    if (static_cast<int>(cells.size()) != work.level || !TakeOutAll(teacher, cells)) return false;
    return Refilled(work);
  });
}

// "Mlib", "Tlib": half h of a day, of exactly n classes.
void TakeOutForFreeHalf(int teacher, int h, ReductionWork& work) {
  if ((h == 1 && !TwoHalves()) || !AboveTarget(teacher, 2 + h, work)) return;
  WalkFromRandom(Days(), [&](int day) {
    // Where days have two halves, a day with classes only in this half is passed over. With a
    // single half this test does not apply and the block size alone decides.
    if (TwoHalves() && ClassCells(teacher, day, Half(1 - h)).empty()) return false;
    const std::vector<int> cells = ClassCells(teacher, day, Half(h));
    if (static_cast<int>(cells.size()) != work.level || !TakeOutAll(teacher, cells)) return false;
    return Refilled(work);
  });
}

// "ExDoM", "ExDoT": one band of half h on a day with classes in both bands.
void TakeOutDoubleExtremes(int teacher, int h, ReductionWork& work) {
  // Kind 4 is the morning, kind 7 the afternoon. Emptying one band is enough to end a double
  // extreme, so the other band only has to hold a class; index 5 means day 2 and the exit band.
  if ((h == 1 && !TwoHalves()) || !AboveTarget(teacher, 4 + 3 * h, work)) return;
  WalkFromRandom(2 * Days(), [&](int dayBand) {
    const int day = dayBand / 2;
    const int band = dayBand % 2 == 0 ? kEntryBand : kExitBand;
    const int other = band == kEntryBand ? kExitBand : kEntryBand;
    if (BandCells(teacher, day, h, other).empty()) return false;
    if (!TakeOutAll(teacher, BandCells(teacher, day, h, band))) return false;
    return Refilled(work);
  });
}

// "PlibM", "UlibM", "PlibT", "UlibT": the classes of the band on a day.
void TakeOutForFreeBand(int teacher, int h, int band, ReductionWork& work) {
  // Gives 5 and 6 for the morning's entry and exit bands, 8 and 9 for the afternoon's. Unlike the
  // half-day take-outs, the size of the block does not matter.
  const int kind = 5 + 3 * h + (band == kExitBand ? 1 : 0);
  if ((h == 1 && !TwoHalves()) || !AboveTarget(teacher, kind, work)) return;
  WalkFromRandom(Days(), [&](int day) {
    if (!TakeOutAll(teacher, BandCells(teacher, day, h, band))) return false;
    return Refilled(work);
  });
}

// ---- Classes per day: one movable class of a day that the test accepts,
// from a random period; the box ends after it.
template <typename DayWanted>
void TakeOutOneClassOfDay(int teacher, Range periods, ReductionWork& work, DayWanted wanted) {
  // Returns whether a class was taken, not whether the refill succeeded, so one removal ends the
  // box. A wanted day whose classes are all fixed lets the walk go on to the next day.
  WalkFromRandom(Days(), [&](int day) {
    if (!wanted(day)) return false;
    const std::vector<int> cells = ClassCells(teacher, day, periods);
    bool taken = false;
    WalkFromRandom(static_cast<int>(cells.size()), [&](int i) {
      int unit = TeacherRow(teacher)[cells[static_cast<std::size_t>(i)]];
      if (!Movable(unit)) return false;
      generator::RemoveUnit(unit);
      return taken = true;
    });
    if (taken) Refilled(work);
    return taken;
  });
}

Range WholeDay() { return {0, Periods() - 1}; }

void TakeOutForMinimumPerDay(int teacher, ReductionWork& work) {
  if (generator::TeacherUnmetAmount(teacher, kMinPerDayCode) <= 0) return;
  const int minimum = generator::TeacherDayLimitsOf(teacher).minimum;
  // Only a day above the minimum gives up a class, so the removal itself does not push that day
  // below it. The 2 asks for the whole day, where 0 and 1 are the halves.
  TakeOutOneClassOfDay(teacher, WholeDay(), work,
                       [&](int day) { return generator::TeacherDayClassCount(teacher, day, 2) > minimum; });
}

void TakeOutForMaximumPerDay(int teacher, ReductionWork& work) {
  const generator::TeacherDayLimits l = generator::TeacherDayLimitsOf(teacher);
  bool above = false;
  for (int d = 0; d < Days(); ++d) above = above || generator::TeacherDayClassCount(teacher, d, 2) > l.maximum;
  // Nothing is taken unless some day exceeds the maximum. Once one does, days exactly at the
  // maximum qualify too, provided there are more of them than allowed: with a maximum of 5, a day
  // of 5 can then lose a class.
  if (!above || generator::TeacherUnmetAmount(teacher, kMaxPerDayCode) <= 0) return;
  TakeOutOneClassOfDay(teacher, WholeDay(), work, [&](int day) {
    const int n = generator::TeacherDayClassCount(teacher, day, 2);
    return n > l.maximum || (n == l.maximum && l.daysAtMaximum > l.allowedAtMaximum);
  });
}

void TakeOutForShiftMaximum(int teacher, int h, ReductionWork& work) {
  if ((h == 1 && !TwoHalves()) ||
      generator::TeacherUnmetAmount(teacher, h == 0 ? kMaxMorningCode : kMaxAfternoonCode) <= 0) {
    return;
  }
  // The same index h selects the limit, the periods searched and the count, so the three have to
  // stay in step.
  const int maximum = generator::TeacherDayLimitsOf(teacher).shiftMaximum[h];
  TakeOutOneClassOfDay(teacher, Half(h), work,
                       [&](int day) { return generator::TeacherDayClassCount(teacher, day, h) > maximum; });
}

// ---- Multiple groups and rooms: the first movable unit of the rows.

bool TakeOutFirstOfRows(int kind, int firstRow, int rows, int cell, ReductionWork& work) {
  // Free cells and fixed classes are passed over. The result says only that a unit left, not that
  // the refill succeeded.
  for (int r = firstRow; r < firstRow + rows; ++r) {
    int unit = model::GetElementTimetableRow(kind, r)[cell];
    if (!Movable(unit)) continue;
    generator::RemoveUnit(unit);
    Refilled(work);
    return true;
  }
  return false;
}

// An index outside the table reads as 0, which the callers take as no link or no part rows.
int TakeOutTableAt(const model::ByteTable& t, int i) { return i >= 0 && static_cast<std::size_t>(i) < t.size() ? t[static_cast<std::size_t>(i)] : 0; }
int TakeOutTableAt(const model::WordTable& t, int i) { return i >= 0 && static_cast<std::size_t>(i) < t.size() ? t[static_cast<std::size_t>(i)] : 0; }

// The rows of a group: its part rows, or its own row.
std::pair<int, int> GroupRows(int group) {
  const model::BaseTables& b = model::Working().base;
  const int start = TakeOutTableAt(b.multipleGroupRowStart, group);
  // A start of 0 means the group has no part rows and stands in its own single row.
  return start != 0 ? std::pair{start, TakeOutTableAt(b.multipleGroupRowCount, group)} : std::pair{group, 1};
}

}  // namespace

std::array<int, generator::kPreferenceKinds> ReductionTargets() {
  std::array<int, generator::kPreferenceKinds> targets{};
  const int most = model::Condition(model::kWordMaxRemovedPreferences);
  for (int k = 0; k < generator::kPreferenceKinds; ++k) {
    // The lower of level and overall maximum is the base, and the own allowance can only raise it:
    // a level of 3 and a maximum of 2 give 2, which an own allowance of 4 lifts to 4.
    int target = std::min(generator::GetOptionLevel(k), most);
    if (k == generator::kMarksKind) {
      const int own = model::Condition(model::kWordQuestionMarksRemovable) & 15;
      if (own != 0) target = std::max(target, own);
    } else {
      target = std::max(target, model::Condition(model::kWordBangMarksRemovable, k) & 7);
    }
    targets[static_cast<std::size_t>(k)] = target;
  }
  return targets;
}

void ApplyTeacherBox(int box, int teacher, ReductionWork& work) {
  switch (box) {
    case kQuestion: case kBang: case kNo: TakeOutMarkedCells(teacher, box + 1, work); return;
    case kFullDays: TakeOutFullDays(teacher, work); return;
    case kFreeMornings: case kFreeAfternoons: TakeOutForFreeHalf(teacher, box - kFreeMornings, work); return;
    case kMorningExtremes: TakeOutDoubleExtremes(teacher, 0, work); return;
    case kAfternoonExtremes: TakeOutDoubleExtremes(teacher, 1, work); return;
    case kMorningFirstFree: TakeOutForFreeBand(teacher, 0, kEntryBand, work); return;
    case kMorningLastFree: TakeOutForFreeBand(teacher, 0, kExitBand, work); return;
    case kAfternoonFirstFree: TakeOutForFreeBand(teacher, 1, kEntryBand, work); return;
    case kAfternoonLastFree: TakeOutForFreeBand(teacher, 1, kExitBand, work); return;
    case kMinPerDay: TakeOutForMinimumPerDay(teacher, work); return;
    case kMaxPerDay: TakeOutForMaximumPerDay(teacher, work); return;
    case kMaxMorning: case kMaxAfternoon: TakeOutForShiftMaximum(teacher, box - kMaxMorning, work); return;
    default: return;
  }
}

void ReduceMultipleGroupExcess(int group, ReductionWork& work) {
  const model::BaseTables& b = model::Working().base;
  // The smaller partner is preferred and the larger one is used only when there is none; both 0
  // and kNoPartner mean none.
  int partner = TakeOutTableAt(b.groupPartnerLess, group);
  if (partner == model::kNoPartner || partner == 0) partner = TakeOutTableAt(b.groupPartnerMore, group);
  if (partner == model::kNoPartner || partner == 0) return;
  const int limit = TakeOutTableAt(b.multipleGroupDeclaredParts, group);
  // A group with no more rows than its limit cannot exceed it, so the walk is spared.
  if (limit >= TakeOutTableAt(b.multipleGroupRowCount, group)) return;
  const std::int16_t* counts = model::GetElementTimetableRow(model::kGroups, group);
  WalkFromRandom(Cells(), [&](int cell) {
    // The group's own row holds a number per cell, not units: with a limit of 2, a 3 qualifies.
    // The class then leaves the partner's rows, and the walk ends there even if none was movable.
    if (counts[cell] <= limit) return false;
    const auto [first, rows] = GroupRows(partner);
    TakeOutFirstOfRows(model::kGroups, first, rows, cell, work);
    return true;
  });
}

void ReduceMultipleRoomExcess(int room, ReductionWork& work) {
  const model::BaseTables& b = model::Working().base;
  // A room with no smaller or larger room linked to it is left alone.
  if (TakeOutTableAt(b.smallerRoomOf, room) == 0 && TakeOutTableAt(b.largerRoomOf, room) == 0) return;
  if (model::SumRoomExcess(room) <= 0) return;
  const std::int16_t* counts = model::GetElementTimetableRow(model::kRooms, room);
  WalkFromRandom(Cells(), [&](int cell) {
    if (counts[cell] <= 0 || model::GetRoomExcessAtDayPeriod(room, cell / Periods(), cell % Periods()) <= 0) return false;
    // The part rows of the room and of the larger rooms of its chain.
    const int start = TakeOutTableAt(b.roomRowStart, room);
    // The rows searched start at the room's first part row and run for the chain's total. Without
    // part rows nothing leaves, yet the walk still ends at this cell.
    if (start != 0) TakeOutFirstOfRows(model::kRooms, start, model::SumRoomChainCount(room), cell, work);
    return true;
  });
}

}  // namespace runs

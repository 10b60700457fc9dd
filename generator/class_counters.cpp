/*
 * Steps the counters of teachers, groups, same-timetable sets and cells by a signed delta, so that
 * a step of -1 undoes a step of +1 made with the same arguments. ClassCellOf first turns a cell
 * into the day, period and shift by which the other functions index their tables. The tables are
 * shared state in the working timetable, and a removal has to repeat the steps of its placing, or
 * the counts drift. Limits are not enforced here: the functions report counts, bands or changes
 * for the caller to judge.
 */
#include "generator/class_counters.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/record_layout.h"
#include "model/model.h"
#include "model/working/generation_prep.h"

namespace generator {
namespace {

constexpr int kDoublePeriodBit = 0x80;
constexpr int kCellBandsOffset = 8810;    // per cell: bits 0-3 global maxima, bits 4-7 global minima

// Narrows the sum to a byte and wraps: one step down from 0 would give 255, so steps down must
// match earlier steps up.
std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }

// MxCM, MxCT and MxCD of the teacher, and the shift count's days at them.
int ShiftLimit(int teacher, int shift) { return Base().teacherConditionTable[4 + shift][teacher]; }
// Only the low seven bits hold the maximum; the top bit is masked off.
int DayMaximumSetting(int teacher) { return Base().teacherConditionTable[3][teacher] & 0x7F; }

// Steps a half-day or zone table: byte `at` of the teacher's row, the other
// half (zone) at `other`, the free count at `freeAt` and the full days.
HalfStep StepHalf(std::uint8_t* row, int at, int other, int freeAt, std::uint8_t& full, int delta) {
  // The free count and the full days move only when the half turns from empty to used or back.
  // Placing the first class in a half whose other half is used takes the free count from 3 to 2
  // and the full days from 1 to 2; a second class there changes neither.
  HalfStep s;
  const bool wasEmpty = row[at] == 0;
  row[at] = Byte(row[at] + delta);
  s.changed = wasEmpty != (row[at] == 0);
  s.otherUsed = row[other] != 0;
  if (s.changed) {
    row[freeAt] = Byte(row[freeAt] - delta);
    if (s.otherUsed) full = Byte(full + delta);
  }
  s.freeDays = row[freeAt];
  s.fullDays = full;
  return s;
}

}  // namespace

// With 6 periods per day, cell 15 is day 2, period 3, and its day starts at cell 12. Periods count
// from 0 here but firstAfternoonPeriod from 1, hence the subtraction of one.
ClassCell ClassCellOf(int cell) {
  const int periods = model::PeriodsPerDay();
  const int period = cell % periods;
  const int shift = period >= model::DayTables().firstAfternoonPeriod - 1 ? 1 : 0;
  const int repeats = (model::Parameters()[model::kPeriodValuesOffset + period] & kDoublePeriodBit) ? 2 : 1;
  return {cell, cell / periods, period, shift, cell - period, repeats};
}

// The pending counts go against delta, falling on placing, while the day and shift count goes with
// it. A subject with flag 0x04 steps only pending tables 0 and 2.
void StepTeacherPending(int teacher, int subject, const ClassCell& c, int delta) {
  model::BaseTables& b = Base();
  b.unplacedChainCounts[2][teacher] = Byte(b.unplacedChainCounts[2][teacher] - delta);
  b.unplacedChainCounts[0][teacher] = Byte(b.unplacedChainCounts[0][teacher] - delta);
  if (model::SubjectFlag04(subject) != 0) return;
  b.unplacedChainCounts[1][teacher] = Byte(b.unplacedChainCounts[1][teacher] - delta);
  std::uint8_t& main = b.teacherNonMeetingCounts[16 * teacher + 2 * c.day + c.shift];
  main = Byte(main + delta);
}

// Each teacher has 16 bytes: two shifts for each day, then the days at the maximum in bytes 14 and
// 15. With a shift limit of 3, placing the third class finds n = 3 and raises byte 14 or 15;
// removing it finds the same 3 and lowers that byte again. The shift maxima are counted only when
// the day has two halves, the day maximum in either case.
ShiftCount StepTeacherShiftClasses(int teacher, const ClassCell& c, int delta) {
  model::BaseTables& b = Base();
  std::uint8_t* counts = b.teacherLimitedCounts.data() + 16 * teacher;
  std::uint8_t& mine = counts[2 * c.day + c.shift];
  const int other = counts[2 * c.day + 1 - c.shift];
  // The count the days at a maximum are judged on: after placing, before removing.
  const int n = delta > 0 ? mine + 1 : mine;
  const bool twoShifts = model::DayTables().dayHalfCount == 2;
  if (twoShifts && n == ShiftLimit(teacher, c.shift)) counts[14 + c.shift] = Byte(counts[14 + c.shift] + delta);
  if (n + other == DayMaximumSetting(teacher)) b.teacherDaysAtMaximum[teacher] = Byte(b.teacherDaysAtMaximum[teacher] + delta);
  mine = Byte(mine + delta);
  return {n, n + other};
}

int TeacherDaysAtShiftMaximum(int teacher, int shift) { return Base().teacherLimitedCounts[16 * teacher + 14 + shift]; }
int TeacherDaysAtDayMaximum(int teacher) { return Base().teacherDaysAtMaximum[teacher]; }

// A class is a module only if the teacher's limit in byte 166 is below the periods of a day, the
// bit of the day is set in byte 167 and the mode admits the subject. Placing the third module
// returns 3 and so does removing it, so both can be compared with the same limit.
int StepTeacherModules(int teacher, int subject, const ClassCell& c, int delta) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  if (record[166] >= model::PeriodsPerDay() || (record[167] & (1 << c.day)) == 0) return -1;
  const int mode = record[195] & 3;
  // Mode 0 counts every subject, mode 1 those without flag 0x80, mode 2 those with bit 3 of the
  // inverted byte; mode 3 counts none.
  const bool counts = mode == 0 || (mode == 1 && model::SubjectFlag80(subject) == 0) ||
                      (mode == 2 && (model::SubjectByte163Inverted(subject) & 8) != 0);
  if (!counts) return -1;
  std::uint8_t& modules = Base().teacherModuleDayCounts[8 * teacher + c.day];
  const int n = delta > 0 ? modules + 1 : modules;
  modules = Byte(modules + delta);
  return n;
}

// A period may lie in several bands, and each keeps its own count per day. A period byte with bits
// 0 and 2 set steps bands 0 and 2 and returns 5, provided both modes count the subject.
int StepTeacherPartialBands(int teacher, int subject, const ClassCell& c, int delta) {
  const int periodByte = model::Parameters()[model::kPeriodValuesOffset + c.period];
  const auto& modes = model::Working().runParameters.respectLevels;
  int counted = 0;
  for (int k = 0; k < 4; ++k) {
    if ((periodByte & (1 << k)) == 0 || !model::CountsUnderLevel(modes[k], subject, 1 << k, c.period)) continue;
    std::uint8_t& n = Base().teacherBandDayCounts[32 * teacher + 8 * k + c.day];
    n = Byte(n + delta);
    counted |= 1 << k;
  }
  return counted;
}

// The maxima take their modes from places 4 to 7 of the respect levels, after the four of the
// partial bands. The minima do not show in the result, so a return of 0 does not mean that nothing
// was stepped.
int StepTeacherGlobalBands(int teacher, int subject, const ClassCell& c, int delta) {
  model::BaseTables& b = Base();
  const int cellBands = model::Parameters()[kCellBandsOffset + c.cell];
  const auto& modes = model::Working().runParameters.respectLevels;
  const bool complementary = model::SubjectFlag04(subject) != 0;
  int counted = 0;
  for (int k = 0; k < 4; ++k) {
    if ((cellBands & (1 << k)) && model::CountsUnderLevel(modes[4 + k], subject, 1 << (4 + k), c.period)) {
      b.teacherCellBandCounts[4 * teacher + k] = Byte(b.teacherCellBandCounts[4 * teacher + k] + delta);
      counted |= 1 << k;
    }
    // Each band has its own bit for complementary subjects, two apart: 0x100, 0x400, 0x1000 and
    // 0x4000.
    const bool minimumCounts = !complementary || (model::ParameterWord(2 * kMinimaCountingWord) & (0x100 << (2 * k)));
    if ((cellBands & (0x10 << k)) && minimumCounts) {
      b.teacherCellBandCountsB[4 * teacher + k] = Byte(b.teacherCellBandCountsB[4 * teacher + k] + delta);
    }
  }
  return counted;
}

HalfStep StepTeacherHalfDay(int teacher, const ClassCell& c, int delta) {
  model::BaseTables& b = Base();
  std::uint8_t* row = b.teacherHalfDayCounts[0].data() + 16 * teacher;
  return StepHalf(row, 2 * c.day + c.shift, 2 * c.day + 1 - c.shift, kFreeDaysByte + c.shift, b.teacherFullHalfDays[0][teacher],
                  delta);
}

HalfStep StepTeacherZone(int teacher, const ClassCell& c, int delta) {
  // A period in neither zone steps nothing, and the default result with zone -1 says so.
  const int band = model::DayTables().periodBandClass[c.period];
  if (band != 1 && band != 2) return {};
  model::BaseTables& b = Base();
  const int zone = band - 1;
  // Table 0 holds the half-days; tables 1 and 2 hold the zones of the morning and of the
  // afternoon.
  std::uint8_t* row = b.teacherHalfDayCounts[1 + c.shift].data() + 16 * teacher;
  HalfStep s = StepHalf(row, 2 * c.day + zone, 2 * c.day + 1 - zone, kFreeDaysByte + zone,
                        b.teacherFullHalfDays[1 + c.shift][teacher], delta);
  s.zone = zone;
  return s;
}

SetStep StepSameTimetableSet(int teacher, const ClassCell& c, int delta) {
  const model::WorkingTimetable& w = model::Working();
  const int set = At(w.base.teacherRingOf, teacher, model::kNoRing);
  if (set == model::kNoRing || set >= w.ringCount) return {};
  // The period's class stands in for the period, so periods of one class on the same day share a
  // counter.
  const int periodClass = model::Model().header[kPeriodClassOffset + c.period];
  const std::size_t at = static_cast<std::size_t>(set) * w.cellsPerWeek + c.dayStart + periodClass;
  if (at >= Base().ringCellCounts.size()) return {};
  std::int16_t& count = Base().ringCellCounts[at];
  count = static_cast<std::int16_t>(count + delta);
  return {set, count};
}

// The set must be one that StepSameTimetableSet reported, not its -1, as the index is not checked
// here.
std::int16_t& SameTimetableBudget(int set) { return Base().ringFreeSlots[set]; }

void StepGroupPending(int group, int delta) {
  std::int16_t& pending = Base().groupUnitCounts[group];
  pending = static_cast<std::int16_t>(pending - delta);
}

int StepGroupDifficult(int group, int day, int delta) {
  std::uint8_t& n = Base().groupDayCounts[8 * group + day];
  n = Byte(n + delta);
  return n;
}

void StepCellLoads(int unit, int cell, int delta) {
  model::PlacementTables& p = Placement();
  const int meetings = At(p.unitMeetingEntries, unit);
  if (model::Model().header[kMeetingMaximumByte] != 0 && meetings > 0 && !p.cellMeetingLoad.empty()) {
    std::uint8_t& load = p.cellMeetingLoad[cell];
    // A load below the unit's own would be an inconsistency: it stays.
    if (delta > 0 || load >= meetings) load = Byte(load + delta * meetings);
  }
  // The meeting load is already stepped by now; the room loads concern large units only.
  if ((UnitPlacingFlags(unit) & model::kTraitLarge) == 0 || p.roomKindCellCapacity.empty()) return;
  const int cells = model::Working().cellsPerWeek;
  const float weight = At(p.unitGroupValue, unit);
  for (int kind = 0; kind < 8; ++kind) {
    const int room = p.multipleRoomOfKind[kind];
    const std::size_t at = static_cast<std::size_t>(kind) * cells + cell;
    if (room == 0 || at >= p.roomKindCellCapacity.size()) continue;
    // The capacity moves by the demand less the unit's group value: with 2.5 and 1, placing adds
    // 1.5 and removing takes 1.5 off.
    p.roomKindCellCapacity[at] += static_cast<float>(delta) * (MultipleRoomDemand(unit, room) - weight);
  }
}

}  // namespace generator

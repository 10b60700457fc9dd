/*
 * Measures how far a timetable misses the teachers', groups' and rooms' wishes.
 * EvaluateUnmetPreferences adds up one condition code over all elements of a kind; for teachers it
 * takes each amount from TeacherUnmetAmount, cuts it off at zero and feeds it to a tally.
 * ScoreDaySpread works separately: it has ForEachTeacherClassDayGroup gather each teacher's
 * classes and scores how they spread or stagger over the days. Most amounts are read from counters
 * kept in the Base tables, so these must match the timetable when the functions are called.
 */
#include "generator/unmet_preferences.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_conditions.h"
#include "generator/timetable_shape.h"
#include "model/model.h"
#include "model/lists/unit_entry.h"
#include "model/working/generation_prep.h"
#include "services/byte_fields.h"

namespace generator {
namespace {

constexpr int kGroupKind = 1;
constexpr int kRoomKind = 2;
constexpr int kTeacherKind = 3;
constexpr int kFixCodeMask = 0x01;  // UnitRunFlags: fixed for the run
constexpr int kCapped = 7;
constexpr int kFlagBit = 0x8000;
constexpr int kBlankAnswer = ' ';
constexpr int kMeasureBase = 32;
constexpr int kStaggeringTest = 1;
constexpr int kAlternationTest = 0;
constexpr int kUnmetLetterForm = 0;
constexpr int kMeasureForm = 5;
constexpr int kMarkedOffset = 26;
constexpr int kUnplacedRelated = 1 << 16;  // GetUnitEntryStatus: a related unit has no cell  // codes 27-29: central marks of code - 26
constexpr int kDaySpreadByte = 145;          // subject: bits 0-1 the day spread
constexpr int kStaggeringColumnsByte = 146;  // subject: the staggering columns
constexpr int kBandSetsWord = 170;           // subject: the staggering band sets
constexpr int kDifferentRooms = 1 << 17;   // GetUnitEntryStatus: the class's sessions use different rooms

// The limits and counters of a teacher's days (slots of the condition table).
constexpr int kMaxAfternoonSlot = 5;
constexpr int kRepeatsAtMaximumSlot = 6;

// Sixteen counters per teacher: 2 * day + shift holds a half-day's classes, and 14 and 15 the days
// at the maximum of each shift. Day 6 ends at 13, so a week of more than seven days would run into
// those two.
int Limited(int teacher, int index) { return At(Base().teacherLimitedCounts, 16 * teacher + index); }

// The classes of the teacher on cells with the mark; only units not fixed
// when unfixedOnly, only central marks when central.
int ClassesOnMark(int teacher, int mark, bool unfixedOnly, bool central) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  const std::int16_t* row = model::GetElementTimetableRow(kTeacherKind, teacher);
  int count = 0;
  for (int cell = 0; cell < Cells(); ++cell) {
    const int unit = row[cell];
    if (unit <= 0) continue;
    // The row is one run of cells, day after day: with 8 periods, cell 19 is day 2, period 3.
    const int day = cell / Periods();
    const int period = cell % Periods();
    if (model::GetGridMark(grid, day, period) != mark) continue;
    if (unfixedOnly && (UnitRunFlags(unit) & kFixCodeMask)) continue;
    if (central && model::IsCellRunAllowed(teacher, day, period) == 0) continue;
    ++count;
  }
  return count;
}

// Over the days: the classes of the shift (0 morning, 1 afternoon, 2 both)
// above the maximum, plus the days at the maximum beyond the repetitions.
int ClassesAboveMaximum(int teacher, int shift) {
  const int days = model::DayCount();
  // Adding the shift to the morning slot relies on the afternoon slot following it directly. The
  // day maximum sits in the low seven bits of its slot.
  const int maximum = shift == 2 ? TeacherConditionAt(kMaxDaySlot, teacher) & 0x7F : TeacherConditionAt(kMaxMorningSlot + shift, teacher);
  int above = 0;
  for (int d = 0; d < days; ++d) above += std::max(0, TeacherDayClassCount(teacher, d, shift) - maximum);
  const int atMaximum = shift == 2 ? At(Base().teacherDaysAtMaximum, teacher) : Limited(teacher, 14 + shift);
  // With a maximum of 5, days of 7, 5 and 5 classes give 2 above it. If two days are counted at
  // the maximum and one is accepted, 1 more is added, 3 in all.
  return above + std::max(0, atMaximum - TeacherConditionAt(kRepeatsAtMaximumSlot, teacher));
}

// Day shapes: group 0 whole days, 1 the morning, 2 the afternoon; the
// current count above the maximum, and the two counts below their minima.
int ShapeAboveMaximum(int group, int teacher) {
  // The count is capped at 7 before the limit is taken off. Like the shortfalls below, the result
  // is negative when there is room to spare, so callers that add amounts up must cut it off at
  // zero.
  return std::min(At(Base().teacherFullHalfDays[group], teacher), kCapped) - At(Base().teacherWholeDayLimit[group], teacher);
}
int ShapeBelowMinimum(int group, int teacher, int which) {
  return At(Base().teacherHalfDayLimits[group], 2 * teacher + which) -
         At(Base().teacherHalfDayCounts[group], 16 * teacher + 14 + which);
}

}  // namespace

int TeacherUnmetAmount(int teacher, int code) {
  switch (code) {
    case 1: case 2: case 3: return ClassesOnMark(teacher, code, false, false);
    case 15: return ClassesOnMark(teacher, model::kMarkQuestion, true, false);
    case 4: return ClassesOnMark(teacher, model::kMarkBang, true, false);
    // Codes 27, 28 and 29 become marks 1, 2 and 3, counted only for units not fixed and cells that
    // IsCellRunAllowed accepts.
    case 27: case 28: case 29: return ClassesOnMark(teacher, code - kMarkedOffset, true, true);
    case 84: return SumTeacherDailyShortfall(teacher, code);
    case 87: return ShapeAboveMaximum(0, teacher);
    case 89: return ShapeBelowMinimum(0, teacher, 0);
    case 91: return ShapeBelowMinimum(0, teacher, 1);
    case 94: return ShapeAboveMaximum(1, teacher);
    case 98: return ShapeAboveMaximum(2, teacher);
    case 93: return ShapeBelowMinimum(1, teacher, 0);
    case 95: return ShapeBelowMinimum(1, teacher, 1);
    case 97: return ShapeBelowMinimum(2, teacher, 0);
    case 99: return ShapeBelowMinimum(2, teacher, 1);
    case 90: return ClassesAboveMaximum(teacher, 2);
    case 92: return model::DayTables().dayHalfCount == 2 ? ClassesAboveMaximum(teacher, 0) : 0;
    case 96: return ClassesAboveMaximum(teacher, 1);
    default: return 0;
  }
}

namespace {

// Whether the subject asks for the rule scored: staggering columns or band
// sets (mode 1), a day spread (mode 0).
bool SubjectCarriesRule(int subject, int mode) {
  // The subject looked up for a teacher in a unit may be out of range; such a subject carries no
  // rule and its record is not touched.
  if (subject < 0 || subject >= model::ElementCountOfKind(model::kSubjects)) return false;
  const std::uint8_t* record = model::SubjectRecord(subject);
  if (mode == kStaggeringTest) return record[kStaggeringColumnsByte] != 0 || services::ReadU16(record + kBandSetsWord) != 0;
  return (record[kDaySpreadByte] & 3) != 0;
}

// For these codes the list of ignored teacher conditions is not consulted.
bool AlwaysConsidered(int code) {
  return (code >= 1 && code <= 4) || code == 15 || (code >= 27 && code <= 29) || code == 49 || code == 66;
}

}  // namespace

int TeacherDayClassCount(int teacher, int day, int shift) {
  return shift == 2 ? Limited(teacher, 2 * day) + Limited(teacher, 2 * day + 1) : Limited(teacher, 2 * day + shift);
}

TeacherDayLimits TeacherDayLimitsOf(int teacher) {
  TeacherDayLimits l;
  l.minimum = TeacherConditionAt(kMinDaySlot, teacher) & 0x1F;
  l.maximum = TeacherConditionAt(kMaxDaySlot, teacher) & 0x7F;
  l.shiftMaximum[0] = TeacherConditionAt(kMaxMorningSlot, teacher);
  l.shiftMaximum[1] = TeacherConditionAt(kMaxAfternoonSlot, teacher);
  l.daysAtMaximum = At(Base().teacherDaysAtMaximum, teacher);
  l.allowedAtMaximum = TeacherConditionAt(kRepeatsAtMaximumSlot, teacher);
  return l;
}

// Amounts 3, 0, 3, 5 leave total 11, largest 5 and one teacher at it. The largest starts at 0, so
// zeros count as well: when no teacher has an unmet amount, atLargest is the number of teachers.
void TeacherTally::Add(int amount) {
  total += amount;
  if (amount > largest) {
    largest = amount;
    atLargest = 1;
  } else if (amount == largest) {
    ++atLargest;
  }
}

int EvaluateUnmetPreferences(int kind, int code, int* output) {
  int total = 0;
  if (output) *output = 0;
  if (kind == kGroupKind) {
    for (int g = 0; g < model::ElementCountOfKind(kGroupKind); ++g) total += code == 49 ? model::SumGroupRowExcess(g) : 0;
    return total;
  }
  if (kind == kRoomKind) {
    for (int r = 1; r < model::ElementCountOfKind(kRoomKind); ++r) {
      total += code == 66 ? std::max(0, model::SumRoomExcess(r)) : 0;
    }
    return total;
  }
  // Being ignored changes only the output; the total is still computed and returned.
  const bool ignored = !AlwaysConsidered(code) && model::IsTeacherConditionIgnored(code) != 0;
  TeacherTally tally;
  // The cut at zero keeps one teacher's spare room from offsetting another's excess.
  for (int t = 1; t < model::ElementCountOfKind(kTeacherKind); ++t) tally.Add(std::max(0, TeacherUnmetAmount(t, code)));
  if (output) *output = ignored ? kConditionNotConsidered : tally.Packed();
  return tally.total;
}

void ForEachTeacherClassDayGroup(int teacher, const std::function<void(int unit, int days, bool differentRooms)>& visit) {
  const int cells = Cells();
  const int periods = Periods();
  if (periods == 0) return;
  // One bucket per cell, used by the class whose earliest placement is there: bytes 0 to 6 count
  // its sessions by day, byte 7 the different days.
  std::vector<std::array<std::uint8_t, 8>> days(static_cast<std::size_t>(cells));
  std::vector<bool> differentRooms(static_cast<std::size_t>(cells), false);
  const std::int16_t* row = model::GetElementTimetableRow(kTeacherKind, teacher);
  for (int cell = 0; cell < cells; ++cell) {
    const int unit = row[cell];
    if (unit <= 0) continue;
    const int status = model::GetUnitEntryStatus(unit, 3, teacher);
    if (status & kUnplacedRelated) continue;
    if (!model::IsPlacedHeader(status)) continue;
    // The status holds the day in bits 8-10 and the period in the low byte. All sessions of a
    // class yield the same first cell and so meet in one bucket.
    const int first = ((status >> 8) & 0x07) * periods + (status & 0xFF);
    if (first < 0 || first >= cells) continue;
    if (status & kDifferentRooms) differentRooms[static_cast<std::size_t>(first)] = true;
    std::uint8_t& dayCount = days[static_cast<std::size_t>(first)][static_cast<std::size_t>(cell / periods)];
    // Byte 7 grows only at a day's first session: two sessions on Monday and one on Thursday make
    // 2 days.
    if (dayCount++ == 0) ++days[static_cast<std::size_t>(first)][7];
  }
  // Visiting waits until the whole row is read, since a later cell can still add a day or
  // different rooms to an earlier bucket.
  for (int cell = 0; cell < cells; ++cell) {
    const int used = days[static_cast<std::size_t>(cell)][7];
    if (row[cell] > 0 && used > 0) visit(row[cell], used, differentRooms[static_cast<std::size_t>(cell)]);
  }
}

void ScoreDaySpread(std::uint16_t& score, std::uint16_t* counters, int mode) {
  auto clear = [](std::uint16_t& entry) { entry = static_cast<std::uint16_t>(entry & kFlagBit); };
  auto add = [](std::uint16_t& entry, int amount) {
    // The sum stays within the low 15 bits and the flag is put back: 0x8005 plus 3 is 0x8008. A
    // sum past 0x7FFF wraps round without touching the flag.
    entry = static_cast<std::uint16_t>((entry & kFlagBit) | ((entry + amount) & ~kFlagBit & 0xFFFF));
  };
  clear(score);
  for (int i = 0; i < 3; ++i) clear(counters[i]);
  for (int t = 1; t < model::ElementCountOfKind(kTeacherKind); ++t) {
    ForEachTeacherClassDayGroup(t, [&](int unit, int used, bool) {
      // A class on 3 days gives k = 2 and goes to counters[1]. Mode 0 leaves classes on one day or
      // on more than four out altogether; mode 1 still scores them, but without a counter.
      const int k = std::min(used - 1, 6);
      if (mode == 0 && (k < 1 || k > 3)) return;
      const int answer = model::EvaluateUnitDaySpread(unit, mode == 1 ? kStaggeringTest : kAlternationTest,
                                                      mode == 1 ? kMeasureForm : kUnmetLetterForm, t);
      if (answer == kBlankAnswer || answer == 0 || !SubjectCarriesRule(model::SubjectOfTeacherInUnit(t, unit), mode)) return;
      // In mode 1 the answer is a measure offset by 32, so 35 adds 3 and anything up to 32 adds
      // nothing. In mode 0 each class not spread as asked adds 1.
      add(score, mode == 1 ? std::max(0, answer - kMeasureBase) : 1);
      if (k >= 1 && k <= 3) add(counters[k - 1], 1);
    });
  }
}

}  // namespace generator

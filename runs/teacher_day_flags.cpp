/*
 * Works out, for each teacher, a byte of flags telling which minimum and occupied-session
 * conditions the timetable leaves unmet. ComputeTeacherDayFlags stores the bytes in the warning
 * table, but only when no unit is left unplaced; TeacherDayFlags computes one byte without storing
 * it.
 */
#include "runs/teacher_day_flags.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_shorthands.h"

namespace runs {
namespace {

constexpr int kMinimumMorningCode = 100;  // MnCM; 101 MnCT
constexpr int kOccupiedSessionsCode = 73;  // "Sesiones Oc."
constexpr int kOccupiedMasksByte = 176;    // teacher record: bit d of 176 + shift, the half days to occupy
constexpr int kOccupiedSwitchByte = 178;   // bit 7: occupied sessions required
constexpr int kBandSets = 4;
constexpr int kFirstBandMinimumSlot = 13;
constexpr int kMinimumPerDaySlot = 0;

// The top bit of the stored byte is masked off, so an entry with only that bit set counts as no
// classes.
int HalfDayClasses(int teacher, int day, int shift) {
  return Base().teacherHalfDayCounts[0][static_cast<std::size_t>(16 * teacher + 2 * day + shift)] & 0x7F;
}

}  // namespace

std::uint8_t TeacherDayFlags(int teacher) {
  model::BaseTables& b = Base();
  const std::size_t t = static_cast<std::size_t>(teacher);
  const int shifts = model::DayTables().dayHalfCount;
  std::uint8_t flags = 0;
  // With a single shift there are no separate minimums for morning and afternoon to test.
  if (shifts == 2) {
    for (int h = 0; h < 2; ++h) {
      if (model::IsTeacherConditionIgnored(kMinimumMorningCode + h) == 0 && model::TeacherShiftShortfall(teacher, h) > 0) {
        flags |= h == 0 ? kDayFlagMinimumMorning : kDayFlagMinimumAfternoon;
      }
    }
  }
  for (int k = 0; k < kBandSets; ++k) {
    if (b.teacherCellBandCountsB[4 * t + static_cast<std::size_t>(k)] < b.teacherConditionTable[kFirstBandMinimumSlot + k][t]) {
      // The four band sets use consecutive bits: set 2 compares slot 15 and sets the first band
      // flag shifted left by 2.
      flags |= static_cast<std::uint8_t>(kDayFlagFirstBandMinimum << k);
    }
  }
  if (model::TeacherDayShortfall(teacher, b.teacherConditionTable[kMinimumPerDaySlot][t] & 0x1F) > 0) {
    flags |= kDayFlagMinimumPerDay;
  }
  const std::uint8_t* record = model::TeacherRecord(teacher);
  if ((record[kOccupiedSwitchByte] & 0x80) && model::IsTeacherConditionIgnored(kOccupiedSessionsCode) == 0) {
    for (int d = 0; d < model::DayCount(); ++d) {
      for (int h = 0; h < shifts; ++h) {
        // A mask of 5 asks for days 0 and 2; one of them without classes is enough to set the
        // flag.
        if ((record[kOccupiedMasksByte + h] >> d & 1) && HalfDayClasses(teacher, d, h) == 0) flags |= kDayFlagOccupiedHalfDay;
      }
    }
  }
  return flags;
}

void ComputeTeacherDayFlags() {
  // The table then keeps the values it had before.
  if (generator::Run().unplacedCount > 0) return;
  model::ByteTable& flags = Base().teacherWarnings;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int t = 1; t < teachers && static_cast<std::size_t>(t) < flags.size(); ++t) {
    flags[static_cast<std::size_t>(t)] = TeacherDayFlags(t);
  }
}

}  // namespace runs

/*
 * Decodes a teacher's free-cell rule from its record, shift by shift, and counts the teachers of
 * its ring that meet it by scanning their timetable rows. The rule of the teacher passed in is
 * applied to every member of the ring, whatever their own records say.
 */
#include "generator/ring_free_cells.h"

#include "generator/teacher_rings.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kRequiredByte = 150;  // 150 morning, 154 afternoon: low 5 bits
constexpr int kCellTypeByte = 185;
constexpr int kDayModeByte = 195;
constexpr int kRelaxWord = 130;     // 130, 131

}  // namespace

int RingFreeTeachersAsked(int teacher, int shift) { return model::TeacherRecord(teacher)[kRequiredByte + 4 * shift] & 31; }

int RingFreeTeachersRequired(int teacher, int shift, bool considered) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  const int required = RingFreeTeachersAsked(teacher, shift);
  // An "always" rule holds even when not considered, and is not relaxed below. A relaxed
  // requirement of 1 becomes 0, which differs from -1, no rule.
  const bool always = record[kCellTypeByte] >> (4 * shift) & 8;
  if (required == 0 || (!always && !considered)) return -1;
  return !always && model::ParameterWord(2 * (kRelaxWord + shift)) == 2 ? required - 1 : required;
}

// Byte 0xA3 gives type 3 for shift 0, and type 2 with the "always" bit set for shift 1.
int RingCellType(int teacher, int shift) { return model::TeacherRecord(teacher)[kCellTypeByte] >> (4 * shift) & 7; }

bool RingCountsPerDay(int teacher, int shift) { return model::TeacherRecord(teacher)[kDayModeByte] >> (6 + shift) & 1; }

bool IsCellOfType(int cell, int type) { return model::Parameters()[model::kCellBytes1Offset + cell] >> type & 1; }

bool TeachesInCellType(int teacher, int type, int day) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = model::PeriodsPerDay();
  // With 7 periods, day 2 scans cells 14 to 20.
  const int from = day < 0 ? 0 : day * periods;
  const int to = day < 0 ? model::Working().cellsPerWeek : from + periods;
  for (int c = from; c < to; ++c) {
    if (row[c] > 0 && IsCellOfType(c, type)) return true;
  }
  return false;
}

int CountRingFreeTeachers(int teacher, int shift, int day) {
  if (RingFreeTeachersAsked(teacher, shift) == 0) return -1;
  const int type = RingCellType(teacher, shift);
  // A weekly rule ignores the caller's day.
  const int counted = RingCountsPerDay(teacher, shift) ? day : -1;
  int free = 0;
  ForEachRingTeacher(teacher, model::NextAccumulatedTeacher, [&](int t) { free += TeachesInCellType(t, type, counted) ? 0 : 1; });
  return free;
}

}  // namespace generator

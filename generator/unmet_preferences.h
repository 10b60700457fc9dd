#pragma once
// How many of the elements' preferences and limits a timetable leaves unmet:
// classes on cells a teacher marked "?", "!" or "N", full days, free
// mornings and afternoons, first and last periods free, classes above the
// maxima per day or shift, the excess of multiple groups and rooms; and the
// subjects of the teachers that are not staggered or not spread over the
// days as they ask.
#include <cstdint>
#include <functional>

namespace generator {

// The output of a teacher condition ticked in "No considerar para profesores".
constexpr int kConditionNotConsidered = -2;

// The amounts of the teachers one by one: their total, the largest amount
// of one teacher and how many teachers have it.
struct TeacherTally {
  int total = 0;
  int largest = 0;
  int atLargest = 0;
  void Add(int amount);
  // The largest amount (bits 16-31) and the teachers with it (bits 0-15).
  int Packed() const { return (largest << 16) + atLargest; }
};

// The total of the unmet amounts of the condition code over the elements of
// the kind (1 groups, 2 rooms, 3 teachers). For teachers the output holds
// the tally's packed largest amount, or kConditionNotConsidered; else 0.
int EvaluateUnmetPreferences(int kind, int code, int* output);
// The unmet amount of one teacher for a teacher condition code of the above.
int TeacherUnmetAmount(int teacher, int code);

// A teacher's classes of the day as the day limits count them (shift 0 the
// morning, 1 the afternoon, 2 both), and its limits.
int TeacherDayClassCount(int teacher, int day, int shift);
struct TeacherDayLimits {
  int minimum = 0;           // MnCD
  int maximum = 0;           // MxCD
  int shiftMaximum[2] = {};  // MxCM, MxCT
  int daysAtMaximum = 0;     // days with exactly MxCD classes
  int allowedAtMaximum = 0;  // how many such days the teacher accepts
};
TeacherDayLimits TeacherDayLimitsOf(int teacher);

// The staggering (mode 1) or the day spread (mode 0) of the subjects of all
// teachers: score gets the excess over the staggering limits (mode 1) or the
// day groups not spread as asked (mode 0); counters[0..2] the day groups of
// 2, 3 and 4 days that count. Bit 15 of each entry is kept.
void ScoreDaySpread(std::uint16_t& score, std::uint16_t* counters, int mode);
// The teacher's placed classes grouped by the earliest placement of each
// class (the unit and its related units of the same subject and teacher; a
// class with a session not placed is left out): visit(unit at that earliest
// placement, days with a session of the class, whether its sessions use
// different rooms), once per class.
void ForEachTeacherClassDayGroup(int teacher, const std::function<void(int unit, int days, bool differentRooms)>& visit);

}  // namespace generator

#pragma once
// The counts behind the teacher choice of a unit's class: how many classes
// of a subject each teacher gives, and the exchange of two teachers between
// two classes (a class being a unit with its chain and the units linked to
// it), walked once to count and compare, once to ask the questions and once
// to change the teachers.
#include <array>
#include <cstdint>

namespace units {

constexpr int kMaxTeachers = 510;

// The chain sizes of the qualifying units of a class, largest first, ended
// by 0; empty (first byte 0) when they fall into more than seven groups.
using SwapFormat = std::array<std::uint8_t, 8>;

// What a walk does to each qualifying unit, bit by bit: ask before taking
// a fixed teacher (1) or a tutor teacher (2) away, ask about fixed units (4),
// change the teacher (8). A question answered Yes clears its bit, so it is
// asked once in an exchange.
constexpr int kSwapCount = 0;
constexpr int kAskFixedTeacher = 1;
constexpr int kAskTutorTeacher = 2;
constexpr int kAskFixedUnits = 4;
constexpr int kSwapConfirm = kAskFixedTeacher | kAskTutorTeacher | kAskFixedUnits;
constexpr int kSwapApply = 8;

// Per teacher, the entries of valid units with the subject; and their sum.
struct SubjectTeacherCounts {
  std::array<int, kMaxTeachers> perTeacher{};
  int total = 0;
};
void TeacherUnitCountsForSubject(int subject, SubjectTeacherCounts& counts);

// Whether the unit is valid, has no entry with the "to" teacher (a negative
// one stands for none), has the "from" teacher in exactly one entry and that
// entry has the subject.
bool UnitQualifiesForSwap(int subject, int from, int to, int unit);
// At the unit's first entry with the subject and the "from" teacher: the
// questions the flags ask, then the change; 0 done or nothing to do, -1
// when a question was answered No.
int ApplySwapToUnit(int subject, int from, int to, int unit, int& flags);
// Visits the class of the start unit (its chain, the units its members are
// linked to and their chains) and applies the flags to each qualifying
// unit; the number of qualifying units with their format, or -1 when a
// question was answered No.
int CountSwapUnits(int subject, int from, int to, int start, SwapFormat& format, int& flags);
// Sorts the bytes before the first 0, largest first.
void SortBytesDescending(SwapFormat& bytes);

}  // namespace units

#pragma once
// Element conditions read over and over by the placement engine, the runs,
// the views and the reports, each through its own accessor, and the small
// tests built on them. The element numbers are not checked (the caller passes
// a valid record index) unless said otherwise.
#include <cstdint>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kInvalidCharacterMessage = 4165;  // "Carácter no válido"

int SubjectFlag10As40(int subject);
int SubjectFlag04(int subject);
int SubjectFlag80(int subject);
int TeacherEntryWithFlag04(int teacher, int unit);
int TeacherEntryWithoutFlag80(int teacher, int unit);
int SubjectPeriodMaskTest(int subject, int bits, int period);
int SubjectByte163Inverted(int subject);
int GetSubjectField156Low(int subject);
int GetSubjectField156High(int subject);
int GetSubjectField158(int subject);
int GetGroupGapModeBits(int group);
int GetGroupGapModeMasked(int group);
int GetTeacherGapModeBits(int teacher);
int GetTeacherGapModeMasked(int teacher);
int GetTeacherField155(int teacher);
int GetTeacherField165(int teacher);
int HasTeacherTwoShiftsFlag(int teacher);
int HasTeacherSecondShiftFlag(int teacher);
int GetGroupField178(int group);
int GetRoomWord148(int room);
int IsEntryPlaceable(ConstWords entry);
int UnitHasGroupWord(int group, int unit);
// The character itself, or '_' after "Carácter no válido" for a control
// character or one of * . / : < > ? and backslash.
int ValidateFileNameCharacter(int character);
// Timetable snapshot k of the working timetable (snapshot 0 for a k outside
// 0 .. SnapshotCount - 1); null while no snapshot area exists.
std::uint8_t* GetTimetableSnapshot(int k);
int CountUnplacedRelatedUnitsWithTeacher(int unit, int teacher);

// 1 for an element of the fictitious level (62); 0 for an index at or beyond
// the kind's count.
int IsFictitiousElement(int kind, int index);
// 1 when the group list that FirstEntryWithGroups gives for the entry holds
// an ordinary (not multiple) group.
int HasRealGroup(ConstWords entry);

}  // namespace model

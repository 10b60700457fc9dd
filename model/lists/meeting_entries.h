#pragma once
// Meetings: the classes of a unit (or of a block) whose subject is a
// meeting subject (subject flag 0x04), counted, and their subjects marked in
// the element marks for the dialogs and queries that review them.
namespace model {

// How CountMeetingEntries treats the subjects it finds.
constexpr int kCountMeetings = 0;
constexpr int kMarkMeetingSubjects = 1;      // ORs 2 into each meeting subject's mark
constexpr int kMarkMeetingsWithoutTeacher = 2;  // the same for entries without a teacher

// The number of meeting entries of the unit, 0 when fewer than two. In the
// marking modes the subjects are marked only when the unit has a meeting;
// in kMarkMeetingsWithoutTeacher the result is the number of meeting
// entries without a teacher when the unit has a meeting.
int CountMeetingEntries(int unit, int mode);
// The same over the entries of a block (source 4) or of a unit (6).
constexpr int kMeetingsOfBlock = 4;
constexpr int kMeetingsOfUnit = 6;
int CountMeetingEntries(int number, int source, int mode);

}  // namespace model

#pragma once
// A teacher's conditioning group: a fictitious group named after the teacher
// that takes the teacher's wishes about days and hours to all the teacher's
// classes, with the subject and block that join them.
namespace editors {

// Follow-ups of the days-and-hours window for the data window's current
// teacher, reading the cells chosen there: a subject with "N" in them (its
// format asked in FormatoAsig), the teacher's conditioning group when it has
// none, and a block of the two (mode 10); a new conditioning group made a
// multiple group with count 1 in them (mode 11).
void AddSubjectWithPreferences();
void AddMultipleConditioningGroup();
// A new conditioning group for the teacher, after the ordinary groups; its
// number, or -1 after "Demasiados elementos" or when memory runs out.
int AddConditioningGroup(int teacher);

}  // namespace editors

#pragma once
// The faults a substitution record can show, shared by the selection
// criteria 12 to 17 and the searches of the list. Each test but the first
// takes a first period and returns the first period from there that shows
// the fault, or -1; all give -1 for a record that is no absence, an absent
// teacher 0, a weekday outside the timetable or a period outside the day.
namespace substitutions {

// 0 when another record of the same kind (absence or excursion) has the
// same date words and the same absent element; else -1.
int FindDuplicateAbsence(int record);
// A substitute also named, at that period or a totally incompatible one,
// by another absence of the date whose absent teacher he is not.
int FindDuplicateSubstitute(int record, int period);
// A teacher named where the absent teacher has no class, a class that
// needs no substitute (unless the teacher is the absent one), or a class of
// multiple groups only.
int FindSubstituteWithoutClass(int record, int period);
// A substitute who is absent himself at that period (another absence of
// the date that does not give him back the class).
int FindAbsentSubstitute(int record, int period);
// A need: no teacher named where the class needs one.
int FindEmptyNeed(int record, int period);
// A substitute not freed there by a class of a substitute subject or on an
// excursion.
int FindNonSubstituteSubstitute(int record, int period);

// The test of a selection criterion code 12 to 17 from period 0.
int FindRecordFault(int code, int record);

}  // namespace substitutions

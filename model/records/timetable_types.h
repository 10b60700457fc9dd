#pragma once
#include <functional>
#include <vector>

// Timetable types (tipos de horario 1 to 8): a period of the day belongs to
// the types set in its option byte, and an element type whose character is
// one of the digits ties the elements of that type to the periods of that
// timetable type. Masks: bit t for timetable type t + 1.
namespace model {

constexpr int kAllTimetableTypes = 127;  // types 1 to 7

// The timetable types of a period of the day.
int PeriodTimetableTypes(int period);
// The types some period of the day has.
int TimetableTypesInUse();
// Whether some period of the day has no type.
bool SomePeriodWithoutTimetableType();
// The types 1 to 7 among the characters of the element's types; all of
// them when it has none, for teachers and for room 0.
int AllowedTimetableTypes(int kind, int element);
// The types 1 to 8 among the characters of the element's types; 0 when none.
int AssignedTimetableTypes(int kind, int element);
// Sets or clears every type bit of the element whose character is '1' + t.
void SetTimetableTypeBits(int kind, int element, int t, bool on);
// Clears the element's type bits of every timetable type in use.
void ClearTimetableTypeBits(int kind, int element);
// The first timetable type in use (0 for type 1) that no type of the kind
// has as its character; -1 when each has one.
int TimetableTypeWithoutCharacter(int kind);

// "Poner tipo de horario...": every chosen element of the kind (chosen(e)
// for e from 1 for rooms and teachers, from 0 for subjects and groups)
// loses its timetable types and gets those of the periods where its placed
// valid units stand, as far as the entries' other elements allow them.
// Teachers count only entries with a group unless withoutGroups. The result
// holds, per element, whether some entry allowed it more than one type.
std::vector<bool> GiveTimetableTypesFromUnits(int kind, const std::function<bool(int)>& chosen, bool withoutGroups);
// Every subject below `subjects` with more than one timetable type that no
// entry left ambiguous is copied once per type (the copy keeps that type
// alone), and the entries of the placed valid units follow the copy of the
// lowest type their period, room and groups allow. The number of copies;
// -1 after 172 "Demasiados elementos" (the copies made are kept, no entry
// follows).
int SplitSubjectsByTimetableType(int subjects, const std::vector<bool>& ambiguous);

}  // namespace model

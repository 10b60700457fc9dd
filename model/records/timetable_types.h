#pragma once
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

}  // namespace model

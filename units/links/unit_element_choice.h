#pragma once
// What the unit windows offer when an element of a unit's class is changed
// or added: the elements the unit may take, the question before a placed
// unit gets an element marked at its cell, whether fixed rooms are kept,
// and the tutorship that follows a change of teacher.

#include <cstdint>

namespace units {

// Whether "Permitir aulas repetidas" (rooms) or "Permitir profesores
// repetidos" (teachers) lets a unit name the element twice; never while the
// data window of a single element is open.
bool RepetitionAllowed(int kind);
// Fills the ElementMarkArray for the kind: 1 for the elements that may be
// offered for the unit, 0 for the rooms and teachers it already has (unless
// repetition is allowed; multiple rooms always stay) and, unless
// skipCellTest, for the groups, rooms and teachers busy at its cell (its
// period and the periods that may not be simultaneous with it). `current`
// is always offered. With an occupant table (a word per room), each busy
// ordinary room's slot receives the unit that holds it.
void MarkElementsAvailableForUnit(int kind, int unit, int current, std::int16_t* occupants = nullptr,
                                  bool skipCellTest = false);
// When the element has a preference mark at the cell: its position text
// ("ABC   D:2 H:3") above the question on that mark ("¿Obviar ? en
// preferencias?"); 1 when the answer is not Yes (the change must not go on).
int ConfirmElementMarkAtCell(int kind, int element, int cell);
// The same at the cell of a placed unit; 0 for an unplaced unit.
int ConfirmPlaceOnMarkedCell(int unit, int kind, int element);
// Nonzero when some placed valid unit has a class with a teacher that is
// not fictitious and a subject that is neither complementary nor fictitious.
int CountFlaggedUnits();
// After a change of the class's teacher: for a tutorship subject whose group
// is not the new teacher's tutored group, asks whether the tutorship moves.
void OfferTeacherAsTutor(int subject, int group, int oldTeacher, int newTeacher);

}  // namespace units

#pragma once
// The questions and refusals before an element enters a unit: a room or
// teacher the unit already names, a placed unit that must leave its cell
// for the change, and the element busy or marked at the unit's cell.

namespace units {

// 1 when the unit already names the room or teacher and that repetition is
// not allowed (rooms: "Permitir aulas repetidas", teachers: "Permitir
// profesores repetidos", both disregarded while the single-element data
// window is open); 0 for element 0, another kind or a multiple room. With
// `message` a 1 shows "La unidad tiene ya el aula" (or "...al profesor")
// with the unit's number.
int UnitAlreadyHasElement(int kind, int element, int unit, bool message);
// 1 when the unit may be taken out of place: it is not placed, has no fix
// code, or "¿Poner a 0-0?" under "Unidad fija (X): n" is answered Yes; 0
// for an invalid unit.
int ConfirmUnplaceFixedUnit(int unit);
// As ConfirmUnplaceFixedUnit, but a placed unit without fix code asks
// "¿Poner a 0-0?" too.
int ConfirmUnplaceForChange(int unit);

// How a unit that the element would clash with at its cell is treated.
enum class BusyElement { AskFixedOnly, AskAlways };
// The element may enter the unit at its cell: when it is busy there the
// unit leaves its cell (its chain unplaced) after the question of `busy`;
// when it is free, a mark of the element at the cell asks "¿Obviar ...?",
// after the mark of `subjectFirst` when one is given (a new class's subject
// is asked about before its teacher). False when a question was answered No.
bool MayPlaceElementInUnit(int unit, int kind, int element, BusyElement busy, int subjectFirst = -1);

}  // namespace units

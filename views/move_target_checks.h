#pragma once
// The checks a unit move runs on its target before anything changes: may a
// unit be moved or displaced (fix codes), may a preference mark be ignored,
// may every member of the moved chain stand at its cell with its rooms,
// teacher and groups. Where only an override would allow the move the user
// is asked (No is the default); a unit fixed with J is never displaced.
#include <string>

namespace views {

// The description of a unit in the questions: subject, teacher, day,
// period and "NU:" with the chain length (code page 1252).
std::string DescribeUnitForQuestion(int unit);

// 1 when the unit may be moved or displaced (asks about f and F units once a
// move; J units are refused with their description).
int ConfirmUnitMovable(int unit);
// value: what an element's timetable row holds at the cell; a negative value
// is a preference mark that the user must agree to ignore. 1 = go on.
int ConfirmMarkOverride(int value, int kind, int element, int cell);
// 1 when every member of the chain led by `leader` may go to its cell, the
// leader's being `cell`.
int ConfirmMoveTarget(int leader, int cell);
// 1 when the element can take the unit at the cell; count: the places the
// unit takes in a multiple group or room, 0 for an ordinary element.
int ConfirmElementAtTarget(int unit, int element, int kind, int cell, int count);

}  // namespace views

#pragma once
// Entering one class (a group, the room or the teacher of one entry of a
// unit) into the working timetable at the unit's cell, with the clash report
// when no row can take it.
#include <string>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kRepeatedClassesMessage = 199;  // "Clases repetidas u horas incompatibles:"
constexpr int kCountLabel = 666;              // "NU:"

// Whether a class of the subject at the period counts in a band or cell set
// whose switch is `level`: 0 subjects without flag 0x80, 1 every subject,
// 2 the subjects whose period mask (`bits`) allows the period.
bool CountsUnderLevel(int level, int subject, int bits, int period);
// `at`: the group word (kind 1), the entry's first word (kind 2) or its
// third word (kind 3). Returns the conflict count after the call.
int EnterClassElement(int unit, Words at, int kind, int cell, int out);
// Writes the clash text of an element row and cell into buffer[position..]
// (code page 1252 bytes): 80 blanks, then the abbreviation, day and period.
void FormatUnitPositionText(std::string& buffer, int position, int row, int kind, int cell, int count);

}  // namespace model

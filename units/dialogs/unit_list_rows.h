#pragma once
// The rows of the unit review lists: the unit number, its placement with
// the letter of its relation to the unit at the list's caret, then per entry
// its subject, teacher, room and groups, from the list's first visible cell
// (the dialog's scroll bar 224), "»" where the row is cut.
#include <string>
#include <vector>

#include "platform/message.h"

namespace units {

struct UnitListRowStyle {
  int caretUnit = 0;          // the unit the relation letters refer to; 0 none
  bool fixLetter = false;     // the fix code letter after the number
  int highlightTeacher = -1;  // the teacher whose cells stand out
};

// How the unit stands to the other one: "S" in one chain, "I" incompatible
// through their chains, "D" and the split-days digit for split units, else
// nothing (also for the unit itself).
std::string UnitRelationText(int unit, int other);
// The cells of the widest unit given (the range of the lists' scroll bar).
int WidestUnitRow(const std::vector<int>& units);
void DrawUnitListRow(const platform::DrawItemInfo& item, int unit, const UnitListRowStyle& style);

}  // namespace units

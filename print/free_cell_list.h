#pragma once
// What a cell of a free timetable lists: each printed element of the kind,
// in display order, that is free there, with the letter of the kind of free
// cell when the legend codes are on.
#include <vector>

namespace print {

struct FreeCellElement {
  int element = 0;
  char code = 0;  // 0 without codes
};
// Nothing for a no-class cell; never element 0 of rooms and teachers (no
// room, no teacher).
std::vector<FreeCellElement> ListFreeCellElements(int kind, int day, int period, bool codes);
// The letter of a ClassifyFreeCell result: "P" a marked cell, "B" free at
// the edge of the day, "H" a gap between classes, "L" next to a class, "K"
// next to a "Complementaria" class.
char FreeCellCode(int freeKind);

}  // namespace print

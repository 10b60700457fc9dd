#pragma once
// The classes of one element in one cell of a printed listing, written as
// the short texts of the other kinds: every class on a new line of the cell;
// in group listings the subject (left out when it repeats the unit's
// previous one and "No imprimir asignatura igual anterior" is on), the
// teacher and the room; in room and teacher listings the subject, the
// teacher or the room, then the groups up to the group limit, a whole level
// by its label with "Imprimir nivel de grupos si están todos".
#include <cstdint>
#include <vector>

#include "print/cell_text.h"

namespace print {

// The rows of the working timetable that hold a listed element: a multiple
// group's or room's member rows, else its own row.
struct ListingRows {
  int first = 0;
  int count = 1;
  bool members = false;
};
ListingRows ListingRowsOf(int kind, int element);
// A class in the room (as the class shows it) names the listed room: the
// same room, the multiple room it is associated with, or, for a listed room
// with member rows, a room the listed one is smaller than along the
// larger-room links.
bool ClassNamesListedRoom(int room, int listed);

// Writes the element's classes at the cell into page column `column` of the
// layout (lines drawn only inside the layout's window; layout.lines grows to
// the lines the cell needs). `written` holds a byte per unit.
void WriteListingCell(CellTextLayout& layout, int column, int element, const ListingRows& rows, int cell,
                      std::vector<std::uint8_t>& written);

}  // namespace print

#pragma once
// The session map of the ITACA codes: for every group (by index) and for one
// common row after them, a 16-bit word per cell of the week naming the line
// (from 1) of the code set's sessions table that the cell is; 0 for none. It
// lives in TimetableFile().sessionMap as little-endian words.
#include <cstdint>

namespace files {

// True when the ITACA codes are active and the map exists.
bool SessionMapInUse();
// True when the map holds a word for every cell of every row.
bool SessionMapComplete();
// Words the map needs: (groups + 1) x CellsPerWeek.
std::uint64_t SessionMapWords();

// The word of a cell; the row is a group index or the group count for the
// common row. Callers keep row, day and period inside the map.
std::uint16_t SessionMapCell(int row, int day, int period);
void SetSessionMapCell(int row, int day, int period, std::uint16_t value);

// Makes the map hold exactly the words it needs, all 0. False when the memory is not there (after the message).
bool RecreateSessionMap();
// Grows the map to the words it needs, the new words 0 (words beyond are
// kept). False when the memory is not there.
bool GrowSessionMap();

// The empty cells of the period that still want a session: of the common
// row, and of the groups where the cell is not marked. -1 when the map is
// not in use.
int CountUncodedSessionCells(int period);

}  // namespace files

#pragma once
// The notes of an element's timetable ("Notas al horario"): how many fall in
// each cell of the week, and their texts in the order the outputs number
// them (general notes first, then cell by cell).
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace print {

// counts gets one entry per cell of the week plus one for the general notes
// (and those whose cell lies beyond the week); returns the total.
int CountCellNotes(std::vector<int>& counts, int kind, int element);
// The number of the element's notes numbered before the cell's first note.
int CountNotesBefore(const std::vector<int>& counts, int cell);
// "Nota " n + 1 ": " and the text of the element's note n (code page 1252);
// empty when there is no such note.
std::string LoadElementNoteText(int kind, int element, int n);

// The references a cell prints to its notes, one per line: "N" and the
// note's number, or "Nota " and the number in cells wider than 8 characters.
std::vector<std::string> CellNoteReferences(const std::vector<int>& counts, int cell, int cellWidth);
// A note's text (code page 1252) in lines of the width on the canvas: a line
// break in the text starts a new line, and the blanks, carriage returns and
// one line feed after each break are skipped.
std::vector<std::string> WrapNoteText(std::string_view text, const platform::Canvas& canvas, int width);

}  // namespace print

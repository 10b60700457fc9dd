#pragma once
// The places of the distribution grids that can carry a note, row by row,
// and the walk of the department grid with the teacher grid alongside that
// the notes list, the choice of a new note's place and the notes print share.
#include <functional>
#include <vector>

#include "departments/distribution_parts.h"

namespace departments {

struct NotePlace {
  int column = 0;  // the cell (the row note after the subject cells; 0 in one-cell rows)
  int owner = 0;
  int item = 0;
};

// The places of a row: the row itself first, then its subject cells in cell
// order. A heading row has its place only when headingNote (the teacher
// grid's headings carry none).
std::vector<NotePlace> NotePlacesOfRow(const RowKey& key, bool headingNote);

// Walks the department grid and, unless the combined view is on, the teacher
// grid alongside: each heading of a department d calls visit(d, nullptr),
// then every place of d follows (heading, level rows with their cells, the
// total, the teacher rows with their cells, the teachers' total) as
// visit(d, &place). The walk stops when visit returns false.
void WalkDepartmentNotePlaces(const std::function<bool(int department, const NotePlace* place)>& visit);

}  // namespace departments

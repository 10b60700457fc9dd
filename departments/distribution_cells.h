#pragma once
// The cells of a distribution row as every reader of the grids sees them:
// the subjects of a level row of a department in subject display order, and
// the runs of equal subjects of a teacher row in table order, each with its
// copies.
#include <cstdint>
#include <vector>

#include "model/model.h"

namespace departments {

struct RowCell {
  int subject = 0;
  int copies = 0;
  int unassigned = 0;  // copies without teacher (level rows)
  int firstPair = -1;  // the first pair of the run (teacher rows)
};

// Level row `level` of the department; totals (when given) receive the
// row's hours and its hours without teacher.
std::vector<RowCell> LevelRowCells(int department, int level, model::DistributionScratch& scratch, int* totals = nullptr);
// The owner word of a teacher's pairs: the teacher and its department.
std::uint16_t TeacherOwnerWord(int teacher);
std::vector<RowCell> TeacherRowCells(int teacher);
// The cell index of the subject in the cells (-1 when it has none).
int CellOfSubject(const std::vector<RowCell>& cells, int subject);

}  // namespace departments

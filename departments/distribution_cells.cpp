/*
 * Turns the pairs of the distribution table into lists of RowCell, one cell per subject. A level
 * row is counted by subject position through a scratch buffer that the caller supplies, while a
 * teacher row is read straight from the pairs of one owner word. Only teacher rows fill firstPair,
 * an index into the table as it stands at the call.
 */
#include "departments/distribution_cells.h"

namespace departments {

std::vector<RowCell> LevelRowCells(int department, int level, model::DistributionScratch& scratch, int* totals) {
  model::LevelRowCounts(department, level, scratch, totals);
  std::vector<RowCell> cells;
  const int positions = static_cast<int>(scratch.subjectAtPosition.size());
  for (int position = 0; position < positions; ++position) {
    if (scratch.copies[position] == 0) continue;
    cells.push_back({scratch.subjectAtPosition[position], scratch.copies[position], scratch.unassigned[position], -1});
  }
  return cells;
}

std::uint16_t TeacherOwnerWord(int teacher) { return model::MakeOwnerWord(teacher, model::GetTeacherLevel(teacher)); }

std::vector<RowCell> TeacherRowCells(int teacher) {
  std::vector<RowCell> cells;
  const std::uint16_t owner = TeacherOwnerWord(teacher);
  const int count = model::DistributionPairCount();
  // Pairs of one owner have to stand together, with equal subjects side by side: subjects 4, 4, 9
  // give cells of 2 and 1 copies.
  for (int i = model::FindFirstPair(owner, -1); i >= 0 && i < count && model::PairOwner(i) == owner;) {
    RowCell cell{model::PairSubject(i), 0, 0, i};
    while (i < count && model::PairOwner(i) == owner && model::PairSubject(i) == cell.subject) {
      ++cell.copies;
      ++i;
    }
    cells.push_back(cell);
  }
  return cells;
}

int CellOfSubject(const std::vector<RowCell>& cells, int subject) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].subject == subject) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace departments

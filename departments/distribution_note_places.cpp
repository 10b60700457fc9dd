/*
 * Turns grid rows into the places where a note can hang, each a column, an owner and an item. The
 * kind of a row follows from the range its key lies in, tested upwards: teacher, level, heading,
 * department total, teachers' total. The walk reads the filled lists rather than the model, so
 * they must be built before it runs. Its visitor can end it at any place by returning false.
 */
#include "departments/distribution_note_places.h"

#include "departments/distribution_cells.h"
#include "model/model.h"
#include "platform/controls.h"

namespace departments {
namespace {

// The bits below the department stay zero, which sets these owners apart from those of teacher
// rows, where the owner is the plain teacher number.
int OwnerOf(int department) { return department << model::kOwnerDepartmentShift; }

// The department a row's places belong to.
int RowDepartment(const RowKey& key) {
  if (key.key < kLevelRowBase) return model::GetTeacherLevel(key.key);
  if (key.key < kHeadingRowBase) return key.department;
  // Works because the three bases lie whole hundreds apart and departments stay below 100: an
  // offset of 107 from the heading base gives department 7.
  return (key.key - kHeadingRowBase) % 100;
}

bool VisitRow(const RowKey& key, const std::function<bool(int, const NotePlace*)>& visit) {
  const int department = RowDepartment(key);
  for (const NotePlace& place : NotePlacesOfRow(key, true)) {
    if (!visit(department, &place)) return false;
  }
  return true;
}

}  // namespace

std::vector<NotePlace> NotePlacesOfRow(const RowKey& key, bool headingNote) {
  std::vector<NotePlace> places;
  if (key.key < 0) return places;
  if (key.key < kLevelRowBase) {
    const std::vector<RowCell> cells = TeacherRowCells(key.key);
    // The row note comes first in the result but has the column after the last cell: with 4 cells
    // they take columns 0 to 3 and the note takes 4.
    places.push_back({static_cast<int>(cells.size()), key.key, model::kTeacherRowNote});
    for (std::size_t i = 0; i < cells.size(); ++i) places.push_back({static_cast<int>(i), key.key, cells[i].subject});
    return places;
  }
  if (key.key < kHeadingRowBase) {
    const int level = key.key - kLevelRowBase;
    const std::vector<RowCell> cells = LevelRowCells(key.department, level, DistributionWindow().scratch);
    // Levels of one department share its owner, so the level number goes into the item to keep
    // their notes apart.
    places.push_back({static_cast<int>(cells.size()), OwnerOf(key.department), model::kLevelNoteBase + level});
    for (std::size_t i = 0; i < cells.size(); ++i) places.push_back({static_cast<int>(i), OwnerOf(key.department), cells[i].subject});
    return places;
  }
  if (key.key < kTotalRowBase) {
    if (headingNote) places.push_back({0, OwnerOf(key.key - kHeadingRowBase), model::kHeadingNote});
  } else if (key.key < kTeachersTotalRowBase) {
    places.push_back({0, OwnerOf(key.key - kTotalRowBase), model::kDepartmentTotalNote});
  } else {
    places.push_back({0, OwnerOf(key.key - kTeachersTotalRowBase), model::kTeachersTotalNote});
  }
  return places;
}

void WalkDepartmentNotePlaces(const std::function<bool(int department, const NotePlace* place)>& visit) {
  const DistributionWindowState& w = DistributionWindow();
  const platform::WindowHandle departments = w.grids[kGrid26];
  const platform::WindowHandle teachers = w.grids[kGrid32];
  const bool alongside = !CombinedView();
  // Not reset between departments: both grids list the departments in the same order, so one pass
  // through the teacher grid is enough.
  int teacherRow = 0;
  for (int row = 0; row < platform::ListCount(departments); ++row) {
    const RowKey key = RowKeyAt(departments, row);
    if (key.key >= kHeadingRowBase && key.key < kTotalRowBase && !visit(key.key - kHeadingRowBase, nullptr)) return;
    if (!VisitRow(key, visit)) return;
    // The department's total row is the signal to bring in its teachers. In the combined view they
    // follow in the same grid and are met by the outer loop.
    if (!alongside || key.key < kTotalRowBase || key.key >= kTeachersTotalRowBase) continue;
    const int department = key.key - kTotalRowBase;
    for (; teacherRow < platform::ListCount(teachers); ++teacherRow) {
      const RowKey teacher = RowKeyAt(teachers, teacherRow);
      // The heading of the department grid has already been visited for this department.
      if (teacher.key >= kHeadingRowBase && teacher.key < kTotalRowBase) continue;
      // A row of another department would be a damaged list: that walk ends.
      if (RowDepartment(teacher) != department) break;
      if (!VisitRow(teacher, visit)) return;
      if (teacher.key >= kTeachersTotalRowBase) {
        // Steps past the teachers' total, so the next department starts at its own heading.
        ++teacherRow;
        break;
      }
    }
  }
}

}  // namespace departments

// The kind of shift of a teacher.
#include "model/fields/teacher_shift.h"

#include <cstdint>

#include "model/fields/free_cells.h"
#include "model/fields/shift_counters.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"

namespace model {

int TeacherShiftKind(int teacher) {
  if (DayTables().dayHalfCount < 2 || teacher < 0 || teacher >= ElementCountOfKind(kTeachers)) return kMorningTeacher;
  const std::uint8_t* types = TeacherTypeEntry(teacher);
  if (HasTotalsBuffer(kTeachers) && types != nullptr) {
    const ElementTotals totals = ElementTotalsOf(kTeachers, teacher);
    bool used[3] = {};
    // Either source is enough to mark a type as used: the teacher's totals or its row in the type
    // table.
    for (int h = 0; h < 3; ++h) used[h] = totals.values[kMorningCounter + h] != 0 || types[kMorningCounter + h] != 0;
    if (used[0] && used[1]) return kMorningAndAfternoonTeacher;
    // Indifferent units leave the answer open: a teacher with morning and indifferent units gets
    // past both tests and is judged by its free cells.
    if (used[0] && !used[2]) return kMorningTeacher;
    if (used[1] && !used[2]) return kAfternoonTeacher;
  }
  // Free cells decide only when exactly one half has some; free cells in both halves, or in
  // neither, give kUndeterminedTeacher.
  Halves free{};
  CountFreeCells(AvailabilityGrid(TeacherRecord(teacher)), &free);
  if (free[0] > 0 && free[1] == 0) return kMorningTeacher;
  if (free[0] == 0 && free[1] > 0) return kAfternoonTeacher;
  return kUndeterminedTeacher;
}

}  // namespace model

#pragma once
// The automatic assignment of the subjects per teacher and group: pass after
// pass the cell of a chosen teacher with the most open entries (preferring
// cells where he already teaches, then cells whose open subjects fewer
// other groups share; equal cells drawn at random) gets the teacher in
// every open entry that still passes the block test. Each cell is handled
// once.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace reports {

struct ProGruAutoResult {
  int assigned = 0;  // 1 when some entry got a teacher
  int passes = 0;
  bool stopped = false;
};

// The sorted open subjects of each cell (teacher x groups + group) once
// computed, while nothing is assigned.
using ProGruOpenSubjectCache = std::vector<std::optional<std::vector<int>>>;
// The open list of the cell sorted by subject into `scratch`; 0 when the
// cell has nothing open, else 1 plus the other shown groups whose cell with
// the teacher has the same subjects open in the same number.
int CountGroupsWithSameOpenSubjects(int teacher, int group, std::vector<int>& scratch, ProGruOpenSubjectCache* cache = nullptr);
// The passes over the report grid's keys, for the teachers whose byte in
// `chosen` is not 0. `stop` is asked before each pass (with the pass
// number from 1) and before each cell; true ends the run, keeping what
// was assigned.
ProGruAutoResult RunProGruAutoPasses(const std::vector<std::uint8_t>& chosen, const std::function<bool(int pass)>& stop);
// "Asignar más de 1 asignatura profesor...": the teachers' choice, the
// save-as offer, one undo step, the passes with a progress box that
// Escape stops. 1 when something was assigned.
int AutoAssignTeacherGroupSubjects(platform::WindowHandle window);

}  // namespace reports

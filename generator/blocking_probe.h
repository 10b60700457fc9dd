#pragma once
// What the search for the blocking unit knows of the chain unit it tests:
// the unit, its cell and the search's mode; shared by its reasons.
#include <array>
#include <cstdint>

#include "generator/timetable_shape.h"
#include "model/lists/unit_entry.h"
#include "model/model.h"

namespace generator {

// The unit of the chain being tested at its cell.
struct Probe {
  int unit;
  int index;  // its place in the chain
  int cell;
  int day;
  int period;
  int mode;
  int start;  // the unit the search was asked for
  bool last;  // the last unit of the chain
  // The alternation pre-pick: the related units still to pass before the
  // one it remembers (-1 when it does not run), and the remembered unit.
  int prePickCount;
  int prePicked;
  // Per period: the related units placed there.
  std::array<int, model::kMaxPeriods> relatedPerPeriod;
};

inline bool EditorFlag() { return model::CurrentRunOptions().editorFlag; }

// The first unit of the row at a period of the set class in the probe's day.
int UnitAtSetPeriods(const std::int16_t* row, const Probe& p, int setClass);
// The teacher tests up to the gap window: the teacher's own unit at the cell,
// its same-timetable set, its minimum of classes per day (which may set the
// suggested cell) and kOutsideGapWindow when the cell lies beyond the
// teacher's gap window.
int TeacherBlocker(const Probe& p, int teacher, int subject);
// The teacher's conditions after the alternation pre-pick: its cell types,
// its ring's free cells, the distances to its classes and its incompatible
// periods.
int TeacherConditionBlocker(const Probe& p, model::ConstWords entry, int teacher);

}  // namespace generator

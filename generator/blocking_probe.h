#pragma once
// What the search for the blocking unit knows of the chain unit it tests:
// the unit, its cell and the search's mode; shared by its reasons.
#include <cstdint>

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
  int prePicked;  // the related unit the alternation pre-pick remembered, 0 none
};

inline int Cells() { return model::Working().cellsPerWeek; }
inline int Periods() { return model::PeriodsPerDay(); }
inline bool EditorFlag() { return model::CurrentRunOptions().editorFlag; }

// The first unit of the row at a period of the set class in the probe's day.
int UnitAtSetPeriods(const std::int16_t* row, const Probe& p, int setClass);
// The teacher tests: the teacher's own unit at the cell, then the unit in the
// way of one of the teacher's conditions; kOutsideGapWindow when the cell
// lies beyond the teacher's gap window. May set the suggested cell.
int TeacherBlocker(const Probe& p, model::ConstWords entry, int teacher, int subject);

}  // namespace generator

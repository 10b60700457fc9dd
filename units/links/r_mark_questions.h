#pragma once
// The R mark ("Alt-Esc-Dis por asignaturas(R)") changed at the user's
// request: refused on units it cannot apply to, and confirmed when the
// subject-teacher pairs of the unit and its related units speak against it.
namespace units {

// Mode 1 sets, 0 clears, 2 inverts the mark of the unit's chain and related
// units. Shows 381 for a unit marked not valid, 274 for a class that is not
// well formed, 263 for a split unit; asks 5356 before clearing the mark of
// units with differing pairs and 5339 before setting it on units that share
// all their pairs. True when the mark was changed.
bool SetUnitRMarkAsking(int unit, int mode);
// 1 when the unit (1..units) carries the R mark, else 0.
int IsUnitRMarked(int unit);

}  // namespace units

#pragma once
// Whether a placed chain of consecutive units keeps its rooms and teachers
// together ("Aula o prof. seguidos partido"): a room or a teacher that a unit
// of the chain leaves out must not come back in a later unit.
namespace model {

// CheckUnitCell: 1 when, walking the unit's chain from its leading unit, a
// room or a teacher comes back after a unit in between left it out; 0 when
// not, or when the unit is not placed. With `working` the placement and the
// leading unit are read from the working timetable, else from the units.
int CheckUnitCell(int unit, bool working);

}  // namespace model

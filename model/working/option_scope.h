#pragma once
// Which units a teacher incompatible-period set affects ("Unidades a las que
// afectará Inc.Prof1" to "Inc.Prof3").
namespace model {

constexpr int kFirstTeacherSet = 4;  // teacher sets 4, 5, 6

// IsUnitInOptionScopeOf: 1 when the unit is among the units the teacher set
// (4, 5 or 6) affects by the set's choice in ParameterBlock byte 1192: all
// units, units with a group, units with a group that is not multiple, or
// units with an entry of the teacher whose subject the set does not ignore
// (subject byte 163); 0 otherwise and for an invalid unit.
int IsUnitInOptionScopeOf(int unit, int set, int teacher);
// IsUnitInOptionScope: the same for the units MCTH (maximum changes of hour
// type) affects, by the choice in ParameterBlock byte 1193; by subjects, an
// entry of any teacher whose subject MCTH does not ignore.
int IsUnitInOptionScope(int unit);

}  // namespace model

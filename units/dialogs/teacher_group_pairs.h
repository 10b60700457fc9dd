#pragma once
// Units that share a teacher and a group of their classes without being
// incompatible: such pairs can be placed at one time although the teacher
// cannot give both classes.
#include <cstdint>
#include <optional>
#include <vector>

#include "units/links/group_work_arrays.h"

namespace units {

// Options of the pair search (the check boxes of SeleccionUnidades0).
constexpr int kPairSameAbbreviation = 1;  // "Igual abrev. asignatura"
constexpr int kPairSameGroups = 2;        // "Mismos grupos"
constexpr int kPairWithinDays = 4;        // "No sobrepasen nº días"
constexpr int kPairNotFixed = 8;          // "No fijas"
constexpr int kPairAllOptions = 15;

struct SameTeacherPair {
  int a = 0;
  int b = 0;
  int teacher = 0;
  friend auto operator<=>(const SameTeacherPair&, const SameTeacherPair&) = default;
};

// What the search leaves out: units set aside and subjects (a byte per
// subject, non-zero left out).
struct PairExclusions {
  std::vector<int> setAside;
  std::vector<std::uint8_t> leftOutSubjects;
};

// The pairs sorted by a, b and teacher, each pair in both orders, over the
// units of the ordinary real groups: a class of one unit and a class of a
// later unit of the group with the same teacher and a common group (each
// group attending some class of a subject that is not complementary), the
// units neither in one chain nor incompatible nor split.
std::vector<SameTeacherPair> BuildSameTeacherGroupPairs(const GroupUnitLists& groups, int options, const PairExclusions& excluded);
// The first units of the pairs in table order, each once.
std::vector<int> FirstUnitsOfPairs(const std::vector<SameTeacherPair>& pairs);
// The partners of the unit that are not yet incompatible with it, each once.
std::vector<int> PartnersNotIncompatible(const std::vector<SameTeacherPair>& pairs, int unit);
// The teacher the unit shares with its partner (the first pair's), -1 none.
int SharedTeacher(const std::vector<SameTeacherPair>& pairs, int unit, int partner);

// The selected units in order without those that an earlier one has in its
// chain or in a split relation; nothing when they are more than the days.
std::optional<std::vector<int>> IndependentSelectedUnits(const std::vector<int>& selected);
// Whether two of the units are incompatible; whether two are not.
bool AnySelectedPairIncompatible(const std::vector<int>& units);
bool AnyTwoNotIncompatible(const std::vector<int>& units);
// After "¿Poner incompatibles las unidades seleccionadas?" links every unit
// with every later one; "Demasiadas incompatibilidades" instead when a unit
// would pass 255 relations.
void MakeSelectedUnitsIncompatible(const std::vector<int>& units);
// Removes the incompatibility of every two of the units that have one.
void UnlinkUnitsMutually(const std::vector<int>& units);

}  // namespace units

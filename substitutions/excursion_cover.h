#pragma once
// Excursions free the classes of their groups: whether a group is away at a
// date and period (with a cache for one date), whether a class is free
// because all its groups are away, the order of choice a teacher's time has
// at a period (the substitute-subject value: 0..63, lower chosen first, -1
// not available), and a group in which a subject is taught alone.
#include <cstdint>

#include "model/model.h"

namespace substitutions {

// (Re)builds the cache of the groups away at the date (weekday included).
// Out of memory: the cache stays as it was.
void BuildExcursionCache(std::uint32_t date);
void FreeExcursionCache();
int IsGroupAway(int group, std::uint32_t date, int period);
// The order of "Excursión" when at least one group of the class is away and
// none present (multiple groups not looked at); -1 otherwise or when
// "Excursión" has no order.
int ExcursionOrder(model::ConstWords entry, std::uint32_t date, int period);
// What frees the teacher of a class: the smaller non-negative of its
// subject's order and its excursion's; -1 when neither.
int ClassFreeingValue(model::ConstWords entry, std::uint32_t date, int period);
// The order of choice of what frees the teacher at the period: the class
// there (its subject's order or its excursion's, the smaller), or, without
// a class, what frees the teacher at the totally incompatible periods.
int SubstituteValueAt(int teacher, std::uint32_t date, int period);
// For a teacher without a class at the period: the smallest value of the
// classes at its totally incompatible periods; -1 when one of them has none,
// when there are none, or when the day has no such periods.
int IncompatiblePeriodOrder(int teacher, std::uint32_t date, int period);
// The first group of a unit that has a class of the subject in which that
// group appears in only one class with a real teacher (not a multiple or
// fictitious group); -1 when no unit gives one.
int FindGroupWhereSubjectAlone(int subject);

}  // namespace substitutions

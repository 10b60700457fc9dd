#pragma once
// The whole-week tests of one class entry of a unit of the chain: rooms and
// groups kept apart, difficult subjects of a group, and the teacher's
// positions, bands and maxima over sets of cells. Each marks the cells where
// the chain must not start because its unit would break the condition.
#include "generator/evaluation.h"
#include "model/lists/unit_entry.h"

namespace generator {

struct WeekEntry {
  int unit;
  int index;  // the unit's place in the chain
  model::ConstWords words{};
  int room = 0;
  int subject = 0;
  int teacher = 0;  // 0 none
  int difficulty = 0;  // the largest difficulty of the unit's entries so far
  int kind = 0;        // the subject's position kind (5 counts as 0 in a longer chain)
};

constexpr int kAdjacentKind = 5;
constexpr int kGroupEdgeKind = 6;
constexpr int kSeparatedKind = 7;

void TestEntryWeek(Evaluation& e, WeekEntry& entry);

// The separation of a room or group row: the cells next to each class in the
// row, up to the number of blank cells its separation word asks for, over
// recesses, shifts, days and the week's end as its level allows.
void MarkRowSeparation(Evaluation& e, const WeekEntry& entry, const std::int16_t* row, int separation, bool relaxed);
// The cells next to the class at cell x within its shift, in the row: m of
// them on each side (at least one), passing over marked cells, and for m = 0
// only when no pause of more than 10 minutes lies between. Chain-adjusted.
void MarkAroundClass(Evaluation& e, const WeekEntry& entry, const std::int16_t* row, int x, int m, std::uint8_t code);
// The teacher tests of the entry (positions, bands, maxima, simultaneous cells).
void TestTeacherWeek(Evaluation& e, const WeekEntry& entry);

}  // namespace generator

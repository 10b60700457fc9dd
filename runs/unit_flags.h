#pragma once
// The bits of a unit's run flags (the working timetable's UnitRunFlags) and
// of its placing flags (the base tables' unitTraitFlags) that the runs test.

namespace runs {

// UnitRunFlags.
constexpr int kFixed = 0x01;
constexpr int kChainMember = 0x02;  // the leader follows the contiguity rule
constexpr int kPlacedBeforeRun = 0x40;

// UnitPlacingFlags.
constexpr int kExcluded = 0x04;
constexpr int kProtected = 0x80;

}  // namespace runs

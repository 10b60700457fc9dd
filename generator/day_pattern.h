#pragma once
// The day patterns of a subject's classes: alternate days (with or without
// the week's last day next to its first) and consecutive days, applied to
// the days the classes already placed use.
#include <array>
#include <cstdint>

namespace generator {

// Unit day-rule byte (UnitChainFlags) bits.
constexpr int kPatternAlternate = 0x01;
constexpr int kPatternWraps = 0x02;
constexpr int kPatternConsecutive = 0x02;  // the whole pattern equal to 2
constexpr int kPatternNoDayRule = 0x20;
// A day code: no class of the unit may go on the day.
constexpr std::uint8_t kImpossibleDay = 0x40;
// Relation word bit 15: a day relation.
constexpr int kDayRelation = 0x8000;

struct DaysUsed {
  int count = 0;   // n, days used
  int first = 8;   // f
  int last = -1;   // l
};

// ApplyDayPattern: ORs `code` into the days the alternate pattern forbids
// (unless a related unit is unplaced) and 0x40 into the days the
// consecutive pattern leaves out for `classes` classes; nothing while the
// pattern's respect word (37 + days used, or "always") does not apply at
// `level`.
void ApplyDayPattern(int pattern, const DaysUsed& used, std::uint8_t code, std::array<std::uint8_t, 8>& dayCodes,
                     bool unplaced, int level, int classes, bool always);

}  // namespace generator

#pragma once
// The codes of the teacher conditions (as the ignored conditions and the
// refusals name them), the slots of the teacher condition table, and the
// gap limits' special values.
#include "generator/engine_tables.h"

namespace generator {

constexpr int kCellTypesCode = 'F';
constexpr int kRingCellsCode = 'G';           // "BLiTo"
constexpr int kSameTimetableCode = 'J';       // "Hor.Igual"
constexpr int kMaxPreferencesCode = 'K';
constexpr int kIncompatibleHoursCode = 'M';   // "HoInc"
constexpr int kModulesCode = 'g';
constexpr int kGroupDistanceCode = 'p';       // "Dist.Cl.Gr.Ses."

constexpr int kMinDaySlot = 0;                // MnCD: bits 0-4, bit 7 always
constexpr int kMaxDaySlot = 3;
constexpr int kMaxMorningSlot = 4;
constexpr int kMaxChangesSlot = 7;            // MCTH
constexpr int kMnGSlot = 13;

inline int TeacherConditionAt(int slot, int teacher) {
  return At(Base().teacherConditionTable[static_cast<std::size_t>(slot)], teacher);
}

// Teacher class gap limit: the teacher is left out of the gap counting.
constexpr int kExcludedFromGapCounting = 1;
// Teacher weekly gap limit: none.
constexpr int kNoWeeklyLimit = 252;

}  // namespace generator

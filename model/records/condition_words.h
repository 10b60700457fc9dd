#pragma once
// The condition words 0 to 92 of the ParameterBlock by name: what each
// holds, the help line that the conditions dialog shows for it and the
// default that help line states.
#include <array>

#include "model/records/parameter_block.h"

namespace model {

enum ConditionWord : int {
  kWordDays = 0,
  kWordPeriodsPerDay = 1,
  kWordFirstAfternoonPeriod = 2,
  kWordTeachersWithOneMoreGap = 3,
  kWordLastFirstPeriodMorning = 4,
  kWordFirstLastPeriodMorning = 5,
  kWordLastFirstPeriodAfternoon = 6,
  kWordFirstLastPeriodAfternoon = 7,
  kWordPrintThroughPreview = 8,
  kWordNextPeriodRule = 9,
  kWordBackupMinutes = 10,
  kWordKeepReplacedFile = 11,
  kWordIntensifiedDepth = 12,
  kWordPrintFrameStyle = 13,
  kWordWeakEssentialExtraGaps = 14,
  kWordTutorMinimumHours = 15,
  kWordPendingClassesCountForPosition = 16,
  kWordPlaceChangeAsIndefinite = 17,
  kWordSubjectPositionRespect = 18,
  kWordComplementaryInMinimaMorningAfternoon = 19,
  kWordWeakEssentialTeachers = 20,
  kWordGroupSessionDistanceRespect = 21,
  kWordDataWarnings = 22,
  kWordStrictGaps = 23,
  kWordIgnoreCentralMarks = 24,
  kWordDistanceWrapsWeek = 25,
  kWordExtraPlacingAttempts = 26,
  kWordTrialsWithUnit = 27,
  kWordTrialsWithMovedUnits = 28,
  kWordRemovalWithoutDraw = 29,
  kWordRemoveBangWhenQuestionFails = 30,
  kWordPerKindRemovalAllowances = 31,
  kWordMinClassesPerDayRespect = 32,
  kWordMaxClassesPerDayRespect = 33,
  kWordMaxConsecutiveComplementaryRespect = 34,
  kWordMaxConsecutiveClassesRespect = 35,
  kWordMaxMorningClassesRespect = 36,
  kWordMaxAfternoonClassesRespect = 37,
  kWordTwoDaySubjectPatternRespect = 38,
  kWordThreeDaySubjectPatternRespect = 39,
  kWordFourDaySubjectPatternRespect = 40,
  kWordMaxModulesPerDayRespect = 41,
  kWordSubjectSeparationRespect = 42,
  kWordGroupIncompatibleDistanceRespect = 43,
  kWordGroupDifficultClassesRespect = 44,
  kWordHourTypeChangesRespect = 45,
  kWordMixedClassCells = 46,
  kWordPlacingOrder = 47,
  kWordSimpleUnitTeachers = 48,
  kWordSearchDepth = 49,
  kWordDifficultUnitAttempts = 50,
  kWordTeacherConditionsOff = 51,
  kWordMaxRemovedPreferences = 52,
  kWordMaxRemovedQuestionMarks = 53,
  kWordMaxRemovedWholeDays = 54,
  kWordMaxRemovedFreeHalfDays = 55,
  kWordMaxRemovedMorningEdges = 56,
  kWordMaxRemovedAfternoonEdges = 57,
  kWordTeacherDayDistanceRespect = 58,
  kWordRecessRespect = 59,
  kWordTeacherGapLimitsRespect = 60,
  kWordOddGapsConsidered = 61,
  kWordGroupIncompatibleSetsAlways = 62,
  kWordTeacherIncompatibleSetsAlways = 63,
  kWordIndefiniteRunKind = 64,
  kWordGapRemovalAttempts = 65,
  kWordAdjustmentRoutines = 66,
  kWordKeepLastEqualMinimum = 67,
  kWordNoRecomposeRoutine = 68,
  kWordRecomposeMaxGaps = 69,
  kWordAdjustmentMaxGaps = 70,
  kWordGlobalRemovalMaxGaps = 71,
  kWordMoveTimetableMaxGaps = 72,
  kWordPlaceHoursCycle = 73,
  kWordPlaceChangeCycle = 74,
  kWordGapRemovalRepeats = 75,
  kWordGlobalRemovalCycle = 76,
  kWordCompensateCycle = 77,
  kWordRecomposeACycle = 78,
  kWordRecomposeBCycle = 79,
  kWordRecoverMinimumICycle = 80,
  kWordRecoverMinimumIICycle = 81,
  kWordRecoverMinimumIIICycle = 82,
  kWordMoveTimetableCycle = 83,
  kWordRecomposeAllCycle = 84,
  kWordGapMoveAttempts = 85,
  kWordMinimumIIIAllowance = 86,
  kWordSaveTimetableCycle = 87,
  kWordClassesPlusGapsExcess = 88,
  kWordSecondGapLimitsRespect = 89,
  kWordMinMorningClassesRespect = 90,
  kWordMinAfternoonClassesRespect = 91,
  kWordGroupSeparationRespect = 92,
};

// Further words with no help line of their own, edited by their own dialogs.
enum FurtherConditionWord : int {
  kWordMxPGapDiscount = 105,        // 105..108: "Disminuir huecos implicados hasta:" of MxP1..MxP4
  kWordMxPRespect = 121,            // 121..124: "Respetar condiciones:" of MxP1..MxP4
  kWordQuestionMarksRemovable = 135,  // bits 0-3: '?' marks that may be removed per teacher
  kWordBangMarksRemovable = 136,      // bits 0-3: '!' marks that may be removed per teacher
  kWordDayRelationWidening = 157,     // bits 0x100, 0x400: one-day relations and splits may take two days
};

constexpr int kConditionWordCount = 93;
constexpr int kFirstConditionHelpLine = 2000;
constexpr int kNoStatedDefault = -32768;

struct ConditionWordInfo {
  const char* meaning;
  int statedDefault;  // kNoStatedDefault when the help line states none
};

// Indexed by the word number.
extern const std::array<ConditionWordInfo, kConditionWordCount> kConditionWords;

// The word's value in the model's parameter block.
inline int Condition(ConditionWord word) { return ParameterWord(2 * word); }
inline int Condition(FurtherConditionWord word, int offset = 0) { return ParameterWord(2 * (word + offset)); }
inline void SetCondition(ConditionWord word, int value) { SetParameterWord(2 * word, value); }
inline void SetCondition(FurtherConditionWord word, int value) { SetParameterWord(2 * word, value); }
// Whether the minimum of classes of the shift (0 the mornings, "MnCM"; 1 the
// afternoons, "MnCT") counts the complementary classes too: word 19 holds
// the choice "No", "MnCM", "MnCT" or "Ambas", bit 0 for the mornings and
// bit 1 for the afternoons.
inline bool ShiftMinimumCountsComplementary(int shift) {
  return (Condition(kWordComplementaryInMinimaMorningAfternoon) >> shift & 1) != 0;
}
// The string-table id of the word's help line.
constexpr int ConditionHelpLine(ConditionWord word) { return kFirstConditionHelpLine + word; }

}  // namespace model

#pragma once
// The figures of "Informe preferencias": how far the placed timetable keeps
// the wishes and limits of subjects, groups, rooms and teachers, counted in
// one run over a freshly built working timetable into 417 signed counters.
#include <array>
#include <cstdint>
#include <optional>

namespace reports {

constexpr int kPreferencesReportSlots = 417;
// A slot of -1 is a condition used nowhere: its line is not shown.
using PreferencesReportBlock = std::array<std::int16_t, kPreferencesReportSlots>;

// Slots (view q: 0 whole days, 1 morning, 2 afternoon).
constexpr int kSlotDaysPerClass = 0;         // + days - 1 (7 or more: 6)
constexpr int kSlotDaySpreadBroken = 8;      // + 8 * kind + days - 1
constexpr int kSlotRoomsVary = 32;           // + days - 1
constexpr int kSlotMarkedCells = 40;         // + 3 * kind + mark - 1
constexpr int kSlotLooseTeacherMarks = 52;   // + mark - 1
constexpr int kSlotRunTeacherMarks = 55;     // + mark - 1
constexpr int kSlotLooseRunTeacherMarks = 58;
constexpr int kSlotBreakChains = 63;
constexpr int kSlotMaxRepetition = 64;
constexpr int kSlotComplementaryRuns = 65;
constexpr int kSlotSubjectPosition = 66;
constexpr int kSlotSubjectSequence = 67;
constexpr int kSlotMultipleMinimum = 73;
constexpr int kSlotMultipleMaximum = 74;
constexpr int kSlotGapBalance = 75;
constexpr int kSlotGroupIncompatible = 76;
constexpr int kSlotTeacherIncompatible = 77;
constexpr int kSlotDifficultClasses = 81;
constexpr int kSlotSplitChains = 82;
constexpr int kSlotSplitUnits = 83;
constexpr int kSlotGroupDistance = 84;
constexpr int kSlotMultipleCells = 85;
constexpr int kSlotDayBands = 117;           // + 8q + n
constexpr int kSlotHalfDaySquare = 141;      // + 64q + 8r + c
constexpr int kSlotFlagsPerTeacher = 333;    // + 16q + r + c
constexpr int kSlotFlagTotal = 381;          // + 2q
constexpr int kSlotBandTotal = 382;          // + 2q
constexpr int kSlotShares = 387;             // + 2q: A, + 2q + 1: B
constexpr int kSlotFrequentTallies = 393;    // + 8q + 2k: teachers, + 1: tally

// Computes the block over the working timetable that is built now.
void ComputePreferencesReport(PreferencesReportBlock& block);

// Builds the working timetable (repeated block elements left out), computes
// the block and frees the tables; nothing, after its message, when there is
// no unit or the tables cannot be built.
std::optional<PreferencesReportBlock> BuildPreferencesReport();

}  // namespace reports

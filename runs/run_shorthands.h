#pragma once
// The short reads of the working timetable, the engine's run state, the
// conditions and the resources that many run files make, and the values of
// those reads that they compare with, under one name each.
#include <cstdint>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/working_timetable.h"
#include "platform/msgbox.h"
#include "runs/run_frame.h"
#include "services/message_boxes.h"

namespace runs {

// The element kinds by number.
constexpr int kGroupKind = model::kGroups;
constexpr int kRoomKind = model::kRooms;
constexpr int kTeacherKind = model::kTeachers;

// The value of a cycle word (such as word 83, the cycles between two
// "Mover horario"); bit 14 is kept apart.
constexpr int kCycleMask = 0x3FFF;
// Words of the run parameter block read with ParameterWordAt.
constexpr int kOrderWord = 47;  // "G - Ordenar antes unidades con más elementos de: "
constexpr int kDepthWord = 49;  // "G - Máxima profundidad: "

// The engine's placing phases that the runs set besides the plain one.
constexpr int kMovingVariant = 2;
constexpr int kRefillVariant = 3;
// The placing level of the last attempt at a unit.
constexpr int kFinalAttempt = 2;
// An attempts limit this high does not limit.
constexpr int kUnlimitedAttempts = 255;
// The timetable snapshot a trial or a format test takes at its start.
constexpr int kStartSnapshot = 0;
// The placement tables a placing run builds at its start.
constexpr int kRunBuildKind = 2;
constexpr int kRunBuildFlags = 32;
// Bits 1 and 2 of the modified flags: the data and the placing selection.
constexpr int kSelectionModified = 0x06;
// The unit lists' option (a shell preference byte and bit) that the trial
// and the format test keep on while they work.
constexpr int kUnitListOptionByte = 0x51;
constexpr std::uint8_t kUnitListOptionBit = 0x01;
// Below this search depth a placing run asks before it starts.
constexpr int kSmallestDepth = 3;
constexpr int kStrDepthBelowThree = 115;

inline generator::RunState& Run() { return generator::Run(); }
inline model::BaseTables& Base() { return model::Working().base; }

inline int Cells() { return model::Working().cellsPerWeek; }
inline int Periods() { return model::PeriodsPerDay(); }
inline int TeacherCount() { return model::ElementCountOfKind(model::kTeachers); }
inline int Units() { return model::Working().units; }
// The last position of the placing order (it holds every unit).
inline int LastPosition() { return model::Working().units; }

inline model::WordTable& Order() { return model::Working().base.unitPlacementOrder; }
inline int UnitAt(int position) { return model::Working().base.unitPlacementOrder[static_cast<std::size_t>(position)]; }
inline int CellOf(int unit) { return model::UnitCellInWorkingTimetable(unit); }
inline bool IsPlaced(int unit) { return model::UnitCellInWorkingTimetable(unit) != model::kNoCell; }
inline bool IsFixed(int unit) { return (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) != 0; }
inline std::uint8_t& PlacingFlags(int unit) {
  return model::Working().base.unitTraitFlags[static_cast<std::size_t>(unit)];
}

inline int Gaps(int teacher) { return model::TableValue(model::Working().placement.teacherGapCount, teacher, 0); }
inline int MaximumGaps(int teacher) {
  return model::TableValue(model::Working().base.teacherWeekGapLimit[1], teacher, kNoMaximumGaps);
}
inline const std::int16_t* TeacherRow(int teacher) { return model::GetElementTimetableRow(model::kTeachers, teacher); }
inline const model::GapScoreboard& Score() { return model::Working().placement.gapScoreboard; }
inline int& Improved() { return model::Working().placement.minimaImprovedFlags; }
inline void Total() { generator::TotalTeacherGaps(); }

inline int Word(model::ConditionWord w) { return model::Condition(w); }
inline int ParameterWordAt(int w) { return model::ParameterWord(2 * w); }
inline int Depth() { return model::Condition(model::kWordSearchDepth); }

inline bool InPhase(int phase) { return Run().phases[phase] != 0; }
inline bool RefillPhase() { return Run().phases[kRefillSwitch] != 0; }
// A gap remover works the panel's keys, clicks and items: its file mode is
// set. The refill run keeps its own save choice in the file mode too, but
// its panel is that of its phase.
inline bool GapRemoverPanel() { return Run().saveMode != 0 && !RefillPhase(); }
// No class cells are selected: the items marked "no cells" act on the whole
// timetable only.
inline bool NoCells() { return Run().selectedClassCells == 0; }
// The run works on the teachers' gaps: Poner/Cambiar up to the reduction of
// unmet preferences.
inline bool ChangesGaps() { return Run().runMode >= kRunPlaceChange && Run().runMode <= kRunReducePreferences; }
// A selection of what to place is active: elements chosen or unit criteria set.
inline bool PlacingSelectionActive() { return model::AnyElementInPlacingSelection() || model::PlacingSelectionHasCriteria(); }

// The units the last take-out removed along with its unit, at most count.
inline std::vector<int> Dependents(int count) {
  std::vector<int> units;
  const std::uint16_t* row = generator::RemovedUnitsRow();
  for (int i = 0; row != nullptr && i < count && i < generator::kRemovedUnitsPerDepth; ++i) units.push_back(row[i]);
  return units;
}

// A search depth of at least kSmallestDepth, or the user's yes to go on with
// a smaller one.
inline bool DepthAccepted() {
  return model::Condition(model::kWordSearchDepth) >= kSmallestDepth ||
         services::AskContinueById(kStrDepthBelowThree, ' ') == platform::kAnswerYes;
}

inline std::string Text(int id) { return services::LoadResString(id); }

}  // namespace runs

/*
 * Brackets a run over units without a group and answers small questions about such units, their
 * teachers' shifts and the cells open to them. The GroupLessRun constructor prepares the block
 * elements and the shell state, Build makes the placement tables, and the destructor undoes
 * whatever was reached. MayStandAt and GroupExtraCellRow work on the working timetable, so they
 * belong after a successful Build and before the frame goes out of scope.
 */
#include "runs/group_less_run.h"

#include <algorithm>
#include <vector>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"
#include "ui/element_chooser.h"

namespace runs {
namespace {

constexpr int kWarningsWord = 22;  // "G - Avisar posibles errores: "
constexpr int kStripRepeated = 1;

}  // namespace

bool IsSimpleGroupLessUnit(int unit) {
  return model::IsValidUnit(unit) && !model::IsUnitInvalid(unit) && model::GetLoneUnitSortValue(unit) == 1;
}

namespace {

model::UnpackedUnitEntry FirstEntry(int unit) {
  model::UnpackedUnitEntry first{};
  // A unit without entries keeps these starting values: subject -1 and, from the zero
  // initialization, teacher 0.
  first.subject = -1;
  bool seen = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (!seen) first = e;
    seen = true;
  });
  return first;
}

}  // namespace

int TeacherOfUnit(int unit) { return FirstEntry(unit).teacher; }
int SubjectOfUnit(int unit) { return FirstEntry(unit).subject; }

PeriodRange TeacherShiftRange(int teacher, int period) {
  const model::DerivedDayTables& t = model::DayTables();
  if (t.dayHalfCount == 2 && model::HasTeacherTwoShiftsFlag(teacher)) return {0, model::PeriodsPerDay() - 1};
  // The period counts from 0 and firstAfternoonPeriod from 1. With a first afternoon period of 5,
  // period 3 takes the first pair of dayHalfRanges and period 4 the second.
  const int h = t.dayHalfCount == 2 && period >= t.firstAfternoonPeriod - 1 ? 1 : 0;
  return {t.dayHalfRanges[2 * h], t.dayHalfRanges[2 * h + 1]};
}

std::uint8_t* GroupExtraCellRow(int group) {
  model::WorkingTimetable& w = model::Working();
  const int extra = model::GetGroupExtraIndex(group);
  if (extra < 0) return nullptr;
  const std::size_t start = static_cast<std::size_t>(extra) * w.cellsPerWeek;
  if (start + w.cellsPerWeek > w.base.extraGroupCellCounts.size()) return nullptr;
  // The pointer leads into the working table itself, so writing through it changes the timetable,
  // and it must not outlive the tables.
  return w.base.extraGroupCellCounts.data() + start;
}

bool MayStandAt(int unit, int cell) {
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek));
  // The count of 1 limits the evaluation to the given cell. Only the returned value is used, and
  // the buffer of codes is thrown away.
  return generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, cell, 1, generator::kLevelAllCells, 0, nullptr) != 255;
}

int ChooseMarkedElement(int kind, int first) {
  auto& choosable = ui::ElementChooser().choosable;
  const std::uint8_t* marks = model::ElementMarkArray();
  // The number of bytes copied follows the chooser's array, so the mark array must hold at least
  // that many.
  std::copy(marks, marks + choosable.size(), choosable.begin());
  return ui::ChooseElement(services::ShellState().mainWindow, first, -1, kind, 0, -1);
}

GroupLessRun::GroupLessRun(int undoAction, int command) {
  if (undoAction >= 0) model::TakeUndoSnapshot(undoAction, 0);
  model::StripRepeatedBlockElements(kStripRepeated);
  services::ShellState().currentCommandId = command;
  services::ShellState().programFlags |= services::kProgramFlagRun;
}

bool GroupLessRun::Build(int kind, int flags, bool warn) {
  if (model::BuildPlacementTables(kind, flags) != 0) return false;
  // Set before the warning is shown: when the user's answer there ends the run, the destructor
  // still knows that there are tables to free.
  built_ = true;
  LeaveEditorAndClearGapMode();
  if (warn && model::ParameterWord(2 * kWarningsWord) != 0 && ui::WarnSingleGroupsWithGaps() < 0) return false;
  ResetStepCounters(2);
  return true;
}

GroupLessRun::~GroupLessRun() {
  if (built_) {
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
  services::ShellState().programFlags &= ~services::kProgramFlagRun;
  services::ShellState().currentCommandId = 0;
  model::RestoreBlockElements(kStripRepeated);
}

}  // namespace runs

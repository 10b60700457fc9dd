#include "runs/group_less_run.h"

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"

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

GroupLessRun::GroupLessRun(int undoAction, int command) {
  model::TakeUndoSnapshot(undoAction, 0);
  model::StripRepeatedBlockElements(kStripRepeated);
  services::ShellState().currentCommandId = command;
  services::ShellState().programFlags |= services::kProgramFlagRun;
}

bool GroupLessRun::Build(int kind, int flags) {
  if (model::BuildPlacementTables(kind, flags) != 0) return false;
  built_ = true;
  model::ClearGapModeIfDisabled();
  if (model::ParameterWord(2 * kWarningsWord) != 0 && ui::WarnSingleGroupsWithGaps() < 0) return false;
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

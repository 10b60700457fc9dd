/*
 * Lets the user change the teachers' weekly gap limits by hand. A key press either steps the
 * limits of the teachers or cuts the highest ones, and both ways end in AfterMaxGapsChange, which
 * redraws and may request a change of run. The kept copy in GapRaise() ties this to
 * AskUnitsToRestart, which puts that copy back while a raise is pending.
 */
#include "runs/teacher_gap_keys.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "runs/gap_raise.h"
#include "runs/panel_lines.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"
#include "runs/phase_keys.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_keys.h"
#include "runs/run_shorthands.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kStrUnitsToRestart = 16974;  // "Número de unidades a reiniciar"

}  // namespace

bool HandleTeacherGapKey(int k, unsigned modifiers) {
  if (k != platform::key::kAdd && k != platform::key::kSubtract) return false;
  // The key counts as handled even when gaps may not change now or a raise is pending, so true
  // does not mean that a limit moved.
  if (!ChangesGaps() || GapRaise().counter != 0) return true;
  if (k == platform::key::kSubtract && (modifiers & platform::mod::kShift) != 0) {
    LowerHighestMaxGaps();
    AfterMaxGapsChange();
  } else {
    const int step = KeyStep(1 << 30);
    StepAllMaxGaps(k == platform::key::kAdd ? step : -step);
  }
  return true;
}

bool StepAllMaxGaps(int step) {
  const bool changed = RaiseTeacherGapLimits(step) != 0;
  AfterMaxGapsChange();
  return changed;
}

// Finds the highest limit first and then lowers only its holders: 3, 5 and 5 become 3, 4 and 4. A
// highest of 0 changes nothing, so no limit goes negative.
int LowerHighestMaxGaps() {
  auto& base = model::Working().base;
  auto& current = base.teacherWeekGapLimit[RefillPhase() ? 0 : 1];
  auto& kept = GapRaise().kept;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  auto counted = [&](int t) {
    const auto i = static_cast<std::size_t>(t);
    return i < current.size() && i < base.teacherClassGapLimit.size() && base.teacherClassGapLimit[i] > 1;
  };
  int highest = 0;
  for (int t = 1; t < teachers; ++t) {
    if (counted(t)) highest = std::max<int>(highest, current[static_cast<std::size_t>(t)]);
  }
  if (highest < 1) return 0;
  int changed = 0;
  for (int t = 1; t < teachers; ++t) {
    const auto i = static_cast<std::size_t>(t);
    if (!counted(t) || current[i] != highest) continue;
    --current[i];
    // The kept copy follows the cut; otherwise a later restore from it would bring the old limit
    // back.
    if (!RefillPhase() && GapRaise().counter == 0 && i < kept.size()) kept[i] = current[i];
    changed = 1;
  }
  return changed;
}

void AfterMaxGapsChange() {
  DrawMaxGapsLine();
  ClearOneMoreGapTeachers();
  if (model::Condition(model::kWordMinimumIIIAllowance) == 1) Controls().runRequests |= kRequestBackToMinimumIII;
}

void AskUnitsToRestart() {
  const int units = model::UnitCount();
  services::NumberDialogBounds() = {0, units};
  const int answer = services::AskNumberBetween(services::ShellState().mainWindow, 0, kStrUnitsToRestart);
  if (answer >= 1 && answer <= units) Controls().jumpRequest = answer;
  GapRaiseState& raise = GapRaise();
  // The restore does not depend on the answer: with a raise pending it also runs when no jump was
  // requested.
  if (Run().phases[kPlaceChangeSwitch] == 0 || raise.counter == 0) return;
  if ((files::RunInt8(files::RunByte::GapLimitMode) & kRaiseTotals) != 0) {
    SetRunCondition(model::kWordTeachersWithOneMoreGap, raise.keptOneMoreGap);
    Run().weakEssentialBudget = raise.keptOneMoreGap;
    DrawPanelItem(kItemOneMoreGap, kStyleNormal);
  } else {
    auto& current = model::Working().base.teacherWeekGapLimit[1];
    const std::size_t n = std::min(current.size(), raise.kept.size());
    for (std::size_t t = 1; t < n; ++t) current[t] = raise.kept[t];
  }
  // A counter of 0 stops blocking the gap keys.
  raise.counter = 0;
  DrawMaxGapsLine();
  ComputeTeacherGapLimits();
}

}  // namespace runs

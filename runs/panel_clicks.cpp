#include "runs/panel_clicks.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "runs/conditions_list.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_keys.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kCellColumns = 20;
constexpr int kCellLines = 2;

bool Is(PanelCell cell, int column, int row) { return cell.column == column && cell.row == row; }

// The plain clicks of the gap remover's items (with Control or Shift the
// cycle items are held ones).
void GapRemoverClick(PanelCell cell, unsigned modifiers) {
  const generator::RunState& run = generator::Run();
  const bool stepped = (modifiers & (platform::mod::kControl | platform::mod::kShift)) != 0;
  if (Is(cell, 0, 1)) StepIndefiniteKind(0);
  if (Is(cell, 2, 1) && run.saveMode < 4) ToggleSaveSwitch();
  if (cell.row == 2 && cell.column <= 4) ChooseRoutine(cell.column);
  if (Is(cell, 0, 4)) ChooseRoutine(8);
  if (Is(cell, 2, 4)) ChooseRoutine(9);
  if (stepped) return;
  if (cell.row == 3 && cell.column <= 2) ChooseRoutine(5 + cell.column);
  if (Is(cell, 1, 4)) ToggleCycleSwitch(model::kWordMoveTimetableCycle);
  if (Is(cell, 3, 4)) ToggleCycleSwitch(model::kWordRecomposeAllCycle);
}

void PlaceChangeClick(PanelCell cell, unsigned modifiers) {
  if (Is(cell, 3, 1)) SetJumpToBest();
  if (Is(cell, 1, 4)) StepOneMoreGapTeachers(modifiers);
  if (Is(cell, 2, 4)) StepWeakExtraGaps(modifiers);
  if (Is(cell, 3, 4)) StepWeakTeachers(modifiers);
}

}  // namespace

PanelCell PanelCellAt(platform::Point client) {
  const auto& fonts = services::ShellState().fonts;
  const int width = kCellColumns * std::max(fonts.fixedCharWidth, 1);
  const int height = kCellLines * std::max(fonts.fixedLineHeight, 1);
  return PanelCell{client.x / width, client.y / height};
}

void HandlePanelClick(platform::Point client, unsigned modifiers) {
  const generator::RunState& run = generator::Run();
  const PanelCell cell = PanelCellAt(client);
  if (client.x < 0 || client.y < 0) return;
  if (Is(cell, 1, 1)) {
    ToggleConditionsList();
  } else if (Is(cell, 3, 3) && run.runMode >= 4 && run.runMode <= 7) {
    ToggleGapMode(modifiers);
  } else if (run.saveMode != 0) {
    GapRemoverClick(cell, modifiers);
  } else if (run.phases[kPlaceChangeSwitch] != 0) {
    PlaceChangeClick(cell, modifiers);
  } else if ((run.phases[kRefillSwitch] != 0 || run.phases[kReductionSwitch] != 0) && Is(cell, 2, 1)) {
    ToggleSaveSwitch();
  }
}

}  // namespace runs

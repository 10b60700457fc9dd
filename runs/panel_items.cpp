#include "runs/panel_items.h"

#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/panel_surface.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "services/message_boxes.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kItemColumns = 20;
constexpr int kItemHalfLines = 3;
constexpr int kCycleMask = 0x3FFF;
constexpr int kSwitchColumns = 7;
constexpr int kCycleColumns = 5;

struct ItemPlace {
  int id;
  int column;
  int line;
};
constexpr ItemPlace kItems[] = {
    {710, 0, 5},  {711, 20, 5}, {712, 40, 5},  {713, 60, 5},  {714, 80, 5},  {715, 0, 7},   {716, 20, 7},
    {717, 40, 7}, {718, 0, 9},  {719, 40, 9},  {722, 0, 3},   {723, 20, 3},  {730, 40, 3},  {737, 40, 9},
    {738, 60, 9}, {759, 40, 3}, {895, 20, 9}, {897, 60, 11},
};

std::string YesNo(bool yes) { return yes ? "Sí" : "No"; }

std::string IndefiniteKindText() {
  static const char* const kKinds[] = {"Inic.", "Aut.", "Man."};
  const int kind = model::Condition(model::kWordIndefiniteRunKind);
  return kind >= 0 && kind < 3 ? kKinds[kind] : "";
}

// The state F9 turns over: the gap remover's file mode, else the switch of
// the phase running.
int GoverningSaveState() {
  const generator::RunState& run = generator::Run();
  if (run.saveMode != 0) return run.saveMode;
  for (int phase : {kPlaceChangeSwitch, kRefillSwitch, kReductionSwitch}) {
    if (run.phases[phase] != 0) return run.phases[phase];
  }
  return 0;
}

std::string ValueOf(int id) {
  const generator::RunState& run = generator::Run();
  switch (id) {
    case 715:
    case 716:
    case 717: return ": " + std::to_string(model::Condition(static_cast<model::ConditionWord>(model::kWordRecoverMinimumICycle + id - 715)));
    case kItemIndefiniteKind: return IndefiniteKindText();
    case kItemSave: return YesNo(GoverningSaveState() == 2 || GoverningSaveState() == 3);
    case kItemWeakExtraGaps: return std::to_string(model::Condition(model::kWordWeakEssentialExtraGaps));
    case kItemWeakTeachers: return std::to_string(model::Condition(model::kWordWeakEssentialTeachers));
    case kItemUnitTime: return std::to_string(setup::FormatTestUnitSeconds());
    case kItemOneMoreGap: return std::to_string(run.weakEssentialBudget);
    case kItemMoveTime: return std::to_string(Controls().moveTime);
    default: return "";
  }
}

// "F5 " or "F8 " with its switch at column, the cycle word's value 7
// columns before it; not boxed.
void DrawCycleSwitch(int id, int column, bool on, model::ConditionWord word) {
  std::string text = YesNo(on);
  text.resize(kSwitchColumns, ' ');
  const int after = Panel().Text(column, 9, services::LoadResString(id), kStyleNormal, false);
  Panel().Text(after, 9, text, kStyleNormal, false);
  std::string cycle = std::to_string(model::Condition(word) & kCycleMask);
  cycle.resize(kCycleColumns, ' ');
  Panel().Text(column - kSwitchColumns, 9, cycle, kStyleNormal, false);
}

// "F11 Cambiar Quit: " stands at (0, 3) in the refill phase and at (80, 11)
// while a gap remover runs.
void DrawChangeQuit(int style) {
  const generator::RunState& run = generator::Run();
  const bool refill = run.saveMode == 0 && run.phases[kRefillSwitch] != 0;
  const int column = refill ? 0 : 80;
  const int line = refill ? 3 : 11;
  Panel().ClearBox(column, line, kItemColumns, kItemHalfLines);
  const int after = Panel().Text(column, line, services::LoadResString(kItemChangeQuit), style, false);
  Panel().Text(after, line, std::to_string(Controls().changeQuitSeconds), style, false);
}

}  // namespace

void DrawPanelItem(int id, int style) {
  switch (id) {
    case kItemMoveSwitch: DrawCycleSwitch(id, 27, Controls().moveTimetableSwitch, model::kWordMoveTimetableCycle); return;
    case kItemRecomposeSwitch: DrawCycleSwitch(id, 67, Controls().recomposeAllSwitch, model::kWordRecomposeAllCycle); return;
    case kItemChangeQuit: DrawChangeQuit(style); return;
    default: break;
  }
  for (const ItemPlace& item : kItems) {
    if (item.id != id) continue;
    Panel().ClearBox(item.column, item.line, kItemColumns, kItemHalfLines);
    const int after = Panel().Text(item.column, item.line, services::LoadResString(id), style, false);
    const std::string value = ValueOf(id);
    if (!value.empty()) Panel().Text(after, item.line, value, style, false);
  }
}

}  // namespace runs

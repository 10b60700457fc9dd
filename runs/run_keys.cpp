/*
 * Turns key presses and panel clicks into changes of the conditions words and the run's controls,
 * then redraws the items affected. HandleRunKey tries its handlers in a fixed order, so a key
 * taken early never reaches the later ones. Value keys share KeyStep, which reads the counter that
 * the poll raises at each press and clears at release, and SteppedValue, which applies the step
 * within limits. Conditions words go through SetRunCondition so that the conditions list follows,
 * and changes that bear on teacher gaps end by computing the gap limits again.
 */
#include "runs/run_keys.h"

#include <algorithm>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "runs/conditions_list.h"
#include "runs/panel_input.h"
#include "runs/panel_lines.h"
#include "runs/panel_items.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/run_controls.h"
#include "runs/phase_keys.h"
#include "runs/run_frame.h"
#include "setup/setup.h"
#include "runs/run_shorthands.h"
#include "runs/teacher_gap_keys.h"

namespace runs {
namespace {

namespace key = platform::key;
namespace mod = platform::mod;

constexpr int kTeacherMaxGapsCondition = 81;
constexpr int kIndefiniteKinds = 3;   // "Inic.", "Aut.", "Man."

bool Held(unsigned modifiers, unsigned which) { return (modifiers & which) != 0; }

// Unlike GapRemoverPanel this also holds in the refill phase, so there F9 works on the file mode
// first.
bool GapRemoverRuns() { return Run().saveMode != 0; }

// A cycle word changed by the step: its low 14 bits, bit 14 kept.
void StepCycleWord(model::ConditionWord word, int delta, int low, int high) {
  // The count is clamped apart from the upper bits: 0x4000 | 500 with delta 250 becomes 0x4000 |
  // 750. low and high must fit in 14 bits, or the mask would cut the result.
  const int whole = model::Condition(word);
  const int value = std::clamp((whole & kCycleMask) + delta, low, high);
  SetRunCondition(word, (whole & ~kCycleMask) | (value & kCycleMask));
}

// 5, 6 or 7 with Control or Shift: the cycle of minimum I, II or III.
void StepMinimumCycle(int digit, unsigned modifiers) {
  // The offset from digit 5 needs the three cycle words, and likewise their panel items, to be
  // numbered in a row.
  const auto word = static_cast<model::ConditionWord>(model::kWordRecoverMinimumICycle + digit - 5);
  const int s = KeyStep(100);
  const int value = model::Condition(word);
  // Control wins when both modifiers are held. Only the end moved towards is checked: -950 less
  // 100 stops at -999.
  SetRunCondition(word, Held(modifiers, mod::kControl) ? std::max(value - s, -999) : std::min(value + s, 1000));
  Controls().runRequests |= kRequestReloadCycles;
  DrawPanelItem(kItemRecoverMinimumI + digit - 5, kStyleNormal);
}

// F5 / F8 (F7 on the save cycle) with Shift or Control: the cycle word by
// the step; a move cycle brought to 0 becomes 0 as a whole.
void StepCycle(model::ConditionWord word, unsigned modifiers) {
  const int s = KeyStep(1000);
  // Shift is tested first, so with both modifiers held the cycle rises, whereas SteppedValue would
  // lower.
  if (Held(modifiers, mod::kShift)) {
    StepCycleWord(word, s, 0, 9999);
    return;
  }
  StepCycleWord(word, -s, 0, 9999);
  // At count 0 a leftover bit 14 would keep the word nonzero, and F7 asks for a word that is 0 as
  // a whole. The save cycle is exempt and keeps its bit.
  if (word != model::kWordSaveTimetableCycle && (model::Condition(word) & kCycleMask) == 0) {
    SetRunCondition(word, 0);
    DrawPanelItem(word == model::kWordMoveTimetableCycle ? kItemMoveTimetable : kItemRecomposeAll, kStyleNormal);
  }
}

void GapRemoverKey(int k, unsigned modifiers) {
  const bool stepped = Held(modifiers, mod::kShift) || Held(modifiers, mod::kControl);
  const int digit = DigitOf(k);
  if (digit >= 0) {
    // Only 5, 6 and 7 have a second meaning with a modifier; the other digits choose a routine
    // even with Control or Shift held.
    if (digit >= 5 && digit <= 7 && stepped) {
      StepMinimumCycle(digit, modifiers);
    } else {
      ChooseRoutine(digit);
    }
    return;
  }
  switch (k) {
    case key::kSpace:
    case key::kF3: StepIndefiniteKind(modifiers); return;
    case key::kF2:
      Controls().moveTime = SteppedValue(Controls().moveTime, modifiers, KeyStep(10000), 0, 999999);
      DrawPanelItem(kItemMoveTime, kStyleNormal);
      return;
    case key::kF11:
      Controls().changeQuitSeconds = SteppedValue(Controls().changeQuitSeconds, modifiers, KeyStep(10000), 0, 999999);
      DrawPanelItem(kItemChangeQuit, kStyleNormal);
      return;
    case key::kF5:
    case key::kF8: {
      const auto word = k == key::kF5 ? model::kWordMoveTimetableCycle : model::kWordRecomposeAllCycle;
      // With a modifier the cycle's length changes and its switch stays; without one the switch
      // flips and the length stays.
      if (stepped) {
        StepCycle(word, modifiers);
        DrawPanelItem(k == key::kF5 ? kItemMoveSwitch : kItemRecomposeSwitch, kStyleNormal);
      } else {
        ToggleCycleSwitch(word);
      }
      if (k == key::kF5) DrawMaxGapsLine();
      return;
    }
    case key::kF7:
      // The save cycle can be changed only while the move switch is on and its cycle word is
      // entirely 0.
      if (!Controls().moveTimetableSwitch || model::Condition(model::kWordMoveTimetableCycle) != 0) return;
      if (stepped) {
        StepCycle(model::kWordSaveTimetableCycle, modifiers);
      } else {
        Controls().currentTimetableSave = Controls().currentTimetableSave == 0 ? 2 : 0;
      }
      DrawMaxGapsLine();
      return;
    case key::kF9: ToggleSaveSwitch(); return;
    default: return;
  }
}

// A conditions word ±1 within low .. high; false when it did not change.
bool StepConditionByOne(model::ConditionWord word, unsigned modifiers, int low, int high) {
  const int before = model::Condition(word);
  SetRunCondition(word, SteppedValue(before, modifiers, 1, low, high));
  return model::Condition(word) != before;
}

}  // namespace

void SetRunCondition(model::ConditionWord word, int value) {
  model::SetCondition(word, value);
  RefreshConditionLine(word);
}

// Integer division keeps the step at 1 for the first seven presses; the eighth gives 2 and the
// fortieth 10. The inner max keeps the upper bound from falling below 1, which std::clamp does not
// allow.
int KeyStep(int cap) { return std::clamp(Run().keyStepCounter / 4, 1, std::max(cap, 1)); }

int SteppedValue(int value, unsigned modifiers, int step, int low, int high) {
  // Without Control the value rises, whether or not Shift is held. A value already outside the
  // range is pulled to its nearest end.
  return std::clamp(Held(modifiers, mod::kControl) ? value - step : value + step, low, high);
}

void ToggleGapMode(unsigned modifiers) {
  if (!ChangesGaps() || model::IsTeacherConditionIgnoredInRun(kTeacherMaxGapsCondition) != 0) return;
  // The mode moves one place and stops at either end; it does not wrap round.
  StepConditionByOne(model::kWordTeacherGapLimitsRespect, modifiers, 0, kGapModes - 1);
  // In the refill phase only the conditions word changes and the run keeps the gap mode it has.
  // The limits are computed after this, once both values are settled.
  if (!InPhase(kRefillSwitch)) Run().gapMode = model::Condition(model::kWordTeacherGapLimitsRespect);
  ComputeTeacherGapLimits();
  DrawMaxGapsLine();
}

void ChooseRoutine(int routine) {
  const int previous = Controls().requestedRoutine;
  Controls().requestedRoutine = routine;
  // The old item is drawn plain before the new one is highlighted, so choosing the same routine
  // again leaves it highlighted. A negative previous value means that no item needs restoring.
  if (previous >= 0) DrawPanelItem(kItemFirstRoutine + previous, kStyleNormal);
  DrawPanelItem(kItemFirstRoutine + routine, kStyleHighlight);
}

void StepIndefiniteKind(unsigned modifiers) {
  const int kind = model::Condition(model::kWordIndefiniteRunKind);
  // The double remainder brings any stored value, even a negative one, into 0 to 2. Adding 2
  // modulo 3 is a step back: kind 0 with Control gives 2.
  const int next = ((kind % kIndefiniteKinds + kIndefiniteKinds) % kIndefiniteKinds + (Held(modifiers, mod::kControl) ? 2 : 1)) % kIndefiniteKinds;
  SetRunCondition(model::kWordIndefiniteRunKind, next);
  DrawPanelItem(kItemIndefiniteKind, kStyleNormal);
}

// F9: the governing save switch (the gap remover's file mode, else the
// switch of the phase running) goes from 1 to 2, asking for the minimum
// files at once, and from anything else back to 1. Poner/Cambiar then
// writes its timetables from the number of units unplaced now.
void ToggleSaveSwitch() {
  generator::RunState& run = Run();
  int* state = nullptr;
  if (GapRemoverRuns()) {
    // A file mode above 3 is left alone. The others become 1 or 2, never 0, so this key cannot
    // switch the gap remover off.
    if (run.saveMode > 3) return;
    state = &run.saveMode;
  } else if (InPhase(kPlaceChangeSwitch)) {
    state = &run.phases[kPlaceChangeSwitch];
    // Done while the state is still 1, since only the change to 2 sets the threshold: with 12
    // units unplaced it becomes 13.
    if (*state == 1) files::SetRunShort(files::RunParameterSet(), files::RunShort::WriteThreshold, run.unplacedCount + 1);
  } else if (InPhase(kRefillSwitch)) {
    state = &run.phases[kRefillSwitch];
  } else if (InPhase(kReductionSwitch)) {
    state = &run.phases[kReductionSwitch];
  }
  // No file mode and none of the three phases: there is no switch to turn.
  if (state == nullptr) return;
  if (*state == 1) {
    *state = 2;
    Controls().runRequests |= kRequestSaveMinima;
  } else {
    *state = 1;
  }
  DrawSaveLine(*state);
  DrawPanelItem(kItemSave, kStyleNormal);
}

void SetJumpToBest() { Controls().jumpRequest = -1; }

void StepOneMoreGapTeachers(unsigned modifiers) {
  StepConditionByOne(model::kWordTeachersWithOneMoreGap, modifiers, 0, 510);
  // The run holds its own copy of this condition, so it is brought level before the limits are
  // computed.
  Run().weakEssentialBudget = model::Condition(model::kWordTeachersWithOneMoreGap);
  DrawPanelItem(kItemOneMoreGap, kStyleNormal);
  ComputeTeacherGapLimits();
}

void StepWeakExtraGaps(unsigned modifiers) {
  StepConditionByOne(model::kWordWeakEssentialExtraGaps, modifiers, 0, 4);
  DrawPanelItem(kItemWeakExtraGaps, kStyleNormal);
  ComputeTeacherGapLimits();
}

void StepWeakTeachers(unsigned modifiers) {
  StepConditionByOne(model::kWordWeakEssentialTeachers, modifiers, 0, 99);
  DrawPanelItem(kItemWeakTeachers, kStyleNormal);
  ComputeTeacherGapLimits();
}

void ToggleCycleSwitch(int word) {
  // Any word other than the move cycle is taken as the recompose cycle. The word only picks the
  // switch; its value is not touched.
  const bool move = word == model::kWordMoveTimetableCycle;
  bool& on = move ? Controls().moveTimetableSwitch : Controls().recomposeAllSwitch;
  on = !on;
  DrawPanelItem(move ? kItemMoveSwitch : kItemRecomposeSwitch, kStyleNormal);
}

// F5 of the format tests: the time per unit, which the searches read as
// they go.
void StepFormatTestUnitTime(unsigned modifiers) {
  setup::SetFormatTestUnitSeconds(SteppedValue(setup::FormatTestUnitSeconds(), modifiers, KeyStep(10000), 2, 30000));
  DrawPanelItem(kItemUnitTime, kStyleNormal);
}

void HandleRunKey(int k, unsigned modifiers) {
  // F6 ends here even when ToggleGapMode declines to act, so no later handler sees it.
  if (k == key::kF6) {
    ToggleGapMode(modifiers);
    return;
  }
  // Outside the format tests F5 goes on to the handlers below, where the gap remover uses it for
  // the move cycle.
  if (k == key::kF5 && Run().runMode == kRunFormatTests) {
    StepFormatTestUnitTime(modifiers);
    return;
  }
  if (HandleTeacherGapKey(k, modifiers)) return;
  // A refill run with a file mode set is not a gap remover panel, so its keys reach
  // HandlePhaseKey.
  if (GapRemoverPanel()) {
    GapRemoverKey(k, modifiers);
  } else if (InPhase(kPlaceChangeSwitch) || InPhase(kRefillSwitch) || InPhase(kReductionSwitch)) {
    HandlePhaseKey(k, modifiers);
  }
}

}  // namespace runs

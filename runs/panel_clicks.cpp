/*
 * Turns a click on the run panel into a change of the run's settings. HandlePanelClick converts
 * the point to a cell, tries the cells with a meaning of their own, and then hands the click to
 * the handler of the current panel or phase. The handlers match the cell against fixed positions
 * and either toggle something at once or start a hold, which returns only when the button is
 * released or the value stops changing. The values live in Controls(), in condition words or in
 * the run parameter set, and the changed item is redrawn after each step.
 */
#include "runs/panel_clicks.h"

#include <algorithm>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "runs/conditions_list.h"
#include "runs/gap_raise.h"
#include "runs/held_clicks.h"
#include "runs/minima_set.h"
#include "runs/panel_input.h"
#include "runs/panel_lines.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"
#include "runs/phase_keys.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_keys.h"
#include "runs/run_shorthands.h"
#include "runs/teacher_gap_keys.h"
#include "services/shell_state.h"

namespace runs {
namespace {

namespace mod = platform::mod;
using files::RunByte;
using files::RunInt;
using files::RunShort;

constexpr int kCellColumns = 20;
constexpr int kCellLines = 2;

// Whatever is not Control counts as up, so Shift and a plain click give the same sign.
int Sign(unsigned modifiers) { return Has(modifiers, mod::kControl) ? -1 : 1; }

// A value of the run's controls held: Control lowers, within 0 .. 999999.
void HoldControlValue(int& value, unsigned modifiers, int item) {
  // The value is captured by reference, which is sound because HoldItem finishes before this
  // function returns.
  HoldItem(1000, [&value, modifiers, item](int step) {
    const int next = std::clamp(value + Sign(modifiers) * step, 0, kLargest);
    if (next == value) return false;
    value = next;
    DrawPanelItem(item, kStyleNormal);
    return true;
  });
}

// A cycle word held with Control (down) or Shift (up), bit 14 kept; item 0
// is the "F7 Grabar actual" line.
void HoldCycleWord(model::ConditionWord word, unsigned modifiers, int low, int high, int item) {
  HoldItem(100, [=](int step) {
    const int whole = model::Condition(word);
    // From kWordMoveTimetableCycle on, the number is only the part under kCycleMask. That part
    // alone is stepped and clamped, and the other bits are put back when the word is written.
    const int value = word >= model::kWordMoveTimetableCycle ? whole & kCycleMask : whole;
    const int next = std::clamp(value + Sign(modifiers) * step, low, high);
    if (next == value) return false;
    SetRunCondition(word, word >= model::kWordMoveTimetableCycle ? (whole & ~kCycleMask) | next : next);
    if (item == 0) {
      DrawMaxGapsLine();
    } else {
      DrawPanelItem(item, kStyleNormal);
    }
    return true;
  });
}

// "± MxHu(" held: Shift lowers the highest maximum, Control lowers every
// maximum by the step, a plain click raises them.
void HoldMaxGaps(unsigned modifiers) {
  // While the counter is not 0 the click is ignored, and AfterMaxGapsChange is not called either.
  if (GapRaise().counter != 0) return;
  // The cap is too high to be reached in practice, so the step keeps growing by one at each
  // repeat. Shift is tested first: it ignores the step and also wins when Control is held with it.
  HoldItem(1 << 30, [modifiers](int step) {
    if (Has(modifiers, mod::kShift)) return LowerHighestMaxGaps() != 0;
    return RaiseTeacherGapLimits(Sign(modifiers) * step) != 0;
  });
  // Runs once after the whole hold, not at each step, and also when the first step changed
  // nothing.
  AfterMaxGapsChange();
}

void GapRemoverClick(PanelCell cell, unsigned modifiers) {
  const generator::RunState& run = generator::Run();
  const bool stepped = Has(modifiers, mod::kControl) || Has(modifiers, mod::kShift);
  const bool moving = Controls().moveTimetableSwitch &&
                      (model::Condition(model::kWordMoveTimetableCycle) & kCycleMask) == 0;
  // The tests from here to the stepped block apply with or without modifiers; the switches after
  // that block need a click without Control and Shift.
  if (Is(cell, 0, 1)) StepIndefiniteKind(0);
  if (Is(cell, 2, 1) && run.saveMode < 4) ToggleSaveSwitch();
  // The columns 0 to 4 of this row are routines 0 to 4. Routines 5 to 7 are in the next row and
  // are chosen further down, because Control or Shift there steps a cycle word instead.
  if (cell.row == 2 && cell.column <= 4) ChooseRoutine(cell.column);
  if (Is(cell, 0, 4)) ChooseRoutine(8);
  if (Is(cell, 2, 4)) ChooseRoutine(9);
  if (Is(cell, 3, 5)) HoldControlValue(Controls().moveTime, modifiers, kItemMoveTime);
  if (Is(cell, 4, 5)) HoldControlValue(Controls().changeQuitSeconds, modifiers, kItemChangeQuit);
  if (stepped) {
    if (cell.row == 3 && cell.column <= 2) {
      // The words and the items both follow the column order, so one offset picks the matching
      // pair; inserting a value between them in either enumeration would break this.
      const auto word = static_cast<model::ConditionWord>(model::kWordRecoverMinimumICycle + cell.column);
      HoldCycleWord(word, modifiers, -999, 1000, kItemRecoverMinimumI + cell.column);
      Controls().runRequests |= kRequestReloadCycles;
    }
    if (Is(cell, 1, 4)) HoldCycleWord(model::kWordMoveTimetableCycle, modifiers, 0, 9999, kItemMoveSwitch);
    if (Is(cell, 3, 4)) HoldCycleWord(model::kWordRecomposeAllCycle, modifiers, 0, 9999, kItemRecomposeSwitch);
    if (Is(cell, 1, 5) && moving) HoldCycleWord(model::kWordSaveTimetableCycle, modifiers, 0, 9999, 0);
    // Without this return a modified click would step the cycle and then also flip its switch.
    return;
  }
  if (cell.row == 3 && cell.column <= 2) ChooseRoutine(5 + cell.column);
  if (Is(cell, 1, 4)) ToggleCycleSwitch(model::kWordMoveTimetableCycle);
  if (Is(cell, 3, 4)) ToggleCycleSwitch(model::kWordRecomposeAllCycle);
  if (Is(cell, 1, 5) && moving) {
    // Any value other than 0 goes back to 0, so the click alternates between 0 and 2.
    Controls().currentTimetableSave = Controls().currentTimetableSave == 0 ? 2 : 0;
    DrawMaxGapsLine();
  }
}

// The lower bound of 1 keeps the width above zero, as HoldLowerGaps divides by it.
int CellWidth() { return kCellColumns * std::max(services::ShellState().fonts.fixedCharWidth, 1); }

// A byte of the run parameter set by one: Control lower, Shift higher
// (true when either was held).
bool StepByteByOne(RunByte field, unsigned modifiers, int high, int item) {
  if (!Has(modifiers, mod::kControl) && !Has(modifiers, mod::kShift)) return false;
  const int value = std::clamp(files::RunInt8(field) + Sign(modifiers), 0, high);
  files::SetRunByte(files::RunParameterSet(), field, value);
  DrawPanelItem(item, kStyleNormal);
  // True even when the value was already at its limit: the callers toggle bits on false, and a
  // modified click must not fall through to that.
  return true;
}

// "Bajar: " held: the left half of its cell the seconds, the right half the
// units, by steps up to 10.
void HoldLowerGaps(platform::Point client, unsigned modifiers) {
  // With characters 8 pixels wide the cell is 160 wide, so x = 70 changes the seconds and x = 90
  // the units. The half is fixed here, before the hold, so moving the mouse meanwhile does not
  // switch fields.
  const bool seconds = client.x % CellWidth() < CellWidth() / 2;
  HoldItem(10, [=](int step) {
    if (seconds) {
      const int value = files::RunInt32(RunInt::LowerGapsSeconds);
      const int next = std::clamp(value + Sign(modifiers) * step, 0, kLargest);
      if (next == value) return false;
      files::SetRunInt(files::RunParameterSet(), RunInt::LowerGapsSeconds, next);
    } else {
      const int value = files::RunInt8(RunByte::LowerGapsEvery);
      const int next = std::clamp(value + Sign(modifiers) * step, 0, 255);
      if (next == value) return false;
      files::SetRunByte(files::RunParameterSet(), RunByte::LowerGapsEvery, next);
    }
    DrawPanelItem(kItemLowerGaps, kStyleNormal);
    return true;
  });
}

// The items of the Poner/Cambiar phase; those that act on the whole
// timetable only are ignored while class cells are selected.
void PlaceChangeClick(PanelCell cell, platform::Point client, unsigned modifiers) {
  const bool alt = Has(modifiers, mod::kAlt);
  const int c = cell.column;
  switch (cell.row) {
    case 1:
      if (c == 0 && NoCells()) HoldLowerGaps(client, modifiers);
      if (c == 2 && generator::Run().phases[kPlaceChangeSwitch] < 4) ToggleSaveSwitch();
      if (c == 3) SetJumpToBest();
      return;
    case 2:
      // Both the field and the item follow from the column, so the items from kItemFirstTries on
      // must stay in column order.
      if (c <= 4 && NoCells()) AdjustRunParameterHeld(TriesFieldOfDigit(c), kItemFirstTries + c, modifiers);
      return;
    case 3:
      // Two fields share this item, and Alt picks the second. Control is still free to lower
      // either of them.
      if (c == 0) AdjustRunParameterHeld(alt ? RunInt::MoveSeconds : RunInt::MoveTimetableSeconds, kItemMove, modifiers);
      if (c == 1 && NoCells()) {
        AdjustRunParameterHeld(alt ? RunInt::RetryCount : RunInt::RefillRounds, kItemRefillRetry, modifiers);
      }
      if (c == 2 && NoCells()) {
        const bool save = Has(modifiers, mod::kControl) || alt;
        ToggleRunByteBits(static_cast<int>(save ? RunByte::WriteMinimumFiles : RunByte::ThenRemoveGaps), 1,
                          kItemIndefiniteSave);
      }
      return;
    case 4:
      if (c == 0) {
        // Tested before the other branches, since Control with Shift would otherwise count as
        // Control and lower a field.
        if (Has(modifiers, mod::kControl) && Has(modifiers, mod::kShift)) {
          AskUnitsToRestart();
        } else if (alt) {
          AdjustRunParameterByteHeld(RunByte::DifficultLimit, kItemRestart, 255, modifiers);
        } else {
          AdjustRunParameterHeld(RunInt::RestartUnits, kItemRestart, modifiers);
        }
      }
      if (c == 1) StepOneMoreGapTeachers(modifiers);
      if (c == 2) StepWeakExtraGaps(modifiers);
      if (c == 3) StepWeakTeachers(modifiers);
      // Control or Shift steps the byte and ends here; otherwise the click toggles a mode bit,
      // with Alt choosing which.
      if (c == 4 && !StepByteByOne(RunByte::GapRaiseSteps, modifiers, 252, kItemRaiseGaps)) {
        ToggleRunByteBits(static_cast<int>(RunByte::GapLimitMode), alt ? kRaiseAll : kRaiseTotals, kItemRaiseGaps);
        // The byte is read again after the toggle, so the teachers are cleared only if
        // kRaiseTotals has ended up off.
        if (!alt && (files::RunInt8(RunByte::GapLimitMode) & kRaiseTotals) == 0) ClearOneMoreGapTeachers();
      }
      return;
    case 5:
      if (c == 0) {
        AdjustRunParameterWordHeld(alt ? RunShort::RestartAfter : RunShort::RestartIncrease, kItemIncrease, 32767,
                                   modifiers);
      }
      // Same pattern as the gap raise item: Control or Shift steps the number, any other click
      // toggles one of two bits.
      if (c == 1 && !StepByteByOne(RunByte::MinElements, modifiers, 99, kItemLookAtUnits)) {
        ToggleRunByteBits(static_cast<int>(RunByte::NotConsidered),
                          alt ? files::kRemoveImplicated : files::kRemoveUnitsPlacedAtStart, kItemLookAtUnits);
      }
      if (c == 2) ToggleRunByteBits(static_cast<int>(RunByte::RemoveOnlyForDifficult), 1, kItemOnlyDifficult);
      if (c == 3 && NoCells()) AdjustRunParameterHeld(RunInt::RefillMoveSeconds, kItemRefillMove, modifiers);
      if (c == 4) {
        if (alt) {
          ToggleRunByteBits(static_cast<int>(RunByte::GapLimitMode), kRaiseRebuild, kItemLowerGapsTime);
        } else {
          AdjustRunParameterHeld(RunInt::GapLoweringMoveSeconds, kItemLowerGapsTime, modifiers);
        }
      }
      return;
    default: return;
  }
}

// The items of the refill and preference-reduction phases.
void RefillOrReductionClick(PanelCell cell, unsigned modifiers) {
  // When false, the reduction phase is the one that is on, because HandlePanelClick comes here
  // only with one of the two set.
  const bool refill = generator::Run().phases[kRefillSwitch] != 0;
  const int c = cell.column;
  if (Is(cell, 2, 1)) ToggleSaveSwitch();
  if (Is(cell, 0, 1) && refill) HoldControlValue(Controls().changeQuitSeconds, modifiers, kItemChangeQuit);
  if (cell.row == 2 && c <= 4) AdjustRunParameterHeld(TriesFieldOfDigit(c), kItemFirstTries + c, modifiers);
  if (Is(cell, 0, 3)) AdjustRunParameterHeld(RunInt::MoveTimetableSeconds, kItemMove, modifiers);
  if (Is(cell, 1, 3)) AdjustRunParameterHeld(RunInt::RefillRounds, kItemRefillRounds, modifiers);
  if (Is(cell, 3, 4)) AdjustRunParameterHeld(RunInt::RefillMoveSeconds, kItemRefillMove, modifiers);
  if (Is(cell, 2, 3) && refill) {
    // One step per click, without repeating while held; Control goes back through the sets.
    SetRefillMinimaSet(StepMinimaSet(RefillMinimaSet(), Has(modifiers, mod::kControl)));
    DrawPanelItem(kItemLowerMinima, kStyleNormal);
  }
}

}  // namespace

PanelCell PanelCellAt(platform::Point client) {
  const auto& fonts = services::ShellState().fonts;
  const int width = kCellColumns * std::max(fonts.fixedCharWidth, 1);
  // With characters of 8 by 16 pixels a cell is 160 by 32, so the point (330, 70) falls in column
  // 2, row 2.
  const int height = kCellLines * std::max(fonts.fixedLineHeight, 1);
  return PanelCell{client.x / width, client.y / height};
}

void HandlePanelClick(platform::Point client, unsigned modifiers) {
  const generator::RunState& run = generator::Run();
  // Integer division rounds towards zero, so without this test a point at x = -5 would count as
  // column 0.
  if (client.x < 0 || client.y < 0) return;
  const PanelCell cell = PanelCellAt(client);
  const bool changesGaps = run.runMode >= kRunPlaceChange && run.runMode <= kRunReducePreferences;
  // The order of these tests matters: the cells named here win over the handlers below. The format
  // test cell, for example, is the same one that toggles the save switch in the handlers.
  if (Is(cell, 1, 1)) {
    ToggleConditionsList();
  } else if (Is(cell, 3, 3) && changesGaps) {
    ToggleGapMode(modifiers);
  } else if (Is(cell, 4, 3) && changesGaps) {
    HoldMaxGaps(modifiers);
  } else if (Is(cell, 2, 1) && run.runMode == kRunFormatTests) {
    StepFormatTestUnitTime(modifiers);
  } else if (GapRemoverPanel()) {
    GapRemoverClick(cell, modifiers);
  } else if (run.phases[kPlaceChangeSwitch] != 0) {
    PlaceChangeClick(cell, client, modifiers);
  } else if (run.phases[kRefillSwitch] != 0 || run.phases[kReductionSwitch] != 0) {
    RefillOrReductionClick(cell, modifiers);
  }
}

}  // namespace runs

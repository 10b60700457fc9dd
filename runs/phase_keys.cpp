/*
 * Turns key presses during a search into changes of the run parameter set and redraws the panel
 * items that show them. HandlePhaseKey takes the keys the phases share and passes what is left to
 * PlaceChangeKey, which tries the Alt meanings before the plain ones. Numbers go through the Step
 * helpers, which hold them within limits, and switches through ToggleRunByteBits. Some keys act
 * only while NoCells() holds and are otherwise swallowed without effect.
 */
#include "runs/phase_keys.h"

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "runs/gap_raise.h"
#include "runs/panel_input.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_keys.h"
#include "runs/run_shorthands.h"
#include "runs/teacher_gap_keys.h"

namespace runs {
namespace {

namespace key = platform::key;
namespace mod = platform::mod;
using files::RunByte;
using files::RunInt;
using files::RunShort;

constexpr int kShortLargest = 32000;
constexpr int kByteLargest = 255;

// A field of the set stepped by the key's step (Control lowers), kept within
// low .. high, and its item redrawn.
void StepInt(RunInt field, unsigned modifiers, int cap, int low, int high, int item) {
  auto set = files::RunParameterSet();
  // The cap goes through KeyStep here, whereas StepShort and StepByte take the finished step:
  // 10000 passed to those would be the step itself.
  files::SetRunInt(set, field, SteppedValue(files::GetRunInt(set, field), modifiers, KeyStep(cap), low, high));
  DrawPanelItem(item, kStyleNormal);
}
void StepShort(RunShort field, unsigned modifiers, int step, int high, int item) {
  auto set = files::RunParameterSet();
  files::SetRunShort(set, field, SteppedValue(files::GetRunShort(set, field), modifiers, step, 0, high));
  DrawPanelItem(item, kStyleNormal);
}
void StepByte(RunByte field, unsigned modifiers, int step, int high, int item) {
  auto set = files::RunParameterSet();
  files::SetRunByte(set, field, SteppedValue(files::GetRunByte(set, field), modifiers, step, 0, high));
  DrawPanelItem(item, kStyleNormal);
}
// Control lowers by the step, Shift raises; true when either was held.
bool StepByteWithControlOrShift(RunByte field, unsigned modifiers, int high, int item) {
  if (!Has(modifiers, mod::kControl) && !Has(modifiers, mod::kShift)) return false;
  // Only Control is passed on, so with both keys held the value falls; Shift alone becomes 0,
  // which raises it.
  StepByte(field, Has(modifiers, mod::kControl) ? mod::kControl : 0, KeyStep(100), high, item);
  return true;
}

// Alt with a key in the Poner/Cambiar phase (Control lowers the values it
// steps by one).
bool PlaceChangeAltKey(int k, int digit, unsigned modifiers) {
  switch (digit) {
    // Alt+8, Alt+9 and plain 8 each turn over a different mask in the same GapLimitMode byte.
    case 8: ToggleRunByteBits(static_cast<int>(RunByte::GapLimitMode), kRaiseAll, kItemRaiseGaps); return true;
    case 7: ToggleRunByteBits(static_cast<int>(RunByte::WriteMinimumFiles), 1, kItemIndefiniteSave); return true;
    case 9: ToggleRunByteBits(static_cast<int>(RunByte::GapLimitMode), kRaiseRebuild, kItemLowerGapsTime); return true;
    default: break;
  }
  switch (k) {
    case key::kA + ('M' - 'A'):
      ToggleRunByteBits(static_cast<int>(RunByte::NotConsidered), files::kRemoveImplicated, kItemLookAtUnits);
      return true;
    case key::kA: StepShort(RunShort::RestartAfter, modifiers, 1, kShortLargest, kItemIncrease); return true;
    case key::kF8: StepByte(RunByte::DifficultLimit, modifiers, 1, kByteLargest, kItemRestart); return true;
    default: return false;
  }
}

// The keys of the Poner/Cambiar phase alone.
void PlaceChangeKey(int k, unsigned modifiers) {
  const int digit = DigitOf(k);
  // Alt with a key that has no Alt meaning falls through to the plain one: Alt+B still steps
  // LowerGapsSeconds.
  if (Has(modifiers, mod::kAlt) && PlaceChangeAltKey(k, digit, modifiers)) return;
  switch (digit) {
    case 7:
      if (!NoCells()) return;
      if (Has(modifiers, mod::kControl)) {
        ToggleRunByteBits(static_cast<int>(RunByte::WriteMinimumFiles), 1, kItemIndefiniteSave);
      } else {
        ToggleRunByteBits(static_cast<int>(RunByte::ThenRemoveGaps), 1, kItemIndefiniteSave);
      }
      return;
    case 8:
      if (StepByteWithControlOrShift(RunByte::GapRaiseSteps, modifiers, kByteLargest, kItemRaiseGaps)) return;
      ToggleRunByteBits(static_cast<int>(RunByte::GapLimitMode), kRaiseTotals, kItemRaiseGaps);
      // Reads the byte after the toggle: turning kRaiseTotals off clears the count, turning it on
      // leaves the count alone.
      if ((files::RunInt8(RunByte::GapLimitMode) & kRaiseTotals) == 0) ClearOneMoreGapTeachers();
      return;
    case 9: StepInt(RunInt::GapLoweringMoveSeconds, modifiers, 10000, 0, kLargest, kItemLowerGapsTime); return;
    default: break;
  }
  switch (k) {
    case key::kA + ('M' - 'A'):
      if (StepByteWithControlOrShift(RunByte::MinElements, modifiers, 99, kItemLookAtUnits)) return;
      ToggleRunByteBits(static_cast<int>(RunByte::NotConsidered), files::kRemoveUnitsPlacedAtStart, kItemLookAtUnits);
      return;
    case key::kA: StepShort(RunShort::RestartIncrease, modifiers, KeyStep(10000), kShortLargest, kItemIncrease); return;
    case key::kA + ('B' - 'A'):
      if (NoCells()) StepInt(RunInt::LowerGapsSeconds, modifiers, 10, 0, kLargest, kItemLowerGaps);
      return;
    case key::kA + ('C' - 'A'):
      if (NoCells()) StepByte(RunByte::LowerGapsEvery, modifiers, KeyStep(10), kByteLargest, kItemLowerGaps);
      return;
    case key::kF5: StepOneMoreGapTeachers(modifiers); return;
    case key::kF7: ToggleRunByteBits(static_cast<int>(RunByte::RemoveOnlyForDifficult), 1, kItemOnlyDifficult); return;
    case key::kF8:
      // Both keys together must be caught first, since StepInt would take the Control among them
      // as a request to lower RestartUnits.
      if (Has(modifiers, mod::kControl) && Has(modifiers, mod::kShift)) {
        AskUnitsToRestart();
      } else {
        StepInt(RunInt::RestartUnits, modifiers, 10000, 0, kLargest, kItemRestart);
      }
      return;
    case key::kF11: StepWeakExtraGaps(modifiers); return;
    case key::kF12: StepWeakTeachers(modifiers); return;
    default: return;
  }
}

}  // namespace

void ToggleRunByteBits(int byteField, int bits, int item) {
  const auto field = static_cast<RunByte>(byteField);
  // Exclusive or flips just the masked bits, so a second press restores them: with bits 1, a value
  // of 6 becomes 7 and then 6 again.
  files::SetRunByte(files::RunParameterSet(), field, files::RunInt8(field) ^ bits);
  DrawPanelItem(item, kStyleNormal);
}

void ClearOneMoreGapTeachers() {
  if (model::Condition(model::kWordTeachersWithOneMoreGap) > 0) {
    SetRunCondition(model::kWordTeachersWithOneMoreGap, 0);
    Run().weakEssentialBudget = 0;
    if (Run().runMode == kRunPlaceChange) DrawPanelItem(kItemOneMoreGap, kStyleNormal);
  }
  // Stands outside the test, so the gap limits are computed afresh even when the count was already
  // 0.
  ComputeTeacherGapLimits();
}

void HandlePhaseKey(int k, unsigned modifiers) {
  const bool placeChange = InPhase(kPlaceChangeSwitch);
  const bool alt = Has(modifiers, mod::kAlt);
  // 0 to 6 end in this switch whichever phase is on; 7, 8 and 9 match no case and go on to
  // PlaceChangeKey if Poner/Cambiar is running.
  switch (DigitOf(k)) {
    case 5:
      if (alt) {
        StepInt(RunInt::MoveSeconds, modifiers, 10000, 0, kLargest, kItemMove);
      } else {
        StepInt(RunInt::MoveTimetableSeconds, modifiers, 10000, 0, kLargest, kItemMove);
      }
      return;
    case 6:
      if (!NoCells()) return;
      // Alt selects RetryCount in Poner/Cambiar alone; in the other phases Alt+6 steps
      // RefillRounds like plain 6. In Poner/Cambiar one item stands for both fields, hence the
      // choice of item below.
      if (alt && placeChange) {
        StepInt(RunInt::RetryCount, modifiers, 10000, 0, kLargest, kItemRefillRetry);
      } else {
        StepInt(RunInt::RefillRounds, modifiers, 10000, 0, kLargest, placeChange ? kItemRefillRetry : kItemRefillRounds);
      }
      return;
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      if (NoCells()) {
        const int digit = DigitOf(k);
        // The digit picks both the field and the item: 3 redraws kItemFirstTries + 3, so those
        // five items must be numbered in a row. These fields may go down to -1, while the other
        // StepInt calls stop at 0.
        StepInt(TriesFieldOfDigit(digit), modifiers, 10000, -1, kLargest, kItemFirstTries + digit);
      }
      return;
    default: break;
  }
  switch (k) {
    case key::kF2:
      if (NoCells()) StepInt(RunInt::RefillMoveSeconds, modifiers, 10000, 0, kLargest, kItemRefillMove);
      return;
    case key::kF3: SetJumpToBest(); return;
    case key::kF9: ToggleSaveSwitch(); return;
    case key::kF11:
      if (!placeChange && InPhase(kRefillSwitch)) {
        // This value lives in the run controls, not in the parameter set, so it is stepped here
        // without StepInt. With Poner/Cambiar on, F11 goes on to StepWeakExtraGaps instead.
        Controls().changeQuitSeconds = SteppedValue(Controls().changeQuitSeconds, modifiers, KeyStep(10000), 0, kLargest);
        DrawPanelItem(kItemChangeQuit, kStyleNormal);
        return;
      }
      break;
    default: break;
  }
  if (placeChange) PlaceChangeKey(k, modifiers);
}

}  // namespace runs

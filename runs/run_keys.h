#pragma once
// The keys a run handles between its steps: they change the run's search
// parameters (the conditions words and the run's controls) by steps that
// grow while a key is held, and redraw what they changed on the panel.
#include "model/records/condition_words.h"

namespace runs {

// A conditions word changed by a run key, rewritten at once on its line of
// the conditions list.
void SetRunCondition(model::ConditionWord word, int value);

// The step of a value key: the presses of the held key (this one included)
// divided by 4, at least 1 and at most cap.
int KeyStep(int cap);
// value lowered (Control held) or raised by step, kept within low .. high.
int SteppedValue(int value, unsigned modifiers, int step, int low, int high);

// Handles a key pressed during a run (Escape and F1 are the poll's).
void HandleRunKey(int key, unsigned modifiers);

// The key actions that clicks on the panel share.
void ToggleGapMode(unsigned modifiers);
void ChooseRoutine(int routine);
void StepIndefiniteKind(unsigned modifiers);
void ToggleSaveSwitch();
void SetJumpToBest();
void StepOneMoreGapTeachers(unsigned modifiers);
void StepWeakExtraGaps(unsigned modifiers);
void StepWeakTeachers(unsigned modifiers);
void ToggleCycleSwitch(int word);
void StepFormatTestUnitTime(unsigned modifiers);

}  // namespace runs

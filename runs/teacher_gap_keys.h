#pragma once
// What the user changes of the teachers' maximum gaps while a run works on
// gaps: every maximum up or down by a step (numpad + and -, the "± MxHu("
// item), the highest one lowered (Shift with -), and the question of
// Ctrl+Shift+F8 that asks Poner/Cambiar to restart a number of units.
namespace runs {

// Numpad + and - in run modes 4-7 with no raise step pending: true when the
// key was one of them.
bool HandleTeacherGapKey(int key, unsigned modifiers);
// Every teacher's maximum gaps by step (negative lowers); false when none
// changed. Then as after any change of the maxima (AfterMaxGapsChange).
bool StepAllMaxGaps(int step);
// Lowers by one every maximum equal to the highest (over the teachers with
// a classes-plus-gaps limit above 1): the kept maxima during a refill, else
// the current ones and, with no raise step pending, the kept ones too.
// 1 when a maximum changed.
int LowerHighestMaxGaps();
// After the maxima changed by hand: the "± MxHu(" item, "1 hueco más"
// cleared, the gap limits, and a request to go back to minimum III when
// "I - Mín.III..." asks for it.
void AfterMaxGapsChange();
// Asks "Número de unidades a reiniciar"; an answer within 1..units becomes
// the jump request. With a raise step pending in Poner/Cambiar, the raised
// limits go back to their values before the raise.
void AskUnitsToRestart();

}  // namespace runs

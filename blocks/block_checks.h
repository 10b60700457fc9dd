#pragma once
// The checks run after a block was edited or made incompatible with
// another: its format warnings, and the proposal of the R mark (alternation,
// staggering and distance counted per subject) with the setting of that mark
// on the block's incompatibility group.

namespace blocks {

// The notices of the block's format problems (subjects of different
// formats or levels, formats outside the common days, too many days for the
// week), while the timetable's warnings switch is on; a kind ticked in
// "Resaltar días comunes por posibles errores" is not told when that
// dialog's no-message box is ticked too.
void WarnBlockFormatProblems(int block);
// Mode 0 clears, 1 sets, 2 toggles the R mark of the block and of every
// block incompatible with it. Nothing changes when they do not form a group
// of mutually incompatible blocks no larger than the week (an error box
// when `report` is set): the result is 0; else 1.
int SetIncompatibleGroupRMark(int block, int mode, bool report);
// Asks once per block whether to put the R mark when its class calls for
// it; tells instead that a block impossible by preferences is so.
void ProposeRMarkForBlock(int block);

}  // namespace blocks

#pragma once
// Fixing and unfixing the cursor unit's chain from the editor.

namespace views {

// 1681 F, 1682 f, 1702 J: a unit of the cursor unit's chain without a fix
// code takes the code, one with that code loses it, one with another keeps
// it. 1 when the cursor unit is valid, else 0.
int ToggleCursorUnitFix(int command);
// "Poner última": the cursor unit becomes the last of its chain (or the
// chain loses its last mark).
void PutCursorUnitLast();

}  // namespace views

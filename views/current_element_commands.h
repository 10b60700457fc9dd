#pragma once
// Commands of the timetable editor that act on the whole current element or
// on the whole working timetable: fixing every placed unit of the element
// with J, the group code mode (which may first take out the placements of
// the units that are not fixed), the rebuild of the working timetable and the
// exchange of two periods of a day.

namespace views {

// "Fijar dato con J" (1726).
void FixElementUnitsWithJ();
// Commands 1799 + 4096 x mode: the mode, or none when it is the current one.
void SetGroupCodeMode(int mode);
// Frees and builds the working timetable again; 0 when the build failed
// and the editor was closed.
int RebuildEditorTimetable();
// "Intercambiar hora..." (Ctrl+F9): the classes of the cursor's period
// exchanged with those of another period of its day, the working timetable
// built again and the grids repainted.
void SwapCursorPeriodOfDay();

}  // namespace views

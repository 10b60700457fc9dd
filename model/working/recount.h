#pragma once
// Counters of the working timetable that depend on many units at once,
// recounted in one pass after larger changes.
namespace model {

void RecountTeacherGroupOccupancy();
// The last free cell of the run through the cell; before and after count the
// free cells of the day before the cell and from the cell on.
int MeasureFreeRun(int kind, int element, int cell, int* before, int* after);
// The free periods of the element's shift right before / right after the
// cell (the cell itself not counted, free or not); `last` gets the last cell
// of the run after it (the cell when there is none).
int CountFreeRunBefore(int kind, int element, int cell);
int CountFreeRunAfter(int kind, int element, int cell, int* last = nullptr);
int CheckTeacherShiftBalance(int teacher);

}  // namespace model

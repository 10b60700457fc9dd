#pragma once
// The preference marks of a teacher highlighted by a position search: from
// a cell where the teacher has a class inside a run of marked cells, the
// marked cells that follow it in the run's direction within the half day.
// While the search asks about them the other grid shows the teacher's marks
// with those cells in green and the bounding cell in red; Yes clears them.

namespace views {

// 1 for a highlighted cell, 2 for the bounding cell, 0 otherwise, of the
// teacher's marks while a run is highlighted (EditorState::greenRun).
int HighlightedMarkFlag(int teacher, int day, int period);
// The question about the run that starts at the teacher's cell (run: the
// answer of IsCellRunAllowed, its sign the direction). The cursor goes to
// the cell first. Yes clears the marks after an undo snapshot, offering the
// timetable's save dialog first when `saveOffered` is still false. Returns
// the answer (platform::kAnswerYes, kAnswerNo or kAnswerCancel).
int AskAboutHighlightedMarks(int teacher, int day, int period, int run, bool& saveOffered);

}  // namespace views

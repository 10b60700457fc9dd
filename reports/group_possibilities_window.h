#pragma once
// The window of the group possibilities and what its closing releases.
namespace reports {

// Creates and shows the frame with the group list and the cell grid; false
// when it could not be created.
bool CreateGroupPossibilitiesWindow();
// Releases what the opening took: the working timetable, the tables, the
// stripped block elements and the run flag.
void CloseGroupPossibilities();

}  // namespace reports

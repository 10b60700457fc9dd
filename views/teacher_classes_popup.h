#pragma once
// "Clases profesor": a popup over the unit pane (over the grids of subjects
// and groups in the horizontal form) that lists the subjects the
// current teacher teaches with their hours, the ordinary subjects first and
// the complementary ones after them, each group with its total, and the
// grand total last. It goes as soon as it loses the focus.
#include <string>
#include <vector>

namespace views {

// Command 1710: the popup of the current teacher (teachers only, not
// teacher 0, and not while one is open).
void ShowTeacherClassesPopup();
bool RegisterTeacherClassesPopupClass();
bool TeacherClassesPopupOpen();
// The number of distinct subjects of the current teacher's classes.
int CountTeacherSubjects();
// The rows the popup shows: per subject its abbreviation, level and name,
// and its hours; the last row "T:" and the grand total.
std::vector<std::string> TeacherClassesRows();

}  // namespace views

#pragma once
// The units pane of a move (ProgUnisVerEdi, control 98): while a unit is
// moved with "Ver unidades mover" on, what putting it into the current cell
// would do: the units that would leave and the conditions it would break.
#include <string>
#include <vector>

namespace views {

bool RegisterMovePreviewPaneClass();
// Shows the pane over the element lists during a move (repaints it when shown).
void ShowUnitsPaneForMove();
// Hides the pane and forgets its rows.
void HideUnitsPaneAfterMove();
// The rows the pane shows now, as text (for the tests and the status).
std::vector<std::string> MovePreviewPaneRows();
// The teachers whose mini timetables the last paint drew, in order.
std::vector<int> MovePreviewPaneTeachers();
// The rows the last paint drew from the scroll positions, a row going on
// past the shown columns ending in "»".
std::vector<std::string> MovePreviewPaneDrawnRows();

}  // namespace views

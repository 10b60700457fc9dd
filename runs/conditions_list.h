#pragma once
// The initial conditions in force during a run, one line per condition, in
// the conditions list window beside the run panel: F4, a click on
// "F4 Ver Cond. Inic." or a right click on the panel shows and hides it, and
// every value a run key changes is rewritten on its own line at once.
#include <string>
#include <vector>

namespace runs {

constexpr int kAllConditionLines = -1;

// Shows the window with the conditions (nothing when it is visible already);
// the list is built afresh unless it still holds the conditions.
void ShowConditionsList();
// Hides the window when visible, gives the main window the activation back and
// forgets what the list holds.
void HideConditionsList();
// Hides the list when visible, else shows it.
void ToggleConditionsList();
// word kAllConditionLines fills the whole list; any other word rewrites that
// word's line, only while the list holds the conditions and is visible.
void RefreshConditionLine(int word);
// F2 in the list: asks for a text and selects the next line holding it. 1
// when it handled the key.
int SearchConditionsList(unsigned modifiers);
// Gives the list the keyboard when it is shown.
void FocusConditionsList();
// Empties the list and forgets what it holds (the end of a run).
void ClearConditionsList();

// The lines of the whole list, as they are shown.
std::vector<std::string> ConditionLines();

}  // namespace runs

#pragma once
// What the two bulk room assignment dialogs share: their two layouts and a
// few list helpers.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/types.h"

namespace reports {

// The rows selected in a list, in order.
std::vector<int> SelectedListRows(platform::WindowHandle list);
// The number of rows selected in the list, shown in the static two ids on.
void ShowSelectedCount(platform::WindowHandle dialog, int listId);
// Every row of the list deselected, and its count shown.
void DeselectList(platform::WindowHandle dialog, int listId);
// The one-line description of an element, in UTF-8.
std::string DescribedElement(int kind, int element);

// Whether the dialog of the layout bit shows in its second layout.
bool InSecondLayout(int layoutBit);
// Runs the dialog (its name, or the name and "1" in the second layout)
// over the main window under the modal state, again while `reopen` is set
// when it ends; the first run gets `param`, each next run the result of the
// one before. The last result.
int RunDialogInLayouts(std::string_view name, int layoutBit, platform::DialogProcedure procedure, int param, bool& reopen);

}  // namespace reports

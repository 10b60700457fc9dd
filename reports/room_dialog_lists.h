#pragma once
// What the two bulk room assignment dialogs share: a few list helpers.
#include <string>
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

}  // namespace reports

#pragma once
// The unit pane of the editor (ProgUniVerEdi).
#include <string>

namespace views {

bool RegisterUnitPaneClass();
// The items the pane shows now (all of them, visible or not).
int UnitPaneItemCount();
// The text of an item of a unit's row (kinds of model::UnitListItemKind).
std::string UnitPaneItemText(int unit, int kind, int value);

}  // namespace views

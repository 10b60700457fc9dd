#pragma once
// The unit pane of the editor (ProgUniVerEdi).

namespace views {

bool RegisterUnitPaneClass();
// The items the pane shows now (all of them, visible or not).
int UnitPaneItemCount();

}  // namespace views

// Units added by hand from the units window: "Añadir unidad al final..."
// and "Añadir unidad con núm. del cursor...", and the new units put into
// the list right after the cursor unit.
#include <vector>

#include "model/model.h"
#include "ui/list_view.h"
#include "units/dialogs/add_unit_dialog.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdAddAtCursor = 1460;

// The new units enter the list after the cursor unit (or the first listed
// unit), unless the first of them stands there already; into an empty list
// they all go, with the cursor on the first row.
void ListNewUnits(const std::vector<int>& added) {
  if (added.empty()) return;
  const model::SelectionList& list = model::UnitSelectionList();
  if (list.count == 0) {
    model::InsertIntoUnitSelectionList(0, added);
    UnitsWindow().view.firstRow = 0;
    UnitsWindow().view.cursorRow = 0;
  } else {
    const int row = HasCursor() ? ui::AbsoluteCursorRow(UnitsWindow().view) : 0;
    if (model::SelectedItemAt(row) != added.front()) model::InsertIntoUnitSelectionList(row + 1, added);
  }
  RepaintUnitsPane();
  PaintUnitsInfoArea();
}

}  // namespace

void AddUnitsByHand(int id) {
  const int before = model::UnitCount();
  const bool atCursor = id == kCmdAddAtCursor && model::UnitSelectionList().count > 0 && before > 0 && CursorUnit() > 0;
  const int number = atCursor ? CursorUnit() : before + 1;
  RunAddUnitDialog(UnitsWindow().window, number);
  std::vector<int> added;
  const int grown = model::UnitCount() - before;
  for (int i = 0; i < grown; ++i) added.push_back(atCursor ? number + i : before + 1 + i);
  ListNewUnits(added);
}

}  // namespace units

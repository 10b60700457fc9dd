// "Unidades grupo, guardias..." (Ctrl+F8): simple units added one after
// another in AnadeUnidadSimple.
#include <algorithm>

#include "model/model.h"
#include "units/dialogs/simple_unit_dialog.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoSimpleUnits = 111;

}  // namespace

void AddSimpleUnits(int) {
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + model::ElementCountOfKind(model::kGroups), 0);
  model::TakeUndoSnapshot(kUndoSimpleUnits, 0);
  RunSimpleUnitDialog(UnitsWindow().window, -1);
  ReapplyUnitSelection();
}

}  // namespace units

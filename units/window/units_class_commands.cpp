// The commands of the units window on a class as a whole: the split days
// of a split unit, the format of a class, the incompatible units of a unit
// and the overview of the links of its cluster.
#include "model/model.h"
#include "services/message_boxes.h"
#include "units/dialogs/day_grid_dialog.h"
#include "units/dialogs/format_drag_dialog.h"
#include "units/dialogs/links_overview_dialog.h"
#include "units/dialogs/partner_choice_dialog.h"
#include "units/dialogs/unit_choice_dialog.h"
#include "units/units.h"
#include "units/window/units_command_table.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdFormatByDragging = 1558;
constexpr int kCmdFormatOfPlainClasses = 2628;
constexpr int kUnitsOwnSplitDays = -1;
constexpr int kMostDraggedUnits = 100;
constexpr int kStrTooManyUnitsToDrag = 167;

// Goes on with another format command when it is built.
void ContinueWith(int id) {
  const UnitsCommand* command = FindUnitsCommand(id);
  if (command != nullptr && command->action != nullptr) command->action(id);
}

platform::WindowHandle UnitsOwner() { return UnitsWindow().window; }

}  // namespace

void EditSplitDays(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0 || model::GetUnitRelationKind(unit, 0) == 0) return;
  AskSplitDays(unit, kUnitsOwnSplitDays);
  RepaintUnitsPane();
}

void ChangeCursorFormat(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  const int result = ChangeUnitFormat(unit);
  if (result >= 0) {
    RepaintUnitsPane();
  } else {
    ContinueWith(result == kFormatNotChanged ? kCmdFormatByDragging : kCmdFormatOfPlainClasses);
  }
}

void ChangeFormatOfPlainClass(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  const int result = OpenCambiaFormatoNoraras(UnitsOwner(), unit);
  if (result > 0) {
    ReapplyUnitSelection();
  } else if (result < 0) {
    ContinueWith(kCmdFormatByDragging);
  }
}

void ChangeFormatByDragging(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  const int chosen = OpenSeleccionUnidades(UnitsOwner(), 0, kChooseForFormatChange, unit);
  if (chosen > kMostDraggedUnits) {
    services::ShowErrorById(kStrTooManyUnitsToDrag);
  } else if (chosen > 0 && OpenCambiaFormatoArrastrando(UnitsOwner(), SelectedUnits(), unit) > 0) {
    ReapplyUnitSelection();
  }
}

void ChooseIncompatibleUnits(int) {
  const int unit = ValidCursorUnit();
  if (unit != 0 && OpenSelDesdSeguUnidades(UnitsOwner(), kPartnersIncompatible, unit, SelectedUnits()) > 0) ReapplyUnitSelection();
}

void ShowLinksOverview(int) {
  const int unit = ValidCursorUnit();
  if (unit != 0 && OpenLinksOverview(UnitsOwner(), unit) > 0) ReapplyUnitSelection();
}

}  // namespace units

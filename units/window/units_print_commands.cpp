// The prints and lists of the units: the list of units ("&Imprimir...", and
// the main menu's "&Unidades..." over all units), the selection print by
// criteria, the ruled listing by element, the teachers with several
// classes in one group, the units groups have in common and the possible
// diversification groups.
#include "model/model.h"
#include "model/selection/listed_units.h"
#include "print/block_print_options.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "print/units_listing.h"
#include "services/program_preferences.h"
#include "ui/notifications.h"
#include "units/dialogs/common_units_dialog.h"
#include "units/dialogs/diversification_dialog.h"
#include "units/dialogs/listed_units_dialog.h"
#include "units/dialogs/teacher_group_repeats.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"
#include "units/window/units_window_state.h"

namespace units {
namespace {

constexpr std::uint8_t kHiddenBit = 0x01;

// True when the centre has a name or the user prints without it.
bool CentreNameConfirmed() {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  return !confirm || confirm();
}

// The list options from the print options and, as viewed, the window's
// display choices.
print::BlockUnitListOptions ListOptions(bool asViewed) {
  return print::BlockUnitListOptionsFor(asViewed && services::pref::AnyBit(pref::kHideRooms, kHiddenBit),
                                         asViewed && services::pref::AnyBit(pref::kHideRelations, kHiddenBit));
}

}  // namespace

void PrintUnitsList(platform::WindowHandle owner) {
  print::LastCommandKind() = print::kUnitDataPrintCommand;
  if (model::SelectAllUnitsInParkedOrder() && print::AskBlockUnitPrintOptions(print::kPrintUnitsList, false) != 0) {
    print::PrintUnitListCommand(owner, model::SelectedUnits(), ListOptions(false));
  }
  print::ReleaseCommandTables();
}

void PrintListedUnitsCommand(int) {
  if (!CentreNameConfirmed() || print::AskBlockUnitPrintOptions(print::kPrintUnitsList, false) == 0) return;
  print::PrintUnitListCommand(UnitsWindow().window, model::SelectedUnits(), ListOptions(true));
}

void PrintUnitSelectionCommand(int) {
  if (!model::HasCriteria(model::ActiveSelectionState().data()) || !CentreNameConfirmed()) return;
  const int conditions = print::AskBlockUnitPrintOptions(print::kPrintUnitsList, true);
  if (conditions > 0) print::PrintUnitSelection(UnitsWindow().window, conditions, ListOptions(true));
  ReapplyUnitSelection();
}

void PrintUnitsListingCommand(int) { AskListPrintOptions(UnitsWindow().window, print::kListingOfUnits); }

void ListTeacherGroupRepeatsCommand(int) {
  if (model::UnitSelectionList().count > 0) ListTeacherGroupRepeatsInUnits(UnitsWindow().window);
}

void ListCommonUnitsCommand(int) { ListCommonUnitsOfGroups(UnitsWindow().window); }

void ListDiversificationGroupsCommand(int) {
  if (ListDiversificationGroups(UnitsWindow().window)) ReapplyUnitSelection();
}

}  // namespace units

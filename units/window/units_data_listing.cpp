// "Listados datos horarios..." over the units of the list, from the units
// window and from the main menu.

#include "model/model.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

void RunUnitsDataListing(platform::WindowHandle owner, int commandKind) {
  const model::SelectionList& list = model::UnitSelectionList();
  print::RunListedDataListing(owner, print::kDataListingUnits, commandKind, list.items, list.count);
}

}  // namespace

void PrintUnitsDataListing(int) { RunUnitsDataListing(UnitsWindow().window, print::kUnitsListingCommand); }

void PrintTimetableDataListsCommand(platform::WindowHandle owner) {
  if (model::RebuildUnitSelection() == nullptr) return;
  RunUnitsDataListing(owner, print::kDataListingCommand);
}

}  // namespace units

// "Listados datos horarios..." over the units of the list, from the units
// window and from the main menu.
#include <algorithm>
#include <vector>

#include "model/model.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

void RunUnitsDataListing(platform::WindowHandle owner, int commandKind) {
  print::LastCommandKind() = commandKind;
  const model::SelectionList& list = model::UnitSelectionList();
  const auto count = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(list.count, 0)), 0, list.items.size()));
  const std::vector<int> listed(list.items.begin(), list.items.begin() + count);
  print::RunDataListingPrint(owner, print::kDataListingUnits, listed);
  print::ReleaseCommandTables();
}

}  // namespace

void PrintUnitsDataListing(int) { RunUnitsDataListing(UnitsWindow().window, print::kUnitsListingCommand); }

void PrintTimetableDataListsCommand(platform::WindowHandle owner) {
  if (model::RebuildUnitSelection() == nullptr) return;
  RunUnitsDataListing(owner, print::kDataListingCommand);
}

}  // namespace units

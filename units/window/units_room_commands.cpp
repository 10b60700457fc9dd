// The room commands of the units window over the selection.
#include "units/dialogs/room_commands.h"
#include "ui/block_requests.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdRoomByElementCriteria = 1516;

}  // namespace

void DistributeRoomsCommand(int) {
  if (const auto& distribute = ui::BlockWindows().distributeRooms) distribute(UnitsWindow().window, kListKindUnits, false);
  RepaintUnitsPane();
}

void AssignRoomCommand(int id) {
  const int given = id == kCmdRoomByElementCriteria ? AssignRoomByElementCriteria() : AssignRoomToSelection();
  if (given != 0) ReapplyUnitSelection();
}

}  // namespace units

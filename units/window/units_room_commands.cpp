// The room commands of the units window over the selection.
#include "units/dialogs/room_commands.h"
#include "units/units.h"
#include "units/window/units_commands.h"

namespace units {
namespace {

constexpr int kCmdRoomByElementCriteria = 1516;

}  // namespace

void AssignRoomCommand(int id) {
  const int given = id == kCmdRoomByElementCriteria ? AssignRoomByElementCriteria() : AssignRoomToSelection();
  if (given != 0) ReapplyUnitSelection();
}

}  // namespace units

#pragma once
// What the units window asks of the blocks' room distribution above it. The
// blocks register it at start-up; unregistered, nothing opens.
#include <functional>

#include "platform/types.h"

namespace ui {

struct BlockRequests {
  // "Distribuir aulas" over the list (4 blocks, 6 units), as
  // blocks::DistributeRooms: 1 after the dialog ran, 0 when cancelled or no
  // class is concerned.
  std::function<int(platform::WindowHandle owner, int listKind, bool preset)> distributeRooms;
};
BlockRequests& BlockWindows();

}  // namespace ui

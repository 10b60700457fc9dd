#pragma once
// The calls from the set-up pages up to the windows above them. They
// register them at start-up; unregistered, each does what its comment says.
#include <functional>

#include "platform/types.h"

namespace setup {

// What the hours page redraws after a period's code was edited.
constexpr int kRedrawPeriodCode = 0x01;   // the period's code cell
constexpr int kRedrawCodeColumn = 0x02;   // "Código" and the whole code column

struct SetupNotifications {
  // The code of period p (from 0) edited from its cell of the hours page in
  // the way of the administration system whose codes are active: what to
  // redraw. The interchange registers it; unregistered, nothing is edited.
  std::function<int(platform::WindowHandle page, int period)> editPeriodCode;
  // A teacher field (its code) edited for every teacher, from the removal
  // permissions dialog. The element editors register it; unregistered,
  // nothing opens.
  std::function<void(platform::WindowHandle owner, int fieldCode)> editTeacherFieldForAll;
};
SetupNotifications& Notifications();

}  // namespace setup

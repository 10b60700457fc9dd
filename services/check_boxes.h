#pragma once
// Check boxes of dialogs read and set as plain yes/no.
#include "platform/types.h"

namespace services {

bool IsItemChecked(platform::WindowHandle dialog, int id);
void SetItemChecked(platform::WindowHandle dialog, int id, bool on);

}  // namespace services

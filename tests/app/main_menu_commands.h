// Commands of the main menu that the app tests choose to open a window.
#pragma once

namespace apptest {

constexpr int kGroupsDataWindow = 1102;  // "Grupos..."

}  // namespace apptest

// Commands of the main menu that the app tests choose to open a window.
#pragma once

namespace apptest {

constexpr int kGroupsDataWindow = 1102;  // "Grupos..."
constexpr int kUnitsWindow = 1109;       // "Unidades..."
constexpr int kExitProgram = 1059;       // "Salir": ends the program

}  // namespace apptest

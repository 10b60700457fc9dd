#pragma once
// The small dialogs of the main menu's options: default window placement,
// tool tips, the next school year, where context menus are used, the print
// strings with the centre name, and the About box.
#include <cstdint>

namespace app {

// Preferences these dialogs keep.
constexpr int kContextMenuMaskPreference = 66;   // 16 bits, one per row of MenusContexto
constexpr std::uint8_t kFollowMainResizeBit = 0x01;  // byte 169

// PosicTamanVen: the bits of what to reset (bit 0 the other windows, bit 1
// the main window's position, bit 2 its size, bit 3 all maximised), or -1.
int RunWindowPlacementDialog();
// TooltipsVenPri (command 1038): 1 Aceptar, -1 Cancelar.
int RunToolTipsDialog();
// CursoSiguiente: the bits of what the next school year deletes, or -1.
int RunNextCourseDialog();
// MenusContexto (command 994): 1 Aceptar, -1 Cancelar.
int RunContextMenusDialog();
// Command 1018: CadenasImpresion, giving the old strings back when the user
// cancels and abandons the changes.
void PrintStringsCommand();
// Command 1165.
void ShowAboutDialog();

}  // namespace app

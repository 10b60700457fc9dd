#pragma once
// Menu entries of the shared dialogs that no command of the program opens
// yet, so that they can be reached: the selection of elements of each kind
// and the review of the elements of type 16, in the "Datos" menu; the cells
// where mixed classes are avoided, in the "Opciones" menu.
#include "platform/menu.h"

namespace app {

constexpr int kCmdSelectElements = 3320;  // + the kind's parameter step
constexpr int kCmdReviewType16 = 3321;
// "Opciones > Casillas donde no poner mixtas...".
constexpr int kCmdMixedClassCells = 1192;

void RegisterSharedDialogCommands();

}  // namespace app

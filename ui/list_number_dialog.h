#pragma once
// The dialog PideNumBloUni of the list windows: the number of a block,
// unit, element or substitution to go to, with the two go-to options (the
// number is a unit or block number rather than a list position; select all
// when it is not listed).
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

// The preference byte of the go-to options.
constexpr int kGoToOptionsPreference = 84;
constexpr int kGoToByNumber = 0x01;
constexpr int kGoToSelectAll = 0x02;

// Opens the dialog within services::NumberDialogBounds(): the number, in
// the bounds; -1 when cancelled. In a data window (work-window kinds 1 to
// 4) the caption names the kind and the select-all option is hidden (and
// cleared on "Aceptar").
// The options are kept in the preference byte given.
int AskBlockOrUnitNumber(platform::WindowHandle owner, int optionsPreference = kGoToOptionsPreference);
std::intptr_t PideNumBloUniDlgProc(const platform::Message& message);

}  // namespace ui

#pragma once
// The edits of the item under the units window's cursor that each take a
// file of their own: the placement, the room and the other elements of a
// class.
#include "platform/msgbox.h"
#include "units/window/units_window.h"

namespace units {

constexpr int kCmdEditItem = 1458;
constexpr int kCmdEditWithoutErrors = 2617;

inline bool AnsweredYes(int answer) { return answer == platform::kAnswerYes; }
// A unit fixed with J is edited only after "La unidad está fija con J."
// answered Yes to "¿Continuar?".
bool ConfirmJUnit(int unit);

// "Elija día-hora" for the unit: its new cell, or no cell, with the fix
// code of hand placements, for the unit or the whole selection.
void EditCursorPlacement(int unit);
// The room of the cursor's class, exchanged with the unit that holds it at
// the unit's cell.
void EditCursorRoom(const CursorItem& item, int command);
// The subject, group or teacher of the cursor's class.
void EditCursorElement(const CursorItem& item, int command);

}  // namespace units

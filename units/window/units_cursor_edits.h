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

// "&Sustituir dato..." (the command) after the cursor's element of the kind
// went from old to new: asked, then every valid listed unit that may take
// the new element has the old one replaced (a teacher or ordinary room
// once, in its first class; a subject or group everywhere). 0 for another
// command, the answer when it was not Yes, else 1.
int ReplaceDatumInSelection(int command, int kind, int oldElement, int newElement);
// The edited class before the edit.
struct EditedFields {
  int subject = 0;
  int group = 0;
  int room = 0;
  int teacher = 0;
};
// "Editar y en seg-inc...": the same change of subject, teacher or group
// (kind 0, 3 or 1) in the listed units linked to the unit (its chain, or
// those with the same split status) that may take the new element at their
// cell: the occurrence-th class with the old subject and teacher, or the
// occurrence-th word of the old group. The question on a full multiple
// group is asked once (state -1 ask, 0 answered No, 1 Yes). 1 when some
// unit changed.
int ApplyEditToLinkedUnits(int unit, const EditedFields& old, int occurrence, int kind, int newElement, int& questionState);

}  // namespace units

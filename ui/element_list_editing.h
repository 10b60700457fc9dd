#pragma once
// Shift or Ctrl with a double click in an element list of a dialog: the add
// dialog of an element of the list's kind (modelled on the row's element)
// or the edit dialog of the row's element, the list filled again after it.
#include "platform/types.h"

namespace ui {

// Nothing, and false, unless Shift or Ctrl is held and an element dialog can
// open. Otherwise the dialog opens over `dialog`; when it added or
// changed an element the list is filled again (layout `listId`) keeping the
// chosen rows (`multiple`: every selected row), and an added element, the
// last of its kind, becomes chosen too. True then, whatever the editor did.
bool AddOrEditFromElementList(platform::WindowHandle dialog, int control, int kind, int listId, bool multiple);
// Whether Shift or Ctrl with a double click can open an element dialog now:
// the element editors are registered and none of their dialogs is open.
bool CanAddOrEditElements();
// "Añadir: May+doble clic - Editar: Ctr+doble clic" in the control while an
// element dialog can open, else nothing.
void ShowAddEditHint(platform::WindowHandle dialog, int control);

}  // namespace ui

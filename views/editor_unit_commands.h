#pragma once
// Commands of the editor on the cursor unit and the data: removing a
// class's room, undoing changes with the editor opened again, and going to
// the difficult units and to the units the last move took out.

namespace views {

// "Borrar aula..." (F4).
void RemoveCursorUnitRoom();
// "Deshacer cambios..." (Ctrl+Z): when a snapshot is restored the editor
// opens again on the same kind over the restored data.
void UndoAndReopenEditor();
// "Editar dat&o..." (F8): the single-element data window on the current
// element (element 0 of rooms and teachers excepted).
void EditCurrentElementData();
// "Unidad difícil": 1 when an unplaced difficult unit was found and shown.
int NextDifficultUnit();
// "Unidad saltada": the next unit the last move took out, shown; 0 when none.
int NextJumpedUnit();

}  // namespace views

#pragma once
// The commands of the substitutions window, one function per command of its
// menu, keys and context menu, shared by the files that carry them out
// (substitution_commands.cpp, substitution_adding.cpp,
// substitution_cell_edit.cpp, substitution_exchange.cpp and
// substitution_view_commands.cpp).
namespace substitutions {

// ---- Adding records.
void AddAbsences(int id);
void AddExcursionGroups(int id);

// ---- The selection state as a whole.
void SelectAll(int id);
void RemoveLastCriterion(int id);
// "Siguiente" (1273) and "Anterior" (1274).
void StepCriteria(int id);
void NegateSelection(int id);
void KeepSelection(int id);
void RestoreSelection(int id);
// "Elemento del cursor..." (Ctrl+O, a click with Ctrl).
void AddCursorElementCriterion(int id);

// ---- "Ir a...": a record number or a list position.
void GoToSubstitution(int id);

// ---- Editing the cursor cell ("Editar...", Return, a double click).
void EditCursorCell(int id);

// ---- The exchange of substitutes and the fixed mark.
void ExchangeSubstitute(int id);
void CancelPreviousMode(int id);
void ToggleFixedSubstitute(int id);

// ---- The view, the colours and the cell size.
void ToggleViewFlag(int id);
void ChooseHighlightValue(int id);
void ChooseKindColour(int id);
void ChangeCellSize(int id);
void RepaintCommand(int id);

}  // namespace substitutions

#pragma once
// The commands of the blocks window that change blocks: the edits at the
// cursor cell and from the side list, the two-block operations, the
// teacher-assignment walk, deleting, inserting and splitting at the cursor,
// the marks, the clearing of rooms and teachers in the selection, the
// reshaping of the selected blocks, the error check, and the file menu.
#include <cstdint>
#include <span>

#include "blocks/blocks.h"
#include "blocks/generated_units.h"
#include "blocks/window/block_row_fields.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/types.h"

namespace blocks {

// Every entry of every listed block handed to the change, which tells
// whether it changed the entry; a block with a changed entry is marked
// changed after generation and counted once.
template <typename Change>
void ChangeEntriesOfListedBlocks(Change change) {
  BlockChangeScope scope;
  for (int block : ListedBlocks(kListKindBlocks)) {
    bool changed = false;
    for (model::Words e = model::BlockRecordAt(block) + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e)) {
      changed = change(e) || changed;
    }
    if (changed) scope.Changed(block);
  }
}

// ---- At the cursor (cursor_edit.cpp).
// The first word of the entry of an element cell (subject, room or teacher).
std::uint8_t* EntryOfCell(const BlockField& cell);
// "&Editar..." (Return, double click), "&Sustituir dato..." (Alt+Return) and
// "Añadir &incompatible..." (Ctrl+I).
void EditAtCursor(int id);
// The old element replaced by the new one in every listed block, after the
// question; only for "&Sustituir dato..." (1308), whose cursor edit comes
// first.
void SubstituteInSelection(int command, int kind, int oldElement, int newElement);
// A double click on the element of the side list of that kind.
void EditFromSideList(int kind, int element);
// The same trial over a record given whole (a copy of the block's record
// with the element put in).
bool ElementFitsRecord(int block, int kind, int element, const std::uint8_t* record);
// Whether the element may stand in the room or teacher cell of the block:
// the block is tried with it, and a refusal shows "El bloque tiene ya el
// aula" (or "al profesor") with the block's number, or the capacity message
// of the room. True for the other kinds.
bool ElementFitsCell(int block, const BlockField& cell, int element);
// The element written into the cell (a subject keeps bits 12-15 of its
// word, a room its high byte, a group takes the whole word; a teacher as
// the teacher edits put it, after their questions), the block marked
// changed. False when a question kept the old teacher.
bool PutElementInCell(int block, const BlockField& cell, int element, BlockChangeScope& scope);
// The header area and the menus show the pending operation (or none).
void ShowPendingOperation();
// "Borrar incompatible..." and "&Unir varios bloques...": the two-block
// operation waits for its second block.
void StartRemoveIncompatibleCommand(int id);
void StartJoinBlocksCommand(int id);
// Escape and "&Cancelar modo asignación": the assignment walk ends first,
// then a pending two-block operation.
void CancelModeCommand(int id);
// "Asignar &profesores grupos..." and "Asignar profesores a&signaturas...".
void TeacherAssignmentMode(int id);

// ---- Moving or copying an element (block_field_move.cpp).
// "Mover o copiar as-pr-au o gr..." (F9): the element of the cursor cell is
// picked, or the picked one dropped on the cursor cell.
void MoveOrCopyFieldCommand(int id);
// The picked element dropped on the block's field at the absolute column:
// replaced or copied there (Ctrl and Shift read now). 1 when the drop was
// handled, 0 when a trial or question refused it or the block or field
// does not take it. The move ends either way.
int DropMovedField(int block, int column);
// Ends a move (and the assignment mode): nothing picked, no drag label.
void EndBlockMove();
// The mouse with the left button held over the list pane (pane
// coordinates): far enough from the press over an element's cell it starts
// a drag of that element, then the label follows.
void DragFieldInPane(platform::Point at);
// The button released: a dragged element dropped on the cell under it,
// which becomes the cursor when the drop was handled.
void DropDraggedField(platform::Point at);
// The drag label's window procedure (class ProgDatCas).
std::intptr_t ProgDatCasWndProc(const platform::Message& message);

// ---- Copies of blocks (block_duplication.cpp).
// "&Duplicar bloque...": the copies PideDupBloUni asks for of the cursor's
// block.
void DuplicateCursorBlockCommand(int id);
// "Duplicar selección sustituyendo...": each listed block copied once per
// element chosen to stand for the element of the first element criterion.
void AskDuplicateSelectionSubstituting(int id);
// "&Duplicar bloques grupo...": each block of the chosen group copied once
// per group chosen to stand for it.
void DuplicateGroupBlocksCommand(int id);

// ---- Comparisons (block_comparison_commands.cpp).
// The listed blocks compared with those of history record `record` (which
// becomes the current selection), or for -1 the listed blocks without mark
// 0 with those that have it: the blocks without an equal get mark 3 and
// the counts are told.
void CompareBlockSelections(int record);
// "Comparar marcados 0..." and "Comparar 2 selecciones...": the aspects
// asked (and the history record), then the comparison.
void CompareMarkedBlocksCommand(int id);
void CompareTwoBlockSelectionsCommand(int id);

// ---- "Importar de Reparto..." (distribution_import_command.cpp).
void ImportTeachersFromDistribution(int id);

// ---- Two blocks made one (block_join.cpp).
// The cursor's block appended to the pending block: its entries after the
// pending block's, its incompatibilities merged; then it is deleted. False
// after "Bloque demasiado largo" or "Demasiadas incompatibilidades".
bool JoinBlocks(int pending, int cursor, BlockChangeScope& scope);

// ---- Deleting, inserting and splitting (cursor_structure.cpp).
// False, after the notice that asks for them, while groups are painted at
// the end or rooms are hidden.
bool ItemsShownInPlace();
void DeleteAtCursor(int id);
void InsertAtCursor(int id);
void SplitBlockAtCursor(int id);
// The record (header word, entries, end word) put in as block `block` + 1,
// the later blocks and every reference to them moving up. False after the
// message of a failure.
bool InsertBlockRecordAfter(std::span<const int> record, int block);

// ---- Marks and fixed teachers (block_mark_commands.cpp).
void ToggleFixedTeacherCommand(int id);
void FixSelectedTeachersCommand(int id);
void ToggleChangedMarkCommand(int id);
void SetSelectionChangedMarkCommand(int id);
void ToggleEntryLinkCommand(int id);
void ToggleRMarkCommand(int id);
void SetSelectionRMarkCommand(int id);
void ChangeBlockMarksCommand(int id);

// ---- Deleting blocks and taking groups, classes, fictitious elements and
// incompatibilities out of the listed blocks (block_deletion_commands.cpp).
void DeleteCursorBlockCommand(int id);
void DeleteListedBlocksCommand(int id);
void DeleteListedIncompatibilitiesCommand(int id);
void DeleteGroupsFromListedBlocksCommand(int id);
void DeleteChosenClassesFromListedBlocksCommand(int id);
void DeleteFictitiousFromListedBlocksCommand(int id);

// ---- "Poner días comunes máximo común..." (common_days_command.cpp).
void SetCommonDaysFromFormats(int id);

// ---- Rooms and teachers cleared in the selection (block_clearing_commands.cpp).
void ClearSelectedRoomsCommand(int id);
void ClearSelectedTeachersCommand(int id);

// ---- The selected blocks reshaped (block_selection_edits.cpp).
void GroupSimpleBlocksCommand(int id);
void AddLastElementCommand(int id);
void RemoveLastElementCommand(int id);
void DifferentiateGroupsCommand(int id);
void SeparateGroupsCommand(int id);

// ---- The element at the cursor (cursor_element_commands.cpp).
void GoToDataWindowCommand(int id);
void CursorElementCriterionCommand(int id);
void ShowCursorPreferencesCommand(int id);
// The cell's element becomes the current element of the preferences popup,
// or the block when the cell holds none; nothing while a hover tip shows.
void ShowPreferencesOfCell(const BlockField& cell, int block);
void ElementDialogCommand(int id);

// ---- "Comprobar errores" (block_error_check.cpp).
void CheckBlocksCommand(int id);

// ---- Guard and meeting blocks (block_add_commands.cpp).
void AddGuardBlocksCommand(int id);
void AddMeetingBlocksCommand(int id);

// ---- The file menu (block_file_commands.cpp).
void OpenTimetableCommand(int id);
void SaveTimetableCommand(int id);
void OpenDaysPeriodsCommand(int id);
void SaveDaysPeriodsCommand(int id);
void ExportBlocksTextCommand(int id);
void ImportBlocksTextCommand(int id);
void SaveListedBlocksCommand(int id);
void UndoBlocksCommand(int id);

// The cursor onto the block's row; false when the list does not show it.
bool PlaceCursorOnBlock(int block);

}  // namespace blocks

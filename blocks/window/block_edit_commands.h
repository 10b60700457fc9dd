#pragma once
// The commands of the blocks window that change blocks: the edits at the
// cursor cell and from the side list, the two-block operations, the
// teacher-assignment walk, deleting, inserting and splitting at the cursor,
// the marks, the clearing of rooms and teachers in the selection, the
// reshaping of the selected blocks, the error check, and the file menu.
#include <span>

#include "blocks/blocks.h"
#include "blocks/generated_units.h"
#include "blocks/window/block_row_fields.h"
#include "model/model.h"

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
// "&Editar..." (Return, double click) and "Añadir &incompatible..." (Ctrl+I).
void EditAtCursorCommand(int id);
// A double click on the element of the side list of that kind.
void EditFromSideList(int kind, int element);
// "Borrar incompatible..." and "&Unir varios bloques...": the two-block
// operation waits for its second block.
void StartRemoveIncompatibleCommand(int id);
void StartJoinBlocksCommand(int id);
// Escape and "&Cancelar modo asignación": the assignment walk ends first,
// then a pending two-block operation.
void CancelModeCommand(int id);
// "Asignar &profesores grupos..." and "Asignar profesores a&signaturas...".
void TeacherAssignmentCommand(int id);

// ---- Two blocks made one (block_join.cpp).
// The cursor's block appended to the pending block: its entries after the
// pending block's, its incompatibilities merged; then it is deleted. False
// after "Bloque demasiado largo" or "Demasiadas incompatibilidades".
bool JoinBlocks(int pending, int cursor, BlockChangeScope& scope);

// ---- Deleting, inserting and splitting (cursor_structure.cpp).
// False, after the notice that asks for them, while groups are painted at
// the end or rooms are hidden.
bool ItemsShownInPlace();
void DeleteAtCursorCommand(int id);
void InsertAtCursorCommand(int id);
void SplitBlockAtCursorCommand(int id);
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

// ---- Deleting blocks and taking groups, classes and incompatibilities out
// of the listed blocks (block_deletion_commands.cpp).
void DeleteCursorBlockCommand(int id);
void DeleteListedBlocksCommand(int id);
void DeleteListedIncompatibilitiesCommand(int id);
void DeleteGroupsFromListedBlocksCommand(int id);
void DeleteChosenClassesFromListedBlocksCommand(int id);

// ---- "Poner días comunes máximo común..." (common_days_command.cpp).
void SetCommonDaysFromFormatsCommand(int id);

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
void UndoBlocksCommand(int id);

// The cursor onto the block's row; false when the list does not show it.
bool PlaceCursorOnBlock(int block);

}  // namespace blocks

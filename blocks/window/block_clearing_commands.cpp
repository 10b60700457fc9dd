// Rooms and teachers cleared in the selected blocks: the chosen rooms from
// every entry that has one of them, and the teachers of every entry (or of
// the entries whose teacher is not fixed).
#include <string>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/list_words.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace blocks {
namespace {

constexpr int kCmdClearUnfixedTeachers = 1265;
constexpr int kStrRoomsToClear = 508;          // "Elija aulas para borrar"
constexpr int kStrClearUnfixedTeachers = 17572;  // "¿Borrar todos los profesores NO fijos?"
constexpr int kStrClearAllTeachers = 17573;      // "¿Borrar todos los profesores?"
constexpr int kRoomsToClearPurpose = 104;
constexpr int kUndoClearRooms = 130;
constexpr int kUndoClearUnfixedTeachers = 105;
constexpr int kUndoClearAllTeachers = 106;
constexpr int kClearedSubjectBits = 0xF000;
constexpr int kClearedTeacherBits = 0x3000 | model::kElementBits;
constexpr int kRoomBits = 0xFF;

}  // namespace

void ClearSelectedRoomsCommand(int) {
  if (!HasBlockCursor()) return;
  services::ShellState().dialogPurposeCode = kRoomsToClearPurpose;
  if (ui::RunHazSelImpresion(BlocksWindow().window, services::LoadResString(kStrRoomsToClear), ui::kOfferAll, model::kRooms) < 0) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoClearRooms, 0);
  const std::uint8_t* marks = model::ElementMarkArray();
  ChangeEntriesOfListedBlocks([marks](model::Words e) {
    const int room = model::EntryRoom(e);
    if (room == 0 || (marks[room] & ui::kMarkChosen) == 0) return false;
    model::SetWordAt(e, 0, model::WordAt(e, 0) & ~kRoomBits);
    return true;
  });
  RepaintBlocksPane();
}

// "Pro&fesores no fijos..." and "T&odos los profesores...".
void ClearSelectedTeachersCommand(int id) {
  if (!HasBlockCursor()) return;
  const bool unfixedOnly = id == kCmdClearUnfixedTeachers;
  if (services::AskTwiceById(unfixedOnly ? kStrClearUnfixedTeachers : kStrClearAllTeachers) != platform::kAnswerYes) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(unfixedOnly ? kUndoClearUnfixedTeachers : kUndoClearAllTeachers, 0);
  ChangeEntriesOfListedBlocks([unfixedOnly](model::Words e) {
    if (unfixedOnly && (model::WordAt(e, 1) & model::kEntryTeacherFixed) != 0) return false;
    model::SetWordAt(e, 1, model::WordAt(e, 1) & ~kClearedSubjectBits);
    model::SetWordAt(e, 2, model::WordAt(e, 2) & ~kClearedTeacherBits);
    return true;
  });
  model::UpdateEntryFlagBits(kListKindBlocks);
  RepaintBlocksPane();
}

}  // namespace blocks

/*
 * Carries out editor commands that act on units: taking a class's room away, undoing a change,
 * saving under a result name, and stepping through difficult or displaced units. They take the
 * current unit, kind and cursors from the shared EditorState. Those that edit the model do so in
 * place and reload the working timetable, while the stepping commands only advance a cursor and
 * let GoToUnit do the rest.
 */
#include "views/editor_unit_commands.h"

#include <algorithm>
#include <string>

#include "files/files.h"
#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "runs/result_files.h"
#include "services/message_boxes.h"
#include "services/notifications.h"
#include "services/shell_state.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/file_choice.h"
#include "views/room_assignment_mode.h"
#include "views/string_ids.h"
#include "views/unit_move.h"
#include "views/views.h"

namespace views {
namespace {

constexpr int kStrRemoveRoom = 56;       // "¿Borrar aula?"
constexpr int kStrNoRoomAtCursor = 259;  // "Posicione el cursor de abajo en un aula"
constexpr int kActionRemoveRoom = 230;
constexpr int kEditorCommandId = 1143;
constexpr int kDifficultMark = 0x0100;  // relation record word 0 bit 8
constexpr int kRoomTextLength = 11;
// NextJumpedUnit visits no more than this many displaced units, however large the count is.
constexpr std::size_t kJumpedListed = 16;
constexpr int kStrNoUnits = 262;  // "No hay unidades"

constexpr int kClassesWithRoom = 255;  // ChooseRoomAssignTeacher's mode

// Whether the unit has more than one class or more than one group, so that
// the unit pane's cursor item tells which class is meant.
bool HasSeveralClassesOrGroups(int unit) {
  int groups = 0;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int) { ++groups; });
  return model::CountUnitEntries(unit) > 1 || groups > 1;
}

// The class whose room F4 removes: in a room's timetable the class in that
// room; otherwise the class with a room of the teacher picked from the unit
// pane's cursor item on.
model::Words ClassWithRoom(int unit) {
  const EditorState& e = Editor();
  int teacher = kNoTeacher;
  if (e.currentKind != model::kRooms) {
    // A unit with one class and one group leaves nothing to choose in the pane, so the search
    // starts at its first item.
    const int firstItem = HasSeveralClassesOrGroups(unit) ? e.paneFirstItem + e.paneCursorItem : 0;
    teacher = ChooseRoomAssignTeacher(unit, firstItem, kClassesWithRoom);
    if (teacher == kNoTeacher) return nullptr;
  }
  model::Words found = nullptr;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    // The walk cannot be stopped from here, so later entries are passed over once one is found;
    // classes without a room are skipped.
    if (found != nullptr || u.room == 0) return;
    const bool chosen = e.currentKind == model::kRooms ? u.room == e.currentElement : u.teacher == teacher;
    // The walk hands out read-only words, but RemoveCursorUnitRoom writes to the entry in place
    // and needs it writable.
    if (chosen) found = const_cast<model::Words>(entry);
  });
  return found;
}

std::string RoomLine(int room) {
  char text[128] = {};
  model::DescribeElementShort(room, model::kRooms, text);
  // Cut before the conversion: in code page 1252 a character is one byte, so 11 bytes are 11
  // characters, while a cut in UTF-8 could split one.
  return platform::Utf8From1252(std::string(text).substr(0, kRoomTextLength));
}

}  // namespace

// Once the rooms are known to be visible, the repaint at the end runs after an error, a No and a
// Yes alike.
void RemoveCursorUnitRoom() {
  const int unit = Editor().cursorUnit;
  if (!model::IsValidUnit(unit)) return;
  if (EditorOption(kPrefHideRooms)) {
    services::ShowNoticeById(kStrRoomsHidden);
    return;
  }
  const model::Words entry = ClassWithRoom(unit);
  if (entry == nullptr) {
    services::ShowErrorById(kStrNoRoomAtCursor);
  } else {
    // A fixed room gets its own question. The second button is the default in both cases, so
    // pressing Enter by habit keeps the room.
    const bool fixed = (model::WordAt(entry, 1) & model::kEntryRoomFixed) != 0;
    const int answer = services::AskYesNoWithLines(fixed ? kStrRemoveFixedRoom : kStrRemoveRoom,
                                                   services::kStyleQuestion | services::kStyleSecondDefault, 0,
                                                   RoomLine(model::EntryRoom(entry)));
    if (answer == platform::kAnswerYes) {
      // The snapshot has to come before the first write, or undo would bring back the entry
      // without its room.
      model::TakeUndoSnapshot(kActionRemoveRoom, unit);
      // The room is the low byte of word 0, and the high byte must survive: 0x1205 becomes 0x1200.
      // The fixed flag in word 1 goes as well, since it means nothing without a room.
      model::SetWordAt(entry, 0, model::WordAt(entry, 0) & 0xFF00);
      model::SetWordAt(entry, 1, model::WordAt(entry, 1) & ~model::kEntryRoomFixed);
      model::Model().modifiedFlags |= model::kDataEditFlags;
      // Comes after the edits so that the working timetable is loaded from the changed data.
      model::LoadWorkingTimetable();
    }
  }
  ClearSearchAndRepaint();
}

// Does nothing more when there is no undo slot, no handler, or the handler returns a negative
// value. The kind and the form are read before the close, while the old editor still exists.
void UndoAndReopenEditor() {
  const auto& undo = services::Notifications().undoChanges;
  if (model::UndoSlotOfAge(0) < 0 || !undo || undo() < 0) return;
  EditorState& e = Editor();
  const int kind = e.currentKind;
  const int reopen = HorizontalFormOpen() ? kHorizontalEditorCommand : kEditorCommandId;
  platform::Message close;
  close.id = platform::Msg::Close;
  // Sent, so the editor is closed when this returns; the command to open is posted and runs later
  // from the queue, after requestedKind has been set.
  platform::SendMsg(e.frame, close);
  e.requestedKind = kind;
  platform::Message open;
  open.id = platform::Msg::Command;
  open.commandId = reopen;
  platform::PostMsg(services::ShellState().mainWindow, open);
}

void SaveAsResultFile(int tagChoice) {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrNoUnits);
    return;
  }
  const std::string& current = services::ShellState().currentFilePath;
  const std::size_t slash = current.find_last_of("\\/");
  // Keeps the separator: "data/a.x" gives "data/". A path without a folder falls back to the
  // program's own.
  std::string name = slash == std::string::npos ? platform::ProgramFolder().string() + "/" : current.substr(0, slash + 1);
  generator::RefreshGapTotals();
  // tagChoice counts from 0 and the tags from 1.
  name += runs::FormatResultTag(tagChoice + 1);
  const platform::WindowHandle work = services::ShellState().workWindow;
  files::ChooseDataFileWithName(work != platform::kNoWindow ? work : services::ShellState().mainWindow, kTimetableKind,
                                kModeSaveAs, name);
}

// Returns 1 after going to a unit and 0 when none qualifies, in which case the cursor stays where
// it was.
int NextDifficultUnit() {
  EditorState& e = Editor();
  const int units = model::UnitCount();
  for (int step = 1; step <= units; ++step) {
    // Goes round once, starting after the cursor: with 10 units and the cursor at 9 it tries 10,
    // 1, 2 and so on, and 9 itself last. With no units the loop is not entered, so there is no
    // division by zero.
    const int u = (std::max(0, e.difficultCursor) + step - 1) % units + 1;
    // Only units that are valid and have no cell in the working timetable are of interest.
    if (!model::IsValidUnit(u) || model::IsUnitInvalid(u) || model::UnitCellInWorkingTimetable(u) != model::kNoCell) continue;
    if ((model::WordAt(model::UnitRelationRecordAt(u), 0) & kDifficultMark) == 0) continue;
    e.difficultCursor = u;
    GoToUnit(u);
    return 1;
  }
  return 0;
}

int NextJumpedUnit() {
  EditorState& e = Editor();
  if (e.unitsThatJumped <= 0) return 0;
  // Starts over at the end of the list: with 20 jumped units the first 16 are visited and then the
  // first again. A negative cursor becomes a huge unsigned number and also restarts at 0.
  if (e.jumpedCursor >= e.unitsThatJumped || static_cast<std::size_t>(e.jumpedCursor) >= kJumpedListed) e.jumpedCursor = 0;
  const int unit = e.displacedUnits[static_cast<std::size_t>(e.jumpedCursor)];
  ++e.jumpedCursor;
  GoToUnit(unit);
  return unit;
}

}  // namespace views

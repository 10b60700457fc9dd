/*
 * Carries a bulk room assignment from its first checks to the write of a single room. The opening
 * steps talk to the user through message boxes, and two of them return false to stop the command.
 * The write changes both sides of an assignment together, the class entry inside the unit and the
 * row of the new room, so that the two agree.
 */
#include "reports/room_bulk_assignment.h"

#include <algorithm>

#include "files/files.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr int kStrNoClassWithoutRoom = 17652;
constexpr int kStrNoFreeRoom = 17653;
constexpr int kStrAssociationsIgnored = 17654;
constexpr int kStrSaveBefore = 17655;
constexpr int kTimetableSaveAs = 3;

}  // namespace

bool HaveClassesAndRoomsToAssign(const std::function<bool(int room)>& isNoRoom) {
  bool withoutRoom = false;
  bool freeRoom = false;
  const int cells = model::CellsPerWeek();
  for (int room = 0; room < model::ElementCountOfKind(model::kRooms); ++room) {
    const bool noRoom = isNoRoom(room);
    const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
    for (int cell = 0; cell < cells; ++cell) {
      // A unit is a value above 0 and a free cell is exactly 0, so a negative value sets neither
      // flag.
      withoutRoom = withoutRoom || (noRoom && row[cell] > 0);
      freeRoom = freeRoom || (!noRoom && model::IsUnusableRoom(room) == 0 && row[cell] == 0);
    }
  }
  // When both are missing, only the first message shows.
  if (!withoutRoom) services::ShowErrorById(kStrNoClassWithoutRoom);
  else if (!freeRoom) services::ShowErrorById(kStrNoFreeRoom);
  return withoutRoom && freeRoom;
}

void IgnoreAssociatedMultipleRooms() {
  if (model::FindFirstAssociatedRoom() == 0) return;
  model::ByteTable& associated = model::Working().base.associatedMultipleRoomOf;
  // Zero stands for no association, so the whole table is cleared at once.
  std::fill(associated.begin(), associated.end(), 0);
  services::ShowNoticeById(kStrAssociationsIgnored);
}

bool AskSaveBeforeRoomAssignment() {
  const int answer = services::AskYesNoCancelById(kStrSaveBefore, services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer == platform::kAnswerCancel) return false;
  if (answer == platform::kAnswerYes) files::ChooseDataFile(services::ShellState().mainWindow, files::kKindTimetable, kTimetableSaveAs);
  return true;
}

void GiveRoomToClass(int unit, model::Words entry, int room, int cell) {
  // The room is the low byte of word 0 and the high byte is kept: 0x1205 given room 7 becomes
  // 0x1207.
  model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | (room & 0xFF));
  model::SetWordAt(entry, 1, model::WordAt(entry, 1) & ~model::kEntryRoomFixed);
  model::GetElementTimetableRow(model::kRooms, room)[cell] = static_cast<std::int16_t>(unit);
  model::MarkDataModified();
}

model::Words EntryOfTeacher(int unit, int teacher) {
  model::ConstWords entry = nullptr;
  if (model::FindUnitEntryByTeacher(unit, teacher, &entry) < 0) return nullptr;
  // The lookup gives a read-only address, and GiveRoomToClass has to write through it.
  return const_cast<model::Words>(entry);
}

int IsRoomFreeAt(int room, int cell) { return model::GetCellOccupant(model::kRooms, room, cell, 0) == 0 ? 1 : 0; }

}  // namespace reports

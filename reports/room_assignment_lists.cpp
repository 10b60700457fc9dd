// "Asignar aulas por asignaturas y grupos...": the command and its passes
// over every teacher's week.
#include "reports/room_assignment_lists.h"

#include <algorithm>
#include <vector>

#include "files/files.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/room_bulk_assignment.h"
#include "reports/rooms_needed.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "units/units.h"

namespace reports {
namespace {

// Marks both a unit without a simple group and the end of the count in NthGroupOfEntries.
constexpr int kNoGroup = 0xFFFF;

// One byte per unit, indexed by unit number, 1 for those taking part. MarkUnitsForRoomLists fills
// it, ServeClass reads it, and the command empties it at the end.
std::vector<std::uint8_t>& TakingPart() {
  static std::vector<std::uint8_t> units;
  return units;
}

// A room code found in the selected code list counts as no room, so selecting another list changes
// which classes are served.
bool IsNoRoom(int room) { return model::IsInSelectedCodeList(room) != 0; }

// Lists are filled from the front and end at the first 0, so a 0 in the first slot means an empty
// one. RoomListOf gives an empty span for an element outside its table.
bool ListEmpty(std::span<const std::uint8_t> list) { return list.empty() || list[0] == 0; }

// Whether a class without room has a list to start a search from: its
// subject's, else one of the groups of the first group list from it on.
bool HasListToSearch(model::Words entry) {
  if (!ListEmpty(RoomListOf(0, model::EntrySubject(entry)))) return true;
  const std::uint8_t* end = model::ListTableEnd(entry);
  for (model::ConstWords g = model::FirstEntryWithGroups(entry); model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    if (!ListEmpty(RoomListOf(1, model::WordAt(g, 0)))) return true;
  }
  return false;
}

// One class without room and with a list is enough to mark the whole unit; ServeClass checks each
// class again.
bool TakesPart(int unit) {
  if (model::IsUnitInvalid(unit) != 0 || model::FirstSimpleGroupOfUnit(unit, 1) == kNoGroup) return false;
  bool part = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    part = part || (IsNoRoom(e.room) && HasListToSearch(const_cast<model::Words>(entry)));
  });
  return part;
}

// The candidate rooms of a class in list order: its subject's list, or the
// lists of the groups of its entry and of the later entries; a single-room
// pass looks only at lists of one room.
std::vector<int> CandidateRooms(model::ConstWords entry, int listKind, int mode) {
  std::vector<int> rooms;
  auto addList = [&](std::span<const std::uint8_t> list) {
    // A single-room pass takes the list 7, 0 but skips 7, 9, 0. The size test comes first so that
    // the second slot can be read.
    if (mode == kPassSingleRoom && (list.size() < 2 || list[0] == 0 || list[1] != 0)) return;
    for (const std::uint8_t room : list) {
      if (room == 0) break;
      rooms.push_back(room);
    }
  };
  if (listKind == 0) {
    addList(RoomListOf(0, model::EntrySubject(entry)));
  } else {
    // Each step walks the entries again from the start, until there is no n-th group. A room
    // listed for two groups appears twice, which does no harm, as ChooseRoom needs a strictly
    // lower count to change its choice.
    for (int n = 0;; ++n) {
      const int group = NthGroupOfEntries(entry, n);
      if (group == kNoGroup) break;
      addList(RoomListOf(1, group));
    }
  }
  return rooms;
}

// A teacher and a borrowed pointer to that teacher's timetable row: one unit number per cell of
// the week, with 0 or less read as no class.
struct TeacherCells {
  int teacher = 0;
  const std::int16_t* row = nullptr;
};

// The cells of the teacher's week whose unit is linked to the unit and
// whose class of the teacher still has no real room.
std::vector<int> LinkedCellsWithoutRoom(const TeacherCells& t, int unit) {
  std::vector<int> cells;
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    const int other = t.row[cell];
    if (other <= 0 || other == unit || model::AreUnitsLinked(unit, other) == 0) continue;
    const model::Words entry = EntryOfTeacher(other, t.teacher);
    if (entry != nullptr && IsNoRoom(model::EntryRoom(entry))) cells.push_back(cell);
  }
  return cells;
}

// The first candidate free at the cell with the fewest linked cells where it
// is busy; -1 when none is free there.
int ChooseRoom(const std::vector<int>& candidates, int cell, const std::vector<int>& linked, int& busyCount) {
  int chosen = -1;
  busyCount = kNoBusyCount;
  for (const int room : candidates) {
    if (IsRoomFreeAt(room, cell) == 0) continue;
    const int busy = static_cast<int>(std::count_if(linked.begin(), linked.end(), [room](int l) { return IsRoomFreeAt(room, l) == 0; }));
    // Equal counts keep the earlier candidate: rooms busy at 2, 1 and 1 linked cells give the
    // second. kNoBusyCount must exceed any real count, or a free room would be passed over.
    if (busy >= busyCount) continue;
    chosen = room;
    busyCount = busy;
    if (busy == 0) break;
  }
  return chosen;
}

// Serves one class at one cell, then spreads its room to the linked cells. The room is checked
// afresh each time, since an earlier pass or another cell's spreading may already have given one.
void ServeClass(const TeacherCells& t, int cell, int listKind, int mode, int leastLinks) {
  const int unit = t.row[cell];
  if (unit <= 0 || unit >= static_cast<int>(TakingPart().size()) || TakingPart()[static_cast<std::size_t>(unit)] == 0) return;
  if (model::FirstSimpleGroupOfUnit(unit, 1) == kNoGroup) return;
  const model::Words entry = EntryOfTeacher(unit, t.teacher);
  if (entry == nullptr || !IsNoRoom(model::EntryRoom(entry))) return;
  const std::vector<int> linked = LinkedCellsWithoutRoom(t, unit);
  if (static_cast<int>(linked.size()) < leastLinks) return;
  int busy = kNoBusyCount;
  const int room = ChooseRoom(CandidateRooms(entry, listKind, mode), cell, linked, busy);
  // The free-everywhere pass refuses a room busy at any linked cell; the other passes accept it
  // and leave those cells without room.
  if (room < 0 || (busy > 0 && mode == kPassFreeEverywhere)) return;
  GiveRoomToClass(unit, entry, room, cell);
  for (const int l : linked) {
    // Tested again here because the rooms just given may have made this one busy since ChooseRoom
    // counted.
    if (IsRoomFreeAt(room, l) == 0) continue;
    const model::Words other = EntryOfTeacher(t.row[l], t.teacher);
    if (other != nullptr) GiveRoomToClass(t.row[l], other, room, l);
  }
}

// Subject lists go through all their passes before group lists, and a class given a room is
// skipped afterwards, so a subject's list takes precedence.
void AssignAllPasses() {
  const bool third = RoomListsThirdPass();
  for (const int kind : {0, 1}) {
    AssignRoomsPass(kind, kPassSingleRoom);
    AssignRoomsPass(kind, kPassFreeEverywhere);
    if (third) AssignRoomsPass(kind, kPassFewestConflicts);
  }
}

// The steps between the working timetable and its release.
void AssignFromLists() {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  if (units::RunElijaFormaAsign1(main) <= 0) return;
  if (!HaveClassesAndRoomsToAssign(IsNoRoom)) return;
  files::RoomListTables& lists = files::RoomLists();
  // Both tables get kRoomListSlots zeros per element, which makes each list empty. This must come
  // before the dialog, as the units are marked from what the lists hold after it.
  lists.subjects.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)) * kRoomListSlots, 0);
  lists.groups.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)) * kRoomListSlots, 0);
  IgnoreAssociatedMultipleRooms();
  if (RunRoomListsDialog() == 0) return;
  if (MarkUnitsForRoomLists() == 0) return;
  if (!AskSaveBeforeRoomAssignment()) return;
  // Taken after the last way out and before the first room is given, so a cancelled run leaves no
  // snapshot.
  model::TakeUndoSnapshot(kSubjectGroupRoomsUndoAction, 0);
  {
    // The inner block ends the wait cursor before the notice appears.
    const services::WaitCursor wait;
    AssignAllPasses();
  }
  services::ShowNoticeById(kStrRoomsAssigned);
}

}  // namespace

std::span<std::uint8_t> RoomListOf(int kind, int element) {
  std::vector<std::uint8_t>& table = kind == 0 ? files::RoomLists().subjects : files::RoomLists().groups;
  // A negative element is raised to 0 before the unsigned conversion, then rejected below. The
  // span points into the table, so resizing the table invalidates it.
  const std::size_t at = static_cast<std::size_t>(std::max(element, 0)) * kRoomListSlots;
  if (element < 0 || at + kRoomListSlots > table.size()) return {};
  return {table.data() + at, static_cast<std::size_t>(kRoomListSlots)};
}

int NthGroupOfEntries(const std::uint8_t* entry, int n) {
  int group = kNoGroup;
  int seen = 0;
  model::ForEachEntry(entry, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) {
      // With groups 4, 9 in one entry and 12 in the next, n = 2 gives 12 and n = 3 gives kNoGroup.
      // Counting runs on through the entry, but only one group can match n.
      if (seen++ == n) group = g;
    });
    return group == kNoGroup;
  });
  return group;
}

int MarkUnitsForRoomLists() {
  std::vector<std::uint8_t>& part = TakingPart();
  // Units are numbered from 1, so the extra byte keeps the last one in range and slot 0 stays
  // unused.
  part.assign(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  int marked = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!TakesPart(unit)) continue;
    part[static_cast<std::size_t>(unit)] = 1;
    ++marked;
  }
  return marked;
}

void AssignRoomsPass(int listKind, int mode) {
  // Classes with the most linked cells still without room go first, while more rooms are free.
  // With 5 days the first sweep asks for at least 5 links, the next for 4, and the last, at 0,
  // takes whatever remains.
  for (int leastLinks = model::DayCount(); leastLinks >= 0; --leastLinks) {
    for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
      const TeacherCells t{teacher, model::GetElementTimetableRow(model::kTeachers, teacher)};
      for (int cell = 0; cell < model::CellsPerWeek(); ++cell) ServeClass(t, cell, listKind, mode, leastLinks);
    }
  }
}

// The restore must follow the strip on each path, even when the tables could not be built. The
// early returns of AssignFromLists stay inside it, so the cleanup after it still runs.
void RunSubjectGroupRoomAssignment() {
  model::StripRepeatedBlockElements(model::kStripSave);
  if (model::BuildBaseTables(true, 0) == 0) {
    AssignFromLists();
    FreeRoomsNeededTables();
    TakingPart().clear();
  }
  model::RestoreBlockElements(1);
}

}  // namespace reports

// The command "Aulas pendientes de asignar y disponibles...": the option
// questions, the counts of the classes without a real room and of the free
// considered rooms per cell, and the tables they live in.
#include "reports/rooms_needed.h"

#include <algorithm>
#include <array>

#include "files/files.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "services/shell_state.h"
#include "services/message_boxes.h"
#include "ui/element_selection.h"
#include "units/units.h"

namespace reports {
namespace {

constexpr int kStrChooseRooms = 17650;       // "Elija aulas a considerar"
constexpr int kStrTeachersWithoutRooms = 4947;
constexpr int kStrOneRoomGroups = 17651;     // "Elija los grupos cuyos desdobles ..."
constexpr int kStrSubjectsWithoutRooms = 4268;
constexpr int kPurposeRoomsNeeded = 186;
constexpr int kPurposeSubjects = 134;
constexpr int kOptionBytes = 512;

using OptionBuffer = std::array<std::uint8_t, kOptionBytes>;

// One selection dialog; false when cancelled. The chosen elements (1 and
// up) get the bit in the buffer.
bool AskElements(platform::WindowHandle owner, int titleId, int init, int kind, int purpose, int bit, OptionBuffer* buffer) {
  services::ShellState().dialogPurposeCode = purpose;
  if (ui::RunHazSelImpresion(owner, services::LoadResString(titleId), init, kind) < 0) return false;
  if (buffer == nullptr) return true;
  const std::uint8_t* marks = model::ElementMarkArray();
  const int count = std::min(model::ElementCountOfKind(kind), kOptionBytes);
  for (int e = 1; e < count; ++e) {
    if ((marks[e] & ui::kMarkChosen) != 0) (*buffer)[static_cast<std::size_t>(e)] |= static_cast<std::uint8_t>(bit);
  }
  return true;
}

// The rooms that can be considered: every room but room 0 and the rooms
// that count as "sin aula" (shown grey in the selection).
void OfferRealRooms() {
  std::uint8_t* marks = model::ElementMarkArray();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  for (int r = 0; r < rooms; ++r) marks[r] = r == 0 || model::IsInSelectedCodeList(r) != 0 ? 0 : 1;
}

std::uint8_t NeededMark(int element) {
  return element >= 0 && element < model::kElementMarkArraySize ? model::ElementMarkArray()[element] : 0;
}

// Whether the class of the entry needs a room at all.
bool NeedsRoom(model::ConstWords entry, const model::UnpackedUnitEntry& e) {
  return e.teacher != 0 && (NeededMark(e.teacher) & kNeedsNoRoomTeacher) == 0 && model::SubjectFlag04(e.subject) == 0 &&
         (NeededMark(e.subject) & kNeedsNoRoomSubject) == 0 && model::HasUsableGroup(entry) != 0;
}

bool AnyOneRoomGroup(model::ConstWords entry) {
  bool any = false;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { any = any || (NeededMark(g) & kOneRoomGroup) != 0; });
  return any;
}

// The classes of a placed unit still without a real room. The entries up to
// one with a group list are counted together: groups whose splits need a
// single room add at most one, and none when one class of them has a room.
int PendingClassesOfUnit(int unit) {
  int pending = 0;
  int withRoom = 0;
  int withoutRoom = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (NeedsRoom(entry, e)) ++(model::IsInSelectedCodeList(e.room) != 0 ? withoutRoom : withRoom);
    if (model::EntryHasNoGroups(entry)) return;
    pending += AnyOneRoomGroup(entry) ? (withRoom > 0 ? 0 : std::min(withoutRoom, 1)) : withoutRoom;
    withRoom = 0;
    withoutRoom = 0;
  });
  return pending;
}

void CountPendingClasses(std::vector<std::int16_t>& counts) {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (cell < 0 || cell >= kRoomsNeededCells) continue;
    counts[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(counts[static_cast<std::size_t>(cell)] + PendingClassesOfUnit(unit));
  }
}

void CountFreeRooms(std::vector<std::int16_t>& counts) {
  const int cells = std::min(model::CellsPerWeek(), kRoomsNeededCells);
  for (int room = 1; room < model::ElementCountOfKind(model::kRooms); ++room) {
    if ((NeededMark(room) & kConsideredRoom) == 0) continue;
    const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
    for (int cell = 0; cell < cells; ++cell) {
      if (row[cell] == 0) ++counts[static_cast<std::size_t>(kRoomsNeededCells + cell)];
    }
  }
}

}  // namespace

std::vector<std::int16_t>& RoomsNeededCounts() {
  static std::vector<std::int16_t> counts;
  return counts;
}

int PendingClassesAt(int cell) { return model::TableValue(RoomsNeededCounts(), cell); }
int FreeRoomsAt(int cell) { return model::TableValue(RoomsNeededCounts(), kRoomsNeededCells + cell); }

int ChooseRoomsNeededOptions(platform::WindowHandle owner) {
  const int rooms = units::RunElijaFormaAsign1(owner);
  if (rooms <= 0) return rooms;
  OptionBuffer buffer{};
  OfferRealRooms();
  if (!AskElements(owner, kStrChooseRooms, ui::kKeepMarks, model::kRooms, kPurposeRoomsNeeded, kConsideredRoom, &buffer) ||
      !AskElements(owner, kStrTeachersWithoutRooms, ui::kOfferAllButNone, model::kTeachers, kPurposeRoomsNeeded,
                   kNeedsNoRoomTeacher, &buffer) ||
      !AskElements(owner, kStrOneRoomGroups, ui::kOfferAll, model::kGroups, kPurposeRoomsNeeded, kOneRoomGroup, &buffer) ||
      !AskElements(owner, kStrSubjectsWithoutRooms, ui::kOfferAll, model::kSubjects, kPurposeSubjects, 0, nullptr)) {
    return 0;
  }
  // Only the subjects' choice stays in the array, beside the bits of the
  // other kinds: no other mark of the dialog may pass for one of them.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < kOptionBytes; ++e) {
    marks[e] = static_cast<std::uint8_t>((marks[e] & kNeedsNoRoomSubject) | buffer[static_cast<std::size_t>(e)]);
  }
  return 1;
}

void CountRoomsNeeded() {
  std::vector<std::int16_t>& counts = RoomsNeededCounts();
  counts.assign(2 * kRoomsNeededCells, 0);
  CountPendingClasses(counts);
  CountFreeRooms(counts);
}

void FreeRoomsNeededTables() {
  model::FreeBaseTables(true);
  RoomsNeededCounts().clear();
  RoomsNeededCounts().shrink_to_fit();
  files::RoomListTables& lists = files::RoomLists();
  lists.subjects.clear();
  lists.groups.clear();
}

}  // namespace reports

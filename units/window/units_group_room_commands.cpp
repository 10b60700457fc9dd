// "Asignar aulas grupo...", "Asignar aula sin prof. a prof. anterior..."
// and the switches "Permitir aulas repetidas" and "Permitir profesores
// repetidos" of the units window.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/lists/group_counts.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "units/dialogs/class_room_table.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "ui/element_selection.h"
#include "units/dialogs/group_room_dialog.h"
#include "units/no_room_conditions.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrChooseGroups = 4227;            // "Elija grupos"
constexpr int kStrTeachersWithoutRooms = 4947;    // "Elija los profesores que no necesitan aulas"
constexpr int kStrSubjectsWithoutRooms = 4268;    // "Elija las asignaturas que no necesitan aula"
constexpr int kStrMergeRoomQuestion = 4285;
constexpr int kStrRemoveRepeatedRooms = 4240;     // "¿Quitar aulas repetidas?"
constexpr int kStrRemoveRepeatedTeachers = 4316;  // "¿Quitar profesores repetidos?"
constexpr int kUndoGroupRooms = 166;
constexpr int kUndoMergeRooms = 167;
constexpr int kUndoRepeatedRooms = 262;
constexpr int kUndoRepeatedTeachers = 263;
constexpr int kPurposeChoice = 109;
constexpr int kCmdRepeatedRooms = 1962;
constexpr int kMergedBytes = 8;  // the ending 0xFFFF of the previous class and three words

// The answers of the dialogs, kept for the whole assignment. Each vector holds one byte per
// element, indexed by its number, with 1 for chosen; options holds the bits of the preference
// byte.
struct GroupRoomChoices {
  std::vector<std::uint8_t> groups;
  std::vector<std::uint8_t> teachersWithoutRoom;
  std::vector<std::uint8_t> subjectsWithoutRoom;
  int options = 0;
};

// Runs the selection dialog and copies its marks into the vector. The copy is needed because the
// next dialog uses the same mark array. A negative result gives false and leaves the vector as it
// was.
bool Choose(int titleId, int init, int kind, std::vector<std::uint8_t>& chosen) {
  services::ShellState().dialogPurposeCode = kPurposeChoice;
  if (ui::RunHazSelImpresion(UnitsWindowHandle(), services::LoadResString(titleId), init, kind) < 0) return false;
  chosen.assign(static_cast<std::size_t>(model::ElementCountOfKind(kind)), 0);
  for (std::size_t e = 0; e < chosen.size(); ++e) chosen[e] = (model::ElementMarkArray()[e] & ui::kMarkChosen) != 0 ? 1 : 0;
  return true;
}

bool Flag(const std::vector<std::uint8_t>& flags, int index) {
  // An index outside the vector counts as not chosen, so callers may pass element numbers without
  // testing them.
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)] != 0;
}

// Cells are numbered day by day: with 6 periods a day, day 2 and period 3 give 2 * 6 + 3 = 15.
int CellOfGroupRoomPlacement(int placement) { return model::DayOfPlacement(placement) * model::PeriodsPerDay() + model::PeriodOfPlacement(placement); }

// The unit's cell and, on its day, the periods that may not run at once
// with its period.
void OccupyCell(std::vector<std::uint8_t>& occupied, int placement) {
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  const int periods = model::PeriodsPerDay();
  occupied[static_cast<std::size_t>(CellOfGroupRoomPlacement(placement))] = 1;
  // With 6 periods, a unit on day 2 at period 3 takes cell 15; if period 4 may not run at once
  // with period 3, cell 16 is taken as well.
  for (int q = 0; q < periods; ++q) {
    if (model::IsInNonSimultaneousSet(period, q) != 0) occupied[static_cast<std::size_t>(day * periods + q)] = 1;
  }
}

bool UnitNamesRoom(int unit, int room) {
  bool named = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { named = named || e.room == room; });
  return named;
}

bool ClassOfGroup(model::ConstWords entry, int group) {
  bool found = false;
  model::ForEachGroupOfClass(entry, [&](int g) { found = found || g == group; });
  return found;
}

// Whether the class of the entry takes the group's room.
bool TakesGroupRoom(model::ConstWords entry, int group, const GroupRoomChoices& c, const NoRoomConditions& withoutRoom,
                    const std::vector<std::uint8_t>& groupCounts, int realGroups, int realTeachers) {
  // The tests run from the excluded subjects and teachers, through the group and the present room,
  // to the rule about several groups or teachers, which uses the counts of the whole unit.
  const int subject = model::EntrySubject(entry);
  const int teacher = model::EntryTeacher(entry);
  if (Flag(c.subjectsWithoutRoom, subject)) return false;
  // Teacher 0 means the class has no teacher: then an option bit decides. Any other teacher is
  // refused if it was chosen as needing no room.
  if (teacher == 0 ? (c.options & kGroupRoomWithoutTeacher) == 0 : Flag(c.teachersWithoutRoom, teacher)) return false;
  if (!ClassOfGroup(entry, group) || !CountsAsWithoutRoom(model::EntryRoom(entry), withoutRoom)) return false;
  return ClassMayTakeGroupRoom((c.options & kGroupRoomDoubles) != 0, (c.options & kGroupRoomMixed) != 0,
                               groupCounts[static_cast<std::size_t>(group)], realGroups, realTeachers);
}

// Gives the room to at most one class in each listed unit, where the room is free, and answers
// whether any class took it. The occupied cells are gathered first and then kept up to date as
// rooms are given.
bool GiveGroupRoomToListedUnits(int group, int room, const GroupRoomChoices& c, bool fixRooms) {
  std::vector<std::uint8_t> occupied(static_cast<std::size_t>(model::CellsPerWeek()), 0);
  // Every valid placed unit counts here, not just the listed ones, since a unit outside the list
  // can hold the room too. Units are numbered from 1.
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int placement = model::GetUnitPlacementWord(unit);
    if (model::IsUnitInvalid(unit) == 0 && model::IsPlacedHeader(placement) && UnitNamesRoom(unit, room)) OccupyCell(occupied, placement);
  }
  const NoRoomConditions withoutRoom = ReadNoRoomConditions();
  const bool repeatAllowed = (model::RepetitionOptions() & model::kRepeatRoomsAllowed) != 0;
  const std::uint8_t* roomGrid = model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room));
  std::vector<std::uint8_t> groupCounts(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)) + 1, 0);
  bool changed = false;
  for (int unit : ValidSelectedUnits()) {
    // Without leave to repeat rooms, a unit that already names this room in some class is passed
    // over whole.
    if (!repeatAllowed && UnitNamesRoom(unit, room)) continue;
    const int placement = model::GetUnitPlacementWord(unit);
    const bool placed = model::IsPlacedHeader(placement);
    // A placed unit needs the room available in its cell and not yet taken. An unplaced unit has
    // no cell, so neither test applies to it.
    if (placed && (model::GetGridMark(roomGrid, model::DayOfPlacement(placement), model::PeriodOfPlacement(placement)) != 0 ||
                   occupied[static_cast<std::size_t>(CellOfGroupRoomPlacement(placement))] != 0)) {
      continue;
    }
    model::Words entry = model::EntriesOfUnitOrBlock(unit, kListKindUnits);
    // The vector is reused for every unit and must start from zero, or the groups of earlier units
    // would be counted in.
    std::fill(groupCounts.begin(), groupCounts.end(), 0);
    model::CountGroupsOfUnit(entry, groupCounts);
    int realGroups = 0;
    int realTeachers = 0;
    int realRooms = 0;
    model::CountUnitElements(unit, &realGroups, &realTeachers, &realRooms, 0);
    for (; model::WordAt(entry, 0) != model::kEndWord; entry = model::NextEntry(entry)) {
      if (!TakesGroupRoom(entry, group, c, withoutRoom, groupCounts, realGroups, realTeachers)) continue;
      model::MarkUnitChanged(unit);
      // The low byte of the first word is the room and the high byte has to survive: 0x1205 with
      // room 9 becomes 0x1209.
      model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & ~0xFF) | room);
      if (fixRooms) model::SetWordAt(entry, 1, model::WordAt(entry, 1) | model::kEntryRoomFixed);
      // The cell is marked at once, so that a later listed unit placed at the same time does not
      // get the same room.
      if (placed) OccupyCell(occupied, placement);
      changed = true;
      break;
    }
  }
  return changed;
}

// The classes without teacher whose room goes to the class before them
// (which has none): whether some unit changed.
bool MergeRoomsIntoPreviousClasses(int unit) {
  // Walks the unit's classes with the one before at hand. A merge writes the room into the
  // previous class and takes out the words between the two lists of groups, so that they become
  // one.
  bool merged = false;
  model::Words previous = nullptr;
  model::Words entry = model::EntriesOfUnitOrBlock(unit, kListKindUnits);
  while (model::WordAt(entry, 0) != model::kEndWord) {
    const int room = model::EntryRoom(entry);
    // All four must hold: this class has no teacher but has a room, and there is a class before it
    // that has none. A previous class with a room is never overwritten.
    if (model::EntryTeacher(entry) == 0 && room != 0 && previous != nullptr && model::EntryRoom(previous) == 0) {
      model::SetWordAt(previous, 0, (model::WordAt(previous, 0) & ~0xFF) | room);
      // The gap closes up to this class's groups.
      const int offset = static_cast<int>(entry - model::TableData(model::kUnitTable)) + model::kEntryFixedWords * model::kWordBytes;
      if (model::ShiftUnitStream(model::kUnitTable, offset, -kMergedBytes, unit) == 0) return merged;
      model::MarkUnitChanged(unit);
      merged = true;
      // The shift changed the stream under both pointers, so the walk starts again at the unit's
      // first class. It comes to an end because every merge leaves one class fewer.
      entry = model::EntriesOfUnitOrBlock(unit, kListKindUnits);
      previous = nullptr;
      continue;
    }
    previous = entry;
    entry = model::NextEntry(entry);
  }
  return merged;
}

// The repeated rooms or teachers taken out with an undo snapshot, and the
// data marked changed, when there are any.
void RemoveRepeatedElementsWithUndo(int kind, int undo) {
  const int length = model::TableUsedLength(model::kUnitTable);
  const std::uint8_t* table = model::TableData(model::kUnitTable);
  if (table == nullptr) return;
  // The removal first runs as a trial, and this copy shows whether it changed anything. If it did,
  // the old bytes go back before the snapshot is taken and the removal runs a second time, so that
  // undo holds the state before it and no undo step arises when nothing was repeated.
  const std::vector<std::uint8_t> before(table, table + length);
  model::RemoveRepeatedElements(kind);
  // The pointer is fetched again after the removal, since the one taken before might no longer be
  // valid.
  table = model::TableData(model::kUnitTable);
  if (std::equal(before.begin(), before.end(), table)) return;
  std::copy(before.begin(), before.end(), model::TableData(model::kUnitTable));
  model::TakeUndoSnapshot(undo, 0);
  model::RemoveRepeatedElements(kind);
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

}  // namespace

// All the dialogs come before the snapshot, so leaving any of them changes no unit. Choosing no
// group at all also ends the command. The result is 1 when some class took a room, otherwise 0.
int AssignGroupRooms() {
  GroupRoomChoices c;
  if (!Choose(kStrChooseGroups, ui::kOfferAll, model::kGroups, c.groups) || std::none_of(c.groups.begin(), c.groups.end(), [](std::uint8_t g) { return g != 0; })) {
    return 0;
  }
  if (AskGroupRoomOptions(UnitsWindowHandle(), "ElijaFormaAsigna") != 1) return 0;
  // Read after the dialog has closed, because the options are taken from the preference byte and
  // not from its result.
  c.options = services::pref::Byte(kGroupRoomOptionsPreference);
  if (!Choose(kStrTeachersWithoutRooms, ui::kOfferAllButNone, model::kTeachers, c.teachersWithoutRoom)) return 0;
  if (!Choose(kStrSubjectsWithoutRooms, ui::kOfferAll, model::kSubjects, c.subjectsWithoutRoom)) return 0;
  services::WaitCursor wait;
  model::TakeUndoSnapshot(kUndoGroupRooms, -1);
  // Asked once before any room is given, so that all the groups are treated alike.
  const bool fixRooms = model::HasUnplacedOrdinaryGroupClass() != 0;
  bool changed = false;
  for (int group = 0; group < model::ElementCountOfKind(model::kGroups); ++group) {
    if (!Flag(c.groups, group)) continue;
    const int room = model::GroupRoom(model::ElementRecordAt(model::kGroups, group));
    // Passes over a group without a room of its own, a room number outside the table, and a room
    // for which a maximum number of classes is set.
    if (room == 0 || room >= model::ElementCountOfKind(model::kRooms) || model::GetRoomMaxClasses(room) > 0) continue;
    // The call stands to the left of the || on purpose: the other way round, the first success
    // would keep the remaining groups from being handled.
    changed = GiveGroupRoomToListedUnits(group, room, c, fixRooms) || changed;
  }
  return changed ? 1 : 0;
}

int MergeRoomOnlyEntries() {
  if (services::AskYesNoById(kStrMergeRoomQuestion, services::kStyleQuestion) != platform::kAnswerYes) return 0;
  services::WaitCursor wait;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoMergeRooms, 0);
  std::vector<int> units = ValidSelectedUnits();
  bool merged = false;
  // As above, the call comes first so that every unit is handled even after one has merged.
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) merged = MergeRoomsIntoPreviousClasses(*unit) || merged;
  return merged ? 1 : 0;
}

void AssignGroupRoomsCommand(int) {
  if (AssignGroupRooms() != 0) RepaintUnitsPane();
}

void ChooseWithoutRoomRoomsCommand(int) { RunElijaFormaAsign1(UnitsWindowHandle()); }

void MergeRoomOnlyEntriesCommand(int) {
  if (MergeRoomOnlyEntries() != 0) RepaintUnitsPane();
}

void ToggleRepeatedElements(int id) {
  const bool rooms = id == kCmdRepeatedRooms;
  const int bit = rooms ? model::kRepeatRoomsAllowed : model::kRepeatTeachersAllowed;
  std::uint8_t& option = model::Parameters()[model::kRepetitionOptionOffset];
  // The exclusive or flips just this switch's bit. As option is a reference into the parameters,
  // the test below sees the new state.
  option ^= static_cast<std::uint8_t>(bit);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  UpdateUnitsMenuChecks();
  // Once repetition is allowed there is nothing to remove. The question is put only when the
  // switch has just been turned off.
  if ((option & bit) != 0) return;
  if (services::AskYesNoById(rooms ? kStrRemoveRepeatedRooms : kStrRemoveRepeatedTeachers, services::kStyleQuestion) != platform::kAnswerYes) {
    return;
  }
  RemoveRepeatedElementsWithUndo(rooms ? model::kRooms : model::kTeachers, rooms ? kUndoRepeatedRooms : kUndoRepeatedTeachers);
  RepaintUnitsPane();
}

}  // namespace units

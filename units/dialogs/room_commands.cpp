/*
 * Gives one room to classes of the selected units, by the first element criterion or by the
 * subject, room and teacher criteria together. Both commands ask for the room first, then park the
 * selection state and take the undo snapshot, and only then walk the units the room fits. The
 * visitor handles one class and tells whether the rest of its unit is still to be seen. Classes
 * whose room could not be changed are gathered into a single notice at the end.
 */
#include "units/dialogs/room_commands.h"

#include <cstdint>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "ui/element_chooser.h"
#include "units/dialogs/entry_room.h"
#include "units/dialogs/kind_criteria.h"
#include "units/dialogs/room_command_steps.h"

namespace units {
namespace {

constexpr int kActionRoomToSelection = 128;
constexpr int kActionRoomByCriteria = 192;
constexpr int kPurposeRoomByCriteria = 155;
constexpr int kPurposeRoomToSelection = 0;

// The first word of a unit's list is its header, and the entries start after it.
model::Words FirstEntryOf(int unit) { return model::UnitEntryListAt(unit) + model::kWordBytes; }

bool HasRealRoom(int room) { return model::IsInSelectedCodeList(room) == 0; }

// The classes of the selected units, entry by entry, while visit returns
// true; units the room does not fit are left out.
template <typename Visit>
void ForEachFittingClass(int room, Visit visit) {
  const model::SelectionList& list = model::UnitSelectionList();
  for (int i = 0; i < list.count && i < static_cast<int>(list.items.size()); ++i) {
    const int unit = list.items[static_cast<std::size_t>(i)];
    if (!RoomFitsUnit(unit, room)) continue;
    model::ForEachEntry(FirstEntryOf(unit), [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      // A false from visit ends only this unit, and the walk goes on with the next one. A visitor
      // that wants to stop altogether must keep returning false, as both commands do once
      // cancelled.
      return visit(unit, const_cast<model::Words>(entry), e);
    });
  }
}

// Some group is an ordinary group or a multiple group of one row, and not
// fictitious.
bool HasUsableGroup(int unit) { return model::IsValidUnit(unit) != 0 && model::HasUsableGroup(FirstEntryOf(unit)) != 0; }

// Whether the entry names the element of the kind (a group: in the group
// list it uses).
bool EntryNames(model::ConstWords entry, const model::UnpackedUnitEntry& e, int kind, int element) {
  switch (kind) {
    case model::kSubjects: return e.subject == element;
    case model::kRooms: return e.room == element;
    case model::kTeachers: return e.teacher == element;
    // Any kind other than these three is looked up in the group list.
    default: return model::ListContainsWord(element, entry) != 0;
  }
}

// After the room was given: the fixed-room mark, and whether the unit's
// other classes are still to be looked at (not after an ordinary room).
bool FinishGivenRoom(model::Words entry, int room, bool fixOrdinary) {
  // Taking the room away also clears the fixed mark, which would otherwise stay on a class without
  // room.
  if (room == 0) SetEntryRoomFixed(entry, false);
  if (!IsOrdinaryRoom(room)) return true;
  if (fixOrdinary) SetEntryRoomFixed(entry, true);
  return false;
}

}  // namespace

int AssignRoomToSelection() {
  const int slot = FirstElementCriterion();
  if (!RoomCommandAllowed(slot >= 0)) return 0;
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int kind = model::CriterionCode(state, slot);
  const int element = model::CriterionValue(state, slot) & 0xFFFF;
  const int room = ChooseRoomForSelection(InitialRoomFor(kind, element), ui::kContextRoomOfClasses, kPurposeRoomToSelection);
  if (room < 0) return 0;
  // Nothing has been touched up to here, so a cancelled chooser leaves no undo step. The snapshot
  // has to come before the first class is changed.
  model::ParkUnitSelectionState();
  model::TakeUndoSnapshot(kActionRoomToSelection, 0);
  // Removing rooms, or starting from a room criterion, replaces the present rooms without a
  // question.
  const bool replace = room == 0 || kind == model::kRooms;
  const bool withoutTeacher = kind != model::kTeachers && ui::ChooserPreference(ui::kRoomsWithoutTeacher);
  const GroupRoomOptions options = ChosenGroupRoomOptions();
  const bool fixOrdinary = model::HasUnplacedOrdinaryGroupClass() != 0;
  ReplaceRoomsQuestion question;
  bool cancelled = false;
  bool kept = false;
  int result = 0;
  int lastUnit = 0;
  bool unitDone = false;
  ForEachFittingClass(room, [&](int unit, model::Words entry, const model::UnpackedUnitEntry& e) {
    // The state of the unit is renewed at its first class. With a teacher criterion, a unit
    // without a usable group is finished before it begins.
    if (unit != lastUnit) {
      lastUnit = unit;
      unitDone = kind == model::kTeachers && !HasUsableGroup(unit);
    }
    if (unitDone || cancelled) return false;
    if ((e.teacher == 0 && !withoutTeacher) || !EntryNames(entry, e, kind, element)) return true;
    // Where rooms are not simply replaced, only the teacher criterion asks about them. For
    // subjects and groups the class is passed over and keeps its room. After a no the walk goes
    // on, after a cancel it stops.
    if (HasRealRoom(e.room) && !replace && (kind != model::kTeachers || !question.Allows(cancelled))) return !cancelled;
    if (kind == model::kGroups && room != 0 && !GroupRuleAllows(FirstEntryOf(unit), element, options)) return true;
    if (!GiveEntryRoom(unit, entry, room)) {
      kept = true;
      return true;
    }
    result = 1;
    // An ordinary room goes to one class of the unit at most, so the unit is done. A multiple
    // room, or room 0, goes on to the other classes that match.
    unitDone = !FinishGivenRoom(entry, room, fixOrdinary);
    return !unitDone;
  });
  ReportRoomsKept(kept && !cancelled);
  return result;
}

int AssignRoomByElementCriteria() {
  if (!RoomCommandAllowed(HasElementCriterion())) return 0;
  const int room = ChooseRoomForSelection(CurrentRoom(), 0, kPurposeRoomByCriteria);
  if (room < 0) return 0;
  model::ParkUnitSelectionState();
  model::TakeUndoSnapshot(kActionRoomByCriteria, 0);
  const bool fixOrdinary = model::HasUnplacedOrdinaryGroupClass() != 0;
  ReplaceRoomsQuestion question;
  bool cancelled = false;
  bool kept = false;
  int result = 0;
  ForEachFittingClass(room, [&](int unit, model::Words entry, const model::UnpackedUnitEntry& e) {
    if (cancelled || !HasOrdinaryGroupFrom(FirstEntryOf(unit))) return false;
    // Meeting one of the three criteria is enough.
    const bool meets = ElementMeetsKindCriterion(model::kSubjects, e.subject) || ElementMeetsKindCriterion(model::kRooms, e.room) ||
                       ElementMeetsKindCriterion(model::kTeachers, e.teacher);
    const bool taught = e.teacher != 0 && !model::SubjectComplementary(model::SubjectRecord(e.subject));
    if (!meets || !taught || !HasOrdinaryGroupFrom(entry)) return true;
    // The question also comes up when room 0 takes rooms away, unlike in AssignRoomToSelection.
    if (HasRealRoom(e.room) && !question.Allows(cancelled)) return !cancelled;
    model::MarkDataModified();
    result = 1;
    if (!GiveEntryRoom(unit, entry, room)) {
      kept = true;
      return true;
    }
    // After an ordinary room the unit's remaining classes are left alone.
    return FinishGivenRoom(entry, room, fixOrdinary);
  });
  ReportRoomsKept(kept && !cancelled);
  return result;
}

}  // namespace units

#include "units/linked_rooms.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "services/program_preferences.h"
#include "ui/element_chooser.h"
#include "units/dialogs/entry_room.h"
#include "units/dialogs/room_choice_area.h"
#include "units/no_room_conditions.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kLinkedRoomRepetitionByte = 1193;
constexpr int kLinkedRepeatedRoomsBit = 0x40;
constexpr int kSplitRelationBit = 0x8000;
constexpr int kFollowSplits = 2;
constexpr int kOnlyTheUnit = 1;

bool RepeatedRoomsAllowedForLinks() { return (model::Parameters()[kLinkedRoomRepetitionByte] & kLinkedRepeatedRoomsBit) != 0; }

bool HasSplitLinkForRooms(int unit) {
  const std::vector<int> words = model::RelationWords(unit);
  return std::any_of(words.begin(), words.end(), [](int w) { return (w & kSplitRelationBit) != 0; });
}

// The units visited, in turn.
std::vector<int> VisitedUnits(int unit, int includeUnit, int scope) {
  std::vector<int> units;
  if (includeUnit != 0) units.push_back(unit);
  if (includeUnit == kOnlyTheUnit) return units;
  if (scope == kLinkedScopeChain) {
    for (int m : model::ChainMembers(unit)) {
      if (m != unit) units.push_back(m);
    }
    return units;
  }
  for (int k = 0;; ++k) {
    const int related = model::EnumerateUnitRelations(unit, k, kFollowSplits);
    if (related <= 0) break;
    units.push_back(related);
  }
  return units;
}

// The class of the unit: the entry with the subject and teacher at the
// occurrence; null when the unit has none.
model::Words ClassEntry(int unit, const LinkedClass& linked) {
  model::Words found = nullptr;
  int seen = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    if (found != nullptr || u.subject != linked.subject || u.teacher != linked.teacher) return;
    if (seen++ >= std::max(linked.occurrence, 0)) found = const_cast<model::Words>(e);
  });
  if (found == nullptr && linked.occurrence > 0) return ClassEntry(unit, {linked.subject, linked.teacher, linked.room, 0});
  return found;
}

int PlacementOfUnit(int unit) { return model::GetUnitPlacementWord(unit) & 0x7FF; }

bool RoomMarkedAtCell(int room, int placement) {
  const int grid = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room)),
                                      model::DayOfPlacement(placement), model::PeriodOfPlacement(placement));
  return grid != 0;
}

// Another placed unit (or the unit itself, unless rooms may repeat) has the
// room at the unit's period or at a period that may not be simultaneous.
bool RoomBusyAtCell(int unit, int room) {
  const int placement = PlacementOfUnit(unit);
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  for (int other = 1; other <= model::UnitCount(); ++other) {
    if (!model::IsValidUnit(other) || (other == unit && RepeatedRoomsAllowedForLinks())) continue;
    const int at = PlacementOfUnit(other);
    if (!model::IsPlacedHeader(at) || model::DayOfPlacement(at) != day) continue;
    const int p = model::PeriodOfPlacement(at);
    if (p != period && model::IsInNonSimultaneousSet(period, p) == 0) continue;
    if (model::CountUnitRoomUses(other, room) > 0) return true;
  }
  return false;
}

bool SameClassFamily(int unit, int first) {
  return unit == first || model::AreUnitsInSameChain(unit, first) != 0 || HasSplitLinkForRooms(unit) == HasSplitLinkForRooms(first);
}

bool TakesTheRoom(int unit, int first, model::ConstWords entry, const LinkedClass& linked, const NoRoomConditions& c,
                  const ListedUnitTest& listed) {
  const bool sameClassFamily = SameClassFamily(unit, first);
  const bool isListed = listed ? listed(unit) : model::FindInSelectionListLinear(unit) >= 0;
  if (!sameClassFamily || !model::IsValidUnit(unit) || !isListed) return false;
  const int placement = PlacementOfUnit(unit);
  const bool placed = model::IsPlacedHeader(placement);
  if (placed && RoomMarkedAtCell(linked.room, placement)) return false;
  // Given from a list of units, the room replaces whatever room they had.
  if (entry == nullptr || (!listed && !CountsAsWithoutRoom(model::EntryRoom(entry), c))) return false;
  if (placed && IsOrdinaryRoom(linked.room)) return !RoomBusyAtCell(unit, linked.room);
  return RepeatedRoomsAllowedForLinks() || model::GetRoomMaxClasses(linked.room) != 0 ||
         model::CountUnitRoomUses(unit, linked.room) == 0;
}

// The search for classes without room from the cell; with "Entrar (f9)"
// the class found is edited at once.
void SearchFromCursorAndEnter(int row, int column) {
  if (SearchClassWithoutRoom(row, column) != 0 && services::pref::AnyBit(kRoomChoiceOptions, kOptionEnter)) {
    PostEditCursorItem();
  }
}

// The room cell of the class in the linked unit at the lowest list
// position among those the test takes (list row, the class's room); row -1
// when none.
struct LinkedRoomCell {
  int row = -1;
  int column = -1;
};

LinkedRoomCell NearestLinkedRoomCell(int unit, const LinkedClass& linked, const std::function<bool(int row, int room)>& takes) {
  LinkedRoomCell nearest;
  int nearestUnit = 0;
  model::Words nearestEntry = nullptr;
  for (int v : VisitedUnits(unit, 0, kLinkedScopeSubject)) {
    const int row = model::FindInSelectionListLinear(v);
    const model::Words entry = ClassEntry(v, {linked.subject, linked.teacher, linked.room, 0});
    if (!SameClassFamily(v, unit) || row < 0 || entry == nullptr || !takes(row, model::EntryRoom(entry))) continue;
    if (nearest.row >= 0 && row >= nearest.row) continue;
    nearest.row = row;
    nearestUnit = v;
    nearestEntry = entry;
  }
  if (nearest.row < 0) return nearest;
  const std::vector<RowItem> items = UnitRowItems(nearestUnit);
  for (std::size_t column = 0; column < items.size() && nearest.column < 0; ++column) {
    if (items[column].kind == model::kItemRoom && items[column].address == nearestEntry) nearest.column = static_cast<int>(column);
  }
  if (nearest.column < 0) nearest.row = -1;
  return nearest;
}

}  // namespace

bool AssignRoomToLinkedUnits(int unit, const LinkedClass& linked, int includeUnit, int scope, const ListedUnitTest& listed) {
  if ((linked.room == 0 && !listed) || !model::IsValidUnit(unit)) return false;
  const NoRoomConditions conditions = ReadNoRoomConditions();
  const bool fixOrdinary = includeUnit != 0 ? model::HasUnplacedOrdinaryGroupClass() != 0
                                            : services::pref::AnyBit(kRoomChoiceOptions, kOptionFixRoom);
  bool gave = false;
  for (int v : VisitedUnits(unit, includeUnit, scope)) {
    const model::Words entry = ClassEntry(v, linked);
    if (!TakesTheRoom(v, unit, entry, linked, conditions, listed)) continue;
    gave = true;
    if (GiveEntryRoom(v, entry, linked.room) && IsOrdinaryRoom(linked.room) && fixOrdinary) SetEntryRoomFixed(entry, true);
  }
  return gave;
}

std::vector<int> ListedLinkedUnits(int unit) {
  std::vector<int> listed;
  for (int v : VisitedUnits(unit, 0, kLinkedScopeSubject)) {
    if (v != unit && SameClassFamily(v, unit) && model::IsValidUnit(v) && model::FindInSelectionListLinear(v) >= 0) listed.push_back(v);
  }
  return listed;
}

void GoToNextLinkedUnitWithoutRoom(int unit, const LinkedClass& linked) {
  const NoRoomConditions conditions = ReadNoRoomConditions();
  const ui::ListViewState& view = UnitsWindow().view;
  const int cursorRow = view.firstRow + view.cursorRow;
  const bool backwards = ui::ElementSearch().backwards;
  // The search starts just before the room of the nearest linked class
  // without room, so that it finds that room first; with none, at the room
  // of the nearest linked class below the cursor, so that it goes on past it.
  int offset = backwards ? 1 : -1;
  LinkedRoomCell target = NearestLinkedRoomCell(unit, linked, [&](int, int room) { return CountsAsWithoutRoom(room, conditions); });
  if (target.row < 0) {
    offset = 0;
    target = NearestLinkedRoomCell(unit, linked, [cursorRow](int row, int) { return row > cursorRow; });
  }
  if (target.row < 0) {
    SearchFromCursorAndEnter(cursorRow, view.firstColumn + view.cursorColumn);
    return;
  }
  SearchFromCursorAndEnter(target.row, target.column + offset);
}

}  // namespace units

#include "runs/place_one_unit.h"

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/generation_prep.h"
#include "runs/change_search.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/preference_removal.h"
#include "runs/run_shorthands.h"
#include "runs/shifting_search.h"

namespace runs {
namespace {

constexpr int kNoSimpleGroup = 0xFFFF;

// How an element of the unit stands at a cell for FindGroupFreeCell.
enum class Standing { kNotTested, kTaken, kMarked, kFree };

Standing RoomAt(int room, int cell) {
  if (room <= 0 || model::GetRoomMaxClasses(room) > 0) return Standing::kNotTested;
  const int v = model::GetCellOccupant(model::kRooms, room, cell, 0);
  return v > 0 ? Standing::kTaken : v == 0 ? Standing::kFree : Standing::kMarked;
}

Standing GroupAt(int unit, int group, int cell) {
  if (model::IsMultipleGroup(group) != 0) {
    const int rows = generator::CountGroupInUnit(group, unit);
    return generator::MultipleGroupCellCode(group, cell, rows, false) == 0 ? Standing::kFree : Standing::kTaken;
  }
  const int v = model::GetCellOccupant(model::kGroups, group, cell, 1);
  return v > 0 ? Standing::kTaken : v == 0 ? Standing::kFree : Standing::kMarked;
}

// kTaken when an element refuses the cell, kFree when one has it free,
// kMarked when every tested one has a mark, kNotTested when none was tested.
Standing UnitGroupsAt(int unit, int cell) {
  const bool roomsCount = model::FirstSimpleGroupOfUnit(unit, 1) == kNoSimpleGroup;
  Standing result = Standing::kNotTested;
  auto add = [&](Standing s) {
    if (result == Standing::kTaken || s == Standing::kNotTested) return;
    if (s == Standing::kTaken || result == Standing::kNotTested || s == Standing::kFree) result = s;
  };
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (roomsCount) add(RoomAt(e.room, cell));
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { add(GroupAt(unit, g, cell)); });
  });
  return result;
}

}  // namespace

int FindGroupFreeCell(int unit, int startCell, int count) {
  const int cells = model::Working().cellsPerWeek;
  if (cells <= 0) return kNoFreeCell;
  const int start = startCell >= 0 && startCell < cells ? startCell : 0;
  for (int i = 0; i < count && i < cells; ++i) {
    const int cell = (start + i) % cells;
    const Standing s = UnitGroupsAt(unit, cell);
    if (s == Standing::kNotTested) return kNoFreeCell;
    if (s == Standing::kFree) return cell;
  }
  return kNoFreeCell;
}

int PlaceWithRetries(int unit, int retries) {
  generator::RunState& run = generator::Run();
  int result = 0;
  if (IsPlaced(unit)) {
    result = 1;
  } else {
    model::MarkDataModified();
    run.searchTargetCell = generator::kNoTargetCell;
    ResetStepCounters(1);
    for (int i = 0; i <= retries && result == 0; ++i) {
      if (StartChangeSearch(unit, model::kNoCell) > 0) result = 1;
    }
    if (result == 0) {
      ResetStepCounters(2);
      result = StartChangeSearch(unit, model::kNoCell) > 0 ? 1 : 0;
    }
  }
  run.placingLevel = RefillPhaseOn() ? 0 : 1;
  return result;
}

int PlaceOneUnit(int unit, int retries, int withShift) {
  generator::SaveTimetableSnapshot(kStepSnapshot);
  int result = PlaceWithRetries(unit, retries);
  if (result == 0 && withShift != 0 && ChangeSearchOfUnit(unit, 0, 0) > 0) result = 1;
  if (result == 0 && generator::Run().maxPreferencesToRemove != 0) {
    result = PlaceByQuickPreferenceRemoval(unit, withShift);
    if (result <= 0) result = ExchangeLostQuestionMark(unit, withShift);
  }
  if (result > 0) {
    generator::SaveTimetableSnapshot(kStepSnapshot);
  } else if (generator::Run().runMode == kRunRemoveGaps) {
    generator::RestoreTimetableSnapshot(kStepSnapshot);
  }
  return result;
}

}  // namespace runs

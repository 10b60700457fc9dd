#include "generator/linked_group_minimum.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "model/model.h"

namespace generator {

int LinkedGroupMinimumExcess(int group, int cell, int count) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups) || cell < 0 || cell >= model::CellsPerWeek()) return 0;
  // The group's classes at the cell before these: a multiple group's count;
  // an ordinary group's unit there makes way for them.
  const int before = model::IsMultipleGroup(group) != 0 ? std::max(0, static_cast<int>(model::GetElementTimetableRow(model::kGroups, group)[cell])) : 0;
  const int places = std::max(1, count);
  const int first = FirstLinkedGroup(group);
  if (first != model::kNoPartner) {
    if (before < model::GetGroupCellOccupant(first, cell)) return 0;
    return LinkedGroupCounts(group) - (GroupPendingClasses(group) - places);
  }
  const int second = SecondLinkedGroup(group);
  if (second == model::kNoPartner || before < model::GetGroupCellOccupant(second, cell)) return 0;
  return LinkedGroupCounts(second) + 1 - GroupPendingClasses(second);
}

}  // namespace generator

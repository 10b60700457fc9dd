#pragma once
// The helpers of the unit selection that the model's own tables call: the
// test of a unit against the placing selection, the element count of
// criterion 62 and the half-day class of an entry list.
#include <cstdint>

#include "model/lists/unit_entry.h"

namespace model {

int CountUnitElementsForCriterion(int unit, const std::uint8_t* roomTable);
// 0 with one half per day; else 0 morning only, 1 afternoon only, 2 both or
// neither, from the free cells of the list's subjects and groups.
int ClassifyListTimetableType(ConstWords entries);
// Whether the unit takes part in the run of the placing selection.
bool IsUnitInRun(int unit, std::uint8_t* marks);
void FreeSelectionElementCounts();

}  // namespace model

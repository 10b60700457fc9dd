#pragma once
// The helpers of the unit selection that the model's own tables call: the
// test of a unit against the placing selection, the element count of
// criterion 62, the half-day class of an entry list and the per-unit format
// flags.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

struct SelectionHooks {
  // FillUnitFormatFlags of the selection engine (zeroed unit map).
  std::function<int(std::uint8_t*)> fillUnitFormatFlags;
  // The placing selection in memory: whether any element is selected, and
  // whether every unit takes part whatever is selected (the trial run).
  bool anyElementSelected = false;
  bool allUnitsOverride = false;
  // Puts the placing selection's cursor and sort keys into the active
  // selection state before a working timetable is built.
  std::function<void()> adoptPlacingSortState;
  // The per-element counts that criterion 62 keeps for the unit selection.
  std::vector<std::int16_t> elementCounts;
};
SelectionHooks& Selection();

// Folds the unit criteria of the placing selection left to right ("y" and
// "o", no precedence), with the negation of each criterion and of the whole.
bool UnitMatchesCriteria(int unit, std::uint8_t* marks);
int FillUnitFormatFlags(std::uint8_t* unitMap);
int CountUnitElementsForCriterion(int unit, const std::uint8_t* roomTable);
// 0 with one half per day; else 0 morning only, 1 afternoon only, 2 both or
// neither, from the free cells of the list's subjects and groups.
int ClassifyListTimetableType(ConstWords entries);
// Whether the unit takes part in the run of the placing selection.
bool IsUnitInRun(int unit, std::uint8_t* marks);
void FreeSelectionElementCounts();

}  // namespace model

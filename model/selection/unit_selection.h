#pragma once
// The list of units under the active selection: rebuilt from the criteria
// and sort order of the active state, read by position, with the totals of
// the status lines; the test of one unit against the selection to place;
// and the buffers the lists own.
#include <cstdint>
#include <span>
#include <vector>

#include "model/selection/selection_records.h"

namespace model {

// Options of the runs that the choice of units to place reads, set by
// whoever reads the run parameters.
struct UnitSelectionRunOptions {
  bool placeComplementarySimple = false;  // "Poner complementarias simples con grupo"
};
UnitSelectionRunOptions& SelectionRunOptions();

// Rebuilds the units list and its totals from the active state; null when
// the list cannot be grown (the old list and totals stay).
const SelectionList* RebuildUnitSelection();
const SelectionList& UnitSelectionList();
// The list itself, for the insertion of new numbers behind another.
SelectionList& EditableUnitSelectionList();
const SelectionTotals& UnitSelectionTotals();
// The totals counted again over the list as it stands (after rows were
// taken out of it), with the weights of the last rebuild.
void RecountUnitSelectionTotals();
// The list pane's cursor row after the last rebuild (-1 for an empty list).
int UnitListCursorRow();

// Puts the units into the list before the position (clamped to the list),
// in the order given, without evaluating the criteria.
void InsertIntoUnitSelectionList(int position, std::span<const int> units);
// The second units list (of the second units window) from the second state,
// with totals of its own; null when it cannot be grown (the old list stays).
// The entries' tutor bits are left as they are.
const SelectionList* RebuildSecondUnitList();
const SelectionList& SecondUnitSelectionList();
SelectionList& EditableSecondUnitSelectionList();
const SelectionTotals& SecondUnitSelectionTotals();

// The unit at the position of the list; 0 at or beyond its count.
int SelectedItemAt(int position);
// The same for the second units list, built by the second list window.
int SecondListItemAt(int position);
void SetSecondUnitList(std::vector<std::uint16_t> units);

// Sets the list pane's view state to 0 and empties the active criteria,
// keeping negation bits 0-6, the values, joiners, cursor and sort order.
void ResetListCursor();
// Frees the lists, the position tables and the per-room table.
void FreeSelectionBuffers();

// Whether the unit meets the criteria of the selection to place. With a
// link map (units + 1 bytes) the links of criterion 18 are followed through
// the map, which the call for unit 1 fills; without, only direct links.
bool UnitMatchesCriteria(int unit, std::uint8_t* linkMap);

// The units of the parked units list (header state 216) in its order, as
// the prints and exports of "the units of the list" walk them; the active
// state is left as it was.
std::vector<int> UnitsOfParkedSelection();

// The lowest unit number of the unit's chain.
int LowestUnitOfChain(int unit);
// Sets the bit for the unit and every unit linked to it through any number
// of relations; 0 for a unit out of range, else 1.
int MarkLinkedUnitsClosure(int unit, std::uint8_t* map, int bit);

}  // namespace model

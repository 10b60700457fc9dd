#pragma once
// "Partir unidad...": a unit cut before one of its entries into two units,
// alone, with its consecutive chain or with its whole class.
namespace units {

// Asks how far the cut reaches (437, 438, or 439 alone) and cuts the unit
// before its entry number `entry` (from 0; at least 1): the entries before
// the cut stay, the others form a new unit inserted right after it. The
// halves of a chain form a chain of the same order, every new unit takes the
// incompatible and split links of its old unit (and of the old unit's new
// half when that was cut too), and both halves leave their cells. One undo
// snapshot first. 1 when units were cut, else 0.
int AskSplitUnit(int unit, int entry);

}  // namespace units

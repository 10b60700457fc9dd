#pragma once
// The evaluation of a placed chain as if it were free to move, for searches
// that must know where a unit could go before they name it.
namespace generator {

// Takes the chain of the unit out, evaluates it over `cellCount` cells from
// `firstCell` at level 3 and places it back at its old cell; true when the
// evaluation found a cell. The evaluation writes into a code buffer,
// displacement lists and weights of its own: those of the caller's last
// evaluation are left as they were.
bool MovedChainFindsCell(int unit, int firstCell, int cellCount);

}  // namespace generator

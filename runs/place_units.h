#pragma once
// "Poner rápido" and the helpers it shares with the other placing runs: the
// placed units move to the front of the placing order, the difficult marks
// of a chain are cleared when it is placed.
namespace runs {

constexpr int kStrNoUnits = 262;

// 1 when at least one unit from the first pending position up to `last`
// was placed, each tried once in a random possible cell.
int PlaceRemainingFast(int last);
// 1 when the unit at the position was placed by this call.
int PlaceOneFast(int position);
// 0 when the unit at the position has no cell; else moves every placed unit
// from the first pending position on to the placed part of the order and
// returns 1, or 2 when one moved.
int CompactPlacedUnits(int position);
// Every unit of the chain whose attempts exceed the threshold stops counting
// as difficult and loses its unplaced-in-run mark.
void ClearDifficultMarksOfChain(int unit, int threshold);

}  // namespace runs

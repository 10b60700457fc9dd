#pragma once
// Whether a block names an element of the fictitious level (stored 62,
// shown as 63), as UnitHasLevel63Element asks of a unit.
namespace model {

int BlockHasLevel63Element(int block);

}  // namespace model

#pragma once
// "Asignar aula...": one room given to the entries of the listed blocks that
// hold the element of the selection's first element criterion.
namespace blocks {

// 1 when some entry got the room (the list is to be repainted), else 0.
int AssignRoomToSelectedBlocks();

}  // namespace blocks

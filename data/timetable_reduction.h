#pragma once
// The passes of "Horario de..." over the timetable's lists, each keeping
// what concerns the chosen elements and hours of the marks (the layout of
// model/lists/entry_pruning.h).
#include <cstdint>
#include <span>

namespace data {

// Timetable notes of elements not chosen leave; the later notes close up.
void RemoveNotesOfUnchosenElements(std::span<const std::uint8_t> marks);
// Units from the last to the first: a unit of a chosen hour stays whole,
// one without any chosen element goes, the others are pruned run by run.
// The saved unit selections follow the deletions. False when the unit index
// or the saved selections could not be read (the rest of the command is
// then skipped).
bool ReduceUnitsToSelection(std::span<const std::uint8_t> marks);
// The same for the blocks, without the hour rule.
bool ReduceBlocksToSelection(std::span<const std::uint8_t> marks);
// A teacher's class stays when its subject or the teacher is chosen.
void KeepClassesOfChosenElements(std::span<const std::uint8_t> marks);

}  // namespace data

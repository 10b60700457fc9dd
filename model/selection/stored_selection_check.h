#pragma once
// Selection states read from a file (the settings file's buffers, the
// timetable's header) are outside input: each used criterion is checked
// and brought into the loaded data, and a criterion that cannot be is
// dropped, the later ones moving up so that the slots keep their rules
// (no gap, slot 0 joined by "y", empty slots zeroed).
#include <cstdint>

namespace model {

// Only the rules of the slots: what follows the first empty code is
// emptied, joiners are "y" or "o" ("y" in slot 0), unused negation bits go.
void NormaliseSelectionSlots(std::uint8_t* state);
// A unit selection: unknown codes and values out of their range dropped;
// elements, periods, days, cells and unit numbers brought into the data
// (a value that means "not placed" stays).
void CheckStoredUnitSelection(std::uint8_t* state);
// A block selection: unknown codes dropped, every value brought into its
// code's range (elements into the counts, levels 0-62, types 0-15, posts
// to the name list, block numbers into 1 .. blocks).
void CheckStoredBlockSelection(std::uint8_t* state);
// The unit and block selections of the model's header after a timetable
// was read.
void CheckHeaderSelections();

}  // namespace model

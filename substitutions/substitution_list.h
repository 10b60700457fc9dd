#pragma once
// The list of the substitutions window: the numbers of the records that meet
// the criteria of the active SelectionState, in the order of its sort keys.
// The list keeps its own array of 16-bit record numbers.
#include <array>
#include <cstdint>
#include <vector>

#include "model/model.h"

namespace substitutions {

struct SubstitutionListState {
  // The active SelectionState: taken from the substitution header when the
  // list is opened, parked there again when it closes.
  std::array<std::uint8_t, model::kSelectionStateSize> active{};
  std::vector<std::uint16_t> records;  // the list, `length` of them used
  int length = 0;
};
SubstitutionListState& SubstitutionList();

// The active state from the one parked in the substitution header; while
// the list is open, records inserted or deleted renumber its criteria.
void TakeParkedSelectionState();
// Evaluates the criteria against every record and keeps the accepted ones
// sorted; the list, or null when out of memory (after the message).
const std::uint16_t* RebuildSubstitutionSelection();
// The record number at a list position; 0 past the end.
int SubstitutionAt(int position);
int SubstitutionListLength();
// Frees the list and the working timetable the window built; the active
// state is no longer renumbered.
void FreeSubstitutionList();

// The test of criterion codes 0 to 5 (element) and 32 to 37 (elements that
// carry the selection mark `element`): whether a class of the record has
// the subject, group or room, or the record names the teacher.
int RecordHasElement(int record, int element, int code);

}  // namespace substitutions

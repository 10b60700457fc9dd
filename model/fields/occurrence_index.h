#pragma once
// The element occurrence index: for every element of one kind the units (or
// blocks) in which it takes part, each record number once, ascending. One
// index exists at a time; its builder frees it when done.
#include <cstdint>
#include <span>

namespace model {

// Builds the index of the kind over the unit list (list kind 6, invalid
// units skipped) or the block list (any other list kind). Rooms also occur
// where a room of their ring, their associated multiple room or its chain of
// smaller rooms stands. Returns the largest per-element count of entries (a
// record naming an element twice counts twice), or -1 without memory.
int BuildElementOccurrenceIndex(int kind, int listKind);
void FreeElementOccurrenceIndex();
// The records of an element in the current index (empty without one).
std::span<const std::uint16_t> OccurrencesOf(int element);

// Calls visit(element) for every occurrence of an element of the kind in
// one record's entries (groups: every group word; rooms: also the rooms the
// entry's room stands for).
template <typename Visit>
void ForEachElementInRecord(int kind, int number, int listKind, Visit visit);

}  // namespace model

#include "model/fields/occurrence_index_walk.h"

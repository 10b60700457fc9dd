#pragma once
// Changes of the unit lists made word by word: words of a unit's entry list
// or relation record replaced in place (the tables grow or shrink around
// them), a unit taken out of its chain, a relation between two units
// removed, and a unit duplicated as the new last unit.
#include <span>

#include "model/lists/unit_entry.h"

namespace model {

// Replaces `removeWords` words at the address (inside a unit's entry list,
// before its end word) with `words`, and rebuilds the unit index. False,
// with nothing changed, after "No hay memoria" or for an address outside
// the records. Addresses into the lists are invalid afterwards.
bool SpliceUnitListWords(ConstWords at, int removeWords, std::span<const int> words);
// The same inside the relation records: the unit's relation word count
// (low byte of word 0) is the caller's to keep.
bool SpliceRelationWords(ConstWords at, int removeWords, std::span<const int> words);

// The unit leaves its chain: the member before it links to the one after
// it, and the unit links to itself, keeping its leading mark.
void UnchainUnit(int unit);
// Removes every relation word of each unit that names the other.
void RemoveUnitRelation(int unit, int other);
// Adds a relation word to the unit's record before the first word that
// names a higher unit, counting it. False, with nothing changed, when
// memory ran out.
bool AddUnitRelationWord(int unit, int word);
// A copy of the unit's entries as the new last unit: not placed, not fixed,
// alone in its chain and without relations. Its number, or 0.
int DuplicateUnit(int unit);
// Appends a unit made of the given words (its header word, its entries and
// its end word) as the new last unit, alone in its chain and without
// relations. Its number, or 0 when memory ran out.
int AppendUnit(std::span<const int> words);

}  // namespace model

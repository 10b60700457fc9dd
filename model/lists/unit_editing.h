#pragma once
// Changes of the unit lists made word by word: words of a unit's entry list
// or relation record replaced in place (the tables grow or shrink around
// them, within the one size limit of a unit), a relation between two units
// removed, and units inserted, deleted and duplicated with every reference
// to a unit number kept.
#include <span>

#include "model/lists/unit_entry.h"

namespace model {

// Replaces `removeWords` words at the address (inside a unit's entry list,
// before its end word) with `words`, and rebuilds the unit index. False,
// with nothing changed, after "No hay memoria" or "Unidad demasiado larga",
// or for an address outside the lists. Addresses into the lists are
// invalid afterwards.
bool SpliceUnitListWords(ConstWords at, int removeWords, std::span<const int> words);
// The same inside a block record, rebuilding the block offsets.
bool SpliceBlockWords(ConstWords at, int removeWords, std::span<const int> words);
// The same for the unit's relation words, from relation word `index` on;
// the count in word 0 follows. False, with nothing changed, also for words
// outside the record or a count above 255.
bool SpliceRelationWords(int unit, int index, int removeWords, std::span<const int> words);

// Removes every relation word of each unit that names the other.
void RemoveUnitRelation(int unit, int other);
// Adds a relation word to the unit's record before the first word that
// names a higher unit, counting it. False, with nothing changed, when
// memory ran out.
bool AddUnitRelationWord(int unit, int word);
// A copy of the unit's entries as the new last unit: not placed, not fixed,
// alone in its chain and without relations. Its number, or 0.
int DuplicateUnit(int unit);

// The most bytes a unit's entry list and relation record hold together.
constexpr int kMaxUnitRecordBytes = 8000;
// Whether the unit's record may grow by `addedBytes` (unit 0: a new unit of
// that many bytes); when it may not, "Unidad demasiado larga" is shown.
bool CheckUnitGrowth(int unit, int addedBytes);
// Opens (delta > 0) or closes (delta < 0) a gap of |delta| bytes at the
// byte offset of the unit table (6) or relation table (7); the gap lies in
// the unit's record, so the records after it move. 1 done; 0, with nothing
// changed, after "No hay memoria" or "Unidad demasiado larga".
int ShiftUnitStream(int table, int offset, int delta, int unit);
// Inserts a unit made of the given words (its header word, its entries,
// each ending in 0xFFFF, and its end word) as unit n (1 .. units + 1), alone
// in its chain and without relations; every reference to a unit from n on
// moves up by one. Only the new unit is marked changed. Its number, or 0
// with nothing changed for a bad n, words that are no unit list, a unit too
// long ("Unidad demasiado larga") or no memory.
int InsertUnit(std::span<const int> words, int n);
// InsertUnit as the new last unit.
int AppendUnit(std::span<const int> words);
// Deletes the unit and every reference to it: its chain and links go, the
// records after it move down, and every reference to a later unit moves
// down by one (a note naming the unit loses its cell). The unit index is
// rebuilt; false when that failed.
bool DeleteUnit(int unit);
// Adds delta (+1 or -1) to every chain link and relation word naming unit n
// or a later one; on an insertion unit n itself is skipped.
void RenumberRelationWords(int n, int delta);
// The notes naming a unit: on an insertion (delta >= 1) a unit n or above
// moves up; on a deletion a unit above n moves down and a note naming n
// loses its unit.
void RenumberNoteUnits(int n, int delta);
// Every note loses its unit.
void ClearNoteUnitReferences();

}  // namespace model

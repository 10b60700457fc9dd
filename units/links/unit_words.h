#pragma once
// A unit's entry list read into plain values and written back whole: the
// edits that reshape a unit (joins, splits, inserted or removed entries and
// groups) build the new list here and replace the old one in one step.
#include <span>
#include <vector>

namespace units {

// One UnitEntry: its three words with their flag bits, then its groups.
struct EntryWords {
  int room = 0;     // word 0: room in bits 0-7, flags above
  int subject = 0;  // word 1: subject in bits 0-11, flags above
  int teacher = 0;  // word 2: teacher in bits 0-8, flags above
  std::vector<int> groups;
};

struct UnitWords {
  int header = 0;
  std::vector<EntryWords> entries;
};

// The unit's list as values; empty entries for a unit that does not exist.
UnitWords ReadUnitWords(int unit);
// The words of a whole entry list: the header, each entry with its groups
// and their end word, and the final end word.
std::vector<int> ListWordsOf(const UnitWords& unit);
// Replaces the unit's entry list with the given one and marks the unit
// changed. False, with nothing changed, after "Unidad demasiado larga" or
// "No hay memoria".
bool WriteUnitWords(int unit, const UnitWords& words);
// The bytes of the unit's entry list and relation record together.
int UnitRecordBytes(int unit);

}  // namespace units

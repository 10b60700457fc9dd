#pragma once
// A unit's entry list read into plain values and written back whole: the
// edits that reshape a unit (joins, splits, inserted or removed entries and
// groups) build the new list here and replace the old one in one step.
#include <cstdint>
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
// The options of "Diferenciar grupos...", one per check box.
constexpr int kOptionNotMultiple = 1;  // box 10
constexpr int kOptionFictitious = 2;   // box 11, only with box 10
constexpr int kOptionConfirm = 4;      // box 12
// Each entry without groups of its own takes a copy of the groups of the
// entry whose list it shares, as the options of "Diferenciar grupos..."
// (kOptionNotMultiple, kOptionFictitious) allow; true when one did.
bool DifferentiateEntries(UnitWords& words, int options);
// A block record read and written back the same way (the header word is
// the block's). Writing keeps the block's second record; false, with nothing
// changed, for a block out of range, a record past 8,000 bytes ("Bloque
// demasiado largo") or when memory runs out.
UnitWords ReadBlockWords(int block);
bool WriteBlockWords(int block, const UnitWords& words);
// The bytes of the block's record.
int BlockRecordBytes(int block);

// The element of the kind in the entry replaced by another (for a group
// every word of its list that holds it); whether the entry had it.
bool ReplaceEntryElement(EntryWords& e, int kind, int from, int to);

// The records of a list kind (4 blocks, 6 units) for the dialogs that
// serve both lists: their count, whether one counts (a unit marked invalid
// does not), its list of words, and a record of one class per entry
// appended (a unit not placed; a block headed by the lessons of the
// subject of its first entry). The number of the new record, or 0.
constexpr int kRecordsOfBlocks = 4;
constexpr int kRecordsOfUnits = 6;
int RecordCountOf(int listKind);
bool RecordCountsOf(int listKind, int number);
UnitWords ReadRecordWords(int listKind, int number);
const std::uint8_t* RecordListAt(int listKind, int number);
int AppendRecordOf(int listKind, const std::vector<EntryWords>& entries);
// The bytes of the unit's entry list and relation record together.
int UnitRecordBytes(int unit);

}  // namespace units

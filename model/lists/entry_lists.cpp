/*
 * Finds, counts and compares the entries of blocks and units, which lie as records of varying
 * length back to back in byte tables. The two index builders walk a table once and store the byte
 * offset of each record; the access by number then goes through those offsets, so they must be
 * rebuilt when a record changes its length. Each block and unit also has a second record in a
 * parallel table, indexed in the same pass. An entry with an empty group list shares the list of
 * the next entry that has one, and several of the searches here follow that rule.
 */
#include "model/lists/entry_lists.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/lists/entry_walk.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/relations/relations.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kBlockCheckpoint = 4603;

bool IsFictitiousGroup(int group) { return Level(GroupRecord(group)) == kFictitiousLevel; }
bool IsMultipleGroupRecord(int group) { return GroupMultiple(GroupRecord(group)) != 0; }

// Expects the address of the first entry, after the header word of the record; given the header,
// it would take that for the first word of an entry.
int CountEntries(ConstWords entries) {
  const std::uint8_t* end = ListTableEnd(entries);
  int count = 0;
  while (BoundedWord(entries, end) != kEndWord) {
    entries = SkipEntry(entries, end);
    ++count;
  }
  return count;
}

// Rebuilds the offset pair of a list: `records` into the list of `slot`
// (records ended by 0xFFFF, the list by one more) and `seconds` into the
// second records of `secondSlot` of (low byte of word 0) + extraWords words.
const std::int32_t* BuildListOffsets(int slot, int count, std::vector<std::int32_t>& records, int secondSlot,
                                     std::vector<std::int32_t>& seconds, int extraWords) {
  // The vectors get two slots more than there are records: slot 0 stays 0, as numbers start at 1,
  // and the last slot holds the end position. For 3 records there are 5 slots, with the starts in
  // 1 to 3 and the end in 4.
  const int capacity = TableCapacity(slot);
  // No list can hold more records than one per two words of its table.
  const int entries = std::clamp(count, 0, capacity / (2 * kWordBytes)) + 2;
  try {
    records.assign(entries, 0);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  try {
    seconds.assign(entries, 0);
  } catch (const std::bad_alloc&) {
    // The first vector is emptied again because OffsetTables takes an empty one as the sign that
    // the index has to be built.
    records = {};
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  const std::uint8_t* base = TableData(slot);
  const std::uint8_t* end = base + capacity;
  const std::uint8_t* at = base;
  int walked = 0;
  // The walk goes on past the expected count without storing, so that a surplus is noticed below.
  // A record of header, three fixed words, one group and two end words takes 7 words, so the next
  // one starts at byte 14.
  while (BoundedWord(at, end) != kEndWord) {
    if (walked + 1 < entries - 1) records[walked + 1] = static_cast<std::int32_t>(at - base);
    ++walked;
    at = SkipEntries(at + kWordBytes, end);
  }
  // Every slot after the last record found gets the end position. This gives the last record a
  // length by subtraction, and leaves missing records with length 0.
  for (int n = std::min(walked, entries - 2) + 1; n < entries; ++n) records[n] = static_cast<std::int32_t>(at - base);
  if (walked != count) services::ShowErrorById(kDataErrorMessage);
  Model().selectionRowCount = count;

  const std::uint8_t* secondBase = TableData(secondSlot);
  const int secondCapacity = TableCapacity(secondSlot);
  int position = 0;
  // A second record has no end mark; its length comes from the low byte of its first word. With
  // low byte 3 and one extra word it takes 4 words, and the next record starts 8 bytes on.
  for (int n = 1; n < entries; ++n) {
    seconds[n] = position;
    if (n == entries - 1) break;
    // Past the end of the table nothing is read and the position still grows; ListRecordIn answers
    // such an offset with the start of the table.
    const int words = position + kWordBytes <= secondCapacity ? (secondBase[position] & 0xFF) + extraWords : extraWords;
    position += kWordBytes * words;
  }
  // The pointer belongs to the vector and goes stale when the index is next rebuilt.
  return records.data();
}

}  // namespace

int SetUnitRelationBits(int mask, const std::vector<std::uint8_t>& setFor) {
  const std::vector<std::int32_t>& offsets = OffsetTables().unitRelations;
  std::uint8_t* base = TableData(kUnitRelationTable);
  const int capacity = TableCapacity(kUnitRelationTable);
  int count = 0;
  for (int unit = 1, units = UnitCount(); unit <= units; ++unit) {
    const Words record = ListRecordIn(base, capacity, offsets, unit);
    const bool on = static_cast<std::size_t>(unit) < setFor.size() && setFor[static_cast<std::size_t>(unit)] != 0;
    const int word = WordAt(record, 0);
    // Only the mask bits change: with mask 4, word 9 becomes 13 when set and stays 9 when cleared.
    // A word that is already right is not written.
    const int marked = on ? word | mask : word & ~mask;
    if (marked != word) SetWordAt(record, 0, marked);
    count += on ? 1 : 0;
  }
  return count;
}

Words BlockRecordAt(int block) {
  if (!IsValidBlock(block)) {
    services::Checkpoint(kBlockCheckpoint);
    block = 1;
  }
  return ListRecordAt(OffsetTables().blockRecords, block, kBlockTable);
}

Words BlockSecondRecordAt(int block) {
  if (!IsValidBlock(block)) {
    services::ShowErrorById(kDataErrorMessage);
    block = 1;
  }
  return BlockSecondRecordAtUnchecked(block);
}

// Does not check the number: one beyond the offset table yields the start of the table, without a
// message.
Words BlockSecondRecordAtUnchecked(int block) {
  return ListRecordAt(OffsetTables().blockSeconds, block, kBlockSecondTable);
}

// Walks from the first record and does not use the offset table. The result is the header word of
// the unit, or the closing end word when the list is shorter than the unit count says.
Words FindUnitEntryList(int unit) {
  std::uint8_t* base = TableData(kUnitTable);
  if (!IsValidUnit(unit)) return base;
  const std::uint8_t* end = base + TableCapacity(kUnitTable);
  const std::uint8_t* at = base;
  for (int u = 1; u < unit && BoundedWord(at, end) != kEndWord; ++u) at = SkipEntries(at + kWordBytes, end);
  // Turns the read-only position back into a writable address without a cast.
  return base + (at - base);
}

int CheckUnitInvalid(int unit) {
  const int invalid = IsUnitInvalid(unit);
  if (invalid != 0) services::ShowErrorById(kInvalidUnitMessage);
  return invalid;
}

int GetUnitPlacementWord(int unit) {
  if (!IsValidUnit(unit)) return kNotPlaced;
  return PlacementOfHeader(WordAt(UnitEntryListAt(unit), 0));
}

int CellOfPlacementWord(int placement) {
  // The low 11 bits alone decide whether a unit is placed. Otherwise cells are numbered day by
  // day: with 6 periods a day, day 2 and period 3 give 2 * 6 + 3 = 15.
  if ((placement & 0x7FF) == kNotPlaced) return kNotPlaced;
  return DayOfPlacement(placement) * PeriodsPerDay() + PeriodOfPlacement(placement);
}

int CountUnitEntries(int unit) { return IsValidUnit(unit) ? CountEntries(EntriesOfUnitOrBlock(unit, 6)) : 0; }

int CountBlockEntries(int block) {
  // A first word of 0xFFFF is the end of the block list, not a header, so there are no entries to
  // read after it.
  if (!IsValidBlock(block) || WordAt(BlockRecordAt(block), 0) == kEndWord) return 0;
  return CountEntries(EntriesOfUnitOrBlock(block, 4));
}

int CountUnitEntriesWithoutTeacher() {
  int count = 0;
  for (int u = 1; u <= UnitCount(); ++u) {
    if (IsUnitInvalid(u)) continue;
    ConstWords e = EntriesOfUnitOrBlock(u, 6);
    const std::uint8_t* end = ListTableEnd(e);
    for (; BoundedWord(e, end) != kEndWord; e = SkipEntry(e, end)) {
      if (CanRead(e, end, kEntryFixedWords) && EntryTeacher(e) == 0) ++count;
    }
  }
  return count;
}

int UnitEntriesDiffer(int unitA, int unitB) {
  const auto& table = OffsetTables().unitEntries;
  // The length is the distance to the next offset, which for the last unit is the extra end slot.
  // It is -1 when there is no such unit.
  auto lengthOf = [&](int u) {
    if (!IsValidUnit(u) || static_cast<std::size_t>(u) + 1 >= table.size()) return -1;
    return table[u + 1] - table[u];
  };
  const int length = lengthOf(unitA);
  // Two missing units count as different. This test must come before the addresses are fetched,
  // since UnitEntryListAt would put unit 1 in place of a bad number.
  if (length < kWordBytes || length != lengthOf(unitB)) return 1;
  ConstWords a = UnitEntryListAt(unitA);
  ConstWords b = UnitEntryListAt(unitB);
  const std::uint8_t* end = ListTableEnd(a);
  if (!CanRead(a, end, length / kWordBytes) || !CanRead(b, end, length / kWordBytes)) return 1;
  // The comparison starts after the header word, so units that differ only there count as equal,
  // while the same entries in another order do not.
  return std::equal(a + kWordBytes, a + length, b + kWordBytes) ? 0 : 1;
}

// Looks for a group only, not for a teacher, subject or room.
int UnitHasElement(int unit, int group) {
  if (!IsValidUnit(unit)) return 0;
  ConstWords e = EntriesOfUnitOrBlock(unit, 6);
  const std::uint8_t* end = ListTableEnd(e);
  while (BoundedWord(e, end) != kEndWord) {
    if (!CanRead(e, end, kEntryFixedWords)) break;
    for (ConstWords g = EntryGroups(e); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
      if (services::ReadU16(g) == group) return 1;
    }
    e = SkipEntry(e, end);
  }
  return 0;
}

int GetBlockSecondRecordCount(int block) {
  if (!IsValidBlock(block)) return 0;
  return WordAt(BlockSecondRecordAtUnchecked(block), 0) & 0xFF;
}

// Gives the same count as GetBlockSecondRecordCount but adds up the record lengths instead of
// using the offsets; low byte 2 means 3 words, 6 bytes.
int GetBlockSecondRecordCountByWalk(int block) {
  if (!IsValidBlock(block)) return 0;
  const std::uint8_t* base = TableData(kBlockSecondTable);
  const int capacity = TableCapacity(kBlockSecondTable);
  int position = 0;
  for (int b = 1; b < block; ++b) {
    if (position + kWordBytes > capacity) return 0;
    position += kWordBytes * ((base[position] & 0xFF) + 1);
  }
  return position + kWordBytes <= capacity ? base[position] : 0;
}

int BlockSecondRecordContains(int block, int other) {
  if (!IsValidBlock(block) || !IsValidBlock(other)) return 0;
  ConstWords record = BlockSecondRecordAtUnchecked(block);
  const std::uint8_t* end = ListTableEnd(record);
  const int n = WordAt(record, 0) & 0xFF;
  for (int i = 1; i <= n && CanRead(record, end, i + 1); ++i) {
    if (WordAt(record, i) == other) return 1;
  }
  return 0;
}

// Returns the address of the group list, not of the entry. An entry without groups is its fixed
// words and one end word, hence the step. If no later entry has groups, the result is the end word
// of the last empty list, which reads as an empty list.
Words FirstEntryWithGroups(Words entry) {
  const std::uint8_t* end = ListTableEnd(entry);
  Words e = entry;
  while (BoundedWord(e, end) != kEndWord && CanRead(e, end, kEntryFixedWords + 1)) {
    if (WordAt(e, kEntryFixedWords) != kEndWord) return e + kWordBytes * kEntryFixedWords;
    e += kWordBytes * (kEntryFixedWords + 1);
  }
  return e == entry ? e : e - kWordBytes;
}

int FirstApplyingGroup(ConstWords entry) {
  const int word = BoundedWord(FirstEntryWithGroups(const_cast<Words>(entry)), ListTableEnd(entry));
  return word == kEndWord ? -1 : word;
}

int ListContainsWord(int word, ConstWords entry) {
  const std::uint8_t* end = ListTableEnd(entry);
  for (ConstWords g = FirstEntryWithGroups(const_cast<Words>(entry)); BoundedWord(g, end) != kEndWord;
       g += kWordBytes) {
    if (services::ReadU16(g) == word) return 1;
  }
  return 0;
}

// Unlike FirstEntryWithGroups, this goes on through the following entries until it meets a group
// that is not fictitious. The out parameter gets the first group seen, fictitious or not. When
// none qualifies, the result is normally the end word of the last group list, so the word has to
// be tested before it is used as a group.
Words FindFirstIncludedGroup(Words entry, Words* firstGroup) {
  const std::uint8_t* end = ListTableEnd(entry);
  Words e = entry;
  Words first = nullptr;
  while (BoundedWord(e, end) != kEndWord && CanRead(e, end, kEntryFixedWords)) {
    Words g = e + kWordBytes * kEntryFixedWords;
    for (; BoundedWord(g, end) != kEndWord; g += kWordBytes) {
      if (first == nullptr) first = g;
      if (!IsFictitiousGroup(services::ReadU16(g))) {
        *firstGroup = first;
        return g;
      }
    }
    e = CanRead(g, end, 1) ? g + kWordBytes : g;
  }
  Words last = e == entry ? e : e - kWordBytes;
  *firstGroup = first != nullptr ? first : last;
  return last;
}

// Returns kEndWord when there is none, not the -1 of FirstApplyingGroup.
int FindFirstOrdinaryGroup(ConstWords entry) {
  const std::uint8_t* end = ListTableEnd(entry);
  for (ConstWords e = entry; BoundedWord(e, end) != kEndWord; e = SkipEntry(e, end)) {
    if (!CanRead(e, end, kEntryFixedWords)) break;
    for (ConstWords g = EntryGroups(e); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
      const int group = services::ReadU16(g);
      if (!IsFictitiousGroup(group) && !IsMultipleGroupRecord(group)) return group;
    }
  }
  return kEndWord;
}

namespace {

int& UnitIndexFault() {
  static int rebuildsBefore = -1;
  return rebuildsBefore;
}

}  // namespace

void InjectUnitIndexFault(int rebuildsBefore) { UnitIndexFault() = rebuildsBefore; }

const std::int32_t* RebuildUnitIndex() {
  // The count drops after the test: set to 2, two rebuilds work, the third fails and leaves -1,
  // which disarms it. The failure returns before the offsets are touched, so the old index stays.
  if (UnitIndexFault() >= 0 && UnitIndexFault()-- == 0) {
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  // Taken straight from the model: OffsetTables would call this function again while the index is
  // empty.
  ListOffsetTables& t = Model().offsets;
  return BuildListOffsets(kUnitTable, UnitCount(), t.unitEntries, kUnitRelationTable, t.unitRelations, 2);
}

const std::int32_t* BuildBlockOffsets() {
  ListOffsetTables& t = Model().offsets;
  return BuildListOffsets(kBlockTable, BlockCount(), t.blockRecords, kBlockSecondTable, t.blockSeconds, 1);
}

void UpdateEntryFlagBits(int kind) {
  // The kind must be 4 or 6. For another value this line would count units while
  // EntriesOfUnitOrBlock reads blocks.
  const int count = kind == 4 ? BlockCount() : UnitCount();
  for (int n = 1; n <= count; ++n) {
    Words e = EntriesOfUnitOrBlock(n, kind);
    const std::uint8_t* end = ListTableEnd(e);
    while (BoundedWord(e, end) != kEndWord && CanRead(e, end, kEntryFixedWords)) {
      const int teacher = EntryTeacher(e);
      const int tutorGroup = TeacherTutorGroup(TeacherRecord(teacher));
      bool tutorClass = false;
      // Uses the list that applies to the entry, so an entry without groups of its own is judged
      // by those it shares.
      for (ConstWords g = FirstEntryWithGroups(e); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
        const int group = services::ReadU16(g);
        if (group == tutorGroup || CoTutorSlotOf(teacher, group) >= 0) tutorClass = true;
      }
      if (!tutorClass) tutorClass = SubjectTutorClassFlag(SubjectRecord(EntrySubject(e)));
      // The bit is cleared first so that an entry which no longer qualifies loses it; the other
      // bits of the word stay.
      const int w1 = WordAt(e, 1) & ~kEntryTutorClass;
      SetWordAt(e, 1, tutorClass ? (w1 | kEntryTutorClass) : w1);
      e = NextEntry(e);
    }
  }
}

}  // namespace model

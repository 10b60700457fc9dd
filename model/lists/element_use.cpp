/*
 * Collects, for one kind of element, bits that tell which tables name each element.
 * ElementUseBitsOfKind makes a zeroed vector with one int per element and hands it, wrapped with
 * the kind, to one marking pass after another. Each pass ORs bits in and clears none, so the order
 * of the passes does not matter. The walks stop at the end of a table as well as at its end mark
 * or count. The walk over the distribution pairs also serves the two queries that list and count
 * them.
 */
#include "model/lists/element_use.h"
#include "model/lists/teacher_class_additions.h"

#include <algorithm>
#include <span>

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/list_words.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"

namespace model {
namespace {

// Holds a reference, so the vector must outlive it, and Mark can be const yet still write. Numbers
// outside the vector are dropped, which lets the passes hand over raw words without checking them
// first.
struct UseMarks {
  int kind;
  std::vector<int>& bits;
  void Mark(int element, int bit) const {
    if (element >= 0 && element < static_cast<int>(bits.size())) bits[element] |= bit;
  }
};

void MarkEntries(const UseMarks& use, int count, int listKind, int bit) {
  for (int n = 1; n <= count; ++n) {
    ConstWords e = EntriesOfUnitOrBlock(n, listKind);
    const std::uint8_t* end = ListTableEnd(e);
    // The end word closes the list; the second test makes sure the fixed words can be read before
    // a field is taken.
    while (BoundedWord(e, end) != kEndWord && CanRead(e, end, kEntryFixedWords)) {
      if (use.kind == kRooms) use.Mark(EntryRoom(e), bit);
      if (use.kind == kSubjects) use.Mark(EntrySubject(e), bit);
      if (use.kind == kTeachers) use.Mark(EntryTeacher(e), bit);
      for (ConstWords g = EntryGroups(e); use.kind == kGroups && BoundedWord(g, end) != kEndWord; g += kWordBytes) {
        use.Mark(services::ReadU16(g), bit);
      }
      e = SkipEntry(e, end);
    }
  }
}

// The teacher class lists: a teacher with a pair, and the subject of each pair.
void MarkClassLists(const UseMarks& use) {
  // The lists lie back to back and hold no teacher number: the count of lists passed is the
  // teacher. With words 5, 3, end, end, 7, 2, end, teacher 0 has subject 5, teacher 1 nothing and
  // teacher 2 subject 7.
  const std::span<const std::uint8_t> table(TableData(kTeacherClassListTable), TableCapacity(kTeacherClassListTable));
  std::size_t pos = 0;
  for (int teacher = 0; teacher < kTeacherClassListCount && pos + kWordBytes <= table.size(); ++teacher) {
    while (pos + 2 * kWordBytes <= table.size() && services::ReadU16(&table[pos]) != kEndWord) {
      if (use.kind == kTeachers) use.Mark(teacher, kUsedInClassLists);
      if (use.kind == kSubjects) use.Mark(services::ReadU16(&table[pos]), kUsedInClassLists);
      pos += 2 * kWordBytes;
    }
    pos += kWordBytes;
  }
}

// The substitution word pairs: the subject in bits 0-11 of the first word.
void MarkSubstitutionSubjects(const UseMarks& use) {
  const int words = services::ReadI32(Model().substitutionHeader.data() + kSubstitutionWordCountOffset);
  const std::uint8_t* data = TableData(kSubstitutionWordTable);
  // A negative count is taken as 0 and a large one is cut to the table. A count of 6 words gives
  // 12 bytes, read as pairs at 0, 4 and 8.
  const int size = std::min(TableCapacity(kSubstitutionWordTable), 2 * std::max(words, 0));
  for (int pos = 0; pos + 2 * kWordBytes <= size; pos += 2 * kWordBytes) {
    use.Mark(services::ReadU16(data + pos) & 0xFFF, kUsedInSubstitutions);
  }
}

void MarkSubstitutions(const UseMarks& use) {
  if (use.kind == kSubjects) MarkSubstitutionSubjects(use);
  if (use.kind != kGroups && use.kind != kTeachers) return;
  const auto& header = Model().substitutionHeader;
  const int periods = services::ReadI32(header.data() + kSubstitutionPeriodsOffset);
  const int records = services::ReadI32(header.data() + kSubstitutionRecordCountOffset);
  if (periods <= 0 || records <= 0) return;
  const std::int64_t size = SubstitutionRecordSize(periods);
  const std::uint8_t* data = TableData(kSubstitutionRecordTable);
  for (std::int64_t r = 0; r < records && (r + 1) * size <= TableCapacity(kSubstitutionRecordTable); ++r) {
    const std::uint8_t* record = data + r * size;
    const int absent = services::ReadU16(record + 2 * kWordBytes);
    const bool groupAbsence = (absent >> 9) >= kGroupAbsenceFlags;
    // In a group absence the word names a group, so it must not be marked as a teacher; the
    // substitute words of such a record are not read either.
    if (groupAbsence) {
      if (use.kind == kGroups) use.Mark(absent & kElementBits, kUsedInSubstitutions);
      continue;
    }
    if (use.kind != kTeachers) continue;
    use.Mark(absent & kElementBits, kUsedInSubstitutions);
    for (int p = 0; p < periods; ++p) {
      use.Mark(services::ReadU16(record + kWordBytes * (kFirstSubstituteWord + p)) & kElementBits, kUsedInSubstitutions);
    }
  }
}

// Records of a note table: a length byte, then the record; a length at or
// below the end byte ends the table.
template <class Visit>
void ForEachTableNote(int slot, std::uint8_t endByte, Visit visit) {
  // The length byte counts itself, so lengths 6 and 4 put records at 0 and 6 and the next at 10. A
  // length above the end byte is at least 1, so the walk always advances.
  const std::uint8_t* data = TableData(slot);
  const int size = TableCapacity(slot);
  for (int pos = 0; pos < size && data[pos] > endByte; pos += data[pos]) {
    if (pos + data[pos] > size) return;
    visit(data + pos, data[pos]);
  }
}

void MarkNotes(const UseMarks& use) {
  ForEachTableNote(kTimetableNoteTable, kTimetableNoteEnd, [&](const std::uint8_t* note, int) {
    if ((note[1] & 3) == use.kind) use.Mark(services::ReadU16(note + 2), kUsedInTimetableNotes);
  });
}

// Every distribution pair: visit(teacher word, subject).
template <typename Visit>
void ForEachDistributionPair(Visit visit) {
  const std::uint8_t* pairs = TableData(kDistributionPairTable);
  const int size = TableCapacity(kDistributionPairTable);
  for (int pos = 0; pos + 2 * kWordBytes <= size && services::ReadU16(pairs + pos) != kEndWord; pos += 2 * kWordBytes) {
    visit(services::ReadU16(pairs + pos), services::ReadU16(pairs + pos + kWordBytes));
  }
}

void MarkDistribution(const UseMarks& use) {
  if (use.kind != kSubjects && use.kind != kTeachers) return;
  ForEachDistributionPair([&](int teacher, int subject) {
    if (use.kind == kTeachers) use.Mark(teacher & kElementBits, kUsedInDistribution);
    if (use.kind == kSubjects) use.Mark(subject, kUsedInDistribution);
  });
  ForEachTableNote(kDistributionNoteTable, kDistributionNoteEnd, [&](const std::uint8_t* note, int) {
    if (use.kind == kTeachers) use.Mark(services::ReadU16(note + 1) & kElementBits, kUsedInDistribution);
    // Subject words from 4096 up do not fit the 12 bits of a subject number and are not marked.
    const int subject = services::ReadU16(note + 3);
    if (use.kind == kSubjects && subject < 4096) use.Mark(subject, kUsedInDistribution);
  });
}

}  // namespace

std::vector<std::pair<int, int>> DistributionPairs() {
  std::vector<std::pair<int, int>> pairs;
  ForEachDistributionPair([&](int teacher, int subject) { pairs.emplace_back(teacher & kElementBits, subject); });
  return pairs;
}

// Counts pairs, not teachers: a pair stored twice counts twice.
int DistributionPairsOfSubject(int subject) {
  int count = 0;
  ForEachDistributionPair([&](int, int s) { count += s == subject ? 1 : 0; });
  return count;
}

std::vector<int> ElementUseBitsOfKind(int kind) {
  std::vector<int> bits(static_cast<std::size_t>(ElementCountOfKind(kind)), 0);
  const UseMarks use{kind, bits};
  // The bits add up over the passes: a subject named in a unit and in a distribution pair ends
  // with 4 | 32 = 36.
  MarkEntries(use, BlockCount(), 4, kUsedInBlocks);
  MarkClassLists(use);
  MarkEntries(use, UnitCount(), 6, kUsedInUnits);
  MarkSubstitutions(use);
  MarkNotes(use);
  MarkDistribution(use);
  return bits;
}

}  // namespace model

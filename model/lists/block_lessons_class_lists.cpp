// Helpers over the teacher class lists (slot 5) and the subject-teacher
// index (slot 8): lists of word pairs, each list ended by one 0xFFFF word,
// reached through the offset tables of the last build; walked from the
// slot's start when there are none.
#include "services/byte_fields.h"
#include "services/numbers.h"
#include "model/lists/block_lessons.h"
#include "model/lists/teacher_class_lists.h"
#include "model/records/model_state.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kSubjectTeacherLists = kSubjectTeacherListCount;
constexpr int kBadTeacherCheck = 1782;
constexpr int kBadSubjectCheck = 1794;
constexpr int kPairNotFoundCheck = 2211;
// Pairs are stepped over by two words, but the end of a list is a single word.
constexpr int kPairBytes = 4;

// An empty list handed out for numbers that have none.
Words EmptyList() {
  static std::uint8_t empty[2];
  // The end word is written again on each call because callers get a writable pointer to this
  // shared buffer.
  services::WriteU16(empty, kEndWord);
  return empty;
}

// Address of list `index` of a slot whose lists lie back to back; an empty
// list when the slot ends before it.
Words ListInSlot(int slot, int index) {
  std::uint8_t* data = TableData(slot);
  const int size = TableCapacity(slot);
  int pos = 0;
  // Reaching list 1 behind a list of two pairs skips 8 bytes of pairs and 2 of end word, giving
  // position 10. Only the first word of a pair is compared with the end word, so the second may
  // hold any value.
  for (int i = 0; i <= index; ++i) {
    if (pos + kWordBytes > size) return EmptyList();
    if (i == index) return data + pos;
    while (pos + kWordBytes <= size && services::ReadU16(data + pos) != kEndWord) pos += kPairBytes;
    pos += kWordBytes;
  }
  return EmptyList();
}

void ClearCounts(TeacherCounts& counts) { counts.fill(0); }

int StoreTotal(TeacherCounts& counts) {
  int total = 0;
  for (int t = 0; t < kTeacherClassListCount; ++t) total += counts[t];
  // The total goes in the slot after the last teacher, cut to 16 bits; the returned sum is not
  // cut.
  counts[kTeacherClassListCount] = static_cast<std::uint16_t>(total);
  return total;
}

}  // namespace

Words GetTeacherClassList(int teacher) {
  if (teacher < 0 || teacher >= kTeacherClassListCount) {
    services::Checkpoint(kBadTeacherCheck);
    return EmptyList();
  }
  const ClassTeacherTables& c = ClassTeachers();
  // The stored offsets are used only if they cover every list, were built for the table's present
  // address and end inside it. Otherwise the lists are walked from the start, which is slower but
  // needs no offsets.
  if (c.listOffsets.size() > static_cast<std::size_t>(kTeacherClassListCount) && c.listData == TableData(kTeacherClassListTable) &&
      c.listOffsets[kTeacherClassListCount] <= TableCapacity(kTeacherClassListTable)) {
    return TableData(kTeacherClassListTable) + c.listOffsets[teacher];
  }
  return ListInSlot(kTeacherClassListTable, teacher);
}

Words SubjectTeachersAt(int subject) {
  if (subject < 0 || subject >= kSubjectTeacherLists) {
    services::Checkpoint(kBadSubjectCheck);
    return EmptyList();
  }
  const ClassTeacherTables& c = ClassTeachers();
  // The null test keeps a missing index from matching a missing table.
  if (c.indexOffsets.size() > static_cast<std::size_t>(kSubjectTeacherLists) && c.indexData != nullptr &&
      c.indexData == TableData(kSubjectTeacherIndexTable) && c.indexOffsets[kSubjectTeacherLists] <= TableCapacity(kSubjectTeacherIndexTable)) {
    return TableData(kSubjectTeacherIndexTable) + c.indexOffsets[subject];
  }
  return ListInSlot(kSubjectTeacherIndexTable, subject);
}

int CountSubjectTeachersInBlocks(int subject, TeacherCounts& counts) {
  ClearCounts(counts);
  for (int b = 1; b <= BlockCount(); ++b) {
    for (ConstWords e = EntriesOfUnitOrBlock(b, 4); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      // Entries are counted, not blocks, and those without a teacher go to teacher 0.
      if (EntrySubject(e) == subject && EntryTeacher(e) < kTeacherClassListCount) ++counts[EntryTeacher(e)];
    }
  }
  return StoreTotal(counts);
}

int CountSubjectInTeacherLists(int subject, TeacherCounts& counts) {
  ClearCounts(counts);
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    for (ConstWords p = GetTeacherClassList(t); WordAt(p, 0) != kEndWord; p += kPairBytes) {
      // Here the first word of a pair is the subject; in the subject index it is the teacher.
      if (WordAt(p, 0) == subject) ++counts[t];
    }
  }
  return StoreTotal(counts);
}

int FindNextTeacherClassPair(int subject, int teacher, int anyUnfixed) {
  const int after = teacher & 0xFFF;
  for (ConstWords p = SubjectTeachersAt(subject); WordAt(p, 0) != kEndWord; p += kPairBytes) {
    const int block = WordAt(p, 1);
    // After teacher 3 in the pairs (3, 0), (5, 0x8002), (7, 4), anyUnfixed gives 7, since only bit
    // 15 rules a pair out. Without it the block word must be 0 and the result is 0.
    const bool free = anyUnfixed != 0 ? (block & 0x8000) == 0 : block == 0;
    // The first greater number in list order is returned, so stepping from 0 reaches every free
    // teacher only if the list ascends.
    if (WordAt(p, 0) > after && free) return WordAt(p, 0);
  }
  return 0;
}

void SetTeacherClassPairValue(int subject, int teacher, int oldBlock, int newBlock) {
  for (Words p = SubjectTeachersAt(subject); WordAt(p, 0) != kEndWord; p += kPairBytes) {
    // The block word must match in full, bit 15 included, and only the first such pair changes.
    if (WordAt(p, 0) == teacher && WordAt(p, 1) == oldBlock) {
      SetWordAt(p, 1, newBlock);
      return;
    }
  }
  services::Checkpoint(kPairNotFoundCheck);
}

}  // namespace model

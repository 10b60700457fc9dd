#include "model/lists/teacher_class_lists.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <new>

#include "model/checks/list_checks.h"
#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "model/relations/multiple_rooms_marking.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace model {
namespace {

constexpr int kClassPairBytes = 4;
constexpr int kListRoomBytes = 1024;      // the 510 terminators and spare
constexpr int kIndexRoomBytes = 8192;     // the 4,092 terminators and spare
constexpr int kListOffsetEntries = 512;   // 511 used
constexpr int kIndexOffsetEntries = 4096;  // 4,093 used
constexpr int kNoSubjectsMessage = 192;   // "No hay asignaturas"
constexpr int kNoUnassignedPairCheck = 1647;
constexpr int kChosenPairMissingCheck = 1656;
constexpr int kBadTeacherWordCheck = 1707;
constexpr int kIndexOverflowCheck = 1795;
constexpr int kTeacherNumberBits = 0xFFF;
constexpr int kEntryTeacherMarks = 0x3000;  // teacher word bits 12-13: v and z
constexpr int kEntrySubjectMarks = 0xE000;  // subject word bits 13-15: p, T and P

int Teachers() { return std::min(ElementCountOfKind(kTeachers), kTeacherClassListCount); }
int SubjectsInData() { return std::min(ElementCountOfKind(kSubjects), kSubjectTeacherListCount); }

bool OffsetsValid() {
  const ClassTeacherTables& c = ClassTeachers();
  return c.listOffsets.size() == kListOffsetEntries && c.listData == TableData(kTeacherClassListTable) &&
         c.listOffsets[kTeacherClassListCount] <= TableCapacity(kTeacherClassListTable);
}

// The offsets of slot 5, walked now when no build left them.
bool EnsureOffsets() { return OffsetsValid() || ComputeTeacherClassListOffsets() != 0; }

std::uint8_t* ListStart(int teacher) { return TableData(kTeacherClassListTable) + ClassTeachers().listOffsets[teacher]; }
int ListEnd() { return ClassTeachers().listOffsets[kTeacherClassListCount]; }

// The first pair of the subject whose class word is 0 in the teacher's list.
Words FindUnassignedPair(int teacher, int subject) {
  for (Words p = ListStart(teacher); WordAt(p, 0) != kEndWord; p += kClassPairBytes) {
    if (WordAt(p, 0) == subject && WordAt(p, 1) == kUnassignedClass) return p;
  }
  return nullptr;
}

// Moves the data after `at` by `delta` bytes and the later offsets with it.
void ShiftTail(int teacher, std::uint8_t* at, int delta) {
  std::uint8_t* data = TableData(kTeacherClassListTable);
  const int from = static_cast<int>(at - data);
  const int end = ListEnd();
  if (delta > 0) {
    std::memmove(at + delta, at, static_cast<std::size_t>(end - from));
  } else {
    std::memmove(at, at - delta, static_cast<std::size_t>(end - from + delta));
  }
  std::vector<std::int32_t>& offsets = ClassTeachers().listOffsets;
  for (int t = teacher + 1; t <= kTeacherClassListCount; ++t) offsets[t] += delta;
}

void RemovePairAt(int teacher, Words pair) {
  ShiftTail(teacher, pair, -kClassPairBytes);
  MarkDataModified();
}

// Per subject, the teachers of its block entries (teacher 0 included).
std::vector<std::vector<std::uint16_t>> BlockTeachersBySubject() {
  std::vector<std::vector<std::uint16_t>> bySubject(static_cast<std::size_t>(kSubjectTeacherListCount));
  for (int b = 1; b <= BlockCount(); ++b) {
    for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      const int subject = EntrySubject(e);
      if (subject < kSubjectTeacherListCount && EntryTeacher(e) < kTeacherClassListCount) {
        bySubject[subject].push_back(static_cast<std::uint16_t>(EntryTeacher(e)));
      }
    }
  }
  return bySubject;
}

// Each teacher's pairs as flat (subject, class word) words.
using ClassWords = std::vector<std::vector<std::uint16_t>>;

// The kept part of the stored lists: the unassigned pairs of the teachers
// of the data, read within the slot whatever it holds. The blocks' classes
// are made again from the blocks; an entry that gave the teacher a class of
// the subject since the lists were made (more entries than tied pairs) took
// one of its unassigned classes of that subject.
ClassWords KeptUnassignedPairs() {
  const std::vector<std::vector<std::uint16_t>> blockTeachers = BlockTeachersBySubject();
  ClassWords kept(static_cast<std::size_t>(kTeacherClassListCount));
  const std::uint8_t* data = TableData(kTeacherClassListTable);
  const int size = TableCapacity(kTeacherClassListTable);
  int pos = 0;
  for (int t = 0; t < kTeacherClassListCount && pos + kWordBytes <= size; ++t) {
    std::map<int, int> tied;
    std::map<int, int> unassigned;
    for (; pos + kClassPairBytes <= size && WordAt(data + pos, 0) != kEndWord; pos += kClassPairBytes) {
      if (t >= 1 && t < Teachers() && WordAt(data + pos, 0) < kSubjectTeacherListCount) {
        ++(WordAt(data + pos, 1) == kUnassignedClass ? unassigned : tied)[WordAt(data + pos, 0)];
      }
    }
    pos += kWordBytes;
    for (const auto& [subject, count] : unassigned) {
      const std::vector<std::uint16_t>& teachers = blockTeachers[static_cast<std::size_t>(subject)];
      const int newClasses = static_cast<int>(std::count(teachers.begin(), teachers.end(), t)) - tied[subject];
      for (int k = std::max(newClasses, 0); k < count; ++k) {
        kept[t].insert(kept[t].end(), {static_cast<std::uint16_t>(subject), kUnassignedClass});
      }
    }
  }
  return kept;
}

// The lists as they stand, from the offset table.
ClassWords CurrentPairs() {
  ClassWords lists(static_cast<std::size_t>(kTeacherClassListCount));
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    for (ConstWords p = ListStart(t); WordAt(p, 0) != kEndWord; p += kClassPairBytes) {
      lists[t].insert(lists[t].end(), {static_cast<std::uint16_t>(WordAt(p, 0)), static_cast<std::uint16_t>(WordAt(p, 1))});
    }
  }
  return lists;
}

// Writes the lists back to back from the start of slot 5, which holds them;
// the rest of the slot is zeroed.
void WriteLists(const ClassWords& lists) {
  std::uint8_t* data = TableData(kTeacherClassListTable);
  std::memset(data, 0, static_cast<std::size_t>(TableCapacity(kTeacherClassListTable)));
  int word = 0;
  for (const std::vector<std::uint16_t>& pairs : lists) {
    for (std::uint16_t w : pairs) SetWordAt(data, word++, w);
    SetWordAt(data, word++, kEndWord);
  }
}

int PairCount(const ClassWords& lists) {
  std::size_t words = 0;
  for (const std::vector<std::uint16_t>& pairs : lists) words += pairs.size();
  return static_cast<int>(words / 2);
}

int CountAllBlockEntries() {
  int entries = 0;
  for (int b = 1; b <= BlockCount(); ++b) entries += CountBlockEntries(b);
  return entries;
}

template <class T>
bool Allocate(std::vector<T>& table, int entries) {
  try {
    table.assign(static_cast<std::size_t>(entries), T{});
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return false;
  }
  return true;
}

// Step 5 of the build: room for the lists and every derived table.
bool AllocateTables(int pairs) {
  ClassTeacherTables& c = ClassTeachers();
  if (GrowTable(kTeacherClassListTable, kListRoomBytes + kClassPairBytes * pairs, 0) == nullptr) return false;
  if (AllocateTable(kSubjectTeacherIndexTable, kIndexRoomBytes + kClassPairBytes * pairs) == nullptr) return false;
  c.indexData = nullptr;
  return Allocate(c.listOffsets, kListOffsetEntries) && Allocate(c.indexOffsets, kIndexOffsetEntries) &&
         Allocate(c.subjectCounts, kSubjectTeacherListCount) && Allocate(c.blockEntryTotals, kSubjectTeacherListCount + 1);
}

// The teacher word of a block entry as its class: bit 15 when the entry
// carries a fix mark or the subject has no lesson within the block's.
int ClassTeacherWord(ConstWords entry, int sessions) {
  const bool marked = (WordAt(entry, 1) & kEntrySubjectMarks) != 0 || (WordAt(entry, 2) & kEntryTeacherMarks) != 0 ||
                      FormatSessionMask(SubjectRecord(EntrySubject(entry)), sessions) == 0;
  return EntryTeacher(entry) | (marked ? kMarkedClass : 0);
}

// A class of the block for the teacher: after its classes of lower or equal
// subjects tied to blocks, before its unassigned classes of the subject.
void AddClass(std::vector<std::uint16_t>& pairs, int subject, int classWord) {
  std::size_t at = 0;
  while (at < pairs.size() && (pairs[at] < subject || (pairs[at] == subject && pairs[at + 1] != kUnassignedClass))) at += 2;
  pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(at), {static_cast<std::uint16_t>(subject), static_cast<std::uint16_t>(classWord)});
}

// Step 9 of the build: every block entry with a teacher becomes a class.
// The lists are worked on teacher by teacher and written back once, so the
// build moves the data once and not at each class.
void AddBlockClasses() {
  std::vector<std::uint16_t>& totals = ClassTeachers().blockEntryTotals;
  std::fill(totals.begin(), totals.end(), 0);
  ClassWords lists = CurrentPairs();
  for (int b = 1; b <= BlockCount(); ++b) {
    const int sessions = GetBlockSessionCount(b);
    for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      const int subject = EntrySubject(e);
      if (subject < kSubjectTeacherListCount) ++totals[subject];
      const int teacher = EntryTeacher(e);
      if (teacher == 0) continue;
      if (teacher >= Teachers()) {
        services::Checkpoint(kBadTeacherWordCheck);
        continue;
      }
      const int teacherWord = ClassTeacherWord(e, sessions);
      AddClass(lists[teacher], subject, (b & kBlockNumberBits) | (teacherWord & kMarkedClass));
    }
  }
  WriteLists(lists);
}

// Per subject, the teachers of its pairs in the lists.
std::vector<std::vector<std::uint16_t>> ListTeachersBySubject() {
  std::vector<std::vector<std::uint16_t>> bySubject(static_cast<std::size_t>(kSubjectTeacherListCount));
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    for (ConstWords p = ListStart(t); WordAt(p, 0) != kEndWord; p += kClassPairBytes) {
      if (WordAt(p, 0) < kSubjectTeacherListCount) bySubject[WordAt(p, 0)].push_back(static_cast<std::uint16_t>(t));
    }
  }
  return bySubject;
}

void RemoveAllPairsOfSubject(int subject, int& result) {
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    Words p = ListStart(t);
    while (WordAt(p, 0) != kEndWord) {
      if (WordAt(p, 0) == subject) {
        RemovePairAt(t, p);
        result |= kReconcileRemoved;
      } else {
        p += kClassPairBytes;
      }
    }
  }
}

// Fills the work table of one subject; the sum of the larger numbers of
// each teacher of the data, flagging those whose lists hold more.
int CountSubject(const std::vector<std::uint16_t>& blockTeachers, const std::vector<std::uint16_t>& listTeachers,
                 ReconcileCounts& work) {
  work.fill(0);
  // The lists hold the unassigned classes; the rebuild gives every teacher
  // of an entry its class of the block besides them.
  for (std::uint16_t t : blockTeachers) {
    ++work[t];
    if (t != 0) ++work[kReconcileListBase + t];
  }
  for (std::uint16_t t : listTeachers) ++work[kReconcileListBase + t];
  work[kReconcileBlockTotal] = static_cast<std::uint16_t>(blockTeachers.size());
  work[kReconcileListTotal] = static_cast<std::uint16_t>(blockTeachers.size() - work[0] + listTeachers.size());
  std::uint8_t* flags = ElementMarkArray();
  std::fill_n(flags, kTeacherClassListCount, 0);
  int sum = 0;
  for (int t = 1; t < Teachers(); ++t) {
    const int blocks = work[t];
    const int lists = work[kReconcileListBase + t];
    sum += std::max(blocks, lists);
    if (lists > blocks) flags[t] = 1;
  }
  work[kReconcileSurplus] = static_cast<std::uint16_t>(std::max(sum - work[kReconcileBlockTotal], 0));
  return sum;
}

// The automatic choice: the first teachers with more classes in their lists
// than in the blocks lose unassigned ones until the blocks can take the rest.
int TrimAutomatically(int subject, ReconcileCounts& work, int sum, int& result) {
  const int wanted = work[kReconcileBlockTotal];
  for (int t = 0; t < kTeacherClassListCount && sum > wanted; ++t) {
    while (sum > wanted && work[kReconcileListBase + t] > work[t]) {
      Words p = FindUnassignedPair(t, subject);
      if (p == nullptr) {
        services::Checkpoint(kNoUnassignedPairCheck);
        break;
      }
      RemovePairAt(t, p);
      result |= kReconcileRemoved;
      --work[kReconcileListBase + t];
      if (t >= 1 && t < Teachers()) --sum;  // the sum counts the teachers of the data
    }
  }
  return sum;
}

// One subject until the blocks can take its classes; false when cancelled.
bool ReconcileSubject(int subject, const std::vector<std::uint16_t>& blockTeachers, std::vector<std::uint16_t> listTeachers,
                      ReconcileCounts& work, const ReconcileChooser& chooser, bool& automatic, int& result) {
  for (;;) {
    int sum = CountSubject(blockTeachers, listTeachers, work);
    const int wanted = work[kReconcileBlockTotal];
    if (sum <= wanted) {
      ClassTeachers().subjectCounts[subject] = static_cast<std::uint16_t>(sum);
      return true;
    }
    int choice = kReconcileAutomatic;
    if (!automatic && chooser) {
      choice = chooser(subject, work);
      if (choice == kReconcileCancelled) return false;
      result |= kReconcileChosen;
      automatic = choice == kReconcileAutomatic;
    }
    if (choice == kReconcileAutomatic) {
      sum = TrimAutomatically(subject, work, sum, result);
      if (sum > wanted) {
        // Nothing more can go: the lists keep what the blocks cannot take.
        ClassTeachers().subjectCounts[subject] = static_cast<std::uint16_t>(sum);
        return true;
      }
    } else if (choice >= 0 && choice < kTeacherClassListCount && FindUnassignedPair(choice, subject) != nullptr) {
      RemovePairAt(choice, FindUnassignedPair(choice, subject));
      result |= kReconcileRemoved;
    } else {
      services::Checkpoint(kChosenPairMissingCheck);
      automatic = true;
    }
    listTeachers.clear();
    for (int t = 0; t < kTeacherClassListCount; ++t) {
      for (ConstWords p = ListStart(t); WordAt(p, 0) != kEndWord; p += kClassPairBytes) {
        if (WordAt(p, 0) == subject) listTeachers.push_back(static_cast<std::uint16_t>(t));
      }
    }
  }
}

// The subject's sort key of a class list.
int ClassSortKey(ConstWords pair, int byDisplayPosition) {
  const int subject = WordAt(pair, 0);
  return byDisplayPosition != 0 ? OrderPositionOf(kSubjects, subject) : subject;
}

void SwapPairs(Words a, Words b) {
  std::uint8_t held[kClassPairBytes];
  std::memcpy(held, a, kClassPairBytes);
  std::memcpy(a, b, kClassPairBytes);
  std::memcpy(b, held, kClassPairBytes);
}

void LayOutIndex() {
  ClassTeacherTables& c = ClassTeachers();
  std::uint8_t* data = TableData(kSubjectTeacherIndexTable);
  int offset = 0;
  c.longestSubjectList = 0;
  for (int s = 0; s < kSubjectTeacherListCount; ++s) {
    c.indexOffsets[s] = offset;
    offset += kClassPairBytes * c.subjectCounts[s];
    SetWordAt(data + offset, 0, kEndWord);
    offset += kWordBytes;
    c.longestSubjectList = std::max<int>(c.longestSubjectList, c.subjectCounts[s]);
  }
  c.indexOffsets[kSubjectTeacherListCount] = offset;
}

}  // namespace

ClassTeacherTables& ClassTeachers() { return Model().classTeachers; }

int ComputeTeacherClassListOffsets() {
  ClassTeacherTables& c = ClassTeachers();
  if (c.listOffsets.size() != kListOffsetEntries && !Allocate(c.listOffsets, kListOffsetEntries)) return 0;
  const std::uint8_t* data = TableData(kTeacherClassListTable);
  const int size = TableCapacity(kTeacherClassListTable);
  int pos = 0;
  c.longestTeacherList = 0;
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    c.listOffsets[t] = pos;
    int pairs = 0;
    while (pos + kWordBytes <= size && WordAt(data + pos, 0) != kEndWord) {
      if (pos + kClassPairBytes + kWordBytes > size) break;
      pos += kClassPairBytes;
      ++pairs;
    }
    if (pos + kWordBytes > size || WordAt(data + pos, 0) != kEndWord) {
      c.listData = nullptr;  // slot 5 ends inside a list: no offsets
      return 0;
    }
    pos += kWordBytes;
    c.longestTeacherList = std::max(c.longestTeacherList, pairs);
  }
  c.listOffsets[kTeacherClassListCount] = pos;
  c.listData = data;
  return 1;
}

int FillTeacherClassPair(int teacherWord, int subject, int block) {
  const int teacher = teacherWord & kTeacherNumberBits;
  if (teacher >= Teachers() || !EnsureOffsets()) {
    services::Checkpoint(kBadTeacherWordCheck);
    return 0;
  }
  const Words p = FindUnassignedPair(teacher, subject);
  if (p == nullptr) return 0;
  SetWordAt(p, 1, (block & kBlockNumberBits) | (teacherWord & kMarkedClass));
  MarkDataModified();
  return 1;
}

int InsertTeacherClassPair(int teacherWord, int subject, int block) {
  const int teacher = teacherWord & kTeacherNumberBits;
  if (teacher >= Teachers() || !EnsureOffsets()) {
    services::Checkpoint(kBadTeacherWordCheck);
    return 0;
  }
  // The build reserves the room; a caller outside it may need more.
  if (ListEnd() + kClassPairBytes > TableCapacity(kTeacherClassListTable)) {
    if (GrowTable(kTeacherClassListTable, ListEnd() + kClassPairBytes, 0) == nullptr) return 0;
    ClassTeachers().listData = TableData(kTeacherClassListTable);
  }
  Words p = ListStart(teacher);
  while (WordAt(p, 0) != kEndWord && WordAt(p, 0) <= subject) p += kClassPairBytes;
  ShiftTail(teacher, p, kClassPairBytes);
  SetWordAt(p, 0, subject);
  SetWordAt(p, 1, (block & kBlockNumberBits) | (teacherWord & kMarkedClass));
  MarkDataModified();
  return 1;
}

int RemoveUnassignedClassPair(int teacher, int subject) {
  if (teacher < 0 || teacher >= kTeacherClassListCount || !EnsureOffsets()) return 0;
  const Words p = FindUnassignedPair(teacher, subject);
  if (p == nullptr) return 0;
  RemovePairAt(teacher, p);
  return 1;
}

int ReconcileTeacherClassLists(const ReconcileChooser& chooser) {
  if (!EnsureOffsets()) return 0;
  ClassTeacherTables& c = ClassTeachers();
  if (c.subjectCounts.size() != kSubjectTeacherListCount && !Allocate(c.subjectCounts, kSubjectTeacherListCount)) return 0;
  std::fill(c.subjectCounts.begin(), c.subjectCounts.end(), 0);
  ReconcileCounts work{};
  int result = 0;
  bool automatic = false;
  const std::vector<std::vector<std::uint16_t>> blockTeachers = BlockTeachersBySubject();
  const std::vector<std::vector<std::uint16_t>> listTeachers = ListTeachersBySubject();
  for (int s = 0; s < kSubjectTeacherListCount; ++s) {
    if (s >= SubjectsInData()) {
      if (!listTeachers[s].empty()) RemoveAllPairsOfSubject(s, result);
      continue;
    }
    if (blockTeachers[s].empty() && listTeachers[s].empty()) continue;
    if (!ReconcileSubject(s, blockTeachers[s], listTeachers[s], work, chooser, automatic, result)) return 0;
  }
  return result | kReconcileDone;
}

int BuildTeacherClassLists(const ReconcileChooser& chooser) {
  if (ElementCountOfKind(kSubjects) <= 0) {
    services::ShowErrorById(kNoSubjectsMessage);
    return 0;
  }
  if (Model().offsets.blockRecords.size() < static_cast<std::size_t>(BlockCount() + 2) && BuildBlockOffsets() == nullptr) return 0;
  UpdateEntryFlagBits(kBlockTable);
  if (CheckBlockRecords(0) != 0) return 0;
  const ClassWords kept = KeptUnassignedPairs();
  if (!AllocateTables(CountAllBlockEntries() + PairCount(kept))) return 0;
  WriteLists(kept);
  const int savedFlags = Model().modifiedFlags;
  int reconciled = 0;
  if (ComputeTeacherClassListOffsets() != 0) reconciled = ReconcileTeacherClassLists(chooser);
  if ((reconciled & kReconcileDone) != 0) {
    AddBlockClasses();
    ComputeTeacherClassListOffsets();
  }
  // Rebuilding by itself changes no data; only classes the reconciliation
  // took out of the stored lists do.
  if ((reconciled & (kReconcileChosen | kReconcileRemoved)) == 0) Model().modifiedFlags = savedFlags;
  return (reconciled & kReconcileDone) != 0 ? 1 : 0;
}

const std::int32_t* BuildSubjectTeacherIndex(int displayOrder) {
  ClassTeacherTables& c = ClassTeachers();
  if (c.indexOffsets.size() != kIndexOffsetEntries || c.subjectCounts.size() != kSubjectTeacherListCount || !EnsureOffsets()) {
    return nullptr;
  }
  const int needed = kIndexRoomBytes + ListEnd();
  if (TableCapacity(kSubjectTeacherIndexTable) < needed && GrowTable(kSubjectTeacherIndexTable, needed, 0) == nullptr) return nullptr;
  LayOutIndex();
  std::uint8_t* data = TableData(kSubjectTeacherIndexTable);
  std::vector<std::int32_t> next(c.indexOffsets.begin(), c.indexOffsets.begin() + kSubjectTeacherListCount);
  const int teachers = Teachers();
  for (int i = 0; i < teachers; ++i) {
    const int t = displayOrder != 0 ? ElementAtOrderPosition(kTeachers, i) : i;
    if (t < 0 || t >= kTeacherClassListCount) continue;
    for (ConstWords p = ListStart(t); WordAt(p, 0) != kEndWord; p += kClassPairBytes) {
      const int s = WordAt(p, 0);
      if (s >= kSubjectTeacherListCount) continue;
      // A list holding more of a subject than its count would run into the
      // next subject's list: the class is left out.
      if (next[s] >= c.indexOffsets[s] + kClassPairBytes * c.subjectCounts[s]) {
        services::Checkpoint(kIndexOverflowCheck);
        continue;
      }
      SetWordAt(data + next[s], 0, t);
      SetWordAt(data + next[s], 1, WordAt(p, 1));
      next[s] += kClassPairBytes;
    }
  }
  c.indexData = data;
  return c.indexOffsets.data();
}

void SortTeacherClassList(int teacher, int byDisplayPosition) {
  if (teacher <= 0 || teacher >= Teachers() || !EnsureOffsets()) return;
  const Words first = ListStart(teacher);
  for (Words i = first; WordAt(i, 0) != kEndWord; i += kClassPairBytes) {
    for (Words j = i + kClassPairBytes; WordAt(j, 0) != kEndWord; j += kClassPairBytes) {
      if (ClassSortKey(j, byDisplayPosition) < ClassSortKey(i, byDisplayPosition)) SwapPairs(i, j);
    }
  }
}

void SortAllTeacherClassLists(int byDisplayPosition) {
  for (int t = 1; t < Teachers(); ++t) SortTeacherClassList(t, byDisplayPosition);
}

int RemainingClassesOfSubject(int subject) {
  const ClassTeacherTables& c = ClassTeachers();
  if (subject < 0 || subject >= kSubjectTeacherListCount || c.subjectCounts.empty() || c.blockEntryTotals.empty()) return 0;
  return c.blockEntryTotals[subject] - c.subjectCounts[subject];
}

int TotalRemainingClasses() {
  int total = 0;
  for (int s = 0; s < SubjectsInData(); ++s) total += RemainingClassesOfSubject(s);
  return total;
}

int CountSubjectTeachers(int subject, int* hasUnassigned) {
  int teachers = 0;
  int last = -1;
  int unassigned = 0;
  for (ConstWords p = SubjectTeachersAt(subject); WordAt(p, 0) != kEndWord; p += kClassPairBytes) {
    const int classWord = WordAt(p, 1);
    if ((classWord & kMarkedClass) != 0) continue;
    if (classWord == kUnassignedClass) unassigned = 1;
    if (WordAt(p, 0) != last) ++teachers;
    last = WordAt(p, 0);
  }
  if (hasUnassigned != nullptr) *hasUnassigned = unassigned;
  return teachers;
}

int CountBlocksWithSubject(int subject, int* largest, int onlyWithoutTeacher) {
  int blocks = 0;
  int most = 0;
  for (int b = 1; b <= BlockCount(); ++b) {
    int inBlock = 0;
    for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (EntrySubject(e) == subject && (onlyWithoutTeacher == 0 || EntryTeacher(e) == 0)) ++inBlock;
    }
    if (inBlock > 0) ++blocks;
    most = std::max(most, inBlock);
  }
  if (largest != nullptr) *largest = most;
  return blocks;
}

int CountSubjectPairsOfTeacher(int teacher, int subject) {
  int pairs = 0;
  for (ConstWords p = GetTeacherClassList(teacher); WordAt(p, 0) != kEndWord; p += kClassPairBytes) pairs += WordAt(p, 0) == subject;
  return pairs;
}

void ReleaseClassTeacherTables(int withBlockOffsets) {
  ClassTeachers() = ClassTeacherTables{};
  AllocateTable(kSubjectTeacherIndexTable, 0);
  if (withBlockOffsets != 0) {
    Model().offsets.blockRecords.clear();
    Model().offsets.blockSeconds.clear();
  }
}

}  // namespace model

// The distribution table: pair access, order, repair of older owner words
// and the hour counters that the distribution window and its prints show.
#include "model/lists/distribution_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_state.h"
#include "model/records/subject_format.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kStatedHoursOffset = 218;
constexpr int kByteCounterMax = 255;
// A department of at most 63 fills only bits 9-14, so a set bit 15 marks the older form.
// OwnerDepartment reads seven bits and yields 64 or more for such a word.
constexpr std::uint16_t kLegacyOwnerBit = 0x8000;

std::uint8_t* PairBytes() { return TableData(kDistributionPairTable); }
int& PairCountSlot() { return Model().distributionPairCount; }

int SubjectCount() { return ElementCount(kCountSubjects); }
int TeacherCount() { return ElementCount(kCountTeachers); }

bool ValidSubject(int subject) { return subject >= 0 && subject < SubjectCount(); }
bool ValidTeacher(int teacher) { return teacher >= 0 && teacher < TeacherCount(); }

// The three sort keys after the teacher: department (teacher 0 only),
// level and display position of the subject.
struct PairKey {
  // The defaulted comparison goes through the members in declaration order, so their order here is
  // the sort order of the table.
  int teacher;
  int department;
  int level;
  int position;
  auto operator<=>(const PairKey&) const = default;
};

// The department enters the key only without a teacher: owner 0x0200 gives teacher 0, department
// 1, while 0x0205 gives teacher 5, department 0. A teacher's pairs thus keep their place when
// their department changes.
PairKey KeyOf(std::uint16_t owner, int level, int position) {
  const int teacher = OwnerTeacher(owner);
  return {teacher, teacher == 0 ? OwnerDepartment(owner) : 0, level, position};
}

int SubjectLevelOf(int subject) { return ValidSubject(subject) ? GetSubjectLevel(subject) : 0; }

// The display position of every subject, for the keys of one sort or search.
std::vector<int> SubjectPositions() {
  const int subjects = SubjectCount();
  std::vector<int> positions(subjects, 0);
  for (int position = 0; position < subjects; ++position) {
    const int subject = ElementAtOrderPosition(kSubjects, position);
    if (ValidSubject(subject)) positions[subject] = position;
  }
  return positions;
}

PairKey KeyAt(std::span<const std::uint8_t> pairs, int i, const std::vector<int>& positions) {
  const std::uint16_t owner = services::ReadU16(pairs.data() + i * kDistributionPairBytes);
  const int subject = services::ReadU16(pairs.data() + i * kDistributionPairBytes + 2);
  // A subject number beyond the elements serves as its own position and so sorts behind the valid
  // subjects of the same owner and level. PairInsertPosition builds its key by the same rule, and
  // the two must agree.
  const int position = ValidSubject(subject) ? positions[subject] : subject;
  return KeyOf(owner, SubjectLevelOf(subject), position);
}

void CountSaturating(std::uint8_t& counter) {
  if (counter < kByteCounterMax) ++counter;
}

template <typename Accept>
int SumPairHours(Accept accept) {
  int sum = 0;
  for (int i = 0; i < DistributionPairCount(); ++i) {
    if (accept(PairOwner(i))) sum += PairHours(i);
  }
  return sum;
}

}  // namespace

void PrepareDistributionScratch(DistributionScratch& scratch) {
  const int subjects = SubjectCount();
  const int largest = std::max(subjects, TeacherCount());
  // LevelRowCounts indexes copies and unassigned by subject position, SubjectSpread by department,
  // so they must cover both ranges: 10 subjects and 20 teachers give 64 entries here, but 20 in
  // perElement.
  const int entries = std::max(largest, kDepartmentSlots);
  scratch.copies.assign(entries, 0);
  scratch.unassigned.assign(entries, 0);
  scratch.perElement.assign(std::max(largest, 1), 0);
  scratch.subjectPositions.assign(subjects, 0);
  scratch.subjectAtPosition.assign(subjects, 0);
  for (int position = 0; position < subjects; ++position) {
    const int subject = ElementAtOrderPosition(kSubjects, position);
    scratch.subjectAtPosition[position] = static_cast<std::int16_t>(subject);
    if (ValidSubject(subject)) scratch.subjectPositions[subject] = static_cast<std::int16_t>(position);
  }
}

std::uint64_t DepartmentSet(int headerOffset) {
  std::uint64_t set = 0;
  // Byte i holds departments 8i to 8i+7, so department 10 is bit 2 of the second byte. The value
  // is widened first because the shifts reach 56 bits.
  for (int i = 0; i < 8; ++i) set |= static_cast<std::uint64_t>(Model().header[headerOffset + i]) << (8 * i);
  return set;
}

void SetDepartmentSet(int headerOffset, std::uint64_t departments) {
  for (int i = 0; i < 8; ++i) Model().header[headerOffset + i] = static_cast<std::uint8_t>(departments >> (8 * i));
}

// ---- The table.

int DistributionPairCount() { return PairCountSlot(); }

int RecountDistributionPairs() {
  if (TableCapacity(kDistributionPairTable) < 2 && GrowTable(kDistributionPairTable, 2, 0) == nullptr) {
    PairCountSlot() = 0;
    return 0;
  }
  const int used = TableUsedLength(kDistributionPairTable);
  // The used length includes the end word: 10 used bytes give (10 - 2) / 4 = 2 pairs, and a length
  // of 0 gives 0 pairs.
  SetDistributionPairCount(std::max(used - 2, 0) / kDistributionPairBytes);
  return PairCountSlot();
}

void SetDistributionPairCount(int count) {
  assert(count >= 0 && count * kDistributionPairBytes + 2 <= TableCapacity(kDistributionPairTable));
  PairCountSlot() = count;
  // With count 3 the end word goes to bytes 12 and 13, so the table needs 14 bytes. Pair bytes are
  // neither moved nor cleared; that is left to the callers.
  services::WriteU16(PairBytes() + count * kDistributionPairBytes, kPairListEnd);
}

std::uint16_t PairOwner(int pair) {
  assert(pair >= 0 && pair < DistributionPairCount());
  return services::ReadU16(PairBytes() + pair * kDistributionPairBytes);
}

std::uint16_t PairSubject(int pair) {
  assert(pair >= 0 && pair < DistributionPairCount());
  return services::ReadU16(PairBytes() + pair * kDistributionPairBytes + 2);
}

void SetPairOwner(int pair, int owner) {
  assert(pair >= 0 && pair < DistributionPairCount());
  // The pair stays where it is. A changed teacher, or a changed department under teacher 0, alters
  // its sort key, and the binary search needs a sorted table.
  services::WriteU16(PairBytes() + pair * kDistributionPairBytes, owner);
}

bool DistributionTableUsed() {
  const std::uint8_t* pairs = PairBytes();
  return pairs != nullptr && TableCapacity(kDistributionPairTable) >= 2 && services::ReadU16(pairs) != kPairListEnd;
}

bool AppendDistributionPairs(std::span<const std::uint16_t> words) {
  const int count = DistributionPairCount();
  const int added = static_cast<int>(words.size() / 2);
  // Growth comes first, so a failure returns before any pair is written, and PairBytes is fetched
  // only afterwards because growing may move the data. With 3 pairs and 4 words the request is (3
  // + 2) * 4 + 2 = 22 bytes.
  if (GrowTable(kDistributionPairTable, (count + added) * kDistributionPairBytes + 2, 0) == nullptr) return false;
  std::uint8_t* at = PairBytes() + count * kDistributionPairBytes;
  // The first new pair overwrites the old end word, and SetDistributionPairCount writes a new one
  // behind the last. An odd word left over is ignored.
  for (std::size_t i = 0; i + 1 < words.size(); i += 2, at += kDistributionPairBytes) {
    services::WriteU16(at, words[i]);
    services::WriteU16(at + 2, words[i + 1]);
  }
  SetDistributionPairCount(count + added);
  return true;
}

void DeleteDistributionPair(int pair) {
  const int count = DistributionPairCount();
  assert(pair >= 0 && pair < count);
  std::uint8_t* at = PairBytes() + pair * kDistributionPairBytes;
  // Source and target overlap, hence memmove. Deleting pair 1 of 5 moves 3 pairs (12 bytes) down,
  // so the later indices drop by one.
  std::memmove(at, at + kDistributionPairBytes, static_cast<std::size_t>(count - pair - 1) * kDistributionPairBytes);
  SetDistributionPairCount(count - 1);
}

std::uint16_t RepairedOwnerWord(std::uint16_t owner) {
  if ((owner & kLegacyOwnerBit) == 0) return owner;
  // The department of an older word is discarded and taken from the teacher's level: 0x8005 with
  // teacher 5 at level 3 becomes 3 << 9 | 5 = 0x0605.
  const int teacher = OwnerTeacher(owner);
  if (teacher == 0 || !ValidTeacher(teacher)) return kNoOwnerWord;
  return MakeOwnerWord(teacher, GetTeacherLevel(teacher));
}

std::uint16_t RepairPairOwner(int pair) {
  const std::uint16_t owner = PairOwner(pair);
  const std::uint16_t repaired = RepairedOwnerWord(owner);
  if (repaired != owner) SetPairOwner(pair, repaired);
  return repaired;
}

int AlignPairDepartmentsWithTeachers() {
  int removed = 0;
  // Runs from the end because a deletion shifts only the pairs behind it, which are already done.
  // The sort order survives, as the key ignores the department of a pair with a teacher.
  for (int i = DistributionPairCount() - 1; i >= 0; --i) {
    const int teacher = OwnerTeacher(PairOwner(i));
    if (!ValidTeacher(teacher) || !ValidSubject(PairSubject(i))) {
      DeleteDistributionPair(i);
      ++removed;
    } else if (teacher > 0) {
      SetPairOwner(i, MakeOwnerWord(teacher, GetTeacherLevel(teacher)));
    }
  }
  return removed;
}

// ---- Order.

int PairInsertPosition(std::span<const std::uint8_t> pairs, int count, std::uint16_t owner, std::uint16_t subject,
                       int level) {
  const std::vector<int> positions = SubjectPositions();
  const PairKey key = KeyOf(owner, level, ValidSubject(subject) ? positions[subject] : subject);
  // The pairs must already be sorted. Pairs before low have smaller keys, pairs from high on do
  // not. With three different keys and a search for the second, middle 1 sets high to 1, middle 0
  // sets low to 1, and 1 is returned.
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (KeyAt(pairs, middle, positions) < key) low = middle + 1;
    else high = middle;
  }
  return low;
}

void SortDistributionTable(std::span<std::uint8_t> pairs, int count) {
  struct Entry {
    PairKey key;
    std::array<std::uint8_t, kDistributionPairBytes> bytes;
  };
  std::vector<Entry> entries(count);
  const std::vector<int> positions = SubjectPositions();
  for (int i = 0; i < count; ++i) {
    entries[i].key = KeyAt(pairs, i, positions);
    std::memcpy(entries[i].bytes.data(), pairs.data() + i * kDistributionPairBytes, kDistributionPairBytes);
  }
  // Copies of one subject under one owner have equal keys; stability keeps them in their former
  // sequence.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (int i = 0; i < count; ++i) std::memcpy(pairs.data() + i * kDistributionPairBytes, entries[i].bytes.data(), kDistributionPairBytes);
}

void SortDistributionPairs() {
  const int count = DistributionPairCount();
  SortDistributionTable({PairBytes(), static_cast<std::size_t>(count) * kDistributionPairBytes}, count);
}

int FindFirstPair(std::uint16_t owner, int subjectPosition) {
  const int count = DistributionPairCount();
  if (count == 0) return 0;
  const int position = std::max(subjectPosition, 0);
  const int subject = ElementAtOrderPosition(kSubjects, position);
  // A negative position asks for level 0 and position 0, the start of the owner's pairs. The
  // result can equal the count or point at another owner's pair, so the caller has to check it.
  const int level = subjectPosition < 0 ? 0 : SubjectLevelOf(subject);
  const std::span<const std::uint8_t> pairs(PairBytes(), static_cast<std::size_t>(count) * kDistributionPairBytes);
  return PairInsertPosition(pairs, count, owner, static_cast<std::uint16_t>(subject), level);
}

// ---- Hours.

int PairHours(int pair) {
  const int subject = PairSubject(pair);
  return ValidSubject(subject) ? SumSubjectFormat(subject) : 0;
}

// Goes by the department in the owner word, not by the teacher's present level;
// AlignPairDepartmentsWithTeachers brings the two together.
int DepartmentHours(int department) {
  return SumPairHours([department](std::uint16_t owner) { return OwnerDepartment(owner) == department; });
}

int DepartmentUnassignedHours(int department) {
  return SumPairHours([department](std::uint16_t owner) {
    return OwnerDepartment(owner) == department && OwnerTeacher(owner) == 0;
  });
}

int DepartmentAssignedHours(int department) {
  return SumPairHours([department](std::uint16_t owner) {
    return OwnerDepartment(owner) == department && OwnerTeacher(owner) != 0;
  });
}

int TeacherAssignedHours(int teacher) {
  return SumPairHours([teacher](std::uint16_t owner) { return OwnerTeacher(owner) == teacher; });
}

int TeacherStatedHours(int teacher) {
  return ValidTeacher(teacher) ? TeacherRecord(teacher)[kStatedHoursOffset] : 0;
}

int DepartmentStatedHours(int department) {
  int sum = 0;
  for (int t = 1; t < TeacherCount(); ++t) {
    if (GetTeacherLevel(t) == department) sum += TeacherStatedHours(t);
  }
  return sum;
}

int DepartmentTeacherHours(int department, DistributionScratch& scratch) {
  // perElement is shared with SubjectSpread, whose counts per teacher are lost here.
  std::fill(scratch.perElement.begin(), scratch.perElement.end(), 0);
  for (int i = 0; i < DistributionPairCount(); ++i) {
    const int teacher = OwnerTeacher(PairOwner(i));
    if (teacher >= static_cast<int>(scratch.perElement.size())) continue;
    const int summed = scratch.perElement[teacher] + PairHours(i);
    // Summed as int and then capped, so that 250 + 10 gives 255 instead of wrapping to 4.
    scratch.perElement[teacher] = static_cast<std::uint8_t>(std::min(summed, kByteCounterMax));
  }
  int sum = 0;
  for (int t = 1; t < TeacherCount() && t < static_cast<int>(scratch.perElement.size()); ++t) {
    if (GetTeacherLevel(t) != department) continue;
    const int stated = TeacherStatedHours(t);
    // Stated hours win even when more were given: stated 20 and given 25 count 20, stated 0 and
    // given 25 count 25.
    sum += stated != 0 ? stated : scratch.perElement[t];
  }
  return sum;
}

int CountTeachersOfDepartment(int department) {
  int n = 0;
  for (int t = 1; t < TeacherCount(); ++t) {
    if (GetTeacherLevel(t) == department) ++n;
  }
  return n;
}

int LevelRowCounts(int department, int level, DistributionScratch& scratch, int* totals) {
  if (totals != nullptr) totals[0] = totals[1] = 0;
  const int subjects = std::min<int>(SubjectCount(), static_cast<int>(scratch.subjectPositions.size()));
  std::fill_n(scratch.copies.begin(), subjects, 0);
  std::fill_n(scratch.unassigned.begin(), subjects, 0);
  int distinct = 0;
  for (int i = 0; i < DistributionPairCount(); ++i) {
    const std::uint16_t owner = PairOwner(i);
    const int subject = PairSubject(i);
    // The range test must stand before GetSubjectLevel, so that no level is asked for a subject
    // beyond the elements.
    if (OwnerDepartment(owner) != department || subject >= subjects || GetSubjectLevel(subject) != level) continue;
    const int position = scratch.subjectPositions[subject];
    // Tested before the increment, so only the first copy adds a distinct subject. Three copies of
    // 4 hours, one without teacher, give copies 3, unassigned 1, distinct 1 and totals 12 and 4.
    if (scratch.copies[position] == 0) ++distinct;
    ++scratch.copies[position];
    const int hours = SumSubjectFormat(subject);
    if (totals != nullptr) totals[0] += hours;
    if (OwnerTeacher(owner) == 0) {
      ++scratch.unassigned[position];
      if (totals != nullptr) totals[1] += hours;
    }
  }
  return distinct;
}

int OwnDepartmentOf(int subject) { return std::min(GetSubjectDepartment(subject), kNoDepartment); }

int SubjectSpread(int subject, DistributionScratch& scratch, int highlighted, int* involved) {
  std::fill_n(scratch.copies.begin(), kDepartmentSlots, 0);
  std::fill_n(scratch.unassigned.begin(), kDepartmentSlots, 0);
  std::fill(scratch.perElement.begin(), scratch.perElement.end(), 0);
  scratch.spreadUnassigned = 0;
  if (involved != nullptr) *involved = 0;
  const int own = ValidSubject(subject) ? OwnDepartmentOf(subject) : kNoDepartment;
  int pairs = 0;
  for (int i = 0; i < DistributionPairCount(); ++i) {
    if (PairSubject(i) != subject) continue;
    // The repair writes to the table and must come before the department serves as an index: an
    // older word would give 64 or more, outside the slots cleared above.
    const std::uint16_t owner = RepairPairOwner(i);
    const int department = OwnerDepartment(owner);
    const int teacher = OwnerTeacher(owner);
    ++pairs;
    ++scratch.copies[department];
    if (teacher == 0) {
      ++scratch.unassigned[department];
      ++scratch.spreadUnassigned;
    } else if (teacher < static_cast<int>(scratch.perElement.size())) {
      CountSaturating(scratch.perElement[teacher]);
    }
    // Set only inside the loop, so a subject without pairs leaves involved at 0 even if its own
    // department is highlighted.
    if (involved != nullptr && highlighted >= 0 && (department == highlighted || own == highlighted)) *involved = 1;
  }
  return pairs;
}

bool SubjectIsForeign(int subject) {
  if (!ValidSubject(subject)) return false;
  // Uses the uncapped department and comes before the pairs: a subject of department 63 or 64 is
  // foreign even without a pair.
  if (GetSubjectDepartment(subject) > 62) return true;
  const int own = OwnDepartmentOf(subject);
  for (int i = 0; i < DistributionPairCount(); ++i) {
    if (PairSubject(i) == subject && OwnerDepartment(RepairPairOwner(i)) != own) return true;
  }
  return false;
}

int ForeignSubjectTotals(int* unassigned) {
  // Two passes are needed because one pair outside makes all pairs of the subject count: one
  // 3-hour pair at home and one in another department total 6. The second pass reads owner words
  // directly, as the first has repaired those of valid subjects.
  std::vector<std::uint8_t> foreign(SubjectCount(), 0);
  for (int i = 0; i < DistributionPairCount(); ++i) {
    const int subject = PairSubject(i);
    if (!ValidSubject(subject)) continue;
    const std::uint16_t owner = RepairPairOwner(i);
    if (GetSubjectDepartment(subject) > 62 || OwnerDepartment(owner) != OwnDepartmentOf(subject)) foreign[subject] = 1;
  }
  int total = 0;
  int free = 0;
  for (int i = 0; i < DistributionPairCount(); ++i) {
    const int subject = PairSubject(i);
    if (!ValidSubject(subject) || foreign[subject] == 0) continue;
    total += PairHours(i);
    if (OwnerTeacher(PairOwner(i)) == 0) free += PairHours(i);
  }
  if (unassigned != nullptr) *unassigned = free;
  return total;
}

}  // namespace model

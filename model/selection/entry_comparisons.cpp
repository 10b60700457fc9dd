// Comparisons of the entries of blocks and units that the R mark and the
// criteria share: entry-by-entry differences, subjects or groups with
// conditions that the alternation, staggering and distance rules read, and
// the criterion that names one element.
#include <cstring>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/selection/constrained_subjects.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kAbbreviationBytes = 5;
constexpr int kSubjectDistanceOffset = 170;  // 16-bit
constexpr int kGroupConditionByte = 164;
constexpr int kGroupConditionBits = 0x3F;

// Copies the unpacked entries in stored order. Kind 6 means a unit, any other kind a block; an
// invalid number gives an empty vector, so two invalid numbers compare as equal in
// EntriesDifferBySubjectTeacher.
std::vector<UnpackedUnitEntry> Entries(int number, int kind) {
  std::vector<UnpackedUnitEntry> entries;
  if (kind == 6 ? IsValidUnit(number) == 0 : IsValidBlock(number) == 0) return entries;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords, const UnpackedUnitEntry& e) {
    entries.push_back(e);
    return true;
  });
  return entries;
}

}  // namespace

int FirstElementCriterionSlot(const std::uint8_t* state) {
  for (int slot = 0; slot < CountCriteria(state); ++slot) {
    const int code = CriterionCode(state, slot);
    const int value = CriterionValue(state, slot);
    // The codes accepted here double as element kinds, hence the count by code. A value with a
    // second element in its high half is 65536 or more and fails the range check unless the kind
    // has more elements than that.
    if (code > kTeachers || value < 0 || value >= ElementCountOfKind(code)) continue;
    // Element 0 of these two kinds does not count as naming an element.
    if ((code == kRooms || code == kTeachers) && value == 0) continue;
    return slot;
  }
  return -1;
}

// Two different subject numbers can match: only the level and the first five record bytes are
// compared, byte for byte.
bool SameSubjectByLevelAndAbbreviation(int a, int b) {
  return ElementLevel(kSubjects, a) == ElementLevel(kSubjects, b) &&
         std::memcmp(SubjectRecord(a), SubjectRecord(b), kAbbreviationBytes) == 0;
}

// Entries are compared position by position, so the same entries in another order count as
// different. Teachers must have the same number, while subjects need only match by level and
// abbreviation.
int EntriesDifferBySubjectTeacher(int a, int b, int kind) {
  const std::vector<UnpackedUnitEntry> first = Entries(a, kind);
  const std::vector<UnpackedUnitEntry> second = Entries(b, kind);
  if (first.size() != second.size()) return 1;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i].teacher != second[i].teacher || !SameSubjectByLevelAndAbbreviation(first[i].subject, second[i].subject)) {
      return 1;
    }
  }
  return 0;
}

bool HasStaggeringOrDistance(int subject) {
  // The range check comes first because the record is read straight after it.
  if (subject < 0 || subject >= ElementCountOfKind(kSubjects)) return false;
  ConstRecord r = SubjectRecord(subject);
  return SubjectStaggering(r) != 0 || services::ReadU16(r + kSubjectDistanceOffset) != 0;
}

bool IsConstrainedSubject(int subject) {
  if (subject < 0 || subject >= ElementCountOfKind(kSubjects)) return false;
  return SubjectAlternation(SubjectRecord(subject)) != 0 || HasStaggeringOrDistance(subject);
}

// Runs over all subjects of the model, whether or not a unit or block uses them.
int CountConstrainedInCategory(int level) {
  int count = 0;
  for (int s = 0; s < ElementCountOfKind(kSubjects); ++s) {
    if (GetSubjectLevel(s) == level && IsConstrainedSubject(s)) ++count;
  }
  return count;
}

int HasCategoryWithThreeConstrained(int number, int kind) {
  bool found = false;
  for (const UnpackedUnitEntry& e : Entries(number, kind)) {
    // The entry's own subject need not be constrained; its level is what counts. Once found is
    // true, the scan over all subjects is no longer repeated.
    found = found || CountConstrainedInCategory(GetSubjectLevel(e.subject)) >= kConstrainedInCategory;
  }
  return found ? 1 : 0;
}

int HasConstrainedSubject(int number, int kind) {
  if (kind == 6 ? IsValidUnit(number) == 0 : IsValidBlock(number) == 0) return 0;
  bool constrained = false;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    // Plain assignment is enough because the walk ends at the first constrained entry; if it went
    // on, a later entry would overwrite the result.
    constrained = IsConstrainedSubject(e.subject);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      // Only the low six bits count: 0x41 gives 1, 0x40 gives 0.
      constrained = constrained || (GroupRecord(g)[kGroupConditionByte] & kGroupConditionBits) != 0;
    });
    return !constrained;
  });
  return constrained ? 1 : 0;
}

}  // namespace model

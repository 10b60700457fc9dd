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
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria.h"

namespace model {
namespace {

constexpr int kAbbreviationBytes = 5;
constexpr int kSubjectConditionByte2 = 170;
constexpr int kGroupConditionByte = 164;
constexpr int kGroupConditionBits = 0x3F;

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
  for (int slot = 0; slot < UsedCriterionSlots(state); ++slot) {
    const int code = CriterionCode(state, slot);
    const int value = CriterionValue(state, slot);
    if (code > kTeachers || value < 0 || value >= ElementCountOfKind(code)) continue;
    if ((code == kRooms || code == kTeachers) && value == 0) continue;
    return slot;
  }
  return -1;
}

bool SameSubjectByLevelAndAbbreviation(int a, int b) {
  return ElementLevel(kSubjects, a) == ElementLevel(kSubjects, b) &&
         std::memcmp(SubjectRecord(a), SubjectRecord(b), kAbbreviationBytes) == 0;
}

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

int HasConstrainedSubject(int number, int kind) {
  if (kind == 6 ? IsValidUnit(number) == 0 : IsValidBlock(number) == 0) return 0;
  bool constrained = false;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    ConstRecord subject = SubjectRecord(e.subject);
    constrained = SubjectAlternation(subject) != 0 || SubjectStaggering(subject) != 0 || subject[kSubjectConditionByte2] != 0;
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      constrained = constrained || (GroupRecord(g)[kGroupConditionByte] & kGroupConditionBits) != 0;
    });
    return !constrained;
  });
  return constrained ? 1 : 0;
}

}  // namespace model

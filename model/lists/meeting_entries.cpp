/*
 * Counts the entries of one unit or block whose subject is flagged complementary and, on request,
 * marks their subjects. The subjects are gathered first and marked after the count is known, so a
 * record with fewer than two such entries leaves the marks untouched.
 */
#include "model/lists/meeting_entries.h"

#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/relations/multiple_rooms_marking.h"

namespace model {
namespace {

constexpr std::uint8_t kReviewMark = 2;

}  // namespace

int CountMeetingEntries(int unit, int mode) { return CountMeetingEntries(unit, kMeetingsOfUnit, mode); }

int CountMeetingEntries(int number, int source, int mode) {
  const bool valid = source == kMeetingsOfUnit ? IsValidUnit(number) != 0 : IsValidBlock(number) != 0;
  if (!valid) return 0;
  std::vector<int> subjects;
  std::vector<int> withoutTeacher;
  ForEachEntry(EntriesOfUnitOrBlock(number, source), [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.subject < 0 || e.subject >= ElementCountOfKind(kSubjects)) return true;
    if (!SubjectComplementary(SubjectRecord(e.subject))) return true;
    // Entries are counted, not distinct subjects: one subject in two entries counts twice.
    subjects.push_back(e.subject);
    if (e.teacher == 0) withoutTeacher.push_back(e.subject);
    return true;
  });
  // The threshold looks at all the entries gathered, in each mode: three with one lacking a
  // teacher give 1 in the teacherless mode, a single one gives 0.
  if (subjects.size() < 2) return 0;
  const std::vector<int>& marked = mode == kMarkMeetingsWithoutTeacher ? withoutTeacher : subjects;
  if (mode != kCountMeetings) {
    for (int s : marked) {
      if (s < kElementMarkArraySize) ElementMarkArray()[s] |= kReviewMark;
    }
  }
  return static_cast<int>(mode == kMarkMeetingsWithoutTeacher ? withoutTeacher.size() : subjects.size());
}

}  // namespace model

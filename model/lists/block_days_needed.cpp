/*
 * Counts the days a block needs by turning each entry's subject format into a mask of sessions and
 * combining the masks as the header's common days and kind bits direct. One counting function
 * serves both the whole block and a single teacher. The checks compare the count with the days of
 * the week and return 0 when they suffice, else whatever the report answers.
 */
#include "model/lists/block_days_needed.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "model/checks/list_checks.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/entry_lists.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"

namespace model {
namespace {

// Teacher 0 is a real filter value, matching entries without a teacher, so no filter needs a
// number outside the range.
constexpr int kNoTeacherFilter = -1;
constexpr int kAllSessions = 0xFFFF;
constexpr unsigned kEvenSessions = 0x5555;
constexpr unsigned kOddSessions = 0xAAAA;
constexpr int kCommonKindBits = 0x60;   // bits 5 and 6: "A" kinds
constexpr int kCommonNotIncompatible = 0x80;  // bit 7: "N"

// Session i of the subject's format on bit i.
unsigned SessionMask(int subject) {
  std::uint8_t lengths[kFormatLessons] = {};
  ReadSubjectFormat(subject, lengths);
  unsigned mask = 0;
  for (int i = 0; i < kFormatLessons; ++i) {
    if (lengths[i] != 0) mask |= 1u << i;
  }
  return mask;
}

int CountDaysOfEntries(ConstWords record, int teacher) {
  const int header = WordAt(record, 0);
  if (header == kEndWord) return 0;
  const int common = std::min(BlockCommonDays(header), kFormatLessons);
  const unsigned commonMask = (1u << common) - 1;
  unsigned used = 0;
  int most = 0;
  int mostOutside = 0;
  for (ConstWords e = record + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (teacher != kNoTeacherFilter && EntryTeacher(e) != teacher) continue;
    const unsigned sessions = SessionMask(EntrySubject(e));
    // Common sessions are merged over the entries, while those beyond them count only through the
    // entry that has most. With 2 common days and session masks 0111 and 1101, used is 11 and
    // mostOutside is 2.
    used |= sessions & commonMask;
    most = std::max(most, std::popcount(sessions));
    mostOutside = std::max(mostOutside, std::popcount(sessions & ~commonMask & kAllSessions));
  }
  if ((header & kCommonNotIncompatible) == 0) {
    // In that example no kind bits give 2 + 2 = 4 days, and a kind bit gives the larger of 3 and
    // 2, so 3.
    return (header & kCommonKindBits) == 0 ? std::popcount(used) + mostOutside : std::max(most, mostOutside);
  }
  if (used == 0) return mostOutside;
  if (!BlockDoubleSplit(header)) return mostOutside + 1;
  // Even and odd sessions are counted apart and the larger half taken: used 0111 has two even
  // sessions and one odd, which makes 2 days.
  return std::max(std::popcount(used & kEvenSessions), std::popcount(used & kOddSessions)) + mostOutside;
}

}  // namespace

int CountBlockDaysNeeded(ConstWords record) { return CountDaysOfEntries(record, kNoTeacherFilter); }

int CountTeacherDaysNeededInBlock(int teacher, int block) {
  return IsValidBlock(block) ? CountDaysOfEntries(BlockRecordAt(block), teacher) : 0;
}

int CountBlockGroupDaysNeeded(int block) {
  if (!IsValidBlock(block)) return 0;
  int most = 0;
  for (int other : IncompatibleBlocksOf(block)) {
    // Only the most demanding incompatible block is added, not the sum: 2 own days with others of
    // 1 and 3 give 5.
    if (IsValidBlock(other)) most = std::max(most, CountBlockDaysNeeded(BlockRecordAt(other)));
  }
  return CountBlockDaysNeeded(BlockRecordAt(block)) + most;
}

int CheckBlockDaysNeeded(int block, int mode) {
  if (DayCount() >= CountBlockGroupDaysNeeded(block)) return 0;
  return ReportTooManyIncompatibilities(block, mode);
}

int CheckRecordDaysNeeded(ConstWords record, int number, int mode) {
  if (DayCount() >= CountBlockDaysNeeded(record)) return 0;
  return ReportTooManyIncompatibilities(number, mode);
}

}  // namespace model

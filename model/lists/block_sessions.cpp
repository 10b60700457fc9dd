/*
 * Adds up the lesson hours of a block's entries that meet a criterion and, on request, tallies the
 * lessons by length. Each entry is expanded with its group lists and turned into lesson lengths; a
 * matching entry then feeds either the lessons shared by the block, which count once, or its own
 * lessons, which count separately. Blocks with linked entries leave this path for an hour-by-hour
 * count unless the code works on whole lessons.
 */
#include "model/lists/block_sessions.h"

#include <algorithm>
#include <vector>

#include "model/lists/block_lessons.h"
#include "model/records/model_header.h"
#include "model/selection/block_criteria.h"
#include "model/selection/unit_criteria_table.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kLongestCountedLesson = 7;  // the last counter takes 7 or more
constexpr int kFullWordMask = 0xFF;

bool CountsClassByClass(int code) {
  return code == kBlockCriterionSessionLength || code == kBlockCriterionWeeklyDays || code == kEveryBlockEntry;
}

// Code 8: a class meets it with a session of the length asked for.
bool HasMatchingSession(const LessonLengths& lengths, std::uint32_t value) {
  const int n = static_cast<int>(value & 0xFFFF);
  // The low 16 bits of the value are the length asked for, and the whole value still goes to
  // ComparesWith. Slots without a lesson are skipped first.
  return std::any_of(lengths.begin(), lengths.end(), [&](int length) { return length > 0 && ComparesWith(length, n, value); });
}

int CountHourByHour(int block, int code, std::uint32_t value) {
  int hours = 0;
  ForEachBlockPeriod(BlockRecordAt(block), kFullWordMask, false,
                     [&](ConstWords list) { hours += EntryListMatchesCriterion(list, code, value); });
  return hours;
}

bool HasLinkedEntry(const std::vector<BlockEntryRef>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const BlockEntryRef& r) { return !EntryBeginsSegment(r.at); });
}

}  // namespace

int SumBlockSessionsMatching(int block, int code, std::uint32_t value, std::array<std::uint8_t, 8>* counters) {
  if (block < 1 || block > BlockCount()) return 0;
  const ConstWords header = BlockRecordAt(block);
  const std::vector<BlockEntryRef> entries = BlockEntriesWithGroupLists(header + kWordBytes);
  if (!CountsClassByClass(code) && HasLinkedEntry(entries)) return CountHourByHour(block, code, value);
  const int common = CommonLessonsOfHeader(WordAt(header, 0));
  int hours = 0;
  const auto count = [&](int length) {
    if (length <= 0) return;
    hours += length;
    // The cap keeps the index inside the eight slots: a lesson of 9 hours lands in slot 7.
    if (counters != nullptr) ++(*counters)[static_cast<std::size_t>(std::min(length, kLongestCountedLesson))];
  };
  LessonLengths shared{};
  for (const BlockEntryRef& entry : entries) {
    LessonLengths segment{};
    if (!CombineBlockFormats(entry.at, segment)) continue;
    const bool matches = code == kBlockCriterionSessionLength ? HasMatchingSession(segment, value)
                                                               : BlockEntryMeetsCriterion(entry, code, value);
    if (!matches) continue;
    for (int i = 0; i < kFormatLessons; ++i) {
      // With one common lesson and matching segments {2, 1} and {3, 2}, the shared slot becomes 3
      // and the own lessons add 1 and 2, so the result is 6 hours.
      if (i < common) {
        shared[i] = std::max(shared[i], segment[i]);
      } else {
        count(segment[i]);
      }
    }
  }
  for (int i = 0; i < common; ++i) count(shared[i]);
  return hours;
}

}  // namespace model

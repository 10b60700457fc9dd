/*
 * Decides whether a block can take the R mark and how well its entries fit it. The incompatibility
 * group is grown breadth first and each member is tested as it is reached, so one unfit member
 * empties the whole group, and an empty group is what the check reads as unfit. Classification
 * runs that check silently first, then compares the day formats of the block's entries with the
 * widest format they make up together.
 */
#include "model/selection/r_mark_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/checks/list_checks.h"
#include "model/lists/block_days_needed.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"
#include "model/selection/block_criteria.h"
#include "model/selection/unit_criteria.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kIncompatibilityKindBits = 0xE0;  // header bits 5-7
constexpr int kSOrWLinks = 0x6;                  // BlockLinkFlags bits 1 and 2

using Format = std::array<std::uint8_t, kFormatLessons>;

// The first failing test of one member of the group: its message, or 0.
int MemberFault(int block) {
  // The order of the tests decides which message is shown when a block has several faults.
  if (BlockAllCommonDays(block) == 0) return kStrFormatOutsideCommonDays;
  if ((WordAt(BlockRecordAt(block), 0) & kIncompatibilityKindBits) != 0) return kStrCommonDaysNotAllIncompatible;
  if (CountBlockGroupDaysNeeded(block) > DayCount()) return kTooManyIncompatibilitiesText;
  if ((BlockLinkFlags(block) & kSOrWLinks) != 0) return kStrEntryWithSOrW;
  return 0;
}

bool ListedByAll(const std::vector<int>& group, int other) {
  return std::all_of(group.begin(), group.end(), [other](int member) { return BlockSecondRecordContains(member, other) != 0; });
}

struct RMarkClassEntry {
  Format format{};
  int teacher = 0;
  int subject = 0;
};

std::vector<RMarkClassEntry> ClassEntries(int block) {
  std::vector<RMarkClassEntry> entries;
  ForEachEntry(EntriesOfUnitOrBlock(block, 4), [&](ConstWords, const UnpackedUnitEntry& e) {
    RMarkClassEntry c;
    ReadSubjectFormat(e.subject, c.format.data());
    c.teacher = e.teacher;
    c.subject = e.subject;
    entries.push_back(c);
    return true;
  });
  return entries;
}

bool SameTeacherAndSubject(const RMarkClassEntry& a, const RMarkClassEntry& b) {
  return a.teacher == b.teacher && SameSubjectByLevelAndAbbreviation(a.subject, b.subject);
}

bool SameOverDays(const Format& a, const Format& b, int days) { return std::equal(a.begin(), a.begin() + days, b.begin()); }

// The entry's sessions with those of its fellow entries (same teacher and
// subject) that do not overlap what is already filled in.
Format MergedFormat(const std::vector<RMarkClassEntry>& entries, std::size_t first, int days) {
  // Fellows are taken greedily in list order, and one clash rejects the whole entry. With
  // 2,0,0,0,0 first, a fellow 0,0,1,0,0 gives 2,0,1,0,0, while a later 1,0,0,0,1 is skipped
  // entirely because day 0 is taken.
  Format merged = entries[first].format;
  for (std::size_t j = 0; j < entries.size(); ++j) {
    if (j == first || !SameTeacherAndSubject(entries[first], entries[j])) continue;
    bool overlaps = false;
    for (int s = 0; s < days; ++s) overlaps = overlaps || (merged[s] != 0 && entries[j].format[s] != 0);
    if (overlaps) continue;
    for (int s = 0; s < days; ++s) merged[s] = std::max(merged[s], entries[j].format[s]);
  }
  return merged;
}

}  // namespace

std::vector<int> IncompatibilityGroupOf(int block, const std::function<bool(int)>& visit) {
  if (!IsValidBlock(block)) return {};
  std::vector<int> group = {block};
  // The loop uses an index because push_back may reallocate the vector, and size() is read again
  // so that blocks just added are expanded too.
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (visit && !visit(group[i])) return {};
    for (int other : IncompatibleBlocksOf(group[i])) {
      if (std::find(group.begin(), group.end(), other) != group.end()) continue;
      // A failure here rejects the whole group, not just this block. With five days, a sixth block
      // finds the size already 5 and the result is empty.
      if (!ListedByAll(group, other) || static_cast<int>(group.size()) >= DayCount()) return {};
      group.push_back(other);
    }
  }
  return group;
}

int CheckIncompatibleGroupForRMark(int block, int report) {
  // The lambda returns false on the first fault, which ends the walk, so at most one box appears.
  const std::vector<int> group = IncompatibilityGroupOf(block, [report](int member) {
    const int fault = MemberFault(member);
    if (fault != 0 && report != 0) services::ShowErrorById(fault);
    return fault == 0;
  });
  return group.empty() ? 1 : 0;
}

int ClassifyBlockForRMark(int block) {
  if (CheckIncompatibleGroupForRMark(block, 0) != 0) return 0;
  // The formats hold kFormatLessons bytes, so the day count is capped to keep the loops inside
  // them.
  const int days = std::min(DayCount(), kFormatLessons);
  const std::vector<RMarkClassEntry> entries = ClassEntries(block);
  // The widest format takes the longest session of each day over the entries: 2,0,1 and 0,1,1 give
  // 2,1,1.
  Format widest{};
  for (const RMarkClassEntry& e : entries) {
    for (int s = 0; s < days; ++s) widest[s] = std::max(widest[s], e.format[s]);
  }
  const auto full = static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [&](const RMarkClassEntry& e) { return SameOverDays(e.format, widest, days); }));
  if (full == 0 && !entries.empty()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (SameOverDays(MergedFormat(entries, i, days), widest, days)) return 2;
    }
    return 3;
  }
  for (int other : IncompatibleBlocksOf(block)) {
    if (EntriesDifferBySubjectTeacher(block, other, 4) != 0) return 3;
  }
  // A block without entries has full 0 and size 0, so it gets 4 unless the loop above returned 3.
  return full == entries.size() ? 4 : 1;
}

}  // namespace model

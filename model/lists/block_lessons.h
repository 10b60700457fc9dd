#pragma once
// The lessons of a block: how the formats of its entries combine (entries
// joined with W share the time and the longest lesson counts; entries that
// follow with S add up; the first "días comunes" lessons are shared by every
// segment), and the expansion of one period of one lesson into the list of
// classes taught at that moment (the work list of unit generation and of the
// room demand of a block).
#include <array>
#include <cstdint>

#include "model/lists/entry_lists.h"
#include "model/records/element_kind.h"
#include "model/records/subject_format.h"
#include "model/lists/unit_entry.h"

namespace model {

// Lesson lengths of a segment or a block. Kept as ints: a long segment of
// S entries can add up past what a byte holds.
using LessonLengths = std::array<int, kFormatLessons>;

constexpr int kBlockUsesCommonDaysOnly = 0x80;  // header bit 7
constexpr int kSessionListLimit = 8000;         // longer results are unusable
constexpr int kSessionListSize = 8200;
constexpr int kSessionSegmentExhausted = 8050;
constexpr int kSessionListNoMemory = 8100;
constexpr int kSessionMaskKeepRoomFixed = 0xEF;
constexpr int kSessionMaskClearFlags = 0xCF;

inline bool EntryFollows(ConstWords e) { return (WordAt(e, 2) & kEntryFollowsPrevious) != 0; }
inline bool EntryJoined(ConstWords e) { return (WordAt(e, 2) & kEntryJoinedToPrevious) != 0; }
inline bool EntryBeginsSegment(ConstWords e) { return !EntryFollows(e) && !EntryJoined(e); }
// Common days of a block header, as the lesson walks use them (at most 16).
int CommonLessonsOfHeader(int header);

// The lesson lengths of the segment that begins at the entry; 0 (lengths all
// 0) when the entry has S or W.
int CombineBlockFormats(ConstWords entry, LessonLengths& lengths);
// Common lessons of the block: the longest segment per lesson (the others 0).
// Returns the number of non-zero common lessons; *ownLessons receives the
// non-zero non-common lessons summed over the segments.
int ComputeBlockFormat(ConstWords header, LessonLengths& lengths, int* ownLessons);
int GetBlockSessionCount(int block);
int GetBlockSessionCountOfRecord(ConstWords header);
int CheckBlockFormat(int block);
int CheckBlockFormatOfRecord(ConstWords header);
int TestMarkedSubjectsFormat(ConstWords entry, int n);

// Builds the work list of the classes taught in one period: with period >= 0,
// that period of common lesson `lesson` over every segment from the block's
// first entry; with period < 0, period otherPeriod of non-common lesson
// `lesson` of the segment beginning at the entry. Returns the list's length
// in bytes (final 0xFFFF included); above 8,000 the list is not usable.
int ExpandBlockSessions(ConstWords entry, int lesson, int period, int otherPeriod, int mask);
// The work list of the last expansion (valid until the next one).
ConstWords BlockSessionList();
// Frees the work list (closing the work window, exit).
void FreeBlockSessionList();

// Calls visit(list) for every period of the block whose expansion is usable
// (below 8,000 bytes, or exactly 8,000 when acceptLimit), in the order of the
// generation of units: common lessons first, then each segment's own lessons.
template <typename Visit>
void ForEachBlockPeriod(ConstWords header, int mask, bool acceptLimit, Visit visit);

// 1 when n < 1, or when at least n days have a cell that is 0 in the mask
// and free for the teacher (teacher 0: any); 0 otherwise.
int HasFreeCells(int teacher, int n, const std::uint8_t* cellMask);
// Fills the mask (at least 254 bytes) with the cells the block's elements
// cannot use and tells whether a free cell is left on enough days.
int CheckUnitFitsFreeCells(int block, std::uint8_t* cellMask);

// Teacher class lists (slot 5) and the subject-teacher index (slot 8).
Words GetTeacherClassList(int teacher);
using TeacherCounts = std::array<std::uint16_t, kTeacherClassListCount + 1>;  // per teacher, then the total
int CountSubjectTeachersInBlocks(int subject, TeacherCounts& counts);
int CountSubjectInTeacherLists(int subject, TeacherCounts& counts);
Words SubjectTeachersAt(int subject);
int FindNextTeacherClassPair(int subject, int teacher, int anyUnfixed);
void SetTeacherClassPairValue(int subject, int teacher, int oldBlock, int newBlock);

// The block number shown while blocks are processed: the label, and the
// number (kept as the current one); drawn through the model's notifications.
void DrawBlockNumberLabel();
void DrawBlockNumber(int block);
int CurrentBlockNumber();

// ---------------------------------------------------------------------------

template <typename Visit>
void ForEachBlockPeriod(ConstWords header, int mask, bool acceptLimit, Visit visit) {
  auto usable = [acceptLimit](int length) {
    return length < kSessionListLimit || (acceptLimit && length == kSessionListLimit);
  };
  LessonLengths common{};
  int ownLessons = 0;
  ComputeBlockFormat(header, common, &ownLessons);
  const int commonLessons = CommonLessonsOfHeader(WordAt(header, 0));
  const ConstWords first = header + kWordBytes;
  for (int i = 0; i < commonLessons; ++i) {
    for (int j = 0; j < common[i]; ++j) {
      if (usable(ExpandBlockSessions(first, i, j, 0, mask))) visit(BlockSessionList());
    }
  }
  for (ConstWords p = first; WordAt(p, 0) != kEndWord; p = NextEntry(p)) {
    LessonLengths own{};
    if (!CombineBlockFormats(p, own)) continue;
    for (int i = commonLessons; i < kFormatLessons; ++i) {
      for (int j = 0; j < own[i]; ++j) {
        if (usable(ExpandBlockSessions(p, i, -1, j, mask))) visit(BlockSessionList());
      }
    }
  }
}

}  // namespace model

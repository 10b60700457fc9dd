/*
 * Works out how long each lesson of a block lasts and lists the entries taught in one period of
 * it. A block is read as segments, each a chain of parallel groups whose longest member sets the
 * group's length. The format functions add those lengths up, and the expansion walks the same
 * groups with a running offset to find the one holding the period. The result goes into one shared
 * buffer that the next expansion overwrites. Failures are reported as lengths above the usable
 * limit, so callers need only compare the length.
 */
#include "model/lists/block_lessons.h"

#include <algorithm>
#include <bit>

#include "services/byte_fields.h"
#include "services/memory.h"
#include "services/numbers.h"
#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kSegmentExhaustedCheck = 4117;

struct BlockLessonsState {
  services::ByteBlock sessionList;  // the work list, kSessionListSize bytes once allocated
};

BlockLessonsState& LessonsState() {
  static BlockLessonsState state;
  return state;
}

int LessonLength(ConstWords entry, int lesson) {
  // A lesson outside the format has length 0, so it never wins a maximum or holds a period.
  if (lesson < 0 || lesson >= kFormatLessons) return 0;
  return SubjectFormat(SubjectRecord(EntrySubject(entry)), lesson);
}

// Writes the work list: emitted entries stay open until the group words of
// the source entries that follow close them, so an entry without groups
// shares the groups of the next entry that has some, as in the block.
class SessionListWriter {
 public:
  explicit SessionListWriter(std::uint8_t* data) : data_(data) {}

  bool Full() const { return full_; }
  bool Open() const { return open_; }
  int Length() const { return bytes_; }

  void Emit(ConstWords entry, int mask) {
    // An entry still open here found no groups, so it gets an empty list before the next one
    // starts.
    if (open_) Put(kEndWord);
    const int word1 = WordAt(entry, 1);
    // The mask works on the high byte: 0xEF clears bit 12 of the word and 0xCF clears bits 12 and
    // 13. The fixed-room flag is then set again for an entry that has a room.
    int subjectWord = (word1 & 0xFF) | (word1 & (mask << 8));
    if (EntryRoom(entry) != 0) subjectWord |= kEntryRoomFixed;
    Put(WordAt(entry, 0) & 0xFF);
    Put(subjectWord);
    Put(WordAt(entry, 2) & 0x1FF);
    open_ = !full_;
  }

  // Passes the source entry's group list: its words go to the open entry,
  // which a non-empty list closes.
  void PassGroups(ConstWords entry) {
    ConstWords g = EntryGroups(entry);
    // An empty list leaves the entry open for the groups of a later one; with nothing open the
    // words are dropped.
    if (WordAt(g, 0) == kEndWord || !open_) return;
    for (; WordAt(g, 0) != kEndWord && !full_; g += kWordBytes) Put(WordAt(g, 0));
    Put(kEndWord);
    open_ = false;
  }

  int Finish() {
    // The first end word closes the open entry's groups and the next one ends the list, so an
    // empty result is 2 bytes long.
    if (open_) Put(kEndWord);
    Put(kEndWord);
    return bytes_;
  }

 private:
  void Put(int word) {
    // A word is still written at 8,000 bytes, so a list that is cut off stops at 8,002: above the
    // limit callers test, yet inside the 8,200-byte buffer.
    if (full_ || bytes_ > kSessionListLimit) {
      full_ = true;
      return;
    }
    services::WriteU16(data_ + bytes_, word);
    bytes_ += kWordBytes;
  }

  std::uint8_t* data_;
  int bytes_ = 0;
  bool open_ = false;
  bool full_ = false;
};

ConstWords SegmentEnd(ConstWords start) {
  // The start is passed without a test, so it must be a real entry and not the end word.
  ConstWords e = NextEntry(start);
  while (WordAt(e, 0) != kEndWord && !EntryBeginsSegment(e)) e = NextEntry(e);
  return e;
}

ConstWords ParallelGroupEnd(ConstWords start, ConstWords segmentEnd) {
  ConstWords e = NextEntry(start);
  while (e != segmentEnd && EntryJoined(e)) e = NextEntry(e);
  return e;
}

int LongestLesson(ConstWords start, ConstWords end, int lesson) {
  int longest = 0;
  for (ConstWords e = start; e != end; e = NextEntry(e)) longest = std::max(longest, LessonLength(e, lesson));
  return longest;
}

// Emits the members of the parallel group of the segment that holds the
// period, passing every entry's groups. Returns whether the period was found.
bool WalkSegment(SessionListWriter& out, ConstWords start, ConstWords end, int lesson, int period,
                 int mask) {
  int offset = 0;
  bool found = false;
  for (ConstWords g = start; g != end && !out.Full();) {
    const ConstWords groupEnd = ParallelGroupEnd(g, end);
    // With groups lasting 2 and 3, period 3 misses the first (3 < 2 is false) and falls in the
    // second (3 < 2 + 3). There only members with a length of at least 2 are emitted, since 3 < 2
    // + length.
    const bool here = !found && period < offset + LongestLesson(g, groupEnd, lesson);
    if (!found && !here) offset += LongestLesson(g, groupEnd, lesson);
    for (ConstWords m = g; m != groupEnd; m = NextEntry(m)) {
      if (here && period < offset + LessonLength(m, lesson)) out.Emit(m, mask);
      // Groups are passed for entries that are not emitted too, because an open entry may take its
      // groups from them.
      out.PassGroups(m);
    }
    found = found || here;
    g = groupEnd;
  }
  return found;
}

// Passes group lists from the entry on until the open entry is closed.
void PassUntilClosed(SessionListWriter& out, ConstWords entry) {
  // The walk may run past the segment, up to the block's end word, to find the groups.
  for (ConstWords e = entry; out.Open() && !out.Full() && WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    out.PassGroups(e);
  }
}

int ExpandCommonLesson(SessionListWriter& out, ConstWords first, int lesson, int period, int mask) {
  for (ConstWords s = first; WordAt(s, 0) != kEndWord && !out.Full();) {
    const ConstWords end = SegmentEnd(s);
    WalkSegment(out, s, end, lesson, period, mask);
    s = end;
  }
  return out.Finish();
}

int ExpandOwnLesson(SessionListWriter& out, ConstWords start, int lesson, int period, int mask) {
  const ConstWords end = SegmentEnd(start);
  // A lone entry is emitted without comparing the period with its length; ForEachBlockPeriod asks
  // only for periods below that length.
  if (NextEntry(start) == end) {
    out.Emit(start, mask);
    PassUntilClosed(out, start);
    return out.Finish();
  }
  ConstWords g = start;
  int offset = 0;
  for (; g != end; g = ParallelGroupEnd(g, end)) {
    const int longest = LongestLesson(g, ParallelGroupEnd(g, end), lesson);
    if (period < offset + longest) break;
    offset += longest;
  }
  // The period lies beyond all groups, as period 3 does for groups lasting 2 and 1.
  if (g == end) {
    services::Checkpoint(kSegmentExhaustedCheck);
    return kSessionSegmentExhausted;
  }
  // Entries before the group only pass their groups (nothing is open then).
  const ConstWords groupEnd = ParallelGroupEnd(g, end);
  for (ConstWords m = g; m != groupEnd && !out.Full(); m = NextEntry(m)) {
    if (period < offset + LessonLength(m, lesson)) out.Emit(m, mask);
    out.PassGroups(m);
  }
  PassUntilClosed(out, groupEnd);
  return out.Finish();
}

}  // namespace

// The cap keeps lesson indexes inside LessonLengths and the format's lessons.
int CommonLessonsOfHeader(int header) { return std::min(BlockCommonDays(header), kFormatLessons); }

int CombineBlockFormats(ConstWords entry, LessonLengths& lengths) {
  lengths.fill(0);
  if (!EntryBeginsSegment(entry)) return 0;
  LessonLengths current{};
  for (int i = 0; i < kFormatLessons; ++i) current[i] = LessonLength(entry, i);
  for (ConstWords e = NextEntry(entry); WordAt(e, 0) != kEndWord && !EntryBeginsSegment(e); e = NextEntry(e)) {
    for (int i = 0; i < kFormatLessons; ++i) {
      // W is tested before S, so an entry with both counts as joined, as in ParallelGroupEnd.
      // Lengths 2, then 3 with W, then 1 with S give max(2, 3) + 1 = 4.
      if (EntryJoined(e)) {
        current[i] = std::max(current[i], LessonLength(e, i));
      } else {
        lengths[i] += current[i];
        current[i] = LessonLength(e, i);
      }
    }
  }
  // The last group has no S entry after it to add it, so it is added here.
  for (int i = 0; i < kFormatLessons; ++i) lengths[i] += current[i];
  return 1;
}

int ComputeBlockFormat(ConstWords header, LessonLengths& lengths, int* ownLessons) {
  lengths.fill(0);
  const int common = CommonLessonsOfHeader(WordAt(header, 0));
  int own = 0;
  for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    LessonLengths segment{};
    if (!CombineBlockFormats(e, segment)) continue;
    for (int i = 0; i < kFormatLessons; ++i) {
      if (i < common) {
        lengths[i] = std::max(lengths[i], segment[i]);
      } else if (segment[i] != 0) {
        ++own;
      }
    }
  }
  // The count is added to what the caller holds, so the caller must set a starting value.
  if (ownLessons != nullptr) *ownLessons += own;
  int nonZero = 0;
  for (int i = 0; i < common; ++i) nonZero += lengths[i] != 0;
  return nonZero;
}

int GetBlockSessionCountOfRecord(ConstWords header) {
  const int word = WordAt(header, 0);
  if ((word & kBlockUsesCommonDaysOnly) == 0) {
    const ConstWords first = header + kWordBytes;
    // A single-entry block without bit 7 has no other segment to share days with, so all its
    // lessons count.
    if (WordAt(first, 0) != kEndWord && WordAt(NextEntry(first), 0) == kEndWord) return kFormatLessons;
  }
  return BlockCommonDays(word);
}

int GetBlockSessionCount(int block) { return GetBlockSessionCountOfRecord(BlockRecordAt(block)); }

int CheckBlockFormatOfRecord(ConstWords header) {
  const int sessions = GetBlockSessionCountOfRecord(header);
  if ((WordAt(header, 0) & kBlockUsesCommonDaysOnly) != 0) return sessions > 0 ? 1 : 0;
  const int n = std::min(sessions, kFormatLessons);
  int admitted = (1 << n) - 1;
  for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    // With n = 3, masks 111 and 101 leave 101, which counts as 2. A block without entries keeps
    // all n bits.
    admitted &= FormatSessionMask(SubjectRecord(EntrySubject(e)), n);
  }
  return std::popcount(static_cast<unsigned>(admitted));
}

int CheckBlockFormat(int block) { return CheckBlockFormatOfRecord(BlockRecordAt(block)); }

int ExpandBlockSessions(ConstWords entry, int lesson, int period, int otherPeriod, int mask) {
  BlockLessonsState& state = LessonsState();
  // The buffer is kept between calls and allocated only while it is too small.
  if (state.sessionList.size() < static_cast<std::size_t>(kSessionListSize) &&
      !services::AllocOrGrow(state.sessionList, kSessionListSize, 0)) {
    return kSessionListNoMemory;
  }
  SessionListWriter out(state.sessionList.data());
  if (period >= 0) return ExpandCommonLesson(out, entry, lesson, period, mask);
  return ExpandOwnLesson(out, entry, lesson, otherPeriod, mask);
}

ConstWords BlockSessionList() { return LessonsState().sessionList.data(); }

void FreeBlockSessionList() { services::FreeAndNull(LessonsState().sessionList); }

}  // namespace model

/*
 * Generates the units of a block. GenerateBlockUnits has BlockUnitsBuilder make them all in
 * memory, the common lessons first and then the own lessons of each segment; only when that
 * succeeds does AppendBuiltUnits write them to the lists, and a failure drops whatever was
 * appended since the mark. Units are numbered on from the last existing one while still in memory,
 * so they must be appended in the order built for links and relation words to name the right
 * units. The two day-counting functions tell the builder how many relation slots to allow.
 */
#include "model/lists/unit_generation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/lists/block_append.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/subject_format.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kCommonSameSubject = 0x20;  // header bit 5: A on common lessons
constexpr int kOwnSameLessons = 0x40;     // header bit 6: A for own lessons
constexpr int kCommonNone = 0x80;         // header bit 7: N on common lessons
constexpr int kSplitPartner = 0x8000;     // relation word bit 15
// Less the unit itself this leaves 255, the most that the count in the low byte of word 0 can
// hold.
constexpr int kMaxRelatedUnits = 256;     // nCommon + extra must not pass it
constexpr int kUnitSessionMask = kSessionMaskClearFlags;
constexpr int kSpecialLessons = 6;

int LessonMaskOf(ConstWords entry) { return FormatSessionMask(SubjectRecord(EntrySubject(entry)), kFormatLessons); }

// The upper end is left out: mask 0b10110 from 1 to 4 gives 2.
int BitsBetween(int mask, int from, int to) {
  int n = 0;
  for (int j = from; j < to; ++j) n += (mask >> j) & 1;
  return n;
}

// What the block's header word asks of the relations between its units.
struct HeaderKinds {
  explicit HeaderKinds(int header)
      : common(CommonLessonsOfHeader(header)),
        commonNone((header & kCommonNone) != 0),
        commonSameSubject(!commonNone && (header & kCommonSameSubject) != 0),
        ownSameLessons((header & kOwnSameLessons) != 0),
        split(commonNone && BlockSplitNumber(header) >= 1 && BlockSplitNumber(header) <= 4),
        doubleSplit(split && BlockDoubleSplit(header)),
        splitBits(split ? (BlockSplitNumber(header) - 1) << 12 : 0) {}
  // The initialisers run in the order of these members, and later ones read commonNone and split,
  // so the order must stay. Split number 3 gives splitBits 0x2000; numbers 5 to 7 count as no
  // split.
  int common;
  bool commonNone;
  bool commonSameSubject;
  bool ownSameLessons;
  bool split;
  bool doubleSplit;
  int splitBits;  // bits 12-13 of word 0 of the common units
};

// A unit built in memory: its entry list (header word, entries, end word)
// and its relation words, with room for `slots` of them.
struct BuiltUnit {
  std::vector<int> entries;
  int word0Flags = 0;
  int link = 0;
  int slots = 0;
  std::vector<int> related;
};

class BlockUnitsBuilder {
 public:
  BlockUnitsBuilder(ConstWords header, int firstUnit) : kinds_(WordAt(header, 0)), first_(header + kWordBytes), firstUnit_(firstUnit) {
    nCommon_ = ComputeBlockFormat(header, blockFormat_, &extra_);
    fits_ = nCommon_ + extra_ <= kMaxRelatedUnits;
    special_ = kinds_.doubleSplit && kinds_.common == kSpecialLessons && nCommon_ == kSpecialLessons &&
               std::all_of(blockFormat_.begin(), blockFormat_.begin() + kSpecialLessons, [](int l) { return l == 1; });
  }

  // 0 when every unit was built, else kGenerationUnitTooLong or
  // kGenerationNoMemory.
  int Build() {
    // Common lessons come first because BuildSegment links to their units through commonUnit_.
    for (int i = 0; i < kinds_.common; ++i) {
      if (blockFormat_[i] == 0) continue;
      if (const int r = BuildCommonLesson(i); r != kGenerationDone) return r;
    }
    for (ConstWords e = first_; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (!EntryBeginsSegment(e)) continue;
      if (const int r = BuildSegment(e); r != kGenerationDone) return r;
    }
    return kGenerationDone;
  }

  const std::vector<BuiltUnit>& Units() const { return units_; }

 private:
  int BuildCommonLesson(int i) {
    int sameSubjects = 0;
    // The base includes the lesson itself, which is why one slot is taken off below.
    const int base = CommonBase(i, &sameSubjects);
    int slots = base;
    if (fits_) slots += kinds_.ownSameLessons ? CountOwnDaysOfGroupsWithDay(first_, i, kinds_.common) : extra_;
    const int u = static_cast<int>(units_.size());
    if (const int r = AddLesson(first_, i, true, blockFormat_[i], slots - 1, kinds_.splitBits); r != kGenerationDone) return r;
    commonUnit_[i] = u;
    LinkCommon(i, u, sameSubjects);
    return kGenerationDone;
  }

  int CommonBase(int i, int* sameSubjects) const {
    if (kinds_.commonSameSubject) return 1 + CountSameSubjectCommonDays(first_, i, kinds_.common, sameSubjects);
    if (!kinds_.commonNone || (kinds_.split && !kinds_.doubleSplit)) return nCommon_;
    if (!kinds_.split) return 1;
    // For a double split the lessons of the same parity count, plus the partner in the pair. With
    // six lessons present, lesson 1 counts 1, 3, 5 and 0, so 4, which leaves 3 slots for relations
    // among them.
    int base = 0;
    for (int j = i % 2; j < kinds_.common; j += 2) base += blockFormat_[j] > 0 ? 1 : 0;
    const int partner = i % 2 == 0 ? i + 1 : i - 1;
    return base + (partner < kinds_.common && blockFormat_[partner] > 0 ? 1 : 0);
  }

  void LinkCommon(int i, int u, int sameSubjects) {
    if (special_) {
      if (i != kSpecialLessons - 1) return;  // the fixed pairing, once all six exist
      // Each of the six units appears in two plain pairs and one split pair, filling the 3 slots
      // that CommonBase allows for common lessons.
      static constexpr std::array<std::array<int, 2>, 6> kPlain = {{{0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 5}, {3, 4}}};
      for (const auto& [a, b] : kPlain) Link(commonUnit_[a], commonUnit_[b], 0);
      for (int a = 0; a < kSpecialLessons; a += 2) Link(commonUnit_[a], commonUnit_[a + 1], kSplitPartner);
      return;
    }
    if (kinds_.commonNone && !kinds_.split) return;
    // Only earlier lessons are linked, as later ones have no unit yet; each pair is thus made
    // once, when its second lesson is built.
    for (int j = 0; j < i; ++j) {
      if (blockFormat_[j] == 0) continue;
      if (kinds_.doubleSplit) {
        if (j % 2 == i % 2) Link(commonUnit_[j], u, 0);
      } else if (kinds_.split) {
        Link(commonUnit_[j], u, kSplitPartner);
      } else if (!kinds_.commonSameSubject || ((sameSubjects >> j) & 1) != 0) {
        Link(commonUnit_[j], u, 0);
      }
    }
    if (kinds_.doubleSplit && i % 2 == 1 && blockFormat_[i - 1] > 0) Link(commonUnit_[i - 1], u, kSplitPartner);
  }

  int BuildSegment(ConstWords segment) {
    LessonLengths own{};
    CombineBlockFormats(segment, own);
    // The slots have to be known before the first unit is made, so the lessons are counted first.
    // Two own lessons and three linked common ones give each own lesson 2 + 3 - 1 = 4 slots.
    int ownCount = 0, linked = 0;
    for (int i = 0; i < kFormatLessons; ++i) {
      if (own[i] == 0) continue;
      if (i >= kinds_.common) ++ownCount;
      else if (kinds_.ownSameLessons) ++linked;
    }
    if (!kinds_.ownSameLessons) linked = nCommon_;
    if (!fits_) linked = 0;
    std::vector<int> earlier;
    for (int i = kinds_.common; i < kFormatLessons; ++i) {
      if (own[i] == 0) continue;
      const int u = static_cast<int>(units_.size());
      if (const int r = AddLesson(segment, i, false, own[i], ownCount + linked - 1, 0); r != kGenerationDone) return r;
      for (int e : earlier) Link(e, u, 0);
      earlier.push_back(u);
      for (int j = 0; fits_ && j < kinds_.common; ++j) {
        // With ownSameLessons a segment is linked only to the common lessons it has itself, in
        // step with the count in linked.
        const int length = kinds_.ownSameLessons ? own[j] : blockFormat_[j];
        if (length > 0 && blockFormat_[j] > 0) Link(commonUnit_[j], u, 0);
      }
    }
    return kGenerationDone;
  }

  // The L units of one lesson, chained in a circle; only the first has
  // relation slots.
  int AddLesson(ConstWords entry, int lesson, bool common, int length, int slots, int flags) {
    const int u = static_cast<int>(units_.size());
    for (int k = 0; k < length; ++k) {
      const int bytes = common ? ExpandBlockSessions(entry, lesson, k, 0, kUnitSessionMask)
                               : ExpandBlockSessions(entry, lesson, -1, k, kUnitSessionMask);
      if (bytes == kSessionListNoMemory) return kGenerationNoMemory;
      if (bytes > kSessionListLimit) return kGenerationUnitTooLong;
      BuiltUnit unit;
      unit.entries.reserve(1 + bytes / kWordBytes);
      unit.entries.push_back(kNotPlaced);
      const ConstWords list = BlockSessionList();
      for (int w = 0; w < bytes / kWordBytes; ++w) unit.entries.push_back(WordAt(list, w));
      unit.word0Flags = flags;
      // Three units from index 0 with firstUnit_ 101 get the links 102, 103 and 101; a single unit
      // links to itself.
      unit.link = firstUnit_ + (k + 1 < length ? u + k + 1 : u);
      unit.slots = k == 0 ? std::max(slots, 0) : 0;
      units_.push_back(std::move(unit));
    }
    return kGenerationDone;
  }

  // Each unit names the other in its next free slot; a pair that finds no
  // room on either side is left unrelated, so the relation stays mutual.
  void Link(int a, int b, int flag) {
    BuiltUnit& ua = units_[a];
    BuiltUnit& ub = units_[b];
    if (static_cast<int>(ua.related.size()) >= ua.slots || static_cast<int>(ub.related.size()) >= ub.slots) return;
    // With firstUnit_ 101, indexes 0 and 2 and the split flag, the words are 0x8067 and 0x8065.
    ua.related.push_back((firstUnit_ + b) | flag);
    ub.related.push_back((firstUnit_ + a) | flag);
  }

  HeaderKinds kinds_;
  // Points into the block's record, so the block table must not move while the builder works.
  ConstWords first_;
  int firstUnit_;  // the number of the first unit built
  LessonLengths blockFormat_{};
  int nCommon_ = 0;
  int extra_ = 0;
  bool fits_ = true;
  bool special_ = false;
  // Indexes into units_. A lesson of length 0 leaves its 0 here, which is also the first unit's
  // index, so blockFormat_ must be checked before use.
  std::array<int, kFormatLessons> commonUnit_{};
  std::vector<BuiltUnit> units_;
};

// Both flags relate an entry to the one before it, and the first entry has none. An empty block is
// left as it is.
void ClearFirstEntryLetters(int block) {
  const Words first = BlockRecordAt(block) + kWordBytes;
  if (WordAt(first, 0) == kEndWord) return;
  SetWordAt(first, 2, WordAt(first, 2) & ~(kEntryFollowsPrevious | kEntryJoinedToPrevious));
}

int AppendBuiltUnits(const std::vector<BuiltUnit>& units, int block) {
  std::vector<int> record;
  for (const BuiltUnit& unit : units) {
    record.assign({static_cast<int>(unit.related.size()) | unit.word0Flags, unit.link});
    record.insert(record.end(), unit.related.begin(), unit.related.end());
    // Units written before a failure stay in the lists until the caller drops them.
    if (AppendGeneratedUnit(unit.entries, record, block) == 0) return kGenerationNoMemory;
  }
  return kGenerationDone;
}

bool BlockHasEntryFlag(int block, int flag) {
  if (!IsValidBlock(block)) return false;
  for (ConstWords e = BlockRecordAt(block) + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if ((WordAt(e, 2) & flag) != 0) return true;
  }
  return false;
}

}  // namespace

int GenerateBlockUnits(int block) {
  // Also the answer for an invalid block or a failed index rebuild, since neither reaches the
  // builder.
  int result = kGenerationNoMemory;
  const int unitsBefore = UnitCount();
  const GeneratedUnitsMark mark = MarkGeneratedUnits();
  if (IsValidBlock(block) && RebuildUnitIndex() != nullptr) {
    ClearFirstEntryLetters(block);
    BlockUnitsBuilder builder(BlockRecordAt(block), unitsBefore + 1);
    result = builder.Build();
    if (result == kGenerationDone) result = AppendBuiltUnits(builder.Units(), block);
  }
  // Done after a failure too, because the first entry's flags may have been cleared by then.
  MarkDataModified();
  if (result == kGenerationDone) {
    SetBlockSecondRecordFlag(block, kBlockMarkM, false);
    return result;
  }
  if (result == kGenerationUnitTooLong) services::ShowErrorById(kGenerationUnitTooLong);
  DropGeneratedUnits(mark);
  return result;
}

int CountSameSubjectCommonDays(ConstWords entries, int lesson, int commonDays, int* mask) {
  *mask = 0;
  if (commonDays < 1) return 0;
  for (ConstWords e = entries; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int m = LessonMaskOf(e);
    // Entries without the lesson add nothing. For lesson 0 and 3 common days, entries with masks
    // 0b011 and 0b110 give a mask of 0b011 and a count of 1.
    if (((m >> lesson) & 1) != 0) *mask |= m;
  }
  return BitsBetween(*mask & ~(1 << lesson), 0, commonDays);
}

int CountOwnDaysOfGroupsWithDay(ConstWords entries, int lesson, int commonDays) {
  int count = 0;
  for (ConstWords e = entries; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (!EntryBeginsSegment(e)) continue;
    int m = LessonMaskOf(e);
    // Gathers the rest of the segment. With 2 common days and lesson 0, masks 0b0001 and 0b1100
    // join to 0b1101, which adds 2.
    for (ConstWords f = NextEntry(e); WordAt(f, 0) != kEndWord && !EntryBeginsSegment(f); f = NextEntry(f)) {
      m |= LessonMaskOf(f);
    }
    if (((m >> lesson) & 1) != 0) count += BitsBetween(m, commonDays, kFormatLessons);
  }
  return count;
}

int BlockHasConsecutiveEntries(int block) { return BlockHasEntryFlag(block, kEntryFollowsPrevious) ? 1 : 0; }

int BlockHasJoinedEntries(int block) { return BlockHasEntryFlag(block, kEntryJoinedToPrevious) ? 1 : 0; }

}  // namespace model

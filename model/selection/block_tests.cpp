// The block criteria that judge the block as a whole: its formats, cells,
// marks, links, splits and incompatibilities, and the elements it holds.
#include "model/selection/block_tests.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/checks/list_checks.h"
#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/generating_blocks.h"
#include "model/lists/group_shares.h"
#include "model/lists/meeting_entries.h"
#include "model/lists/unit_cell_mask.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_totals.h"
#include "model/records/elements.h"
#include "model/records/hour_type_masks.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"
#include "model/selection/r_mark_checks.h"
#include "model/selection/level63_blocks.h"
#include "model/selection/selection_records.h"
#include "model/selection/sort_order.h"
#include "model/selection/unit_criteria.h"

namespace model {
namespace {

// Answers, for one block at a time, whether it meets a criterion that concerns the block as a
// whole. The Test functions share one signature of context, block and criterion value; many are
// thin adapters over the Block functions above them or over queries of the model, and some ignore
// the value. The Block functions read the packed header word, the block's second record or its
// unpacked entries, and give 0 for an invalid block. Answers are mostly 0 or 1, but a few pass on
// a class, a day half or another function's result unchanged. The context supplies the state for
// sort comparisons, the criterion's code and slot, and the pair map.
constexpr int kBlockTestList = 4;
constexpr int kBlockHourTypeCount = 8;
constexpr int kMarkCount = 4;
constexpr int kFirstMarkBit = 12;
constexpr int kBlockTeacherPosts = 63;
constexpr int kChangedAfterGeneration = 0x8000;
constexpr int kNotSplitBit = 0x80;
constexpr int kDoubleSplitBit = 0x800;
constexpr int kDoubleSplitValue = 5;
// Indexed by the criterion value and compared with the header's bits under kCommonDaysKindBits;
// the text of the criterion relies on the same order.
constexpr std::array<int, 6> kCommonDaysPatterns = {0x00, 0x40, 0x20, 0x60, 0x80, 0xC0};
constexpr int kCommonDaysKindBits = 0xE0;
constexpr std::size_t kCellMaskBytes = 256;

int HeaderOf(int block) { return WordAt(BlockRecordAt(block), 0); }
ConstWords EntriesOf(int block) { return EntriesOfUnitOrBlock(block, kBlockTestList); }
int BlockFlag(bool on) { return on ? 1 : 0; }
int SecondWordOf(int block) { return WordAt(BlockSecondRecordAt(block), 0); }

// Calls visit(entry address, unpacked entry) for every entry of the block.
template <typename Visit>
void ForEachBlockEntry(int block, Visit visit) {
  ForEachEntry(EntriesOf(block), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    // Visitors return nothing; the wrapper answers true for them, so a visitor that has found its
    // answer must keep it itself, as the `found = found || ...` callers do.
    visit(entry, e);
    return true;
  });
}

// The lengths of the subject's sixteen sessions.
std::array<std::uint8_t, kFormatLessons> FormatOf(int subject) {
  std::array<std::uint8_t, kFormatLessons> lengths{};
  // A subject outside the table leaves all lengths 0, so its entry counts as having no sessions
  // instead of reading past the subjects.
  if (subject >= 0 && subject < ElementCountOfKind(kSubjects)) ReadSubjectFormat(subject, lengths.data());
  return lengths;
}

// Periods here count from 0 while firstAfternoonPeriod counts from 1: with 5 as the first
// afternoon period, index 4 is already afternoon.
bool IsAfternoonPeriodOfDay(int period) { return period >= DayTables().firstAfternoonPeriod - 1; }

}  // namespace

// Adds up the rooms, teachers and groups of all entries, counting repeats again. A session of
// length 2 or more decides for 1 at once; otherwise up to two elements give 0 and more than three
// give 1.
int IsDoubleClassBlock(int block) {
  if (!IsValidBlock(block)) return 0;
  int count = 0;
  int lastRoom = 0;
  bool longSession = false;
  ForEachBlockEntry(block, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    for (std::uint8_t length : FormatOf(e.subject)) longSession = longSession || length >= 2;
    if (e.room != 0) {
      ++count;
      lastRoom = e.room;
    }
    if (e.teacher != 0) ++count;
    ForEachGroupOfEntry(entry, [&](ConstWords, int) { ++count; });
  });
  if (longSession) return 1;
  if (count <= 2) return 0;
  // Exactly three elements, such as one teacher, one group and one room, depend on the room. A
  // nonzero entry in the contention table gives 0; when there is no table, the room's groups are
  // checked directly.
  if (count == 3 && lastRoom > 0 && lastRoom < ElementCountOfKind(kRooms)) {
    const std::uint8_t* table = RoomContentionTable();
    if (table != nullptr) return table[lastRoom] != 0 ? 0 : 1;
    return CheckRoomGroups(kBlockTestList, lastRoom) >= -1 ? 0 : 1;
  }
  return 1;
}

// Gives 0 when the block's free cells all lie in the morning, 1 when all lie in the afternoon, and
// -1 when they lie in both halves or there are none. A timetable with fewer than two day halves
// gives 0.
int BlockDayHalf(int block) {
  if (!IsValidBlock(block) || DayTables().dayHalfCount < 2) return 0;
  const std::vector<std::uint8_t> marked = CombineBlockElementCells(block);
  const int periods = PeriodsPerDay();
  bool morning = false;
  bool afternoon = false;
  for (int cell = 0; cell < DayCount() * periods && cell < static_cast<int>(marked.size()); ++cell) {
    // A zero in the combined mask is a free cell. Cells run day by day, so the remainder is the
    // period: with 6 periods a day, cell 14 is period 2.
    if (marked[static_cast<std::size_t>(cell)] == 0) (IsAfternoonPeriodOfDay(cell % periods) ? afternoon : morning) = true;
  }
  if (morning && !afternoon) return 0;
  if (afternoon && !morning) return 1;
  return -1;
}

int IsImpossibleBlock(int block) {
  if (!IsValidBlock(block)) return 0;
  // The mask starts with nothing marked, and holds at least 256 bytes even when the week has fewer
  // cells.
  std::vector<std::uint8_t> mask(std::max<std::size_t>(kCellMaskBytes, static_cast<std::size_t>(CellsPerWeek())), 0);
  return CheckUnitFitsFreeCells(block, mask.data()) != 0 ? 0 : 1;
}

int BlockAllCommonDays(int block) {
  if (!IsValidBlock(block)) return 0;
  const int common = CommonLessonsOfHeader(HeaderOf(block));
  bool beyond = false;
  ForEachBlockEntry(block, [&](ConstWords, const UnpackedUnitEntry& e) {
    const auto lengths = FormatOf(e.subject);
    // Sessions from index `common` on lie outside the common days, so one nonzero length there is
    // enough for a 0. With 3 common sessions, lengths 1,1,1,0 pass and 1,1,1,1 fail. A block
    // without entries passes.
    for (int i = common; i < kFormatLessons; ++i) beyond = beyond || lengths[static_cast<std::size_t>(i)] != 0;
  });
  return BlockFlag(!beyond);
}

// Compares every pair of entries over the common sessions. Bit 1 is set when some pair has no
// session where both subjects have a length, bit 2 when such a pair also has different teachers.
// With two common sessions, lengths 1,0 and 0,1 make a split pair; 1,1 and 0,1 meet in the second
// session and do not.
int BlockSplitSubjectFlags(int block) {
  if (!IsValidBlock(block)) return 0;
  const int common = CommonLessonsOfHeader(HeaderOf(block));
  std::vector<UnpackedUnitEntry> entries;
  ForEachBlockEntry(block, [&](ConstWords, const UnpackedUnitEntry& e) { entries.push_back(e); });
  int flags = 0;
  for (std::size_t a = 0; a < entries.size(); ++a) {
    const auto first = FormatOf(entries[a].subject);
    for (std::size_t b = a + 1; b < entries.size(); ++b) {
      const auto second = FormatOf(entries[b].subject);
      bool together = false;
      for (int i = 0; i < common; ++i) {
        together = together || (first[static_cast<std::size_t>(i)] != 0 && second[static_cast<std::size_t>(i)] != 0);
      }
      if (together) continue;
      flags |= 1;
      if (entries[a].teacher != entries[b].teacher) flags |= 2;
    }
  }
  return flags;
}

// Bit 1 stands for a link of either sort, bit 2 for an entry that follows and bit 4 for one that
// is joined, so both sorts together give 7.
int BlockLinkFlags(int block) {
  if (!IsValidBlock(block)) return 0;
  int flags = 0;
  ForEachBlockEntry(block, [&](ConstWords entry, const UnpackedUnitEntry&) {
    if (EntryFollows(entry)) flags |= 1 | 2;
    if (EntryJoined(entry)) flags |= 1 | 4;
  });
  return flags;
}

int BlockSplitMatches(int block, int value) {
  if (!IsValidBlock(block)) return 0;
  const int header = HeaderOf(block);
  // With bit 0x80 clear, only value 0 can match and the split number is not looked at.
  if ((header & kNotSplitBit) == 0) return BlockFlag(value == 0);
  // Value 5 is not a split number but asks for a nonzero number together with the double bit, so
  // it must be handled before the plain comparison.
  if (value == kDoubleSplitValue) return BlockFlag(BlockSplitNumber(header) != 0 && (header & kDoubleSplitBit) != 0);
  return BlockFlag(BlockSplitNumber(header) == value);
}

bool HourTypesDefined() {
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if (PeriodHourTypes(p) != 0) return true;
  }
  return false;
}

// Collects, for each hour of the block, the hour types of the cells free for that hour's entries,
// and returns the union as a bit mask. When given, `perType` must have eight counters set by the
// caller beforehand, since they are only added to; an invalid block leaves them untouched.
int BlockHourTypes(int block, std::int32_t* perType) {
  if (!IsValidBlock(block)) return 0;
  const int periods = PeriodsPerDay();
  const int cells = DayCount() * periods;
  int all = 0;
  ForEachBlockPeriod(BlockRecordAt(block), 0xFF, false, [&](ConstWords hour) {
    const std::vector<std::uint8_t> marked = CombineEntryListElementCells(hour);
    int types = 0;
    for (int cell = 0; cell < cells && cell < static_cast<int>(marked.size()); ++cell) {
      if (marked[static_cast<std::size_t>(cell)] == 0) types |= PeriodHourTypes(cell % periods);
    }
    all |= types;
    if (perType == nullptr) return;
    for (int t = 0; t < kBlockHourTypeCount; ++t) {
      // The types of one hour are gathered first, so a type counts once per hour however many free
      // cells carry it.
      if ((types & (1 << t)) != 0) ++perType[t];
    }
  });
  return all;
}

// Unpacks the list that DepartmentsText writes: the low byte as it is, later bytes less one,
// ending at the first 0 byte. 0x0503 accepts departments 3 and 4. The low byte is compared even
// when 0, so a packed value of 0 asks for department 0.
bool DepartmentInPackedList(int subject, std::uint32_t packed) {
  const int department = GetSubjectDepartment(subject) & 0x7F;
  if (department == static_cast<int>(packed & 0x7F)) return true;
  for (int shift = 8; shift < 32; shift += 8) {
    const int byte = static_cast<int>((packed >> shift) & 0xFF);
    if (byte == 0) break;
    if (((byte - 1) & 0x7F) == department) return true;
  }
  return false;
}

int TestDoubleClassBlock(const BlockTestContext&, int block, std::uint32_t) { return IsDoubleClassBlock(block); }

int TestMoreTeachersThanGroups(const BlockTestContext&, int block, std::uint32_t) {
  // MixedClassValue needs somewhere to put its figure; only its return value is used here.
  float value = 0.0f;
  return MixedClassValue(block, kBlockTestList, &value, nullptr);
}

int TestBlockDayHalf(const BlockTestContext&, int block, std::uint32_t) { return BlockDayHalf(block); }

int TestBlockFormatsDiffer(const BlockTestContext&, int block, std::uint32_t) {
  return EntriesWithDifferentFormats(block, kBlockTestList);
}

int TestImpossibleBlock(const BlockTestContext&, int block, std::uint32_t) { return IsImpossibleBlock(block); }

int TestBlockHourType(const BlockTestContext&, int block, std::uint32_t value) {
  // Types 1 to 8 map to bits 0 to 7, so value 3 tests mask 4. The range is checked first, which
  // keeps the shift valid and spares the scan of the cells.
  return value >= 1 && value <= kBlockHourTypeCount && (BlockHourTypes(block, nullptr) & (1 << (value - 1))) != 0;
}

int TestSortsAtOrAfter(const BlockTestContext& context, int block, std::uint32_t value) {
  const int other = static_cast<int>(value);
  if (other < 1 || other > BlockCount()) return 0;
  // The named block matches itself without a comparison. Another block must sort strictly after
  // it, so one that compares equal does not match.
  return BlockFlag(block == other || CompareBySortSpec(block, other, kBlockTestList, context.state) > 0);
}

int TestSortsAtOrBefore(const BlockTestContext& context, int block, std::uint32_t value) {
  const int other = static_cast<int>(value);
  if (other < 1 || other > BlockCount()) return 0;
  return BlockFlag(block == other || CompareBySortSpec(block, other, kBlockTestList, context.state) < 0);
}

int TestAllCommonDays(const BlockTestContext&, int block, std::uint32_t) { return BlockAllCommonDays(block); }

int TestBlockElementCounts(const BlockTestContext&, int block, std::uint32_t value) {
  return BlockFlag(ElementCountsMeet(EntriesOf(block), value));
}

int TestBlockLevelsDiffer(const BlockTestContext&, int block, std::uint32_t value) {
  return value <= kTeachers ? ElementsOfDifferentLevels(block, kBlockTestList, static_cast<int>(value)) : 0;
}

int TestSplitSubjects(const BlockTestContext&, int block, std::uint32_t value) {
  const int flags = BlockSplitSubjectFlags(block);
  switch (value) {
    case 0: return BlockFlag(flags == 0);
    case 1: return BlockFlag(flags != 0);
    // Equality with 1 means that split pairs exist and none has different teachers. Value 3 needs
    // just one pair with different teachers, whatever the others are.
    case 2: return BlockFlag(flags == 1);
    case 3: return BlockFlag((flags & 2) != 0);
    default: return 0;
  }
}

int TestCommonDaysType(const BlockTestContext&, int block, std::uint32_t value) {
  // All three bits must agree, so value 1 (0x40) does not match a header that holds 0x60.
  return value < kCommonDaysPatterns.size() && (HeaderOf(block) & kCommonDaysKindBits) == kCommonDaysPatterns[value];
}

int TestBlockMark(const BlockTestContext&, int block, std::uint32_t value) {
  // The four marks are header bits 12 to 15: value 2 tests 0x4000.
  return value < kMarkCount && (HeaderOf(block) & (1 << (kFirstMarkBit + value))) != 0;
}

int TestBlockCommonGroups(const BlockTestContext&, int block, std::uint32_t value) {
  return HasSomeOrAllOfGroups(block, kBlockTestList, value);
}

int TestBlockCoursesDiffer(const BlockTestContext&, int block, std::uint32_t value) {
  return value <= 2 ? ElementsOfDifferentCourses(block, kBlockTestList, static_cast<int>(value)) : 0;
}

int TestBlockSubjectPair(const BlockTestContext& context, int block, std::uint32_t value) {
  // The slot goes along with the pair map because the search is made for one particular criterion
  // of the state.
  return FindSubjectPairOnSharedGroup(block, kBlockTestList, value, context.pairMap, context.slot);
}

int TestBlockLevel63(const BlockTestContext&, int block, std::uint32_t) { return BlockHasLevel63Element(block); }

int TestBlockSharedGroups(const BlockTestContext&, int block, std::uint32_t) {
  return HasSharedGroupsNotDifferentiated(EntriesOf(block));
}

int TestBlockLinks(const BlockTestContext&, int block, std::uint32_t value) {
  const int flags = BlockLinkFlags(block);
  switch (value) {
    case 0: return BlockFlag(flags == 0);
    case 1: return BlockFlag(flags != 0);
    // Values 2 and 3 overlap: a block with both sorts of link matches each of them.
    case 2: return BlockFlag((flags & 2) != 0);
    case 3: return BlockFlag((flags & 4) != 0);
    default: return 0;
  }
}

int TestBlockType16(const BlockTestContext&, int block, std::uint32_t) { return HasType16Element(block, kBlockTestList); }

int TestBlockGeneratedUnits(const BlockTestContext&, int block, std::uint32_t value) {
  // First unit in the low half and last in the high half, the packing that the kUnitRange text
  // shows.
  return BlockHasGeneratedUnitIn(block, static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16));
}

int TestSimpleBlock(const BlockTestContext&, int block, std::uint32_t) { return IsSimpleUnit(EntriesOf(block)); }

int TestBlockSplit(const BlockTestContext&, int block, std::uint32_t value) {
  return BlockSplitMatches(block, static_cast<int>(value));
}

int TestBlockMeetings(const BlockTestContext&, int block, std::uint32_t) {
  return BlockFlag(CountMeetingEntries(block, kMeetingsOfBlock, kCountMeetings) != 0);
}

int TestBlockTeacherPost(const BlockTestContext&, int block, std::uint32_t value) {
  return value < kBlockTeacherPosts ? HasTeacherWithPost(kBlockTestList, block, static_cast<int>(value)) : 0;
}

int TestIncompatibleWith(const BlockTestContext&, int block, std::uint32_t value) {
  // The block named by the value is listed along with its incompatibles. The search runs in the
  // tested block's own second record, not in that of the named block.
  return BlockFlag(static_cast<std::uint32_t>(block) == value || BlockSecondRecordContains(block, static_cast<int>(value)) != 0);
}

int TestHasIncompatibles(const BlockTestContext&, int block, std::uint32_t) {
  return BlockFlag(GetBlockSecondRecordCount(block) > 0);
}

int TestBlockDepartments(const BlockTestContext&, int block, std::uint32_t value) {
  bool found = false;
  ForEachBlockEntry(block, [&](ConstWords, const UnpackedUnitEntry& e) {
    // One entry whose subject belongs to a listed department is enough.
    found = found || DepartmentInPackedList(e.subject, value);
  });
  return BlockFlag(found);
}

int TestChangedAfterGeneration(const BlockTestContext&, int block, std::uint32_t) {
  // The change bit alone does not count: the block must also have a generated unit somewhere in
  // the full range 1 to UnitCount().
  return BlockFlag((SecondWordOf(block) & kChangedAfterGeneration) != 0 &&
                BlockHasGeneratedUnitIn(block, 1, UnitCount()) != 0);
}

int TestBlockRMark(const BlockTestContext&, int block, std::uint32_t) { return BlockFlag((SecondWordOf(block) & kBlockMarkR) != 0); }

int TestRMarkGroupUnfit(const BlockTestContext&, int block, std::uint32_t) { return CheckIncompatibleGroupForRMark(block, 0); }

// Returns the class itself, not a yes or no; the criterion value takes no part here.
int TestRMarkClass(const BlockTestContext&, int block, std::uint32_t) { return ClassifyBlockForRMark(block); }

int TestBlockOfLastError(const BlockTestContext&, int block, std::uint32_t) {
  // Depends on the two records kept by the checks, not on the block's data, so the answer can
  // change although the block does not.
  return BlockFlag(block == CheckErrorRecord() || block == CheckErrorOtherRecord());
}

int TestBlockElementTimes(const BlockTestContext& context, int block, std::uint32_t value) {
  // The element kind comes from the criterion's code, counted from 76, which leaves the whole
  // value for the number of times.
  return HasElementExactlyNTimes(block, kBlockTestList, context.code - 76, value);
}

}  // namespace model

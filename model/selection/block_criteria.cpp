// The block criterion table, and the entry tests and class-hours measure of
// the codes that count the hours of the matching entries.
#include "model/selection/block_criteria.h"

#include <array>

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/subject_format.h"
#include "model/selection/block_tests.h"
#include "model/selection/fix_marks.h"
#include "model/selection/unit_criteria_table.h"

namespace model {
namespace {

// One more than the highest code put in the table, 131 for the type of a teacher (128 + 3).
constexpr int kTableSize = 132;
constexpr int kFirstName = 12608;       // + code
constexpr int kLevelName = 12612;       // "Niv"
constexpr int kTypeName = 12613;        // "Tip"
constexpr int kMultipleRoomName = 14664;  // "A.múltiple"
constexpr int kErrorName = 14671;       // "Error: "
constexpr int kCountName = 14684;       // + code - 76: "NúmAsig: " ..
constexpr int kSelectionMarkBits = 5;

using BlockRowKind = BlockTestKind;
using BlockRowStep = BlockStepRule;
using BlockRowText = BlockTextRule;
using CriterionRows = std::array<BlockCriterionRow, kTableSize>;

// A nameId of 0 stands for the usual string number, kFirstName + code: code 9 gets 12617. Codes 4
// and 5 have no row, which leaves 12612 and 12613 to the level and type names.
void PutCriterionRow(CriterionRows& t, int code, BlockRowKind kind, BlockTest test, BlockRowStep step, int top, BlockRowText text, int nameId = 0) {
  t[static_cast<std::size_t>(code)] = {kind, test, step, top, text, nameId != 0 ? nameId : kFirstName + code};
}

// These rows carry no test function because SumBlockEntriesMatching measures them, so a caller
// must look at the row's kind before it calls the test.
void PutClassHoursRow(CriterionRows& t, int code, BlockRowStep step, int top, BlockRowText text, int nameId = 0) {
  PutCriterionRow(t, code, BlockRowKind::kClassHours, nullptr, step, top, text, nameId);
}

// Through kEqualsValue a value of 0 selects the blocks whose test answers 0, so "No" can be asked
// for as well as "Sí".
void PutYesNoRow(CriterionRows& t, int code, BlockTest test) { PutCriterionRow(t, code, BlockRowKind::kEqualsValue, test, BlockRowStep::kYesNo, 1, BlockRowText::kYesNo); }

// Codes that are not put here keep the default row with nameId 0, by which BlockCriterionOf knows
// them as unknown. A code indexes the array directly, so a new one must stay below kTableSize.
CriterionRows MakeBlockCriterionTable() {
  CriterionRows t{};
  // Each kind fills five rows: kind 2 gives codes 2, 78, 82, 126 and 130, with name 14686 for code
  // 78 and 14690 for code 82.
  for (int kind = kSubjects; kind <= kTeachers; ++kind) {
    PutClassHoursRow(t, kind, BlockRowStep::kElements, 0, BlockRowText::kElements);
    PutCriterionRow(t, 76 + kind, BlockRowKind::kOwn, TestBlockElementTimes, BlockRowStep::kElementCount, 99, BlockRowText::kElementCount, kCountName + kind);
    PutClassHoursRow(t, 80 + kind, BlockRowStep::kFromZero, 4, BlockRowText::kDigit, kCountName + 4 + kind);
    PutClassHoursRow(t, 124 + kind, BlockRowStep::kFromZero, 62, BlockRowText::kLevel, kLevelName);
    PutClassHoursRow(t, 128 + kind, BlockRowStep::kFromZero, 15, BlockRowText::kType, kTypeName);
  }
  PutClassHoursRow(t, 6, BlockRowStep::kFromOne, 9, BlockRowText::kNumber);
  PutClassHoursRow(t, 7, BlockRowStep::kFromZero, 5, BlockRowText::kFixLetter);
  PutClassHoursRow(t, 8, BlockRowStep::kSessionLength, 0, BlockRowText::kSessionLength);
  PutYesNoRow(t, 9, TestDoubleClassBlock);
  PutYesNoRow(t, 10, TestMoreTeachersThanGroups);
  PutYesNoRow(t, 11, TestBlockDayHalf);
  PutYesNoRow(t, 12, TestBlockFormatsDiffer);
  PutYesNoRow(t, 13, TestImpossibleBlock);
  PutCriterionRow(t, 14, BlockRowKind::kOwn, TestBlockHourType, BlockRowStep::kFromOne, 8, BlockRowText::kNumber);
  PutCriterionRow(t, 15, BlockRowKind::kOwn, TestSortsAtOrAfter, BlockRowStep::kBlockInOrder, 0, BlockRowText::kNumber);
  PutCriterionRow(t, 16, BlockRowKind::kOwn, TestSortsAtOrBefore, BlockRowStep::kBlockInOrder, 0, BlockRowText::kNumber);
  PutClassHoursRow(t, 17, BlockRowStep::kYesNo, 1, BlockRowText::kYesNo);
  PutYesNoRow(t, 18, TestAllCommonDays);
  PutCriterionRow(t, 19, BlockRowKind::kOwn, TestBlockElementCounts, BlockRowStep::kOwnNegation, 0, BlockRowText::kCounts);
  PutClassHoursRow(t, 20, BlockRowStep::kFromOne, 7, BlockRowText::kNumber);
  PutCriterionRow(t, 21, BlockRowKind::kOwn, TestBlockLevelsDiffer, BlockRowStep::kFromZero, 3, BlockRowText::kKindLetters);
  PutClassHoursRow(t, 22, BlockRowStep::kYesNo, 1, BlockRowText::kYesNo);
  PutCriterionRow(t, 23, BlockRowKind::kOwn, TestSplitSubjects, BlockRowStep::kFromZero, 3, BlockRowText::kSplitSubjects);
  PutCriterionRow(t, 24, BlockRowKind::kOwn, TestCommonDaysType, BlockRowStep::kFromZero, 5, BlockRowText::kCommonDaysType);
  PutCriterionRow(t, 25, BlockRowKind::kOwn, TestBlockMark, BlockRowStep::kFromZero, 3, BlockRowText::kDigit);
  PutClassHoursRow(t, 26, BlockRowStep::kYesNo, 1, BlockRowText::kYesNo);
  PutClassHoursRow(t, 28, BlockRowStep::kFromZero, 13, BlockRowText::kPosition);
  PutCriterionRow(t, 29, BlockRowKind::kOwn, TestBlockCommonGroups, BlockRowStep::kAllGroups, 0, BlockRowText::kCommonGroups);
  PutClassHoursRow(t, 31, BlockRowStep::kCourse, 0, BlockRowText::kCourse);
  PutCriterionRow(t, 32, BlockRowKind::kOwn, TestBlockCoursesDiffer, BlockRowStep::kFromZero, 2, BlockRowText::kCourseModes);
  PutCriterionRow(t, 33, BlockRowKind::kOwn, TestBlockSubjectPair, BlockRowStep::kTeacherBit, 0, BlockRowText::kSubjectPair);
  PutYesNoRow(t, 35, TestBlockLevel63);
  PutYesNoRow(t, 36, TestBlockSharedGroups);
  PutCriterionRow(t, 37, BlockRowKind::kOwn, TestBlockLinks, BlockRowStep::kFromZero, 3, BlockRowText::kLinks);
  PutClassHoursRow(t, 38, BlockRowStep::kMultipleRoom, 0, BlockRowText::kMultipleRoom, kMultipleRoomName);
  PutYesNoRow(t, 39, TestBlockType16);
  PutCriterionRow(t, 40, BlockRowKind::kOwn, TestBlockGeneratedUnits, BlockRowStep::kUnitRange, 0, BlockRowText::kUnitRange);
  PutYesNoRow(t, 41, TestSimpleBlock);
  PutCriterionRow(t, 42, BlockRowKind::kOwn, TestBlockSplit, BlockRowStep::kFromZero, 5, BlockRowText::kSplit);
  PutCriterionRow(t, 43, BlockRowKind::kOwn, TestBlockMeetings, BlockRowStep::kYesNo, 1, BlockRowText::kYesNo);
  PutCriterionRow(t, 47, BlockRowKind::kOwn, TestBlockTeacherPost, BlockRowStep::kFromZero, 62, BlockRowText::kPost);
  PutCriterionRow(t, 48, BlockRowKind::kOwn, TestIncompatibleWith, BlockRowStep::kIncompatible, 0, BlockRowText::kNumber);
  PutYesNoRow(t, 49, TestHasIncompatibles);
  PutCriterionRow(t, 50, BlockRowKind::kOwn, TestBlockDepartments, BlockRowStep::kDepartments, 0, BlockRowText::kDepartments);
  PutYesNoRow(t, 51, TestChangedAfterGeneration);
  PutYesNoRow(t, 52, TestRMarkGroupUnfit);
  PutCriterionRow(t, 53, BlockRowKind::kEqualsValue, TestRMarkClass, BlockRowStep::kFromZero, 4, BlockRowText::kRMarkClass);
  PutYesNoRow(t, 54, TestBlockRMark);
  PutCriterionRow(t, 63, BlockRowKind::kOwn, TestBlockOfLastError, BlockRowStep::kNone, 0, BlockRowText::kYesNo, kErrorName);
  return t;
}

const CriterionRows& BlockCriterionTable() {
  // Built on the first call and constant from then on, so the row pointers that BlockCriterionOf
  // hands out stay valid.
  static const CriterionRows table = MakeBlockCriterionTable();
  return table;
}

// The unit criterion code whose entry test a block's class-hours code
// shares (the two lists number some criteria differently).
int UnitEntryCode(int code) {
  // Block code 31 is the course and must not arrive here: it would pass unchanged and be read as
  // the weekly days, which have that number in the unit list. BlockEntryMeetsCriterion therefore
  // deals with the course first.
  switch (code) {
    case 20: return 31;  // weekly days
    case 22: return 24;  // complementary
    case 26: return 42;  // not counted towards the maximum
    case 28: return 45;  // position rule
    case 38: return 56;  // multiple room
    default: return code;
  }
}

// A selection mark criterion reads bit 0 for a value outside 0-4.
std::uint32_t MarkValue(int code, std::uint32_t value) {
  // For codes 80 to 83 a value of 7 becomes 0, while 4 stays 4; the values of other codes pass
  // through untouched.
  return code >= 80 && code <= 83 && value >= kSelectionMarkBits ? 0 : value;
}

bool HasCourse(int kind, int element, int course) {
  // An index outside the data has no record to read and matches nothing, not even the search for
  // elements without a course.
  if (element < 0 || element >= ElementCountOfKind(kind)) return false;
  const int own = kind == kSubjects ? SubjectCourse(SubjectRecord(element)) : GroupCourse(GroupRecord(element));
  // A negative course asks for elements that have none, and any negative number in the record
  // counts as none.
  return course < 0 ? own < 0 : own == course;
}

template <typename Test>
bool AnyGroupOf(ConstWords groupEntry, Test test) {
  if (groupEntry == nullptr) return false;
  bool found = false;
  // The walk goes on after a hit, but the short circuit keeps the test from being run again and
  // the hit from being lost.
  ForEachGroupOfEntry(groupEntry, [&](ConstWords, int g) { found = found || test(g); });
  return found;
}

}  // namespace

const BlockCriterionRow* BlockCriterionOf(int code) {
  if (code < 0 || code >= kTableSize) return nullptr;
  const BlockCriterionRow& row = BlockCriterionTable()[static_cast<std::size_t>(code)];
  // A row without a name was never filled in, so its default test and step must not be used.
  return row.nameId != 0 ? &row : nullptr;
}

bool EntryHasFixMark(ConstWords entry, std::uint32_t value) {
  const int subjectWord = WordAt(entry, 1);
  const int teacherWord = WordAt(entry, 2);
  // Indexed by the criterion value. The order is not that of the bits: value 2 reads 0x8000 and
  // value 3 reads 0x4000 of the subject word. Place 0 is only a filler, since value 0 is answered
  // separately.
  const bool marks[6] = {false, (subjectWord & 0x2000) != 0, (subjectWord & 0x8000) != 0,
                         (subjectWord & 0x4000) != 0, (teacherWord & 0x1000) != 0, (teacherWord & 0x2000) != 0};
  if (value == 0) {
    bool any = false;
    for (int m = 1; m <= 5; ++m) any = any || marks[m];
    // Value 0 asks for an entry that has a teacher but none of the five marks; an entry without a
    // teacher does not meet it.
    return EntryTeacher(entry) != 0 && !any;
  }
  // The bound is tested first, so a value of 6 or more is unmet instead of reading past the array.
  return value <= 5 && marks[value];
}

bool IsKnownBlockCriterion(int code) { return BlockCriterionOf(code) != nullptr; }

bool IsGroupListCriterion(int code) { return code == 1 || code == 81 || code == 125 || code == 129; }

std::vector<BlockEntryRef> BlockEntriesWithGroupLists(ConstWords entries) {
  std::vector<BlockEntryRef> all;
  ForEachEntry(entries, [&](ConstWords at, const UnpackedUnitEntry& e) {
    all.push_back({at, e, nullptr});
    return true;
  });
  // The second pass runs backwards so that each entry picks up the nearest group list at or after
  // it. With entries A, B and C of which only B has groups, A and B get B, and C gets null.
  ConstWords groups = nullptr;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (!EntryHasNoGroups(it->at)) groups = it->at;
    it->groupEntry = groups;
  }
  return all;
}

bool BlockEntryMeetsCriterion(const BlockEntryRef& entry, int code, std::uint32_t value) {
  value = MarkValue(code, value);
  if (code == kBlockCriterionEveryEntry) return true;
  if (code == 7) return EntryHasFixMark(entry.at, value);
  if (code == kBlockCriterionCourse) {
    // The value is read as signed again, so that 0xFFFFFFFF becomes -1, the search for no course.
    const int course = static_cast<std::int32_t>(value);
    // The course may come from the subject or from any one group of the entry's list.
    return HasCourse(kSubjects, entry.e.subject, course) ||
           AnyGroupOf(entry.groupEntry, [&](int g) { return HasCourse(kGroups, g, course); });
  }
  if (IsGroupListCriterion(code)) {
    // The groups are tried one by one, and a single group that meets the value is enough.
    return AnyGroupOf(entry.groupEntry, [&](int g) { return GroupMeetsCriterion(g, code, value); });
  }
  return EntryMeetsCriterion(entry.at, entry.e, UnitEntryCode(code), value);
}

int EntryListMatchesCriterion(ConstWords entries, int code, std::uint32_t value) {
  // Codes left out of this list, such as 8, 20 and 38, give 0 whatever the entries hold.
  const bool tested = code <= 3 || code == 6 || code == 7 || code == 17 || code == 22 || code == 26 || code == 28 ||
                      code == kBlockCriterionCourse || (code >= 80 && code <= 83) || (code >= 124 && code < kTableSize);
  if (!tested) return 0;
  bool found = false;
  ForEachEntry(entries, [&](ConstWords at, const UnpackedUnitEntry& e) {
    // Only the entry's own groups count here; nothing is borrowed from a later entry as in
    // BlockEntriesWithGroupLists.
    BlockEntryRef entry{at, e, EntryHasNoGroups(at) ? nullptr : at};
    if (code == 7) {
      // This measure knows only fixed or not: any value but 0 is met by an entry with its room or
      // teacher fixed, and 0 by an entry with neither. EntryHasFixMark tells the single marks
      // apart.
      const bool fixed = (WordAt(at, 1) & (kEntryRoomFixed | kEntryTeacherFixed)) != 0;
      found = fixed == (value != 0);
    } else {
      found = BlockEntryMeetsCriterion(entry, code, value);
    }
    // The result is overwritten for each entry, so the walk has to end at the first match or a
    // later entry would undo it.
    return !found;
  });
  return found ? 1 : 0;
}

int SumBlockEntriesMatching(int block, int code, std::uint32_t value) {
  if (!IsValidBlock(block)) return 0;
  const std::vector<BlockEntryRef> entries = BlockEntriesWithGroupLists(EntriesOfUnitOrBlock(block, 4));
  int hours = 0;
  if (code == kBlockCriterionSessionLength) {
    // The low 16 bits are the length; the whole value is still passed on below because the
    // comparison bits lie above them.
    const int n = static_cast<int>(value & 0xFFFF);
    for (const BlockEntryRef& entry : entries) {
      LessonLengths lengths{};
      if (!CombineBlockFormats(entry.at, lengths)) continue;
      for (int length : lengths) {
        // Each session that fits adds its own length: lengths 2, 2 and 1 compared for equality
        // with 2 give 4 hours.
        if (length > 0 && ComparesWith(length, n, value)) hours += length;
      }
    }
    return hours;
  }
  bool any = false;
  for (const BlockEntryRef& entry : entries) {
    const bool matches = BlockEntryMeetsCriterion(entry, code, value);
    any = any || matches;
    // For the course one matching entry brings in the hours of the whole block. With entries of 3
    // and 2 hours of which only the first matches, the course gives 5 and another code gives 3.
    if (matches || code == kBlockCriterionCourse) hours += SumSubjectFormat(entry.e.subject);
  }
  // Without a match the hours gathered for the course are dropped. A sum of 0 means "not met" to
  // EvaluateBlockCriterion, so a match whose subject has no hours does not select the block.
  return any ? hours : 0;
}

}  // namespace model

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
#include "model/selection/unit_criteria_table.h"

namespace model {
namespace {

constexpr int kTableSize = 132;
constexpr int kFirstName = 12608;       // + code
constexpr int kLevelName = 12612;       // "Niv"
constexpr int kTypeName = 12613;        // "Tip"
constexpr int kMultipleRoomName = 14664;  // "A.múltiple"
constexpr int kErrorName = 14671;       // "Error: "
constexpr int kCountName = 14684;       // + code - 76: "NúmAsig: " ..
constexpr int kSelectionMarkBits = 5;

using RowKind = BlockTestKind;
using RowStep = BlockStepRule;
using RowText = BlockTextRule;
using CriterionRows = std::array<BlockCriterionRow, kTableSize>;

void PutCriterionRow(CriterionRows& t, int code, RowKind kind, BlockTest test, RowStep step, int top, RowText text, int nameId = 0) {
  t[static_cast<std::size_t>(code)] = {kind, test, step, top, text, nameId != 0 ? nameId : kFirstName + code};
}

void PutClassHoursRow(CriterionRows& t, int code, RowStep step, int top, RowText text, int nameId = 0) {
  PutCriterionRow(t, code, RowKind::kClassHours, nullptr, step, top, text, nameId);
}

void PutYesNoRow(CriterionRows& t, int code, BlockTest test) { PutCriterionRow(t, code, RowKind::kEqualsValue, test, RowStep::kYesNo, 1, RowText::kYesNo); }

CriterionRows MakeBlockCriterionTable() {
  CriterionRows t{};
  for (int kind = kSubjects; kind <= kTeachers; ++kind) {
    PutClassHoursRow(t, kind, RowStep::kElements, 0, RowText::kElements);
    PutCriterionRow(t, 76 + kind, RowKind::kOwn, TestBlockElementTimes, RowStep::kElementCount, 99, RowText::kElementCount, kCountName + kind);
    PutClassHoursRow(t, 80 + kind, RowStep::kFromZero, 4, RowText::kDigit, kCountName + 4 + kind);
    PutClassHoursRow(t, 124 + kind, RowStep::kFromZero, 62, RowText::kLevel, kLevelName);
    PutClassHoursRow(t, 128 + kind, RowStep::kFromZero, 15, RowText::kType, kTypeName);
  }
  PutClassHoursRow(t, 6, RowStep::kFromOne, 9, RowText::kNumber);
  PutClassHoursRow(t, 7, RowStep::kFromZero, 5, RowText::kFixLetter);
  PutClassHoursRow(t, 8, RowStep::kSessionLength, 0, RowText::kSessionLength);
  PutYesNoRow(t, 9, TestDoubleClassBlock);
  PutYesNoRow(t, 10, TestMoreTeachersThanGroups);
  PutYesNoRow(t, 11, TestBlockDayHalf);
  PutYesNoRow(t, 12, TestBlockFormatsDiffer);
  PutYesNoRow(t, 13, TestImpossibleBlock);
  PutCriterionRow(t, 14, RowKind::kOwn, TestBlockHourType, RowStep::kFromOne, 8, RowText::kNumber);
  PutCriterionRow(t, 15, RowKind::kOwn, TestSortsAtOrAfter, RowStep::kBlockInOrder, 0, RowText::kNumber);
  PutCriterionRow(t, 16, RowKind::kOwn, TestSortsAtOrBefore, RowStep::kBlockInOrder, 0, RowText::kNumber);
  PutClassHoursRow(t, 17, RowStep::kYesNo, 1, RowText::kYesNo);
  PutYesNoRow(t, 18, TestAllCommonDays);
  PutCriterionRow(t, 19, RowKind::kOwn, TestBlockElementCounts, RowStep::kOwnNegation, 0, RowText::kCounts);
  PutClassHoursRow(t, 20, RowStep::kFromOne, 7, RowText::kNumber);
  PutCriterionRow(t, 21, RowKind::kOwn, TestBlockLevelsDiffer, RowStep::kFromZero, 3, RowText::kKindLetters);
  PutClassHoursRow(t, 22, RowStep::kYesNo, 1, RowText::kYesNo);
  PutCriterionRow(t, 23, RowKind::kOwn, TestSplitSubjects, RowStep::kFromZero, 3, RowText::kSplitSubjects);
  PutCriterionRow(t, 24, RowKind::kOwn, TestCommonDaysType, RowStep::kFromZero, 5, RowText::kCommonDaysType);
  PutCriterionRow(t, 25, RowKind::kOwn, TestBlockMark, RowStep::kFromZero, 3, RowText::kDigit);
  PutClassHoursRow(t, 26, RowStep::kYesNo, 1, RowText::kYesNo);
  PutClassHoursRow(t, 28, RowStep::kFromZero, 13, RowText::kPosition);
  PutCriterionRow(t, 29, RowKind::kOwn, TestBlockCommonGroups, RowStep::kAllGroups, 0, RowText::kCommonGroups);
  PutClassHoursRow(t, 31, RowStep::kCourse, 0, RowText::kCourse);
  PutCriterionRow(t, 32, RowKind::kOwn, TestBlockCoursesDiffer, RowStep::kFromZero, 2, RowText::kCourseModes);
  PutCriterionRow(t, 33, RowKind::kOwn, TestBlockSubjectPair, RowStep::kTeacherBit, 0, RowText::kSubjectPair);
  PutYesNoRow(t, 35, TestBlockLevel63);
  PutYesNoRow(t, 36, TestBlockSharedGroups);
  PutCriterionRow(t, 37, RowKind::kOwn, TestBlockLinks, RowStep::kFromZero, 3, RowText::kLinks);
  PutClassHoursRow(t, 38, RowStep::kMultipleRoom, 0, RowText::kMultipleRoom, kMultipleRoomName);
  PutYesNoRow(t, 39, TestBlockType16);
  PutCriterionRow(t, 40, RowKind::kOwn, TestBlockGeneratedUnits, RowStep::kUnitRange, 0, RowText::kUnitRange);
  PutYesNoRow(t, 41, TestSimpleBlock);
  PutCriterionRow(t, 42, RowKind::kOwn, TestBlockSplit, RowStep::kFromZero, 5, RowText::kSplit);
  PutCriterionRow(t, 43, RowKind::kOwn, TestBlockMeetings, RowStep::kYesNo, 1, RowText::kYesNo);
  PutCriterionRow(t, 47, RowKind::kOwn, TestBlockTeacherPost, RowStep::kFromZero, 62, RowText::kPost);
  PutCriterionRow(t, 48, RowKind::kOwn, TestIncompatibleWith, RowStep::kIncompatible, 0, RowText::kNumber);
  PutYesNoRow(t, 49, TestHasIncompatibles);
  PutCriterionRow(t, 50, RowKind::kOwn, TestBlockDepartments, RowStep::kDepartments, 0, RowText::kDepartments);
  PutYesNoRow(t, 51, TestChangedAfterGeneration);
  PutYesNoRow(t, 54, TestBlockRMark);
  PutCriterionRow(t, 63, RowKind::kOwn, TestBlockOfLastError, RowStep::kNone, 0, RowText::kYesNo, kErrorName);
  return t;
}

const CriterionRows& BlockCriterionTable() {
  static const CriterionRows table = MakeBlockCriterionTable();
  return table;
}

// The unit criterion code whose entry test a block's class-hours code
// shares (the two lists number some criteria differently).
int UnitEntryCode(int code) {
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
  return code >= 80 && code <= 83 && value >= kSelectionMarkBits ? 0 : value;
}

// The fix mark of the value ("NpPTvz") on the entry.
bool HasFixMark(ConstWords entry, const UnpackedUnitEntry& e, std::uint32_t value) {
  const int subjectWord = WordAt(entry, 1);
  const int teacherWord = WordAt(entry, 2);
  const bool marks[6] = {false, (subjectWord & 0x2000) != 0, (subjectWord & 0x8000) != 0,
                         (subjectWord & 0x4000) != 0, (teacherWord & 0x1000) != 0, (teacherWord & 0x2000) != 0};
  if (value == 0) {
    bool any = false;
    for (int m = 1; m <= 5; ++m) any = any || marks[m];
    return e.teacher != 0 && !any;
  }
  return value <= 5 && marks[value];
}

bool HasCourse(int kind, int element, int course) {
  if (element < 0 || element >= ElementCountOfKind(kind)) return false;
  const int own = kind == kSubjects ? SubjectCourse(SubjectRecord(element)) : GroupCourse(GroupRecord(element));
  return course < 0 ? own < 0 : own == course;
}

template <typename Test>
bool AnyGroupOf(ConstWords groupEntry, Test test) {
  if (groupEntry == nullptr) return false;
  bool found = false;
  ForEachGroupOfEntry(groupEntry, [&](ConstWords, int g) { found = found || test(g); });
  return found;
}

}  // namespace

const BlockCriterionRow* BlockCriterionOf(int code) {
  if (code < 0 || code >= kTableSize) return nullptr;
  const BlockCriterionRow& row = BlockCriterionTable()[static_cast<std::size_t>(code)];
  return row.nameId != 0 ? &row : nullptr;
}

bool IsKnownBlockCriterion(int code) { return BlockCriterionOf(code) != nullptr; }

bool IsGroupListCriterion(int code) { return code == 1 || code == 81 || code == 125 || code == 129; }

std::vector<BlockEntryRef> BlockEntriesWithGroupLists(ConstWords entries) {
  std::vector<BlockEntryRef> all;
  ForEachEntry(entries, [&](ConstWords at, const UnpackedUnitEntry& e) {
    all.push_back({at, e, nullptr});
    return true;
  });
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
  if (code == 7) return HasFixMark(entry.at, entry.e, value);
  if (code == kBlockCriterionCourse) {
    const int course = static_cast<std::int32_t>(value);
    return HasCourse(kSubjects, entry.e.subject, course) ||
           AnyGroupOf(entry.groupEntry, [&](int g) { return HasCourse(kGroups, g, course); });
  }
  if (IsGroupListCriterion(code)) {
    return AnyGroupOf(entry.groupEntry, [&](int g) { return GroupMeetsCriterion(g, code, value); });
  }
  return EntryMeetsCriterion(entry.at, entry.e, UnitEntryCode(code), value);
}

int EntryListMatchesCriterion(ConstWords entries, int code, std::uint32_t value) {
  const bool tested = code <= 3 || code == 6 || code == 7 || code == 17 || code == 22 || code == 26 || code == 28 ||
                      code == kBlockCriterionCourse || (code >= 80 && code <= 83) || (code >= 124 && code < kTableSize);
  if (!tested) return 0;
  bool found = false;
  ForEachEntry(entries, [&](ConstWords at, const UnpackedUnitEntry& e) {
    BlockEntryRef entry{at, e, EntryHasNoGroups(at) ? nullptr : at};
    if (code == 7) {
      const bool fixed = (WordAt(at, 1) & (kEntryRoomFixed | kEntryTeacherFixed)) != 0;
      found = fixed == (value != 0);
    } else {
      found = BlockEntryMeetsCriterion(entry, code, value);
    }
    return !found;
  });
  return found ? 1 : 0;
}

int SumBlockEntriesMatching(int block, int code, std::uint32_t value) {
  if (!IsValidBlock(block)) return 0;
  const std::vector<BlockEntryRef> entries = BlockEntriesWithGroupLists(EntriesOfUnitOrBlock(block, 4));
  int hours = 0;
  if (code == kBlockCriterionSessionLength) {
    const int n = static_cast<int>(value & 0xFFFF);
    for (const BlockEntryRef& entry : entries) {
      LessonLengths lengths{};
      if (!CombineBlockFormats(entry.at, lengths)) continue;
      for (int length : lengths) {
        if (length > 0 && ComparesWith(length, n, value)) hours += length;
      }
    }
    return hours;
  }
  bool any = false;
  for (const BlockEntryRef& entry : entries) {
    const bool matches = BlockEntryMeetsCriterion(entry, code, value);
    any = any || matches;
    if (matches || code == kBlockCriterionCourse) hours += SumSubjectFormat(entry.e.subject);
  }
  return any ? hours : 0;
}

}  // namespace model

// The tables of the automatic teacher assignment, the scan that decides its
// warnings, and the entry writes shared with the forced assignment.
#include "model/lists/teacher_assignment.h"

#include <algorithm>
#include <set>

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_assignment_steps.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/records/condition_access.h"
#include "model/records/day_tables.h"
#include "model/records/element_record.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/subject_format.h"
#include "model/records/table_registry.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/selection/block_criteria.h"
#include "services/message_boxes.h"
#include "platform/text1252.h"

namespace model {
namespace {

// Holds the state of an assignment run and keeps three records of a given teacher in step: the
// teacher bits of the block entry, the teacher's class list and the subject-teacher index. In both
// lists a pair with block 0 is a class still to be placed, so giving a teacher turns the 0 into
// the block number and taking the teacher off turns it back. The scan only reads and gathers flags
// block by block. BuildAutoAssignTables fills one shared set of tables, which keeps its contents
// until FreeAutoAssignTables clears them.
constexpr int kStrNotPlaceableBlock = 197;
constexpr int kSplitCodeMask = 0x1D;
constexpr int kSplitCodeNoted = 0x0D;
constexpr int kKeyGroupCap = 15;
constexpr int kKeyRoomCap = 15;
constexpr int kAssignPairBytes = 4;

bool EntryLinked(ConstWords e) { return (WordAt(e, 2) & (kEntryFollowsPrevious | kEntryJoinedToPrevious)) != 0; }

// Per-block flags of the scan; the run's sticky ones gather them.
struct BlockScanFlags {
  bool split = false;
  bool linked = false;
  bool assignable = false;
  bool noCommonFormat = false;
  bool withoutTeacher = false;
};

BlockScanFlags ScanBlock(int block, bool splitSeen) {
  BlockScanFlags f;
  const int sessions = GetBlockSessionCount(block);
  // The mask leaves bit 1 out: bits 0, 2 and 3 must be set and bit 4 clear, so 0x0F passes and
  // 0x1D does not. Once the run has noted a split block, the flags are no longer computed.
  f.split = !splitSeen && (BlockSplitSubjectFlags(block) & kSplitCodeMask) == kSplitCodeNoted;
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntryLinked(e)) f.linked = true;
    const int s = EntrySubject(e);
    // The range test stands before the flag test so that no flag is asked for a subject number
    // beyond the table.
    if (EntryTeacher(e) != 0 || s >= ElementCountOfKind(kSubjects) || SubjectFlag10As40(s) != 0) continue;
    const bool complete = IsSubjectComplete(s);
    const bool sessionsHere = SubjectSessionMask(s, sessions) != 0;
    // An entry sets at most one of the three flags; an incomplete subject without sessions here
    // sets none.
    if (complete && sessionsHere) f.assignable = true;
    if (complete && !sessionsHere) f.noCommonFormat = true;
    if (!complete && sessionsHere) f.withoutTeacher = true;
  }
  return f;
}

// The index pair is changed only when it is there: a missing pair is
// passed over, as a missing list pair is.
void SetIndexPairBlock(int subject, int teacher, int oldBlock, int newBlock) {
  // The search makes sure the pair exists before the change is asked for, and stops at the first
  // match, so one call moves one class.
  for (ConstWords p = SubjectTeachersAt(subject); WordAt(p, 0) != kEndWord; p += kAssignPairBytes) {
    if (WordAt(p, 0) == teacher && WordAt(p, 1) == oldBlock) {
      SetTeacherClassPairValue(subject, teacher, oldBlock, newBlock);
      return;
    }
  }
}

}  // namespace

AutoAssignTables& AutoAssign() {
  // Built on the first call and shared by all callers; references to it stay valid between runs.
  static AutoAssignTables tables;
  return tables;
}

bool EntryUnmarkedForAssignment(ConstWords entry) {
  return (WordAt(entry, 1) & kAssignEntryFixMarks) == 0 && (WordAt(entry, 2) & kAssignEntryTeacherMarks) == 0;
}

bool SubjectChosenForAssignment(int subject) {
  return subject >= 0 && subject < kElementMarkArraySize && (ElementMarkArray()[subject] & kAssignChosenMark) != 0;
}

int SubjectSessionMask(int subject, int sessions) {
  // An unknown subject gives the same 0 as one without sessions, and its record is not read.
  if (subject < 0 || subject >= ElementCountOfKind(kSubjects)) return 0;
  return FormatSessionMask(SubjectRecord(subject), sessions);
}

void SetTeacherClassListPairBlock(int subject, int teacher, int oldBlock, int newBlock) {
  if (teacher <= 0 || teacher >= kTeacherClassListCount) return;
  for (Words p = GetTeacherClassList(teacher); WordAt(p, 0) != kEndWord; p += kAssignPairBytes) {
    // Only the first match changes. A teacher with two free classes of the subject has two
    // (subject, 0) pairs, and each entry given must use up just one of them.
    if (WordAt(p, 0) == subject && WordAt(p, 1) == oldBlock) {
      SetWordAt(p, 1, newBlock);
      return;
    }
  }
}

void GiveTeacherToEntry(int block, Words entry, int teacher, int subject, bool forcedMark) {
  // Bits 9-15 of the word are kept, since they carry marks and links. With word 0x1000 and teacher
  // 5 the result is 0x1005, or 0x3005 with the forced mark.
  int word = (WordAt(entry, 2) & ~kAssignTeacherBits) | (teacher & kAssignTeacherBits);
  if (forcedMark) word |= kAssignForcedMarkZ;
  SetWordAt(entry, 2, word);
  SetTeacherClassListPairBlock(subject, teacher, 0, block);
  SetIndexPairBlock(subject, teacher, 0, block);
}

int AssignTeacherToBlockEntry(int block, int teacher, int subject, bool forcedMark) {
  if (!IsValidBlock(block) || teacher <= 0) return 0;
  for (Words e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntrySubject(e) == subject && EntryTeacher(e) == 0) {
      GiveTeacherToEntry(block, e, teacher, subject, forcedMark);
      return 1;
    }
  }
  return 0;
}

int RemoveBlockEntryTeacher(int teacher, int subject, int block) {
  if (!IsValidBlock(block) || teacher <= 0) return 0;
  for (Words e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    // The mark z counts as a mark here, so a teacher given with forcedMark is passed over and
    // stays in the entry.
    if (EntrySubject(e) != subject || EntryTeacher(e) != teacher || !EntryUnmarkedForAssignment(e)) continue;
    SetWordAt(e, 2, WordAt(e, 2) & ~kAssignTeacherBits);
    SetTeacherClassListPairBlock(subject, teacher, block, 0);
    SetIndexPairBlock(subject, teacher, block, 0);
    return 1;
  }
  return 0;
}

int TeacherFreeClassState(int teacher, int subject) {
  if (teacher <= 0 || teacher >= kTeacherClassListCount) return 0;
  int state = 0;
  for (ConstWords p = GetTeacherClassList(teacher); WordAt(p, 0) != kEndWord; p += kAssignPairBytes) {
    if (WordAt(p, 0) != subject) continue;
    // One free class settles the answer; -1 is only provisional until the whole list has been
    // read.
    if (WordAt(p, 1) == 0) return 1;
    state = -1;
  }
  return state;
}

std::string BlockNotPlaceableText(int block, int stringId, int subject) {
  std::string text = services::LoadResString(kStrNotPlaceableBlock) + std::to_string(block) + "\n" +
                     services::LoadResString(stringId);
  if (subject >= 0) {
    char description[300] = {};
    DescribeElementShort(subject, kSubjects, description);
    text += platform::Utf8From1252(description);
  }
  return text;
}

AutoAssignScan ScanBlocksForAutoAssign() {
  AutoAssignScan scan;
  for (int b = 1; b <= BlockCount(); ++b) {
    const BlockScanFlags f = ScanBlock(b, scan.splitSubjects);
    // Overwritten for each block, and before linked blocks are skipped, so after the loop it holds
    // the last block's flag even if that block is linked.
    scan.lastBlockAssignable = f.assignable;
    if (f.linked) {
      if (f.assignable) scan.linked = true;
      continue;
    }
    scan.noCommonFormat = scan.noCommonFormat || f.noCommonFormat;
    scan.withoutTeacher = scan.withoutTeacher || f.withoutTeacher;
    scan.assignable = scan.assignable || f.assignable;
    // A split block without an assignable entry leaves the flag false, so the following blocks are
    // still tested.
    if (f.split && f.assignable) scan.splitSubjects = true;
  }
  return scan;
}

void BuildAutoAssignTables() {
  AutoAssignTables& t = AutoAssign();
  const int blocks = BlockCount();
  const int groups = ElementCountOfKind(kGroups);
  t.blockKey.assign(static_cast<std::size_t>(blocks) + 1, 0);
  std::vector<std::int32_t> counts(static_cast<std::size_t>(groups) + 1, 0);
  std::vector<std::vector<int>> blockGroups(static_cast<std::size_t>(blocks) + 1);
  for (int b = 1; b <= blocks; ++b) {
    int entries = 0;
    int rooms = 0;
    // A group found in several entries of the block is kept once; otherwise it would be counted
    // twice and the block listed twice for it.
    std::set<int> distinct;
    for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      ++entries;
      if (EntryRoom(e) != 0) ++rooms;
      for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
        if (WordAt(g, 0) < groups) distinct.insert(WordAt(g, 0));
      }
    }
    // The entry count weighs most, then the distinct groups, then the entries with a room. The
    // caps of 15 keep the lower two within four bits each: 2 entries, 3 groups and 1 room give 512
    // + 48 + 1 = 561.
    t.blockKey[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(
        entries * 256 + std::min<int>(static_cast<int>(distinct.size()), kKeyGroupCap) * 16 + std::min(rooms, kKeyRoomCap));
    for (int g : distinct) ++counts[static_cast<std::size_t>(g)];
    blockGroups[static_cast<std::size_t>(b)].assign(distinct.begin(), distinct.end());
  }
  t.groupStart.assign(static_cast<std::size_t>(groups) + 1, 0);
  // Running sums: counts 2, 0, 1 give the starts 0, 2, 2, 3. The blocks of group g lie from
  // groupStart[g] up to, but not including, groupStart[g + 1]; equal starts mean a group without
  // blocks.
  for (int g = 0; g < groups; ++g) t.groupStart[static_cast<std::size_t>(g) + 1] = t.groupStart[static_cast<std::size_t>(g)] + counts[static_cast<std::size_t>(g)];
  t.groupBlocks.assign(static_cast<std::size_t>(t.groupStart.back()), 0);
  // A copy of the starts serves as write positions, so groupStart itself stays intact. As blocks
  // are visited in number order, each group's blocks end up ascending.
  std::vector<std::int32_t> fill(t.groupStart.begin(), t.groupStart.end() - 1);
  for (int b = 1; b <= blocks; ++b) {
    for (int g : blockGroups[static_cast<std::size_t>(b)]) {
      t.groupBlocks[static_cast<std::size_t>(fill[static_cast<std::size_t>(g)]++)] = static_cast<std::uint16_t>(b);
    }
  }
  t.blockOrder.assign(static_cast<std::size_t>(blocks) + 1, 0);
  // Position 0 is unused, as block numbers start at 1; the order begins as plain number order.
  for (int b = 1; b <= blocks; ++b) t.blockOrder[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(b);
  t.stats.assign(static_cast<std::size_t>(groups), GroupAssignRecord{});
  for (GroupAssignRecord& r : t.stats) r.current.countComplement = 255 - CellsPerWeek();
  t.groupOrder.assign(static_cast<std::size_t>(groups), 0);
  ComputeTeacherHalfDayNeeds();
}

void KeepOnlySingleTeacherSubjects() {
  std::uint8_t* marks = ElementMarkArray();
  const int subjects = std::min(ElementCountOfKind(kSubjects), kElementMarkArraySize);
  for (int s = 0; s < subjects; ++s) {
    // Only the chosen bit is cleared, so a mark of 3 becomes 1 and the other bit survives. A
    // subject with one teacher or none keeps its mark.
    if ((marks[s] & kAssignChosenMark) != 0 && CountSubjectTeachers(s, nullptr) > 1) {
      marks[s] = static_cast<std::uint8_t>(marks[s] & ~kAssignChosenMark);
    }
  }
}

void FreeAutoAssignTables(bool all) {
  AutoAssignTables& t = AutoAssign();
  t.blockKey.clear();
  t.blockOrder.clear();
  t.groupStart.clear();
  t.groupBlocks.clear();
  t.halfDayNeed.clear();
  t.blockTeacher.clear();
  ReleaseClassTeacherTables(all ? 1 : 0);
  // A partial release stops here: the group records and their order remain, and the mode is left
  // alone in either case.
  if (!all) return;
  t.stats.clear();
  t.groupOrder.clear();
}

}  // namespace model

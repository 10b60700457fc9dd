/*
 * Decides whether two blocks are equal by walking their records side by side, the header first and
 * then entry by entry, and uses that test to pair off two sets of blocks. The aspects mask selects
 * which fields must match, but the shape of the records counts under any mask. The end of each
 * record's table travels with the walk so that entry reads can be checked against it.
 */
#include "model/lists/block_comparison.h"

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"

namespace model {
namespace {

constexpr int kHeaderMarks12 = 0x6000;
constexpr int kHeaderDayBits = 0x0FFF;
constexpr int kComparedSubjectFlags = 0xE000;
constexpr int kComparedTeacherFlags = 0xFF00;

// A group list's length, or -1 for a list that runs past the table.
int GroupListLength(ConstWords groups, const std::uint8_t* end) {
  int n = 0;
  for (ConstWords g = groups; BoundedWord(g, end) != kEndWord; g += kWordBytes) {
    if (!CanRead(g, end, 1)) return -1;
    ++n;
  }
  return n;
}

bool FieldEqual(ConstWords a, ConstWords b, int word, int bits) { return (WordAt(a, word) & bits) == (WordAt(b, word) & bits); }

bool EntriesEqualUnder(ConstWords a, ConstWords b, const std::uint8_t* endA, const std::uint8_t* endB, int aspects) {
  // The field comparisons below read with WordAt, which is given no end, so the fixed words of
  // both entries are checked first.
  if (!CanRead(a, endA, kEntryFixedWords) || !CanRead(b, endB, kEntryFixedWords)) return false;
  if ((aspects & kCompareBlockFlags) && (!FieldEqual(a, b, 1, kComparedSubjectFlags) || !FieldEqual(a, b, 2, kComparedTeacherFlags))) {
    return false;
  }
  if ((aspects & kCompareBlockSubjects) && EntrySubject(a) != EntrySubject(b)) return false;
  if ((aspects & kCompareBlockRooms) && EntryRoom(a) != EntryRoom(b)) return false;
  if ((aspects & kCompareBlockTeachers) && EntryTeacher(a) != EntryTeacher(b)) return false;
  const ConstWords groupsA = EntryGroups(a);
  const ConstWords groupsB = EntryGroups(b);
  const int length = GroupListLength(groupsA, endA);
  if (length < 0 || length != GroupListLength(groupsB, endB)) return false;
  // Without the groups bit the loop does not run and only the lengths count: lists 3 5 and 3 7 are
  // then equal. With the bit they differ, and so do 3 5 and 5 3.
  for (int i = 0; (aspects & kCompareBlockGroups) && i < length; ++i) {
    if (WordAt(groupsA, i) != WordAt(groupsB, i)) return false;
  }
  return true;
}

}  // namespace

bool BlocksEqualUnder(int a, int b, int aspects) {
  // An invalid block equals nothing, not even itself.
  if (!IsValidBlock(a) || !IsValidBlock(b)) return false;
  ConstWords recordA = BlockRecordAt(a);
  ConstWords recordB = BlockRecordAt(b);
  const std::uint8_t* endA = ListTableEnd(recordA);
  const std::uint8_t* endB = ListTableEnd(recordB);
  if ((aspects & kCompareBlockFlags) && !FieldEqual(recordA, recordB, 0, kHeaderMarks12)) return false;
  if ((aspects & kCompareBlockCommonDays) && !FieldEqual(recordA, recordB, 0, kHeaderDayBits)) return false;
  ConstWords ea = recordA + kWordBytes;
  ConstWords eb = recordB + kWordBytes;
  while (BoundedWord(ea, endA) != kEndWord) {
    if (BoundedWord(eb, endB) == kEndWord || !EntriesEqualUnder(ea, eb, endA, endB, aspects)) return false;
    ea = SkipEntry(ea, endA);
    eb = SkipEntry(eb, endB);
  }
  // The loop ends with the first record, so a second one that still has entries is caught here.
  return BoundedWord(eb, endB) == kEndWord;
}

UnpairedMembers CompareBlockSets(const std::vector<int>& first, const std::vector<int>& second, int aspects) {
  return PairEqualMembers(first, second, [aspects](int a, int b) { return BlocksEqualUnder(a, b, aspects); });
}

}  // namespace model

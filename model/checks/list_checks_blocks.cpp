// The check of the block list.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "services/message_boxes.h"
#include "services/numbers.h"
#include "model/lists/block_lessons.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/checks/list_checks.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/relations/multiple_rooms.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

constexpr int kTeacherWithoutTeacherBitsCheck = 4728;
constexpr int kBlockBeyondCountCheck = 11498;
constexpr int kTeacherBitsWord1 = 0xA000;  // word 1 bits 13 and 15
constexpr int kTeacherBitsWord2 = 0x3000;  // word 2 bits 12 and 13
constexpr int kQuestionSecondDefault = 0x110;

// Checks one entry's element numbers and format; repairs the bits that need
// a teacher. Returns whether the block is in error; *changed tells a repair.
bool CheckBlockEntry(int block, Words e, bool* checkpointCalled, bool* changed) {
  // The index tests come first because the subject number is used for a lookup just below.
  // CheckRecordElementIndex shows its own message and records the block, so a plain true is enough
  // here.
  if (CheckRecordElementIndex(kBlockErrorMessage, block, EntrySubject(e), 0) ||
      CheckRecordElementIndex(kBlockErrorMessage, block, EntryRoom(e), 2) ||
      CheckRecordElementIndex(kBlockErrorMessage, block, EntryTeacher(e), 3)) {
    return true;
  }
  if (SumSubjectFormat(EntrySubject(e)) == 0) {
    ReportRecordError(kBlockErrorMessage, block, EntrySubject(e), kFieldSubject);
    return true;
  }
  // Both words are cleaned together even when just one of them carries a bit: a word 1 of 0xA001
  // becomes 0x0001. The repair is no error by itself, and the group test below can still fail an
  // entry already repaired.
  if (EntryTeacher(e) == 0 && ((WordAt(e, 1) & kTeacherBitsWord1) != 0 || (WordAt(e, 2) & kTeacherBitsWord2) != 0)) {
    SetWordAt(e, 1, WordAt(e, 1) & ~kTeacherBitsWord1);
    SetWordAt(e, 2, WordAt(e, 2) & ~kTeacherBitsWord2);
    *changed = true;
    // The flag lives in CheckBlockRecords and outlasts the entry, so many repaired entries give
    // one checkpoint per run.
    if (!*checkpointCalled) services::Checkpoint(kTeacherWithoutTeacherBitsCheck);
    *checkpointCalled = true;
  }
  for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
    if (CheckRecordElementIndex(kBlockErrorMessage, block, WordAt(g, 0), 1)) return true;
  }
  return false;
}

// Adds the header word, then for each entry its fixed words, its groups and the end word of its
// group list. An entry with two groups thus adds kEntryFixedWords + 3 words.
int BlockRecordBytes(ConstWords header) {
  int bytes = kWordBytes;
  for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    bytes += kWordBytes * kEntryFixedWords;
    ConstWords g = EntryGroups(e);
    for (; WordAt(g, 0) != kEndWord; g += kWordBytes) bytes += kWordBytes;
    bytes += kWordBytes;
  }
  return bytes;
}

// Lessons that become incompatible units of one block.
int BlockLessonCount(int block) {
  LessonLengths lengths{};
  int own = 0;
  const int common = ComputeBlockFormat(BlockRecordAt(block), lengths, &own);
  return common + own;
}

// For failures whose message did not go through ReportRecordError, which records the block itself.
// The other record is written back as it stands.
int FailBlock(int block) {
  SetCheckErrorRecords(block, CheckErrorOtherRecord());
  return block;
}

}  // namespace

// Adds the block's own lessons to the largest lesson count among the valid blocks of its second
// record, and compares the sum with the days. With 5 days, a block of 3 lessons and others of 1
// and 2 give 3 + 2 = 5 and pass; if the 2 were a 3, the sum 6 would be reported.
int CheckBlockIncompatibilityEstimate(int block, int mode) {
  if (!IsValidBlock(block)) {
    services::Checkpoint(kBlockBeyondCountCheck);
    return 0;
  }
  int most = 0;
  const int others = GetBlockSecondRecordCount(block);
  const ConstWords second = BlockSecondRecordAt(block);
  for (int i = 1; i <= others; ++i) {
    const int other = WordAt(second, i);
    if (IsValidBlock(other)) most = std::max(most, BlockLessonCount(other));
  }
  if (BlockLessonCount(block) + most <= DayCount()) return 0;
  return ReportTooManyIncompatibilities(block, mode);
}

// Mode 2 answers 1 without a message. Mode 1 returns the user's answer, which CheckBlockRecords
// compares with kAnswerNo; the remaining modes show the error and return 1. Block 0 gets the text
// without a number, before the mode 1 question is reached.
int ReportTooManyIncompatibilities(int block, int mode) {
  if (mode == 2) return 1;
  if (block == 0) {
    services::ShowErrorById(kTooManyIncompatibilitiesText);
    return 1;
  }
  const std::string text = std::to_string(block) + ".\n" + services::LoadResString(kTooManyIncompatibilitiesText) +
                           services::LoadResString(kFixInBlocksOrUnitsText);
  if (mode == 1) {
    return services::AskYesNoByIdWithText(kBlockNumberLabel, kQuestionSecondDefault,
                                          text + "\n" + services::LoadResString(services::kStrContinue));
  }
  services::ShowErrorByIdWithText(kBlockNumberLabel, text, ' ');
  return 1;
}

int CountBlockElementOccurrences(int kind, int block) {
  std::array<std::uint8_t, 512> counts{};
  for (ConstWords e = EntriesOfUnitOrBlock(block, 4); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    std::uint8_t& count = counts[kind == 3 ? EntryTeacher(e) : EntryRoom(e)];
    // Counting stops at 2, since the loop below only tells none, one and repeated apart; the byte
    // can't overflow however long the block is.
    if (count < 2) ++count;
  }
  const int elements = std::min<int>(ElementCountOfKind(kind), static_cast<int>(counts.size()));
  // Starts at 1 because number 0 stands for no teacher or no room, which may repeat freely.
  for (int element = 1; element < elements; ++element) {
    const bool repeated = counts[element] >= 2;
    // A room with a class maximum above 0 is looked at even when it occurs once. Being repeated or
    // multiple only makes an element a candidate: the tests below decide whether the block fails.
    const bool multiple = kind == 2 && counts[element] == 1 && GetRoomMaxClasses(element) > 0;
    if (!repeated && !multiple) continue;
    if (TestBlockRecord(kind, element, block)) {
      services::ShowErrorByIdWithText(kind == 3 ? kRepeatedTeachersMessage : kRepeatedRoomsMessage,
                                 std::to_string(block) + "." + services::LoadResString(kFixInBlocksText), ' ');
      return 1;
    }
    if (kind == 2 && TestBlockEntryPair(element, block, 1)) return 1;
  }
  return 0;
}

// Returns 0 or the number of the first block that fails, and stops there. Within a block the order
// is estimate, repeated teachers, repeated rooms, common days, entries, length.
int CheckBlockRecords(int ask) {
  SetCheckErrorRecords(0, 0);
  bool checkpointCalled = false;
  bool changed = false;
  int result = 0;
  for (int block = 1; block <= BlockCount() && result == 0; ++block) {
    // In mode 1 the estimate asks the user, and only a No ends the check; another answer lets the
    // remaining tests of the block run.
    if (ask && CheckBlockIncompatibilityEstimate(block, 1) == platform::kAnswerNo) {
      result = FailBlock(block);
      break;
    }
    if (CountBlockElementOccurrences(3, block) || CountBlockElementOccurrences(2, block)) {
      result = FailBlock(block);
      break;
    }
    const Words header = BlockRecordAt(block);
    const int common = BlockCommonDays(WordAt(header, 0));
    if (common > kFormatLessons) {
      ReportRecordError(kBlockErrorMessage, block, common, kFieldCommonDays);
      result = block;
      break;
    }
    const Words first = header + kWordBytes;
    // The first entry has no previous one to follow or be joined to, so these bits are cleared in
    // place, without a message.
    if (WordAt(first, 0) != kEndWord && (WordAt(first, 2) & (kEntryFollowsPrevious | kEntryJoinedToPrevious)) != 0) {
      SetWordAt(first, 2, WordAt(first, 2) & ~(kEntryFollowsPrevious | kEntryJoinedToPrevious));
      changed = true;
    }
    for (Words e = first; WordAt(e, 0) != kEndWord && result == 0; e = NextEntry(e)) {
      if (CheckBlockEntry(block, e, &checkpointCalled, &changed)) result = block;
    }
    // This message carries no block number, so FailBlock has to record the block for the caller.
    if (result == 0 && BlockRecordBytes(header) > kMaxBlockBytes) {
      services::ShowErrorById(kBlockTooLongMessage);
      result = FailBlock(block);
    }
  }
  // Runs after a failure too, because repairs made before the failing block or entry stay in the
  // data.
  if (changed) MarkDataModified();
  return result;
}

}  // namespace model

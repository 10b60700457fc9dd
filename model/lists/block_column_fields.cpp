/*
 * Finds which field of a block record a numbered row stands for by walking the entries and
 * counting rows off, and rewrites packed room and teacher words in place. The cell returned
 * carries a pointer into the record itself, the same kind of pointer that the marking and setting
 * functions take. Both marking functions clear and refill the one ElementMarkArray, so a second
 * call overwrites the result of the first.
 */
#include "model/lists/block_column_fields.h"

#include <algorithm>

#include "model/checks/list_checks.h"
#include "model/lists/entry_lists.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/relations/multiple_rooms_marking.h"

namespace model {
namespace {

constexpr int kRoomBits = 0xFF;
constexpr int kRoomKeptBits = 0xF000;     // bits 8-11 of a chosen room are cleared
constexpr int kColumnTeacherBits = 0x1FF;
constexpr int kBlockColumnSubjectBits = 0xFFF;
constexpr int kNoTeacherClearedBits = 0x3000;  // v and z
constexpr int kWordsBeforeTeacher = 2;  // room and subject words

// Exclusive bound for the marking loops; the cap at the array size keeps their index inside the
// mark array.
int ChoosableLimit(int kind) { return std::min(ElementCountOfKind(kind), kElementMarkArraySize); }

}  // namespace

BlockColumnCell BlockColumnField(int block, int row, bool groupsAtEnd) {
  BlockColumnCell cell;
  if (IsValidBlock(block) == 0) return cell;
  const Words header = BlockRecordAt(block);
  if (row <= 0) return {kColumnHeader, header, WordAt(header, 0), 0};
  int remaining = row - 1;
  int entry = 0;
  Words e = header + kWordBytes;
  for (; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    ++entry;
    // Here remaining is the row within this entry. A first entry with two groups takes rows 1 to
    // 5, so row 6 starts with remaining 5, loses 3 for the fixed fields and 2 for the groups, and
    // shows the next entry's subject.
    if (remaining < kEntryFixedWords) {
      const int code = remaining == 0 ? kColumnSubject : remaining == 1 ? kColumnTeacher : kColumnRoom;
      // Rows run subject, teacher, room, while the record stores room, subject, teacher, hence the
      // mapping to words 1, 2 and 0.
      const int word = remaining == 0 ? 1 : remaining == 1 ? 2 : 0;
      const Words at = e + kWordBytes * word;
      const int value = code == kColumnSubject ? EntrySubject(e) : code == kColumnTeacher ? EntryTeacher(e) : EntryRoom(e);
      return {code, at, value, entry};
    }
    remaining -= kEntryFixedWords;
    if (groupsAtEnd) continue;
    Words g = e + kWordBytes * kEntryFixedWords;
    for (; WordAt(g, 0) != kEndWord; g += kWordBytes) {
      if (remaining == 0) return {kColumnGroup, g, WordAt(g, 0), entry};
      --remaining;
    }
  }
  return {kColumnPastEnd, e, kEndWord, entry};
}

void MarkChoosableRooms(int block, Words roomWord) {
  std::uint8_t* marks = ElementMarkArray();
  std::fill_n(marks, kElementMarkArraySize, 0);
  marks[0] = 1;
  const int kept = WordAt(roomWord, 0);
  const ConstWords record = BlockRecordAt(block);
  for (int room = 1; room < ChoosableLimit(kRooms) && room <= kRoomBits; ++room) {
    // Each candidate is written into the live record because the tests read it there; the saved
    // word has to go back after the loop.
    SetWordAt(roomWord, 0, (kept & ~kRoomBits) | room);
    marks[room] = TestRepeatedElementInBlockRecord(kRooms, room, record) == 0 && TestRoomCapacityInBlockRecord(room, record, 0) == 0;
  }
  SetWordAt(roomWord, 0, kept);
}

void MarkChoosableTeachers(int block, Words teacherWord) {
  std::uint8_t* marks = ElementMarkArray();
  std::fill_n(marks, kElementMarkArraySize, 0);
  marks[0] = 1;
  const int kept = WordAt(teacherWord, 0);
  for (int teacher = 1; teacher < ChoosableLimit(kTeachers) && teacher <= kColumnTeacherBits; ++teacher) {
    SetWordAt(teacherWord, 0, (kept & ~kColumnTeacherBits) | teacher);
    marks[teacher] = TestBlockRecord(kTeachers, teacher, block) == 0;
  }
  SetWordAt(teacherWord, 0, kept);
}

void SetEntryRoom(Words roomWord, int room) { SetWordAt(roomWord, 0, (WordAt(roomWord, 0) & kRoomKeptBits) | (room & kRoomBits)); }

void SetEntryTeacher(Words teacherWord, int teacher) {
  const Words subjectWord = teacherWord - kWordBytes * (kWordsBeforeTeacher - 1);
  int subject = WordAt(subjectWord, 0) & kBlockColumnSubjectBits;
  int word = (WordAt(teacherWord, 0) & ~kColumnTeacherBits) | (teacher & kColumnTeacherBits);
  if (teacher != 0) {
    subject |= kEntryRoomFixed;  // in blocks, the small fixed-teacher mark "p"
  } else {
    // With teacher 0 a word 0x3205 becomes 0x0200, while teacher 7 would give 0x3207.
    word &= ~kNoTeacherClearedBits;
  }
  SetWordAt(subjectWord, 0, subject);
  SetWordAt(teacherWord, 0, word);
}

}  // namespace model

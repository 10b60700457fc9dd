#pragma once
// A block shown as a column of rows, one per field of each entry: row 0 the
// header word, then per entry its subject, teacher and room and one row per
// group (none when groups are painted at the end). Tells which field a row
// shows, and changes the room or teacher of the entry behind a row.
#include "model/lists/unit_entry.h"

namespace model {

// Field codes of a row.
constexpr int kColumnSubject = 0;
constexpr int kColumnGroup = 1;
constexpr int kColumnRoom = 2;
constexpr int kColumnTeacher = 3;
constexpr int kColumnHeader = 4;
constexpr int kColumnPastEnd = 7;

struct BlockColumnCell {
  int code = kColumnPastEnd;
  Words word = nullptr;  // the word holding the field; the end mark for code 7
  int value = 0;         // the field: subject, teacher or room bits, the group or header word; 0xFFFF past the end
  int entry = 0;         // the entry holding the row, from 1 (0 the header; the entry count past the end)
};

// The row's field in the block; code 7 with nothing else set for an invalid
// block. With groupsAtEnd the groups take no rows.
BlockColumnCell BlockColumnField(int block, int row, bool groupsAtEnd);

// Marks in the ElementMarkArray the rooms (1 choosable) that the entry of
// the room word may take: room 0 always, another when the block then keeps
// no ordinary room twice in one hour and no multiple room above its
// maximum. The room word is as it was afterwards.
void MarkChoosableRooms(int block, Words roomWord);
// The same for the teachers of the entry of the teacher word: teacher 0
// always, another when the block then repeats no teacher in one hour.
void MarkChoosableTeachers(int block, Words teacherWord);
// The room into the room word: bits 12-15 kept, bits 8-11 cleared.
void SetEntryRoom(Words roomWord, int room);
// The teacher into the entry of the teacher word: the subject word keeps
// only its subject, plus the small fixed mark "p" for a teacher; the
// teacher word keeps bits 9-15, less bits 12-13 for no teacher.
void SetEntryTeacher(Words teacherWord, int teacher);

}  // namespace model

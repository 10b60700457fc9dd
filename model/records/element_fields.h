#pragma once
// Three element fields read and written by several windows: the level, the
// second level ("2º nivel": subjects, groups and rooms byte 169, teachers
// byte 207) and a teacher's second post ("2º cargo", byte 217), the last two
// stored as a label index plus 1 (0 = none); and the text suffixes built
// from them.

namespace model {

// Byte 144 & 0x3F of the element's record.
int ElementLevel(int kind, int element);
// The second level's label index, -1 when none.
int ElementSubLevel(int kind, int element);
void SetElementSubLevel(int kind, int element, int index);
// The teacher's second post's label index, -1 when none.
int TeacherSecondPost(int teacher);
// Stores index + 1 in eight bits: an index of 255 clears the second post.
void SetTeacherSecondPost(int teacher, int index);

// With a second level: "-" at text[2] and the label's first two characters
// (blank-filled) at text[3..4]; returns 0. Without one writes nothing and
// returns -1. text[0..1] are the caller's (the level code).
int SubLevelSuffix(int kind, int element, char* text);
// Teacher 0: five blanks. Another teacher with a second post: "-" at
// text[2] and the post label's first two characters at text[3..4]; without
// one nothing is written.
void TeacherSecondPostSuffix(int teacher, char* text);

}  // namespace model

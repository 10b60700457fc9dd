#pragma once
// Teacher conditions reached by their condition code (codes 76..140): each
// code stands for one bit field of the teacher record. The lettered
// conditions (codes 79..119 with the letters "O".."w", and 140) are also read
// and written through ConditionValueByLetter, with their upper bound, the
// value that leaves them unused and the id of their long name.
#include <cstdint>

namespace model {

// The field of a condition code; width 0 for a code without a field.
struct ConditionField {
  int offset = 0;
  int shift = 0;
  int width = 0;
};
ConditionField TeacherConditionField(int code);

// Value of the condition; 0 for a code without a field. Code 84 keeps its
// s flag (bit 7 of byte 156) in value bit 7, as code 90 does in its byte.
int GetTeacherCondition(int teacher, int code);
// Writes the value into the code's field, keeping the other bits; nothing for
// a code without a field.
void SetTeacherCondition(int teacher, int code, int value);

// Lettered condition of a teacher record. value < 0 reads: the value, 0 or
// more. value >= 0 writes, masked to the field's width (code 84: bits 0-4 and
// the flag bit 7): 0 when the field already holds it (nothing touched), else
// ModifiedFlags |= 0x3FB, the store and 1. -1 for a code without storage
// through the letters (83, 113, 115, 120..139 and every code outside
// 79..140), reading or writing.
int ConditionValueByLetter(std::uint8_t* record, int code, int value);
// The neutral value of a condition (or of fields 26, 42 and 47), -1 when the
// code has none.
int ConditionNeutralValue(int code);
// The editors' upper bound of a lettered condition, -1 for other codes.
int ConditionMaximum(int code);
// The string id of the condition's long name, 0 when it has none.
int ConditionLongNameId(int code);

}  // namespace model

#pragma once
// Teacher conditions reached by their condition code (letter codes 76..140):
// each code stands for one bit field of the teacher record.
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

}  // namespace model

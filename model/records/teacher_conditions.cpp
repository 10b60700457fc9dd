#include "model/records/teacher_conditions.h"

#include "services/byte_fields.h"
#include "model/records/elements.h"

namespace model {
namespace {

struct CodeField {
  int code;
  ConditionField field;
};

// Condition code -> bit field of the teacher record.
constexpr CodeField kConditionFields[] = {
    {76, {146, 0, 8}},  {77, {145, 2, 3}},  {78, {145, 1, 1}},  {79, {173, 0, 6}},  {80, {153, 0, 5}},
    {81, {158, 0, 8}},  {82, {148, 0, 3}},  {83, {148, 3, 2}},  {84, {147, 0, 5}},  {85, {145, 5, 3}},
    {86, {156, 0, 7}},  {87, {147, 5, 3}},  {88, {197, 0, 8}},  {89, {148, 5, 3}},  {90, {157, 0, 8}},
    {91, {149, 5, 3}},  {92, {151, 0, 5}},  {93, {151, 5, 3}},  {94, {150, 5, 3}},  {95, {152, 5, 3}},
    {96, {152, 0, 5}},  {97, {154, 5, 3}},  {98, {153, 5, 3}},  {99, {155, 5, 3}},  {100, {164, 0, 4}},
    {101, {164, 4, 4}}, {102, {165, 0, 8}}, {103, {166, 0, 8}}, {104, {175, 0, 8}}, {105, {169, 0, 8}},
    {106, {170, 0, 8}}, {107, {171, 0, 8}}, {108, {172, 0, 8}}, {109, {174, 0, 6}}, {110, {191, 0, 8}},
    {111, {194, 0, 8}}, {112, {196, 0, 8}}, {114, {206, 0, 8}}, {116, {198, 0, 8}}, {117, {199, 0, 8}},
    {118, {200, 0, 8}}, {119, {201, 0, 8}}, {120, {216, 0, 6}}, {130, {179, 0, 4}}, {131, {180, 0, 4}},
    {132, {181, 0, 4}}, {133, {182, 0, 4}}, {134, {183, 0, 4}}, {135, {184, 0, 4}}, {136, {179, 4, 4}},
    {137, {181, 4, 4}}, {138, {183, 4, 4}}, {140, {218, 0, 8}},
};

constexpr int kMinClassesCode = 84;   // its s flag is bit 7 of byte 156
constexpr int kMinClassesFlagByte = 156;

}  // namespace

ConditionField TeacherConditionField(int code) {
  for (const CodeField& entry : kConditionFields) {
    if (entry.code == code) return entry.field;
  }
  return {};
}

int GetTeacherCondition(int teacher, int code) {
  const ConditionField f = TeacherConditionField(code);
  if (f.width == 0) return 0;
  ConstRecord r = TeacherRecord(teacher);
  int value = services::ReadBits(r + f.offset, f.shift, f.width);
  if (code == kMinClassesCode) value |= r[kMinClassesFlagByte] & 0x80;
  return value;
}

void SetTeacherCondition(int teacher, int code, int value) {
  const ConditionField f = TeacherConditionField(code);
  if (f.width == 0) return;
  Record r = TeacherRecord(teacher);
  services::WriteBits(r + f.offset, f.shift, f.width, value);
  if (code == kMinClassesCode) services::WriteBits(r + kMinClassesFlagByte, 7, 1, value >> 7);
}

}  // namespace model

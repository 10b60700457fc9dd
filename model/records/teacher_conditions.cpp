/*
 * Reads and writes a teacher's conditions, which are packed as bit fields in the teacher record
 * and addressed by a numeric code. One table gives each code its field, maximum, neutral value and
 * name string, and the accessors look their code up there. GetTeacherCondition and
 * SetTeacherCondition serve any row that has a field, while ConditionValueByLetter serves only
 * lettered rows and marks the data as modified when a value changes. Code 84 is split over two
 * bytes, which ReadField and WriteField join into one value.
 */
#include "model/records/teacher_conditions.h"

#include "model/records/elements.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kNone = -1;

// One row per condition code of a teacher: its bit field, whether the
// lettered accessor serves it, its upper bound, neutral value and long name.
struct ConditionRow {
  int code;
  // Byte offset in the record, lowest bit and width in bits. A width of 0 means that the code has
  // no bits of its own in the record.
  ConditionField field;
  bool lettered;
  // The maximum and the neutral value are only reported to callers; writing does not enforce them.
  // kNone stands for a code without one.
  int maximum;
  int neutral;
  int longName;
};

// Rows are found by code, so gaps in the numbering do no harm. Several codes can share a byte: 92
// has the low five bits of byte 151 and 93 the upper three, so 0x7F there holds 31 for code 92 and
// 3 for code 93.
constexpr ConditionRow kConditions[] = {
    {76, {146, 0, 8}, false, kNone, kNone, 0},     {77, {145, 2, 3}, false, kNone, kNone, 0},
    {78, {145, 1, 1}, false, kNone, kNone, 0},     {79, {173, 0, 6}, true, 48, 0, 5016},
    {80, {153, 0, 5}, true, 31, 31, 5014},         {81, {158, 0, 8}, true, 252, 252, 5021},
    {82, {148, 0, 3}, true, 7, 7, 5204},           {83, {148, 3, 2}, false, 3, kNone, 5205},
    {84, {147, 0, 5}, true, 31, 0, 5015},          {85, {145, 5, 3}, true, 7, 7, 0},
    {86, {156, 0, 7}, true, 96, 48, 5007},         {87, {147, 5, 3}, true, 7, 7, 5010},
    {88, {197, 0, 8}, true, 96, 48, 5034},         {89, {148, 5, 3}, true, 7, 0, 5008},
    {90, {157, 0, 8}, true, 96, 48, 5005},         {91, {149, 5, 3}, true, 7, 0, 5009},
    {92, {151, 0, 5}, true, 31, 31, 5003},         {93, {151, 5, 3}, true, 7, 0, 5206},
    {94, {150, 5, 3}, true, 7, 7, 5207},           {95, {152, 5, 3}, true, 7, 0, 5208},
    {96, {152, 0, 5}, true, 31, 31, 5004},         {97, {154, 5, 3}, true, 7, 0, 5209},
    {98, {153, 5, 3}, true, 7, 7, 5210},           {99, {155, 5, 3}, true, 7, 0, 5211},
    {100, {164, 0, 4}, true, 15, 0, 5028},         {101, {164, 4, 4}, true, 15, 0, 5029},
    {102, {165, 0, 8}, true, 252, 252, 5030},      {103, {166, 0, 8}, true, 96, 48, 5006},
    {104, {175, 0, 8}, true, 96, 48, 5035},        {105, {169, 0, 8}, true, 252, 252, 5036},
    {106, {170, 0, 8}, true, 252, 252, 5037},      {107, {171, 0, 8}, true, 252, 0, 5038},
    {108, {172, 0, 8}, true, 252, 0, 5039},        {109, {174, 0, 6}, true, 48, 0, 5040},
    {110, {191, 0, 8}, true, 96, 48, 5057},        {111, {194, 0, 8}, true, 96, 48, 5058},
    {112, {196, 0, 8}, true, 15, kNone, 5061},     {113, {0, 0, 0}, false, kNone, kNone, 5067},
    {114, {206, 0, 8}, true, 48, 48, 5068},        {116, {198, 0, 8}, true, 252, 252, 5063},
    {117, {199, 0, 8}, true, 252, 252, 5064},      {118, {200, 0, 8}, true, 252, 0, 5065},
    {119, {201, 0, 8}, true, 252, 0, 5066},        {120, {216, 0, 6}, false, kNone, kNone, 0},
    {121, {0, 0, 0}, false, kNone, kNone, 5097},   {122, {0, 0, 0}, false, kNone, kNone, 5096},
    {123, {0, 0, 0}, false, kNone, kNone, 5099},   {130, {179, 0, 4}, false, kNone, kNone, 0},
    {131, {180, 0, 4}, false, kNone, kNone, 0},    {132, {181, 0, 4}, false, kNone, kNone, 0},
    {133, {182, 0, 4}, false, kNone, kNone, 0},    {134, {183, 0, 4}, false, kNone, kNone, 0},
    {135, {184, 0, 4}, false, kNone, kNone, 0},    {136, {179, 4, 4}, false, kNone, kNone, 0},
    {137, {181, 4, 4}, false, kNone, kNone, 0},    {138, {183, 4, 4}, false, kNone, kNone, 0},
    {140, {218, 0, 8}, true, 252, 0, 0},
};

constexpr int kMinClassesCode = 84;   // its s flag is bit 7 of byte 156
constexpr int kMinClassesFlagByte = 156;
constexpr int kMinClassesFlag = 0x80;

const ConditionRow* RowOf(int code) {
  for (const ConditionRow& row : kConditions) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

int ReadField(const std::uint8_t* r, int code, const ConditionField& f) {
  int value = services::ReadBits(r + f.offset, f.shift, f.width);
  // The flag keeps its place as bit 7, above the five-bit field: a field of 3 with the flag set
  // reads as 131.
  if (code == kMinClassesCode) value |= r[kMinClassesFlagByte] & kMinClassesFlag;
  return value;
}

void WriteField(std::uint8_t* r, int code, const ConditionField& f, int value) {
  services::WriteBits(r + f.offset, f.shift, f.width, value);
  // Byte 156 also holds the seven bits of code 86, so only bit 7 is written. A value of 131 gives
  // 131 >> 7 = 1 and sets the flag.
  if (code == kMinClassesCode) services::WriteBits(r + kMinClassesFlagByte, 7, 1, value >> 7);
}

// The value as the field can hold it: its width, plus the flag of code 84.
int MaskToField(int code, const ConditionField& f, int value) {
  // Excess bits are cut off, not clamped to the maximum: 9 in a three-bit field becomes 1. For
  // code 84, 200 becomes 8 with the flag, thus 136.
  const int masked = value & ((1 << f.width) - 1);
  return code == kMinClassesCode ? masked | (value & kMinClassesFlag) : masked;
}

}  // namespace

ConditionField TeacherConditionField(int code) {
  const ConditionRow* row = RowOf(code);
  return row != nullptr ? row->field : ConditionField{};
}

int GetTeacherCondition(int teacher, int code) {
  const ConditionField f = TeacherConditionField(code);
  // Rows such as 113 have width 0 and read as 0.
  if (f.width == 0) return 0;
  return ReadField(TeacherRecord(teacher), code, f);
}

// Unlike ConditionValueByLetter, this neither masks the value first nor calls MarkDataModified.
void SetTeacherCondition(int teacher, int code, int value) {
  const ConditionField f = TeacherConditionField(code);
  if (f.width == 0) return;
  WriteField(TeacherRecord(teacher), code, f, value);
}

// A negative value asks for the current one; otherwise the result is 1 when the field was written
// and 0 when it already held the value. -1 means that the code has no lettered row.
int ConditionValueByLetter(std::uint8_t* record, int code, int value) {
  const ConditionRow* row = RowOf(code);
  if (row == nullptr || !row->lettered) return -1;
  const int current = ReadField(record, code, row->field);
  if (value < 0) return current;
  // Masking comes before the comparison, so a value that is cut to what the field already holds
  // counts as no change: 9 for a three-bit field holding 1 returns 0.
  const int stored = MaskToField(code, row->field, value);
  if (stored == current) return 0;
  MarkDataModified();
  WriteField(record, code, row->field, stored);
  return 1;
}

int ConditionNeutralValue(int code) {
  // These three codes have no row in the table, so they are answered before the lookup.
  switch (code) {
    case 26:
    case 47:
      return 0;
    case 42:
      return 48;
    default:
      break;
  }
  const ConditionRow* row = RowOf(code);
  return row != nullptr && row->lettered ? row->neutral : kNone;
}

int ConditionMaximum(int code) {
  const ConditionRow* row = RowOf(code);
  // Rows that are not lettered give -1 even if they hold a maximum, as code 83 does with 3.
  return row != nullptr && row->lettered ? row->maximum : kNone;
}

// Serves all rows, lettered or not: code 113 gives 5067. 0 stands both for an unknown code and for
// a row without a long name.
int ConditionLongNameId(int code) {
  const ConditionRow* row = RowOf(code);
  return row != nullptr ? row->longName : 0;
}

}  // namespace model

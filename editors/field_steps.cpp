// One step up or down of a field of an element, as the field editor by
// selection does it on the caret element (keypad "+" and "-", or a click
// with Shift or Ctrl on the value): each field wraps or clamps at its own
// bounds.
#include "editors/field_cells.h"

#include <algorithm>

#include "editors/distribution_counts.h"
#include "editors/field_helpers.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "model/records/data_flags.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

// Changes one field of one element in place, writing straight into the bytes of its record.
// StepFieldValue tries the teacher limit families first, then the teacher conditions, then a
// switch on the field code, and last two code ranges whose byte is computed from the code. Small
// packed numbers go through StepBits and Wrapped, while one-bit fields ignore the step and flip.
// Checks that follow a change report a conflict but leave the new value stored. A false result
// means that no path knew the code.
constexpr int kMaxPeriods = 48;
constexpr int kMaxModule = 14;

// v + step wrapped into 0..top.
int Wrapped(int v, int step, int top) {
  // The overshoot is not carried over: with top 7, 6 + 3 gives 0 just as 7 + 1 does, and 0 - 1
  // gives 7.
  v += step;
  if (v > top) return 0;
  if (v < 0) return top;
  return v;
}

void StepBits(model::Record r, int offset, int shift, int width, int step, int top) {
  // top may be lower than the bits could hold: field 35 has four bits but goes from 14 back to 0.
  const int value = (r[offset] >> shift) & ((1 << width) - 1);
  services::WriteBits(r + offset, shift, width, Wrapped(value, step, top));
}

void FlipBit(model::Record r, int offset, int bit) { r[offset] = static_cast<std::uint8_t>(r[offset] ^ (1 << bit)); }

// The limit family of a teacher field and its member: partial maxima "X",
// global maxima "i", global minima "k"; 0 for another code.
char FamilyOfCode(int code, int& member) {
  // The index in each array is the member that LimitFamilyByteOffset takes with the letter, so
  // code 110 gives 'X' and member 2. Without a match member is left at 4, so test the result
  // before using it.
  constexpr int kPartial[] = {88, 104, 110, 111};
  constexpr int kMaxima[] = {105, 106, 116, 117};
  constexpr int kMinima[] = {107, 108, 118, 119};
  for (member = 0; member < 4; ++member) {
    if (code == kPartial[member]) return 'X';
    if (code == kMaxima[member]) return 'i';
    if (code == kMinima[member]) return 'k';
  }
  return 0;
}

bool IsSteppedCondition(int code) {
  return (code >= 79 && code <= 82) || (code >= 84 && code <= 87) || (code >= 89 && code <= 103) || code == 109 ||
         code == 114;
}

void StepCondition(model::Record r, int code, int step) {
  const int value = model::ConditionValueByLetter(r, code, -1);
  const int maximum = model::ConditionMaximum(code);
  // Field 84 keeps a flag in bit 7 beside its number. It is taken off before the wrap and put back
  // after, so 0x83 stepped up becomes 0x84 where the maximum allows 4.
  const int flag = code == 84 ? value & 0x80 : 0;
  model::ConditionValueByLetter(r, code, Wrapped(value & ~flag, step, maximum) | flag);
}

void StepCourse(model::Record r, int step) {
  const int courses = model::CourseCount();
  // -1 is one more stop of the cycle, below course 0. With three courses, 2 + 1 gives -1 and -1 -
  // 1 gives 2; with none the link stays at -1.
  int course = services::ReadI16(r + model::kCourseLinkOffset) + step;
  if (course >= courses) course = -1;
  if (course < -1) course = courses - 1;
  model::SetCourseLink(r, course);
}

}  // namespace

bool StepRepeatsWhileHeld(int kind, int code) {
  int member = 0;
  if (kind == model::kTeachers && (FamilyOfCode(code, member) != 0 || IsSteppedCondition(code))) return true;
  return code == 30 || code == 42 || code == 47;
}

bool StepFieldValue(int kind, int element, int code, int step) {
  const model::Record r = model::ElementRecordAt(kind, element);
  int member = 0;
  if (const char family = FamilyOfCode(code, member); family != 0 && kind == model::kTeachers) {
    std::uint8_t& byte = r[model::LimitFamilyByteOffset(family, member)];
    // The sum is an int, so that 0 - 1 is seen as negative before the cast to a byte.
    const int value = byte + step;
    if (family == 'X') {
      byte = static_cast<std::uint8_t>(value < 0 ? kMaxPeriods : value > 2 * kMaxPeriods ? 0 : value);
    } else {
      byte = static_cast<std::uint8_t>(value < 0 ? kMaxHours : value > kMaxHours ? 0 : value);
    }
    return true;
  }
  if (kind == model::kTeachers && IsSteppedCondition(code)) {
    StepCondition(r, code, step);
    return true;
  }
  switch (code) {
    case 7: StepCourse(r, step); return true;
    case 21: FlipBit(r, 145, 2); return true;
    case 24: FlipBit(r, 145, 3); return true;
    case 32: FlipBit(r, 145, 7); return true;
    case 78: FlipBit(r, 145, 1); return true;
    case 48: {
      FlipBit(r, 164, 7);
      // These flags are dropped, unlike in RecheckMultipleGroup, which keeps them in the editor
      // state.
      int flags = 0;
      model::CheckMultipleGroup(element, &flags);
      return true;
    }
    case 25:
      FlipBit(r, 145, 4);
      if ((r[145] & 0x10) != 0 && model::SumSubjectFormat(element) > 1) services::ShowNoticeById(kStrMoreThanOneHour);
      return true;
    case 23:
      StepBits(r, 145, 0, 2, step, 3);
      if ((r[145] & 3) == 3 && model::CountFormatSessions(element) > 3) services::ShowErrorById(kStrAlternationFromLastCut);
      return true;
    case 26: StepBits(r, 156, 4, 3, step, 7); return true;
    case 31: StepBits(r, 156, 0, 3, step, 7); return true;
    case 35:
      StepBits(r, 157, 0, 4, step, kMaxModule);
      model::UpdateDataFlags();
      return true;
    case 30:
    case 42: StepBits(r, 147, 0, 6, step, kMaxPeriods); return true;
    case 47: StepBits(r, 164, 0, 6, step, kMaxPeriods); return true;
    case 83:
      StepBits(r, 148, 3, 2, step, 3);
      if (model::TeacherClassDayKind(r) != 0 && model::TeacherClassDays(r) >= model::DayCount()) {
        services::ShowNoticeById(kStrClassDaysIndifferent);
      }
      return true;
    case 140: r[218] = static_cast<std::uint8_t>(Wrapped(r[218], step, kMaxHours)); return true;
    case kDistributionField:
      SetWantedDistributionNumber(element, WantedDistributionNumber(element) + step);
      return true;
    default: break;
  }
  if (code >= 130 && code <= 135) {
    // Codes 130 to 135 hold bits 0-2 of bytes 179 to 184; code 133 is byte 182.
    StepBits(r, 179 + code - 130, 0, 3, step, 7);
    return true;
  }
  if (code >= 136 && code <= 138) {
    // Codes 136 to 138 hold bits 4-6 of bytes 179, 181 and 183, which they share with codes 130,
    // 132 and 134.
    StepBits(r, 179 + 2 * (code - 136), 4, 3, step, 7);
    return true;
  }
  return false;
}

}  // namespace editors

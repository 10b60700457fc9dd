// Giving the value of one field of an element to another element of the
// kind: how the change of the current element reaches the selection.
#include <algorithm>

#include "model/fields/field_codes.h"
#include "model/records/cell_grids.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/parameter_block.h"
#include "model/records/elements.h"
#include "model/records/group_value.h"
#include "model/records/teacher_conditions.h"
#include "model/relations/relations.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kAddBit = 0x10000;
constexpr int kRemoveBit = 0x20000;
constexpr int kSecondBit = 0x80;
constexpr int kNoValue = 255;

// Mask mode: remove the bits, or add them, or replace the field by them.
int Masked(int field, int value, int mask) {
  // The two mode bits lie above bit 15, so they never mix with a mask of up to 0xFFFF. With field
  // 0x0C and mask 0x1C, value 0x10010 adds and gives 0x1C, 0x20004 removes and gives 0x08, and
  // plain 0x10 replaces and gives 0x10. Removal is tested first and wins if both modes are set;
  // bits outside the mask survive.
  const int bits = value & mask;
  if ((value & kRemoveBit) != 0) return field & ~bits;
  if ((value & kAddBit) == 0) field &= ~mask;
  return field | bits;
}

void CopyBytes(Record to, ConstRecord from, int offset, int length) {
  std::copy(from + offset, from + offset + length, to + offset);
}

// The bits land at the same shift they came from, so a nibble or flag cannot be moved to another
// slot with this.
void CopyBits(Record to, ConstRecord from, int offset, int shift, int width) {
  services::WriteBits(to + offset, shift, width, (from[offset] >> shift) & ((1 << width) - 1));
}

// The level or post with its second value in bit 7 of the value.
void SetLevelOrSecond(int kind, int element, Record to, int offset, int value, bool post) {
  if ((value & kSecondBit) != 0) {
    // 0x83 means second value 3. 255 also has bit 7 set and must be recognised before the masking,
    // which would turn it into 63.
    const int index = value == kNoValue ? kNoValue : value & 0x3F;
    if (post) {
      SetTeacherSecondPost(element, index);
    } else {
      SetElementSubLevel(kind, element, index);
    }
  } else if (post) {
    // A post takes the whole byte, while a level is written to the low six bits only.
    to[offset] = static_cast<std::uint8_t>(value);
  } else {
    services::WriteBits(to + offset, 0, 6, value);
  }
}

}  // namespace

void ClearCountsUnderMarks(const std::uint8_t* marks, std::uint8_t* counts) {
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      // Blank cells keep their count; only a marked cell loses it.
      if (GetGridMark(marks, day, period) != kMarkBlank) SetGridCount(counts, day, period, 0);
    }
  }
}

void GiveFieldToElement(int kind, int element, int code, ConstRecord current, ConstRecord old, int value, int answer) {
  const Record to = ElementRecordAt(kind, element);
  // Apart from the default branch the kind is not checked, and kinds share offsets: byte 156
  // serves codes 26, 31 and 36. The caller must pass a code that belongs to the kind.
  switch (code) {
    case 1:
      if (answer == 1) {
        CopyBytes(to, current, kAvailabilityGridOffset, kAvailabilityGridSize);
      } else {
        // Only cells that differ between the old and the current week are carried over, including
        // those that became blank; the target keeps its own marks elsewhere.
        for (int day = 0; day < DayCount(); ++day) {
          for (int period = 0; period < PeriodsPerDay(); ++period) {
            const int mark = GetGridMark(AvailabilityGrid(current), day, period);
            if (mark != GetGridMark(AvailabilityGrid(old), day, period)) SetGridMark(AvailabilityGrid(to), day, period, mark);
          }
        }
      }
      // Has to follow the writing of the grid, because the target's new marks decide which counts
      // of the extra record are cleared.
      if (const int extra = ExtraRecordOfMultipleGroup(kind, element); extra >= 0) {
        ClearCountsUnderMarks(AvailabilityGrid(to), ElementRecordAt(kind, extra));
      }
      return;
    case 2:
    case 3: {
      const int offset = code == 2 ? kAbbreviationOffset : kNameOffset;
      const int length = code == 2 ? kAbbreviationLength : kNameLength;
      for (int i = offset; i < offset + length; ++i) {
        // Answer 2 works character by character: a change from "MAT1 " to "MAT2 " turns a target
        // "LEN1 " into "LEN2 ", as only the fourth position differs.
        if (answer == 1 || current[i] != old[i]) to[i] = current[i];
      }
      return;
    }
    case 4: SetLevelOrSecond(kind, element, to, kLevelByteOffset, value & 0xFF, false); return;
    case 5: SetTypeBits(to, Masked(TypeBits(to), value, 0xFFFF)); return;
    // Codes 1-3 copy from the current record and use the old one for comparison; here and in the
    // later cases that copy bytes or bits, the old record is itself the source.
    case 6: CopyBytes(to, old, kCodeOffset, kCodeLength); return;
    case 7: SetCourseLink(to, value); return;
    case 9: CopyBytes(to, old, kSubjectFormat2Offset, 4); return;
    case 19: CopyBytes(to, old, kSubjectFormat3Offset, 4); return;
    case 20: CopyBytes(to, old, kSubjectFormatOffset, 8); return;
    case 21: services::WriteBits(to + 145, 2, 1, value & 1); return;
    case 24: services::WriteBits(to + 145, 3, 1, value & 1); return;
    case 25: services::WriteBits(to + 145, 4, 1, value & 1); return;
    case 32: services::WriteBits(to + 145, 7, 1, value & 1); return;
    case 78: services::WriteBits(to + 145, 1, 1, value & 1); return;
    case 22: to[146] = static_cast<std::uint8_t>(Masked(to[146], value, 0xFF)); return;
    // Replaces bits 0, 1 and 5 together; the other bits of byte 145 belong to further codes, such
    // as 21, 24, 25 and 32.
    case 23: to[145] = static_cast<std::uint8_t>((to[145] & ~0x23) | (value & 0x23)); return;
    case 26: services::WriteBits(to + 156, 4, 3, value); return;
    case 30:
    case 42: services::WriteBits(to + 147, 0, 6, value); return;
    case 31: services::WriteBits(to + 156, 0, 3, value); return;
    case 34: services::WriteU16(to + 170, Masked(services::ReadU16(to + 170), value, 0xFFFF)); return;
    case 35:
      // The value does not carry the data here: bit 0 selects the low nibble and bit 1 the high
      // nibble to copy. Codes 81, 88, 105, 107 and 130 use it as a selection too.
      if ((value & 1) != 0) CopyBits(to, old, 157, 0, 4);
      if ((value & 2) != 0) CopyBits(to, old, 157, 4, 4);
      return;
    // Clears the eight bytes whatever value is passed.
    case 36: std::fill(to + 156, to + 164, 0); return;
    case 39: to[165] = static_cast<std::uint8_t>(value); return;
    case 40:
      // Teachers whose tutor group is this element are released first, whatever the value, and
      // then the group's own bit is written.
      for (int t = 0; t < ElementCountOfKind(kTeachers); ++t) {
        if (TeacherTutorGroup(TeacherRecord(t)) == element) SetTeacherTutorGroup(TeacherRecord(t), kTutorWithoutGroup);
      }
      services::WriteBits(to + 145, 1, 1, value & 1);
      return;
    case 41:
    case 77: to[145] = static_cast<std::uint8_t>(Masked(to[145], value, 0x1C)); return;
    case 47: services::WriteBits(to + 164, 0, 6, value); return;
    case 48: services::WriteBits(to + 164, 7, 1, value & 1); return;
    case 49: services::WriteBits(to + 162, 0, 7, value); return;
    case 61: services::WriteU16(to + 148, value); return;
    case 63: CopyBytes(to, old, kGroupValueOffset, 4); return;
    case 68:
      services::WriteU16(to + 178, value);
      // A nonzero value also forces the fictitious level and clears bit 1 of byte 145; zero leaves
      // both as they are.
      if (value != 0) {
        SetLevel(to, kFictitiousLevel);
        services::WriteBits(to + 145, 1, 1, 0);
      }
      return;
    case 69: to[208] = static_cast<std::uint8_t>(value); return;
    case 70: services::WriteU16(to + 192, value); return;
    case 73:
      // Low byte first: 0x800201 stores 0x01, 0x02 and 0x80 at 176, 177 and 178.
      for (int i = 0; i < 3; ++i) to[176 + i] = static_cast<std::uint8_t>(value >> (8 * i));
      return;
    case 75:
      CopyBytes(to, old, 212, 4);
      CopyBits(to, old, 211, 0, 3);
      return;
    case 76: SetTutorGroup(element, value); return;
    case 81:
      if ((value & 1) != 0) CopyBytes(to, old, 158, 1);
      if ((value & 2) != 0) CopyBytes(to, old, 206, 1);
      return;
    case 83: services::WriteBits(to + 148, 3, 2, value); return;
    case 88:
    case 105:
    case 107: {
      const char family = code == 88 ? 'X' : code == 105 ? 'i' : 'k';
      // Each chosen member takes its limit byte and its flag bit along. Code 107 with value 5
      // copies members 0 and 2: bytes 171 and 200, and bits 4 and 6 of byte 210.
      for (int j = 0; j < 4; ++j) {
        if ((value & (1 << j)) == 0) continue;
        CopyBytes(to, old, LimitFamilyByteOffset(family, j), 1);
        if (code == 88) CopyBits(to, old, 149, j, 1);
        if (code == 105) CopyBits(to, old, 210, j, 1);
        if (code == 107) CopyBits(to, old, 210, 4 + j, 1);
      }
      return;
    }
    case 115:
      // The mode is expected at bits 16-17, whereas FormatDayFlagsText returns it from bit 8 up,
      // so that result cannot be passed here unchanged.
      services::WriteBits(to + 167, 0, 7, value & 0x7F);
      services::WriteBits(to + 195, 0, 2, (value >> 16) & 3);
      return;
    case 120: SetLevelOrSecond(kind, element, to, 216, value & 0xFF, true); return;
    case 130:
      // Bits 0-5 select the low nibbles of bytes 179-184, bits 6-8 the high nibbles of 179, 181
      // and 183. Value 0x81 thus copies the low nibble of 179 and the high nibble of 181.
      for (int j = 0; j < 6; ++j) {
        if ((value & (1 << j)) != 0) CopyBits(to, old, 179 + j, 0, 4);
      }
      for (int j = 0; j < 3; ++j) {
        if ((value & (1 << (6 + j))) != 0) CopyBits(to, old, 179 + 2 * j, 4, 4);
      }
      return;
    case 255:
      // Targets whose code does not start with a digit are left unchanged.
      if (to[kCodeOffset] >= '0' && to[kCodeOffset] <= '9') to[55] = static_cast<std::uint8_t>(value);
      return;
    default:
      // Codes with a case above, such as 81 or 88, do not get here although they lie in the range;
      // any other code changes nothing.
      if (kind == kTeachers && ((code >= 79 && code <= 112) || code == 140)) ConditionValueByLetter(to, code, value);
      return;
  }
}

}  // namespace model

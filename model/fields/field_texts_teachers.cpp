// Field texts of teachers.
#include "model/fields/field_formatters.h"
#include "model/fields/field_text_parts.h"
#include "model/fields/field_vocabulary.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/name_list.h"
#include "model/records/teacher_conditions.h"

namespace model {
namespace {

namespace v = vocabulary;

constexpr int kPostTextWidth = 5;

// The flag shown as a trailing "s" beside a condition's number.
bool ConditionFlag(ConstRecord r, int code, int value) {
  switch (code) {
    // These two codes carry the flag in bit 7 of the value itself. The others keep it in byte 149
    // or 210, apart from the number.
    case 84: case 90: return (value & 0x80) != 0;
    case 88: return (r[149] & 0x01) != 0;
    case 104: return (r[149] & 0x02) != 0;
    case 110: return (r[149] & 0x04) != 0;
    case 111: return (r[149] & 0x08) != 0;
    case 105: return (r[210] & 0x01) != 0;
    case 106: return (r[210] & 0x02) != 0;
    case 116: return (r[210] & 0x04) != 0;
    case 117: return (r[210] & 0x08) != 0;
    case 107: return (r[210] & 0x10) != 0;
    case 108: return (r[210] & 0x20) != 0;
    case 118: return (r[210] & 0x40) != 0;
    case 119: return (r[210] & 0x80) != 0;
    default: return false;
  }
}

void ConditionText(std::uint8_t* r, int code, FieldText& out) {
  const int value = ConditionValueByLetter(r, code, -1);
  // Bit 7 must be removed before printing: 0x85 under code 84 shows 5 followed by "s", not 133.
  out.Number(code == 84 || code == 90 ? value & 0x7F : value);
  // The blank keeps the flag's column when the flag is off.
  out.Put(ConditionFlag(r, code, value) ? "s" : " ");
  // Compares the value as stored, so for codes 84 and 90 the flag bit takes part. Flags in bytes
  // 149 and 210 do not affect the result.
  out.SetWhen(value != ConditionNeutralValue(code));
}

void TeacherLinkText(ConstRecord r, int offset, FieldText& out) {
  const int teacher = services::ReadI16(r + offset);
  // Link 0 means no teacher, so teacher 0 is never named and the text stays empty.
  if (teacher != 0 && teacher < ElementCountOfKind(kTeachers)) out.Put(AbbreviationOf(kTeachers, teacher));
}

void PostText(int teacher, ConstRecord r, FieldText& out) {
  char text[kPostTextWidth + 1];
  // Posts use label list 4, just past the lists of kinds 0 to 3. The suffix works on the copied
  // label, so the copy has to come first.
  CopyCountedString(LabelAt(4, kPostLabelSlot + TeacherPost(r)), text, kPostTextWidth);
  TeacherSecondPostSuffix(teacher, text);
  out.Put(std::string_view(text, kPostTextWidth));
}

// The text of a formatter that answers -2 when something is set.
template <typename Format>
void FormatterText(FieldText& out, Format format) {
  char text[16];
  // This call also fills text, so it must come before the Put.
  out.SetWhen(format(text) == -2);
  out.Put(text);
}

}  // namespace

FieldText TeacherFieldText(int teacher, std::uint8_t* r, int code) {
  FieldText out;
  char text[16];
  switch (code) {
    case 69:
      FormatDigitPairText(r[208], text);
      out.Put(text);
      out.SetWhen(r[208] != 0);
      break;
    case 70: FormatterText(out, [&](char* t) { return FormatPeriodPairsText(r, t); }); break;
    case 71: TeacherLinkText(r, 186, out); break;
    case 73: FormatterText(out, [&](char* t) { return FormatTeacherDayModesText(r, t); }); break;
    case 74: TeacherLinkText(r, 162, out); break;
    case 75:
      FormatPackedCellText(r, text);
      out.Put(text);
      // The neutral state is made of set bits, 0x7FFFFFFF at 212 and 7 in the low bits of 211. A
      // zeroed record would therefore count as set.
      out.SetWhen(services::ReadI32(r + 212) != 0x7FFFFFFF || (r[211] & 7) != 7);
      break;
    case 76: {
      const int group = TeacherTutorGroup(r);
      if (group < ElementCountOfKind(kGroups)) out.Put(AbbreviationOf(kGroups, group));
      else out.Put(v::kYesNo[group == 255 ? 1 : 0]);
      out.SetWhen(group < ElementCountOfKind(kGroups));
      break;
    }
    case 77:
      IncompatibleHoursText(out, r[145]);
      break;
    case 78:
      YesNoText(out, (r[145] & 2) != 0);
      break;
    case 83:
      // The alternation sits in bits 3 and 4 of byte 148, so 0x10 gives index 2, "se".
      out.Put(v::kAlternation[(r[148] >> 3) & 3]);
      out.SetWhen(((r[148] >> 3) & 3) != 0);
      break;
    case 112:
      FormatNibblePair(r, text);
      out.Put(text);
      out.SetWhen(r[196] != 0);
      break;
    case 115:
      // FormatDayFlagsText fills text while its answer is tested, so the Put has to follow.
      out.SetWhen(FormatDayFlagsText(r, text) != 0);
      out.Put(text);
      break;
    case 120: PostText(teacher, r, out); break;
    case 140:
      out.Number(r[218]);
      out.SetWhen(r[218] != 0);
      break;
    default:
      // The nine codes 130 to 138 become digit indexes 0 to 8, so 133 asks for digit 3. They are
      // taken out before the general condition lookup, where a negative value means the code is no
      // teacher field.
      if (code >= 130 && code <= 138) {
        FormatterText(out, [&](char* t) { return FormatConditionDigit(r, code - 130, t); });
      } else if (ConditionValueByLetter(r, code, -1) >= 0) {
        ConditionText(r, code, out);
      } else {
        out.handled = false;
      }
      break;
  }
  return out;
}

}  // namespace model

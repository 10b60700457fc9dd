/*
 * Turns a kind, an element and a field code into the characters shown for that field, plus a
 * result code. FormatFieldValueText blanks the caller's buffer, then KindFieldText tries the
 * common codes first and passes what they refuse to the formatter of the kind. With a nonzero mode
 * the finished full text goes to CompactFieldText, which may replace both the text and its width.
 * Refusal travels through the handled flag of FieldText and ends as kNoFieldText.
 */
#include "model/fields/field_texts.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/fields/field_text_parts.h"
#include "model/fields/field_vocabulary.h"
#include "model/fields/fixed_fields.h"
#include "model/fields/totals_buffer.h"
#include "model/notifications.h"
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "services/program_preferences.h"

namespace model {
namespace {

// Sizes kWidths and bounds the lookup in FieldTextWidth, so a new highest code needs both this
// number and a table entry.
constexpr int kMaxFieldCode = 144;
constexpr int kFixedDisplayByte = 189;  // bit 6: fixed fields are not shown as such
constexpr int kLevelTextWidth = 37;
constexpr int kCourseShortNameLength = 8;

// Field width table, codes 0..144 (code 1 reserves CellsPerWeek instead).
constexpr std::array<std::uint8_t, kMaxFieldCode + 1> kWidths = {
    0,  0,  5,  35, 37, 16, 16, 8,  0,  7,  5,  5,  5,  5,  0,  0,  5,  5,  5,  7,   // 0-19
    16, 2,  8,  4,  2,  2,  2,  2,  3,  2,  2,  2,  2,  9,  16, 3,  48, 0,  5,  5,   // 20-39
    5,  3,  2,  3,  3,  5,  24, 2,  8,  5,  1,  2,  5,  5,  2,  2,  2,  5,  5,  3,   // 40-59
    5,  4,  5,  5,  0,  0,  6,  5,  4,  4,  7,  5,  0,  8,  5,  11, 5,  3,  2,  2,   // 60-79
    2,  3,  1,  2,  3,  1,  2,  1,  3,  1,  3,  1,  2,  1,  1,  1,  2,  1,  1,  1,   // 80-99
    2,  2,  3,  2,  3,  4,  4,  4,  4,  2,  3,  3,  5,  5,  2,  8,  4,  4,  4,  4,   // 100-119
    5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,   // 120-139
    3,  0,  0,  0,  0};                                                              // 140-144

// Codes whose result becomes "fixed" when the fixed-field test says so.
bool CanBeFixed(int code) {
  // Codes 72, 74, 76, 120 and 139 lie between the accepted ones and are left out, so they keep
  // their own result.
  return code == 69 || code == 70 || code == 71 || code == 73 || code == 75 || code == 77 || code == 78 ||
         (code >= 79 && code <= 119) || (code >= 130 && code <= 138) || code == 140;
}

// Preference marks period by period, each period day by day.
void PreferenceText(int kind, int element, ConstRecord r, FieldText& out) {
  const int days = DayCount();
  const int periods = PeriodsPerDay();
  const bool multiple = kind == kGroups && GroupMultiple(r) != 0;
  const std::uint8_t* grid = AvailabilityGrid(r);
  for (int p = 0; p < periods; ++p) {
    for (int d = 0; d < days; ++d) {
      // Index 4 is '-', which a no-class cell keeps because its grid mark is not read. With 5
      // days, day 2 of period 1 lands at character 1 * 5 + 2 = 7.
      char c = vocabulary::kCellMarks[4];
      if (!IsNoClassCell(d, p)) {
        const int mark = GetGridMark(grid, d, p);
        c = vocabulary::kCellMarks[mark];
        // A blank mark gives way to the cell count in a multiple group. One character per cell
        // keeps the positions aligned, so the count has to be 0 to 9 to show as a digit.
        if (multiple && mark == kMarkBlank) c = static_cast<char>('0' + GetGroupCellCount(element, d, p));
      }
      out.text += c;
    }
  }
}

void LevelText(int kind, int element, ConstRecord r, FieldText& out) {
  char text[kLevelTextWidth + 1];
  CopyCountedString(LabelAt(kind, Level(r)), text, kLevelTextWidth);
  SubLevelSuffix(kind, element, text);
  // Takes 37 characters by count, not up to a zero, so the text relies on the two calls above
  // having filled the array. 37 is also the width of code 4 in kWidths.
  out.text.assign(text, kLevelTextWidth);
}

void TypeText(int kind, ConstRecord r, FieldText& out) {
  const std::uint8_t* letters = Model().header.data() + kTypeLettersOffset + 16 * kind;
  const int bits = TypeBits(r);
  // Bit t selects letter t of the kind's 16, and a clear bit leaves a blank so each letter keeps
  // its column: bits 0x05 give letter 0, a blank, letter 2, then blanks.
  for (int t = 0; t < 16; ++t) out.text += (bits & (1 << t)) ? static_cast<char>(letters[t]) : ' ';
}

void CourseText(ConstRecord r, FieldText& out) {
  const int course = services::ReadI16(r + kCourseLinkOffset);
  char name[kCourseShortNameLength + 1] = {};
  const auto& shortName = Notifications().courseShortName;
  // The name comes through a callback that may be unset. A negative or too large link, no callback
  // or a false answer leaves the text empty but still handled, so the field shows blanks.
  if (course >= 0 && course < CourseCount() && shortName && shortName(course, name)) {
    out.text.assign(name, kCourseShortNameLength);
  }
}

void TotalsText(int kind, int element, int code, FieldText& out) {
  // Leaves an empty, handled text, so the caller sees blanks and not kNoFieldText.
  if (code == 38 && !AreUnitTotalsFromUnits()) return;
  const ElementTotals totals = ElementTotalsOf(kind, element);
  const auto& c = totals.values;
  switch (code) {
    // For teachers code 11 is the sum of the two values that codes 12 and 13 show apart: 18 and 2
    // give 20. Other kinds have their total in value 0 alone.
    case 11: out.BareNumber(kind == kTeachers ? c[0] + c[1] : c[0]); break;
    case 12: out.BareNumber(c[0]); break;
    case 13: out.BareNumber(kind == kTeachers ? c[1] : c[0]); break;
    case 16: out.BareNumber(c[4]); break;
    case 17: out.BareNumber(c[5]); break;
    case 18: out.BareNumber(c[6]); break;
    default: out.BareNumber(c[7]); break;
  }
}

// The codes every kind has.
FieldText CommonFieldText(int kind, int element, ConstRecord r, int code) {
  FieldText out;
  switch (code) {
    case 1: PreferenceText(kind, element, r, out); break;
    case 2: out.PutFixed(Abbreviation(r), kAbbreviationLength); break;
    case 3: out.PutFixed(Name(r), kNameLength); break;
    case 4: LevelText(kind, element, r, out); break;
    case 5: TypeText(kind, r, out); break;
    case 6: out.PutFixed(Code(r), kCodeLength); break;
    case 7:
      if (kind > kGroups) out.handled = false;
      else CourseText(r, out);
      break;
    case 11: case 12: case 13: case 16: case 17: case 18: case 38: TotalsText(kind, element, code, out); break;
    default: out.handled = false; break;
  }
  // TotalsText has already filled the text for these two codes, but they belong to teachers.
  // Clearing handled discards it, and the formatter of the kind then refuses the code as well.
  if ((code == 12 || code == 13) && kind != kTeachers) out.handled = false;
  return out;
}

FieldText KindFieldText(int kind, int element, int code) {
  Record r = ElementRecordAt(kind, element);
  FieldText out = CommonFieldText(kind, element, r, code);
  if (out.handled) return out;
  switch (kind) {
    case kSubjects: return SubjectFieldText(element, r, code);
    case kGroups: return GroupFieldText(element, r, code);
    case kRooms: return RoomFieldText(element, r, code);
    default: return TeacherFieldText(element, r, code);
  }
}

}  // namespace

std::string AbbreviationOf(int kind, int element) {
  // Blanks of the usual length stand in for an element that does not exist, so callers can place
  // the result in fixed columns without a test of their own.
  if (!IsElementOf(kind, element)) return std::string(kAbbreviationLength, ' ');
  return std::string(reinterpret_cast<const char*>(Abbreviation(ElementRecordAt(kind, element))), kAbbreviationLength);
}

bool IsElementOf(int kind, int element) { return element >= 0 && element < ElementCountOfKind(kind); }

int FieldTextWidth(int code) {
  if (code == 1) return CellsPerWeek();
  return code >= 0 && code <= kMaxFieldCode ? kWidths[static_cast<std::size_t>(code)] : 0;
}

int FormatFieldValueText(int kind, int element, int code, char* buffer, int width, int mode, int useFlags) {
  kind &= 3;
  // Blanks and the closing zero are written before the first check, so a caller that gets
  // kNoFieldText still holds a valid blank string of the full width.
  std::memset(buffer, ' ', static_cast<std::size_t>(width));
  buffer[width] = 0;
  if (!IsElementOf(kind, element)) return kNoFieldText;
  FieldText out = KindFieldText(kind, element, code);
  if (!out.handled) return kNoFieldText;
  // With endsEarly the zero follows the text directly, but never beyond width: 3 characters in a
  // width of 8 end at 3, and 12 characters end at 8.
  int end = out.endsEarly ? std::min<int>(width, static_cast<int>(out.text.size())) : width;
  if (mode != 0) {
    FieldText compact = CompactFieldText(kind, element, code, mode, useFlags, out);
    // A refused compact form is no error: the full text and its end stay in force.
    if (compact.handled) {
      // A compact form sets its own width, which may pass the field's.
      out = std::move(compact);
      end = static_cast<int>(out.text.size());
    }
  }
  // A text shorter than end leaves the blanks from the memset behind it, and a longer one is cut
  // at end.
  std::memcpy(buffer, out.text.data(), static_cast<std::size_t>(std::min<int>(static_cast<int>(out.text.size()), end)));
  buffer[end] = 0;
  // Tested last because it overrides the default or set result of a teacher's field. The text
  // stays as written; the preference bit merely suppresses the fixed answer.
  if (kind == kTeachers && CanBeFixed(code) && IsConditionFieldFixed(element, code) &&
      !services::pref::AnyBit(kFixedDisplayByte, 0x40)) {
    return kFieldFixed;
  }
  return out.result;
}

}  // namespace model

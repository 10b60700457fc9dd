// The compact field texts drawn by the lists of the field-editing dialogs.
// A marked character has bit 7 set.
#include <string>

#include "model/fields/field_formatters.h"
#include "model/fields/field_text_parts.h"
#include "model/fields/field_vocabulary.h"
#include "model/fields/totals_buffer.h"
#include "model/records/element_kind.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/teacher_conditions.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"

namespace model {
namespace {

// Both widths are whole columns of seven characters: eight columns for teachers, five for the
// other kinds.
constexpr int kSummaryWidth = 56;
constexpr int kShortSummaryWidth = 35;

// Makes FormatFieldValueText fall back to the full text, so it means "no compact form" and not "no
// text".
FieldText NoText() {
  FieldText none;
  none.handled = false;
  return none;
}

void Mark(FieldText& out, int position, bool marked) {
  // A position at or past the end of the text is ignored, so columns that were cut off need no
  // test by the caller. Setting bit 7 turns 'N' (0x4E) into 0xCE.
  if (marked && position < static_cast<int>(out.text.size())) {
    out.text[static_cast<std::size_t>(position)] = static_cast<char>(out.text[position] | 0x80);
  }
}

void NumberAt(FieldText& out, int position, int value) { out.AtText(position, std::to_string(value)); }

// "letter" at p and the value from p + 1 (element 0: the value at p).
void Slot(FieldText& out, int position, char letter, int value, bool elementZero) {
  if (elementZero) {
    NumberAt(out, position, value);
    return;
  }
  out.At(position, letter);
  NumberAt(out, position + 1, value);
}

FieldText TotalsSummary(int kind, int element, int useFlags, const FieldText& full) {
  FieldText out;
  const ElementTotals totals = ElementTotalsOf(kind, element);
  const auto& c = totals.values;
  const bool zero = element == 0;
  const bool teachers = kind == kTeachers;
  // Stays null for element 0 and for kinds other than teachers, which then get no second number
  // after the three type totals.
  const std::uint8_t* types = zero ? nullptr : teachers ? TeacherTypeEntry(element) : nullptr;
  out.text.assign(teachers ? kSummaryWidth : kShortSummaryWidth, ' ');
  // Keeps the leading number of the full text, up to its first blank or whole when there is none.
  out.AtText(0, full.text.substr(0, full.text.find(' ')));
  Mark(out, 0, !teachers && (useFlags & 4));
  // Teachers have an extra 'N' column at 7, which pushes the three type columns from 7 to 14. The
  // same use flag 4 marks that column for teachers and the leading number for the other kinds.
  const int first = teachers ? 14 : 7;
  if (teachers) {
    Slot(out, 7, 'N', c[0], zero);
    Mark(out, 7, !zero && (useFlags & 4));
  }
  for (int h = 0; h < 3; ++h) {
    const int at = first + 7 * h;
    Slot(out, at, vocabulary::kTimetableTypeLetters[h], c[4 + h], zero);
    if (types != nullptr) {
      // The second number goes right behind the first, at the next blank. For a teacher and h = 1,
      // the column starts at 21 with 'T'; a total of 12 and a type value of 10 give "T12-10".
      const std::size_t end = out.text.find(' ', static_cast<std::size_t>(at));
      out.AtText(static_cast<int>(end), "-" + std::to_string(types[4 + h]));
    }
  }
  if (teachers) {
    Slot(out, 35, 'C', c[1], zero);
    Mark(out, 35, !zero && (useFlags & 8));
    Slot(out, 42, 'X', c[2], zero);
    Mark(out, 42, !zero && (useFlags & 16));
  }
  // Element 0 of rooms and teachers has no 'S' column; its text is also one character shorter, 34
  // or 55.
  const bool showSimple = !(zero && (kind == kRooms || kind == kTeachers));
  if (showSimple) Slot(out, teachers ? 49 : 28, 'S', c[7], zero);
  else out.text.resize(teachers ? kSummaryWidth - 1 : kShortSummaryWidth - 1);
  return out;
}

// One "estimate-condition" triple of the teacher estimates.
void EstimateTriple(FieldText& out, int at, int estimate, int condition, bool markFirst) {
  // Estimate and condition take one character each, so both must be 0 to 9 to come out as digits.
  out.At(at, static_cast<char>('0' + estimate));
  out.At(at + 1, '-');
  out.At(at + 2, static_cast<char>('0' + condition));
  Mark(out, at, markFirst);
  // The condition is marked too when it differs from the estimate: with markFirst, 2 and 3 are
  // both marked, while 2 and 2 mark just the first.
  if (estimate != condition) Mark(out, at + 2, markFirst);
}

FieldText TeacherEstimates(int teacher, int useFlags) {
  FieldText out;
  const std::uint8_t* entry = TeacherTypeEntry(teacher);
  // Without a type entry the full text is replaced by 35 blanks, not kept.
  if (teacher == 0 || entry == nullptr) {
    out.text.assign(kShortSummaryWidth, ' ');
    return out;
  }
  out.text.assign(16, ' ');
  // The estimate is the high half of an entry byte, so 0x35 gives 3. The first triple is shown in
  // every case; the other three wait for a use flag of their own and otherwise leave blanks, which
  // keeps the columns at 0, 4, 8 and 12. Entry byte 3 belongs to condition 87, ahead of bytes 1
  // and 2.
  EstimateTriple(out, 0, entry[0] >> 4, GetTeacherCondition(teacher, 82), useFlags & 0x20);
  if (useFlags & 0x800) EstimateTriple(out, 4, entry[3] >> 4, GetTeacherCondition(teacher, 87), useFlags & 0x100);
  if (useFlags & 0x200) EstimateTriple(out, 8, entry[1] >> 4, GetTeacherCondition(teacher, 89), useFlags & 0x40);
  if (useFlags & 0x400) EstimateTriple(out, 12, entry[2] >> 4, GetTeacherCondition(teacher, 91), useFlags & 0x80);
  const ElementTotals totals = ElementTotalsOf(kTeachers, teacher);
  std::string text = out.text + std::to_string(totals.values[0]) + "-" + std::to_string(totals.values[1]);
  // Zeroed so that the copied text is terminated before AppendTimetableTypeTotals extends it in
  // place. The return value is used as the full length, so text and addition must fit in these 80
  // bytes.
  char buffer[kSummaryWidth + 24] = {};
  text.copy(buffer, text.size());
  out.text.assign(buffer, static_cast<std::size_t>(AppendTimetableTypeTotals(buffer, teacher)));
  return out;
}

FieldText TeachersTogether(int teacher, int mode) {
  FieldText out;
  ConstRecord r = TeacherRecord(teacher);
  out.text.assign(33, ' ');
  const int next = services::ReadI16(r + 186);
  // Link 0 means no other teacher, and columns 0 to 8 then stay blank.
  if (next != 0 && next < ElementCountOfKind(kTeachers)) {
    out.AtText(0, AbbreviationOf(kTeachers, next));
    NumberAt(out, 6, CountAccumulatedTeacherRing(teacher));
  }
  // Each entry gives a column, its letter, the value and the value that counts as unset. For 'D'
  // that is 7, not 0, so a 'D' of 0 is marked in mode 1.
  const struct {
    int at;
    char letter;
    int value;
    int neutral;
  } parts[] = {{9, 'M', r[188], 0},
               {13, 'T', r[189], 0},
               {17, 'D', r[190], 7},
               {21, 'C', r[150] & 0x1F, 0},
               {27, 'C', r[154] & 0x1F, 0}};
  for (const auto& part : parts) {
    out.At(part.at, part.letter);
    const bool limit = part.at >= 21;
    if (limit) {
      // The entries at 21 and 27 put a digit and 'L' before the value. The digit is a three-bit
      // field of byte 185 plus one: low bits 2 and a value of 5 give "C3L5".
      out.At(part.at + 1, static_cast<char>('1' + (part.at == 21 ? r[185] & 7 : (r[185] >> 4) & 7)));
      out.At(part.at + 2, 'L');
    }
    NumberAt(out, part.at + (limit ? 3 : 1), part.value);
    Mark(out, part.at, mode == 1 && part.value != part.neutral);
  }
  return out;
}

// Abbreviation, blank at 5 and a count from 6; the width its length.
void WithCount(FieldText& out, const std::string& abbreviation, int count) {
  out.text = abbreviation.substr(0, 5);
  out.text.resize(5, ' ');
  out.text += ' ';
  out.text += std::to_string(count);
}

FieldText GroupSlotsSummary(ConstRecord r, int first, int slots) {
  FieldText out;
  out.text.assign(7, ' ');
  int named = 0;
  for (int i = 0; i < slots; ++i) {
    const int number = r[first + i];
    if (number == 0) continue;
    // Column 0 is still blank until a slot yields a name, so an empty slot or a group that does
    // not exist passes the place to the next one. Slots 0, 3, 0, 7 show group 2 and, if groups 2
    // and 6 exist, a count of 2.
    if (out.text[0] == ' ') out.AtText(0, AbbreviationOf(kGroups, number - 1));
    if (IsElementOf(kGroups, number - 1)) ++named;
  }
  out.At(6, static_cast<char>('0' + named));
  return out;
}

}  // namespace

FieldText CompactFieldText(int kind, int element, int code, int mode, int useFlags, const FieldText& full) {
  FieldText out;
  out.result = full.result;
  Record r = ElementRecordAt(kind, element);
  switch (code) {
    case 4: out.text = full.text.substr(0, 5); break;
    case 11: out = TotalsSummary(kind, element, useFlags, full); break;
    case 16:
      // Code 16 is a plain total for every kind, but the estimates need a teacher's conditions;
      // other kinds keep the full text.
      if (kind != kTeachers) return NoText();
      out = TeacherEstimates(element, useFlags);
      break;
    case 20: {
      char text[17];
      out.text.assign(text, static_cast<std::size_t>(FormatSubjectFormatText(r, text)));
      break;
    }
    // Offsets and slot counts match those GroupFieldText uses for codes 36 and 46, so a layout
    // change must reach both places.
    case 36: out = GroupSlotsSummary(r, 156, 8); break;
    case 46: out = GroupSlotsSummary(r, 152, 4); break;
    case 40:
      WithCount(out, full.text, CountTutorsOfGroup(element));
      out.text += "-" + std::to_string(CountCoTutorSlotsOfGroup(element));
      break;
    case 43:
      out.text = full.text;
      // A multiple group shows its number and its cell limit, such as "3-20"; otherwise the full
      // text stands.
      if (GroupMultiple(r) != 0) {
        out.text = std::to_string(GroupMultiple(r)) + "-" + std::to_string(GroupMaxMultipleCells(r));
      }
      break;
    case 60:
    case 62:
    case 63:
    case 67:
    case 74: {
      // A blank full text means there is no link, and adding a count to it would show a number
      // without a name.
      const bool named = full.text.find_first_not_of(' ') != std::string::npos;
      out.text = full.text;
      if (code == 60 && named) WithCount(out, full.text, CountEquivalentRoomRing(element));
      if (code == 62 && named) WithCount(out, full.text, CountGroupsWithRoom(element));
      // The full text of code 63 names the group itself when it has no partner, so blankness
      // proves nothing here. The link is tested instead, and a count is added just for a link to
      // another existing group.
      if (code == 63 && GroupComplementaryNext(r) != element && IsElementOf(kGroups, GroupComplementaryNext(r))) {
        WithCount(out, full.text, CountComplementaryGroupRing(element));
      }
      // A sum below 1 leaves the name without a count.
      if (code == 67 && named && SumRoomMaxClassesOverChain(element) >= 1) {
        WithCount(out, full.text, SumRoomMaxClassesOverChain(element));
      }
      if (code == 74 && named) WithCount(out, full.text, CountSameTimetableTeacherRing(element));
      break;
    }
    case 71:
      if (kind != kTeachers) return NoText();
      out = TeachersTogether(element, mode);
      break;
    case 76: {
      const int coTutors = CountCoTutorGroups(element);
      out.text = full.text.substr(0, 5);
      out.text.resize(5, ' ');
      out.text += ' ';
      // Reads the result of the full text, which is 1 when the teacher is tutor of an existing
      // group. A tutor with two co-tutor groups ends in "1-2".
      out.text += full.result == 1 ? '1' : '0';
      out.text += '-';
      out.text += static_cast<char>('0' + coTutors);
      // Co-tutor groups alone are enough to report the field as set, so this code returns here and
      // skips the restoring of the full result below.
      if (coTutors != 0) out.result = 1;
      return out;
    }
    default: return NoText();
  }
  // The helpers replace out as a whole, its result included, so the result of the full text is put
  // back.
  if (code != 76) out.result = full.result;
  return out;
}

}  // namespace model

/*
 * Turns packed bytes of element records into short fixed-layout texts in buffers supplied by the
 * caller. Most formatters first blank the field to its width and then overwrite single positions,
 * so the columns stay put when a part is unset. Several also report whether the value departs from
 * its default. Day and timetable settings, a display preference and the department labels are read
 * from outside the record.
 */
#include "model/fields/field_formatters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/fields/field_vocabulary.h"
#include "model/fields/totals_buffer.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/message_boxes.h"

namespace model {
namespace {

namespace v = vocabulary;

constexpr int kBandDisplayByte = 169;  // bit 1: the bands show their flags as "x"
constexpr int kSeveralDepartments = 63;
constexpr int kSeveralDepartmentsString = 4465;
constexpr int kNoDepartmentString = 4466;
constexpr int kDepartmentStringLimit = 19;

// Writes width + 1 bytes, so the caller's buffer needs room for the closing zero as well.
void Blank(char* text, int width) {
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[width] = 0;
}

// Decimal digits of a non-negative value at text; returns how many.
int PutNumber(char* text, int value) {
  char digits[12];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  // The zero is not copied, so the blanks and the terminator set beforehand stay in place; callers
  // without them must end the text themselves.
  std::memcpy(text, digits, static_cast<std::size_t>(n));
  return n;
}

bool MoreThanOneTimetableType() { return DayTables().dayHalfCount >= 2; }

}  // namespace

int FormatUnitEntryTag(int entryCode, char* text) {
  text[0] = 0;
  if (entryCode == 0) return 0;
  // The code is stored plus one so that 0 can mean none. Code 0x4004 becomes 0x4003: subject 3,
  // bit 15 clear for "P" and bit 14 set for "H". A subject beyond the count leaves its five
  // blanks.
  const int w = entryCode - 1;
  const int subject = w & 0xFFF;
  Blank(text, 9);
  text[0] = (w & 0x8000) ? 'A' : 'P';
  text[1] = '-';
  if (subject < ElementCountOfKind(kSubjects)) std::memcpy(text + 2, Abbreviation(SubjectRecord(subject)), 5);
  text[7] = '-';
  text[8] = (w & 0x4000) ? 'H' : (w & 0x2000) ? 'T' : 'C';
  return 9;
}

int FormatDayFlagsText(const std::uint8_t* record, char* text) {
  Blank(text, 8);
  const int days = DayCount();
  for (int d = 0; d < days; ++d) {
    if (record[167] & (1 << d)) text[d] = static_cast<char>(v::kDayLetters[d] - 'A' + 'a');
  }
  const int mode = record[195] & 3;
  // The mode letter stands in position 6 unless a seventh day needs that place, when it moves to
  // 7.
  if (mode != 0) text[days > 6 ? 7 : 6] = mode == 1 ? 'C' : 'P';
  return (record[167] & 0x7F) | (mode << 8);
}

int FormatTeacherDayModesText(const std::uint8_t* record, char* text) {
  Blank(text, 8);
  const bool types = MoreThanOneTimetableType();
  bool any = false;
  for (int d = 0; d < DayCount(); ++d) {
    const int bit = 1 << d;
    char c = (record[176] & bit) ? 'M' : ' ';
    // Byte 177 counts only with two or more timetable types. It then takes precedence over 178,
    // and together with 176 gives "A"; without it, a bit in 178 replaces "M" by "D".
    if (types && (record[177] & bit)) {
      c = (record[176] & bit) ? 'A' : 'T';
    } else if (record[178] & bit) {
      c = 'D';
    }
    text[d] = c;
    any = any || c != ' ';
  }
  if (record[178] & 0x80) text[7] = 'C';
  return any ? -2 : -1;
}

int FormatPeriodPairsText(const std::uint8_t* record, char* text) {
  Blank(text, 7);
  text[3] = '-';
  bool shown = false;
  for (int i = 0; i < 2; ++i) {
    const int b = record[192 + i];
    // Two equal numbers mean no pair, so a zero byte shows nothing. 0x48 holds 0, 1 and 1 from the
    // low bits up and prints "12" and the second respect letter.
    if ((b & 7) == ((b >> 3) & 7)) continue;
    char* at = text + 4 * i;
    at[0] = static_cast<char>('1' + (b & 7));
    at[1] = static_cast<char>('1' + ((b >> 3) & 7));
    at[2] = v::kRespectLetters[(b >> 6) & 3];
    shown = true;
  }
  return shown ? -2 : -1;
}

int FormatTeacherConditionDigits(const std::uint8_t* record, char* text) {
  const bool flags = services::pref::AnyBit(kBandDisplayByte, 0x02);
  bool set = false;
  for (int s = 0; s < 9; ++s) {
    // Slots 0-5 are the low nibbles of bytes 179-184, slots 6-8 the high nibbles of 179, 181 and
    // 183; code 130 of GiveFieldToElement relies on the same layout.
    const int value = s < 6 ? record[179 + s] & 0xF : record[179 + 2 * (s - 6)] >> 4;
    const bool flag = (value & 8) != 0;
    // The unset value is 0 for the first six slots and 7 for the last three. The flag is bit 3 of
    // the value, so a flagged 7 reads 15 and counts as set.
    set = set || (s < 6 ? value != 0 : value != 7) || (flags && flag);
    text[s] = flags ? (flag ? 'x' : ' ') : static_cast<char>('0' + (value & 7));
  }
  text[9] = 0;
  return set ? -2 : -1;
}

int FormatConditionDigit(const std::uint8_t* record, int slot, char* text) {
  const int value = slot < 6 ? record[179 + slot] & 0xF : record[179 + 2 * (slot - 6)] >> 4;
  text[0] = static_cast<char>('0' + (value & 7));
  text[1] = (value & 8) ? 's' : ' ';
  text[2] = 0;
  // The flag takes part in the test: digit 0 with its flag is 8 and returns -2.
  return (slot < 6 ? value != 0 : value != 7) ? -2 : -1;
}

int FormatConditionQuadText(const std::uint8_t* record, int code, char* text) {
  static constexpr int kOffsets[3][4] = {{197, 175, 191, 194}, {169, 170, 198, 199}, {171, 172, 200, 201}};
  const int family = code == 88 ? 0 : code == 105 ? 1 : 2;
  // This is a minimum width: "X" values 4, 12, 4 and 4 give "4 -12-4 -4 ", and a three-digit limit
  // widens the text. At most it takes 15 characters and the zero.
  const int slot = family == 0 ? 2 : 3;
  std::string out;
  bool set = false;
  for (int n = 0; n < 4; ++n) {
    const int offset = kOffsets[family][n];
    char number[8];
    std::snprintf(number, sizeof number, "%-*d", slot, record[offset]);
    if (n > 0) out += '-';
    out += number;
    set = set || record[offset] != kDefaultTeacherConditions[offset - kTeacherConditionsOffset];
  }
  std::memcpy(text, out.c_str(), out.size() + 1);
  return set ? -2 : -1;
}

void FormatNibblePair(const std::uint8_t* record, char* text) {
  Blank(text, 5);
  // A nibble reaches 15 at most, so the first number ends before the dash: 3 and 12 give "3 -12".
  PutNumber(text, record[196] & 0xF);
  text[2] = '-';
  PutNumber(text + 3, record[196] >> 4);
}

void FormatMaxGapsText(const std::uint8_t* record, char* text) {
  Blank(text, 6);
  PutNumber(text, record[158]);
  text[3] = '-';
  PutNumber(text + 4, record[206]);
}

void FormatMultipleCode(int value, char* text) {
  Blank(text, 4);
  const int number = value & 0x7F;
  PutNumber(text, number);
  // The letter index is the part above bit 7, and the limit 1280 = 5 * 256 keeps it within the
  // five letters. Value 259 is number 3 with index 1, shown as "3  S". Number 0 gets no letter.
  if (number != 0 && value < 1280) text[3] = v::kMultipleCodeLetters[value >> 8];
}

void FormatPackedCellText(const std::uint8_t* record, char* text) {
  const std::uint32_t value = services::ReadU32(record + 212);
  text[0] = v::kHexDigits[value & 0xF];
  // One four-bit digit and nine three-bit digits use 31 of the 32 bits; the eleventh digit comes
  // from byte 211.
  for (int i = 0; i < 9; ++i) text[1 + i] = static_cast<char>('0' + ((value >> (4 + 3 * i)) & 7));
  text[10] = static_cast<char>('0' + (record[211] & 7));
  text[11] = 0;
}

int FormatMaxClassesText(const std::uint8_t* record, char* text) {
  if (record[150] == 0) {
    std::memcpy(text, "No", 3);
    return 2;
  }
  int n = PutNumber(text, record[150]);
  text[n++] = '-';
  // With 3 in byte 150 and 5 in byte 152 the text is "3-bN": the low two bits pick the letter, bit
  // 2 adds the "N".
  text[n++] = static_cast<char>('a' + (record[152] & 3));
  if (record[152] & 4) text[n++] = 'N';
  text[n] = 0;
  return n;
}

void FormatDigitPairText(int value, char* text) {
  // 0xA1 gives "1-2s": low digit 1, next digit 2, and bit 7 for the "s".
  text[0] = static_cast<char>('0' + (value & 7));
  text[1] = '-';
  text[2] = static_cast<char>('0' + ((value >> 4) & 7));
  text[3] = (value & 0x80) ? 's' : ' ';
  text[4] = 0;
}

int AppendTimetableTypeTotals(char* text, int teacher) {
  // The text must already end with a zero and leave room for the addition; with a single timetable
  // type it stays as it was.
  int length = static_cast<int>(std::strlen(text));
  if (!MoreThanOneTimetableType()) return length;
  const ElementTotals t = ElementTotalsOf(kTeachers, teacher);
  const std::uint8_t* entry = TeacherTypeEntry(teacher);
  std::string out = " (";
  for (int h = 0; h < 3; ++h) {
    out += v::kTimetableTypeLetters[h];
    out += std::to_string(t.values[4 + h]);
    out += '-';
    // A teacher without a type entry shows 0 after each dash.
    out += std::to_string(entry != nullptr ? entry[4 + h] : 0);
    out += h < 2 ? ' ' : ')';
  }
  std::memcpy(text + length, out.c_str(), out.size() + 1);
  return length + static_cast<int>(out.size());
}

int FormatDepartmentName(int department, char* text, int full) {
  std::string name;
  if (department < kSeveralDepartments) {
    const std::uint8_t* label = LabelAt(kTeachers, department);
    name.assign(reinterpret_cast<const char*>(label + 1), label[0]);
    // The padding guarantees the five characters that the short form copies and places the colon
    // at position 5 in the full form.
    if (name.size() < 5) name.resize(5, ' ');
  } else {
    const int id = department == kSeveralDepartments ? kSeveralDepartmentsString : kNoDepartmentString;
    name = platform::Cp1252FromUtf8(services::LoadResString(id)).substr(0, kDepartmentStringLimit);
    if (name.size() < 5) name.resize(5, ' ');
  }
  if (!full) {
    std::memcpy(text, name.data(), 5);
    text[5] = 0;
    return 5;
  }
  // The label holds abbreviation and name in one run, so the colon is inserted after the fifth
  // character; a label with nothing beyond the abbreviation just ends in it.
  if (name.size() > 5) name.insert(5, ":");
  else name += ':';
  std::memcpy(text, name.c_str(), name.size() + 1);
  return static_cast<int>(name.size());
}

}  // namespace model

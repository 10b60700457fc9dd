/*
 * Turns element records into display text by appending pieces to a buffer the caller owns. Line
 * tracks the write position. The describing functions put the element number, code or level, name
 * and a tail that depends on the kind through it, and Finish writes the zero. Line knows no buffer
 * size, so the lengths rest on fixed field widths, shortened captions and length checks before
 * optional parts. The appending functions at the end start at the text's existing zero, so they
 * need a terminated string.
 */
#include "model/records/element_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/fields/field_codes.h"
#include "model/records/string_ids.h"
#include "services/message_boxes.h"
#include "model/records/day_tables.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_state.h"
#include "model/relations/multiple_rooms.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/relations/relations.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kLevelFieldWidth = 5;
constexpr int kLineWidth = 80;
constexpr std::size_t kMaxCaptionLength = 24;  // keeps a line within its 87 bytes
constexpr int kNoString = 5202;  // "No"
constexpr int kCodeString = 744;  // "Código"
constexpr std::size_t kMaxCodeCaptionLength = 9;
constexpr int kTutorCodeLength = 11;  // abbreviation, a blank and the level field
constexpr int kTutorFieldCode = 76;
constexpr int kBlocksString = 536;
constexpr int kUnitsString = 537;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// A text under construction in a caller's buffer.
struct Line {
  char* text;
  // Both the next write position and the number of characters so far; the terminating zero is not
  // counted.
  int length = 0;
  // Copies bytes without a zero, so the text is no C string until Finish has run.
  void Add(const char* s, int n) {
    std::memcpy(text + length, s, n);
    length += n;
  }
  void Add(const char* s) { Add(s, static_cast<int>(std::strlen(s))); }
  void Add(const std::string& s) { Add(s.data(), static_cast<int>(s.size())); }
  void Add(char c) { text[length++] = c; }
  int Finish() {
    text[length] = 0;
    return length;
  }
};

// Length of a fixed field without its trailing blanks.
int Trimmed(const std::uint8_t* field, int width) {
  // A field of blanks gives 0, which CodeLineText uses as its test for an empty code; blanks
  // inside the field stay.
  int n = width;
  while (n > 0 && field[n - 1] == ' ') --n;
  return n;
}
void AddTrimmed(Line& line, const std::uint8_t* field, int width) {
  line.Add(reinterpret_cast<const char*>(field), Trimmed(field, width));
}

// The 5-character level field: the level label, with "-" and the first two
// characters of the second level's label at positions 2..4 when there is one.
void LevelField(int kind, int index, char* field) {
  // The label has to go in first, because the suffix overwrites part of the same five characters.
  // No zero is written, so users copy the field by its width.
  CopyCountedString(LabelAt(kind & 3, ElementLevel(kind, index)), field, kLevelFieldWidth);
  SubLevelSuffix(kind, index, field);
}

// Abbreviation, `gap` blanks, level field; blank-filled to `width`.
void CodeAndLevel(int kind, int index, char* text, const std::uint8_t* first, int firstWidth, int gap, int width) {
  // The blanks laid down first provide the gap and the tail. For FormatCodeSpaceLevel, 5 + 1 + 5
  // characters are filled, position 11 stays blank and the zero lands at 12.
  std::memset(text, ' ', width);
  std::memcpy(text, first, firstWidth);
  LevelField(kind, index, text + firstWidth + gap);
  text[width] = 0;
}

// Shows the place in display order, not the table index. Positions count from 0, so the first
// element of a kind gets the number 1.
void AddElementNumber(Line& line, int kind, int index) {
  line.Add(kKindLetters[kind & 3]);
  line.Add(std::to_string(OrderPositionOf(kind, index) + 1));
}

// The buffer holds 16 digits and a zero, but only the returned count of digits is copied into the
// line.
void AddFormatText(Line& line, ConstRecord r) {
  char format[17];
  line.Add(format, FormatSubjectFormatText(r, format));
}

// Position code, a blank and the "Posterior" text of a subject.
void AddSubjectPlacement(Line& line, ConstRecord r) {
  line.Add(StringOf(kPositionStrings + SubjectPosition(r)).substr(0, 2));
  line.Add(' ');
  const int word = SubjectPosterior(r);
  // Zero means that no subject is linked. Other words are stored one higher than their value, so
  // that subject 0 can be told from no link.
  if (word == 0) return;
  const int value = word - 1;
  // For word 0x8004 the value is 0x8003: bit 15 gives "A", the low 12 bits give subject 3, and
  // with bits 13 and 14 clear the last letter is "C".
  line.Add((value & 0x8000) != 0 ? 'A' : 'P');
  line.Add('-');
  line.Add(reinterpret_cast<const char*>(Abbreviation(SubjectRecord(value & 0xFFF))), kAbbreviationLength);
  line.Add('-');
  line.Add((value & 0x4000) != 0 ? 'H' : ((value & 0x2000) != 0 ? 'T' : 'C'));
}

// "-" and the abbreviation of each group whose room this is, in display
// order, while the text stays within `limit` characters.
void AddRoomGroups(Line& line, int room, int limit) {
  // Caps the walk at the number of groups, so it ends even if the links form a loop.
  int steps = ElementCountOfKind(kGroups);
  // The limit is tested before a group is added, so the line may pass it by one group. From 80
  // characters, "-" and a 5-character abbreviation give 86, which with the zero fills the 87
  // bytes.
  for (int g = NextGroupWithRoom(room, -1); g != kNoRoomLink && steps-- > 0 && line.length <= limit;
       g = NextGroupWithRoom(room, g)) {
    line.Add('-');
    line.Add(reinterpret_cast<const char*>(Abbreviation(GroupRecord(g))), kAbbreviationLength);
  }
}

// The caption of the tutor field in the teachers' field list ("Tutor:").
std::string TutorFieldCaption() {
  return StringOf(FieldCaptionId(kTeachers, FieldCodeIndex(kTutorFieldCode, kTeachers)));
}

// The suffix is written straight behind the line's text and its length added; a return of 0 leaves
// the line as it was.
void AddTutorSuffix(Line& line, int kind, int index) { line.length += TutorSuffixText(kind, index, line.text + line.length); }

bool IsCountedElement(int kind, int index) { return index >= 0 && index < ElementCountOfKind(kind); }

}  // namespace

void FormatCodeLevel(int kind, int index, char* text) {
  CodeAndLevel(kind, index, text, Abbreviation(ElementRecordAt(kind, index)), kAbbreviationLength, 0, 12);
}

void FormatCodeSpaceLevel(int kind, int index, char* text) {
  CodeAndLevel(kind, index, text, Abbreviation(ElementRecordAt(kind, index)), kAbbreviationLength, 1, 12);
}

void FormatNameLevel(int kind, int index, char* text) {
  CodeAndLevel(kind, index, text, Name(ElementRecordAt(kind, index)), kNameLength, 0, 40);
}

int TutorSuffixText(int kind, int element, char* text) {
  // The kind is compared as it comes, without the mask that the describing functions apply first.
  if (kind != kGroups && kind != kTeachers) return 0;
  Line line{text};
  line.Add(" - ");
  line.Add(TutorFieldCaption().substr(0, kMaxCaptionLength));
  line.Add(' ');
  int other = -1;
  int otherKind = kTeachers;
  if (kind == kGroups) {
    const int link = TutorLinkOf(element, kGroups);
    // A link outside the teacher table counts as no tutor and ends in the "No" text.
    if (link >= 0 && link < ElementCountOfKind(kTeachers)) other = link;
  } else {
    const int group = TeacherTutorGroup(TeacherRecord(element));
    // A stored value at or above the group count means that the teacher tutors no group.
    if (group < ElementCountOfKind(kGroups)) other = group;
    otherKind = kGroups;
  }
  if (other < 0) {
    line.Add(StringOf(kNoString));
    return line.length;
  }
  char code[13];
  FormatCodeSpaceLevel(otherKind, other, code);
  // Copies 11 of the 12 characters, which drops the blank that always ends the fixed field.
  line.Add(code, kTutorCodeLength);
  return line.length;
}

// Takes the element before the kind, the reverse of the Format functions; both are plain ints, so
// the compiler will not catch a swap.
int CodeLineText(int element, int kind, char* text) {
  const std::uint8_t* code = Code(ElementRecordAt(kind & 3, element));
  if (Trimmed(code, kCodeLength) == 0) return 0;
  Line line{text};
  line.Add('\n');
  line.Add(StringOf(kCodeString).substr(0, kMaxCodeCaptionLength));
  line.Add(": ");
  line.Add(reinterpret_cast<const char*>(code), kCodeLength);
  return line.length;
}

int DescribeElementShort(int index, int kind, char* text) {
  kind &= 3;
  Line line{text};
  // An index outside the table yields an empty, terminated text and length 0.
  if (!IsCountedElement(kind, index)) return line.Finish();
  // Writes 80 bytes however short the text turns out, so the buffer must hold at least that many.
  std::memset(text, ' ', kLineWidth);
  ConstRecord r = ElementRecordAt(kind, index);
  AddElementNumber(line, kind, index);
  line.Add(' ');
  AddTrimmed(line, Name(r), kNameLength);
  if (kind == kSubjects) {
    line.Add(" - ");
    AddFormatText(line, r);
    line.Add(' ');
    AddSubjectPlacement(line, r);
  } else if (kind == kRooms) {
    AddRoomGroups(line, index, kLineWidth);
  } else {
    AddTutorSuffix(line, kind, index);
  }
  return line.Finish();
}

// Differs from the short form by the level field after the number, by putting a subject's format
// before its name, and by the class counts of rooms.
int DescribeElement(int index, int kind, char* text) {
  kind &= 3;
  Line line{text};
  if (!IsCountedElement(kind, index)) return line.Finish();
  std::memset(text, ' ', kLineWidth);
  ConstRecord r = ElementRecordAt(kind, index);
  AddElementNumber(line, kind, index);
  line.Add(' ');
  char level[kLevelFieldWidth];
  LevelField(kind, index, level);
  line.Add(level, kLevelFieldWidth);
  if (kind == kSubjects) {
    line.Add(" - ");
    AddFormatText(line, r);
  }
  line.Add(' ');
  AddTrimmed(line, Name(r), kNameLength);
  if (kind == kSubjects) {
    line.Add(' ');
    AddSubjectPlacement(line, r);
  } else if (kind == kRooms) {
    AddRoomGroups(line, index, kLineWidth);
    // The length test leaves room for the counts: from 72 characters, " (12-34)" adds 8 and
    // reaches 80.
    if (line.length <= 72 && GetRoomMaxClasses(index) > 0) {
      char counts[32];
      std::snprintf(counts, sizeof counts, " (%d-%d)", GetRoomMaxClasses(index), SumRoomMaxClassesOverChain(index));
      line.Add(counts);
    }
  } else {
    AddTutorSuffix(line, kind, index);
  }
  return line.Finish();
}

// The index is not compared with the element count here, so it must name an existing record.
int DescribeElementLine(int index, int kind, char* text) {
  kind &= 3;
  Line line{text};
  std::memset(text, ' ', kLineWidth);
  ConstRecord r = ElementRecordAt(kind, index);
  AddElementNumber(line, kind, index);
  line.Add(' ');
  char code[13];
  FormatCodeSpaceLevel(kind, index, code);
  // Trimming removes the blanks behind the level, so that the colon follows the code directly.
  AddTrimmed(line, reinterpret_cast<const std::uint8_t*>(code), 12);
  line.Add(": ");
  AddTrimmed(line, Name(r), kNameLength);
  if (kind == kSubjects) {
    line.Add(" - ");
    AddFormatText(line, r);
  }
  return line.Finish();
}

int FormatSubjectFormatText(const std::uint8_t* record, char* text) {
  int shown = 0;
  for (int lesson = 0; lesson < 16; ++lesson) {
    const int length = SubjectFormat(record, lesson);
    text[lesson] = kHexDigits[length];
    if (length != 0) shown = lesson + 1;
  }
  text[16] = 0;
  // Shows at least one digit per day, and more when a later lesson has a length. Lengths 2, 0, 1
  // with five days return 5, for "20100"; a sixth lesson would make it 6.
  return std::max(shown, DayCount());
}

int FormatDayCountsText(const std::uint8_t* fourBytes, char* text) {
  int sum = 0;
  for (int d = 0; d < kMaxDays; ++d) {
    // Two days share a byte, the even day in the low nibble: 0x21 gives 1 for day 0 and 2 for day
    // 1. Days past the day count show "0" and add nothing to the sum.
    const int value = d < DayCount() ? (fourBytes[d / 2] >> (4 * (d & 1))) & 0xF : 0;
    text[d] = kHexDigits[value];
    sum += value;
  }
  text[kMaxDays] = 0;
  return sum;
}

static int AppendCounts(char* text, const int* values, int count) {
  Line line{text, static_cast<int>(std::strlen(text))};
  // Without exactly two day halves the text stays untouched and its present length is returned.
  if (DayTables().dayHalfCount != 2) return line.length;
  line.Add(" (");
  for (int i = 0; i < count; ++i) {
    if (i > 0) line.Add('-');
    // The letters limit count to 3; with two values the result looks like " (M:3-T:2)".
    line.Add("MTI"[i]);
    line.Add(':');
    line.Add(std::to_string(values[i]));
  }
  line.Add(')');
  return line.Finish();
}

// Reads three values from the array, which are widened because AppendCounts takes ints.
int AppendShiftCountsText(char* text, const std::int16_t* values) {
  const int widened[3] = {values[0], values[1], values[2]};
  return AppendCounts(text, widened, 3);
}

int AppendShiftCountsText2(char* text, int morning, int afternoon) {
  const int values[2] = {morning, afternoon};
  return AppendCounts(text, values, 2);
}

int AppendBlocksUnitsLabel(char* text) {
  Line line{text, static_cast<int>(std::strlen(text))};
  line.Add(" (");
  // List kind 4 selects the blocks label; every other kind gets the units label.
  line.Add(StringOf(Model().currentListKind == 4 ? kBlocksString : kUnitsString));
  line.Add(')');
  return line.Finish();
}

}  // namespace model

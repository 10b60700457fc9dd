// Field texts of subjects, groups and rooms.
#include <algorithm>

#include "model/fields/field_formatters.h"
#include "model/fields/field_text_parts.h"
#include "model/fields/field_vocabulary.h"
#include "model/records/element_kind.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/string_ids.h"
#include "model/records/subject_format.h"
#include "model/relations/relations.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

namespace v = vocabulary;

constexpr int kDepartmentTextWidth = 5;

// Group numbers + 1 in `slots` bytes: each named group's abbreviation and a
// blank, six characters apart.
void GroupSlotsText(ConstRecord r, int first, int slots, FieldText& out) {
  for (int i = 0; i < slots; ++i) {
    const int number = r[first + i];
    // An empty slot leaves its six characters untouched, so later groups do not move up: slot 2
    // starts at 12 even when slot 1 is empty. Eight slots fill the 48 characters of code 36, four
    // the 24 of code 46.
    if (number != 0) out.AtText(6 * i, AbbreviationOf(kGroups, number - 1) + " ");
  }
}

void DayCountsText(ConstRecord r, int offset, FieldText& out) {
  char text[8];
  FormatDayCountsText(r + offset, text);
  out.Put(text);
}

int LargestFormatEntry(int subject) {
  std::uint8_t lengths[kFormatLessons];
  ReadSubjectFormat(subject, lengths);
  // Gives 0 when every entry is 0.
  return *std::max_element(lengths, lengths + kFormatLessons);
}

}  // namespace

FieldText SubjectFieldText(int subject, ConstRecord r, int code) {
  FieldText out;
  char text[24];
  switch (code) {
    case 9: DayCountsText(r, kSubjectFormat2Offset, out); break;
    case 10: case 14: case 15: case 37: out.handled = false; break;
    case 19: DayCountsText(r, kSubjectFormat3Offset, out); break;
    case 20:
      FormatSubjectFormatText(r, text);
      out.Put(text);
      break;
    // Byte 145 is shared: bits 0, 1 and 5 feed code 23, bit 2 this code, bit 3 code 24, bit 4 code
    // 25 and bit 7 code 32. A change to one of them must keep the others.
    case 21: YesNoText(out, (r[145] & 0x04) != 0); break;
    case 22:
      // Each bit has a fixed column, so 0x05 gives "1 3" followed by five blanks.
      for (int k = 0; k < 8; ++k) out.At(k, (r[146] & (1 << k)) ? static_cast<char>('1' + k) : ' ');
      out.SetWhen(r[146] != 0);
      break;
    case 23:
      out.Put(v::kAlternation[r[145] & 3]);
      // The suffix needs an alternation as well; bit 5 alone shows nothing. Alternation 1 with bit
      // 5 gives "al-S", which fills the four characters of the field.
      if ((r[145] & 3) != 0 && (r[145] & 0x20)) out.Put("-S");
      out.SetWhen((r[145] & 3) != 0);
      break;
    case 24: YesNoText(out, (r[145] & 0x08) != 0); break;
    case 25: YesNoText(out, (r[145] & 0x10) != 0); break;
    case 26:
      out.Number(SubjectDifficulty(r));
      out.SetWhen(SubjectDifficulty(r) != 0);
      break;
    case 27: out.BareNumber(CountFormatSessions(subject)); break;
    case 28: out.BareNumber(SumSubjectFormat(subject)); break;
    case 29: out.BareNumber(LargestFormatEntry(subject)); break;
    case 30:
      out.Number(SubjectMaxRepetition(r));
      out.SetWhen(SubjectMaxRepetition(r) != 0);
      break;
    case 31:
      // The string is converted to code page 1252 before the cut, so an accented letter counts as
      // one character and is not split.
      out.Put(platform::Cp1252FromUtf8(services::LoadResString(kPositionStrings + SubjectPosition(r))).substr(0, 2));
      out.SetWhen(SubjectPosition(r) != 0);
      break;
    case 32:
      // The bit is stored inverted: when on, it passes false here, yet it is what makes the field
      // differ from the default. SetWhen therefore tests the opposite condition to the one shown.
      YesNoText(out, (r[145] & 0x80) == 0);
      out.SetWhen((r[145] & 0x80) != 0);
      break;
    case 33:
      FormatUnitEntryTag(SubjectPosterior(r), text);
      out.Put(text);
      out.SetWhen(SubjectPosterior(r) != 0);
      break;
    case 34: {
      const int bits = services::ReadU16(r + 170);
      for (int k = 0; k < 16; ++k) {
        // Even bits give small letters and odd bits capitals, two bits to a letter: bits 1 and 2
        // (0x0006) give a blank, 'A' and 'b', and bit 15 gives 'H'.
        out.At(k, (bits & (1 << k)) ? static_cast<char>((k & 1 ? 'A' : 'a') + k / 2) : ' ');
      }
      out.SetWhen(bits != 0);
      break;
    }
    case 35:
      out.Put(v::kModules[SubjectCategoryRaw(r)].substr(0, 3));
      // The neutral value is 7, whose text is "1"; 0 is a real setting shown as "0".
      out.SetWhen(SubjectCategoryRaw(r) != 7);
      break;
    case 49:
      FormatDepartmentName(SubjectDepartment(r), text, 0);
      // Takes five characters by count, so it does not stop at a zero in the text.
      out.Put(std::string_view(text, kDepartmentTextWidth));
      break;
    case 59:
      out.Put(v::kPeriodicities[SubjectTerms(r)].substr(0, 3));
      out.SetWhen(SubjectTerms(r) != 0);
      break;
    default: out.handled = false; break;
  }
  return out;
}

FieldText GroupFieldText(int group, ConstRecord r, int code) {
  FieldText out;
  switch (code) {
    case 10: out.handled = false; break;
    case 36: GroupSlotsText(r, 156, 8, out); break;
    case 39:
      // A room number at or above the room count stands for no room and leaves the text empty.
      if (GroupRoom(r) < ElementCountOfKind(kRooms)) out.Put(AbbreviationOf(kRooms, GroupRoom(r)));
      break;
    case 40: {
      // The link has three outcomes: a tutor without a teacher shows the yes word, no tutor shows
      // "No", and otherwise the teacher is named.
      const int tutor = TutorLinkOf(group, kGroups);
      if (tutor == kTutorWithoutTeacher) out.Put(v::kYesNo[1]);
      else if (tutor == kNoTutor) out.Put(v::kYesNo[0]);
      else out.Put(AbbreviationOf(kTeachers, tutor));
      // Reversed from most codes: the missing tutor is what counts as set and is drawn
      // highlighted.
      out.SetWhen(tutor == kNoTutor);
      break;
    }
    case 41:
      IncompatibleHoursText(out, r[145]);
      break;
    case 42:
      out.Number(GroupMaxDifficult(r));
      // The neutral value is 48, so 0 counts as set. Code 44 works the same way with 252.
      out.SetWhen(GroupMaxDifficult(r) != 48);
      break;
    case 43:
      if (GroupMultiple(r) == 0) out.Put(v::kYesNo[0]);
      else out.Number(GroupMultiple(r));
      out.SetWhen(GroupMultiple(r) != 0);
      break;
    case 44:
      out.Number(GroupMaxMultipleCells(r));
      out.SetWhen(GroupMaxMultipleCells(r) != 252);
      break;
    case 45:
      // Byte 150 holds the group number plus one, so 0 is free to mean none and 1 names group 0.
      if (r[150] == 0) out.Put(v::kYesNo[0]);
      else out.Put(AbbreviationOf(kGroups, r[150] - 1));
      out.SetWhen(r[150] != 0);
      break;
    case 46:
      GroupSlotsText(r, 152, 4, out);
      out.SetWhen(r[152] != 0 || r[153] != 0 || r[154] != 0 || r[155] != 0);
      break;
    case 47:
      // Byte 164 holds two fields: the low six bits are this number and bit 7 chooses the word of
      // code 48. 0x85 gives 5 here and "Clases" there.
      out.Number(r[164] & 0x3F);
      out.SetWhen((r[164] & 0x3F) != 0);
      break;
    case 48:
      out.Put(v::kDistanceKinds[r[164] >> 7]);
      out.SetWhen((r[164] & 0x80) != 0);
      break;
    case 63: {
      const int next = GroupComplementaryNext(r);
      // A link outside the groups falls back to the group's own abbreviation, so the text is not
      // blank. CompactFieldText relies on this when it decides whether to add a count.
      out.Put(AbbreviationOf(kGroups, next < ElementCountOfKind(kGroups) ? next : group));
      break;
    }
    case 68: {
      char text[8];
      FormatMultipleCode(GroupField68(r), text);
      out.Put(text);
      out.SetWhen(GroupField68(r) != 0);
      break;
    }
    default: out.handled = false; break;
  }
  return out;
}

FieldText RoomFieldText(int room, ConstRecord r, int code) {
  FieldText out;
  char text[16];
  switch (code) {
    case 10: out.handled = false; break;
    case 60: {
      // Both 0 and 255 mean no equivalent room and leave the text empty, which CompactFieldText
      // takes as the sign to add no count.
      const int next = RoomEquivalentNext(r) == 255 ? 0 : RoomEquivalentNext(r);
      if (next != 0) out.Put(AbbreviationOf(kRooms, next));
      break;
    }
    case 61:
      FormatMultipleCode(RoomField61(r), text);
      out.Put(text);
      out.SetWhen(RoomField61(r) != 0);
      break;
    case 62: {
      // Names a single group, even if several use the room; the compact form adds how many there
      // are.
      const int group = NextGroupWithRoom(room, -1);
      if (group != kNoRoomLink) out.Put(AbbreviationOf(kGroups, group));
      break;
    }
    case 66:
      FormatMaxClassesText(r, text);
      out.Put(text);
      out.SetWhen(RoomMultiple(r) != 0);
      break;
    case 67: {
      const int larger = RoomNextLarger(r);
      // Room 0 is not accepted as a larger room, so a link of 0 reads as none. The same test
      // decides the text and the result, which keeps them in step.
      const bool named = larger > 0 && larger < ElementCountOfKind(kRooms);
      if (named) out.Put(AbbreviationOf(kRooms, larger));
      out.SetWhen(named);
      break;
    }
    default: out.handled = false; break;
  }
  return out;
}

}  // namespace model

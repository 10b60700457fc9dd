// Element texts and the level and type labels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Calls the functions that put an element, its level or its label into words and compares the
// results to the character, padding included. Names, levels and links come from the records,
// labels from the name list, a run of counted strings with a length byte before each text. Many of
// the writers fill the caller's buffer and return the length, which the helper here checks against
// the terminator. The label tests also follow the flag by which SetLabel decides whether to ask
// before it stores.
std::string Text(int (*describe)(int, int, char*), int index, int kind) {
  char text[100];
  const int length = describe(index, kind, text);
  EXPECT_EQ(length, static_cast<int>(std::strlen(text)));
  return text;
}

std::string Label(int group, int slot) {
  const std::uint8_t* label = LabelAt(group, slot);
  return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

void SetFormat(int subject, std::initializer_list<int> lengths) {
  int lesson = 0;
  for (int length : lengths) SetSubjectFormat(SubjectRecord(subject), lesson++, length);
}

}  // namespace

TEST(ElementTexts, SubjectLinesShowTheFormatAndPlacement) {
  NewSchool(5, 6, 7);
  AddElement(kSubjects, "LEN", "Lengua");
  const int s = AddElement(kSubjects, "MAT", "Matematicas");
  SetFormat(s, {2, 2, 1});
  SubjectRecord(s)[156] = 2;  // "UP:Última profesor"
  services::WriteU16(SubjectRecord(s) + 158, (0x8000 | 0x4000 | 0) + 1);  // before LEN, hour
  EXPECT_EQ(Text(DescribeElement, s, kSubjects), "A2       - 22100 Matematicas UP A-LEN  -H");
  EXPECT_EQ(Text(DescribeElementShort, s, kSubjects), "A2 Matematicas - 22100 UP A-LEN  -H");
  EXPECT_EQ(Text(DescribeElementLine, s, kSubjects), "A2 MAT: Matematicas - 22100");
  EXPECT_EQ(Text(DescribeElement, 5, kSubjects), "");
  SetSubjectFormat(SubjectRecord(s), 6, 0xB);
  char format[17];
  // The returned 7 reaches up to the last lesson that is not 0, lesson 6 counted from 0. The text
  // itself has 16 hexadecimal digits, one per lesson, which with the terminator fill the 17 bytes
  // of the buffer.
  EXPECT_EQ(FormatSubjectFormatText(SubjectRecord(s), format), 7);
  EXPECT_STREQ(format, "221000B000000000");
}

TEST(ElementTexts, LevelFieldsAndSecondLevels) {
  NewSchool(5, 6, 7);
  const int g = AddElement(kGroups, "1A", "Primero A");
  int flag = 0;
  SetLabel(1 * kLabelsPerKind + 3, "PRIM Primaria", &flag);
  SetLabel(1 * kLabelsPerKind + 4, "BIL  Bilingue", &flag);
  SetLevel(GroupRecord(g), 3);
  char text[41];
  FormatCodeLevel(kGroups, g, text);
  EXPECT_STREQ(text, "1A   PRIM   ");
  FormatCodeSpaceLevel(kGroups, g, text);
  EXPECT_STREQ(text, "1A    PRIM  ");
  GroupRecord(g)[kSecondLevelOffset] = 5;  // second level 4
  FormatCodeSpaceLevel(kGroups, g, text);
  EXPECT_STREQ(text, "1A    PR-BI ");
  FormatNameLevel(kGroups, g, text);
  // The 9 characters of the name and 26 blanks make a column of 35, and the 5 of the level bring
  // it to 40. With the terminator that uses all 41 bytes of the buffer.
  EXPECT_EQ(std::string(text), std::string("Primero A").append(26, ' ') + "PR-BI");
  // A group without tutor: the caption of the teachers' tutor field, "No".
  EXPECT_EQ(Text(DescribeElement, g, kGroups), "G1 PR-BI Primero A - Tutor: No");
  char piece[64];
  EXPECT_EQ(TutorSuffixText(kGroups, g, piece), 6 + 6);
  EXPECT_EQ(std::string(piece, 12), " - Tutor: No");
  EXPECT_EQ(TutorSuffixText(kRooms, 0, piece), 0);
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetTeacherTutorGroup(TeacherRecord(t), g);
  EXPECT_EQ(Text(DescribeElement, g, kGroups), "G1 PR-BI Primero A - Tutor: ANA        ");
  EXPECT_EQ(TutorSuffixText(kTeachers, t, piece), 6 + 15);
  EXPECT_EQ(std::string(piece, 21), " - Tutor: 1A    PR-BI");
  EXPECT_EQ(Text(DescribeElementShort, t, kTeachers), "P2 Ana - Tutor: 1A    PR-BI");
}

TEST(ElementTexts, RoomsListTheirGroupsWithinTheLine) {
  NewSchool(5, 6, 7);
  const int room = AddElement(kRooms, "A1", "Aula de musica del segundo piso");
  RoomRecord(room)[150] = 3;  // a multiple room
  for (int i = 0; i < 8; ++i) {
    const int g = AddElement(kGroups, "G" + std::to_string(i), "Grupo");
    SetGroupRoom(GroupRecord(g), room);
  }
  const std::string line = Text(DescribeElement, room, kRooms);
  EXPECT_EQ(line.rfind("L2       Aula de musica del segundo piso-G0   -G1   ", 0), 0u);
  // Number and name take 40 characters and each group 6, so eight groups would need 88. Seven come
  // to 82, within the limit of 86, and the last group is left out.
  EXPECT_GT(line.size(), 80u);
  EXPECT_LE(line.size(), 86u);
  EXPECT_EQ(line.find('('), std::string::npos);  // past 72: no multiple-room counts
  // With two groups the counts fit.
  for (int g = 2; g < 8; ++g) SetGroupRoom(GroupRecord(g), 255);
  const std::string shortLine = Text(DescribeElement, room, kRooms);
  EXPECT_EQ(shortLine.substr(shortLine.size() - 18), "-G0   -G1    (3-3)");
}

TEST(ElementTexts, DayCountsAndShiftCounts) {
  NewSchool(5, 6, 7);
  const std::uint8_t counts[4] = {0x21, 0x43, 0x65, 0x07};
  char text[40];
  // Each byte holds two days, the low half first: 0x21 gives 1 and then 2. The halves run from 1
  // to 7, but the school has 5 days, so the last two digits print as 0 and the sum is 15.
  EXPECT_EQ(FormatDayCountsText(counts, text), 1 + 2 + 3 + 4 + 5);
  EXPECT_STREQ(text, "1234500");
  std::strcpy(text, "x");
  const std::int16_t values[3] = {3, 2, 1};
  EXPECT_EQ(AppendShiftCountsText(text, values), 1);  // one half: unchanged
  NewSchool(5, 6, 4);
  EXPECT_EQ(AppendShiftCountsText(text, values), 15);
  EXPECT_STREQ(text, "x (M:3-T:2-I:1)");
  std::strcpy(text, "y");
  AppendShiftCountsText2(text, 4, 0);
  EXPECT_STREQ(text, "y (M:4-T:0)");
  std::strcpy(text, "z");
  Model().currentListKind = 4;
  AppendBlocksUnitsLabel(text);
  EXPECT_STREQ(text, "z (Bloques)");
  Model().currentListKind = 6;
}

TEST(NameList, DefaultsOffsetsAndLabelTexts) {
  NewSchool(5, 6, 7);
  EXPECT_EQ(Label(0, 62), "FIC  FICTICIOS");
  EXPECT_EQ(Label(3, 79), "Primeros a poner");
  EXPECT_EQ(Label(4, 0), "");
  const int total = NameListLength();
  // An empty string still takes its length byte, so 419 strings need 419 bytes. Each of the four
  // kinds adds the 14 characters of its label 62 and the 16 of its label 79.
  EXPECT_EQ(total, 419 + 4 * (14 + 16));
  const std::span<const std::uint8_t> list(Model().nameList);
  EXPECT_EQ(CountedStringOffset(list, 419), total);
  // String 419 would begin where the list ends; the number after it is answered with the place of
  // string 356.
  EXPECT_EQ(CountedStringOffset(list, 420), CountedStringOffset(list, 356));
  EXPECT_EQ(CountedStringOffset(list.first(10), 400), 10);  // a short list ends the walk

  char text[80];
  EXPECT_EQ(LevelLabelText(3, 62, text), 15);
  EXPECT_STREQ(text, "FIC  :FICTICIOS");
  EXPECT_EQ(LevelLabelText(3, 64, text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(LevelLabelText(2, 5, text), 6);
  EXPECT_STREQ(text, "     :");
  DepartmentText(63, text);
  EXPECT_STREQ(text, "SinDP: Sin departamento");
  GetDepartmentLabel(62, text);
  EXPECT_STREQ(text, "63) FIC  :FICTICIOS");
  GetDepartmentLabel(63, text);
  EXPECT_STREQ(text, "SIN DEPTO: Asignaturas a impartir por varios departamentos o ninguno");
  EXPECT_EQ(TypeLabelText(2, 15, text), 19);
  EXPECT_STREQ(text, "p: Primeros a poner");
  char field[8];
  // The full length 14 comes back however few characters are copied, so a caller can tell that the
  // text was cut.
  EXPECT_EQ(CopyCountedString(LabelAt(1, 62), field, 3), 14);
  EXPECT_EQ(std::string(field, 3), "FIC");
  EXPECT_EQ(CopyCountedString(LabelAt(1, 62), field, 0), 14);
}

TEST(NameList, SetLabelAsksOnceAndMarksTheData) {
  NewSchool(5, 6, 7);
  Model().modifiedFlags = 0;
  const int before = NameListLength();
  int flag = 1;
  EXPECT_EQ(SetLabel(62, "FIC  FICTICIOS", &flag), 1);  // same text: nothing marked
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Model().modifiedFlags, 0);

  flag = 2;
  // Yes means abandon: nothing is stored, the result is 0 and the flag stays 2, so the next call
  // asks again. No stores the text and sets the flag to 0, and the calls after that ask nothing,
  // which is why the test ends with two boxes in all.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(SetLabel(3, "NEW  Nuevo", &flag), 0);
  EXPECT_EQ(Label(0, 3), "");
  EXPECT_EQ(flag, 2);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(SetLabel(3, "NEW  Nuevo", &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Model().modifiedFlags, 0x3FB);
  EXPECT_EQ(Label(0, 3), "NEW  Nuevo");
  EXPECT_EQ(Label(0, 62), "FIC  FICTICIOS");  // the strings after it moved along
  EXPECT_EQ(NameListLength(), before + 10);
  // Shorter again, and a long label that grows the list.
  EXPECT_EQ(SetLabel(3, "N", &flag), 1);
  EXPECT_EQ(NameListLength(), before + 1);
  const std::string longLabel(255, 'x');
  for (int n = 100; n < 110; ++n) ASSERT_EQ(SetLabel(n, longLabel, &flag), 1);
  EXPECT_EQ(Label(1, 20), longLabel);
  EXPECT_EQ(Label(3, 79), "Primeros a poner");
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 2u);
}
TEST(ElementTexts, CodeLineOnlyForACode) {
  NewSchool(5, 6, 7);
  const int room = AddElement(kRooms, "A1", "Aula");
  char text[40];
  std::memset(RoomRecord(room) + kCodeOffset, ' ', kCodeLength);
  EXPECT_EQ(CodeLineText(room, kRooms, text), 0);
  std::memcpy(RoomRecord(room) + kCodeOffset, "28-A1", 5);
  // The line break, the caption and the blank come to 9 characters and the code field to 16, its
  // trailing blanks included. In code page 1252 the ó is a single byte, so the 25 is counted
  // before the change to UTF-8.
  ASSERT_EQ(CodeLineText(room, kRooms, text), 6 + 19);
  EXPECT_EQ(platform::Utf8From1252(std::string(text, 25)), "\nCódigo: 28-A1           ");
}

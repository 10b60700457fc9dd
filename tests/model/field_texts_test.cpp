// The texts of the element fields as the lists, prints and exports show them.
#include <gtest/gtest.h>

#include <string>

#include "model/fields/field_formatters.h"
#include "model/fields/field_texts.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

struct Shown {
  std::string text;
  int result;
};

Shown Field(int kind, int element, int code, int mode = 0) {
  char buffer[80];
  const int width = FieldTextWidth(code);
  const int result = FormatFieldValueText(kind, element, code, buffer, width, mode);
  return {buffer, result};
}

}  // namespace

TEST(FieldTexts, OneCasePerFieldRule) {
  NewSchool(5, 6, 4);
  const int mat = AddSubject("MAT", {2, 1});
  const int lengua = AddSubject("LEN", {1});
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int t0 = AddElement(kTeachers, "", "");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  SubjectRecord(lengua)[157] = 0x00;                                  // module "0"; MAT keeps "1", "Anu"
  services::WriteU16(SubjectRecord(lengua) + 158, (0x2000 | 77) + 1);  // following subject 77: none such
  GroupRecord(a)[164] = 0x80;                                         // distance in classes
  SetTutorGroup(ana, b);
  GroupRecord(a)[145] |= 0x02;  // a tutor wanted, none named
  struct Case {
    int kind, element, code;
    std::string text;
    int result;
  } cases[] = {
      {kGroups, a, 48, "Clases  ", 1},  // runs on to the width
      {kGroups, b, 48, "Casillas", 0},
      {kSubjects, mat, 35, "1  ", 0},
      {kSubjects, mat, 59, "Anu", 0},
      {kSubjects, lengua, 35, "0  ", 1},
      {kSubjects, lengua, 33, "P-     -T", 1},
      {kSubjects, mat, 33, "         ", 0},
      {kSubjects, mat, 20, "2100000000000000", 0},
      {kSubjects, mat, 28, "3", 0},  // a bare number ends the text
      {kSubjects, mat, 32, "S\xED", 0},
      {kGroups, a, 40, "S\xED   ", 0},
      {kGroups, b, 40, "ANA  ", 0},
      {kTeachers, ana, 76, "1B   ", 1},
      {kTeachers, t0, 120, "     ", 0},
      {kTeachers, ana, 86, "48", 0},
      {kTeachers, ana, 81, "252", 0},
      {kTeachers, ana, 113, "     ", -1},
      {kGroups, a, 21, "  ", -1},  // a subject field has no text for a group
  };
  for (const Case& c : cases) {
    const Shown shown = Field(c.kind, c.element, c.code);
    EXPECT_EQ(shown.text, c.text) << c.code;
    EXPECT_EQ(shown.result, c.result) << c.code;
  }
  GroupRecord(a)[145] &= ~0x02;
  EXPECT_EQ(Field(kGroups, a, 40).text, "No   ");
  EXPECT_EQ(Field(kGroups, a, 40).result, 1);
}

// A second post beyond the 64 posts (a damaged file) names the post of its
// low six bits, as the own post does.
TEST(FieldTexts, SecondPostNamesOneOfTheSixtyFourPosts) {
  NewSchool(5, 6, 4);
  const int t = AddElement(kTeachers, "ANA", "Ana");
  int flag = 0;
  SetLabel(4 * kLabelsPerKind + kPostLabelSlot, "DIR  Direccion", &flag);
  SetLabel(4 * kLabelsPerKind + kPostLabelSlot + 1, "JEF  Jefatura", &flag);
  TeacherRecord(t)[216] = 0;
  TeacherRecord(t)[217] = 64 + 1 + 1;  // second post 65, that is post 1
  EXPECT_EQ(Field(kTeachers, t, 120).text, "DI-JE");
}

TEST(FieldTexts, ConditionsShowTheirFlagLetter) {
  NewSchool(5, 6, 4);
  const int t = AddElement(kTeachers, "ANA", "Ana");
  Record r = TeacherRecord(t);
  ConditionValueByLetter(r, 84, 0x83);  // three classes a day, flagged
  r[210] |= 0x01;                        // flag of "Máx1. global"
  ConditionValueByLetter(r, 105, 30);
  EXPECT_EQ(Field(kTeachers, t, 84).text, "3s ");
  EXPECT_EQ(Field(kTeachers, t, 84).result, 1);
  EXPECT_EQ(Field(kTeachers, t, 105).text, "30s ");
  char quad[24];
  EXPECT_EQ(FormatConditionQuadText(r, 105, quad), -2);
  EXPECT_STREQ(quad, "30 -252-252-252");
}

TEST(FieldTexts, PreferenceMarksPeriodByPeriodWithCountsOfAMultipleGroup) {
  NewSchool(2, 3, 3);
  const int g = AddGroup("1A");
  const int extra = MakeMultipleGroup(g, 2);
  SetCellTableEntry(1, 0, -1);  // Tuesday's first period has no class
  std::uint8_t* grid = AvailabilityGrid(GroupRecord(g));
  SetGridMark(grid, 0, 1, kMarkQuestion);
  SetGridCount(GroupRecord(extra), 0, 0, 2);
  SetGridCount(GroupRecord(extra), 1, 2, 9);
  const Shown shown = Field(kGroups, g, 1);
  EXPECT_EQ(shown.text, "2-?009");  // period 1: Mon, Tue; period 2 ...; period 3
  EXPECT_EQ(shown.result, 0);
}

TEST(FieldTexts, CompactFormsOfGroupsAndTutors) {
  NewSchool(5, 6, 4);
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  GroupRecord(a)[156] = static_cast<std::uint8_t>(b + 1);
  GroupRecord(a)[157] = 40;  // no such group
  SetTutorGroup(ana, a);
  EXPECT_EQ(Field(kGroups, a, 36, 1).text, "1B    1");
  EXPECT_EQ(Field(kGroups, a, 36).result, 0);  // subgroups never count as set
  EXPECT_EQ(Field(kTeachers, ana, 76, 1).text, "1A    1-0");
  GroupRecord(b)[148] = 5;
  GroupRecord(b)[151] = 252;
  EXPECT_EQ(Field(kGroups, b, 43, 1).text, "5-252");
}

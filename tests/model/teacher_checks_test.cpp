// The check of the teachers' class lists against the blocks: the classes a
// teacher holds without a block against the blocks' entries still without
// teacher, and the texts that report a problem.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/resources.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

constexpr int kCommonDays = 2;  // the subject has lessons among them: ordinary blocks

struct ClassCheckSchool {
  int s, group, ana, lui;
};

ClassCheckSchool NewClassCheckSchool() {
  EXPECT_EQ(platform::LoadResources(), "");
  NewSchool(5, 6, 7);
  ClassCheckSchool c{};
  c.s = AddSubject("LEN", {1, 1});
  AddSubject("MAT", {1});
  c.group = AddGroup("1A");
  c.ana = AddElement(kTeachers, "ANA", "Ana");
  c.lui = AddElement(kTeachers, "LUI", "Luis");
  return c;
}

// Lists of ANA only: her classes of the subject, none in a block.
void AnaHolds(const ClassCheckSchool& c, int unassigned) {
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(c.ana + 1));
  lists[static_cast<std::size_t>(c.ana)].assign(static_cast<std::size_t>(unassigned), {c.s, kUnassignedClass});
  SetTeacherClassLists(lists);
  ReleaseClassTeacherTables(0);  // no offsets of an earlier build
}

TEST(TeacherChecks, ListsTakenFromTheBlocksFitThem) {
  const ClassCheckSchool c = NewClassCheckSchool();
  SetBlocks({{kCommonDays, {{0, c.s, c.ana, {c.group}}, {0, c.s, c.lui, {c.group}}}},
             {kCommonDays, {{0, c.s, c.ana, {c.group}}}},
             {kCommonDays, {{0, c.s, 0, {c.group}}}}});
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  EXPECT_FALSE(FindSubjectTeacherProblem(0).has_value());
}

TEST(TeacherChecks, ATeacherWithMoreClassesThanBlocksLeftForThemIsReported) {
  const ClassCheckSchool c = NewClassCheckSchool();
  SetBlocks({{kCommonDays, {{0, c.s, 0, {c.group}}}}, {kCommonDays, {{0, c.s, 0, {c.group}}}}});
  AnaHolds(c, 3);
  const auto p = FindSubjectTeacherProblem(0);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->stringId, 4556);
  EXPECT_EQ(p->teacher, c.ana);
  EXPECT_EQ(p->subject, c.s);
  const std::string text = DescribeTeacherCheckProblem(*p);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Al profesor le quedan por asignar  3  veces la asignatura y sólo puede hacerse en  2  bloques");
  EXPECT_NE(text.find("Asig:"), std::string::npos);
  EXPECT_NE(text.find("Prof:"), std::string::npos);

  // One more block takes the third class.
  SetBlocks({{kCommonDays, {{0, c.s, 0, {c.group}}}}, {kCommonDays, {{0, c.s, 0, {c.group}}}},
             {kCommonDays, {{0, c.s, 0, {c.group}}}}});
  EXPECT_FALSE(FindSubjectTeacherProblem(0).has_value());
}

TEST(TeacherChecks, BlocksHoldingTheSubjectTwiceAreCountedOnceBeforeAnyOtherTest) {
  const ClassCheckSchool c = NewClassCheckSchool();
  SetBlocks({{kCommonDays, {{0, c.s, 0, {c.group}}, {0, c.s, 0, {c.group}}}},
             {kCommonDays, {{0, c.s, 0, {c.group}}, {0, c.s, 0, {c.group}}}}});
  AnaHolds(c, 3);
  ASSERT_EQ(BuildTeacherClassLists(), 1);  // the three classes fit the four entries: all kept
  const auto p = FindSubjectTeacherProblem(0);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->stringId, 4321);
  EXPECT_EQ(p->teacher, c.ana);
  EXPECT_FALSE(FindSubjectTeacherProblem(p->position + 1).has_value()) << "the scan goes on after the subject";
}

// The number overwrites the placeholder and the blanks after it, ending in
// one blank; a number too long for them keeps one blank before the word.
TEST(TeacherChecks, CountsReplaceOnlyTheirPlaceholders) {
  const std::string text = "La asignatura figura x  veces en X  bloques y no hay profesores";
  EXPECT_EQ(ReplaceCountPlaceholders(text, 3, 2), "La asignatura figura 3  veces en 2  bloques y no hay profesores");
  EXPECT_EQ(ReplaceCountPlaceholders(text, 12, 10), "La asignatura figura 12 veces en 10 bloques y no hay profesores");
  EXPECT_EQ(ReplaceCountPlaceholders(text, 100, 2), "La asignatura figura 100 veces en 2  bloques y no hay profesores");
  EXPECT_EQ(ReplaceCountPlaceholders("en  X\nbloques", 1, 7), "en  7\nbloques");
  EXPECT_EQ(ReplaceCountPlaceholders("Xx extra", 1, 2), "Xx extra");
}

TEST(TeacherChecks, EntriesTaughtAtTheSameTimeNeedDifferentTeachers) {
  const ClassCheckSchool c = NewClassCheckSchool();
  SetBlocks({{kCommonDays, {{0, c.s, 0, {c.group}}, {0, c.s, 0, {c.group}}}}});
  struct Case {
    const char* what;
    int anaClasses, luiClasses;
    int reason;
  };
  for (const Case& k : {Case{"one teacher for both", 2, 0, 416}, Case{"two teachers", 1, 1, 0}}) {
    std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(c.lui + 1));
    lists[static_cast<std::size_t>(c.ana)].assign(static_cast<std::size_t>(k.anaClasses), {c.s, kUnassignedClass});
    lists[static_cast<std::size_t>(c.lui)].assign(static_cast<std::size_t>(k.luiClasses), {c.s, kUnassignedClass});
    SetTeacherClassLists(lists);
    ASSERT_EQ(BuildTeacherClassLists(), 1) << k.what;
    PrepareBlockTeacherCheck();
    const auto p = CheckBlockTeacherChoice(1);
    EXPECT_EQ(p ? p->stringId : 0, k.reason) << k.what;
    if (p) {
      EXPECT_EQ(p->subject, c.s);
      const std::string text = DescribeBlockTeacherProblem(*p);
      EXPECT_EQ(text.rfind("No puede ponerse el bloque número 1\n\nProfesor repetido en bloque.\nAsignatura: ", 0), 0u) << text;
      EXPECT_NE(text.find("LEN"), std::string::npos) << text;
    }
    ReleaseClassTeacherTables(0);
  }
}

}  // namespace

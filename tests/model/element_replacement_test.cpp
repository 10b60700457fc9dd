// Merging an element into another: every reference to A comes to name B,
// a teacher's classes join B's list in front, and the posterior-subject
// pairs that do not hold together are cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "model/records/element_deletion.h"
#include "model/records/element_replacement.h"
#include "model/relations/posterior_subject_check.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/memory.h"
#include "tests/fixtures/school_builder.h"
#include "tests/model/teacher_class_lists.h"

namespace {

using model::kGroups;
using model::kSubjects;
using model::kTeachers;
using model_test::ClassLists;
using model_test::TableWord;

// Builds a small school in the shared model, merges one element into another and reads the raw
// table words back to see what moved. The fixture puts teacher 5 into a block, a unit, a class
// list and a distribution pair; a test that needs substitution records writes them before it calls
// the replacement. Numbers and flag bits are compared together, so a lost flag shows as well as a
// wrong number. Two tests stand apart from the fixture: one compares two groups, the other clears
// unsound subject links.
constexpr int kReplacementPeriods = 6;

// The header gets the period count and the record count; the table gets records of 3 leading words
// plus one word per period, 9 words here. Word w of record r is therefore table word 9r + w, the
// addressing used in the tests. Records given shorter are filled up with 0.
void SetSubstitutionRecords(const std::vector<std::vector<int>>& records) {
  auto& header = model::Model().substitutionHeader;
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, kReplacementPeriods);
  services::WriteI32(header.data() + model::kSubstitutionRecordCountOffset, static_cast<int>(records.size()));
  std::vector<int> words;
  for (auto record : records) {
    record.resize(kReplacementPeriods + 3, 0);
    words.insert(words.end(), record.begin(), record.end());
  }
  fixtures::WriteWords(model::kSubstitutionRecordTable, words);
}

// Teachers 1-5 (5 = A teaches three pairs, 2 = B one), subjects 0-2, groups
// 0-2; an entry of A in a block and in a unit.
class ElementReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, kReplacementPeriods, 7);
    fixtures::AddNumbered(kSubjects, 3, "S", "Asignatura");
    fixtures::AddNumbered(kGroups, 3, "G", "Grupo");
    fixtures::AddNumbered(model::kRooms, 2, "L", "Aula");
    fixtures::AddNumbered(kTeachers, 6, "P", "Profesor");
    model::SetLevel(model::TeacherRecord(2), 7);
    fixtures::SetBlocks({{0, {{1, 0, 5 | fixtures::kS, {0, 1}}}}});
    fixtures::SetUnits({{0xFE, {{1, 1, 5, {2}}}}});
    fixtures::SetTeacherClassLists({{}, {}, {{2, 0x8000}}, {}, {}, {{0, 0x8000}, {1, 0x8001}, {0, 0x8002}}});
    // The first word of a pair is level << 9 | teacher, here level 3 and teacher 5. The second
    // holds the subject with flag bits above it, and 0xFFFF ends the table.
    fixtures::WriteWords(model::kDistributionPairTable, {3 << 9 | 5, 0x1000 | 1, 4, 1, 0xFFFF});
  }
  // The hooks outlive a test, and one test leaves in them a lambda that refers to its own local
  // variable, so they are emptied before anything later can call it.
  void TearDown() override { model::DeletionHooks() = {}; }
};

TEST_F(ElementReplacementTest, ATeachersReferencesAndClassesGoToTheOtherTeacher) {
  SetSubstitutionRecords({{1, 1, 5, 3, 5}, {1, 1, 10240 | 5, 5}});
  int closedKind = -1;
  model::DeletionHooks().closeElementDialogOfKind = [&](int kind) { closedKind = kind; };
  model::ReplaceElementReferences(kTeachers, 5, 2);
  const std::vector<std::vector<int>> lists = ClassLists(6);
  EXPECT_EQ(lists[2], (std::vector<int>{0, 0x8000, 1, 0x8001, 0, 0x8002, 2, 0x8000}));
  EXPECT_TRUE(lists[5].empty());
  EXPECT_EQ(fixtures::ReadEntries(model::TableData(model::kBlockTable) + 2)[0].teacher, 2 | fixtures::kS);
  // The absent teacher and the substitutes of a teacher's absence; a
  // group's absence is left alone.
  EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, 2), 2);
  EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, 4), 2);
  EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, kReplacementPeriods + 3 + 3), 5);
  // The distribution pair carries the new teacher's level.
  EXPECT_EQ(TableWord(model::kDistributionPairTable, 0), 7 << 9 | 2);
  EXPECT_EQ(TableWord(model::kDistributionPairTable, 2), 4);
  EXPECT_EQ(closedKind, kTeachers);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(ElementReplacementTest, ATeacherWithoutClassesOrWithoutMemoryLeavesTheListsAsTheyWere) {
  const std::vector<std::vector<int>> before = ClassLists(6);
  model::ReplaceElementReferences(kTeachers, 3, 2);
  EXPECT_EQ(ClassLists(6), before);
  platform::driver::ScriptMessageBoxAnswers({});
  // With the allocation failing, the joined list cannot be built and both lists keep their
  // classes, teacher 5's three included. The references are replaced all the same: the block entry
  // and the pair name teacher 2 below.
  services::InjectAllocationFault();
  model::ReplaceElementReferences(kTeachers, 5, 2);
  EXPECT_EQ(ClassLists(6), before);
  EXPECT_EQ(fixtures::ReadEntries(model::TableData(model::kBlockTable) + 2)[0].teacher, 2 | fixtures::kS);
  EXPECT_EQ(TableWord(model::kDistributionPairTable, 0), 7 << 9 | 2);
}

TEST_F(ElementReplacementTest, SubjectsAndGroupsKeepTheFlagsBesideTheirNumbers) {
  SetSubstitutionRecords({{1, 1, 1, 3}, {1, 1, 10240 | 1, 3}});
  model::ReplaceElementReferences(kGroups, 1, 2);
  EXPECT_EQ(fixtures::ReadEntries(model::TableData(model::kBlockTable) + 2)[0].groups, (std::vector<int>{0, 2}));
  EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, 2), 1);  // a teacher's absence
  // Table word 11 is word 2 of the second record. With 10240 set the number there is a group, so
  // 10240 | 1 becomes 10240 | 2; the same 1 without the flag is a teacher and stays.
  EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, kReplacementPeriods + 3 + 2), 10240 | 2);
  model::ReplaceElementReferences(kSubjects, 1, 0);
  EXPECT_EQ(TableWord(model::kDistributionPairTable, 1), 0x1000);
  EXPECT_EQ(TableWord(model::kDistributionPairTable, 3), 0);
  EXPECT_EQ(ClassLists(6)[5], (std::vector<int>{0, 0x8000, 0, 0x8001, 0, 0x8002}));
}

TEST(ElementsInterchangeable, TheOrderWordTheSelectionMarksAndRingsOfTheirOwnDoNotCount) {
  fixtures::NewSchool(5, kReplacementPeriods, 7);
  fixtures::AddNumbered(kGroups, 2, "G", "Grupo", 1);
  std::memcpy(model::GroupRecord(1), model::GroupRecord(0), 5);
  model::GroupRecord(0)[168] = 1;
  model::GroupRecord(0)[144] |= 0x80;
  model::GroupRecord(1)[177] = 1;  // each group in no complementary ring
  EXPECT_TRUE(model::ElementsInterchangeable(kGroups, 0, 1));
  model::SetLevel(model::GroupRecord(0), 3);
  EXPECT_FALSE(model::ElementsInterchangeable(kGroups, 0, 1));
}

TEST(PosteriorSubjectLinks, UnsoundPairsAreReportedAndCleared) {
  fixtures::NewSchool(5, kReplacementPeriods, 7);
  fixtures::AddNumbered(kSubjects, 5, "S", "Asignatura");
  const auto link = [](int s) { return model::SubjectPosterior(model::SubjectRecord(s)); };
  const auto setLink = [](int s, int word) { model::SetSubjectPosterior(model::SubjectRecord(s), word); };
  // A link word is the other subject's number plus 1, with 0 for no link, and bit 15 marks one of
  // the two ends. Subjects 0 and 1 hold together because each names the other and just one of them
  // carries the bit.
  setLink(0, 2);           // to subject 1, which links back soundly
  setLink(1, 0x8000 | 1);
  setLink(2, 10);          // to subject 9, beyond the count
  setLink(3, 0x8000 | 5);  // both ends with bit 15
  setLink(4, 0x8000 | 4);
  platform::driver::ClearShownMessageBoxes();
  // Three subjects lose their link but the result is 2, like the number of boxes: subject 2 counts
  // by itself, 3 and 4 together as one pair.
  EXPECT_EQ(model::CheckPosteriorSubjectLinks(), 2);
  EXPECT_EQ(link(0), 2);
  EXPECT_EQ(link(1), 0x8000 | 1);
  for (int s : {2, 3, 4}) EXPECT_EQ(link(s), 0) << s;
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind("Error en asignatura posterior a otra.\nDeberá definir de nuevo las siguientes:\n", 0), 0u);
}

}  // namespace

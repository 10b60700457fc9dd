// The distribution table: its order and lookups, the alignment of teacher
// departments, the repair of older owner words and the hour counters.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::MakeOwnerWord;

// Checks the table of owner and subject pairs, where an owner word joins a teacher and a
// department, and teacher 0 means that nobody gives the copy yet. Each pair is one copy of a
// subject, so equal pairs add up their hours. Tests write the pairs through SetPairs, sort them
// where order or lookups matter, and prepare the scratch before calling the counters that take it.
// Department, teacher and foreign-subject totals are read from unsorted pairs as well.
constexpr int kStatedHours = 218;

class DistributionTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    maths = fixtures::AddSubject("MAT", {1, 1, 1});         // level 0, department 0, 3 hours
    algebra = fixtures::AddSubject("ALG", {1, 1, 1, 1});    // level 1, department 0, 4 hours
    language = fixtures::AddSubject("LEN", {1, 1});         // level 0, department 1, 2 hours
    SetSubject(maths, 0, 0);
    SetSubject(algebra, 1, 0);
    SetSubject(language, 0, 1);
    ana = AddTeacher("ANA", 0, 18);
    luis = AddTeacher("LUI", 0, 0);
    eva = AddTeacher("EVA", 1, 20);
  }

  static void SetSubject(int subject, int level, int department) {
    model::SetLevel(model::SubjectRecord(subject), level);
    // Byte 162 of a subject record holds its department; a teacher's department sits in the level
    // field instead.
    model::SubjectRecord(subject)[162] = static_cast<std::uint8_t>(department);
  }
  static int AddTeacher(const char* name, int department, int hours) {
    const int t = fixtures::AddElement(model::kTeachers, name, name);
    model::SetLevel(model::TeacherRecord(t), department);
    model::TeacherRecord(t)[kStatedHours] = static_cast<std::uint8_t>(hours);
    return t;
  }
  // The pairs as (owner, subject), then the count recomputed.
  static void SetPairs(const std::vector<std::pair<int, int>>& pairs) {
    std::vector<int> words;
    for (const auto& [owner, subject] : pairs) words.insert(words.end(), {owner, subject});
    words.push_back(0xFFFF);
    fixtures::WriteWords(model::kDistributionPairTable, words);
    // The pairs keep the order given here; a test that needs the sorted table sorts it itself.
    model::RecountDistributionPairs();
  }
  static std::vector<std::pair<int, int>> Pairs() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < model::DistributionPairCount(); ++i) out.push_back({model::PairOwner(i), model::PairSubject(i)});
    return out;
  }

  model::DistributionScratch scratch;
  int maths = 0, algebra = 0, language = 0, ana = 0, luis = 0, eva = 0;
};

TEST_F(DistributionTableTest, EmptyTableCountsNothing) {
  SetPairs({});
  EXPECT_EQ(model::DistributionPairCount(), 0);
  EXPECT_FALSE(model::DistributionTableUsed());
  // Position -1 asks for the owner's first pair; in an empty table the insertion point is 0.
  EXPECT_EQ(model::FindFirstPair(MakeOwnerWord(0, 0), -1), 0);
  model::PrepareDistributionScratch(scratch);
  for (int d : {0, 1, 63}) {
    EXPECT_EQ(model::DepartmentHours(d), 0);
    EXPECT_EQ(model::DepartmentUnassignedHours(d), 0);
    EXPECT_EQ(model::DepartmentAssignedHours(d), 0);
  }
  int unassigned = -1;
  EXPECT_EQ(model::ForeignSubjectTotals(&unassigned), 0);
  EXPECT_EQ(unassigned, 0);
}

TEST_F(DistributionTableTest, SortOrdersByTeacherDepartmentLevelAndPositionAndFindsTheFirstOfEqualCopies) {
  SetPairs({{MakeOwnerWord(eva, 1), language},
            {MakeOwnerWord(0, 1), language},
            {MakeOwnerWord(0, 0), algebra},
            {MakeOwnerWord(ana, 0), maths},
            {MakeOwnerWord(0, 0), maths},
            {MakeOwnerWord(ana, 0), maths}});
  model::SortDistributionPairs();
  // Pairs without a teacher come first, by department; in department 0 maths (level 0) precedes
  // algebra (level 1), though entered after it. Ana's equal copies end up side by side at 3 and 4,
  // and the lookup below gives 3.
  const std::vector<std::pair<int, int>> sorted = {{MakeOwnerWord(0, 0), maths},      {MakeOwnerWord(0, 0), algebra},
                                                   {MakeOwnerWord(0, 1), language},   {MakeOwnerWord(ana, 0), maths},
                                                   {MakeOwnerWord(ana, 0), maths},    {MakeOwnerWord(eva, 1), language}};
  EXPECT_EQ(Pairs(), sorted);
  EXPECT_EQ(model::FindFirstPair(MakeOwnerWord(ana, 0), model::OrderPositionOf(model::kSubjects, maths)), 3);
  EXPECT_EQ(model::FindFirstPair(MakeOwnerWord(ana, 0), -1), 3);
  EXPECT_EQ(model::FindFirstPair(MakeOwnerWord(0, 1), -1), 2);
  // An owner without pairs gives the insertion point: a pair of another owner.
  EXPECT_EQ(model::FindFirstPair(MakeOwnerWord(luis, 0), -1), 5);
}

TEST_F(DistributionTableTest, OpeningMovesPairsToTheTeachersNewDepartmentAndDropsPairsOfMissingElements) {
  SetPairs({{MakeOwnerWord(ana, 0), maths}, {MakeOwnerWord(0, 1), language}, {MakeOwnerWord(200, 0), maths},
            {MakeOwnerWord(0, 0), 999}});
  model::SetLevel(model::TeacherRecord(ana), 1);
  // Teacher 200 and subject 999 do not exist, so their pairs go, while Ana's pair takes her new
  // department 1, which then has 2 hours of language and 3 of maths.
  EXPECT_EQ(model::AlignPairDepartmentsWithTeachers(), 2);
  model::SortDistributionPairs();
  const std::vector<std::pair<int, int>> expected = {{MakeOwnerWord(0, 1), language}, {MakeOwnerWord(ana, 1), maths}};
  EXPECT_EQ(Pairs(), expected);
  EXPECT_EQ(model::DepartmentHours(0), 0);
  EXPECT_EQ(model::DepartmentHours(1), 5);
  // Two pairs of four bytes remain, so the end word has moved up to byte 8.
  EXPECT_EQ(services::ReadU16(model::TableData(model::kDistributionPairTable) + 8), 0xFFFF);
}

TEST_F(DistributionTableTest, OlderOwnerWordsAreRepairedByTheWholeTableWalks) {
  SetPairs({{0x8C00, maths}, {0x8000 | eva, language}});
  model::PrepareDistributionScratch(scratch);
  // This call and ForeignSubjectTotals below are made for what they write: besides counting, they
  // correct owner words in the pair table, so a caller cannot take them as read-only.
  model::SubjectSpread(maths, scratch, -1, nullptr);
  EXPECT_EQ(model::PairOwner(0), model::kNoOwnerWord);
  model::ForeignSubjectTotals(nullptr);
  EXPECT_EQ(model::PairOwner(1), MakeOwnerWord(eva, 1));
}

TEST_F(DistributionTableTest, SubjectsOfSeveralOrNoDepartmentsAreForeignEvenInTheNoDepartmentGroup) {
  struct Case {
    int ownDepartment;
    int pairDepartment;
    bool foreign;
  };
  for (const Case& c : {Case{63, 63, true}, Case{64, 63, true}, Case{0, 63, true}, Case{0, 0, false}}) {
    // The 0x80 bit is set beside the department and does not count as part of it: 0x80 still
    // matches department 0.
    model::SubjectRecord(maths)[162] = static_cast<std::uint8_t>(0x80 | c.ownDepartment);
    SetPairs({{MakeOwnerWord(0, c.pairDepartment), maths}, {MakeOwnerWord(0, c.pairDepartment), maths}});
    EXPECT_EQ(model::SubjectIsForeign(maths), c.foreign) << c.ownDepartment << " in " << c.pairDepartment;
    // Two copies of 3 hours make 6.
    EXPECT_EQ(model::ForeignSubjectTotals(nullptr), c.foreign ? 6 : 0);
  }
}

TEST_F(DistributionTableTest, TeacherCapacityTakesStatedHoursOrWhatIsGivenUpTo255) {
  const int big = fixtures::AddSubject("BIG", std::vector<int>(16, 10));  // 160 hours a copy
  SetSubject(big, 0, 0);
  SetPairs({{MakeOwnerWord(ana, 0), big}, {MakeOwnerWord(luis, 0), big}, {MakeOwnerWord(luis, 0), big},
            {MakeOwnerWord(0, 0), maths}});
  model::PrepareDistributionScratch(scratch);
  // ANA states 18 hours and is given 160; LUI states none and is given 320.
  EXPECT_EQ(model::DepartmentTeacherHours(0, scratch), 18 + 255);
  EXPECT_EQ(model::DepartmentStatedHours(0), 18);
  // The limit of 255 is not applied to assigned hours: 160 + 320 = 480. The maths copy without a
  // teacher counts apart, as 3.
  EXPECT_EQ(model::DepartmentAssignedHours(0), 480);
  EXPECT_EQ(model::DepartmentUnassignedHours(0), 3);
  EXPECT_EQ(model::TeacherAssignedHours(luis), 320);
  EXPECT_EQ(model::CountTeachersOfDepartment(0), 2);
}

TEST_F(DistributionTableTest, LevelRowsCountCopiesAndUnassignedCopiesPerSubject) {
  SetPairs({{MakeOwnerWord(0, 0), maths}, {MakeOwnerWord(0, 0), maths}, {MakeOwnerWord(ana, 0), maths},
            {MakeOwnerWord(0, 0), algebra}, {MakeOwnerWord(0, 1), language}});
  model::SortDistributionPairs();
  model::PrepareDistributionScratch(scratch);
  int totals[2] = {};
  // Just maths is of department 0 and level 0: algebra has level 1 and language department 1. Its
  // three copies of 3 hours give 9, the two without a teacher 6.
  EXPECT_EQ(model::LevelRowCounts(0, 0, scratch, totals), 1);
  const int position = model::OrderPositionOf(model::kSubjects, maths);
  EXPECT_EQ(scratch.copies[position], 3);
  EXPECT_EQ(scratch.unassigned[position], 2);
  EXPECT_EQ(totals[0], 9);
  EXPECT_EQ(totals[1], 6);
  int involved = 0;
  // Ana has one of the three copies and the other two have no teacher, so one teacher is involved.
  EXPECT_EQ(model::SubjectSpread(maths, scratch, 0, &involved), 3);
  EXPECT_EQ(scratch.copies[0], 3);
  EXPECT_EQ(scratch.spreadUnassigned, 2);
  EXPECT_EQ(scratch.perElement[ana], 1);
  EXPECT_EQ(involved, 1);
}

}  // namespace

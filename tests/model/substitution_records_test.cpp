// Substitution records: inserting and deleting keep every stored record
// reference on its record, clearing keeps fixed and present words, and the
// record count has its ceiling.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/records/selection_state.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

using fixtures::AddAbsence;
using fixtures::PackedDate;

constexpr int kAna = 1;
constexpr int kLuis = 2;

// Starts each test with three absences of the same teacher, where record n has n as its first
// substitute. That word serves as the record's identity once insertions and deletions have moved
// it.
class SubstitutionRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 4, 7);
    fixtures::AddNumbered(model::kTeachers, 3, "T", "Profesor", 1);
    fixtures::ClearSubstitutions();
    for (int day = 1; day <= 3; ++day) AddAbsence(PackedDate(2024, 11, day), kAna, {day});
  }

  static std::uint8_t* State(int offset) { return model::SubstitutionHeaderBytes() + offset; }
  // A criterion of code 9 or 10 in slot i of both parked states.
  static void SetRecordCriterion(int slot, int code, int record) {
    // Both states get the same criterion, so a test can tell whether the repair of record numbers
    // reached the two of them.
    for (int offset : {model::kSubstitutionActiveStateOffset, model::kSubstitutionSavedStateOffset}) {
      State(offset)[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
      services::WriteI32(State(offset) + model::kCriterionValuesOffset + 4 * slot, record);
    }
  }
  static int CriterionValue(int offset, int slot) {
    return services::ReadI32(State(offset) + model::kCriterionValuesOffset + 4 * slot);
  }
  // The parked record number is the first 32-bit word of the saved state.
  static int ParkedRecord() { return services::ReadI32(State(model::kSubstitutionSavedStateOffset)); }
  static void ParkRecord(int n) { services::WriteI32(State(model::kSubstitutionSavedStateOffset), n); }
  static int FirstSubstitute(int n) { return model::PeriodWord(model::GetSubstitutionRecord(n), 0); }
};

TEST_F(SubstitutionRecordsTest, AccessByNumber) {
  // Records count from 1, so 0 is as invalid as 4 when there are three.
  EXPECT_EQ(model::GetSubstitutionRecord(0), nullptr);
  EXPECT_EQ(model::GetSubstitutionRecord(4), nullptr);
  EXPECT_EQ(model::IsValidSubstitutionNumber(3), 1);
  EXPECT_EQ(model::IsTeacherAbsence(3), 1);
  fixtures::AddExcursion(PackedDate(2024, 11, 4), 0, {1});
  EXPECT_EQ(model::IsTeacherAbsence(4), 0);
  EXPECT_EQ(model::RecordType(model::GetSubstitutionRecord(4)), model::kExcursionType);
  // Number 5 does not exist, and the answer is 0 just as for an excursion.
  EXPECT_EQ(model::IsTeacherAbsence(5), 0);
}

TEST_F(SubstitutionRecordsTest, AppendingMovesNoReference) {
  ParkRecord(3);
  SetRecordCriterion(0, model::kCriterionFromRecord, 3);
  model::Model().modifiedFlags = 0;
  // The count is 3, 4 and 5 before the three calls. Position 3 then comes before record 4, so it
  // moves that record but not the references to record 3.
  for (int position : {-1, 3, 99}) {
    ASSERT_EQ(model::InsertSubstitutionRecord(position), 1);
  }
  EXPECT_EQ(model::SubstitutionCount(), 6);
  // All the bits of 0x3FB must be set; bit 2 is left out of the check.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  EXPECT_EQ(ParkedRecord(), 3);
  EXPECT_EQ(CriterionValue(model::kSubstitutionActiveStateOffset, 0), 3);
}

// Inserting at position 0 makes records 1 and 2 equal and moves every later
// record and every reference to one of them by one.
TEST_F(SubstitutionRecordsTest, InsertingInFrontShiftsRecordsAndReferences) {
  ParkRecord(2);
  SetRecordCriterion(0, model::kCriterionFromRecord, 1);
  SetRecordCriterion(1, model::kCriterionUpToRecord, 3);
  // A reference to record 1 follows the old record to 2 and does not stay on the copy in front. In
  // the same way the parked 2 becomes 3 and the upper limit 3 becomes 4.
  ASSERT_EQ(model::InsertSubstitutionRecord(0), 1);
  EXPECT_EQ(model::SubstitutionCount(), 4);
  EXPECT_EQ(FirstSubstitute(1), 1);
  EXPECT_EQ(FirstSubstitute(2), 1);
  EXPECT_EQ(FirstSubstitute(4), 3);
  EXPECT_EQ(ParkedRecord(), 3);
  for (int offset : {model::kSubstitutionActiveStateOffset, model::kSubstitutionSavedStateOffset}) {
    EXPECT_EQ(CriterionValue(offset, 0), 2);
    EXPECT_EQ(CriterionValue(offset, 1), 4);
  }
  // Records up to 2 stay, so the criterion at 2 is unchanged, while the parked 3 becomes 4 and the
  // limit 4 becomes 5.
  ASSERT_EQ(model::InsertSubstitutionRecord(2), 1);  // a middle place: from record 3 on
  EXPECT_EQ(ParkedRecord(), 4);
  EXPECT_EQ(CriterionValue(model::kSubstitutionActiveStateOffset, 0), 2);
  EXPECT_EQ(CriterionValue(model::kSubstitutionActiveStateOffset, 1), 5);
}

TEST_F(SubstitutionRecordsTest, DeletingKeepsReferencesOnTheirRecords) {
  ParkRecord(3);
  SetRecordCriterion(0, model::kCriterionFromRecord, 1);
  SetRecordCriterion(1, model::kCriterionUpToRecord, 3);
  // Record 3 becomes record 2, and the parked number and the upper limit follow it; the lower
  // limit, on record 1, lies before the gap and stays.
  model::DeleteSubstitutionRecord(2);
  EXPECT_EQ(model::SubstitutionCount(), 2);
  EXPECT_EQ(FirstSubstitute(2), 3);
  EXPECT_EQ(ParkedRecord(), 2);
  EXPECT_EQ(CriterionValue(model::kSubstitutionActiveStateOffset, 0), 1);
  EXPECT_EQ(CriterionValue(model::kSubstitutionActiveStateOffset, 1), 2);

  // With its own record gone, the parked number is cleared to 0, but the upper limit steps back
  // from 2 to 1, so the range still ends at an existing record.
  model::DeleteSubstitutionRecord(2);  // the parked record itself
  EXPECT_EQ(ParkedRecord(), 0);
  EXPECT_EQ(CriterionValue(model::kSubstitutionSavedStateOffset, 1), 1);

  model::DeleteSubstitutionRecord(7);  // no such record
  EXPECT_EQ(model::SubstitutionCount(), 1);
}

// Fixed words and words naming the absent teacher stay; an excursion record
// is not touched.
TEST_F(SubstitutionRecordsTest, ClearingKeepsFixedAndPresentWords) {
  // The four words are a plain substitute, a fixed one, the absent teacher and another plain one.
  // Only the first and last may become 0.
  const int absence = AddAbsence(PackedDate(2024, 11, 5), kAna, {kLuis, kLuis | model::kFixedSubstituteBit, kAna, 3});
  const int excursion = fixtures::AddExcursion(PackedDate(2024, 11, 5), 0, {0, 3});
  model::ClearNonFixedSubstitutes(absence);
  model::ClearNonFixedSubstitutes(excursion);
  const model::ConstWords a = model::GetSubstitutionRecord(absence);
  EXPECT_EQ(model::PeriodWord(a, 0), 0);
  EXPECT_EQ(model::PeriodWord(a, 1), kLuis | model::kFixedSubstituteBit);
  EXPECT_EQ(model::PeriodWord(a, 2), kAna);
  EXPECT_EQ(model::PeriodWord(a, 3), 0);
  const model::ConstWords e = model::GetSubstitutionRecord(excursion);
  EXPECT_EQ(model::PeriodWord(e, 0), model::kExcursionAwayWord);
  EXPECT_EQ(model::PeriodWord(e, 3), model::kExcursionAwayWord);
}

TEST_F(SubstitutionRecordsTest, TheCountHasACeiling) {
  // Only the count in the header is raised; the table still holds three records. The insertion
  // must therefore be refused before it moves anything, and the real count goes back before a
  // record is read.
  services::WriteI32(model::SubstitutionHeaderBytes() + model::kSubstitutionRecordCountOffset, 32767);
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(model::InsertSubstitutionRecord(0), 0);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Demasiadas sustituciones");
  EXPECT_EQ(model::SubstitutionCount(), 32767);
  services::WriteI32(model::SubstitutionHeaderBytes() + model::kSubstitutionRecordCountOffset, 3);
  EXPECT_EQ(FirstSubstitute(1), 1);
}

TEST_F(SubstitutionRecordsTest, OutOfMemoryChangesNothing) {
  const int capacity = model::TableCapacity(model::kSubstitutionRecordTable);
  // A record of four periods takes 14 bytes. The loop adds records while one more still fits with
  // 4 bytes to spare: a capacity of 60 takes a fourth (4 * 14 + 4 = 60) and stops before a fifth.
  // The next insertion then has to grow the table.
  for (int i = model::SubstitutionCount(); (i + 1) * 14 + 4 <= capacity; ++i) AddAbsence(PackedDate(2024, 12, 1), kAna);
  const int count = model::SubstitutionCount();
  // Set only after the filling, so that the fault meets the insertion under test and not one of
  // the records added above.
  model::InjectTableGrowthFault(model::kSubstitutionRecordTable);
  EXPECT_EQ(model::InsertSubstitutionRecord(0), 0);
  EXPECT_EQ(model::SubstitutionCount(), count);
  EXPECT_EQ(FirstSubstitute(1), 1);
}

TEST_F(SubstitutionRecordsTest, SubstituteSubjectOrderTakesTheFirstPair) {
  // Subject 5 is listed twice, with 3 and with 9; the first pair counts. A subject that is not
  // listed gives -1.
  fixtures::SetSubstituteSubjects({{5, 3}, {model::kExcursionSubject, 1}, {5, 9}});
  EXPECT_EQ(model::SubstituteSubjectOrder(5), 3);
  EXPECT_EQ(model::SubstituteSubjectOrder(model::kExcursionSubject), 1);
  EXPECT_EQ(model::SubstituteSubjectOrder(4), -1);
}

}  // namespace

// "Tutores según las unidades...": the teachers of the one-hour subject
// become tutors of the groups they teach it to.
#include <gtest/gtest.h>

#include <array>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::kGroups;
using model::kTeachers;

// Sends the command from the groups' window, where it works on the current group, and from the
// teachers' window, where it works on the selected teachers. The set-up gives both routes the same
// four units, and the outcome is read from the teacher records. A teacher who is already tutor of
// another group is changed only after a Yes.
constexpr int kTutorsFromUnits = 1198;

class TutorsFromUnitsTest : public datatest::DataWindowTest {
 protected:
  void SetUp() override {
    datatest::DataWindowTest::SetUp();
    s_ = fixtures::NewSmallSchool("TUT", "Tutoría");
    // The command recognises the subject by this bit in its record, so LEN, which lacks it, makes
    // nobody a tutor.
    model::SubjectRecord(s_[1])[145] |= 0x10;  // TUT is the one-hour subject
    // ANA teaches TUT to 1A, LUI to 1B; LUI's second TUT unit has no group.
    fixtures::SetUnits({fixtures::UnitSpec(0, {{0, s_[1], s_[5], {s_[2]}}}),
                        fixtures::UnitSpec(0, {{0, s_[1], s_[6], {}}}),
                        fixtures::UnitSpec(0, {{0, s_[1], s_[6], {s_[3]}}}),
                        fixtures::UnitSpec(0, {{0, s_[0], s_[5], {s_[3]}}})});
  }
  int TutorGroup(int teacher) const { return model::TeacherTutorGroup(model::TeacherRecord(teacher)); }
  std::array<int, 7> s_{};
};

TEST_F(TutorsFromUnitsTest, FromTheGroupsWindowTheCurrentGroupGetsItsTutor) {
  ASSERT_TRUE(Open(kGroups));
  data::SetCurrentElement(s_[3]);  // 1B
  // 255 stands for no tutorship. Both teachers start from it, so a group found later was set by
  // the command.
  model::SetTeacherTutorGroup(model::TeacherRecord(s_[5]), 255);
  model::SetTeacherTutorGroup(model::TeacherRecord(s_[6]), 255);
  Command(kTutorsFromUnits);
  EXPECT_EQ(TutorGroup(s_[6]), s_[3]) << "LUI's groupless unit is passed over";
  EXPECT_EQ(TutorGroup(s_[5]), 255) << "ANA teaches 1B no one-hour subject, and 1A is not chosen";
  EXPECT_NE(model::GroupRecord(s_[3])[145] & 0x02, 0);
}

// ANA starts as tutor of 1B but teaches TUT to 1A. No leaves her with 1B, and Yes moves her to 1A.
// No has to come first, because after a Yes there would be no differing tutorship left to ask
// about.
TEST_F(TutorsFromUnitsTest, NoToTheQuestionKeepsATutorship) {
  ASSERT_TRUE(Open(kTeachers));
  model::SetTeacherTutorGroup(model::TeacherRecord(s_[5]), s_[3]);
  data::SetCurrentElement(s_[6]);
  for (const int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    // LUI is the current teacher, so a change in ANA comes from the selection. The mark and the
    // count are set together, as the count is not updated here by any window action.
    data::SetElementSelected(s_[5], true);  // ANA
    data::DataWindow().selectionCount = 1;
    platform::driver::ScriptMessageBoxAnswers({answer});
    Command(kTutorsFromUnits);
    EXPECT_EQ(TutorGroup(s_[5]), answer == platform::kAnswerNo ? s_[3] : s_[2]);
  }
}

}  // namespace

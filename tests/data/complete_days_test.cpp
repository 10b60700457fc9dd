// "DiCo-Mlib-Tlib..." of the teachers' data window: the teacher's modules by
// timetable type, the units of a module, and the three conditions set at
// once from the boxes ticked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data.h"
#include "data_fixture.h"
#include "editors/complete_days_dialog.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCompleteDaysCommand = 2473;

int Condition(int teacher, int code) { return model::ConditionValueByLetter(model::TeacherRecord(teacher), code, -1); }

class CompleteDaysTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    DataWindowTest::TearDown();
  }
};

TEST_F(CompleteDaysTest, WithoutCalculatedValuesNothingIsStoredUnticked) {
  model::ConditionValueByLetter(model::TeacherRecord(1), 87, 3);
  model::Model().modifiedFlags = 0;
  OnDialog("DICOMLIBTLIB", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(687), "");  // no calculated values
    EXPECT_EQ(d.Text(587), "3");
    EXPECT_EQ(d.Text(2087), "3");  // the current value
    for (int box : {787, 789, 791}) EXPECT_FALSE(d.Checked(box));
    d.SetText(2089, "5");
    d.Click(130);
  });
  EXPECT_EQ(editors::RunCompleteDaysDialog(platform::kNoWindow, 1, -1, true), 0);
  EXPECT_EQ(Condition(1, 89), 0);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(CompleteDaysTest, TheCommandListsTheModulesAndStoresTheTickedValues) {
  const int teacher = 1;
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{0, 1, teacher, {1}}}),
                      fixtures::UnitSpec(model::kNotPlaced, {{0, 2, teacher, {1}}}),
                      fixtures::UnitSpec(model::kNotPlaced, {{0, 1, teacher + 1, {1}}})});
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(teacher);
  OnDialog("DICOMLIBTLIB", [](DialogDriver& d) {
    EXPECT_NE(d.Caption().find("DiCo-Mlib-Tlib del profesor: "), std::string::npos);
    int rows = 0;
    int shown = 0;
    for (int list : {100, 110, 120}) {
      rows += static_cast<int>(d.Rows(list).size());
      if (shown == 0 && !d.Rows(list).empty()) shown = list;
    }
    EXPECT_EQ(rows, 2);  // one module a unit of the teacher; the other teacher's unit is not there
    ASSERT_NE(shown, 0);
    d.ClickRow(shown, 0);
    EXPECT_EQ(d.Rows(200), std::vector<std::string>{"1"});
    EXPECT_FALSE(d.Text(103).empty());  // the module's subject
    d.SetText(2089, "9");
    d.Click(789);
    d.Click(130);
  });
  Command(kCompleteDaysCommand);
  EXPECT_EQ(Condition(teacher, 89), 7);  // a typed 9 is stored as 7
}

// The values calculated for the teacher are the estimate of the teacher's
// days by timetable type: with one timetable type the complete days stay at
// 7 and the free mornings and afternoons at 0. The first opening shows them
// as every later one does, also in a school without units or blocks, whose
// totals lines show nothing.
TEST_F(CompleteDaysTest, TheCalculatedValuesAreTheSameFromTheFirstOpening) {
  const int teacher = 2;  // not the teacher the window opens on
  for (const bool withUnits : {true, false}) {
    std::vector<fixtures::UnitSpec> units;
    if (withUnits) {
      units = {fixtures::UnitSpec(model::kNotPlaced, {{0, 1, teacher, {1}}}),
               fixtures::UnitSpec(model::kNotPlaced, {{0, 2, teacher, {1}}})};
    }
    fixtures::SetUnits(units);
    if (!withUnits) fixtures::SetBlocks({});
    ASSERT_TRUE(Open(model::kTeachers));
    data::SetCurrentElement(teacher);
    std::vector<std::string> shown;
    for (int opening = 0; opening < 2; ++opening) {
      OnDialog("DICOMLIBTLIB", [&shown](DialogDriver& d) {
        shown.push_back(d.Text(687) + " " + d.Text(689) + " " + d.Text(691));
        d.Click(2);
      });
      Command(kCompleteDaysCommand);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7 0 0", "7 0 0"})) << (withUnits ? "with units" : "without units");
    Close();
  }
}

}  // namespace
}  // namespace datatest

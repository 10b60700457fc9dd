// The year and date dialogs as the user answers them.
#include "services/date_dialogs.h"

#include <gtest/gtest.h>

#include "platform/resources.h"
#include "platform/testing/dialog_script.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class DateDialogsTest : public ::testing::Test {
 protected:
  // An ASSERT that fails in SetUp keeps the test body from running, so no dialog is opened when
  // the resources could not be loaded.
  void SetUp() override { ASSERT_EQ(platform::LoadResources(), ""); }
};

TEST_F(DateDialogsTest, AcademicYearNeedsAYearAfter2000) {
  // The script is set before the call, because AskAcademicYear comes back with its answer only
  // once the dialog has closed.
  OnDialog("PideAnoAcademico", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), std::to_string(services::CurrentYear()));
    // 2000 and 2001 are the two sides of the limit: the first disables button 1, the second
    // enables it again.
    d.SetText(102, "2000");
    EXPECT_FALSE(d.Enabled(1));
    d.SetText(102, "2001");
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  EXPECT_EQ(services::AskAcademicYear(platform::kNoWindow), 2001);
  // Cancelling gives 0, which cannot be taken for a year the dialog accepts.
  OnDialog("PideAnoAcademico", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(services::AskAcademicYear(platform::kNoWindow), 0);
}

TEST_F(DateDialogsTest, EndDateOfACourseDefaultsToTheLastOfAugustOfTheNextYear) {
  OnDialog("PideFechaComienzoFinal", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(198), "La fecha de fin de horario regular es errónea.");
    EXPECT_EQ(d.Text(199), "Introduzca la fecha que figura en Jornada Escolar en RAYUELA");
    EXPECT_EQ(d.Text(100) + "/" + d.Text(101) + "/" + d.Text(102), "31/08/2014");
    d.SetText(100, "31");
    d.SetText(101, "9");  // 31 September: no date
    EXPECT_FALSE(d.Enabled(1));
    // Only the month changes, so 31 and 2014 stay and the result is padded to "31/07/2014".
    d.SetText(101, "7");
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  EXPECT_EQ(services::AskRegularTimetableDate(platform::kNoWindow, true, 2013, 1), "31/07/2014");
  // With false and 0 the proposal is 1 September of 2013 itself, and cancelling gives an empty
  // string.
  OnDialog("PideFechaComienzoFinal", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(100) + "/" + d.Text(101) + "/" + d.Text(102), "01/09/2013");
    EXPECT_NE(d.Text(199).find("SENECA"), std::string::npos);
    d.Click(2);
  });
  EXPECT_EQ(services::AskRegularTimetableDate(platform::kNoWindow, false, 2013, 0), "");
}

}  // namespace

// The date of the substitutions: typed, stepped by the bar and the wheel,
// checked against the calendar and the days of the timetable.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/os.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/resources.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "substitution_school.h"
#include "ui/date_dialog.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the date dialog against a clock fixed at Wednesday 13 November 2024, so that "today" gives
// the same fields on each run. A test hands its script to OnDialog first and then calls
// ui::AskDate, which runs the script on the open dialog and returns the packed date, or 0 after
// Cancelar. Checks inside the script see the fields; checks after the call see the result.
class DateDialogTest : public SubstitutionTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    SubstitutionTest::SetUp();
    platform::LocalTime today;
    today.year = 2024;
    today.month = 11;
    today.day = 13;
    platform::driver::SetFixedClock(today, 1000);
  }
};

// The fields change one at a time, day first, so the dialog passes through mixed dates on the way;
// only what it shows after the year is set can be compared.
void TypeDate(DialogDriver& d, const char* day, const char* month, const char* year) {
  d.SetText(ui::kDateDayField, day);
  d.SetText(ui::kDateMonthField, month);
  d.SetText(ui::kDateYearField, year);
}

TEST_F(DateDialogTest, TheWeekdayFollowsTheFieldsAndOnlyATeachingDayIsAccepted) {
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    const char* shown;
    bool acceptable;
  };
  // The weekday text and the Aceptar button are checked apart: 16-11-2024 is a real date and is
  // named "Sábado", yet button 1 stays disabled because the timetable has no Saturday. 29 February
  // is wrong in 2023 and a Thursday in 2024.
  const Case cases[] = {
      {"29", "02", "2023", "Fecha errónea", false}, {"29", "02", "2024", "Jueves", true},
      {"16", "11", "2024", "Sábado", false},        {"31", "04", "2024", "Fecha errónea", false},
      {"01", "13", "2024", "Fecha errónea", false}, {"01", "01", "1600", "Fecha errónea", false},
  };
  OnDialog("PideFecha", [&](DialogDriver& d) {
    for (const Case& c : cases) {
      TypeDate(d, c.day, c.month, c.year);
      EXPECT_EQ(d.Text(ui::kDateWeekday), c.shown) << c.day << "-" << c.month << "-" << c.year;
      EXPECT_EQ(d.Enabled(1), c.acceptable) << c.day << "-" << c.month << "-" << c.year;
    }
    // The last case leaves a wrong date and a disabled button, so a good date is typed again
    // before accepting.
    TypeDate(d, "29", "02", "2024");
    d.Click(1);
  });
  const std::uint32_t date = ui::AskDate(platform::kNoWindow, 0);
  EXPECT_EQ(date, fixtures::PackedDate(2024, 2, 29));
  // Weekdays count from Monday as 0, which makes Thursday 3.
  EXPECT_EQ(model::WeekdayOfDate(date), 3);
}

// F6 accepts as "Aceptar" does, and like it takes no day the timetable
// does not teach.
TEST_F(DateDialogTest, F6TakesNoDayOutsideTheTimetable) {
  OnDialog("PideFecha1", [](DialogDriver& d) {
    // The command goes straight to the dialog and does not pass through the disabled button, so
    // the dialog has to refuse the Saturday itself.
    const auto f6 = [&d] { platform::SendMsg(d.Handle(), platform::CommandMessage(services::KeyCommand(platform::key::kF6))); };
    TypeDate(d, "16", "11", "2024");
    f6();
    EXPECT_TRUE(d.IsOpen()) << "a Saturday of a five-day timetable";
    TypeDate(d, "15", "11", "2024");
    f6();
  });
  EXPECT_EQ(ui::AskDate(platform::kNoWindow, 0, true), fixtures::PackedDate(2024, 11, 15));
}

TEST_F(DateDialogTest, StepsADayByTheBarAndTheWheelAndFromEmptyFieldsToToday) {
  OnDialog("PideFecha", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(ui::kDateDayField), "31");
    const platform::WindowHandle bar = platform::DialogItem(d.Handle(), ui::kDateStepBar);
    platform::driver::HoldScrollArrow(bar, true, 1);
    EXPECT_EQ(d.Text(ui::kDateDayField), "01");
    EXPECT_EQ(d.Text(ui::kDateMonthField), "01");
    EXPECT_EQ(d.Text(ui::kDateYearField), "2025");
    platform::driver::HoldScrollArrow(bar, false, 1);
    EXPECT_EQ(d.Text(ui::kDateYearField), "2024");
    // A wheel turn of 120 goes a day forward and -120 a day back, across the end of the year as
    // with the bar.
    platform::driver::Wheel(d.Handle(), {5, 5}, 120);
    EXPECT_EQ(d.Text(ui::kDateDayField), "01");
    platform::driver::Wheel(d.Handle(), {5, 5}, -120);
    EXPECT_EQ(d.Text(ui::kDateDayField), "31");
    // Without a date to count from, the step forward gives today, the 13th, and not the 14th.
    TypeDate(d, "", "", "");
    platform::driver::HoldScrollArrow(bar, true, 1);
    EXPECT_EQ(d.Text(ui::kDateDayField), "13") << "today, from the fixed clock";
    EXPECT_EQ(d.Text(ui::kDateMonthField), "11");
    EXPECT_EQ(d.Text(ui::kDateWeekday), "Miércoles");
    d.Click(2);
  });
  EXPECT_EQ(ui::AskDate(platform::kNoWindow, fixtures::PackedDate(2024, 12, 31)), 0u) << "Cancelar gives no date";
}

TEST_F(DateDialogTest, StartsOnTodayWithoutADateAndStepsBackIntoALeapDay) {
  OnDialog("PideFecha", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(ui::kDateDayField), "13");
    TypeDate(d, "01", "03", "2024");
    platform::driver::HoldScrollArrow(platform::DialogItem(d.Handle(), ui::kDateStepBar), false, 1);
    EXPECT_EQ(d.Text(ui::kDateDayField), "29");
    EXPECT_EQ(d.Text(ui::kDateMonthField), "02");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskDate(platform::kNoWindow, 0), fixtures::PackedDate(2024, 2, 29));
}

}  // namespace
}  // namespace substitutiontest

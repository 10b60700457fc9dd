// The recess preferences dialog as the user answers it.
#include "ui/recess_preferences_dialog.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the recess dialog through scripted clicks and checks the marks it leaves in the
// availability grids, then tests the subject count and the letter conversion by themselves. The
// recess is period 2 counted from zero, which the caption shows as hora 3. Mark and SetMark reach
// the same grids the dialog code works on, at that period.
constexpr int kRecess = 2;

class RecessPreferencesTest : public uitest::SchoolTest {
 protected:
  static int Mark(int kind, int element, int day) {
    return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, kRecess);
  }
  static void SetMark(int kind, int element, int day, int mark) {
    model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, kRecess, mark);
  }
};

TEST_F(RecessPreferencesTest, DayButtonsCycleAndAllSubjectsTakeThem) {
  ASSERT_EQ(model::DayCount(), 5);
  // CreateScreenFonts replaces the fonts in the shared shell state, so the old set is kept and put
  // back after the dialog.
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  services::CreateScreenFonts();
  // The script must be registered first, as it runs inside the modal call to RunRecessPreferences
  // below.
  OnDialog("ElijaPrefRec", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Compruebe asignaturas que se pueden impartir en hora 3(", 0), 0u);
    EXPECT_TRUE(d.Shown(314));
    EXPECT_FALSE(d.Shown(315));  // five days
    EXPECT_FALSE(d.Shown(316));
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 205), services::ShellState().fonts.boldFont));
    EXPECT_EQ(d.Text(310), "N");
    std::vector<std::string> seen;
    // From N, five clicks go once round the four letters and one further, ending on B, which is
    // mark 0.
    for (int click = 0; click < 5; ++click) {
      d.Click(310);
      seen.push_back(d.Text(310));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "?", "!", "N", "B"}));
    d.Click(311);  // "B"
    d.Click(311);  // "?" on the second day
    // The subjects take the letters standing at this moment, so the day buttons are set
    // beforehand. The third day was not clicked and passes on its N as mark 3.
    d.Click(150);  // "Todos"
    d.Click(2);
  });
  EXPECT_EQ(ui::RunRecessPreferences(platform::kNoWindow, kRecess), 0);
  services::ShellState().fonts = fonts;
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    EXPECT_EQ(Mark(model::kSubjects, s, 0), 0) << s;
    EXPECT_EQ(Mark(model::kSubjects, s, 1), 1) << s;
    EXPECT_EQ(Mark(model::kSubjects, s, 2), 3) << s;
  }
}

TEST_F(RecessPreferencesTest, RoomsBarredEveryDayStopSubjectsCountingAndTeachersDoNot) {
  ASSERT_GT(model::UnitCount(), 0);
  auto barAll = [](int kind) {
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      for (int day = 0; day < model::DayCount(); ++day) SetMark(kind, e, day, 3);
    }
  };
  // Teachers are barred first and by themselves: a count still above zero shows that their marks
  // play no part, so the zero further down is due to the rooms.
  barAll(model::kTeachers);
  const int counted = ui::CountSubjectsWithFreeUnit(kRecess);
  EXPECT_GT(counted, 0);  // the teachers' marks are not merged
  barAll(model::kRooms);
  EXPECT_EQ(ui::CountSubjectsWithFreeUnit(kRecess), 0);
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) EXPECT_EQ(model::ElementMarkArray()[s], 0);
}

TEST(MarkOfLetterTest, LettersAndOthers) {
  const struct {
    const char* text;
    int mark;
  } cases[] = {{"B", 0}, {"?", 1}, {"!", 2}, {"N", 3}, {"x", 4}, {"", 4}};
  // A text that is none of the four letters, the empty one included, gives 4, one past the real
  // marks.
  for (const auto& c : cases) EXPECT_EQ(ui::MarkOfLetter(c.text), c.mark) << c.text;
}

}  // namespace

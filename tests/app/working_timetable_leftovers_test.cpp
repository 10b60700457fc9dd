// Opening and closing a window over the working timetable ("Asignación
// visual de aulas", the timetable editor, the horizontal editor, "Ver
// horarios") doing nothing leaves the data as it found them: the teachers'
// totals of the data window count the same classes before and after, and
// "Probar horario" still finds the placed classes without a fix code it
// clears before its stages.
#include <gtest/gtest.h>

#include <string>

#include "data/data.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "views/editor_state.h"
#include "views/room_assignment_state.h"
#include "tests/fixtures/test_paths.h"

namespace {

constexpr int kCompleteDays = 2473;  // "Varios" > "DiCo-Mlib-Tlib..."
constexpr int kViewCommand = 1149;    // "Ver horarios"
constexpr int kMorningCaption = 199;
constexpr int kTrialMenuCommand = 1125;  // "Probar horario..."
constexpr int kNonFixedHours = 202;      // "Horas NO FIJAS que se borrarán:"

class WorkingTimetableLeftoversTest : public apptest::StartedShellTest, public ::testing::WithParamInterface<int> {
 protected:
  // The morning modules of TU1 as "DiCo-Mlib-Tlib..." of the teachers' data
  // window shows them; the window is closed again.
  std::string MorningModulesOfTu1() {
    if (apptest::OpenDataWindowOn(model::kTeachers, "TU1") < 0) return "no TU1";
    std::string caption;
    platform::driver::OnDialog("DICOMLIBTLIB", [&caption](platform::driver::DialogDriver& d) {
      caption = d.Text(kMorningCaption);
      d.Click(2);
    });
    platform::driver::ChooseMenuItem(data::DataWindowHandle(), kCompleteDays);
    platform::DispatchPending();
    CloseWork();
    return caption;
  }
  // The count "Prueba horario" shows before starting; the dialog is cancelled.
  std::string NonFixedHoursOfTheTrial() {
    std::string count = "no dialog";
    platform::driver::OnDialog("PruebaHorario", [&count](platform::driver::DialogDriver& d) {
      count = d.Text(kNonFixedHours);
      d.Click(2);
    });
    platform::driver::ChooseMenuItem(main_, kTrialMenuCommand);
    platform::DispatchPending();
    return count;
  }
  static void CloseWork() {
    const platform::WindowHandle work = services::ShellState().workWindow;
    if (work == platform::kNoWindow) return;
    platform::Message close;
    close.id = platform::Msg::Close;
    platform::SendMsg(work, close);
    platform::DispatchPending();
  }
};

TEST_P(WorkingTimetableLeftoversTest, TheTeachersTotalsAreTheSameAfterTheWindow) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const std::string before = MorningModulesOfTu1();
  ASSERT_EQ(before, "Módulos de mañana: 17");
  platform::PostMsg(main_, platform::CommandMessage(GetParam()));
  platform::DispatchPending();
  ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow);
  CloseWork();
  EXPECT_EQ(MorningModulesOfTu1(), before);
}

TEST_P(WorkingTimetableLeftoversTest, TheTrialStillCountsTheClassesWithoutFixCodeAfterTheWindow) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  ASSERT_EQ(NonFixedHoursOfTheTrial(), "49");
  platform::PostMsg(main_, platform::CommandMessage(GetParam()));
  platform::DispatchPending();
  ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow);
  CloseWork();
  EXPECT_EQ(NonFixedHoursOfTheTrial(), "49");
}

INSTANTIATE_TEST_SUITE_P(Windows, WorkingTimetableLeftoversTest,
                         ::testing::Values(views::kRoomAssignmentCommand, views::kEditorCommand,
                                           views::kHorizontalEditorCommand, kViewCommand));

}  // namespace

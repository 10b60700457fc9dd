// Opening and closing "Asignación visual de aulas" doing nothing leaves the
// data as it found them: the teachers' totals of the data window count the
// same classes before and after.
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
#include "views/room_assignment_state.h"
#include "tests/fixtures/test_paths.h"

namespace {

// Opens the data window of the kind through the main menu's command, with
// the cursor on the element of the abbreviation; false when there is none.
bool OpenDataWindowOn(int kind, const std::string& abbreviation) {
  std::string padded = abbreviation;
  padded.resize(model::kAbbreviationLength, ' ');
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    const std::uint8_t* text = model::Abbreviation(model::ElementRecordAt(kind, e));
    if (std::string(reinterpret_cast<const char*>(text), model::kAbbreviationLength) != padded) continue;
    model::SetListCursorOf(kind, model::OrderPositionOf(kind, e));
    platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(data::kFirstDataCommand + kind));
    platform::DispatchPending();
    return true;
  }
  return false;
}

constexpr int kCompleteDays = 2473;  // "Varios" > "DiCo-Mlib-Tlib..."
constexpr int kMorningCaption = 199;

class RoomAssignmentLeftoversTest : public apptest::StartedShellTest {
 protected:
  // The morning modules of TU1 as "DiCo-Mlib-Tlib..." of the teachers' data
  // window shows them; the window is closed again.
  std::string MorningModulesOfTu1() {
    if (!OpenDataWindowOn(model::kTeachers, "TU1")) return "no TU1";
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
  static void CloseWork() {
    const platform::WindowHandle work = services::ShellState().workWindow;
    if (work == platform::kNoWindow) return;
    platform::Message close;
    close.id = platform::Msg::Close;
    platform::SendMsg(work, close);
    platform::DispatchPending();
  }
};

TEST_F(RoomAssignmentLeftoversTest, TheTeachersTotalsAreTheSameAfterTheRoomAssignment) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const std::string before = MorningModulesOfTu1();
  ASSERT_EQ(before, "Módulos de mañana: 17");
  platform::PostMsg(main_, platform::CommandMessage(views::kRoomAssignmentCommand));
  platform::DispatchPending();
  ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow);
  CloseWork();
  EXPECT_EQ(MorningModulesOfTu1(), before);
}

}  // namespace

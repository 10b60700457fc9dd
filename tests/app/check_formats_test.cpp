// "Comprobar formatos" from the main menu: a school whose formats fit ends
// with "Terminado correctamente"; No to an element's question, or Escape
// during the check, ends it with nothing more said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "unit_marks.h"

using platform::driver::DialogDriver;

namespace {

constexpr int kCheckFormats = 2462;
using apptest::kFixedF;

// Each test fills the school built in SetUp with units, registers its dialog script or message box
// answers, and only then calls Run, because the whole check plays out inside that call. What the
// check said is read back afterwards through BoxTexts.
class CheckFormatsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    groupA = fixtures::AddGroup("1A");
    groupB = fixtures::AddGroup("1B");
    room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    // Cleared after the school is built, so that BoxTexts holds only what the check itself shows.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    // Covers the test that answers No as well, which registers no dialog script of its own.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
  // n single classes of the group with Ana, the first one fixed on day 0 at
  // the period given.
  void Classes(int group, int n, std::vector<fixtures::UnitSpec>& units, int period = 0) const {
    // All the units share the room, the subject and Ana, so two groups given the same period would
    // have their fixed units on the same cell. With n = 4, one unit is fixed and three are left
    // unplaced.
    for (int i = 0; i < n; ++i) {
      units.push_back(i == 0 ? fixtures::UnitSpec(model::MakePlacement(0, period), {{room, maths, ana, {group}}}, kFixedF)
                             : fixtures::UnitSpec(model::kNotPlaced, {{room, maths, ana, {group}}}));
    }
  }
  void Run() {
    // The menu state is brought up to date with the units just set before the item is chosen. A
    // failed ASSERT below leaves only Run, and the test body goes on to its own expectations.
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kCheckFormats));
    platform::DispatchPending();
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  int maths = 0, groupA = 0, groupB = 0, room = 0, ana = 0;
};

TEST_F(CheckFormatsTest, FormatsThatFitEndWithDone) {
  std::vector<fixtures::UnitSpec> units;
  Classes(groupA, 4, units);
  // Period 1 keeps this group's fixed unit off the cell that 1A's holds at period 0, since both
  // need Ana and the room.
  Classes(groupB, 3, units, 1);
  fixtures::SetUnits(units);
  // Set by the script while Run is going on; without it the test would pass even if the dialog
  // never opened, as the caption check would not run.
  bool shown = false;
  platform::driver::OnDialog("DialogoImp", [&](DialogDriver& d) {
    shown = true;
    EXPECT_EQ(d.Caption(), "Comprobar formatos");
  });
  Run();
  EXPECT_TRUE(shown);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Terminado correctamente"});
}

TEST_F(CheckFormatsTest, NoToAnElementEndsTheCheckSilently) {
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(groupA)), 0, 1, 3);
  std::vector<fixtures::UnitSpec> units;
  Classes(groupA, 31, units);  // 29 class cells are left to the group
  fixtures::SetUnits(units);
  // Queued before Run, since the question comes up during it. The single box expected below also
  // shows that no closing message follows the No.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Run();
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(boxes[0].rfind("El grupo: ", 0), 0u) << boxes[0];
  EXPECT_NE(boxes[0].find("Grupo 1A"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("tiene más unidades que casillas"), std::string::npos) << boxes[0];
}

TEST_F(CheckFormatsTest, EscapeDuringTheCheckCancelsIt) {
  std::vector<fixtures::UnitSpec> units;
  Classes(groupA, 4, units);
  fixtures::SetUnits(units);
  platform::driver::OnDialog("DialogoImp", [](DialogDriver& d) {
    platform::driver::QueueKey(d.Handle(), platform::key::kEscape);
  });
  Run();
  // The whole list is compared, so a "Terminado correctamente" after the cancel would fail too.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cancelado por el usuario"});
}

}  // namespace

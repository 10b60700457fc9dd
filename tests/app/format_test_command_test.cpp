// "Probar y/o cambiar formatos" from the main menu: an element whose units
// cannot all stand is reported and, without format changes, fails at once;
// a subject whose permitted format fits is chained to it; the conditions
// relaxed for the test come back byte for byte, also when relaxing fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/format_test_settings.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/panel_surface.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "unit_marks.h"

using platform::driver::DialogDriver;

namespace {

constexpr int kFormatTest = 1119;
constexpr int kRows = 200;
constexpr int kMayChange = 107;
constexpr int kStart = 100;
constexpr int kNext = 99;
constexpr int kMainFormatByte = 148;
constexpr int kSecondPermittedByte = 176;
constexpr int kMarkN = 3;
constexpr int kIgnoredSetOffset = 669;
constexpr int kIgnoredSetSize = 7;
constexpr int kStaggeringModesOffset = 1184;
constexpr int kMaximumGapsByte = 158;
// The default of "Respetar máximos huecos" (word 60) in the settings' condition bounds.
constexpr int kRespectMaximumGapsDefault = 60 * 8 + 6;

class FormatTestCommandTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    runs::UsePanelSurface(&runs::NullPanelSurface());
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    runs::UsePanelSurface(nullptr);
    apptest::StartedShellTest::TearDown();
  }
  // A week of days x periods with groups 1A and 1B and teacher Ana.
  void School(int days, int periods) {
    fixtures::NewSchool(days, periods, periods + 1);
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    groupA = fixtures::AddGroup("1A");
    groupB = fixtures::AddGroup("1B");
    room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    // Conditions the test relaxes hold values of their own, so that what
    // comes back can be told from zeros.
    std::uint8_t* set = model::Model().header.data() + kIgnoredSetOffset;
    for (int i = 0; i < kIgnoredSetSize; ++i) set[i] = static_cast<std::uint8_t>(i + 1);
    for (int i = 0; i < 8; ++i) model::Parameters()[kStaggeringModesOffset + i] = static_cast<std::uint8_t>(0x10 + i);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
  }
  fixtures::EntryWords Entry(int group, int teacher) const { return {room, maths, teacher, {group}}; }
  // Starts the test with the groups row chosen and the button given.
  void Run(bool mayChange, int button = kStart) {
    platform::driver::OnDialog("PruebaFormato", [=](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      if (d.SelectedRows(kRows).empty()) d.ClickRow(kRows, 0);
      if (d.Checked(kMayChange) != mayChange) d.Click(kMayChange);
      d.Click(button);
    });
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kFormatTest));
    platform::DispatchPending();
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::vector<std::uint8_t> Conditions() {
    std::vector<std::uint8_t> bytes(model::Parameters(), model::Parameters() + model::kParameterBlockSize);
    const std::uint8_t* set = model::Model().header.data() + kIgnoredSetOffset;
    bytes.insert(bytes.end(), set, set + kIgnoredSetSize);
    return bytes;
  }
  int maths = 0, groupA = 0, groupB = 0, room = 0, ana = 0, luis = 0;
};

constexpr char kFinished[] = "Terminado.\nEjecute Probar horario";

// A week of one day with two periods, the second closed to 1A: of its two
// classes the second cannot stand.
TEST_F(FormatTestCommandTest, AnElementThatCannotBePlacedFailsAtOnceWithoutFormatChanges) {
  struct Case {
    int answer;  // 1 "Continuar", 2 "Cancelar"
  };
  for (const Case& c : {Case{1}, Case{2}}) {
    School(1, 2);
    model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(groupA)), 0, 1, kMarkN);
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)}),
                        fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)}),
                        fixtures::UnitSpec(model::kNotPlaced, {Entry(groupB, luis)})});
    const std::vector<std::uint8_t> before = Conditions();
    std::vector<std::string> lines;
    platform::driver::OnDialog("MensajePruebaFor", [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(100).rfind("El grupo: ", 0), 0u) << d.Text(100);
      lines.push_back(d.Text(101));
      d.Click(c.answer);
    });
    if (c.answer == 2) platform::driver::OnDialog("PidePareceHor", [](DialogDriver& d) { d.Click(2); });
    platform::driver::ClearShownMessageBoxes();
    Run(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("No se han podido poner todas sus unidades", 0), 0u) << lines[0];
    EXPECT_TRUE(BoxTexts().empty()) << "a failed pass says no \"Terminado\"";
    EXPECT_EQ(model::CountChainUnits(1), 1);
    EXPECT_EQ(Conditions(), before);
    EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 59);
    if (c.answer == 2) {
      // Stopped at 1A, which becomes the only group to place.
      EXPECT_EQ(model::FormatTestStopKind(), model::kGroups);
      EXPECT_EQ(model::FormatTestStopPosition(), model::OrderPositionOf(model::kGroups, groupA));
      EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, groupA));
      EXPECT_FALSE(model::IsElementInPlacingSelection(model::kGroups, groupB));
      // "Siguiente" goes on after 1A: 1B passes.
      platform::driver::ClearShownMessageBoxes();
      Run(false, kNext);
      EXPECT_EQ(lines.size(), 1u);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{kFinished});
    }
  }
}

// A double class of maths in a week whose second periods are closed to 1A
// fits only as two singles, the subject's second permitted format.
TEST_F(FormatTestCommandTest, ASubjectIsChainedToItsPermittedFormatThatFits) {
  School(2, 2);
  for (int day = 0; day < 2; ++day) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(groupA)), day, 1, kMarkN);
  model::SubjectRecord(maths)[kMainFormatByte] = 0x02;
  model::SubjectRecord(maths)[kSecondPermittedByte] = 0x11;
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)}, 0, 2),
                      fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)}, 0, 1)});
  const std::vector<std::uint8_t> before = Conditions();
  Run(true);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kFinished});
  EXPECT_EQ(model::CountChainUnits(1), 1);
  EXPECT_EQ(model::CountChainUnits(2), 1);
  EXPECT_NE(model::AreUnitsRelatedThroughChains(1, 2), 0);
  EXPECT_EQ(model::FormatTestStopKind(), 0);
  EXPECT_EQ(Conditions(), before);
}

// The relaxed conditions leave the teachers' maximum gaps out even where
// the settings' default turns "Respetar máximos huecos" on, and after a move
// in the editor: Ana, allowed no gap, takes 1A's classes on either side of
// its closed period.
TEST_F(FormatTestCommandTest, TheRelaxedTestLeavesTheMaximumGapsOut) {
  School(1, 3);
  model::CurrentRunOptions().editorFlag = true;  // as a move in the editor leaves it
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(groupA)), 0, 1, kMarkN);
  model::TeacherRecord(ana)[kMaximumGapsByte] = 0;
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)}),
                      fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)})});
  {
    std::fstream settings(SettingsPath(), std::ios::in | std::ios::out | std::ios::binary);
    settings.seekp(kRespectMaximumGapsDefault);
    settings.put(1).put(0);
  }
  int messages = 0;
  platform::driver::OnDialog("MensajePruebaFor", [&](DialogDriver& d) {
    ++messages;
    d.Click(1);
  });
  Run(false);
  EXPECT_EQ(messages, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kFinished});
  platform::driver::ClearDialogScripts();
}

// The bounds of the conditions cannot be read: nothing runs and the
// conditions are as they were.
TEST_F(FormatTestCommandTest, AFailureWhileRelaxingTheConditionsPutsBackWhatWasSaved) {
  School(2, 2);
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {Entry(groupA, ana)})});
  const std::vector<std::uint8_t> before = Conditions();
  std::filesystem::resize_file(SettingsPath(), 1000);
  int messages = 0;
  platform::driver::OnDialog("MensajePruebaFor", [&](DialogDriver& d) {
    ++messages;
    d.Click(2);
  });
  Run(false);
  EXPECT_EQ(messages, 0);
  EXPECT_EQ(Conditions(), before);
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::kNotPlaced);
  platform::driver::ClearDialogScripts();
}

}  // namespace

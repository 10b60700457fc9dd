// The dialogs of the format test driven as the user drives them: the
// options with their rows of elements, the stop point and the time per
// unit; the message about an element; the question that can make the
// element the only one to place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/format_test_settings.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "setup/setup.h"
#include "tests/fixtures/school_builder.h"

using platform::driver::DialogDriver;

namespace {

constexpr int kNext = 99;
constexpr int kStart = 100;
constexpr int kRows = 200;
constexpr int kSeconds = 31;
constexpr int kMayChange = 107;
// The same number as kRows, but looked up in "HazSelImpresion" where kRows is looked up in
// "PruebaFormato"; a control number has meaning only together with the dialog whose driver it is
// given to.
constexpr int kChosenList = 200;
constexpr int kUnitSecondsPreference = 190;

// Each test registers its scripts first and then calls the setup function, which runs the dialog
// to its end before returning, so the expectations after the call see the finished state. The stop
// point, the options and the placing selection live in the model, outside the fixture, and are
// therefore reset around each test.
class FormatTestDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    const auto school = fixtures::NewSmallSchool("MUS", "Música");
    groupA = school[2];
    ana = school[5];
    luis = school[6];
    // One entry per element number, each a set of bits over the rows of the options dialog. The
    // eight entries have to cover ana and luis, which index it directly; ana's single teacher bit
    // is what makes the row read "Profesores - 1".
    selection.assign(8, 0);
    selection[ana] = 1 << setup::kFormatRowTeachers;
    model::SetFormatTestStop(0, 0);
    model::SetFormatTestOptions(0);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    model::ClearPlacingSelection();
  }
  static void OnDialog(std::string_view name, std::function<void(DialogDriver&)> script) {
    platform::driver::OnDialog(name, [script](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      script(d);
    });
  }
  int groupA = 0, ana = 0, luis = 0;
  setup::FormatTestSelection selection;
};

TEST_F(FormatTestDialogsTest, WithoutAStopPointOnlyStartRunsAndTheTimePerUnitIsKeptInRange) {
  struct Case {
    const char* typed;
    // The value kept after clamping to 2..30000: "1" is raised to 2, "400001" is cut to "40000"
    // while typed and then lowered to 30000, "75" passes unchanged.
    int stored;
  };
  // Typed key by key, the time stops at five digits.
  for (const Case& c : {Case{"1", 2}, Case{"400001", 30000}, Case{"75", 75}}) {
    // Start stores the teacher bit in the options, and a stored row opens already chosen; without
    // this reset the next pass would find kStart enabled at opening.
    model::SetFormatTestOptions(0);
    OnDialog("PruebaFormato", [&](DialogDriver& d) {
      EXPECT_FALSE(d.Enabled(1));
      EXPECT_FALSE(d.Enabled(kNext));
      EXPECT_FALSE(d.Enabled(kStart));  // no row chosen yet
      EXPECT_EQ(d.Rows(kRows), (std::vector<std::string>{"Grupos - 0", "Aulas - 0", "Profesores - 1", "Poner grupos - 0"}));
      d.ClickRow(kRows, setup::kFormatRowTeachers);
      EXPECT_TRUE(d.Enabled(kStart));
      d.SetText(kSeconds, "");
      d.Focus(kSeconds);
      d.Type(kSeconds, c.typed);
      EXPECT_EQ(d.Text(kSeconds), std::string(c.typed).substr(0, 5));
      d.Click(kStart);
    });
    EXPECT_EQ(setup::RunFormatTestDialog(selection), 1) << c.typed;
    EXPECT_EQ(services::pref::Int16(kUnitSecondsPreference), c.stored) << c.typed;
    EXPECT_EQ(model::FormatTestOptions(), 1 << setup::kFormatRowTeachers);
    EXPECT_EQ(model::FormatTestStopKind(), 0);
  }
}

// A click chooses an entry for the run (the unscripted element selection
// would fail the test); a double click edits its elements.
TEST_F(FormatTestDialogsTest, ADoubleClickOnARowEditsItsElementsAClickOnlyChoosesIt) {
  OnDialog("PruebaFormato", [&](DialogDriver& d) {
    d.ClickRow(kRows, setup::kFormatRowTeachers);
    EXPECT_EQ(d.SelectedRows(kRows), std::vector<int>{setup::kFormatRowTeachers});
    EXPECT_TRUE(d.Enabled(kStart));
    d.ClickRow(kRows, setup::kFormatRowTeachers);
    EXPECT_TRUE(d.SelectedRows(kRows).empty());
    EXPECT_FALSE(d.Enabled(kStart));
    EXPECT_EQ(d.Rows(kRows).at(setup::kFormatRowTeachers), "Profesores - 1");
    // The element selection runs inside this call, so its script has to be registered before the
    // options dialog is run, and the count on the next line is already the new one.
    d.DoubleClickRow(kRows, setup::kFormatRowTeachers);
    EXPECT_EQ(d.Rows(kRows).at(setup::kFormatRowTeachers), "Profesores - 2");
    d.Click(2);
  });
  OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Profesores");
    EXPECT_EQ(d.SelectedRows(kChosenList), std::vector<int>{model::OrderPositionOf(model::kTeachers, ana)});
    d.ClickRow(kChosenList, model::OrderPositionOf(model::kTeachers, luis), true);
    d.Click(1);
  });
  // Button 2 answers 0, yet the elements edited meanwhile stay in the caller's selection: luis has
  // gained the teacher bit and ana has kept hers.
  EXPECT_EQ(setup::RunFormatTestDialog(selection), 0);
  EXPECT_EQ(selection[ana], 1 << setup::kFormatRowTeachers);
  EXPECT_EQ(selection[luis], 1 << setup::kFormatRowTeachers);
}

TEST_F(FormatTestDialogsTest, TheStopPointIsShownAndNextGoesOnAfterIt) {
  model::SetFormatTestStop(model::kTeachers, 1);
  model::SetFormatTestOptions(model::kFormatMayChange | (1 << setup::kFormatRowTeachers));
  OnDialog("PruebaFormato", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(198), "Profesores");
    EXPECT_NE(d.Text(199).find("Ana"), std::string::npos) << d.Text(199);
    EXPECT_TRUE(d.Checked(kMayChange));
    EXPECT_EQ(d.SelectedRows(kRows), std::vector<int>{setup::kFormatRowTeachers});
    d.Click(kNext);
  });
  // The answer is the same as for kStart; what differs is the stop point, which moves from
  // position 1 to 2 with its kind unchanged.
  EXPECT_EQ(setup::RunFormatTestDialog(selection), 1);
  EXPECT_EQ(model::FormatTestStopKind(), model::kTeachers);
  EXPECT_EQ(model::FormatTestStopPosition(), 2);
  EXPECT_EQ(model::FormatTestOptions(), model::kFormatMayChange | (1 << setup::kFormatRowTeachers));
}

TEST_F(FormatTestDialogsTest, TheMessageNamesTheElementAndAnswersContinueOrCancel) {
  OnDialog("MensajePruebaFor", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Prueba formatos");
    EXPECT_EQ(d.Text(100).rfind("El grupo: 1A   :", 0), 0u) << d.Text(100);
    EXPECT_EQ(d.Text(101), "Tiene más unidades por poner que casillas libres");
    d.Click(1);
  });
  EXPECT_EQ(setup::ShowFormatTestMessage(setup::kFormatMoreUnitsThanCells, groupA, model::kGroups), 0);
  OnDialog("MensajePruebaFor", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(setup::ShowFormatTestMessage(setup::kFormatUnitsNotPlaced, groupA, model::kGroups), -1);
}

TEST_F(FormatTestDialogsTest, TheQuestionMakesTheStoppedElementTheOnlyOneToPlace) {
  // A group is selected beforehand so that replacing can be told from adding: afterwards luis must
  // be in and the group out.
  model::SetElementInPlacingSelection(model::kGroups, groupA, true);
  model::SetFormatTestStop(model::kTeachers, model::OrderPositionOf(model::kTeachers, luis));
  OnDialog("PidePareceHor", [](DialogDriver& d) {
    EXPECT_NE(d.Caption().find("Luis"), std::string::npos) << d.Caption();
    EXPECT_TRUE(d.Checked(106));
    // The answer and the box are independent: button 2 answers false, and the ticked box still
    // narrows the placing selection to luis.
    d.Click(2);
  });
  EXPECT_FALSE(setup::AskKeepFormatTestTimetable());
  EXPECT_FALSE(model::IsElementInPlacingSelection(model::kGroups, groupA));
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kTeachers, luis));

  model::SetFormatTestStop(0, 0);  // nothing to name: the box is hidden
  OnDialog("PidePareceHor", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(106));
    d.Click(1);
  });
  EXPECT_TRUE(setup::AskKeepFormatTestTimetable());
  // Still there from the first question: with no element to name, the selection stays as it was.
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kTeachers, luis));
}

}  // namespace

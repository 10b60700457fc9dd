// The editor's unmet preferences: Shift+F6 with no condition chosen opens
// the dialog, and once conditions are chosen goes from element to element
// listing them in the preferences popup; the column headers sort the
// elements, "Dejar orden" keeps their order; a kind with nothing unmet only
// says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/dialog.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"
#include "ui/preferences_popup.h"
#include "views/unmet_preferences.h"

namespace apptest {
namespace {

constexpr int kConditionList = 200;
constexpr int kElementList = 300;
constexpr int kFirstHeader = 401;
constexpr int kKeepOrder = 110;
constexpr int kMarkByte = 168;
constexpr std::uint8_t kIgnored = 0x80;

class EditorUnmetPreferencesTest : public EditorTest {
 protected:
  void TearDown() override {
    reports::ClearChosenConditions();
    for (int kind = 0; kind < 4; ++kind) reports::SetSavedReportOrder(kind, 0);
    ui::HideTipWindow();
    EditorTest::TearDown();
  }
  // Ana has one class on a "?" cell, Luis two; Pepe teaches nothing.
  void OpenWithMarks() {
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), 0, 0, model::kMarkQuestion);
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.lui)), 1, 0, model::kMarkQuestion);
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.lui)), 1, 1, model::kMarkQuestion);
    const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
    const EntryWords lui{w_.room, w_.len, w_.lui, {w_.groupB}};
    Open({UnitSpec(At(0, 0), {ana}), UnitSpec(At(1, 0), {lui}), UnitSpec(At(1, 1), {lui})}, w_.groupA);
    ShowElement(model::kTeachers, w_.ana);
  }
  static std::vector<std::string> PopupLines() {
    const ui::PreferencesPopupState& p = ui::PreferencesPopup();
    if (p.displayKind != ui::kPopupUnitList || !platform::WindowVisible(p.window)) return {};
    return p.listLines;
  }
  // What the dialog draws on a row of one of its lists.
  static std::vector<std::string> DrawnRow(platform::driver::DialogDriver& d, int list, int row) {
    platform::driver::RecordingCanvas recording(800, 40);
    d.DrawRow(list, row, {0, 0, 800, 20}, recording.canvas());
    std::vector<std::string> texts;
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    return texts;
  }
};

TEST_F(EditorUnmetPreferencesTest, TheDialogChoosesTheConditionsThatShiftF6ThenFindsAndLists) {
  OpenWithMarks();
  std::string caption;
  std::string firstHeader;
  std::vector<std::string> conditionRow;
  std::vector<std::string> elementRows;
  platform::driver::OnDialog("PrefCargadasVEdi", [&](platform::driver::DialogDriver& d) {
    caption = d.Text(198);
    firstHeader = d.Text(kFirstHeader);
    conditionRow = DrawnRow(d, kConditionList, 0);
    elementRows = d.Rows(kElementList);
    EXPECT_EQ(d.SelectedRows(kConditionList), std::vector<int>{});
    d.ClickRow(kConditionList, 0);
    d.Click(1);
  });
  Key(platform::key::kF6, platform::mod::kShift);
  EXPECT_EQ(caption, "Preferencias no respetadas de Profesores");
  EXPECT_EQ(firstHeader, "  ?  ");
  // The total of "?", then the highest count and how many teachers reach it.
  EXPECT_EQ(conditionRow, (std::vector<std::string>{"  ?  ", "Interrogaciones: 3 - 2_1"}));
  EXPECT_EQ(elementRows, (std::vector<std::string>{"", "-", "ANA", "LUI", "PEP", "Totales"}));
  EXPECT_TRUE(reports::IsConditionChosen(model::kTeachers, 0));
  EXPECT_EQ(views::Editor().currentElement, w_.ana) << "the row selected at opening";
  EXPECT_TRUE(PopupLines().empty());

  Key(platform::key::kF6, platform::mod::kShift);
  EXPECT_EQ(views::Editor().currentElement, w_.lui);
  EXPECT_EQ(PopupLines(), std::vector<std::string>{"  ?   Interrogaciones: 2"});
  Key(platform::key::kF6, platform::mod::kShift);
  EXPECT_EQ(views::Editor().currentElement, w_.ana) << "Pepe breaks nothing; the search wraps past teacher 0";
  EXPECT_EQ(PopupLines(), std::vector<std::string>{"  ?   Interrogaciones: 1"});

  model::TeacherRecord(w_.ana)[kMarkByte] |= kIgnored;
  model::TeacherRecord(w_.lui)[kMarkByte] |= kIgnored;
  platform::driver::ClearShownMessageBoxes();
  Key(platform::key::kF6, platform::mod::kShift);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No se encuentra"});
  EXPECT_EQ(views::Editor().currentElement, w_.ana);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(EditorUnmetPreferencesTest, HeadersSortTheElementsAndDejarOrdenKeepsTheirOrder) {
  OpenWithMarks();
  std::vector<std::vector<std::string>> orders;
  platform::driver::OnDialog("PrefCargadasVEdi", [&](platform::driver::DialogDriver& d) {
    for (int press = 0; press < 3; ++press) {
      d.Click(kFirstHeader);
      orders.push_back(d.Rows(kElementList));
    }
    d.Click(kFirstHeader);
    d.ClickRow(kElementList, 1);
    d.Click(kKeepOrder);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(views::kUnmetDialogCommand);
  // Teacher 0 stays first; equal counts keep the element order.
  const std::vector<std::string> ascending{"", "-", "PEP", "ANA", "LUI", "Totales"};
  const std::vector<std::string> descending{"", "LUI", "ANA", "-", "PEP", "Totales"};
  EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{ascending, descending, ascending}));
  EXPECT_EQ(reports::SavedReportOrder(model::kTeachers), 1 | 0x80);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Poner el orden actual en Datos?"});
  EXPECT_EQ(model::ElementAtOrderPosition(model::kTeachers, 1), w_.lui);
  EXPECT_EQ(model::ElementAtOrderPosition(model::kTeachers, 4), w_.pep);
  EXPECT_EQ(views::Editor().currentElement, w_.lui) << "the row chosen";
  EXPECT_EQ(platform::ListCurrent(Child(views::kFirstListControl + model::kTeachers)), 1);
}

// Ana's classes stand on days of "?", "!" and "N" in the third period, which
// lies in four bands where she asks for five free days: with the totals
// more columns than the ten the headers show.
TEST_F(EditorUnmetPreferencesTest, TheBarScrollsTheColumnsBeyondTheTenShown) {
  constexpr int kPeriodBands = 8730;  // per period: bit 2 + b, the period lies in band b
  constexpr int kFreeBandDays = 179;  // + band: the free days asked
  model::Parameters()[kPeriodBands + 2] = 0x3C;
  for (int band = 0; band < 4; ++band) model::TeacherRecord(w_.ana)[kFreeBandDays + band] = 5;
  const int marks[] = {model::kMarkQuestion, model::kMarkBang, model::kMarkNo};
  for (int day = 0; day < 3; ++day) {
    for (int period = 0; period < 6; ++period) {
      model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), day, period, marks[day]);
    }
  }
  const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
  Open({UnitSpec(At(0, 2), {ana}), UnitSpec(At(1, 2), {ana}), UnitSpec(At(2, 2), {ana})}, w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  std::vector<std::string> before;
  std::vector<std::string> after;
  bool barEnabled = false;
  std::vector<std::string> anaRow;
  platform::driver::OnDialog("PrefCargadasVEdi", [&](platform::driver::DialogDriver& d) {
    barEnabled = d.Enabled(224);
    for (int id = kFirstHeader; id < kFirstHeader + 10; ++id) before.push_back(d.Text(id));
    platform::Message scroll;
    scroll.id = platform::Msg::HScroll;
    scroll.scrollCode = platform::ScrollCode::LineDown;
    scroll.control = platform::DialogItem(d.Handle(), 224);
    platform::SendMsg(d.Handle(), scroll);
    for (int id = kFirstHeader; id < kFirstHeader + 10; ++id) after.push_back(d.Text(id));
    anaRow = DrawnRow(d, kElementList, 2);
    d.Click(2);
  });
  Command(views::kUnmetDialogCommand);
  model::Parameters()[kPeriodBands + 2] = 0;
  EXPECT_TRUE(barEnabled);
  ASSERT_EQ(before.size(), 10u);
  EXPECT_EQ(before[0], "  ?  ");
  EXPECT_EQ(before[1], " ?NF ");
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), std::vector<std::string>(before.begin() + 1, before.end()));
  EXPECT_NE(after.back(), "");
  ASSERT_FALSE(anaRow.empty());
  EXPECT_EQ(anaRow.front().rfind("ANA", 0), 0u);
  EXPECT_EQ(anaRow[1], "1") << "the first value shown is now the second column's";
}

// Ctrl+Shift+Up makes the element rows taller, as in the editor's list of
// the kind, the selected row staying selected.
TEST_F(EditorUnmetPreferencesTest, CtrlShiftArrowsChangeTheRowHeightKeepingTheSelection) {
  OpenWithMarks();
  const int layout = views::kFirstListLayout + model::kTeachers;
  const int savedWidth = ui::ListColumnWidth(layout);
  const int savedRow = ui::ListRowWord(layout);
  ui::SetListLayout(layout, savedWidth, ui::MinListRowHeight());  // room to grow whatever the list font
  int before = 0;
  int taller = 0;
  int selected = -1;
  platform::driver::OnDialog("PrefCargadasVEdi", [&](platform::driver::DialogDriver& d) {
    const WindowHandle list = platform::DialogItem(d.Handle(), kElementList);
    before = platform::ListItemHeight(list);
    // The command the program's key filter makes of Ctrl+Shift+Up.
    platform::SendMsg(d.Handle(), platform::CommandMessage(ui::kCmdTaller, 0, platform::kNoWindow));
    taller = platform::ListItemHeight(list);
    selected = platform::ListCurrent(list);
    d.Click(2);
  });
  Command(views::kUnmetDialogCommand);
  EXPECT_EQ(taller, before + 1);
  EXPECT_EQ(ui::ListRowHeight(layout), taller);
  EXPECT_EQ(selected, 2) << "Ana's row";
  ui::SetListLayout(layout, savedWidth, savedRow);
}

TEST_F(EditorUnmetPreferencesTest, AKindWithNothingUnmetOnlySaysSo) {
  OpenWithMarks();
  ShowGroup(w_.groupA);
  Key(platform::key::kF6, platform::mod::kShift);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No hay preferencias no respetadas de Grupos"});
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
}  // namespace apptest

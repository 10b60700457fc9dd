// The unit-preference window as the user drives it: one row per problem of
// each element with its own description, the units of the element with the
// grid of one unit or of one of its elements, the note left on screen, and
// the switch to the other layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "setup/unit_preference_analysis.h"
#include "setup/unit_preference_window.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"
#include "tests/setup/list_row_drawing.h"

using platform::driver::DialogDriver;
using setup_test::DrawRow0;

namespace {

constexpr int kMaxClassesPerDay = 90;
constexpr int kPositionByte = 156;
constexpr int kLayoutPreference = 401;
constexpr std::uint8_t kSmallLayout = 0x02;

using conditions_test::OnDialog;

// The texts a grid of the window draws.
std::vector<std::string> GridTexts(DialogDriver& d, int id) {
  const platform::Rect client = platform::ClientRect(platform::DialogItem(d.Handle(), id));
  platform::driver::RecordingCanvas recording(client.Width(), client.Height());
  DrawRow0(d, id, recording);
  std::vector<std::string> texts;
  for (const auto& t : recording.Texts()) texts.push_back(t.text);
  return texts;
}

int Count(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Five days of six periods. ANA, free at three cells on three days with at
// most one class a day, gives six classes of MAT to 1A in A1, and MAT goes
// to the first periods: more classes than cells (1), too few classes a day
// (22) and too many first periods (15).
class UnitPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    services::CreateScreenFonts();
    const auto [maths, music, groupA, groupB, room, ana, luis] = fixtures::NewSmallSchool("MUS", "Música");
    (void)music;
    (void)groupB;
    (void)luis;
    ana_ = ana;
    room_ = room;
    groupA_ = groupA;
    std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(ana));
    for (int d = 0; d < 5; ++d) {
      for (int p = 0; p < 6; ++p) model::SetGridMark(grid, d, p, d < 3 && p == 0 ? model::kMarkBlank : model::kMarkNo);
    }
    model::ConditionValueByLetter(model::TeacherRecord(ana), kMaxClassesPerDay, 1);
    model::SubjectRecord(maths)[kPositionByte] = 1;
    std::vector<fixtures::UnitSpec> units;
    for (int i = 0; i < 6; ++i) units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{room, maths, ana, {groupA}}});
    fixtures::SetUnits(units);
    main_ = platform::driver::CreateTestWindow("UnitPreferencesMain", {100, 100, 900, 700});
    services::ShellState().mainWindow = main_;
    services::pref::SetByte(kLayoutPreference, 0);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    if (setup::UnitPreferenceWindow() != platform::kNoWindow) platform::DestroyAppWindow(setup::UnitPreferenceWindow());
    services::pref::SetByte(kLayoutPreference, 0);
    services::ShellState().mainWindow = platform::kNoWindow;
    platform::DestroyAppWindow(main_);
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
  }
  int ana_ = 0, room_ = 0, groupA_ = 0;
  platform::WindowHandle main_ = platform::kNoWindow;
};

TEST_F(UnitPreferencesTest, AnElementWithThreeProblemsHasThreeRowsEachWithItsDescription) {
  OnDialog("PrefUniGrAuPr", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Preferencias de unidades de Profesores");
    EXPECT_EQ(d.Text(199), "Profesores: Blancos - Unidades");
    EXPECT_EQ(d.Text(620), "Mín. pref. de las unidades no complementarias");
    const auto& fonts = services::ShellState().fonts;
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 200), fonts.listFont));
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 205), fonts.fixedFont));
    // The unit rows are drawn by the window, in the list font too.
    platform::driver::RecordingCanvas unitRow(400, 20);
    DrawRow0(d, 200, unitRow);
    EXPECT_FALSE(unitRow.Texts().empty());
    EXPECT_TRUE(unitRow.canvas().CurrentFont() == fonts.listFont);
    ASSERT_EQ(d.Rows(100).size(), 3u);
    const std::vector<std::string> descriptions = {
        "ANA  :tiene más clases (6) que casillas disponibles (3)",
        "ANA  :tiene pocas máximas clases día (1)",
        "ANA  :parece que tiene demasiadas horas (6) de asignaturas con posición\n PP: primeras profesor"};
    for (int row = 0; row < 3; ++row) {
      d.ClickRow(100, row);
      EXPECT_EQ(d.Text(198), std::to_string(row + 1));
      EXPECT_EQ(d.Text(205), descriptions[static_cast<std::size_t>(row)]);
      EXPECT_EQ(d.Rows(200).size(), 6u);
      EXPECT_EQ(d.Text(623), "3");
    }
    d.Click(1);
  });
  EXPECT_EQ(setup::OpenUnitPreferenceWindow(model::kTeachers), 0);
}

// Grid 721 shows the unit's own lowest preferences, or, with the room's
// column chosen, the room's marks alone.
TEST_F(UnitPreferencesTest, ChoosingTheRoomColumnShowsTheRoomsOwnMarks) {
  std::uint8_t* roomGrid = model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room_));
  model::SetGridMark(roomGrid, 0, 1, model::kMarkQuestion);
  model::SetGridMark(roomGrid, 0, 2, model::kMarkNo);
  OnDialog("PrefUniGrAuPr", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(720), "Preferencias: Unidad 1");
    // Every cell shown but ANA's first periods of three days is "N" for the
    // unit: at least the two days she never teaches.
    EXPECT_GE(Count(GridTexts(d, 721), "N"), 10);
    d.Focus(200);
    for (int i = 0; i < 4; ++i) d.PressKey(platform::key::kRight);
    EXPECT_EQ(d.Text(720).rfind("Preferencias: A1", 0), 0u) << d.Text(720);
    const std::vector<std::string> room = GridTexts(d, 721);
    EXPECT_EQ(Count(room, "?"), 1);
    EXPECT_EQ(Count(room, "N"), 1);
    EXPECT_TRUE(std::none_of(room.begin(), room.end(), [](const std::string& t) { return t.find('c') != std::string::npos; }));
    d.Click(1);
  });
  EXPECT_EQ(setup::OpenUnitPreferenceWindow(model::kTeachers), 0);
}

TEST_F(UnitPreferencesTest, LeavingTheMessageParksItAndASecondPressClosesIt) {
  model::SetElementMarkBit(0, groupA_, model::kGroups, 1);
  OnDialog("PrefUniGrAuPr", [](DialogDriver& d) { d.Click(110); });
  EXPECT_EQ(setup::OpenUnitPreferenceWindow(model::kGroups), -1);
  const platform::WindowHandle note = setup::UnitPreferenceWindow();
  ASSERT_NE(note, platform::kNoWindow);
  DialogDriver d(note);
  EXPECT_TRUE(d.Enabled(110));
  EXPECT_FALSE(d.Enabled(1));
  EXPECT_FALSE(d.Enabled(11000));
  EXPECT_TRUE(platform::IsTopMost(note));
  EXPECT_EQ(platform::WindowRect(note).right, platform::WindowRect(main_).right);
  EXPECT_EQ(platform::WindowRect(note).bottom, platform::WindowRect(main_).bottom);
  // 1A has a row (more classes than cells): it keeps selection mark 0.
  EXPECT_EQ(model::GroupRecord(groupA_)[168] & 1, 1);
  d.Click(110);
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowExists(note));
}

TEST_F(UnitPreferencesTest, TheSizeButtonReopensTheWindowInTheOtherLayoutStillUndecided) {
  OnDialog("PrefUniGrAuPr", [](DialogDriver& d) { d.Click(11000); });
  OnDialog("PrefUniGrAuPr1", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(100).size(), 3u);
    d.Click(2);
  });
  EXPECT_EQ(setup::OpenUnitPreferenceWindow(model::kTeachers), -1);
  EXPECT_TRUE(services::pref::AnyBit(kLayoutPreference, kSmallLayout));
  // Cancelling marks the listed teacher with selection mark 0.
  EXPECT_EQ(model::TeacherRecord(ana_)[168] & 1, 1);
}

// The trial's analysis: any code, or the one asked for alone.
TEST_F(UnitPreferencesTest, TheAnalysisFindsOnlyTheCodeAskedFor) {
  int counts = 0;
  int values = 0;
  EXPECT_EQ(setup::AnalyseElementUnitPreferences(model::kTeachers, ana_, &counts, &values, setup::kAnalysePlain, 0), 1);
  EXPECT_EQ(values, 6 | (3 << 16));
  EXPECT_EQ(setup::AnalyseElementUnitPreferences(model::kTeachers, ana_, nullptr, nullptr, setup::kAnalysePlain, 22), 22);
  EXPECT_EQ(setup::AnalyseElementUnitPreferences(model::kTeachers, ana_, nullptr, nullptr, setup::kAnalysePlain, 9), 0);
}

}  // namespace

// "Editar dat&o..." (F8) of the timetable editor: the single-element data
// window over the disabled editor and main window, its fields and spin bars,
// and the editor brought up to date when it closes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "data/data.h"
#include "editor_fixture.h"
#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "services/shell_state.h"
#include "ui/element_week_grid.h"

namespace apptest {
namespace {

constexpr int kEditData = 1698;
constexpr int kAbbreviationField = 2;
constexpr int kHoursField = 140;
constexpr int kMultipleGroupField = 43;
constexpr int kSecondGrid = 125;
constexpr int kCodeButton = 129;
constexpr int kSpinOffset = 300;

class SingleElementWindowTest : public EditorTest {
 protected:
  static WindowHandle Single() { return services::ShellState().singleElementDataWindow; }
  static WindowHandle Field(int code) { return platform::ChildById(Single(), code); }
  // A key as the main loop gives it while the window is open: through the
  // accelerator table it put in place, to it.
  static void SingleKey(int key) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.window = Single();
    platform::ApplyAccelerator(Single(), services::ShellState().workAccelerators, down);
    platform::DispatchPending();
  }
  static void Spin(int code, platform::ScrollCode step) {
    platform::Message scroll;
    scroll.id = platform::Msg::VScroll;
    scroll.scrollCode = step;
    scroll.control = Field(code + kSpinOffset);
    platform::SendMsg(Single(), scroll);
    platform::DispatchPending();
  }
};

TEST_F(SingleElementWindowTest, F8OpensTheGroupOverTheDisabledEditorAndClosingShowsItsNewAbbreviationInPlace) {
  Open({UnitSpec(At(1, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}})}, w_.groupB);
  ClickCell(1, 2);
  const int position = model::OrderPositionOf(model::kGroups, w_.groupB);
  Key(platform::key::kF8);
  ASSERT_NE(Single(), platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(Single()), "ProgHorDat1");
  EXPECT_EQ(platform::OwnerOf(Single()), main_);
  EXPECT_FALSE(platform::WindowEnabled(Editor()));
  EXPECT_FALSE(platform::WindowEnabled(main_));
  EXPECT_TRUE(platform::WindowEnabled(Single())) << "the window the main window owns takes the keyboard";
  EXPECT_TRUE(platform::WindowEnabled(Field(kAbbreviationField)));
  EXPECT_EQ(platform::WindowTitle(Field(kAbbreviationField)), "1B");
  // No list of elements: the second grid in its place, and no "C" button.
  EXPECT_EQ(platform::ClassNameOf(platform::ChildById(Single(), kSecondGrid)), "ProgHorPre");
  EXPECT_FALSE(platform::WindowVisible(platform::ChildById(Single(), kCodeButton)));
  EXPECT_FALSE(platform::WindowEnabled(Field(kMultipleGroupField)));  // the full data window's field

  platform::GiveFocus(Field(kAbbreviationField));
  platform::DispatchPending();
  platform::SetWindowTitle(Field(kAbbreviationField), "2B");
  SingleKey(platform::key::kTab);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::GroupRecord(w_.groupB)), 2), "2B");

  SingleKey(platform::key::kF8);
  EXPECT_EQ(Single(), platform::kNoWindow);
  EXPECT_TRUE(platform::WindowEnabled(Editor()));
  EXPECT_TRUE(platform::WindowEnabled(main_));
  const WindowHandle list = Child(views::kFirstListControl + model::kGroups);
  EXPECT_EQ(platform::ListCurrent(list), position);
  EXPECT_EQ(platform::ListItemText(list, position), "2");
  EXPECT_EQ(views::Editor().currentElement, w_.groupB);
  EXPECT_EQ(views::Editor().cursorDay, 1);
  EXPECT_EQ(views::Editor().cursorPeriod, 2);
  // The editor's own keys are back: F8 opens the window again.
  Key(platform::key::kF8);
  EXPECT_NE(Single(), platform::kNoWindow);
  SingleKey(platform::key::kF8);
}

TEST_F(SingleElementWindowTest, TheTimetablePaneWritesTheClassesOfTheElementInTheirCells) {
  Open({UnitSpec(At(1, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}})}, w_.groupB);
  ClickCell(1, 2);
  Key(platform::key::kF8);
  ASSERT_NE(Single(), platform::kNoWindow);
  constexpr int kWidth = 40;
  constexpr int kHeight = 20;
  for (const auto& [kind, element, text] : {std::tuple{model::kGroups, w_.groupB, "MAT"},
                                            std::tuple{model::kTeachers, w_.ana, "1B"}}) {
    ui::WeekGridView& v = ui::WeekGrid();
    v.left = 0;
    v.top = 0;
    v.cellWidth = kWidth;
    v.cellHeight = kHeight;
    v.days = model::DayCount();
    v.firstDay = 0;
    v.firstPeriod = 0;
    v.rows = model::PeriodsPerDay();
    v.twoLines = false;
    v.kind = kind;
    v.element = element;
    platform::driver::RecordingCanvas recorder(400, 300);
    ui::PaintElementWeekGrid(recorder.canvas(), ui::kGridTimetablePane, nullptr);
    const auto found = recorder.Containing(text);
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(found[0].rect.left / kWidth, 1) << text;
    EXPECT_EQ(found[0].rect.top / kHeight, 2) << text;
  }
  SingleKey(platform::key::kF8);
}

// The keys of the window: from the grid Tab goes round to the first field,
// Return in a field goes on to the next one, Escape puts back what the field
// shows and gives the window the keyboard, and Return on the window enters
// the field under the field cursor again.
TEST_F(SingleElementWindowTest, ReturnAndEscapeMoveTheKeyboardBetweenTheFieldsAndTheWindow) {
  constexpr int kNameField = 3;
  Open({UnitSpec(At(1, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}})}, w_.groupB);
  ClickCell(1, 2);
  Key(platform::key::kF8);
  ASSERT_NE(Single(), platform::kNoWindow);
  SingleKey(platform::key::kTab);
  EXPECT_EQ(platform::FocusedWindow(), Field(kAbbreviationField));
  SingleKey(platform::key::kEnter);
  EXPECT_EQ(platform::FocusedWindow(), Field(kNameField));
  platform::SetWindowTitle(Field(kNameField), "Grupo typed");
  SingleKey(platform::key::kEscape);
  EXPECT_EQ(platform::FocusedWindow(), Single());
  EXPECT_NE(platform::WindowTitle(Field(kNameField)), "Grupo typed");
  SingleKey(platform::key::kEnter);
  EXPECT_EQ(platform::FocusedWindow(), Field(kNameField));
  SingleKey(platform::key::kF8);
}

TEST_F(SingleElementWindowTest, TheSpinBarOfHorasStaysWithinItsRangeAndTeacherOneHasNoWindow) {
  model::ConditionValueByLetter(model::TeacherRecord(w_.ana), kHoursField, 252);
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  Command(kEditData);
  ASSERT_NE(Single(), platform::kNoWindow);
  EXPECT_EQ(platform::WindowTitle(Field(kHoursField)), "252");
  Spin(kHoursField, platform::ScrollCode::LineUp);
  EXPECT_EQ(platform::WindowTitle(Field(kHoursField)), "252");
  Spin(kHoursField, platform::ScrollCode::PageDown);
  EXPECT_EQ(platform::WindowTitle(Field(kHoursField)), "251");
  SingleKey(platform::key::kF8);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(w_.ana), kHoursField, -1), 251);

  ShowElement(model::kTeachers, 0);
  Command(kEditData);
  EXPECT_EQ(Single(), platform::kNoWindow);
}

}  // namespace
}  // namespace apptest

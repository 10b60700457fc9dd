// The indicator boxes of the timetable editor and their tips: shown after
// the pointer rests on a box with "Tooltips cuadros" on, gone 30 s later or
// when the pointer leaves; the flag letter "I" of a teacher's grid header.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "platform/testing/clock.h"
#include "platform/testing/recording_canvas.h"
#include "services/program_preferences.h"
#include "ui/hover_tips.h"
#include "views/editor_tips.h"

namespace apptest {
namespace {

constexpr int kTooltipsCommand = 2604;
constexpr const char* kJumpedTip = "Unidades que han saltado o van a saltar en Mover unidad";

class EditorTipsTest : public apptest::EditorTest {
 protected:
  void TearDown() override {
    platform::driver::ReleaseFixedClock();
    ui::HideHoverTip();
    views::EditorHover() = views::EditorHoverState{};
    apptest::EditorTest::TearDown();
  }
  static void Tick() {
    platform::Message m;
    m.id = platform::Msg::Timer;
    m.timerId = views::kHoverTimer;
    platform::SendMsg(Editor(), m);
  }
  static void Wait(std::uint32_t ms) {
    platform::driver::AdvanceFixedClock(ms);
    Tick();
  }
  static platform::Point Inside(int box, int dx = 0) {
    const platform::Rect r = views::Editor().boxes[static_cast<std::size_t>(box)];
    return {r.left + 2 + dx, r.top + 2};
  }
};

TEST_F(EditorTipsTest, ABoxExplainsItselfAfterTheRestAndGoesAfterThirtySecondsOrWhenLeft) {
  services::pref::SetByte(views::kPrefTooltips, 0);
  platform::driver::SetFixedClock({}, 0xFFFFFE00u);  // the tick count wraps meanwhile
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ASSERT_FALSE(views::EditorHover().on);
  Command(kTooltipsCommand);
  ASSERT_TRUE(views::EditorHover().on);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());

  platform::driver::MoveMouse(Editor(), Inside(32));
  Wait(600);
  EXPECT_EQ(ui::HoverTipShown(), "");
  // A pixel further starts the wait again.
  platform::driver::MoveMouse(Editor(), Inside(32, 1));
  Wait(200);
  EXPECT_EQ(ui::HoverTipShown(), "");
  Wait(400);
  EXPECT_EQ(ui::HoverTipShown(), "");
  Wait(200);
  EXPECT_EQ(ui::HoverTipShown(), kJumpedTip);
  Wait(29000);
  EXPECT_EQ(ui::HoverTipShown(), kJumpedTip);
  Wait(1200);
  EXPECT_EQ(ui::HoverTipShown(), "");

  // Shown again after another rest, then gone as soon as the pointer leaves.
  platform::driver::MoveMouse(Editor(), Inside(32));
  Wait(800);
  ASSERT_EQ(ui::HoverTipShown(), kJumpedTip);
  platform::driver::MoveMouse(Editor(), Inside(39));
  Wait(200);
  EXPECT_EQ(ui::HoverTipShown(), "");
}

TEST_F(EditorTipsTest, SwitchingTheTipsOffTellsHowToReachThemAndOnAgainSaysNothing) {
  services::pref::SetByte(views::kPrefTooltips, views::kEditorTipsBit);
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ASSERT_TRUE(views::EditorHover().on);
  Command(kTooltipsCommand);
  EXPECT_FALSE(views::EditorHover().on);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "Las tooltips siguen siendo accesibles pulsando control mas el botón derecho del ratón");
  Command(kTooltipsCommand);
  EXPECT_TRUE(views::EditorHover().on);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_TRUE(platform::MenuItemState(platform::WindowMenu(Editor()), platform::MenuItemRef::Id(kTooltipsCommand)) &
              platform::menuflag::kChecked);
  // Off, a right click with Ctrl still explains a box.
  Command(kTooltipsCommand);
  platform::driver::Click(Editor(), Inside(39), platform::driver::Button::Right, platform::mod::kControl);
  EXPECT_EQ(ui::HoverTipShown(), "Total de unidades no válidas");
}

TEST_F(EditorTipsTest, TwoClassesInPeriodsLinkedByTheTeachersGapModeOptionShowI) {
  model::TeacherRecord(w_.ana)[145] |= 1 << 2;   // the teacher keeps the first teacher set
  model::SetNonSimultaneousEntry(1, model::kPeriodClassStart[4], 3);  // period 3 linked to period 1
  Open({UnitSpec(At(2, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(2, 3), {EntryWords{w_.room, w_.len, w_.ana, {w_.groupB}}}),
        UnitSpec(At(3, 1), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupB}}}),
        UnitSpec(At(3, 3), {EntryWords{w_.room, w_.mat, w_.lui, {w_.groupA}}})},
       w_.groupA);
  EXPECT_EQ(views::GapModeConflictMark(model::kTeachers, w_.ana), 'I');
  EXPECT_EQ(views::GapModeConflictMark(model::kTeachers, w_.lui), ' ');  // Luis keeps no set

  auto drawsI = [](int teacher) {
    platform::driver::RecordingCanvas recorder(400, 100);
    views::DrawGridHeaderBoxes(recorder.canvas(), model::kTeachers, teacher, 0, false);
    for (const auto& t : recorder.Texts()) {
      if (t.text == "I") return true;
    }
    return false;
  };
  EXPECT_TRUE(drawsI(w_.ana));
  EXPECT_FALSE(drawsI(w_.lui));
}

// While a class is being moved the status box asks for its destination,
// with the accent as the program's texts have it.
TEST_F(EditorTipsTest, AMoveUnderWayAsksForTheDestination) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ClickCell(0, 0);
  Key(platform::key::kF9);
  ASSERT_GT(views::Editor().moveMode, 0);
  platform::driver::RecordingCanvas recorder(800, 600);
  views::DrawEditorStatusBoxes(recorder.canvas());
  EXPECT_FALSE(recorder.Containing("\u00bfDestino?").empty());
  EXPECT_TRUE(recorder.Containing("\u00c2").empty());
  Key(platform::key::kEscape);
}

}  // namespace
}  // namespace apptest

// "Posibilidades grupos" as the user meets it: on the sample school, after
// an undo step and the clearing of the non-fixed classes (or with them kept,
// after a notice), each group's week shows "P", "F" and the number of its
// unplaced units that fit a cell, a highlighted 0 where none does; the
// counts of the list; and the grid's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "files/files.h"
#include "generator/generator.h"
#include "model/lists/non_fixed_placements.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {
namespace {

using reports::GroupPossibilityTables;

// Drives the group possibilities window through the main menu and reads back what it computes and
// draws. A test loads a sample file or builds a small week, calls Open with the answers its
// message boxes will get, and then looks at the window through Work(). Results come from two
// places: the shared tables behind GroupPossibilityTables(), and the texts and lines a recording
// canvas takes from the grid's drawing. Both depend on state shared with the shell, so they have
// to be read while the window is open; closing it empties the codes.
class GroupPossibilitiesWindow : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    // The command records an undo step before it clears classes, so the buffers must exist before
    // a test runs it; a failure here keeps the test body from running.
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  }
  void TearDown() override {
    // A test may end with no window, after Cancel or after closing it itself. One still open is
    // destroyed before the shell it belongs to is taken down.
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    // Answers a test left unused would otherwise be given to the boxes of a later test.
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // The menu state is brought up to date with the data just loaded, and the answers are queued
  // before the item is chosen because the boxes come up while the command runs. Clearing the
  // record first makes Boxes() hold this opening's boxes alone. A failed assertion returns from
  // this helper only, so callers check Work() themselves.
  void Open(std::vector<int> answers) {
    app::UpdateMainMenuState();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kGroupPossibilitiesCommand));
    platform::DispatchPending();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }
  static void ChooseRow(int group) {
    const platform::WindowHandle list = platform::ChildById(Work(), reports::kPossibilityGroupList);
    // The list has its own order, so the group's number is turned into its row first.
    platform::SetListCurrent(list, model::OrderPositionOf(model::kGroups, group));
  }
  // The texts of the chosen group's week, and those drawn highlighted.
  static std::vector<platform::driver::DrawnText> WeekTexts(int group) {
    // The drawing call is given no group; it takes the one chosen in the list, which therefore has
    // to be set first.
    ChooseRow(group);
    platform::driver::RecordingCanvas recording(1000, 1000);
    reports::DrawGroupPossibilityGrid(recording.canvas(), 1000);
    return recording.Texts();
  }
  // Texts are compared whole, so "0" does not match "10". With highlighted set, a text counts only
  // if it was also drawn in the system's highlight text colour.
  static int Count(const std::vector<platform::driver::DrawnText>& texts, const std::string& text, bool highlighted = false) {
    const platform::ColourRef highlight = platform::SystemColour(platform::SysColour::HighlightText);
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& t) {
      return t.text == text && (!highlighted || t.textColour == highlight);
    }));
  }
  static int CodeCount(std::uint8_t code) {
    const auto& codes = GroupPossibilityTables().codes;
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
  }
  // The first group with the code in some cell of its week, or -1 when no group has it. Tests find
  // their group this way so as not to depend on the numbering of the sample school.
  static int GroupWith(std::uint8_t code) {
    for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
      for (int c = 0; c < model::CellsPerWeek(); ++c) {
        if (GroupPossibilityTables().Code(g, c) == code) return g;
      }
    }
    return -1;
  }
  static void AltKey(int key) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = platform::mod::kAlt;
    down.window = Work();
    // The key goes through the accelerator table of the work window, as in the message loop, and
    // what it posts is dispatched before the caller looks at the grid.
    platform::ApplyAccelerator(Work(), services::ShellState().workAccelerators, down);
    platform::DispatchPending();
  }
};

TEST_F(GroupPossibilitiesWindow, OnTheSampleSchoolClearedFixedClassesShowFAndCellsWithoutRoomAHighlightedZero) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const int placedBefore = model::CountNonFixedPlacements();
  // Without classes to clear, the count of zero after the command would prove nothing.
  ASSERT_GT(placedBefore, 0);
  Open({platform::kAnswerYes, platform::kAnswerYes});
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_EQ(platform::WindowTitle(Work()), "Posibilidades de los grupos");
  EXPECT_EQ(Boxes().size(), 2u) << "the two questions, no notice";
  EXPECT_EQ(model::CountNonFixedPlacements(), 0);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 66) << "an undo step comes first";
  EXPECT_GT(CodeCount(generator::kPossibilityFixed), 0);
  const int fixedGroup = GroupWith(generator::kPossibilityFixed);
  EXPECT_GT(Count(WeekTexts(fixedGroup), "F"), 0);
  EXPECT_EQ(Count(WeekTexts(fixedGroup), "Posibilidades sin quitar preferencias"), 1);
  // Closing ends the run flag and empties the tables, so every check that reads them stands above.
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(Work(), close);
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
  EXPECT_TRUE(GroupPossibilityTables().codes.empty());
}

TEST_F(GroupPossibilitiesWindow, KeptClassesShowPAfterANoticeAndCancelOpensNothing) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const int placed = model::CountNonFixedPlacements();
  // Cancel must leave the classes as they were, since the same data is used again for the second
  // opening.
  Open({platform::kAnswerCancel});
  EXPECT_EQ(Work(), platform::kNoWindow);
  model::RebuildUnitIndex();
  EXPECT_EQ(model::CountNonFixedPlacements(), placed);
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
  Open({platform::kAnswerNo});
  ASSERT_NE(Work(), platform::kNoWindow);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The notice gives the count taken before the command, which shows that answering No removed no
  // class.
  EXPECT_EQ(boxes[1], "Los datos pueden no ser significativos.\nClases puestas no fijas: " + std::to_string(placed));
  const int group = GroupWith(generator::kPossibilityTaken);
  // GroupWith may give -1, which is no group to choose in the list.
  ASSERT_GE(group, 0);
  EXPECT_GT(Count(WeekTexts(group), "P"), 0);
}

// Group A has 251 classes of Ana to place, and Ana is never free on Monday
// first thing; group B has no free cell.
TEST_F(GroupPossibilitiesWindow, AHighlightedZeroWhereNothingFitsTheUnplacedCappedAndAFullGroupWithoutBlanks) {
  const Week w = NewWeek();
  std::vector<UnitSpec> units;
  // One unit more than the 250 expected below, so the cap is really reached.
  for (int i = 0; i < 251; ++i) units.push_back(UnitSpec(model::kNotPlaced, {EntryWords{w.room, w.mat, w.ana, {w.groupA}}}));
  fixtures::SetUnits(units);
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(w.groupB)), d, p, model::kMarkNo);
    }
  }
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w.ana)), 0, 0, model::kMarkNo);
  Open({});
  ASSERT_NE(Work(), platform::kNoWindow);
  const auto weekA = WeekTexts(w.groupA);
  EXPECT_EQ(Count(weekA, "0", true), 1);
  // Together with the line above: the week has a single 0 and it is the highlighted one, Monday's
  // first cell, where Ana's mark keeps out all 251 units.
  EXPECT_EQ(Count(weekA, "0"), 1);
  const auto& counts = GroupPossibilityTables().counts;
  EXPECT_EQ(counts[static_cast<std::size_t>(w.groupA)][reports::kPossUnplaced], 250);
  EXPECT_EQ(counts[static_cast<std::size_t>(w.groupB)][reports::kPossFree], 0);
  EXPECT_EQ(counts[static_cast<std::size_t>(w.groupB)][reports::kPossCells], 0);
  const auto texts = WeekTexts(w.groupB);
  // Group B's counts are 0 in the tables, yet its week must not draw them as a text.
  EXPECT_EQ(Count(texts, "0"), 0) << "a marked cell shows nothing";
}

// The window's fields take the window colours, as the grid does, not those
// of a dialog.
TEST_F(GroupPossibilitiesWindow, TheFieldsTakeTheWindowColours) {
  const Week w = NewWeek();
  fixtures::SetUnits({UnitSpec(At(0, 0), {EntryWords{w.room, w.mat, w.ana, {w.groupA}}})});
  Open({});
  ASSERT_NE(Work(), platform::kNoWindow);
  for (const int id : {99, 102, 103, 104}) {
    platform::ControlColourInfo colours;
    colours.kind = platform::ControlColourKind::Static;
    colours.control = platform::ChildById(Work(), id);
    colours.controlId = id;
    platform::Message m;
    m.id = platform::Msg::ControlColour;
    m.window = Work();
    m.controlColour = &colours;
    // The window answers by filling in the structure the message points to; a nonzero reply tells
    // that it has set the colours, which are read next.
    EXPECT_NE(platform::SendMsg(Work(), m), 0) << id;
    EXPECT_EQ(colours.background, platform::SystemColour(platform::SysColour::Window)) << id;
    EXPECT_EQ(colours.text, platform::SystemColour(platform::SysColour::WindowText)) << id;
  }
}

TEST_F(GroupPossibilitiesWindow, AltUpAndDownScrollTheWeekOnlyWhenItDoesNotFit) {
  const Week w = NewWeek();
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{w.room, w.mat, w.ana, {w.groupA}}})});
  Open({});
  ASSERT_NE(Work(), platform::kNoWindow);
  platform::ResizeWindow(Work(), {900, 700});
  platform::DispatchPending();
  // The range has to be 0 here, or a row that stays at 0 after Alt+Down would not show that the
  // key is ignored.
  ASSERT_EQ(reports::CurrentReportGrid().verticalRange, 0);
  AltKey(platform::key::kDown);
  EXPECT_EQ(reports::CurrentReportGrid().firstRow, 0);
  // Low enough for some rows to be cut off: with a line height of 16 the window is 188 high.
  platform::ResizeWindow(Work(), {900, 8 * services::ShellState().fonts.fixedLineHeight + 60});
  platform::DispatchPending();
  ASSERT_GT(reports::CurrentReportGrid().verticalRange, 0);
  AltKey(platform::key::kDown);
  EXPECT_EQ(reports::CurrentReportGrid().firstRow, 1);
  AltKey(platform::key::kUp);
  EXPECT_EQ(reports::CurrentReportGrid().firstRow, 0);
}

// The week's lines and labels scrolled up by one row: the day digits under
// the columns (centred by the screen character width), the period letters
// right-aligned left of their rows and the marks right of them, and the
// double line above the first afternoon period, all one pitch higher.
TEST_F(GroupPossibilitiesWindow, TheWeekGridLinesAndLabelsMoveUpWithTheScroll) {
  const Week w = NewWeek(4);
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{w.room, w.mat, w.ana, {w.groupA}}})});
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    // Small letters on the left and capitals on the right make each label findable by its text
    // alone; "F" is the sixth period's right mark.
    model::Parameters()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>('a' + p);
    model::Parameters()[model::kPeriodLabel2Offset + p] = static_cast<std::uint8_t>('A' + p);
  }
  Open({});
  ASSERT_NE(Work(), platform::kNoWindow);
  // No group is chosen, so that cell texts do not mix with the labels: group A's one unplaced unit
  // would show as "1", like the first day's digit.
  platform::SetListCurrent(platform::ChildById(Work(), reports::kPossibilityGroupList), -1);
  reports::CurrentReportGrid().firstRow = 1;
  platform::driver::RecordingCanvas recording(1000, 1000);
  reports::DrawGroupPossibilityGrid(recording.canvas(), 1000);
  const int cw = services::ShellState().fonts.fixedCharWidth;
  const int pitch = services::ShellState().fonts.fixedLineHeight + 3;
  const int cell = 4 * cw + 3;
  const int x0 = (1000 - 5 * cell) / 2;
  const int y0 = 2 * pitch - pitch;  // one row scrolled
  const auto drawnText = [&recording](const std::string& text) {
    const auto& texts = recording.Texts();
    const auto found = std::find_if(texts.begin(), texts.end(), [&text](const auto& t) { return t.text == text; });
    // A text that was not drawn gives an empty record, so the comparison fails with its values
    // instead of reading past the end.
    return found == texts.end() ? platform::driver::DrawnText{} : *found;
  };
  struct Label {
    std::string text;
    platform::Rect rect;
  };
  // The digit is centred as one character although its box is two wide: with the numbers above,
  // "1" starts at 412 + 13 = 425 and its box ends at 441.
  const int digitLeft = x0 + (cell - cw) / 2;
  const int digitTop = y0 + 6 * pitch + 1;
  const int lh = services::ShellState().fonts.fixedLineHeight;
  for (const Label& l : {Label{"1", {digitLeft, digitTop, digitLeft + 2 * cw, digitTop + 2 * lh}},
                         Label{"5", {digitLeft + 4 * cell, digitTop, digitLeft + 4 * cell + 2 * cw, digitTop + 2 * lh}},
                         Label{"a", {x0 - cw - 1, y0, x0 - 1, y0 + pitch}},
                         Label{"F", {x0 + 5 * cell + 1, y0 + 5 * pitch, x0 + 5 * cell + 1 + cw, y0 + 6 * pitch}}}) {
    SCOPED_TRACE(l.text);
    const platform::Rect r = drawnText(l.text).rect;
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{l.rect.left, l.rect.top, l.rect.right, l.rect.bottom}));
  }
  EXPECT_NE(drawnText("a").flags & platform::kTextRight, 0u);
  const auto& lines = recording.Lines();
  const auto horizontalAt = [&lines, x0](int y) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.from.x == x0 && l.from.y == y && l.to.y == y; });
  };
  EXPECT_TRUE(horizontalAt(y0));
  EXPECT_TRUE(horizontalAt(y0 + 3 * pitch - 1)) << "the double line above the afternoon";
  // An ordinary row has no second stroke one pixel above its line; only the fourth period, the
  // first of the afternoon, has it.
  EXPECT_FALSE(horizontalAt(y0 + 2 * pitch - 1));
}

}  // namespace
}  // namespace apptest

// The tutorship window of groups as the user meets it: opened from
// "Resultados" > "Tutorías", a row per group with its relation cells, the
// highlighted possible errors and the jump to the next one, the cursor
// moved by clicks and keys, and the cell size within its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/menu.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tutorship_school.h"
#include "tutorships/tutorship_window.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

namespace tut = tutorships;
using platform::driver::RecordingCanvas;

// The window writes the width it really uses back here, so the tests read the result of a
// correction or a key from this preference.
constexpr int kCellWidthPreference = 316;

class TutorshipWindowTest : public StartedShellTest {
 protected:
  // The list cursor and the width are saved state that would carry over from an earlier test. A
  // width of 0 is out of range, so each window opens at the smallest width.
  void SetUp() override {
    StartedShellTest::SetUp();
    s = NewTutorshipSchool();
    model::SetListCursorOf(model::kGroups, 0);
    services::pref::SetInt16(kCellWidthPreference, 0);
  }
  // The handle is checked because a test may have closed the window itself. An open window goes
  // before the shell that owns it.
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    StartedShellTest::TearDown();
  }
  // The menu is brought up to date first because the school was made after the shell started. The
  // window is looked for only once the pending messages have been dispatched, and the second
  // dispatch lets it take in its new size before a test reads it.
  void Open(int command = tut::kOpenGroupTutorships) {
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::MoveWindowTo(Work(), {0, 0, 1600, 600});  // every cell of a row in view
    platform::DispatchPending();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static std::string Field(int id) { return platform::WindowTitle(platform::ChildById(Work(), id)); }
  static bool Enabled(int id) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) == 0;
  }
  static void Key(int key, unsigned modifiers = 0) { PressWorkWindowKey(key, modifiers); }
  // The texts a row paints, cell after cell.
  static std::vector<std::string> RowTexts(int position, bool withCursor = false) {
    // Paints into a recording canvas instead of reading the screen. The row is given by its
    // position in the list order, which for the groups of this school is the same as the group
    // index; rows of teachers go through OrderPositionOf.
    RecordingCanvas recording(2000, 200);
    tut::PaintTutorshipRow(recording.canvas(), position, 0, withCursor);
    std::vector<std::string> texts;
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    return texts;
  }
  // Whether the texts of a row drawn over the highlight include the text.
  static bool Highlighted(int position, const std::string& text, std::size_t nth = 0) {
    RecordingCanvas recording(2000, 200);
    tut::PaintTutorshipRow(recording.canvas(), position, 0, false);
    const platform::ColourRef highlight = platform::SystemColour(platform::SysColour::Highlight);
    for (const auto& t : recording.Texts()) {
      // nth counts the equal texts from 0, and it goes down only on a match because the comparison
      // of the text comes first. In the row of 1B the zeros are LUI's two, PEP's shared hours and
      // then LUI's alone hours as co-tutor, so nth 3 reaches the third cell.
      if (t.text == text && nth-- == 0) return t.backColour == highlight;
    }
    return false;
  }
  static int CharWidth() { return tut::TutorshipCharWidth(); }

  TutorshipSchool s;
};

TEST_F(TutorshipWindowTest, RowsShowEachGroupsRelationsPrincipalFirst) {
  Open();
  EXPECT_EQ(platform::WindowTitle(Work()), "Grupos: Tot. Tut. - Prof. - Tipo - Datos - Horas: solo - compartidas (Unidades)");
  EXPECT_EQ(Field(tut::kMinimumField), "Condición inicial Mínimas clases tutoría principal: 1");
  // A cell paints five texts: name, tutorship subject, type, hours alone and hours shared. ANA's 0
  // hours are below the minimum of 1 and are highlighted, while EVA's 1 is not.
  EXPECT_EQ(RowTexts(s.g1A), (std::vector<std::string>{"ANA", "NO lect.", "Pr", "0", "0", "EVA", "TUT", "No", "1", "0"}));
  EXPECT_TRUE(Highlighted(s.g1A, "0")) << "the tutor gives the group fewer classes than the minimum";
  EXPECT_FALSE(Highlighted(s.g1A, "1"));
  const std::vector<std::string> of1B = RowTexts(s.g1B);
  EXPECT_EQ(std::count(of1B.begin(), of1B.end(), "LUI"), 2);
  EXPECT_EQ(of1B[2], "Pr");
  EXPECT_EQ(of1B.back(), "0");
  EXPECT_TRUE(std::find(of1B.begin(), of1B.end(), "Sc") != of1B.end());
  EXPECT_TRUE(Highlighted(s.g1B, "0", 3)) << "the co-tutor cell of the group's own tutor";
  EXPECT_TRUE(RowTexts(s.g2B).empty()) << "a group without relations has no cells";

  RecordingCanvas names(400, 100);
  // The name column is painted apart from the cells and shows the number of relations after the
  // name, so 2B still has a 0 there although its row is empty.
  tut::PaintTutorshipName(names.canvas(), s.g2B, 0, false);
  std::vector<std::string> texts;
  for (const auto& t : names.Texts()) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"2B", "0"}));
}

// A tutor who teaches the group a tutorship class shows that subject in its
// principal cell, as any teacher of a tutorship class does.
TEST_F(TutorshipWindowTest, ATutorWhoTeachesItsGroupATutorshipClassShowsTheSubject) {
  // Done before Open, since the window builds its tables from the data when it opens. EVA's cell
  // is then found by name, so the test does not depend on its place in the row.
  model::SetTutorGroup(s.eva, s.g1A);
  Open();
  const std::vector<std::string> of1A = RowTexts(s.g1A);
  const auto eva = std::find(of1A.begin(), of1A.end(), "EVA");
  ASSERT_NE(eva, of1A.end());
  EXPECT_EQ(std::vector<std::string>(eva, eva + 5), (std::vector<std::string>{"EVA", "TUT", "Pr", "1", "0"}));
}

TEST_F(TutorshipWindowTest, ACursorBeyondTheCellsLeavesTheHeaderBlank) {
  Open();
  EXPECT_EQ(Field(tut::kGroupField).substr(0, 1), "G");
  EXPECT_NE(Field(tut::kTeacherField), "");
  EXPECT_EQ(Field(tut::kCellField), "1");
  // The cursor may go as far as the widest row: 1B has three relations, so column 3 exists
  // although 1A fills only two. The cell number still moves on, while the fields that describe a
  // relation go blank.
  Key(platform::key::kRight);
  Key(platform::key::kRight);
  EXPECT_EQ(Field(tut::kCellField), "3");
  EXPECT_EQ(Field(tut::kTeacherField), "") << "1A has two cells";
  EXPECT_EQ(Field(tut::kSubjectField), "");
}

// The search starts after the cursor, so ANA's highlighted cell, where it stands, is not found
// again. It passes EVA with her one class, stops at LUI in cells 1 and 3 of 1B with PEP skipped
// between them, and goes on to 2A, whose one relation is EVA as co-tutor.
TEST_F(TutorshipWindowTest, PossibleErrorGoesToTheNextHighlightedCell) {
  Open();
  Key(platform::key::kF1, platform::mod::kAlt);
  EXPECT_EQ(model::ListCursorOf(model::kGroups), model::OrderPositionOf(model::kGroups, s.g1B));
  EXPECT_EQ(Field(tut::kCellField), "1") << "LUI, the tutor without classes";
  Key(platform::key::kF1, platform::mod::kAlt);
  EXPECT_EQ(Field(tut::kCellField), "3") << "LUI again, as co-tutor of the group he tutors";
  Key(platform::key::kF1, platform::mod::kAlt);
  EXPECT_EQ(model::ListCursorOf(model::kGroups), model::OrderPositionOf(model::kGroups, s.g2A));
}

TEST_F(TutorshipWindowTest, PossibleErrorWithoutErrorsLeavesTheCursor) {
  // Takes away both causes of a highlight: with a minimum of 0 no tutor has too few classes, and a
  // 0 in the co-tutor slots removes LUI from 1B and EVA from 2A.
  SetMinimumTutorshipClasses(0);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(s.luis), 0, 0);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(s.eva), 0, 0);
  Open();
  // Moves away from the first cell before the search, so that a cursor sent back to the start
  // cannot be taken for one left in place.
  Key(platform::key::kDown);
  Key(platform::key::kRight);
  Key(platform::key::kF1, platform::mod::kAlt);
  EXPECT_EQ(model::ListCursorOf(model::kGroups), 1);
  EXPECT_EQ(Field(tut::kCellField), "2");
}

TEST_F(TutorshipWindowTest, AClickSelectsTheCellUnderThePointer) {
  Open();
  const tut::TutorshipWindowState& w = tut::TutorshipWindow();
  // A cell takes its width plus one character on each side. One and a half pitches past the left
  // margin is the middle of the second cell, and one and a half row heights down is the middle of
  // the second row: PEP's cell in 1B.
  const int pitch = w.cellWidth + 2 * CharWidth();
  platform::driver::Click(w.pane, {w.view.leftMargin + pitch + pitch / 2, w.view.rowHeight + w.view.rowHeight / 2});
  EXPECT_EQ(model::ListCursorOf(model::kGroups), 1);
  EXPECT_EQ(Field(tut::kCellField), "2");
  EXPECT_NE(Field(tut::kTeacherField).find("Pep Puig"), std::string::npos);
}

TEST_F(TutorshipWindowTest, TheCellWidthStepsByThreeWithinItsBounds) {
  Open();
  const int w = CharWidth();
  EXPECT_EQ(services::pref::Int16(kCellWidthPreference), 30 * w) << "a stored width out of range becomes 30 widths";
  EXPECT_FALSE(Enabled(tut::kCmdNarrowerCells));
  EXPECT_TRUE(Enabled(tut::kCmdWiderCells));
  // Cleared so that the flags read below are those set by the width key.
  model::Model().modifiedFlags = 0;
  Key(platform::key::kRight, platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(services::pref::Int16(kCellWidthPreference), 30 * w + 3);
  EXPECT_TRUE(Enabled(tut::kCmdNarrowerCells));
  EXPECT_EQ(model::Model().modifiedFlags, 6);
  // 20 * w steps of 3 would add 60 widths, far past the range of 10 widths between the bounds, so
  // the last presses must have no effect. The same number brings it back down.
  for (int i = 0; i < 20 * w; ++i) Key(platform::key::kRight, platform::mod::kControl | platform::mod::kShift);
  const int widest = services::pref::Int16(kCellWidthPreference);
  EXPECT_LE(widest, 40 * w);
  // A step that would pass 40 widths is not taken, so the widest value need not be the bound
  // itself. With a character width of 7 the range is 210 to 280, and 23 steps of 3 end at 279.
  EXPECT_GT(widest, 40 * w - 6);
  // The distance from the smallest width stays a multiple of 3, which shows that the last step was
  // refused and not cut short at the bound.
  EXPECT_EQ((widest - 30 * w) % 3, 0);
  for (int i = 0; i < 20 * w; ++i) Key(platform::key::kLeft, platform::mod::kControl | platform::mod::kShift);
  EXPECT_GE(services::pref::Int16(kCellWidthPreference), 30 * w);
  EXPECT_EQ(tut::TutorshipWindow().cellWidth, services::pref::Int16(kCellWidthPreference));
}

TEST_F(TutorshipWindowTest, TheTeachersWindowListsTheTeachersAndClosingFreesTheTables) {
  Open(tut::kOpenTeacherTutorships);
  // A teacher's row has the same five texts per cell but names groups. EVA has TUT with 1A and the
  // co-tutorship of 2A, where she gives no class and the hours are 0.
  EXPECT_EQ(platform::WindowTitle(Work()).substr(0, 6), "Prof.:");
  EXPECT_EQ(RowTexts(model::OrderPositionOf(model::kTeachers, s.eva)),
            (std::vector<std::string>{"1A", "TUT", "No", "1", "0", "2A", "NO lect.", "Sc", "0", "0"}));
  EXPECT_TRUE(platform::MenuItemText(platform::WindowMenu(Work()), platform::MenuItemRef::Id(1244)).empty())
      << "the teachers window keeps only the search of teachers";
  // Closes the window through its own command, as the menu would. The tables must go with it,
  // because they were built for this window.
  platform::SendMsg(Work(), platform::CommandMessage(1831));
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_FALSE(tut::TutorshipTablesBuilt());
}

}  // namespace
}  // namespace apptest

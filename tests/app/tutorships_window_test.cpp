// The tutorships window as the head of studies meets it: "Datos" >
// "Tutorías" (Ctrl+T) opens it on the blocks or units without asking when
// only one of them exists, the saved cell size is kept within its bounds,
// the order marks, the principal tutor put by Return and written into the
// data by F9 with its undo step, the clearing of tutorships after its
// question, the automatic assignment, and the grid print's page order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tutorship_school.h"
#include "tutorships/grid_window.h"
#include "tutorships/tutorship_table.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

namespace tut = tutorships;
using fixtures::EntryWords;
using platform::driver::DrawingRecord;

// One subject MAT, the groups G1 (waiting for a tutor) and G2, the teachers
// T1 (a tutor without a group yet, teaching G1 alone) and T2 (tutor of G2,
// teaching it nothing): only the non-teaching kind of tutorship occurs.
struct FreeTutorSchool {
  // Holds the indices the builder gets back, so that the tests address records and cells without
  // assuming their order.
  int maths, g1, g2, t1, t2;
};

// Puts the one lesson either in the blocks or in the units, so a single source exists and opening
// asks no question. Before any key the grid has one assignment, T2 with G2; T1 with G1 is the pair
// still open.
FreeTutorSchool NewFreeTutorSchool(bool blocks) {
  fixtures::NewSchool(5, 6, 7);
  FreeTutorSchool s{};
  s.maths = fixtures::AddSubject("MAT", {1});
  s.g1 = fixtures::AddGroup("G1");
  s.g2 = fixtures::AddGroup("G2");
  model::SetGroupHasTutor(model::GroupRecord(s.g1));
  fixtures::AddElement(model::kTeachers, "", "");
  s.t1 = fixtures::AddElement(model::kTeachers, "T1", "Uno");
  s.t2 = fixtures::AddElement(model::kTeachers, "T2", "Dos");
  // Marks T1 as a tutor without naming a group, which makes T1 free to be given one. T2 is linked
  // to G2 straight away.
  model::SetTeacherTutorGroup(model::TeacherRecord(s.t1), model::kTutorWithoutGroup);
  model::SetTutorGroup(s.t2, s.g2);
  // One teacher and one class: it reaches the minimum of 1 set below, so the cell of T1 and G1
  // shows a class given alone.
  const EntryWords lesson{0, s.maths, s.t1, {s.g1}};
  if (blocks) {
    fixtures::SetBlocks({{0, {lesson}}});
  } else {
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {lesson})});
  }
  SetMinimumTutorshipClasses(1);
  return s;
}

class TutorshipsWindowTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    platform::driver::ClearShownMessageBoxes();
    // The order chosen with F6 is kept in this byte for the next opening, so it is reset for each
    // test to begin in the current order.
    services::pref::SetByte(tut::kPrefTutorshipsView, 0);
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // Does not check that a window came up, unlike what the tests do after it, because one test
  // expects none. The pending messages are dispatched so that the window, if there is one, exists
  // on return.
  void Open(int command = tut::kEditTutorshipsCommand) {
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static bool Checked(int id) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id)) & platform::menuflag::kChecked) != 0;
  }
  static void Key(int key, unsigned modifiers = 0) { PressWorkWindowKey(key, modifiers); }
  static std::uint8_t Cell(int teacher, int group) { return tut::TutorshipGrid().Cell(teacher, group); }
  // Collects the boxes since the last clearing, which is normally the one in SetUp. A question
  // asked twice therefore appears twice.
  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(TutorshipsWindowTest, CtrlTOnBlocksAloneAsksNothingAndNamesTheBlocks) {
  NewFreeTutorSchool(true);
  bool asked = false;
  // The handler notes that the question was asked and answers it with button 2, so an unexpected
  // dialog makes the test fail on its flag instead of waiting for input.
  platform::driver::OnDialog("TomarDatosBloUni", [&](platform::driver::DialogDriver& d) {
    asked = true;
    d.Click(2);
  });
  app::UpdateMainMenuState();
  // Builds the key message by hand and runs it through the accelerators of the main window, so
  // that the shortcut itself is tested and not the menu item that Open uses.
  platform::Message ctrlT;
  ctrlT.id = platform::Msg::KeyDown;
  ctrlT.key = 'T';
  ctrlT.modifiers = platform::mod::kControl;
  ctrlT.window = main_;
  ASSERT_TRUE(platform::ApplyAccelerator(main_, app::AppState().mainAccelerators, ctrlT));
  platform::DispatchPending();
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::WindowTitle(Work()), "Tutorías (Bloques)");
  EXPECT_EQ(services::WorkWindowKind(), tut::kTutorshipsPlacement);
}

TEST_F(TutorshipsWindowTest, SavedCellSizesOutOfBoundsAreCorrectedAndKept) {
  NewFreeTutorSchool(false);
  const int w = tut::GridCharWidth();
  const int h = tut::GridLineHeight();
  // Width 0 goes up to 2 * w + 1 and 9 * w comes down to 5 * w + 1; height 0 goes up to h + 1 and
  // 1000 comes down to 2 * h. The third case lies inside both ranges and must come back unchanged.
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  } cases[] = {{0, 1000, 2 * w + 1, 2 * h}, {9 * w, 0, 5 * w + 1, h + 1}, {3 * w, h + 2, 3 * w, h + 2}};
  for (const Case& c : cases) {
    // The sizes are checked when the window opens, so they are stored before Open. Afterwards the
    // preference and the report grid must both hold the corrected width.
    services::pref::SetInt16(tut::kPrefTutorshipsCellWidth, static_cast<std::int16_t>(c.width));
    services::pref::SetInt16(tut::kPrefTutorshipsCellHeight, static_cast<std::int16_t>(c.height));
    Open();
    ASSERT_NE(Work(), platform::kNoWindow);
    EXPECT_EQ(services::pref::Int16(tut::kPrefTutorshipsCellWidth), c.expectedWidth) << c.width;
    EXPECT_EQ(services::pref::Int16(tut::kPrefTutorshipsCellHeight), c.expectedHeight) << c.height;
    EXPECT_EQ(reports::CurrentReportGrid().cellWidth, c.expectedWidth);
    // Closed inside the loop so that the next case opens a new window and reads the preferences
    // again.
    platform::DestroyAppWindow(Work());
  }
}

TEST_F(TutorshipsWindowTest, TheOrderMarksShowCurrentOrderOrMinimaNeverBoth) {
  NewFreeTutorSchool(false);
  Open();
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_TRUE(Checked(1513));
  EXPECT_FALSE(Checked(1514));
  // F6 alone moves the mark from 1513 to 1514, and with Control it moves back. The two are checked
  // together each time, since setting one without clearing the other would show both.
  Key(platform::key::kF6);
  EXPECT_FALSE(Checked(1513));
  EXPECT_TRUE(Checked(1514));
  // The byte is masked because the test is about this one bit and makes no claim about the others.
  EXPECT_EQ(services::pref::Byte(tut::kPrefTutorshipsView) & tut::kSortByMinimum, tut::kSortByMinimum) << "kept for the next opening";
  Key(platform::key::kF6, platform::mod::kControl);
  EXPECT_TRUE(Checked(1513));
  EXPECT_FALSE(Checked(1514));
  Key(platform::key::kF6, platform::mod::kShift);
  EXPECT_TRUE(Checked(1515));
}

// Return makes T1 the tutor of G1; F9 asks first, and Yes writes the tutor
// byte with the undo step "Tutorías" of this window and the data marked
// changed.
TEST_F(TutorshipsWindowTest, ReturnPutsTheTutorAndF9WritesItIntoTheDataWithItsUndoStep) {
  const FreeTutorSchool s = NewFreeTutorSchool(false);
  Open();
  ASSERT_NE(Work(), platform::kNoWindow);
  // Return acts on the cell under the cursor, so the test first makes sure that the cursor starts
  // on T1 and G1.
  ASSERT_EQ(reports::GridCursorRowKey(), s.t1);
  ASSERT_EQ(reports::GridCursorColumnKey(), s.g1);
  EXPECT_EQ(Cell(s.t1, s.g1), tut::kCellAlone);
  // Adds the tutor mark to the cell and keeps what it says about the classes. The change is in the
  // grid alone: the data keep their old link until F9.
  Key(platform::key::kEnter);
  EXPECT_EQ(Cell(s.t1, s.g1), tut::kCellTutorAlone);
  EXPECT_EQ(tut::TutorshipGrid().assignments, 2) << "T2 keeps G2";

  // Cleared so that the edit flags checked after the second F9 come from writing the tutors.
  model::Model().modifiedFlags = 0;
  // The answer is queued before the key because the question opens while the key is being handled.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Key(platform::key::kF9);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"¿Poner tutorías no secundarias en Datos?"});
  EXPECT_EQ(model::TutorLinkOf(s.t1, model::kTeachers), model::kTutorWithoutGroup + 3840) << "No leaves the data";

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Key(platform::key::kF9);
  EXPECT_EQ(model::TutorLinkOf(s.t1, model::kTeachers), s.g1);
  EXPECT_EQ(model::TutorLinkOf(s.t2, model::kTeachers), s.g2);
  // The header is brought up to date through pending messages, so they are dispatched before its
  // text is read.
  platform::DispatchPending();
  const std::string teacherLine = platform::WindowTitle(platform::ChildById(Work(), tut::kDescriptionField));
  EXPECT_NE(teacherLine.find("Tutor: G1"), std::string::npos) << "the header shows the new tutor at once: " << teacherLine;
  EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, model::kDataEditFlags);
  // Age 0 is the newest undo step. Its window kind is stored as the placement plus one, so a
  // comparison with the bare placement constant would not match.
  const model::UndoSlotInfo undo = model::UndoSlot(model::UndoSlotOfAge(0));
  EXPECT_EQ(undo.action, 48);
  EXPECT_EQ(undo.windowKind, tut::kTutorshipsPlacement + 1);

  // Return works as a switch, so a second press removes the tutor. Writing this does not turn T1
  // into a teacher who is no tutor: the link goes back to what the school began with, and T1 stays
  // free for another group.
  Key(platform::key::kEnter);  // taken away again, and written as a tutor without group
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Key(platform::key::kF9);
  EXPECT_EQ(model::TutorLinkOf(s.t1, model::kTeachers), model::kTutorWithoutGroup + 3840);
}

// F4 clears, after its question, the principal tutorships of pairs without
// a tutorship class; No keeps them.
TEST_F(TutorshipsWindowTest, F4ClearsTheNonTeachingTutorshipsAfterItsQuestion) {
  const FreeTutorSchool s = NewFreeTutorSchool(false);
  Open();
  ASSERT_NE(Work(), platform::kNoWindow);
  // Only T2 with G2 counts. T1 is a tutor without a group and adds nothing, so clearing has
  // exactly one tutorship to remove.
  ASSERT_EQ(tut::TutorshipGrid().assignments, 1);
  // The answers are used in order, one for each F4: the first press must change nothing, the
  // second clears.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerYes});
  Key(platform::key::kF4);
  EXPECT_EQ(tut::TutorshipGrid().assignments, 1);
  Key(platform::key::kF4);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>(2, "¿Borrar las tutorías NO lectivas y no secundarias?"));
  EXPECT_EQ(tut::TutorshipGrid().assignments, 0);
  // With the tutor mark gone, the cell shows just what the classes give, and with none it is
  // empty. The link in the data is still there, so opening the window again would bring the
  // tutorship back.
  EXPECT_EQ(Cell(s.t2, s.g2), 0) << "T2 gives G2 no class";
  EXPECT_EQ(model::TutorLinkOf(s.t2, model::kTeachers), s.g2) << "the data only change with F9";
}

TEST_F(TutorshipsWindowTest, NothingToListOpensNoWindow) {
  const FreeTutorSchool s = NewFreeTutorSchool(false);
  // Both teachers stop being tutors and G1 stops waiting for one. The lesson of T1 with G1 stays
  // in the units, which shows that having classes is not enough to be listed.
  model::SetTeacherTutorGroup(model::TeacherRecord(s.t1), model::kNotATutor);
  model::SetTeacherTutorGroup(model::TeacherRecord(s.t2), model::kNotATutor);
  model::GroupRecord(s.g1)[145] = 0;
  Open();
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"No hay profesores tutores o grupos que tengan tutores"});
  // The build fails before a window exists to release the grid, so it has to leave the cells empty
  // itself.
  EXPECT_TRUE(tut::TutorshipGrid().cells.empty()) << "nothing left allocated";
}

// "Asignar tutorías...": the question about the best groups, the save-as of
// the timetable offered (cancelled here) and T1 given to G1.
TEST_F(TutorshipsWindowTest, AssigningTutorsOpensTheWindowWithTheAssignment) {
  const FreeTutorSchool s = NewFreeTutorSchool(false);
  // Both prompts come up while the command runs, so their answers are queued before Open.
  // Cancelling the save does not stop the assignment or the window.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  Open(tut::kAssignTutorshipsCommand);
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_EQ(Cell(s.t1, s.g1), tut::kCellTutorAlone);
  // T1 takes G1, the one pair with a class that reaches the minimum, and T2 keeps G2.
  EXPECT_EQ(tut::TutorshipGrid().assignments, 2);
  EXPECT_EQ(model::TutorLinkOf(s.t1, model::kTeachers), model::kTutorWithoutGroup + 3840) << "not in the data yet";
}

class TutorshipsGridPrintTest : public TutorshipsWindowTest {
 protected:
  // The test printer records what is printed as pages of drawing records. With toPdf off the print
  // goes to that printer, and its pages can then be inspected.
  void SetUp() override {
    TutorshipsWindowTest::SetUp();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_tutorias.pdf");
    services::PrintEngine().toPdf = false;
  }
  // In the reverse order of the set-up: the print service lets go of the printer before the test
  // printer is removed, and the shell goes last.
  void TearDown() override {
    services::ReleasePrinter();
    platform::driver::RemoveTestPrinter();
    TutorshipsWindowTest::TearDown();
  }
  // Compares the whole text, which suits the one-letter column headers: a letter inside a longer
  // text does not count.
  static bool Has(const DrawingRecord& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text == text; });
  }
  // Compares just the beginning, because a row header may carry more than the short name. rfind
  // with position 0 looks for a match at the start and nowhere else.
  static bool HasRow(const DrawingRecord& page, const std::string& label) {
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text.rfind(label, 0) == 0; });
  }
};

// Forty free tutors T01..T40 by thirty groups waiting for one, named by the
// letters A..Z and a..d so that each column header shows its group.
TEST_F(TutorshipsGridPrintTest, PagesGoAcrossTheColumnBandsOfEachBandOfRows) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddSubject("MAT", {1});
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  // One group per letter gives 26 + 4 = 30 columns. The mark lists them without classes, and since
  // they differ by a single character each header can be told apart.
  for (const char c : letters) model::SetGroupHasTutor(model::GroupRecord(fixtures::AddGroup(std::string(1, c))));
  fixtures::AddElement(model::kTeachers, "", "");
  for (int i = 1; i <= 40; ++i) {
    // The zero pads the names to the same length. Without it the prefix search for T1 would also
    // match T10 to T19.
    const int t = fixtures::AddElement(model::kTeachers, (i < 10 ? "T0" : "T") + std::to_string(i), "Profesor");
    model::SetTeacherTutorGroup(model::TeacherRecord(t), model::kTutorWithoutGroup);
  }
  // Gives the window units to build from while adding hours to no teacher, so the cells stay empty
  // and cannot be mistaken for headers.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {EntryWords{0, 0, 0, {0}}})});  // a class without teacher
  SetMinimumTutorshipClasses(1);  // no cell can be an "X"
  Open();
  ASSERT_NE(Work(), platform::kNoWindow);
  // The blank teacher 0 is not listed, hence 40 rows and not 41.
  ASSERT_EQ(reports::CurrentReportGrid().RowCount(), 40);
  ASSERT_EQ(reports::CurrentReportGrid().ColumnCount(), 30);
  // The answers are taken in this order: first the printer, then the font size for the print.
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false), platform::driver::AnswerPrintFont(8)});
  ASSERT_NE(services::SetUpPrinter(platform::kNoWindow, 9, 1), 0);
  services::PrintEngine().title = "Tutorías";
  // Pages are counted from here, so that the checks cover those of this print alone.
  const std::size_t before = platform::driver::PrintedPages().size();
  // The page takes 30 rows and 12 columns. Forty rows make two bands of 30 and 10, thirty columns
  // make three of 12, 12 and 6, and together that is 2 * 3 = 6 pages.
  tut::PrintGridWindow(main_, {30, 12});
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_EQ(pages.size() - before, 6u);
  for (std::size_t p = 0; p < 6; ++p) {
    const DrawingRecord& page = pages[before + p];
    // The column bands advance first: pages 1 to 3 show T01 to T30, and pages 4 to 6 show T31 to
    // T40. The page with p = 3 is therefore in the second band of rows and again in column band 0.
    const bool firstRows = p < 3;
    const std::size_t band = p % 3;
    // The title appears on the first column band of each band of rows, that is on pages 1 and 4,
    // and not on the pages that continue to the right.
    EXPECT_EQ(Has(page, "Tutorías"), band == 0) << "page " << p + 1;
    EXPECT_EQ(HasRow(page, "T01"), firstRows) << "page " << p + 1;
    // T30 and T31 are the rows on either side of the break, so a band one row too long or too
    // short fails here.
    EXPECT_EQ(HasRow(page, "T30"), firstRows) << "page " << p + 1;
    EXPECT_EQ(HasRow(page, "T31"), !firstRows) << "page " << p + 1;
    EXPECT_EQ(HasRow(page, "T40"), !firstRows) << "page " << p + 1;
    for (std::size_t c = 0; c < letters.size(); ++c) {
      // The division gives the band of a column: L has index 11 and belongs to band 0, M has 12
      // and begins band 1, Y has 24 and begins band 2. Each letter must be on the pages of its
      // band and missing from the others.
      EXPECT_EQ(Has(page, std::string(1, letters[c])), c / 12 == band) << "page " << p + 1 << " column " << c + 1;
    }
  }
}

}  // namespace
}  // namespace apptest

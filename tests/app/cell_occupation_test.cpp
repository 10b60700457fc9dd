// "Ocupación por casillas..." from the main menu on a small week: the lines
// of each cell by category, the free teachers, the lines shown, the two
// modes, the meeting teachers maximum, the units list and the print.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "files/other_timetable.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;

// The meeting mark is one bit of this byte in a subject's record. It is set with |= below so that
// the other bits of the byte stay as they were.
constexpr int kMeetingFlagByte = 145;
constexpr std::uint8_t kMeetingFlag = 0x04;
// Commands of the report's own window, sent to it by Command; the report itself is opened from the
// main menu with another id.
constexpr int kAveragesCommand = 1500;
constexpr int kMaximumCommand = 1501;
constexpr int kLinesCommand = 1502;

// Five days of six periods: MAT and the meeting subjects REU and GUA,
// groups 1A and 1B, the multiple group M, teachers T1 to T6. On Monday 1:
// REU of T1 with 1A (a class), the meeting of T2 and T3 with M, GUA of T4
// with M (a guard); on Monday 2, which may not be simultaneous with Monday
// 1, MAT of T5 with 1B; T6 has nothing.
struct OccupationWeek {
  int mat, reu, gua;
  int groupA, groupB, multiple;
  // Counted from 0 while the names count from 1, so T1 is teachers[0]; the helpers T and Teacher
  // subtract the one.
  std::vector<int> teachers;  // T1 .. T6
};

OccupationWeek NewOccupationWeek() {
  fixtures::NewSchool(5, 6, 7);
  OccupationWeek w{};
  w.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  w.reu = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  w.gua = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
  for (int s : {w.reu, w.gua}) model::SubjectRecord(s)[kMeetingFlagByte] |= kMeetingFlag;
  w.groupA = fixtures::AddGroup("1A");
  w.groupB = fixtures::AddGroup("1B");
  w.multiple = fixtures::AddGroup("M");
  fixtures::MakeMultipleGroup(w.multiple, 2);
  for (int t = 1; t <= 6; ++t) w.teachers.push_back(fixtures::AddElement(model::kTeachers, "T" + std::to_string(t), "Profesor " + std::to_string(t)));
  // Without this entry T5, who teaches on Monday 2, would count as free on Monday 1 and the free
  // teachers there would be two instead of one.
  model::SetNonSimultaneousEntry(0, 16, 1);
  const auto T = [&w](int n) { return w.teachers[static_cast<std::size_t>(n - 1)]; };
  // The units are numbered from 1 in this order, so the meeting of T2 and T3 is unit 2, the number
  // the units list is expected to hold. The three units of Monday 1 all have a subject marked as a
  // meeting; the real group 1A makes the first a class all the same.
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, w.reu, T(1), {w.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 0), {{0, w.reu, T(2), {w.multiple}}, {0, w.reu, T(3), {w.multiple}}}),
                      UnitSpec(model::MakePlacement(0, 0), {{0, w.gua, T(4), {w.multiple}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{0, w.mat, T(5), {w.groupB}}})});
  return w;
}

// Each test starts from the small week with no report window. Open brings the window up from the
// main menu; after that Command sends it commands, ClickLine clicks in its pane, and Cell and
// Listed read the figures and the lists that result.
class CellOccupationTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    files::ResetTimetableFile();  // what earlier tests left in the file-carried state is not written
    // The week is built after the reset so that it is the state the tests see. The scripts and
    // records are cleared last, leaving out whatever the start-up showed, so Boxes() returns just
    // the messages of the test itself.
    w_ = NewOccupationWeek();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    // The window is closed before the unscripted dialogs are checked, so one that appears while
    // closing is reported too.
    if (Work() != platform::kNoWindow) platform::SendMsg(Work(), platform::CloseMessage());
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  void Open() {
    // The week was put in the model directly, without the main window taking part, so the menu is
    // brought up to date before its item is chosen. The ASSERT lines leave Open alone, not the
    // test that called it.
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kCellOccupationCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  static void Command(int id) {
    platform::SendMsg(Work(), platform::CommandMessage(id));
    platform::DispatchPending();
  }
  static const reports::OccupationRow& Cell(int day, int period) {
    // Cells are numbered day by day: with six periods, Monday 2 is cell 1 and Tuesday 1 is cell 6.
    return reports::CellOccupation().figures.Cell(day * model::PeriodsPerDay() + period);
  }
  // A click on a line of the cell of Monday's first period.
  static void ClickLine(int line) {
    const reports::ReportGrid& g = reports::CurrentReportGrid();
    const int lh = reports::OccupationLineHeight();
    // The point is the middle of the line's height, 4 pixels inside the first column. The
    // category's number serves as the line's position, which holds while all the lines are shown.
    platform::driver::Click(reports::CellOccupation().pane, {g.leftMargin + 4, g.topMargin + line * lh + lh / 2});
  }
  static std::vector<int> Listed(int id) {
    const platform::WindowHandle list = platform::ChildById(Work(), id);
    std::vector<int> items;
    // Reads the number stored with each item, not its text. In the element list that is a position
    // in the kind's order, in the units list a unit number.
    for (int i = 0; i < platform::ListCount(list); ++i) items.push_back(static_cast<int>(platform::ListItemData(list, i)));
    return items;
  }
  int Teacher(int n) const { return w_.teachers[static_cast<std::size_t>(n - 1)]; }
  static std::vector<int> Positions(int kind, std::vector<int> elements) {
    // The tests name teachers by element number, while the list holds order positions, so the
    // expected values are converted before comparing.
    for (int& e : elements) e = model::OrderPositionOf(kind, e);
    return elements;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  OccupationWeek w_;
};

TEST_F(CellOccupationTest, EntriesCountByCategoryAndNonSimultaneousClassesAreNotFree) {
  Open();
  EXPECT_EQ(platform::WindowTitle(Work()), "Ocupaciones por casillas");
  const reports::OccupationRow& monday1 = Cell(0, 0);
  EXPECT_EQ(monday1[reports::kClassLine], 1) << "a real group with a meeting subject is a class";
  EXPECT_EQ(monday1[reports::kMeetingLine], 2) << "a meeting with only a multiple group";
  EXPECT_EQ(monday1[reports::kGuardLine], 1) << "only a multiple group, no meeting";
  EXPECT_EQ(monday1[reports::kOtherLine], 0);
  // Of the six teachers, T1 to T4 are busy in this period and T5 is ruled out by the class on
  // Monday 2, which leaves T6.
  EXPECT_EQ(monday1[reports::kFreeLine], 1) << "T5 teaches in a period not simultaneous with it";
  ClickLine(reports::kFreeLine);
  EXPECT_EQ(Listed(reports::kOccupationElementList), Positions(model::kTeachers, {Teacher(6)}));
  EXPECT_TRUE(Listed(reports::kOccupationUnitList).empty());
  ClickLine(reports::kMeetingLine);
  EXPECT_EQ(Listed(reports::kOccupationElementList), Positions(model::kTeachers, {Teacher(2), Teacher(3)}));
  // T2 and T3 have separate entries but share one unit, so two teachers are listed against a
  // single unit.
  EXPECT_EQ(Listed(reports::kOccupationUnitList), std::vector<int>{2});
  // The totals count teachers over the week: the two classes are T1 on Monday 1 and T5 on Monday
  // 2, and the two in meetings are T2 and T3.
  EXPECT_EQ(reports::FormatOccupationTotals(reports::CellOccupation().figures),
            "Totales: Clase: 2 - Guard: 1 - Reun.: 2 - Otras: 0");
}

TEST_F(CellOccupationTest, NoLineChosenShowsEveryLineAndANoClassPeriodHasNoHighlight) {
  // A '-' in this label marks the second period as one without classes. It is set before the
  // window opens, so the figures are worked out with it in place.
  model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
  Open();
  platform::driver::OnDialog("OcupaEleVer", [](DialogDriver& d) {
    // Six boxes, one per line. Those already checked are clicked off, so the dialog is accepted
    // with no line chosen.
    for (int box = 100; box <= 105; ++box) {
      if (d.Checked(box)) d.Click(box);
    }
    d.Click(1);
  });
  Command(kLinesCommand);
  EXPECT_EQ(reports::ShownOccupationLines(), reports::kAllOccupationLines);
  platform::driver::RecordingCanvas recording(1600, 1200);
  reports::DrawOccupationPane(recording.canvas(), {0, 0, 1600, 1200});
  const auto drawn = [&recording](const std::string& label) {
    return std::count_if(recording.Texts().begin(), recording.Texts().end(), [&](const auto& t) { return t.text == label; });
  };
  // How many cells are drawn depends on the size of the canvas, so the labels are compared with
  // one another and not with a fixed number. The check for more than zero keeps the comparison
  // from passing on an empty drawing.
  const auto cells = drawn("Clase: ");
  EXPECT_GT(cells, 0);
  for (const char* label : {"Guard: ", "Reun.: ", "Otras: ", "Libre: ", "Grup.: "}) EXPECT_EQ(drawn(label), cells) << label;
  for (int line = 0; line < reports::kOccupationLines; ++line) {
    // T5's class still gives cell 1 a class figure of 1, equal to the largest of the morning, so
    // it is the '-' that keeps the highlight away.
    EXPECT_FALSE(reports::IsOccupationFigureHighlighted(1, line)) << "Monday 2 holds no classes";
  }
  EXPECT_TRUE(reports::IsOccupationFigureHighlighted(0, reports::kClassLine));
  // One shift: every class cell counts in the morning's extremes.
  const reports::OccupationFigures& f = reports::CellOccupation().figures;
  EXPECT_EQ(f.Largest(0)[reports::kClassLine], 1);
  EXPECT_EQ(f.Largest(1)[reports::kClassLine], 0);
  // No cell belongs to the second shift, so its extremes keep their starting values: 0 for the
  // largest and 0x7FFF, that is 32767, for the smallest.
  EXPECT_EQ(f.Smallest(1)[reports::kClassLine], 0x7FFF);
}

// A key that moves the cursor leaves the drawing to the pane's own paint;
// Tab and Shift+Tab, as the window gets them, move the keyboard between the
// window and its element list.
TEST_F(CellOccupationTest, TheCursorIsPaintedByThePanesPaintAndTabMovesTheFocus) {
  Open();
  const platform::WindowHandle pane = reports::CellOccupation().pane;
  // The pane is painted first so that nothing is waiting to be drawn; an area found after the key
  // can then only come from the cursor's move.
  platform::RepaintNow(pane);
  ASSERT_EQ(platform::UpdateArea(pane).Width(), 0);
  platform::Message key;
  key.id = platform::Msg::KeyDown;
  key.window = Work();
  key.key = platform::key::kRight;
  platform::SendMsg(Work(), key);
  EXPECT_GT(platform::UpdateArea(pane).Width(), 0) << "the moved cursor waits for the pane's paint";
  EXPECT_EQ(reports::CurrentReportGrid().cursorColumn, 1);
  platform::RepaintNow(pane);
  platform::GiveFocus(Work());
  key.key = platform::key::kTab;
  platform::SendMsg(Work(), key);
  EXPECT_EQ(platform::FocusedWindow(), platform::ChildById(Work(), reports::kOccupationElementList));
  // The message is used again with Tab still in it, so adding Shift is enough to send the focus
  // back.
  key.modifiers = platform::mod::kShift;
  platform::SendMsg(Work(), key);
  EXPECT_EQ(platform::FocusedWindow(), Work());
}

TEST_F(CellOccupationTest, TheModeSwitchChangesTheTitleAndTheFigures) {
  Open();
  Command(kAveragesCommand);
  EXPECT_EQ(platform::WindowTitle(Work()), "Medias calculadas");
  EXPECT_EQ(Cell(0, 0)[reports::kFreeLine], 0) << "the averages count no free teachers";
  // The same command switches back, and the free teachers return to 1 because the figures are
  // worked out again for the mode.
  Command(kAveragesCommand);
  EXPECT_EQ(platform::WindowTitle(Work()), "Ocupaciones por casillas");
  EXPECT_EQ(Cell(0, 0)[reports::kFreeLine], 1);
}

TEST_F(CellOccupationTest, TheMeetingTeachersMaximumIsStoredAndAskedBelowTheLargestMeeting) {
  Open();
  platform::driver::OnDialog("PideMaximoReunion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(97), "Máximo número de profesores en reunión no fija: 2");
    EXPECT_EQ(d.Text(99), "Profesores no ficticios: 6");
    // A maximum of 0 is less than the 2 teachers of the largest meeting, yet it is accepted
    // without a question. The command also moves the window from the occupations to the averages.
    d.SetText(31, "0");
    d.Click(1);
  });
  Command(kMaximumCommand);
  EXPECT_EQ(platform::WindowTitle(Work()), "Medias calculadas") << "the maximum is set on the averages";
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(model::Model().header[model::kEngineOptionsOffset], 0);

  // One answer is enough: 1 is below 2 and brings up the question, where the No leaves the dialog
  // open for another value, while 3 covers the largest meeting and is stored without asking.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  platform::driver::OnDialog("PideMaximoReunion", [](DialogDriver& d) {
    d.SetText(31, "1");
    d.Click(1);
    EXPECT_TRUE(d.IsOpen()) << "a No keeps the dialog open";
    d.SetText(31, "3");
    d.Click(1);
  });
  Command(kMaximumCommand);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"El número de profesores en alguna reunión no fija es mayor que el introducido ¿Continuar?"});
  EXPECT_EQ(model::Model().header[model::kEngineOptionsOffset], 3);
  const fs::path saved = fs::temp_directory_path() / ("vako_ocupacion_" + std::to_string(::getpid()) + ".tod");
  ASSERT_TRUE(fixtures::WriteSchoolFile(saved.string()));
  const std::optional<files::OtherTimetable> read = files::ReadOtherTimetableFile(saved.string());
  // Removed before the result is checked, because the ASSERT that follows would leave the file
  // behind if the reading had failed.
  fs::remove(saved);
  ASSERT_TRUE(read.has_value()) << (Boxes().empty() ? "" : Boxes().back());
  EXPECT_EQ(read->ModelHeader()[model::kEngineOptionsOffset], 3) << "kept in the timetable file";
}

// The meeting's row: "»" where its fields pass the row; the bar shifts them
// and takes the fix letter and number away.
TEST_F(CellOccupationTest, TheUnitsListShiftsItsFieldsAndMarksWhatDoesNotFit) {
  Open();
  ClickLine(reports::kMeetingLine);
  const platform::WindowHandle units = platform::ChildById(Work(), reports::kOccupationUnitList);
  // Draws the row for unit 2 straight onto a recording canvas, so the width can be chosen freely
  // without resizing the window. The texts are copied out because the recording ends with the
  // call.
  const auto drawn = [units](int width) {
    platform::driver::RecordingCanvas recording(width, 40);
    platform::DrawItemInfo item;
    item.canvas = &recording.canvas();
    item.control = units;
    item.controlId = reports::kOccupationUnitList;
    item.item = 0;
    item.itemData = 2;
    item.rect = {0, 0, width, 20};
    reports::DrawOccupationListItem(item);
    return std::vector<platform::driver::DrawnText>(recording.Texts().begin(), recording.Texts().end());
  };
  const auto row = [&drawn](int width) {
    std::vector<std::string> texts;
    for (const auto& t : drawn(width)) texts.push_back(t.text);
    return texts;
  };
  const std::vector<std::string> narrow = row(20 * reports::OccupationCharWidth());
  ASSERT_FALSE(narrow.empty());
  EXPECT_EQ(narrow.front(), " 2") << "the fix letter (none) and the number lead";
  EXPECT_EQ(narrow.back(), "»");
  const std::vector<std::string> wide = row(60 * reports::OccupationCharWidth());
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "»"), 0);
  ASSERT_GE(wide.size(), 3u);
  EXPECT_EQ(wide[1], "1") << "the placement first: the day";
  EXPECT_EQ(wide[2], "1") << "then the period";
  const auto placed = drawn(60 * reports::OccupationCharWidth());
  // The day and the period stand one and a half characters apart, closer than two separate fields
  // would.
  EXPECT_EQ(placed[2].rect.left - placed[1].rect.left, 3 * reports::OccupationCharWidth() / 2);
  // The bar reaches as many fields as the listed unit's entry list has
  // words: head, two entries of room, subject, teacher, a group and their
  // end words, the list's end word.
  int low = 0;
  int high = 0;
  platform::ScrollControlRange(platform::ChildById(Work(), reports::kOccupationFieldBar), low, high);
  // One word for the head, 2 * 5 for the entries and one for the end of the list make 12.
  EXPECT_EQ(high, 12);
  platform::SetScrollControlPosition(platform::ChildById(Work(), reports::kOccupationFieldBar), 2);
  const std::vector<std::string> shifted = row(60 * reports::OccupationCharWidth());
  // The teacher of the first entry now leads the row, filled with blanks to five characters; the
  // unit number and the placement have moved out with the fields before it.
  EXPECT_EQ(shifted.front(), "T2   ") << "from the third field, without the number";
}

class CellOccupationPrintTest : public CellOccupationTest {
 protected:
  void SetUp() override {
    CellOccupationTest::SetUp();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_ocupacion.pdf");
    // The output has to go to the test printer, whose recorded pages the test reads. The printer
    // is installed after the shell has started and removed before the shell is taken down.
    services::PrintEngine().toPdf = false;
  }
  void TearDown() override {
    platform::driver::RemoveTestPrinter();
    CellOccupationTest::TearDown();
  }
};

// Five days need 75 characters; at each size that holds them (11 points is
// the size the set-up proposes for this page) the grid's
// right edge stays on the page.
TEST_F(CellOccupationPrintTest, TheGridStaysWithinThePage) {
  Open();
  for (const int points : {8, 10, 11}) {
    // The dialog and the chooser answers are set up again for each size, as every pass prints
    // anew.
    platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(points)});
    // Printed pages add up over the passes, so the count before the command is also the index of
    // the page it prints.
    const std::size_t before = platform::driver::PrintedPages().size();
    Command(1000);
    ASSERT_EQ(platform::driver::PrintedPages().size(), before + 1) << points;
    const platform::driver::DrawingRecord& page = platform::driver::PrintedPages()[before];
    int right = 0;
    // Both ends of each line are looked at, since a line may have been drawn from right to left.
    for (const auto& line : page.lines) right = std::max({right, line.from.x, line.to.x});
    EXPECT_LE(right, services::PrintEngine().pageWidth) << points;
    // Thirteen characters for each of the five days and ten more beside them give the 75.
    EXPECT_EQ(services::PrintEngine().requiredCharsPerLine, 5 * 13 + 10);
    const auto texts = page.texts;
    // On paper the label and its figure are one text, whereas the pane draws the label as a text
    // of its own.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Reun.:  2"; })) << points;
  }
}

}  // namespace

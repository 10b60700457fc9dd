// The painting of the timetable view, read back from a canvas that records
// each text with its rectangle: what a cell, a free view and the lists after
// the table show under the view's options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "print/subject_weighted_hours.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "ui/colour_schemes.h"
#include "print/view_options.h"
#include "views/cell_colours.h"
#include "views/view_paint.h"
#include "views/view_state.h"

using namespace fixtures;
using platform::driver::DrawnText;
using platform::driver::RecordingCanvas;

namespace {

// A week of five days and six periods: subjects MAT and LENGUAJE, groups 1A
// and 1B, room A1 and teachers ANA and LUI (after the room and the teacher
// 0 of a new school, which stand for none). ANA teaches MAT to 1A in room A1 on Monday at period 0,
// LUI teaches LENGUAJE to 1A and 1B on Tuesday at period 1.
struct ViewSchool {
  int math, language, groupA, groupB, room, ana, luis;
};

ViewSchool BuildViewSchool() {
  NewSchool(5, 6, 7);
  ViewSchool s{};
  s.math = AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.language = AddElement(model::kSubjects, "LENGUAJE", "Lengua castellana");
  s.groupA = AddElement(model::kGroups, "1A", "Primero A");
  s.groupB = AddElement(model::kGroups, "1B", "Primero B");
  s.room = AddElement(model::kRooms, "A1", "Aula 1");
  s.ana = AddElement(model::kTeachers, "ANA", "Ana");
  s.luis = AddElement(model::kTeachers, "LUI", "Luis");
  SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.room, s.math, s.ana, {s.groupA}}}),
            UnitSpec(model::MakePlacement(1, 1), {{0, s.language, s.luis, {s.groupA, s.groupB}}})});
  return s;
}

class ViewPaint : public KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    preferences_ = services::ShellState().preferences;
    school_ = BuildViewSchool();
    for (int i = 0; i < print::kWidthCount; ++i) print::SetViewWidth(i, print::kDefaultWidths[i]);
    for (int byte = print::kPrefCompatibleBlank; byte <= print::kPrefColourMode; ++byte) services::pref::SetByte(byte, 0);
    services::pref::SetByte(print::kPrefCompatibleBlank, 1);
    services::pref::SetByte(print::kPrefColourMode, 4);  // no cell colours
  }
  void TearDown() override {
    views::View() = views::TimetableViewState{};
    model::Output() = model::OutputOptions{};
    services::ShellState().preferences = preferences_;
    KeptModelTest::TearDown();
  }

  // Paints the view of the element on a recording canvas.
  std::vector<DrawnText> Paint(int viewKind, int element) {
    RecordingCanvas recording(2000, 2000);
    Paint(viewKind, element, recording);
    return recording.Texts();
  }
  void Paint(int viewKind, int element, RecordingCanvas& recording) {
    views::TimetableViewState& v = views::View();
    v.viewKind = viewKind;
    v.element = element;
    v.charWidth = 8;
    v.lineHeight = 16;
    v.leftMargin = 24;
    v.topMargin = 16;
    v.lineFlags.fill(views::kLineChosen | views::kLineShown);
    v.daysShown = model::DayCount();
    v.periodsShown = model::PeriodsPerDay();
    v.tableChars = (print::ViewWidth(print::kWidthCell) + 1) * v.daysShown + 15;
    v.rightEdge = v.tableChars * v.charWidth;
    v.chosen.assign(8, 2);
    Loaded loaded(true, 2);
    EXPECT_EQ(loaded.result, 0);
    model::NumberUnitClusters();
    views::PaintTimetableView(recording.canvas());
  }

  static std::vector<std::string> TextsOf(const std::vector<DrawnText>& drawn) {
    std::vector<std::string> texts;
    for (const DrawnText& t : drawn) texts.push_back(t.text);
    return texts;
  }

  static const DrawnText* Find(const std::vector<DrawnText>& drawn, const std::string& text) {
    for (const DrawnText& t : drawn) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }
  // The first text that starts with the piece (cell texts keep their blanks).
  static const DrawnText* FindStart(const std::vector<DrawnText>& drawn, const std::string& piece) {
    for (const DrawnText& t : drawn) {
      if (t.text.rfind(piece, 0) == 0) return &t;
    }
    return nullptr;
  }

  // The x of a cell's first character in the day column d.
  static int CellX(int day) {
    const views::TimetableViewState& v = views::View();
    return v.leftMargin + (9 + day * (print::ViewWidth(print::kWidthCell) + 1)) * v.charWidth;
  }

  ViewSchool school_{};
  decltype(services::ShellStateData::preferences) preferences_{};
};

TEST_F(ViewPaint, ALevelSixtyThreeElementShowsOnlyTheMessage) {
  model::SetLevel(model::GroupRecord(school_.groupB), model::kFictitiousLevel);
  const std::vector<DrawnText> drawn = Paint(model::kGroups, school_.groupB);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text.rfind("El elemento seleccionado tiene nivel 63.", 0), 0u) << drawn[0].text;
  // With the groups' level-63 output on, the timetable shows.
  model::Output().level63Kinds = 1 << (model::kGroups + 1);
  EXPECT_GT(Paint(model::kGroups, school_.groupB).size(), 1u);
}

// The table styles with an outer frame: double frame and grid (4t outside
// the cells) and one box per cell (3t outside), t an eighth of a character.
TEST_F(ViewPaint, TheFramedStylesDrawTheOuterFrameAroundTheTable) {
  const int tableX = 24 + 8 * 8;  // the left margin and eight characters
  for (const auto& [style, outside] : {std::pair{0, 4}, std::pair{2, 3}}) {
    model::SetParameterWord(2 * 13, style);
    RecordingCanvas recording(2000, 2000);
    Paint(model::kGroups, school_.groupA, recording);
    int sides = 0;
    for (const platform::driver::DrawnLine& l : recording.Lines()) {
      if (l.from.x == tableX - outside && l.to.x == tableX - outside) ++sides;
    }
    EXPECT_GT(sides, 0) << "style " << style;
  }
  model::SetParameterWord(2 * 13, 0);
}

TEST_F(ViewPaint, TeachersWrittenAsNumbersInCellsAndFootnotes) {
  services::pref::SetByte(print::kPrefTeacherNumbers, 1);
  const std::vector<DrawnText> drawn = Paint(model::kGroups, school_.groupA);
  const std::string ana = "(" + std::to_string(model::OrderPositionOf(model::kTeachers, school_.ana) + 1) + ")";
  const std::vector<std::string> texts = TextsOf(drawn);
  // In Monday's cell after the subject, and in the teachers' footnotes with
  // the name beside it.
  const int shown = static_cast<int>(std::count(texts.begin(), texts.end(), ana));
  EXPECT_EQ(shown, 2) << ::testing::PrintToString(texts);
  EXPECT_NE(Find(drawn, "Profesores: "), nullptr);
  EXPECT_NE(Find(drawn, "Ana"), nullptr);
  const DrawnText* cell = FindStart(drawn, "Matem");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rect.left, CellX(0));
}

TEST_F(ViewPaint, ATextWiderThanTheCellStartsANewLine) {
  print::SetViewWidth(print::kWidthCell, 5);
  print::SetViewWidth(print::kWidthSubjects, 14);
  const std::vector<DrawnText> drawn = Paint(model::kTeachers, school_.luis);
  const DrawnText* subject = FindStart(drawn, "Lengua");
  const DrawnText* group = FindStart(drawn, "1A");
  ASSERT_NE(subject, nullptr);
  ASSERT_NE(group, nullptr);
  const views::TimetableViewState& v = views::View();
  EXPECT_EQ(subject->rect.left, CellX(1));
  // The entry's first line stays empty: the subject went to the next one,
  // and the group after it to the line below.
  EXPECT_EQ(group->rect.left, CellX(1));
  EXPECT_EQ(group->rect.top - subject->rect.top, v.lineHeight);
  // A kind whose width is 0 is not written at all.
  print::SetViewWidth(print::kWidthGroups, 0);
  EXPECT_EQ(FindStart(Paint(model::kTeachers, school_.luis), "1A"), nullptr);
}

TEST_F(ViewPaint, FreeViewsWriteTheLettersAndTheLegendWhenTheyFit) {
  struct Case {
    int teacherWidth;
    bool legend;
  };
  for (const Case c : {Case{5, true}, Case{13, false}, Case{14, false}}) {
    print::SetViewWidth(print::kWidthTeachers, c.teacherWidth);
    const std::vector<DrawnText> drawn = Paint(views::kFreeViewBase + model::kTeachers, 0);
    EXPECT_EQ(Find(drawn, "Profesores libres") != nullptr, true);
    EXPECT_EQ(Find(drawn, "P: Preferencia") != nullptr, c.legend) << c.teacherWidth;
    EXPECT_EQ(Find(drawn, "K: Limita con complementaria (sólo profesores)") != nullptr, c.legend);
    // The letter after each free teacher only when it lies inside the cell.
    const std::vector<std::string> texts = TextsOf(drawn);
    const bool letters = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
      return t.size() == 1 && std::string("PBCHLK").find(t) != std::string::npos;
    });
    EXPECT_EQ(letters, c.teacherWidth + 1 < print::ViewWidth(print::kWidthCell)) << c.teacherWidth;
  }
}

// Colour table 0 with a colour of its own in every entry, for as long as it
// lives.
struct DistinctViewColours {
  DistinctViewColours() : kept(services::ShellState().colourTables) {
    for (int i = 0; i < ui::kColourTableEntries; ++i) {
      services::WriteU32(&services::ShellState().colourTables[4 * i], 0x00102030u + 0x00010101u * static_cast<unsigned>(i));
    }
    ui::SelectColourTable(0);
  }
  ~DistinctViewColours() { services::ShellState().colourTables = kept; }
  decltype(services::ShellStateData::colourTables) kept;
};

// The colour filled into the cell of the day and period (every period shown,
// days across): the fills go row by row, one per cell.
platform::ColourRef CellFill(const RecordingCanvas& recording, int day, int period) {
  const views::TimetableViewState& v = views::View();
  const int left = v.leftMargin + (views::kLabelChars + day * (print::ViewWidth(print::kWidthCell) + 1)) * v.charWidth + 1;
  int row = 0;
  for (const platform::driver::DrawnFill& f : recording.Fills()) {
    if (f.rect.left == left && row++ == period) return f.brush.colour;
  }
  ADD_FAILURE() << "no fill at day " << day << " period " << period;
  return 0;
}

TEST_F(ViewPaint, CellsOfSeveralRowsAreColouredByTheirBusyRowsAndKeepTheirMarks) {
  services::pref::SetByte(print::kPrefColourMode, 0);  // coloured by content
  const DistinctViewColours colours;
  // A1 and A2 are equivalent rooms, shown as one: two unrelated classes in
  // A1, in two cells, make both cells "one room busy", one colour.
  const int second = AddElement(model::kRooms, "A2", "Aula 2");
  model::RoomRecord(school_.room)[146] = static_cast<std::uint8_t>(second);
  model::RoomRecord(second)[146] = static_cast<std::uint8_t>(school_.room);
  SetUnits({UnitSpec(model::MakePlacement(0, 0), {{school_.room, school_.math, school_.ana, {school_.groupA}}}),
            UnitSpec(model::MakePlacement(1, 1), {{school_.room, school_.language, school_.luis, {school_.groupB}}})});
  services::pref::SetByte(print::kPrefEquivalentRooms, 1);
  {
    RecordingCanvas recording(2000, 2000);
    Paint(model::kRooms, school_.room, recording);
    EXPECT_EQ(CellFill(recording, 0, 0), CellFill(recording, 1, 1));
    EXPECT_NE(CellFill(recording, 0, 0), CellFill(recording, 2, 2));
    // The cell's texts are black on its colour.
    const std::vector<platform::driver::DrawnText> subject = recording.Containing("Matem");
    ASSERT_FALSE(subject.empty());
    EXPECT_EQ(subject[0].backColour, CellFill(recording, 0, 0));
    EXPECT_EQ(subject[0].textColour, 0u);
  }
  // A multiple group's cell without classes keeps the colour of a period
  // without classes, not that of a free cell.
  services::pref::SetByte(print::kPrefEquivalentRooms, 0);
  MakeMultipleGroup(school_.groupB, 2);
  model::SetCellTableEntry(4, 5, -1);
  RecordingCanvas recording(2000, 2000);
  Paint(model::kGroups, school_.groupB, recording);
  EXPECT_EQ(CellFill(recording, 4, 5), views::TableColour(2));
  EXPECT_EQ(CellFill(recording, 3, 5), views::TableColour(views::kFreeColour));
}

TEST_F(ViewPaint, TheTableShowsThePeriodsWithClassesAndTheBlankOnes) {
  services::pref::SetByte(print::kPrefCompatibleBlank, 0);
  services::pref::SetByte(print::kPrefIncompatibleBlank, 0);
  Paint(model::kTeachers, school_.ana);
  EXPECT_EQ(views::View().periodsShown, 1);  // only period 0 holds a class of Ana
  services::pref::SetByte(print::kPrefCompatibleBlank, 1);
  Paint(model::kTeachers, school_.ana);
  EXPECT_EQ(views::View().periodsShown, model::PeriodsPerDay());
}

TEST_F(ViewPaint, TheHeaderListsPostsAndTutorsOnLinesOfTheirOwn) {
  model::SetTutorGroup(school_.luis, school_.groupA);
  model::TeacherRecord(school_.ana)[model::kTeacherCoTutorOffset] = static_cast<std::uint8_t>(school_.groupA + 1);
  const auto lineOf = [](const std::vector<DrawnText>& drawn, const std::string& text) {
    const DrawnText* t = Find(drawn, text);
    return t == nullptr ? -1 : (t->rect.top - views::View().topMargin) / views::View().lineHeight;
  };

  // A group: the principal tutor first, then the co-tutor, one per line,
  // and a blank line before the column labels.
  std::vector<DrawnText> drawn = Paint(model::kGroups, school_.groupA);
  const int tutorLine = lineOf(drawn, "Tutor: ");
  ASSERT_GT(tutorLine, 0) << ::testing::PrintToString(TextsOf(drawn));
  EXPECT_EQ(lineOf(drawn, "Luis"), tutorLine + 1);
  EXPECT_EQ(lineOf(drawn, "Ana"), tutorLine + 2);
  EXPECT_EQ(lineOf(drawn, "Lunes"), tutorLine + 4);
  // A group without tutors has no tutor line.
  EXPECT_EQ(lineOf(Paint(model::kGroups, school_.groupB), "Tutor: "), -1);

  // A teacher: its co-tutor group; with the posts option, its two posts on
  // two lines and no blank line after the kinds line.
  services::pref::SetByte(print::kPrefWholeUnits, print::kTeacherPosts);
  model::SetTeacherSecondPost(school_.ana, 1);
  drawn = Paint(model::kTeachers, school_.ana);
  const DrawnText* post = FindStart(drawn, "Cargo: ");
  ASSERT_NE(post, nullptr) << ::testing::PrintToString(TextsOf(drawn));
  EXPECT_EQ(lineOf(drawn, post->text), 1);
  const int tutor = lineOf(drawn, "Tutor: ");
  EXPECT_EQ(tutor, 4);  // title, two posts, kinds; no blank line
  EXPECT_EQ(lineOf(drawn, "Primero A"), tutor + 1);
}

TEST_F(ViewPaint, SubjectTotalsCountTheHoursByTheWeightingInForce) {
  services::pref::SetByte(print::kPrefSubjectTotals, 1);
  model::ElementRecordAt(model::kSubjects, school_.math)[157] = 4;  // value category 1/2
  struct Case {
    const char* what;
    bool weights;
    int fullHourPeriod;  // -1: none, so the period flag is off
    const char* total;
  };
  const Case cases[] = {
      {"plain counts", false, -1, "T: 1"},
      {"subject weights", true, 0, "T: 0.50"},
      {"class in a whole-hour period", false, 0, "T: 1.00"},
      {"class in a half period", false, 3, "T: 0.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::ElementTotalsOptions().byCategory = c.weights;
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::Parameters()[model::kPeriodValuesOffset + p] = 0;
    if (c.fullHourPeriod >= 0) model::Parameters()[model::kPeriodValuesOffset + c.fullHourPeriod] = 0x80;
    model::BuildDayTables();
    const std::vector<DrawnText> drawn = Paint(model::kTeachers, school_.ana);
    EXPECT_NE(Find(drawn, c.total), nullptr) << ::testing::PrintToString(TextsOf(drawn));
  }
  model::ElementTotalsOptions().byCategory = false;
}

TEST_F(ViewPaint, WeightedHoursFollowTheSubjectsFreeCellsInWholeHourPeriods) {
  model::Parameters()[model::kPeriodValuesOffset + 2] = 0x80;
  model::BuildDayTables();
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kSubjects, school_.math));
  EXPECT_EQ(print::SubjectWeightedHours(school_.math, 3), 300);  // free in period 2
  for (int d = 0; d < model::DayCount(); ++d) model::SetGridMark(grid, d, 2, 3);
  EXPECT_EQ(print::SubjectWeightedHours(school_.math, 3), 150);  // free only in half periods
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::SetGridMark(grid, d, p, 3);
  }
  EXPECT_EQ(print::SubjectWeightedHours(school_.math, 3), 0);
}

}  // namespace

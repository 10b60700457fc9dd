// "Aulas pendientes de asignar y disponibles" as the user meets it: the five
// questions answered, the classes still without a real room and the free
// rooms chosen counted per cell, the cells that stand out, the dashes of
// the cells without classes on screen and on paper, and the two grids
// scrolled together.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "services/print_service.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kNeededSelectionList = 200;

// The rows chosen in each question (display positions).
struct Answers {
  std::vector<int> rooms;
  std::vector<int> teachers;
  std::vector<int> groups;
  std::vector<int> subjects;
};

class RoomsNeededTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    second_ = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // The answers go to the selection dialogs in the order they open, whichever
  // of the two layouts each kind uses.
  void Choose(const std::vector<int>& rows) {
    answers_->push_back(rows);
    for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
      OnDialog(name, [answers = answers_](DialogDriver& d) {
        if (answers->empty()) {
          d.Click(2);
          return;
        }
        for (const int row : answers->front()) d.ClickRow(kNeededSelectionList, row, true);
        answers->pop_front();
        d.Click(1);
      });
    }
  }
  void Open(const std::vector<UnitSpec>& units, const Answers& a) {
    fixtures::SetUnits(units);
    app::UpdateMainMenuState();
    OnDialog("ElijaFormaAsign1", [](DialogDriver& d) { d.Click(1); });
    for (const auto* rows : {&a.rooms, &a.teachers, &a.groups, &a.subjects}) Choose(*rows);
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kRoomsNeededCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  static WindowHandle Grid(int id) { return platform::ChildById(Work(), id); }
  static int Row(int kind, int element) { return model::OrderPositionOf(kind, element); }
  static std::vector<platform::driver::DrawnText> Shown(int grid) {
    platform::driver::RecordingCanvas recording(800, 800);
    reports::DrawRoomsNeededGrid(recording.canvas(), grid);
    return recording.Texts();
  }
  static std::vector<std::string> HighlightedTexts(int grid) {
    const platform::ColourRef highlight = platform::SystemColour(platform::SysColour::HighlightText);
    std::vector<std::string> texts;
    for (const auto& t : Shown(grid)) {
      if (t.textColour == highlight) texts.push_back(t.text);
    }
    return texts;
  }
  static int Cell(int day, int period) { return day * model::PeriodsPerDay() + period; }

  Week w_{};
  int second_ = 0;
  std::shared_ptr<std::deque<std::vector<int>>> answers_ = std::make_shared<std::deque<std::vector<int>>>();
};

// Each unit stands in its own period of Monday: what it leaves pending.
TEST_F(RoomsNeededTest, OnlyClassesThatNeedARoomAndHaveNoneArePending) {
  const int meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  model::SubjectRecord(meeting)[145] |= 0x04;
  const int fictitious = fixtures::AddGroup("FIC");
  model::SetLevel(model::ElementRecordAt(model::kGroups, fictitious), model::kFictitiousLevel);
  const int multiple = fixtures::AddGroup("MUL");
  fixtures::MakeMultipleGroup(multiple, 2);
  const std::vector<UnitSpec> units = {
      // Monday 1: two classes without room, one in a real room.
      UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}, {0, w_.mat, w_.lui, {w_.groupB}}, {w_.room, w_.len, w_.pep, {w_.groupB}}}),
      // Monday 2: a split of the one-room group without room counts once.
      UnitSpec(At(0, 1), {{0, w_.mat, w_.ana, {}}, {0, w_.mat, w_.lui, {w_.groupB}}}),
      // Monday 3: the split has a room already: nothing.
      UnitSpec(At(0, 2), {{w_.room, w_.mat, w_.ana, {}}, {0, w_.mat, w_.lui, {w_.groupB}}}),
      // Monday 4: a teacher who needs no room, a meeting, a subject without room.
      UnitSpec(At(0, 3), {{0, w_.mat, w_.pep, {w_.groupB}}, {0, meeting, w_.ana, {w_.groupB}}, {0, w_.len, w_.lui, {w_.groupB}}}),
      // Monday 5: to the end of the unit only a fictitious group and a
      // multiple group of two rows.
      UnitSpec(At(0, 4), {{0, w_.mat, w_.ana, {fictitious}}, {0, w_.mat, w_.lui, {multiple}}}),
      // Monday 6: a class without teacher.
      UnitSpec(At(0, 5), {{0, w_.mat, 0, {w_.groupB}}}),
      // Unplaced and invalid units count nothing.
      UnitSpec(model::kNotPlaced, {{0, w_.mat, w_.ana, {w_.groupA}}}),
      UnitSpec(At(1, 0) | model::kUnitInvalidBit, {{0, w_.mat, w_.ana, {w_.groupA}}}),
  };
  Open(units, {{Row(model::kRooms, w_.room)},
               {Row(model::kTeachers, w_.pep)},
               {Row(model::kGroups, w_.groupB)},
               {Row(model::kSubjects, w_.len)}});
  EXPECT_EQ(platform::WindowTitle(Work()), "Aulas pendientes de asignar y disponibles");
  std::vector<int> pending;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) pending.push_back(reports::PendingClassesAt(Cell(0, p)));
  EXPECT_EQ(pending, (std::vector<int>{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(reports::PendingClassesAt(Cell(1, 0)), 0);
  // Only A1 is considered: free where it holds no class.
  EXPECT_EQ(reports::FreeRoomsAt(Cell(0, 0)), 0);
  EXPECT_EQ(reports::FreeRoomsAt(Cell(0, 1)), 1);
  EXPECT_EQ(reports::FreeRoomsAt(Cell(0, 2)), 0);
  EXPECT_EQ(reports::FreeRoomsAt(Cell(4, 5)), 1);
  // Pending beyond free: Monday 1 (0 < 2); the tightest balance is -2 there.
  EXPECT_EQ(HighlightedTexts(1), (std::vector<std::string>{"2"}));
  EXPECT_EQ(HighlightedTexts(2), (std::vector<std::string>{"0"}));
  EXPECT_EQ(services::ShellState().helpContextId, reports::kRoomsNeededCommand);
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(Work(), close);
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_TRUE(reports::RoomsNeededCounts().empty()) << "the counts go with the window";
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(RoomsNeededTest, WithoutRoomsToConsiderEveryPendingCellAndEveryCellAtTheMinimumStandOut) {
  Open({UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}}), UnitSpec(At(2, 3), {{0, w_.mat, w_.lui, {w_.groupB}}})}, {});
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) EXPECT_EQ(reports::FreeRoomsAt(cell), 0) << cell;
  EXPECT_EQ(HighlightedTexts(1), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(HighlightedTexts(2), (std::vector<std::string>{"0", "0"})) << "both cells at -1";
}

TEST_F(RoomsNeededTest, ACancelledQuestionOpensNothing) {
  fixtures::SetUnits({UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}})});
  app::UpdateMainMenuState();
  OnDialog("ElijaFormaAsign1", [](DialogDriver& d) { d.Click(1); });
  Choose({});  // the rooms; the teachers' question is cancelled
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kRoomsNeededCommand));
  platform::DispatchPending();
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_FALSE(model::IsWorkingTimetableBuilt());
}

// A cell without classes shows "-" in both grids and on the page, and
// takes no part in the minimum.
TEST_F(RoomsNeededTest, NoClassCellsShowADashOnScreenAndOnPaper) {
  model::SetCellTableEntry(1, 2, -1);
  Open({UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}})}, {{Row(model::kRooms, w_.room), Row(model::kRooms, second_)}, {}, {}, {}});
  for (const int grid : {1, 2}) {
    const auto texts = Shown(grid);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "-"; }), 1) << grid;
  }
  EXPECT_EQ(reports::FreeRoomsAt(Cell(1, 2)), 2) << "free rooms count in every cell";
  EXPECT_EQ(HighlightedTexts(2), (std::vector<std::string>{"2"})) << "Monday 1 alone at 2 - 1";

  const std::string pdf = ::testing::TempDir() + "vako_aulas_pendientes.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(10)});
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::SendMsg(Work(), platform::CommandMessage(1000));
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  auto count = [&](const std::string& text) {
    return std::count_if(pages[0].texts.begin(), pages[0].texts.end(), [&](const auto& t) { return t.text == text; });
  };
  EXPECT_EQ(count("-"), 2);
  EXPECT_EQ(count("Aulas pendientes"), 1);
  EXPECT_EQ(count("Aulas disponibles"), 1);
  platform::driver::RemoveTestPrinter();
}

TEST_F(RoomsNeededTest, AShortWindowScrollsBothGridsTogether) {
  fixtures::NewSchool(5, 20, 21);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("1A");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  Open({UnitSpec(At(0, 0), {{0, mat, ana, {group}}})}, {});
  platform::MoveWindowTo(Work(), {0, 0, 700, 200});
  platform::DispatchPending();
  ASSERT_GT(platform::ScrollBarOf(Grid(1), platform::ScrollBarKind::Vertical).maximum, 0);
  platform::Message scroll;
  scroll.id = platform::Msg::VScroll;
  scroll.scrollCode = platform::ScrollCode::LineDown;
  scroll.window = Grid(2);
  platform::SendMsg(Grid(2), scroll);
  EXPECT_EQ(reports::RoomsNeededFirstPeriod(), 1);
  EXPECT_EQ(platform::ScrollBarOf(Grid(1), platform::ScrollBarKind::Vertical).position, 1);
  platform::Message key;
  key.id = platform::Msg::KeyDown;
  key.key = platform::key::kUp;
  key.window = Work();
  platform::SendMsg(Work(), key);
  EXPECT_EQ(reports::RoomsNeededFirstPeriod(), 0);
  EXPECT_EQ(platform::ScrollBarOf(Grid(2), platform::ScrollBarKind::Vertical).position, 0);
}

}  // namespace
}  // namespace apptest

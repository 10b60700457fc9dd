// The automatic assignment from the blocks window as the user meets it: the
// run, its grid window with its sorts, the stop on Escape with the changes
// kept and undoable, and the view mode.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blocks/assignment_grid.h"
#include "model/lists/teacher_assignment.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kAutoAssign = 2746;
constexpr int kViewAssignment = 2744;
constexpr int kSelectionAccept = 1;

class AutoAssignmentWindowTest : public BlockEditingTest {
 protected:
  // Two blocks without teacher; ANA holds a free class of MAT, LUI of LEN.
  void FreeClasses() {
    SetBlocks({{2, {{s_.a1, s_.mat, 0, {s_.g1a}}}}, {2, {{s_.a2, s_.len, 0, {s_.g1b}}}}, {2, {{s_.a1, s_.mus, s_.ana, {s_.g2a}}}}});
    std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s_.lui + 1));
    lists[static_cast<std::size_t>(s_.ana)] = {{s_.mat, 0}};
    lists[static_cast<std::size_t>(s_.lui)] = {{s_.len, 0}};
    fixtures::SetTeacherClassLists(lists);
  }
  static void AcceptSubjects() { OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(kSelectionAccept); }); }
  static platform::WindowHandle GridWindow() { return services::ShellState().workWindow; }
  static void GridCommand(int id) { platform::SendMsg(GridWindow(), platform::CommandMessage(id)); }
  static void CloseGrid() {
    platform::Message close;
    close.id = platform::Msg::Close;
    platform::SendMsg(GridWindow(), close);
  }
  static unsigned GridItem(int id) { return platform::MenuItemState(platform::WindowMenu(GridWindow()), platform::MenuItemRef::Id(id)); }
};

TEST_F(AutoAssignmentWindowTest, TheRunAssignsTheFreeClassesAndOpensTheGridWhoseSortsReorderTheGroups) {
  FreeClasses();
  ASSERT_TRUE(Open());
  model::Model().modifiedFlags = 0;
  AcceptSubjects();
  Command(kAutoAssign);
  EXPECT_EQ(BlockEntries(1)[0].teacher, s_.ana);
  EXPECT_EQ(BlockEntries(2)[0].teacher, s_.lui);
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 50) << "one snapshot before the run";

  ASSERT_EQ(platform::ClassNameOf(GridWindow()), "ProgHorAsgPro");
  const platform::WindowHandle list = platform::ChildById(GridWindow(), blocks::kAssignmentGroupList);
  EXPECT_EQ(platform::ListCount(list), model::ElementCountOfKind(model::kGroups));
  EXPECT_NE(GridItem(1502) & platform::menuflag::kChecked, 0u);
  EXPECT_NE(GridItem(1504) & platform::menuflag::kGrey, 0u) << "a single shift";
  EXPECT_NE(GridItem(1506) & platform::menuflag::kGrey, 0u);
  EXPECT_EQ(GridItem(1505) & platform::menuflag::kGrey, 0u);

  // "Actual: mínimo": ascending by the current (minimum, cells at it); "Actual de Datos" back to the data's order.
  GridCommand(1503);
  const std::vector<std::uint16_t> order = model::AutoAssign().groupOrder;
  for (std::size_t i = 1; i < order.size(); ++i) {
    EXPECT_LE(model::AutoAssign().stats[order[i - 1]].current.Value(), model::AutoAssign().stats[order[i]].current.Value());
  }
  EXPECT_NE(GridItem(1503) & platform::menuflag::kChecked, 0u);
  EXPECT_EQ(GridItem(1502) & platform::menuflag::kChecked, 0u);
  GridCommand(1502);
  EXPECT_EQ(model::AutoAssign().groupOrder.front(), model::ElementAtOrderPosition(model::kGroups, 0));

  CloseGrid();
  EXPECT_TRUE(model::AutoAssign().stats.empty()) << "the measures go with the window";
}

TEST_F(AutoAssignmentWindowTest, EscapeDuringTheRunStopsItKeepingWhatWasWritten) {
  FreeClasses();
  ASSERT_TRUE(Open());
  model::Model().modifiedFlags = 0;
  AcceptSubjects();
  // The stop is confirmed after the first block has its teacher.
  platform::driver::AtLongWorkPump(2, [] { platform::driver::QueueKey(services::ShellState().mainWindow, platform::key::kEscape); });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kAutoAssign);
  EXPECT_TRUE(Shown("Pulsada ESCAPE. ¿Terminar?"));
  EXPECT_NE(platform::ClassNameOf(GridWindow()), "ProgHorAsgPro");
  int assigned = 0;
  for (int b = 1; b <= 2; ++b) assigned += BlockEntries(b)[0].teacher != 0;
  EXPECT_GE(assigned, 1);
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 50);
}

TEST_F(AutoAssignmentWindowTest, TheViewModeRefusesAssignableEntriesAndOtherwiseShowsTheCurrentMeasures) {
  FreeClasses();
  ASSERT_TRUE(Open());
  Command(kViewAssignment);
  EXPECT_TRUE(Shown("Hay bloques sin profesor que sí están asignados en Clases de Profesores"));
  EXPECT_EQ(BlockEntries(1)[0].teacher, 0);

  fixtures::SetTeacherClassLists({});
  SetBlocks({{2, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}}});
  Command(kViewAssignment);
  ASSERT_EQ(platform::ClassNameOf(GridWindow()), "ProgHorAsgPro");
  EXPECT_EQ(GridItem(1505), platform::menuflag::kClosed) << "no previous sorts in view mode";
  EXPECT_EQ(platform::ChildById(GridWindow(), 101), platform::kNoWindow);
}

// MAT without teacher (Ana holds a free class of it) stands only in a block
// with S. When that block is the last one scanned, its own flag still tells
// the run there are entries to assign: no "improve?" question, the subject
// choice instead. When an ordinary block follows it, the question is asked.
TEST_F(AutoAssignmentWindowTest, ALinkedLastBlockWithAnAssignableEntrySkipsTheImproveQuestion) {
  const fixtures::BlockSpec linked{2, {{s_.a2, s_.len, s_.lui, {s_.g1a}}, {s_.a1, s_.mat, fixtures::kS, {s_.g1b}}}};
  const fixtures::BlockSpec ordinary{2, {{s_.a1, s_.mus, s_.ana, {s_.g2a}}}};
  for (const bool linkedLast : {true, false}) {
    SCOPED_TRACE(linkedLast);
    SetBlocks(linkedLast ? std::vector<fixtures::BlockSpec>{ordinary, linked} : std::vector<fixtures::BlockSpec>{linked, ordinary});
    std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s_.lui + 1));
    lists[static_cast<std::size_t>(s_.ana)] = {{s_.mat, 0}};
    fixtures::SetTeacherClassLists(lists);
    model::AutoAssign().mode = model::kAutoAssignMode;
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
    if (linkedLast) AcceptSubjects();
    Command(kAutoAssign);
    EXPECT_TRUE(Shown("No se asignan asignaturas de bloques con S o W ¿Continuar?"));
    EXPECT_EQ(Shown("¿Intentar mejorar la asignación?"), !linkedLast);
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    EXPECT_EQ(BlockEntries(linkedLast ? 2 : 1)[1].teacher, fixtures::kS) << "a linked block gets no teacher";
    ASSERT_EQ(platform::ClassNameOf(GridWindow()), "ProgHorAsgPro");
    CloseGrid();
  }
}

// The (subject, class word) pairs of the teacher's stored class list.
std::vector<std::pair<int, int>> StoredClassList(int teacher) {
  const std::uint8_t* p = model::TableData(model::kTeacherClassListTable);
  for (int t = 0; t < teacher; ++t) {
    while (model::WordAt(p, 0) != model::kEndWord) p += 2 * model::kWordBytes;
    p += model::kWordBytes;
  }
  std::vector<std::pair<int, int>> pairs;
  for (; model::WordAt(p, 0) != model::kEndWord; p += 2 * model::kWordBytes) pairs.emplace_back(model::WordAt(p, 0), model::WordAt(p, 1));
  return pairs;
}

// MAT is Ana's alone, and she holds exactly as many free classes of it as
// there are blocks holding it without teacher: the assignment is forced.
TEST_F(AutoAssignmentWindowTest, TheForcedAssignmentAsksAndThenGivesTheOnlyTeacherWithTheMarkZ) {
  constexpr int kForced = 2745;
  constexpr int kMarkZ = 0x2000;
  constexpr int kTied = 0x8000;
  for (const int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    SCOPED_TRACE(answer);
    SetBlocks({{2, {{s_.a1, s_.mat, 0, {s_.g1a}}}}, {2, {{s_.a2, s_.mat, 0, {s_.g1b}}}}, {2, {{s_.a1, s_.mus, s_.lui, {s_.g2a}}}}});
    std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s_.lui + 1));
    lists[static_cast<std::size_t>(s_.ana)] = {{s_.mat, 0}, {s_.mat, 0}};
    fixtures::SetTeacherClassLists(lists);
    ASSERT_TRUE(Open());
    model::FreeUndoBuffers();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    Command(kForced);
    EXPECT_TRUE(Shown("¿Asignar profesores forzados?"));
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    const bool yes = answer == platform::kAnswerYes;
    EXPECT_EQ(Shown("Terminado correctamente"), yes);
    EXPECT_EQ(BlockEntries(1)[0].teacher, yes ? s_.ana | kMarkZ : 0);
    EXPECT_EQ(BlockEntries(2)[0].teacher, yes ? s_.ana | kMarkZ : 0);
    EXPECT_EQ(StoredClassList(s_.ana), yes ? (std::vector<std::pair<int, int>>{{s_.mat, kTied | 1}, {s_.mat, kTied | 2}})
                                           : (std::vector<std::pair<int, int>>{{s_.mat, 0}, {s_.mat, 0}}));
    if (yes) {
      EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 81);
    } else {
      EXPECT_LT(model::UndoSlotOfAge(0), 0) << "no snapshot after No";
    }
    Close();
  }
}

}  // namespace
}  // namespace blockstest

// "Comprobar errores" over the teachers' class lists, as the user meets it:
// the message of the first subject whose teachers do not fit the blocks,
// its blocks made the selection, the message left at the corner, and the
// blocks whose teachers cannot be chosen, the one stopped at listed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blocks/assignment_errors.h"
#include "model/lists/teacher_checks.h"
#include "model/model.h"
#include "platform/pump.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class TeacherCheckCommandTest : public BlockEditingTest {
 protected:
  // ANA holds three classes of LEN that no block has yet.
  void AnaHoldsThreeClassesOfLen() {
    std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s_.ana + 1));
    lists[static_cast<std::size_t>(s_.ana)] = {{s_.len, 0}, {s_.len, 0}, {s_.len, 0}};
    fixtures::SetTeacherClassLists(lists);
  }
};

TEST_F(TeacherCheckCommandTest, ATeacherWithMoreClassesThanBlocksIsShownWithTheSubjectsBlocks) {
  // LEN without teacher twice in each of blocks 2 and 3: two blocks for three classes.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.lui, {s_.g1a}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g1a}}, {s_.a2, s_.len, 0, {s_.g1b}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g2a}}, {s_.a2, s_.len, 0, {s_.g1b}}}}});
  AnaHoldsThreeClassesOfLen();
  ASSERT_TRUE(Open());
  std::string text;
  OnDialog("ErrorAsignacion1Prof", [&](DialogDriver& d) {
    text = d.Text(100);
    d.Click(110);
  });
  Command(1330);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "El profesor imparte la asignatura más veces que el número de bloques que contienen la asignatura");
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  const platform::WindowHandle note = blocks::AssignmentErrorWindow();
  ASSERT_NE(note, platform::kNoWindow) << "the message stays";
  EXPECT_FALSE(DialogDriver(note).Enabled(110));
  const platform::Rect main = platform::WindowRect(services::ShellState().mainWindow);
  EXPECT_EQ(platform::WindowRect(note).right, main.right);
  EXPECT_EQ(platform::WindowRect(note).bottom, main.bottom);

  // A later check replaces the message; "Aceptar" ends it.
  OnDialog("ErrorAsignacion1Prof", [](DialogDriver& d) { d.Click(2); });
  Command(1330);
  EXPECT_FALSE(platform::WindowExists(note));
  EXPECT_EQ(blocks::AssignmentErrorWindow(), platform::kNoWindow);

  // Lists that the blocks can take: no message.
  fixtures::SetTeacherClassLists({});
  Command(1330);
  EXPECT_TRUE(Shown("No hay errores en Bloques"));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(TeacherCheckCommandTest, TheWaitForTheMessageSleepsUntilSomethingHappens) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.lui, {s_.g1a}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g1a}}, {s_.a2, s_.len, 0, {s_.g1b}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g2a}}, {s_.a2, s_.len, 0, {s_.g1b}}}}});
  AnaHoldsThreeClassesOfLen();
  ASSERT_TRUE(Open());
  // A clock window of the test ticks twice while the message is up, then
  // closes it; between the ticks nothing else should wake the wait.
  std::vector<std::uint64_t> wakeups;
  platform::WindowHandle message = platform::kNoWindow;
  const platform::WindowHandle clock = platform::driver::CreateTestWindow(
      "PruebaRelojEspera", {0, 0, 20, 20}, [&](const platform::Message& m) -> std::intptr_t {
        if (m.id != platform::Msg::Timer) return platform::DefaultProcedure(m);
        wakeups.push_back(platform::NestedLoopWakeups());
        if (wakeups.size() == 2) {
          platform::StopTimer(m.window, 1);
          DialogDriver(message).Click(2);
        }
        return 0;
      });
  OnDialog("ErrorAsignacion1Prof", [&](DialogDriver& d) {
    message = d.Handle();
    platform::StartTimer(clock, 1, 300);
  });
  Command(1330);
  ASSERT_EQ(wakeups.size(), 2u);
  EXPECT_LE(wakeups[1] - wakeups[0], 2u) << "300 ms of waiting woke the loop only for the tick";
  platform::DestroyAppWindow(clock);
}

TEST_F(TeacherCheckCommandTest, ASecondCheckGoesOnAfterTheBlockWhereTheFirstStopped) {
  // In blocks 2 and 3 ANA teaches MUS at the time of both LEN entries: LUI
  // alone is left for the two.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.lui, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus, s_.ana, {s_.g2a}}, {0, s_.len, 0, {s_.g1a}}, {0, s_.len, 0, {s_.g1b}}}},
             {2, {{s_.a1, s_.mus, s_.ana, {s_.g2a}}, {0, s_.len, 0, {s_.g1a}}, {0, s_.len, 0, {s_.g1b}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s_.lui + 1));
  lists[static_cast<std::size_t>(s_.ana)] = {{s_.len, 0}, {s_.len, 0}};
  lists[static_cast<std::size_t>(s_.lui)] = {{s_.len, 0}, {s_.len, 0}};
  fixtures::SetTeacherClassLists(lists);
  model::BlockCheckCursor() = 0;
  ASSERT_TRUE(Open());
  std::vector<std::string> reported;
  const auto stopAt = [&](DialogDriver& d) {
    reported.push_back(d.Text(100).substr(0, d.Text(100).find('\n')));
    d.Click(2);
  };
  // The block stopped at is listed as the block with errors.
  OnDialog("ErrorAsignacionProf", stopAt);
  Command(1330);
  EXPECT_EQ(model::CriterionCode(model::ActiveSelectionState().data(), 0), 63);
  EXPECT_EQ(Listed(), (std::vector<int>{2}));
  OnDialog("ErrorAsignacionProf", stopAt);
  Command(1330);
  EXPECT_EQ(reported, (std::vector<std::string>{"No puede ponerse el bloque número 2", "No puede ponerse el bloque número 3"}));
  EXPECT_EQ(Listed(), (std::vector<int>{3}));

  // Going on past every report ends with no notice, and the list of the
  // blocks with errors is emptied.
  const auto goOn = [](DialogDriver& d) { d.Click(1); };
  OnDialog("ErrorAsignacionProf", goOn);
  OnDialog("ErrorAsignacionProf", goOn);
  platform::driver::ClearShownMessageBoxes();
  Command(1330);
  EXPECT_FALSE(Shown("No hay errores en Bloques"));
  EXPECT_EQ(model::CountCriteria(model::ActiveSelectionState().data()), 0);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
}  // namespace blockstest

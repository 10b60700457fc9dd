// The room distribution over the listed blocks: which classes it lists,
// the totals it shows, taking a room away and giving one with a double
// click, the layout switch, and "Cancelar" putting everything back.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "blocks/room_distribution_classes.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "ui/list_drawing.h"
#include "blocks_window_fixture.h"

namespace blockstest::distribution {
namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kChoiceList = 200;
constexpr int kAccept = 1;
constexpr int kSubjects = 100;
constexpr int kRooms = 300;
constexpr int kTeachers = 400;
constexpr int kTargets = 500;
constexpr int kClasses = 600;
constexpr int kAverage = 302;
constexpr int kSize = 11000;
constexpr int kDistributionAccept = 701;
constexpr int kDistributionCancel = 2;

// "Aceptar" clicked with the mouse, which takes the focus (Enter on the
// classes list changes a room instead).
void AcceptDistribution(DialogDriver& d) {
  d.Focus(kDistributionAccept);
  d.Click(kDistributionAccept);
}

class RoomDistributionTest : public BlockEditingTest {
 protected:
  // The four choices: subjects, rooms, teachers, rooms to give out. The
  // first three may be accepted empty; the last needs a room, and without
  // one it is cancelled.
  void Choose(const std::vector<std::vector<int>>& choices) {
    const int kinds[] = {model::kSubjects, model::kRooms, model::kTeachers, model::kRooms};
    for (int i = 0; i < 4; ++i) {
      const int kind = kinds[i];
      const bool roomsToGive = i == 3;
      const std::vector<int> elements = choices[static_cast<std::size_t>(i)];
      OnDialog("HazSelImpresion", [kind, roomsToGive, elements](DialogDriver& d) {
        for (std::size_t k = 0; k < elements.size(); ++k) {
          d.ClickRow(kChoiceList, model::OrderPositionOf(kind, elements[k]), k > 0);
        }
        const bool refused = roomsToGive && elements.empty();
        EXPECT_EQ(d.Enabled(kAccept), !refused);
        d.Click(refused ? 2 : kAccept);
      });
    }
  }
};

TEST_F(RoomDistributionTest, ComplementaryClassesAndClassesWithoutTeacherAreNeverListed) {
  model::SubjectRecord(s_.mus)[145] |= 0x04;
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}, {s_.a1, s_.len, 0, {s_.g1b}}}},
             {3, {{s_.a1, s_.mus, s_.lui, {s_.g2a}}}},
             {5, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}}});
  std::uint8_t* marks = model::ElementMarkArray();
  std::memset(marks, 0, model::kElementMarkArraySize);
  marks[s_.a1] = blocks::kDistSourceRoom;
  const std::vector<blocks::DistributionClass> classes = blocks::ListDistributionClasses(4, {1, 2, 3});
  ASSERT_EQ(classes.size(), 1u) << "only MAT of ANA in A1";
  EXPECT_EQ(classes[0].number, 1);
  EXPECT_EQ(classes[0].entry, 0);
  EXPECT_NE(marks[s_.mat] & blocks::kDistSubject, 0) << "the listed class's subject is marked";
  EXPECT_NE(marks[s_.ana] & blocks::kDistTeacher, 0);
  const blocks::DistributionHours hours = blocks::CountDistributionHours(4, classes, model::kTeachers, s_.ana);
  EXPECT_EQ(hours.total, 5) << "a block class weighs its subject's weekly periods";
  EXPECT_EQ(hours.remaining, 5);
}

TEST_F(RoomDistributionTest, ClassesOfTheChosenRoomsAreListedAndTheAverageFollowsTheChoices) {
  ASSERT_TRUE(Open());
  // Only rooms to give out: the classes already in them are listed.
  Choose({{}, {}, {}, {s_.a2}});
  std::vector<std::string> teachers;
  std::string average = "x";
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    teachers = d.Rows(kTeachers);
    average = d.Text(kAverage);
    AcceptDistribution(d);
  });
  Command(2747);
  EXPECT_EQ(teachers.size(), 2u) << "LEN of LUI and MAT of ANA are in A2";
  EXPECT_EQ(average, "0.00") << "no teacher was chosen";

  // A subject and no room to give out: the last choice cannot be accepted,
  // and cancelling it ends the distribution before its dialog.
  Choose({{s_.mat}, {}, {s_.ana}, {}});
  Command(2747);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << platform::driver::UnscriptedDialogs().front();

  Choose({{s_.mat}, {}, {s_.ana}, {s_.a1, s_.a2}});
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    average = d.Text(kAverage);
    AcceptDistribution(d);
  });
  Command(2747);
  EXPECT_EQ(average, "6.00") << "ANA's two MAT blocks of 5 periods and her MUS of 2, over two rooms";
}

// In the multi-column lists the last number of a row ends half a character
// before the row's edge, so that it never runs into the next column's
// abbreviation ("21AU8").
TEST_F(RoomDistributionTest, TheLastNumberOfARowStopsShortOfTheNextColumn) {
  ASSERT_TRUE(Open());
  Choose({{}, {s_.a1, s_.a2}, {}, {s_.a2}});
  OnDialog("RepartoAulas", [](DialogDriver& d) {
    const int halfChar = ui::ListCharWidth() / 2;
    ASSERT_GT(halfChar, 0);
    for (const int list : {kSubjects, kRooms, kTeachers}) {
      platform::driver::RecordingCanvas canvas(600, 30);
      const platform::Rect row{0, 0, 300, 20};
      d.DrawRow(list, 0, row, canvas.canvas(), 0, platform::itemaction::kDrawEntire);
      ASSERT_FALSE(canvas.Texts().empty()) << list;
      EXPECT_LE(canvas.Texts().back().rect.right, row.right - halfChar) << list;
    }
    AcceptDistribution(d);
  });
  Command(2747);
}

TEST_F(RoomDistributionTest, ADoubleClickTakesTheRoomAwayAndASecondGivesTheChosenOne) {
  ASSERT_TRUE(Open());
  Choose({{s_.mat}, {}, {}, {s_.a1, s_.a2}});
  std::vector<std::string> afterSwitch;
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(700)) << "nothing changed yet";
    d.ClickRow(kSubjects, 0);
    ASSERT_EQ(d.Rows(kClasses).size(), 2u);
    d.ClickRow(kClasses, 1);
    d.DoubleClickRow(kClasses, 1);
    EXPECT_EQ(BlockEntries(4)[0].room, 0) << "the room is taken away";
    EXPECT_TRUE(d.Enabled(700)) << "Deshacer once something changed";
    d.ClickRow(kTargets, 0);
    d.DoubleClickRow(kClasses, 1);
    d.Click(kSize);
  });
  OnDialog("RepartoAulas1", [&](DialogDriver& d) {
    afterSwitch = d.Rows(kClasses);
    EXPECT_TRUE(d.Enabled(700)) << "the undo point of the start is kept";
    d.Click(kSize);
  });
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(kSubjects), std::vector<int>{0});
    AcceptDistribution(d);
  });
  Command(2747);
  EXPECT_EQ(BlockEntries(4), (std::vector<EntryWords>{{s_.a1, s_.mat, s_.ana, {s_.g2a}}})) << "A1 given to block 4";
  EXPECT_EQ(afterSwitch.size(), 2u) << "the subject stays chosen in the other layout";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 131) << "one undo point for the whole distribution";
}

TEST_F(RoomDistributionTest, F2SearchesTheFocusedListOfSubjectsRoomsOrTeachersElseTheSubjects) {
  struct KeyHook {  // the program's hook turns F2 in a dialog into its search command
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;
  ASSERT_TRUE(Open());
  Choose({{s_.mat}, {s_.a1}, {s_.ana}, {s_.a1, s_.a2}});
  struct Case {
    int before;   // the list that had the focus last
    int focused;  // the one that has it at F2
    std::string kind;
  };
  const Case cases[] = {{kRooms, kRooms, "Aula"}, {kRooms, kClasses, "Asignatura"}, {kTeachers, kTeachers, "Profesor"}};
  std::vector<std::string> searched;
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    platform::DispatchPending();  // the dialog takes the keyboard first
    for (const Case& c : cases) {
      d.Focus(c.before);
      d.Focus(c.focused);
      OnDialog("BuscarCad", [&](DialogDriver& search) {
        searched.push_back(search.Caption());
        search.Click(2);
      });
      d.PressKey(platform::key::kF2);
      platform::DispatchPending();
    }
    AcceptDistribution(d);
  });
  Command(2747);
  ASSERT_EQ(searched.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(searched[i].ends_with("de " + cases[i].kind)) << searched[i];
  }
}

TEST_F(RoomDistributionTest, GivingARoomTheBlockAlreadyUsesAtTheSameTimeIsRefused) {
  SetBlocks({{5, {{s_.a2, s_.mat, s_.lui, {s_.g2a}}, {s_.a1, s_.mat, s_.ana, {s_.g1a}}}}});
  ASSERT_TRUE(Open());
  Choose({{}, {}, {s_.ana}, {s_.a2}});
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    d.ClickRow(kTeachers, 0);
    d.ClickRow(kClasses, 0);
    d.DoubleClickRow(kClasses, 0);
    d.ClickRow(kTargets, 0);
    d.DoubleClickRow(kClasses, 0);
    AcceptDistribution(d);
  });
  Command(2747);
  EXPECT_TRUE(Shown("Aula repetida")) << "LUI's MAT is in A2 at the same time";
  EXPECT_EQ(BlockEntries(1)[1].room, 0);
}

TEST_F(RoomDistributionTest, CancelWithYesPutsTheBlocksAndTheirMarksBack) {
  SetGeneratedUnits({1, 4});
  ASSERT_TRUE(Open());
  const std::vector<int> before = AllBlockWords();
  Choose({{s_.mat}, {}, {}, {s_.a1}});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes});
  OnDialog("RepartoAulas", [&](DialogDriver& d) {
    d.ClickRow(kSubjects, 0);
    d.DoubleClickRow(kClasses, 0);
    d.DoubleClickRow(kClasses, 1);
    d.Click(kDistributionCancel);
  });
  Command(2747);
  EXPECT_TRUE(Shown("¿Abandonar los cambios?"));
  EXPECT_EQ(AllBlockWords(), before) << "the rooms and the M marks of the changed blocks";
}

// A freshly opened file: A1 taken from block 1's MAT and given to block 2's.
// "Cancelar" answered Yes leaves nothing to save; No keeps the changes.
TEST_F(RoomDistributionTest, CancelledChangesLeaveTheModifiedFlagsAsTheyWereOnlyWhenAbandoned) {
  struct Case {
    int answer;
    bool blocksAsBefore;
    int flags;
  };
  for (const Case& c : {Case{platform::kAnswerYes, true, 0}, Case{platform::kAnswerNo, false, 0x3FB}}) {
    SCOPED_TRACE(c.answer);
    SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}}, {5, {{0, s_.mat, s_.lui, {s_.g2a}}}}});
    ASSERT_TRUE(Open());
    model::Model().modifiedFlags = 0;
    const std::vector<int> before = AllBlockWords();
    Choose({{s_.mat}, {}, {}, {s_.a1}});
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    OnDialog("RepartoAulas", [](DialogDriver& d) {
      d.ClickRow(kSubjects, 0);
      d.DoubleClickRow(kClasses, 0);
      d.ClickRow(kTargets, 0);
      d.DoubleClickRow(kClasses, 1);
      d.Click(kDistributionCancel);
    });
    Command(2747);
    EXPECT_TRUE(Shown("¿Abandonar los cambios?"));
    EXPECT_EQ(AllBlockWords() == before, c.blocksAsBefore);
    EXPECT_EQ(BlockEntries(2)[0].room, c.blocksAsBefore ? 0 : s_.a1);
    EXPECT_EQ(model::Model().modifiedFlags, c.flags);
    Close();
  }
}

}  // namespace
}  // namespace blockstest::distribution

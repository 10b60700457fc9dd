// Teachers split in two: the teachers offered by shift, those left out when
// their classes fall on one side only, and the split itself from the blocks
// window with its new teacher, the classes it takes and the undo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/lists/teacher_split.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "blocks_window_fixture.h"

namespace blockstest::split {
namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The tests cover the split at two levels. The model functions are called directly on mark arrays
// indexed by element number, where nonzero means chosen, to see which teachers may be split. The
// window commands then run the whole path: choice of teachers, choice of groups, new teacher
// records, classes moved and one undo step. Dialogs and answers are scripted before each command,
// in the order it opens them.
constexpr int kList = 200;
constexpr int kHourRows = 300;
constexpr int kAccept = 1;
constexpr int kDropOneSided = 10000;
constexpr int kFixedTeacher = 0x8000;

// The group has no class from the period on (morning) or before it.
void KeepGroupToShift(int group, int period, bool morning) {
  // The marks go straight into the group's own availability grid, and calls add up: a period
  // already barred stays barred.
  std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(group));
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      // With period 3, morning true bars periods 3 and later and leaves 0 to 2; morning false bars
      // 0 to 2 and leaves 3 onwards.
      if ((p >= period) == morning) model::SetGridMark(grid, d, p, model::kMarkNo);
    }
  }
}

void MakeComplementary(int subject) { model::SubjectRecord(subject)[145] |= 0x04; }

std::string Text(const std::uint8_t* field, int length) {
  std::string text(reinterpret_cast<const char*>(field), static_cast<std::size_t>(length));
  // Record fields are padded with blanks. For an all-blank field the search gives npos, and npos +
  // 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class TeacherSplitTest : public BlockEditingTest {
 protected:
  static int Position(int kind, int element) { return model::OrderPositionOf(kind, element); }
  // Scripts one element choice: the rows of the elements, the option box.
  void Choose(int kind, std::vector<int> elements, bool dropOneSided = false) {
    // The handler runs when a later command opens the dialog, after this method has returned, so
    // it captures copies. Teachers and groups are chosen in dialogs of the same name: the first
    // call serves the teachers, the second the groups.
    OnDialog("HazSelImpresion", [kind, elements, dropOneSided](DialogDriver& d) {
      // The first click starts the selection and the later ones add to it. An empty list clicks no
      // row.
      for (std::size_t i = 0; i < elements.size(); ++i) d.ClickRow(kList, Position(kind, elements[i]), i > 0);
      if (dropOneSided) d.Click(kDropOneSided);
      d.Click(kAccept);
    });
  }
};

TEST_F(TeacherSplitTest, ShiftsSeparateGroupsAndMarkTheTeachersOfBoth) {
  // No group kept to one shift: no separated pair, nobody to split.
  EXPECT_EQ(model::FindShiftSeparatedGroups(), -1);
  EXPECT_EQ(model::GroupShiftCode(s_.g1a, 3), model::kShiftBoth);

  KeepGroupToShift(s_.g1a, 3, true);
  KeepGroupToShift(s_.g2a, 3, false);
  // 1A is left with periods 0 to 2 and 2A with 3 onwards, so the second shift begins at period 3.
  EXPECT_EQ(model::FindShiftSeparatedGroups(), 3) << "2A's first free period comes after 1A's last";
  EXPECT_EQ(model::GroupShiftCode(s_.g1a, 3), model::kShiftFirst);
  EXPECT_EQ(model::GroupShiftCode(s_.g2a, 3), model::kShiftSecond);

  // ANA teaches 1A (morning) and 2A (afternoon), and 1B (both) in block 1:
  // not offered. Once block 1 is 1A alone she is. LUI teaches 2A and 1B.
  EXPECT_EQ(model::MarkShiftSplitTeachers(4, 3), 0);
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {3, {{s_.a2, s_.len, s_.ana, {}}, {s_.a1, s_.mus, s_.lui, {s_.g2a}}}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}}});
  // ANA has 1A in the first shift and 2A in the second. LUI has 2A but also 1B, which fits both
  // shifts, so LUI is not offered.
  EXPECT_EQ(model::MarkShiftSplitTeachers(4, 3), 1) << "ANA's LEN takes 2A from the next entry";
  EXPECT_EQ(model::ElementMarkArray()[s_.ana], 1);
  EXPECT_EQ(model::ElementMarkArray()[s_.lui], 0);
  // Number 0 stands for no teacher in a block entry and must not be marked.
  EXPECT_EQ(model::ElementMarkArray()[0], 0);
}

TEST_F(TeacherSplitTest, TeachersWithClassesOnOneSideOnlyAreDropped) {
  MakeComplementary(s_.mus);
  struct Case {
    const char* what;
    std::vector<int> chosenGroups;
    std::vector<int> kept;  // teachers still marked
  };
  // ANA: MAT 1A-1B, MUS 1A (complementary), MAT 2A; LUI: LEN 2A, MUS 1B.
  const std::vector<Case> cases = {
      {"no group: complementary against the rest", {}, {s_.ana, s_.lui}},
      {"2A chosen: ANA has 1A and 2A, LUI 2A and 1B", {s_.g2a}, {s_.ana, s_.lui}},
      {"1B chosen: ANA's first groups are 1A and 2A", {s_.g1b}, {s_.lui}},
      {"1A and 1B chosen: LUI's 2A is the other side", {s_.g1a, s_.g1b}, {s_.ana, s_.lui}},
  };
  for (const Case& c : cases) {
    std::uint8_t* marks = model::ElementMarkArray();
    // The array is shared and still holds the groups of the previous case.
    std::memset(marks, 0, model::kElementMarkArraySize);
    for (int g : c.chosenGroups) marks[g] = model::kSplitChosen;
    // The element count includes number 0, so a vector of that size can be indexed directly by
    // teacher number; the loop below starts at 1 for the same reason.
    model::SplitTeacherMarks teachers(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
    teachers[s_.ana] = teachers[s_.lui] = model::kSplitChosen;
    // With a count of 0 the sides are complementary and other subjects; otherwise they are chosen
    // and remaining groups. With 1B chosen, the class of 1A-1B is judged by its first group, 1A,
    // so all of ANA's classes fall on one side and she is dropped, while LUI has 2A against 1B.
    model::DropOneSidedTeachers(teachers, static_cast<int>(c.chosenGroups.size()), 4);
    std::vector<int> kept;
    for (int t = 1; t < static_cast<int>(teachers.size()); ++t) {
      if (teachers[t] != 0) kept.push_back(t);
    }
    EXPECT_EQ(kept, c.kept) << c.what;
  }
}

TEST_F(TeacherSplitTest, AFictitiousTwinKeepsATeacherFromBeingSplitAgain) {
  const int twin = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  model::SplitTeacherMarks marks(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
  marks[s_.ana] = marks[s_.lui] = model::kSplitChosen;
  // The result is the number of teachers still marked. A teacher with the same name does not count
  // until its level byte says fictitious.
  EXPECT_EQ(model::UnmarkTeachersWithTwin(marks), 2) << "an ordinary teacher is no twin";
  model::TeacherRecord(twin)[model::kLevelByteOffset] = model::kFictitiousLevel;
  EXPECT_EQ(model::UnmarkTeachersWithTwin(marks), 1);
  EXPECT_EQ(marks[s_.ana], 0);
}

TEST_F(TeacherSplitTest, TheSecondTeacherTakesTheChosenGroupsClassesButNotTheFixedOnes) {
  // One class for each outcome: block 1 has other groups, the MUS of block 2 and the LEN of block
  // 4 are ANA's with 2A and move, and block 3 is also 2A but has the fixed bit in its subject
  // word.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a, s_.g1b}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g2a}}}},
             {5, {{s_.a2, s_.mat | kFixedTeacher, s_.ana, {s_.g2a}}}},
             {3, {{s_.a2, s_.len, s_.ana, {s_.g2a}}}}});
  ASSERT_TRUE(Open());
  const std::vector<int> before = AllBlockWords();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  Choose(model::kTeachers, {s_.ana});
  Choose(model::kGroups, {s_.g2a});
  Command(2750);

  ASSERT_EQ(model::ElementCountOfKind(model::kTeachers), teachers + 1);
  // New elements go at the end, so the old count, which includes number 0, is the number of the
  // new teacher.
  const int second = teachers;
  EXPECT_EQ(Text(model::Abbreviation(model::TeacherRecord(second)), model::kAbbreviationLength), "ANA2");
  EXPECT_EQ(Text(model::Name(model::TeacherRecord(second)), model::kNameLength), "Ana (2)");
  EXPECT_EQ(BlockEntries(1), (std::vector<EntryWords>{{s_.a1, s_.mat, s_.ana, {s_.g1a, s_.g1b}}}));
  EXPECT_EQ(BlockEntries(2)[1].teacher, second);
  EXPECT_EQ(BlockEntries(3)[0].teacher, s_.ana) << "a fixed teacher keeps the class";
  EXPECT_EQ(BlockEntries(4)[0].teacher, second);
  EXPECT_EQ(model::CheckBlockRecords(0), 0);
  EXPECT_TRUE(Shown("Profesores partidos: 1\nClases pasadas al segundo profesor: 2"));

  // One snapshot covers the whole split, so restoring it takes away the added teacher and gives
  // the moved classes back together.
  ASSERT_GE(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);
  EXPECT_EQ(AllBlockWords(), before);
}

TEST_F(TeacherSplitTest, WithNoGroupChosenTheSecondTeacherTakesTheComplementaryClasses) {
  MakeComplementary(s_.mus);
  ASSERT_TRUE(Open());
  Choose(model::kTeachers, {s_.ana, s_.lui});
  Choose(model::kGroups, {});
  Command(2750);
  // The two new teachers are the last records, in the order of the teachers they come from: ANA's
  // at count - 2 and LUI's at count - 1.
  const int anaSecond = model::ElementCountOfKind(model::kTeachers) - 2;
  EXPECT_EQ(BlockEntries(2)[1].teacher, anaSecond);
  EXPECT_EQ(BlockEntries(3)[0].teacher, anaSecond + 1);
  EXPECT_EQ(BlockEntries(1)[0].teacher, s_.ana);
}

// "Cancelar" in the teacher choice ends the split, a teacher chosen or not:
// no group choice, no snapshot, no notice.
TEST_F(TeacherSplitTest, CancellingTheTeacherChoiceEndsTheSplit) {
  ASSERT_TRUE(Open());
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // With the buffers freed, a negative slot for age 0 at the end proves that the cancelled command
  // took no snapshot.
  model::FreeUndoBuffers();
  platform::driver::ClearShownMessageBoxes();
  // Only the teacher choice is scripted, so a group choice opened afterwards would be recorded as
  // an unscripted dialog.
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(kList, Position(model::kTeachers, 1));
    d.Click(2);
  });
  Command(2750);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no group choice";
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_LT(model::UndoSlotOfAge(0), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);
}

TEST_F(TeacherSplitTest, ByShiftAsksBeforeGoingOnWithoutSeparatedGroupsAndEndsAtTheFirstPeriod) {
  ASSERT_TRUE(Open());
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(2751);
  EXPECT_TRUE(Shown("No hay grupos sin casillas comunes.\n¿Continuar?"));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "No ends before the period is asked";

  // Now a separated pair exists, so the command goes straight to asking for the period.
  KeepGroupToShift(s_.g1a, 3, true);
  KeepGroupToShift(s_.g2a, 3, false);
  OnDialog("PideHora", [](DialogDriver& d) {
    // Row 0 is the first period of the day. No class can come before it, so there is nothing to
    // divide and no teacher is added.
    d.ClickRow(kHourRows, 0);
    d.Click(kAccept);
  });
  Command(2751);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "the first period ends before the teachers";
}

}  // namespace
}  // namespace blockstest::split

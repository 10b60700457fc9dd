// Putting teachers into the classes of the blocks by group or by subject,
// driven as the user does: the classes of a group (and of no group), the
// double click that takes a teacher out and puts one in, the block test
// that refuses a teacher, the history that puts a teacher back and forgets
// itself when the blocks move, the two layouts and the request for the
// blocks of an element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/assignment_dialogs.h"
#include "blocks/assignment_history.h"
#include "blocks/block_deletion.h"
#include "blocks/class_teacher_changes.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"
#include "ui/choice_rows.h"
#include "ui/element_list.h"

namespace {

using blocks::AssignBy;
using platform::driver::DialogDriver;

constexpr int kTeachers = 400;
constexpr int kTeacherNumber = 401;
// These two lists swap roles. By group, 100 holds the classes and 200 the groups; by subject, 200
// holds the classes and 100 the subjects.
constexpr int kList100 = 100;
constexpr int kList200 = 200;
constexpr int kLabel99 = 99;
constexpr int kHistoryButton = 1992;
constexpr int kHistory = 1991;
constexpr int kLarger = 980;
constexpr int kClose = 2;

// Runs the real dialogs against a school of three small blocks. Scripts act inside the dialog and
// copy what they see into locals, and most checks follow once Run has returned.
class AssignmentDialogsTest : public fixtures::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the school is built.
    if (HasFatalFailure()) return;
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddSubject("MAT", {1});
    len = fixtures::AddSubject("LEN", {1});
    g1a = fixtures::AddGroup("1A");
    g1b = fixtures::AddGroup("1B");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    // 1: MAT of ANA for 1A; 2: LEN without groups before MAT for 1B;
    // 3: LEN alone without groups.
    fixtures::SetBlocks({{0, {{0, mat, ana, {g1a}}}}, {0, {{0, len, 0, {}}, {0, mat, 0, {g1b}}}}, {0, {{0, len, 0, {}}}}});
    // The dialogs and the tests use this same history, so records from an earlier test would
    // otherwise show up in the rows and counts checked here.
    blocks::BlocksAssignmentHistory().Clear();
  }
  void TearDown() override {
    platform::DispatchPending();  // the scripted modifiers go up
    DialogTest::TearDown();
  }

  // Gives a pointer into the live block table: blocks count from 1, entries from 0. Neither is
  // checked against the end of the block, and the pointer must be asked for again after blocks are
  // set or deleted, since the entries move.
  static model::Words Entry(int block, int entry = 0) {
    model::Words e = model::EntriesOfUnitOrBlock(block, model::kBlockTable);
    for (int i = 0; i < entry; ++i) e = model::NextEntry(e);
    return e;
  }
  // The parameter packs the rows selected on opening: the teacher's in the low 16 bits, the other
  // list's above them. Row 1 in both is 1 | (1 << 16) = 65537.
  static int Run(AssignBy by, int parameter, const platform::driver::DialogScript& script) {
    platform::driver::ClearDialogScripts();
    // The template name ends in 0 or 1 by layout, and the layout can carry over from an earlier
    // run, so the same script is set for both.
    platform::driver::OnDialog(by == AssignBy::Group ? "ELIJAPROGRUASI0" : "ELIJAPROASIGRU0", script);
    platform::driver::OnDialog(by == AssignBy::Group ? "ELIJAPROGRUASI1" : "ELIJAPROASIGRU1", script);
    return blocks::RunAssignmentDialog(platform::kNoWindow, by, parameter);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // The teacher list starts at order position 1, so a teacher at position 2 is in row 1. The group
  // list has no such shift.
  int TeacherRow(int teacher) const { return model::OrderPositionOf(model::kTeachers, teacher) - 1; }
  int GroupRow(int group) const { return model::OrderPositionOf(model::kGroups, group); }

  int mat = 0, len = 0, g1a = 0, g1b = 0, ana = 0, lui = 0;
};

TEST_F(AssignmentDialogsTest, TheNoGroupRowListsOnlyClassesWithNoGroupInTheirBlockAndAClassTakesTheGroupsThatFollowIt) {
  std::vector<std::string> noGroup, group1b, teacherRows;
  std::string label, status, number;
  Run(AssignBy::Group, 0, [&](DialogDriver& d) {
    teacherRows = d.Rows(kTeachers);
    d.ClickRow(kTeachers, 1);
    number = d.Text(kTeacherNumber);
    // The row for no group is the last one of the group list, after every real group.
    d.ClickRow(kList200, static_cast<int>(d.Rows(kList200).size()) - 1);
    noGroup = d.Rows(kList100);
    label = d.Text(kLabel99);
    status = d.Text(402);
    d.ClickRow(kList200, GroupRow(g1b));
    group1b = d.Rows(kList100);
    d.Click(kClose);
  });
  // A class row reads as the first letter of its subject followed by the entry's offset in the
  // block table, so the expected text is built from the offset.
  const int block3 = static_cast<int>(Entry(3) - model::TableData(model::kBlockTable));
  // LEN of block 2 has no groups of its own either, but it is missing from this list because the
  // 1B of its block applies to it.
  EXPECT_EQ(noGroup, (std::vector<std::string>{"L" + std::to_string(block3)}));
  EXPECT_EQ(label, "Sin grupo");
  EXPECT_EQ(status, "Sin grupo");
  // By subject: MAT of block 2, then its LEN, which takes the groups of the
  // MAT after it.
  ASSERT_EQ(group1b.size(), 2u);
  // Joins the first letters of the two rows, so the order is checked as well: MAT comes before LEN
  // although LEN is first in the block.
  EXPECT_EQ(std::string() + group1b[0].front() + group1b[1].front(), "ML");
  // Teacher 0 is left out: row i is display position i + 1, 401 shows i + 2.
  EXPECT_EQ(teacherRows.size(), static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers) - 1));
  EXPECT_EQ(number, "3");
}

TEST_F(AssignmentDialogsTest, ADoubleClickTakesTheOtherTeacherOutThenPutsTheChosenOneInAndTheHistoryPutsItBack) {
  std::vector<std::string> historyRows;
  int afterRemoval = -1, afterPut = -1, afterPutBack = -1, afterSecondPutBack = -1;
  // One answer is enough for the whole script, since only taking ANA out asks.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // Opens with LUI and 1A selected. The only class of 1A is the MAT that ANA teaches in block 1,
  // so row 0 is that class throughout.
  Run(AssignBy::Group, TeacherRow(lui) | (GroupRow(g1a) << 16), [&](DialogDriver& d) {
    d.DoubleClickRow(kList100, 0);
    afterRemoval = model::EntryTeacher(Entry(1));
    // The same gesture now finds the class free and puts in LUI, the selected teacher.
    d.DoubleClickRow(kList100, 0);
    afterPut = model::EntryTeacher(Entry(1));
    d.Click(kHistoryButton);
    historyRows = d.Rows(kHistory);
    d.DoubleClickRow(kHistory, 1);  // the removal of ANA
    afterPutBack = model::EntryTeacher(Entry(1));
    // Putting back a second time must leave ANA there, not switch her out again as a double click
    // on the class would.
    d.DoubleClickRow(kHistory, 1);
    afterSecondPutBack = model::EntryTeacher(Entry(1));
    d.Click(kClose);  // hides the history
    d.Click(kClose);
  });
  // Only the removal asks; putting a teacher into a free class and back asks nothing.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"¿Confirma quitar profesor asignado?"}));
  EXPECT_EQ(afterRemoval, 0);
  EXPECT_EQ(afterPut, lui);
  EXPECT_EQ(historyRows.size(), 2u);
  const auto& records = blocks::BlocksAssignmentHistory().Records();
  // The newest record comes first: putting LUI in found teacher 0, taking ANA out found ANA. There
  // are still two because putting a teacher back adds no record.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].previousTeacher, 0);
  EXPECT_EQ(records[1].previousTeacher, ana);
  EXPECT_EQ(afterPutBack, ana);
  EXPECT_EQ(afterSecondPutBack, ana);
  // This word holds the subject together with the kEntryRoomFixed bit; the changes of teacher must
  // leave both in it.
  EXPECT_EQ(model::WordAt(Entry(1), 1), mat | model::kEntryRoomFixed);
}

TEST_F(AssignmentDialogsTest, TheTeachersClassesLookDoneOnlyWhileTheHistoryIsShown) {
  const platform::ColourRef grey = platform::SystemColour(platform::SysColour::GreyText);
  std::vector<platform::ColourRef> colours;
  Run(AssignBy::Group, TeacherRow(ana) | (GroupRow(g1a) << 16), [&](DialogDriver& d) {
    // Draws row 0 on a recording canvas, which keeps each text with its colour, and notes the
    // colour of the MAT text. It is called before and after the history is shown, giving
    // colours[0] and colours[1].
    const auto matColour = [&] {
      platform::driver::RecordingCanvas canvas(300, 20);
      d.DrawRow(600, 0, {0, 0, 300, 20}, canvas.canvas());  // ANA's MAT of block 1
      const auto texts = canvas.Containing("MAT");
      colours.push_back(texts.empty() ? 0 : texts.front().textColour);
    };
    ASSERT_EQ(d.Rows(600).size(), 1u);
    matColour();
    d.Click(kHistoryButton);
    matColour();
    d.Click(kClose);  // hides the history
    d.Click(kClose);
  });
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_NE(colours[0], grey) << "a taught class of the teacher is not done";
  EXPECT_EQ(colours[1], grey);
}

TEST_F(AssignmentDialogsTest, TheListsOfSubjectsGroupsAndTeachersTakeTheRowHeightsOfTheirKinds) {
  // Three different row heights, all of them unlike 5/4 of a line.
  const int heights[] = {31, 37, 0, 43};  // subjects, groups, -, teachers
  // The row heights are shared by every list of a kind and outlast the dialog, so the old values
  // are kept here and put back at the end. The array is indexed by kind, which leaves one place
  // unused.
  int rowWords[4] = {};
  for (int kind : {model::kSubjects, model::kGroups, model::kTeachers}) {
    rowWords[kind] = ui::ListRowWord(kind);
    ui::SetListLayout(kind, ui::ListColumnWidth(kind), heights[kind]);
  }
  for (AssignBy by : {AssignBy::Group, AssignBy::Subject}) {
    std::vector<int> seen;
    Run(by, 0, [&](DialogDriver& d) {
      for (int id : {kList100, kList200, kTeachers}) seen.push_back(platform::ListItemHeight(platform::DialogItem(d.Handle(), id)));
      d.Click(kClose);
    });
    // The order is that of lists 100, 200 and 400, which hold subjects, groups and teachers in
    // both dialogs, whichever of them shows the classes.
    EXPECT_EQ(seen, (std::vector<int>{31, 37, 43})) << (by == AssignBy::Group ? "profesor-grupo" : "profesor-asignatura");
  }
  for (int kind : {model::kSubjects, model::kGroups, model::kTeachers}) ui::SetListLayout(kind, ui::ListColumnWidth(kind), rowWords[kind]);
}

TEST_F(AssignmentDialogsTest, TheTeacherSearchSelectsTheTeacherFoundAndGivesItTheKeyboardOnlyBesideTheSubjects) {
  // A copy, because the search dialog overwrites the shared text and later tests would find LUI in
  // it.
  const std::string searchedBefore = services::CurrentSearchText();
  for (AssignBy by : {AssignBy::Group, AssignBy::Subject}) {
    const int other = by == AssignBy::Group ? kList200 : kList100;
    std::vector<int> selected;
    bool teachersFocused = true;
    Run(by, 0, [&](DialogDriver& d) {
      // The keyboard starts on another list, so finding it on the teachers afterwards can only
      // come from the search.
      d.Focus(other);
      platform::driver::OnDialog("BuscarCad", [](DialogDriver& search) {
        // On the second pass the field can still hold the LUI of the first, and typing would add
        // to it.
        search.SetText(101, "");
        search.Type(101, "LUI");
        search.Click(1);
      });
      d.Click(993);
      selected = d.SelectedRows(kTeachers);
      teachersFocused = platform::ItemFocused(d.Handle(), kTeachers);
      d.Click(kClose);
    });
    EXPECT_EQ(selected, (std::vector<int>{TeacherRow(lui)}));
    EXPECT_EQ(teachersFocused, by == AssignBy::Subject) << (by == AssignBy::Group ? "profesor-grupo" : "profesor-asignatura");
  }
  services::CurrentSearchText() = searchedBefore;  // the next search dialog opens empty again
}

TEST_F(AssignmentDialogsTest, ATeacherTheBlockTestRefusesLeavesBlockHistoryAndFlagsAlone) {
  // MAT and LEN now share a block, so they are taught at once and ANA, who has MAT, cannot take
  // LEN as well.
  fixtures::SetBlocks({{1, {{0, mat, ana, {g1a}}, {0, len, 0, {g1b}}}}});  // one common day
  // Cleared after the blocks are set, so that any flag found at the end was raised by the dialog.
  model::Model().modifiedFlags = 0;
  const std::vector<std::uint8_t> before(Entry(1), Entry(1) + 20);
  Run(AssignBy::Group, TeacherRow(ana) | (GroupRow(g1b) << 16), [&](DialogDriver& d) {
    // Row 0 of 1B is the LEN class, which has no teacher; the refusal therefore comes from the
    // block test and not from a declined question.
    d.DoubleClickRow(kList100, 0);
    d.Click(kClose);
  });
  EXPECT_EQ(Shown(), (std::vector<std::string>{"El profesor está ya en el bloque"}));
  EXPECT_EQ(std::vector<std::uint8_t>(Entry(1), Entry(1) + 20), before);
  EXPECT_TRUE(blocks::BlocksAssignmentHistory().Records().empty());
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(AssignmentDialogsTest, ReturnOnTheClassListActsAsItsDoubleClickElsewhereOnlyAceptarCloses) {
  struct Case {
    AssignBy by;
    int classList;
  };
  for (const Case& c : {Case{AssignBy::Group, kList100}, Case{AssignBy::Subject, kList200}}) {
    SCOPED_TRACE(c.classList);
    // Only taking a teacher out asks, so these answers cover whichever change the first class of
    // each dialog leads to.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes});
    model::Words entry = nullptr;
    int before = -1, afterReturn = -1, afterTeacherReturn = -1;
    // Each flag starts as the opposite of what is expected, so a script that never ran would fail
    // the checks.
    bool openAfterReturn = false, openAfterTeacherReturn = false, openAfterAceptar = true;
    const int result = Run(c.by, TeacherRow(lui) | (GroupRow(g1a) << 16), [&](DialogDriver& d) {
      d.ClickRow(kTeachers, TeacherRow(lui));
      d.ClickRow(c.classList, 0);
      // Finds the entry from the row's text by skipping the letter: a row "M40" would give offset
      // 40. The change of teacher does not move entries, so the pointer serves for all the later
      // readings.
      entry = model::TableData(model::kBlockTable) + std::stoi(d.Rows(c.classList).at(0).substr(1));
      before = model::EntryTeacher(entry);
      // Return goes to the control with the keyboard, so the focus is what tells the three cases
      // apart: class list, teacher list and Aceptar.
      d.Focus(c.classList);
      d.PressKey(platform::key::kEnter);
      openAfterReturn = d.IsOpen();
      afterReturn = model::EntryTeacher(entry);
      d.Focus(kTeachers);
      d.PressKey(platform::key::kEnter);
      openAfterTeacherReturn = d.IsOpen();
      afterTeacherReturn = model::EntryTeacher(entry);
      d.Focus(kClose);
      d.PressKey(platform::key::kEnter);
      openAfterAceptar = d.IsOpen();
    });
    EXPECT_TRUE(openAfterReturn);
    EXPECT_NE(afterReturn, before) << "Return on a class puts the teacher in or takes it out";
    EXPECT_TRUE(openAfterTeacherReturn);
    // On the teacher list Return neither closes the dialog nor touches the class.
    EXPECT_EQ(afterTeacherReturn, afterReturn);
    EXPECT_FALSE(openAfterAceptar);
    EXPECT_EQ(result, blocks::kAssignDialogClosed);
  }
}

TEST_F(AssignmentDialogsTest, TheLargerLayoutReopensOnTheSameRowsWithItsPanelRows) {
  struct Case {
    AssignBy by;
    int otherList;
    int panelRows;
  };
  for (const Case& c : {Case{AssignBy::Group, kList200, 63}, Case{AssignBy::Subject, kList100, 51}}) {
    const int parameter = 1 | (1 << 16);
    // The button closes the dialog and returns the selected rows packed as in the parameter, ready
    // to be passed to the next opening.
    const int result = Run(c.by, parameter, [&](DialogDriver& d) { d.Click(kLarger); });
    EXPECT_EQ(result, parameter);
    std::vector<int> teacher, other;
    int panelRows = 0;
    bool statusFont = false;
    std::string name;
    // Only the rows are passed here; the choice of the larger layout is remembered by the dialogs
    // themselves, which the final 1 of the template name confirms.
    Run(c.by, result, [&](DialogDriver& d) {
      name = d.TemplateName();
      statusFont = platform::ControlUsesFont(platform::DialogItem(d.Handle(), 402), services::ShellState().fonts.boldFont);
      teacher = d.SelectedRows(kTeachers);
      other = d.SelectedRows(c.otherList);
      panelRows = ui::CountChoiceRows(d.Handle());
      d.Click(kClose);
    });
    EXPECT_EQ(name.back(), '1');
    EXPECT_EQ(teacher, (std::vector<int>{1}));
    EXPECT_EQ(other, (std::vector<int>{1}));
    EXPECT_EQ(panelRows, c.panelRows);
    EXPECT_TRUE(statusFont) << "the status line writes in the status font";
  }
}

TEST_F(AssignmentDialogsTest, ControlShiftOnATeacherClosesWithARequestForItsBlocks) {
  const int result = Run(AssignBy::Subject, 0, [&](DialogDriver& d) {
    d.ClickRow(kList200, 0);  // a class: its block goes to the panel
    d.ClickRow(kTeachers, TeacherRow(lui), true, true);
  });
  EXPECT_EQ(result, blocks::kAssignDialogClosed);
  const std::uint32_t request = blocks::LastGoToBlocksRequest();
  // The request is packed as a code in bits 0 to 3, the teacher in bits 4 to 15 and a further
  // number from bit 16 up. For teacher 2 the low half would be 0x0024.
  EXPECT_EQ(request & 0xF, 4u);
  EXPECT_EQ(static_cast<int>((request >> 4) & 0xFFF), lui);
  EXPECT_GE(static_cast<int>(request >> 16), 1);
}

TEST_F(AssignmentDialogsTest, AHistoryRecordMadeStaleByDeletingABlockBeforeItChangesNothing) {
  // Putting LUI into a free class asks nothing, so this answer is left for what the deletion may
  // ask.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const int offset = static_cast<int>(Entry(2, 1) - model::TableData(model::kBlockTable));  // MAT of block 2
  auto& history = blocks::BlocksAssignmentHistory();
  ASSERT_EQ(blocks::ToggleClassTeacher(offset, lui, history), blocks::ClassChange::Done);
  ASSERT_EQ(history.Records().size(), 1u);
  // Removing block 1 moves the later blocks towards the start of the table, so the offset kept in
  // the record no longer points to the MAT class.
  ASSERT_TRUE(blocks::DeleteBlock(1));
  // Copied after the deletion, so that the comparison shows only what the attempt to put back
  // would write. It runs from the start of the table to 16 past the stale offset, covering the
  // place a wrong write would hit.
  const std::vector<std::uint8_t> before(model::TableData(model::kBlockTable), model::TableData(model::kBlockTable) + offset + 16);
  EXPECT_EQ(blocks::PutBackPreviousTeacher(history, 0), blocks::ClassChange::Invalid);
  // A stale record empties the whole history, since the other offsets in it can no longer be
  // relied on either.
  EXPECT_TRUE(history.Records().empty());
  EXPECT_EQ(std::vector<std::uint8_t>(model::TableData(model::kBlockTable), model::TableData(model::kBlockTable) + offset + 16), before);
}

}  // namespace

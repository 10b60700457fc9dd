// The class-teacher dialog driven as the user does: a double click on a
// subject gives the chosen teacher a class of no block while the subject
// has classes without teacher (with the warnings past the blocks), a double
// click on a class of the blocks ties one of the teacher's classes to it or
// takes the teacher out, the two buttons of the teacher's classes, the
// columns of the subject list and the larger layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/assignment_dialog_state.h"
#include "blocks/assignment_dialogs.h"
#include "blocks/block_choice_panel.h"
#include "blocks/class_teacher_window.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"
#include "ui/choice_rows.h"

namespace class_dialog_test {
namespace {

using platform::driver::DialogDriver;

constexpr int kTeachers = 400;
constexpr int kSubjects = 100;
constexpr int kClasses = 200;
constexpr int kTeacherNumber = 401;
constexpr int kSubjectTeachers = 500;
constexpr int kTeacherClasses = 600;
constexpr int kSubjectNumbers = 104;
constexpr int kCaption = 107;
constexpr int kShowTotal = 105;
constexpr int kShowPending = 106;
constexpr int kDeleteClass = 211;
constexpr int kUntieClass = 212;
constexpr int kLarger = 980;
constexpr int kClose = 2;

struct Pair {
  int subject;
  int classWord;
  bool operator==(const Pair&) const = default;
};

class ClassTeacherDialogTest : public fixtures::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    services::pref::SetByte(services::pref::kAssignmentDialogSizes, 0);
    services::pref::SetByte(blocks::kClassListOrderPreference, 0);
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddSubject("MAT", {1});
    len = fixtures::AddSubject("LEN", {1});
    g1a = fixtures::AddGroup("1A");
    g1b = fixtures::AddGroup("1B");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    // 1: MAT of ANA for 1A; 2: MAT without teacher for 1B; 3: LEN without
    // group; 4: LEN twice, for 1A and 1B.
    fixtures::SetBlocks({{0, {{0, mat, ana, {g1a}}}},
                         {0, {{0, mat, 0, {g1b}}}},
                         {0, {{0, len, 0, {}}}},
                         {0, {{0, len, 0, {g1a}}, {0, len, 0, {g1b}}}}});
    blocks::assign::ClassDialogSubject() = 0;
  }

  static model::Words Entry(int block) { return model::EntriesOfUnitOrBlock(block, model::kBlockTable); }
  static std::vector<Pair> PairsOf(int teacher) {
    std::vector<Pair> pairs;
    for (model::ConstWords p = model::GetTeacherClassList(teacher); model::WordAt(p, 0) != model::kEndWord; p += 2 * model::kWordBytes) {
      pairs.push_back({model::WordAt(p, 0), model::WordAt(p, 1)});
    }
    return pairs;
  }
  static int SubjectRow(int subject) {
    const std::vector<int>& subjects = blocks::assign::Dialog().subjects;
    return static_cast<int>(std::find(subjects.begin(), subjects.end(), subject) - subjects.begin());
  }
  static blocks::GoToBlocks Run(int teacher, const platform::driver::DialogScript& script) {
    platform::driver::OnDialog("ELIJACLASEPRO0", script);
    return blocks::OpenClassTeacherDialog(platform::kNoWindow, teacher);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  int mat = 0, len = 0, g1a = 0, g1b = 0, ana = 0, lui = 0;
};

TEST_F(ClassTeacherDialogTest, ASubjectDoubleClickGivesAClassOfNoBlockWhileSomeArePendingAndWarnsPastTheBlocks) {
  std::vector<std::string> numbers;
  std::vector<std::size_t> teacherRows;
  std::vector<std::vector<std::string>> shownAfter;
  Run(lui, [&](DialogDriver& d) {
    const int row = SubjectRow(len);
    for (int i = 0; i < 4; ++i) {
      d.DoubleClickRow(kSubjects, row);
      numbers.push_back(d.Text(kSubjectNumbers));
      teacherRows.push_back(d.Rows(kTeacherClasses).size());
      shownAfter.push_back(Shown());
    }
    d.Click(kClose);
  });
  // LEN: three classes in two blocks, at most two in one block.
  EXPECT_EQ(numbers, (std::vector<std::string>{"3-2", "3-1", "3-0", "3-0"}));
  EXPECT_EQ(teacherRows, (std::vector<std::size_t>{1, 2, 3, 3}));
  EXPECT_TRUE(shownAfter[1].empty());
  // The third class is more than the blocks of LEN, and the last pending
  // one leaves one teacher for a block with LEN twice.
  EXPECT_EQ(shownAfter[2], (std::vector<std::string>{
                               "El profesor imparte la asignatura más veces que el número de bloques que contienen la asignatura",
                               "La asignatura figura en un bloque más veces que el número total de profesores que la imparten"}));
  EXPECT_EQ(shownAfter[3], shownAfter[2]);
  EXPECT_EQ(PairsOf(lui), (std::vector<Pair>{{len, 0}, {len, 0}, {len, 0}}));
}

TEST_F(ClassTeacherDialogTest, ReturnActsAsTheDoubleClickOfTheFocusedListAndOnlyAceptarCloses) {
  bool openAfterSubject = false, openAfterTeacher = false, openAfterAceptar = true;
  std::size_t classesAfterSubject = 0, classesAfterTeacher = 0;
  Run(lui, [&](DialogDriver& d) {
    d.ClickRow(kSubjects, SubjectRow(len));
    d.Focus(kSubjects);
    d.PressKey(platform::key::kEnter);  // LUI takes a class of LEN
    openAfterSubject = d.IsOpen();
    classesAfterSubject = PairsOf(lui).size();
    d.Focus(kTeachers);
    d.PressKey(platform::key::kEnter);  // nothing
    openAfterTeacher = d.IsOpen();
    classesAfterTeacher = PairsOf(lui).size();
    d.Focus(kClose);
    d.PressKey(platform::key::kEnter);
    openAfterAceptar = d.IsOpen();
  });
  EXPECT_TRUE(openAfterSubject);
  EXPECT_EQ(classesAfterSubject, 1u);
  EXPECT_TRUE(openAfterTeacher);
  EXPECT_EQ(classesAfterTeacher, 1u);
  EXPECT_FALSE(openAfterAceptar);
}

TEST_F(ClassTeacherDialogTest, AClassDoubleClickTiesANewClassThenUntiesItAndBorrarClaseGivesItBack) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  std::vector<Pair> tied, untied;
  int teacherTied = -1, teacherUntied = -1;
  std::string pendingTied, pendingUntied, pendingDeleted;
  bool deleteEnabled = false, untieEnabled = true;
  Run(lui, [&](DialogDriver& d) {
    d.ClickRow(kSubjects, SubjectRow(mat));
    d.DoubleClickRow(kClasses, 1);  // MAT of 1B, block 2: LUI has no class of MAT yet
    tied = PairsOf(lui);
    teacherTied = model::EntryTeacher(Entry(2));
    pendingTied = d.Text(kSubjectNumbers);
    d.DoubleClickRow(kClasses, 1);  // now it has LUI: out, after the question
    untied = PairsOf(lui);
    teacherUntied = model::EntryTeacher(Entry(2));
    pendingUntied = d.Text(kSubjectNumbers);
    d.ClickRow(kTeacherClasses, 0);
    deleteEnabled = d.Enabled(kDeleteClass);
    untieEnabled = d.Enabled(kUntieClass);
    d.Click(kDeleteClass);
    pendingDeleted = d.Text(kSubjectNumbers);
    d.Click(kClose);
  });
  EXPECT_EQ(tied, (std::vector<Pair>{{mat, 2 | model::kMarkedClass}}));
  EXPECT_EQ(teacherTied, lui);
  EXPECT_EQ(pendingTied, "2-0");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"¿Confirma quitar profesor asignado?"}));
  EXPECT_EQ(untied, (std::vector<Pair>{{mat, 0}}));
  EXPECT_EQ(teacherUntied, 0);
  EXPECT_EQ(pendingUntied, "2-0");
  EXPECT_TRUE(deleteEnabled);
  EXPECT_FALSE(untieEnabled);
  EXPECT_EQ(pendingDeleted, "2-1");
  EXPECT_TRUE(PairsOf(lui).empty());
}

TEST_F(ClassTeacherDialogTest, ATeacherRefusedByTheBlockOrWithoutAClassToTieChangesNothing) {
  // ANA is in block 1 already: LEN there is refused (184). Once ANA has
  // the last pending class of MAT, LUI has none to tie to block 2 (417).
  fixtures::SetBlocks({{1, {{0, mat, ana, {g1a}}, {0, len, 0, {g1b}}}}, {0, {{0, mat, 0, {g1b}}}}});
  const std::vector<std::uint8_t> before(Entry(1), Entry(1) + 40);
  Run(ana, [&](DialogDriver& d) {
    d.ClickRow(kSubjects, SubjectRow(len));
    d.DoubleClickRow(kClasses, 0);
    d.DoubleClickRow(kSubjects, SubjectRow(mat));
    d.ClickRow(kTeachers, static_cast<int>(model::OrderPositionOf(model::kTeachers, lui)) - 1);
    d.ClickRow(kSubjects, SubjectRow(mat));
    d.DoubleClickRow(kClasses, 1);
    d.Click(kClose);
  });
  EXPECT_EQ(Shown(), (std::vector<std::string>{"El profesor está ya en el bloque",
                                               "El profesor no imparte la asignatura\no tiene asignadas todas y no quedan por asignar"}));
  EXPECT_EQ(std::vector<std::uint8_t>(Entry(1), Entry(1) + 40), before);
  EXPECT_EQ(model::EntryTeacher(Entry(2)), 0);
  EXPECT_TRUE(PairsOf(lui).empty());
}

TEST_F(ClassTeacherDialogTest, QuitarBloqueKeepsTheClassOfNoBlockAndAsksNothingAboutGeneratedUnits) {
  // Block 1 generated unit 1; the warnings about generated units are on.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}})});
  model::Model().generatingBlockMap.assign(2 * 2, 0);
  services::WriteU16(model::Model().generatingBlockMap.data() + 2, 1);
  model::SetParameterWord(model::kWarningsSwitchOffset, 1);
  std::vector<Pair> after;
  bool untieEnabled = false, deleteEnabled = false;
  Run(ana, [&](DialogDriver& d) {
    d.ClickRow(kTeacherClasses, 0);
    untieEnabled = d.Enabled(kUntieClass);
    d.Click(kUntieClass);
    deleteEnabled = d.Enabled(kDeleteClass);
    after = PairsOf(ana);
    d.Click(kClose);
  });
  EXPECT_TRUE(untieEnabled);
  EXPECT_TRUE(deleteEnabled);
  EXPECT_EQ(after, (std::vector<Pair>{{mat, 0}}));
  EXPECT_EQ(model::EntryTeacher(Entry(1)), 0);
  EXPECT_EQ(model::WordAt(Entry(1), 1), mat);
  model::SetParameterWord(model::kWarningsSwitchOffset, 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no warning about the generated units";
  EXPECT_TRUE(Shown().empty());
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(1), 0) & 0x8000, 0) << "block 1 changed after generating its unit";
}

// ANA keeps a MAT class of block 1 and unties the one of block 2: at the
// next opening, which builds the lists from the blocks again, the untied
// class is still hers and MAT has nothing pending.
TEST_F(ClassTeacherDialogTest, AClassUntiedStaysWithItsTeacherAtTheNextOpening) {
  fixtures::SetBlocks({{0, {{0, mat, ana, {g1a}}}}, {0, {{0, mat, ana, {g1b}}}}});
  Run(ana, [&](DialogDriver& d) {
    d.ClickRow(kTeacherClasses, 1);
    d.Click(kUntieClass);
    d.Click(kClose);
  });
  std::size_t rows = 0;
  std::string numbers;
  Run(ana, [&](DialogDriver& d) {
    rows = d.Rows(kTeacherClasses).size();
    d.ClickRow(kSubjects, SubjectRow(mat));
    numbers = d.Text(kSubjectNumbers);
    d.Click(kClose);
  });
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(numbers, "2-0");
  EXPECT_EQ(PairsOf(ana), (std::vector<Pair>{{mat, 1}, {mat, 0}}));
}

TEST_F(ClassTeacherDialogTest, TheSubjectsTeacherAndTheTeachersClassLeadToTheirListsAndBlock) {
  std::vector<int> teacherRow, subjectRow;
  std::string teacherNumber, numbers;
  int panelBlock = 0, matRow = -1;
  Run(lui, [&](DialogDriver& d) {
    d.ClickRow(kSubjects, SubjectRow(mat));
    d.DoubleClickRow(kSubjectTeachers, 0);  // ANA, the one teacher of MAT
    teacherRow = d.SelectedRows(kTeachers);
    teacherNumber = d.Text(kTeacherNumber);
    d.ClickRow(kSubjects, SubjectRow(len));
    d.DoubleClickRow(kTeacherClasses, 0);  // ANA's MAT of block 1
    panelBlock = blocks::ChoicePanel().block;
    subjectRow = d.SelectedRows(kSubjects);
    matRow = SubjectRow(mat);
    numbers = d.Text(kSubjectNumbers);
    d.Click(kClose);
  });
  const int position = model::OrderPositionOf(model::kTeachers, ana);
  EXPECT_EQ(teacherRow, (std::vector<int>{position - 1}));
  EXPECT_EQ(teacherNumber, std::to_string(position + 1));
  EXPECT_EQ(panelBlock, 1);
  EXPECT_EQ(subjectRow, (std::vector<int>{matRow}));
  EXPECT_EQ(numbers, "2-1");
}

TEST_F(ClassTeacherDialogTest, TheCaptionNamesTheTickedColumns) {
  std::vector<std::string> captions;
  Run(ana, [&](DialogDriver& d) {
    captions.push_back(d.Text(kCaption));
    d.Click(kShowTotal);
    d.Click(kShowPending);
    captions.push_back(d.Text(kCaption));
    d.Click(kShowTotal);
    captions.push_back(d.Text(kCaption));
    d.Click(kClose);
  });
  EXPECT_EQ(captions, (std::vector<std::string>{"Asignaturas: ", "Asignaturas: Total-Pendientes", "Asignaturas: Pendientes"}));
}

TEST_F(ClassTeacherDialogTest, TheLargerLayoutReopensOnTheSameTeacherWithItsPanelRows) {
  std::vector<int> teacher;
  int panelRows = 0;
  bool statusFont = false;
  platform::driver::OnDialog("ELIJACLASEPRO1", [&](DialogDriver& d) {
    teacher = d.SelectedRows(kTeachers);
    statusFont = platform::ControlUsesFont(platform::DialogItem(d.Handle(), 402), services::ShellState().fonts.boldFont);
    panelRows = ui::CountChoiceRows(d.Handle());
    d.Click(kClose);
  });
  const blocks::GoToBlocks go = Run(lui, [&](DialogDriver& d) { d.Click(kLarger); });
  EXPECT_EQ(go.kind, -1);
  EXPECT_EQ(teacher, (std::vector<int>{model::OrderPositionOf(model::kTeachers, lui) - 1}));
  EXPECT_EQ(panelRows, 51);
  EXPECT_TRUE(statusFont) << "the status line writes in the status font";
  EXPECT_EQ(services::pref::Byte(services::pref::kAssignmentDialogSizes) & 0x03, 1);
}

}  // namespace
}  // namespace class_dialog_test

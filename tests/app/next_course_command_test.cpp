// "Archivo" > "Preparar curso siguiente...": the user chooses what else goes
// and the year's timetable data are emptied for the next course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "model/records/model_state.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "course_tables.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The fixture plants recognisable values in a small school, and each test answers the command's
// dialog through Run and looks at what is left of them. Block entries are compared word by word,
// and whole-table copies taken before the command show that undo or a cancelled dialog leaves
// everything as it was. The dialog script and the answer to the save question must be in place
// before the menu item is chosen.
constexpr int kPrepareNextCourseCommand = 1084;
constexpr int kUndoNextCourseChanges = 3313;
constexpr int kNextCourseSubjectTypesBox = 900;
constexpr int kNextCourseRecessBox = 904;
constexpr int kCourseType3 = 0x0004;
constexpr int kCourseType16 = 0x8000;

struct CourseBlockEntryWords {
  int subjectWord, teacherWord;
};
// Lists the entries of all blocks in one sequence, block after block, each block ending at
// kEndWord. The offsets are rebuilt first because the entries are found through them. As the
// command keeps the number of entries, index i means the same entry before and after it.
std::vector<CourseBlockEntryWords> CourseBlockEntries() {
  std::vector<CourseBlockEntryWords> words;
  model::BuildBlockOffsets();
  for (int b = 1; b <= model::BlockCount(); ++b) {
    for (model::ConstWords e = model::EntriesOfUnitOrBlock(b, 4); model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e)) {
      words.push_back({model::WordAt(e, 1), model::WordAt(e, 2)});
    }
  }
  return words;
}

// Gives the school one case of each kind the command treats differently: a subject nobody uses,
// one named only in units, marked elements at index 0, and block words with bits both to keep and
// to clear.
class NextCourseCommand : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    fixtures::AddElement(model::kSubjects, "NAD", "Sin uso");
    // Added after NAD, so it has the higher index and must move down when NAD is removed.
    onlyInUnits_ = fixtures::AddElement(model::kSubjects, "UNI", "Solo en unidades");
    model::SetTypeBits(model::SubjectRecord(onlyInUnits_), kCourseType3 | kCourseType16);
    model::Words first = model::EntriesOfUnitOrBlock(1, 6);
    // The low 12 bits of word 1 hold the subject; the upper four are left as they were.
    model::SetWordAt(first, 1, (model::WordAt(first, 1) & ~0xFFF) | onlyInUnits_);
    fixtures::SetTeacherClassLists({{}, {{0, 0x8001}}, {{1, 0x8002}}});
    // The no-room and no-teacher elements with types and preference marks.
    for (int kind : {model::kRooms, model::kTeachers}) {
      model::SetTypeBits(model::ElementRecordAt(kind, 0), kCourseType3 | kCourseType16);
      model::AvailabilityGrid(model::ElementRecordAt(kind, 0))[0] = '?';
    }
    model::Words block = model::EntriesOfUnitOrBlock(1, 4);
    model::SetWordAt(block, 1, model::WordAt(block, 1) | 0x2000);
    // Of these bits 0x4200 must survive the command and 0x3000 must not. The word then holds
    // 0x7200 plus the teacher, and 0x7200 & 0xCE00 gives 0x4200.
    model::SetWordAt(block, 2, model::WordAt(block, 2) | 0x4200 | 0x3000);
    model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
    app::UpdateMainMenuState();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
  // Runs the command with the dialog answered by `answer`.
  void Run(std::function<void(DialogDriver&)> answer, bool accepted = true) {
    OnDialog("CursoSiguiente", std::move(answer));
    // Only an accepted dialog leads to the save question. Scripting the answer for a cancelled one
    // would leave it over for some later message box.
    if (accepted) platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});  // the save question
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kPrepareNextCourseCommand));
    platform::DispatchPending();
  }

  int onlyInUnits_ = 0;
};

TEST_F(NextCourseCommand, EmptiesTheYearAndUndoBringsEveryTableBack) {
  const apptest::CourseTables before = apptest::CourseTablesNow();
  const std::vector<CourseBlockEntryWords> blockWords = CourseBlockEntries();
  Run([](DialogDriver& d) { d.Click(1); });

  EXPECT_EQ(model::UnitCount(), 0);
  const std::uint8_t* lists = model::TableData(model::kTeacherClassListTable);
  // An emptied list is filled with 0xFF bytes, not zeros.
  EXPECT_TRUE(std::all_of(lists, lists + 1020, [](std::uint8_t b) { return b == 0xFF; }));
  const std::vector<CourseBlockEntryWords> after = CourseBlockEntries();
  ASSERT_EQ(after.size(), blockWords.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].teacherWord, blockWords[i].teacherWord & 0xCE00) << i;
    // Only the upper four bits are checked: removing unused subjects renumbers the others, so the
    // low 12 bits may rightly differ from those before.
    EXPECT_EQ(after[i].subjectWord & 0xF000, 0) << i;
  }
  EXPECT_EQ(after[0].teacherWord, 0x4200) << "bits 9-11 and 14-15 stay, the teacher and bits 12-13 go";
  // Starts at 1 because element 0 stands for no teacher.
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    EXPECT_EQ(model::TeacherRecord(t)[146], model::kNotATutor) << t;
  }
  // The unused subject went; the one named only in units stayed and moved down.
  const int uni = apptest::ElementAbbreviated(model::kSubjects, "UNI");
  EXPECT_LT(apptest::ElementAbbreviated(model::kSubjects, "NAD"), 0);
  ASSERT_GE(uni, 0);
  EXPECT_LT(uni, onlyInUnits_);
  // The subject types box starts ticked, so accepting the dialog untouched clears both planted
  // types, 0x8004 to 0.
  EXPECT_EQ(model::TypeBits(model::SubjectRecord(uni)), 0);
  for (int kind : {model::kRooms, model::kTeachers}) {
    EXPECT_EQ(model::TypeBits(model::ElementRecordAt(kind, 0)), kCourseType3 | kCourseType16) << kind;
    EXPECT_EQ(model::AvailabilityGrid(model::ElementRecordAt(kind, 0))[0], '?') << kind;
  }
  EXPECT_EQ(model::SubstitutionCount(), 0);
  EXPECT_EQ(model::SubstitutionPeriods(), model::PeriodsPerDay());
  // The newest snapshot must be the command's own, since the undo below goes back to it.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 42);
  apptest::ExpectCourseRoundTrip();

  OnDialog("DeshacerCambios", [](DialogDriver& d) { d.Click(101); });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kUndoNextCourseChanges));
  platform::DispatchPending();
  EXPECT_TRUE(apptest::CourseTablesNow() == before);
}

// "Horas de recreo" ticked: the recess periods go.
TEST_F(NextCourseCommand, WithoutSubjectTypesOnlyType16GoesAndRecessPeriodsLeave) {
  model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
  // The 'Z' labels the period after the recess, at index 2. Once the recess at index 1 is gone it
  // must be found at index 1.
  model::Parameters()[model::kPeriodLabelOffset + 2] = 'Z';
  const int periods = model::PeriodsPerDay();
  int recesses = 0;
  // Counts every recess rather than assuming one, as the small school may have its own besides the
  // one planted above.
  for (int p = 0; p < periods; ++p) recesses += model::Parameters()[model::kPeriodLabel2Offset + p] == '-' ? 1 : 0;
  ASSERT_GT(recesses, 0);
  Run([](DialogDriver& d) {
    // A click toggles a box: this one starts ticked and is cleared, while the recess box starts
    // unticked and is set.
    d.Click(kNextCourseSubjectTypesBox);
    d.Click(kNextCourseRecessBox);
    d.Click(1);
  });
  // The planted types are 0x8004; with the box cleared only 0x8000 goes and 0x0004 stays.
  EXPECT_EQ(model::TypeBits(model::SubjectRecord(apptest::ElementAbbreviated(model::kSubjects, "UNI"))), kCourseType3);
  EXPECT_EQ(model::PeriodsPerDay(), periods - recesses);
  EXPECT_EQ(model::Parameters()[model::kPeriodLabelOffset + 1], 'Z') << "the next period moved one place earlier";
  EXPECT_EQ(model::SubstitutionPeriods(), model::PeriodsPerDay());
  apptest::ExpectCourseRoundTrip();
}

// "Horas de recreo" starts unticked: the recess periods stay unless asked.
TEST_F(NextCourseCommand, RecessPeriodsStayByDefault) {
  model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
  const int periods = model::PeriodsPerDay();
  Run([](DialogDriver& d) { d.Click(1); });
  EXPECT_EQ(model::PeriodsPerDay(), periods);
  EXPECT_EQ(model::Parameters()[model::kPeriodLabel2Offset + 1], '-');
}

TEST_F(NextCourseCommand, CancellingChangesNothingAndTakesNoSnapshot) {
  const apptest::CourseTables before = apptest::CourseTablesNow();
  // A new snapshot would make another slot the newest, so an unchanged slot number shows that none
  // was taken.
  const int newest = model::UndoSlotOfAge(0);
  Run([](DialogDriver& d) { d.Click(2); }, false);
  EXPECT_TRUE(apptest::CourseTablesNow() == before);
  EXPECT_EQ(model::UndoSlotOfAge(0), newest);
}

}  // namespace

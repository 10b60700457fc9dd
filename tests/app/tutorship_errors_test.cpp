// "Posibles errores de tutorías...": the doubtful pairs of a group and a
// teacher, the groups with more than one tutorship subject, the notice when
// all is in order, and what the dialog returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "services/memory.h"
#include "shell_fixture.h"
#include "tutorship_school.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
namespace tut = tutorships;

// Checks the review of doubtful tutorships through its dialog, its notice and its return value.
// One test goes through the command table as the menu does, while the others call the opening
// function directly because they need what it returns. Where the dialog opens, a handler copies
// its contents into locals of the test and presses a button, and the expectations run after it has
// closed. The tutorship school is built on the started shell, so the base SetUp must come first.
constexpr int kRecords = 200;
constexpr int kGroups = 201;
constexpr int kTeachers = 202;

class TutorshipErrorsTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    s = NewTutorshipSchool();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // The texts an owner-drawn row of a list draws.
  static std::vector<std::string> RowTexts(DialogDriver& d, int list, int row) {
    // The canvas is as wide as the row drawn on it, 2000, so that long rows fit. The number of
    // texts varies by row, as with 6 for 1A, 7 for 1B and 4 for 2A, so a position in the result is
    // not a fixed column.
    platform::driver::RecordingCanvas recording(2000, 40);
    d.DrawRow(list, row, {0, 0, 2000, 20}, recording.canvas(), row);
    std::vector<std::string> texts;
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    return texts;
  }

  // The element numbers of the school, through which tests reach its records and build units.
  TutorshipSchool s;
};

TEST_F(TutorshipErrorsTest, DoubtfulPairsAndGroupsWithTwoTutorshipSubjects) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> severalSubjects;
  // Starts at a value the list will not have, so the 0 expected later must come from the handler.
  std::size_t teachers = 99;
  std::string bothTutors, minimum, selected;
  OnDialog("ErroresTutorias", [&](DialogDriver& d) {
    for (std::size_t r = 0; r < d.Rows(kRecords).size(); ++r) records.push_back(RowTexts(d, kRecords, static_cast<int>(r)));
    ASSERT_EQ(d.Rows(kGroups).size(), 1u);
    severalSubjects = RowTexts(d, kGroups, 0);
    teachers = d.Rows(kTeachers).size();
    bothTutors = d.Text(499);
    minimum = d.Text(500);
    // Row 1 is the second record, and the field then reads "2": it counts from 1 while the rows
    // count from 0.
    d.ClickRow(kRecords, 1);
    selected = d.Text(99);
    d.Click(1);
  });
  app::UpdateMainMenuState();
  app::DispatchCommand(tut::kOpenTutorshipErrors);
  // An ASSERT, because the lines below index the three records.
  ASSERT_EQ(records.size(), 3u) << "1A-ANA, 1B-LUI and 2A-EVA; the fictitious FG-FP is left out";
  EXPECT_EQ(records[0], (std::vector<std::string>{"1A", "ANA", "No", "Sí", "0", "0"})) << "a tutor without classes";
  EXPECT_EQ(records[1], (std::vector<std::string>{"1B", "LUI", "LUI", "No", "Sí", "0", "0"})) << "tutor and co-tutor";
  EXPECT_EQ(records[2], (std::vector<std::string>{"2A", "EVA", "0", "0"})) << "a co-tutor without classes";
  EXPECT_EQ(severalSubjects, (std::vector<std::string>{"1B", "2", "TUT", "TU2"}));
  EXPECT_EQ(teachers, 0u);
  EXPECT_EQ(bothTutors, "Hay grupos con tutor principal y secundario el mismo profesor.");
  EXPECT_EQ(minimum, "Condición inicial Mínimas clases tutoría principal: 1");
  EXPECT_EQ(selected, "2");
  // The tables are built for the dialog and must be gone once the command returns.
  EXPECT_FALSE(tut::TutorshipTablesBuilt());
}

TEST_F(TutorshipErrorsTest, NothingDoubtfulShowsOnlyTheNotice) {
  // Each cause of doubt is removed in turn. With a minimum of 0, a tutor without classes is no
  // longer an error.
  SetMinimumTutorshipClasses(0);
  // Luis and Eva are the co-tutors of the doubtful pairs 1B-LUI and 2A-EVA; the 0 leaves them
  // without a co-tutored group.
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(s.luis), 0, 0);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(s.eva), 0, 0);
  // One unplaced class of the tutorship subject, given by Eva to 1A.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {fixtures::EntryWords{0, s.tutorship, s.eva, {s.g1A}}})});
  EXPECT_EQ(tut::OpenTutorshipErrors(tut::kUnitsSource, main_, false), 1);
  const auto& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No hay errores de Tutorías.\nCondición inicial Mínimas clases tutoría principal: 0");
  // A dialog opened here would be listed, since this test scripts none.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(TutorshipErrorsTest, TheDialogsAnswers) {
  // Button 1 accepts and gives 1, button 2 cancels and gives 0. In view-only mode button 1 is
  // hidden and button 2 takes the label "Aceptar", yet it still gives 0, so there is no case of
  // view-only with button 1.
  struct Case {
    bool viewOnly;
    int button;
    int expected;
  } cases[] = {{false, 1, 1}, {false, 2, 0}, {true, 2, 0}};
  for (const Case& c : cases) {
    bool acceptShown = true;
    std::string cancelText;
    // Registered anew in each round, since the handler writes to locals that live for one round.
    OnDialog("ErroresTutorias", [&](DialogDriver& d) {
      acceptShown = d.Shown(1);
      cancelText = d.Text(2);
      d.Click(c.button);
    });
    EXPECT_EQ(tut::OpenTutorshipErrors(tut::kUnitsSource, main_, c.viewOnly), c.expected);
    EXPECT_EQ(acceptShown, !c.viewOnly);
    EXPECT_EQ(cancelText, c.viewOnly ? "Aceptar" : "Cancelar");
  }
}

TEST_F(TutorshipErrorsTest, TablesThatCannotBeBuiltShowNothingAndAnswerAsTheNotice) {
  services::InjectAllocationFault();
  // The same 1 as when nothing is doubtful, so the caller cannot tell the two apart by the result.
  EXPECT_EQ(tut::OpenTutorshipErrors(tut::kUnitsSource, main_, false), 1);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
}  // namespace apptest

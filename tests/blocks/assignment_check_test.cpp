// The check before the program assigns teachers: the subjects whose
// classes cannot fit, the subjects that may be wrongly assigned, the
// teachers not fixed, each stopping the assignment when the user says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "blocks/blocks.h"
#include "model/lists/possibly_wrong_subjects.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class AssignmentCheckTest : public BlockEditingTest {
 protected:
  void SetUp() override {
    BlockEditingTest::SetUp();
    // 1A and 1B of level 1 and course 1; 2A of level 2 and course 2.
    for (const auto& [group, level] : {std::pair{s_.g1a, 1}, std::pair{s_.g1b, 1}, std::pair{s_.g2a, 2}}) {
      model::SetLevel(model::ElementRecordAt(model::kGroups, group), level);
      model::SetCourseLink(model::ElementRecordAt(model::kGroups, group), level);
    }
  }
  void TearDown() override {
    model::ReleaseClassTeacherTables(1);
    BlockEditingTest::TearDown();
  }
  // The lists and the index as the assignment builds them before the check.
  static void BuildLists() {
    ASSERT_EQ(model::BuildTeacherClassLists(), 1);
    model::PrepareBlockTeacherCheck();
  }
  int RunCheck(std::vector<int> answers) {
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    return blocks::CheckAssignmentsBeforeAutoAssign(main_);
  }
  // Runs the check through to its assignment error, closed with "Cancelar",
  // and gives the first line of the error's text.
  std::string FirstLineOfStoppingError() {
    std::string text;
    OnDialog("ErrorAsignacionProf", [&](DialogDriver& d) {
      text = d.Text(100);
      d.Click(2);
    });
    EXPECT_EQ(RunCheck({}), 1);
    return text.substr(0, text.find('\n'));
  }
  bool InSelectionZero(int subject) const { return model::TestElementMarkBit(0, subject, model::kSubjects) != 0; }
};

TEST_F(AssignmentCheckTest, ASubjectWhoseClassesCannotFitStopsTheAssignmentWithItsBlocksParked) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g1a}}, {s_.a2, s_.len, 0, {s_.g1b}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g2a}}, {s_.a2, s_.len, 0, {s_.g1b}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s_.ana + 1));
  lists[static_cast<std::size_t>(s_.ana)] = {{s_.len, 0}, {s_.len, 0}, {s_.len, 0}};
  fixtures::SetTeacherClassLists(lists);
  BuildLists();
  EXPECT_EQ(FirstLineOfStoppingError(),
            "El profesor imparte la asignatura más veces que el número de bloques que contienen la asignatura");
  const std::uint8_t* parked = model::HeaderSelectionState(model::kBlockSelectionOffset).data();
  EXPECT_EQ(model::CriterionCode(parked, 0), 0);
  EXPECT_EQ(model::CriterionValue(parked, 0), s_.len);
  EXPECT_EQ(model::CriterionCode(parked, 1), model::kNoCriterion);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// LEN three times in block 2 and once in block 3, ANA and LUI holding two
// of its classes each: not teachers enough for the three entries taught at
// once; block 2, the first with the most entries open, becomes current.
TEST_F(AssignmentCheckTest, NoTeachersForEntriesAtOnceMakesTheirFirstBlockCurrent) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g1a}}, {s_.a2, s_.len, 0, {s_.g1b}}, {0, s_.len, 0, {s_.g2a}}}},
             {2, {{s_.a1, s_.len, 0, {s_.g1b}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(std::max(s_.ana, s_.lui) + 1));
  lists[static_cast<std::size_t>(s_.ana)] = {{s_.len, 0}, {s_.len, 0}};
  lists[static_cast<std::size_t>(s_.lui)] = {{s_.len, 0}, {s_.len, 0}};
  fixtures::SetTeacherClassLists(lists);
  BuildLists();
  model::SetListCursorOf(model::kCountBlocks, 0);
  EXPECT_EQ(FirstLineOfStoppingError(),
            "La asignatura figura 3  veces en 1  bloques y no hay profesores distintos para que la impartan simultáneamente");
  EXPECT_EQ(model::ListCursorOf(model::kCountBlocks), 1);
}

TEST_F(AssignmentCheckTest, TheQuestionsAboutWrongSubjectsAndTeachersNotFixedCanStopIt) {
  struct Case {
    const char* name;
    int musTeacherGroup;             // LUI's MUS group in block 2, beside ANA's MUS in 1A
    std::vector<int> answers;
    int result;
    std::vector<std::string> asked;  // the questions' first words
    bool musMarked;
  };
  const std::string wrong = "Hay asignaturas (selección 0) cuya asignación pudiera ser errónea ¿Continuar?";
  const std::string notFixed = "Hay profesores no fijos. ¿Continuar?";
  const Case cases[] = {
      {"levels shared", s_.g1b, {platform::kAnswerNo}, 1, {notFixed}, false},
      {"levels differ in one block", s_.g2a, {platform::kAnswerNo}, 1, {wrong}, true},
      {"both answered yes", s_.g2a, {platform::kAnswerYes, platform::kAnswerYes}, 0, {wrong, notFixed}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
               {2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}, {s_.a2, s_.mus, s_.lui, {c.musTeacherGroup}}}}});
    BuildLists();
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(RunCheck(c.answers), c.result);
    std::vector<std::string> asked;
    for (const auto& box : platform::driver::ShownMessageBoxes()) asked.push_back(box.text);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(InSelectionZero(s_.mus), c.musMarked);
    model::ReleaseClassTeacherTables(1);
  }
}

TEST_F(AssignmentCheckTest, PossiblyWrongSubjectsByTheirGroups) {
  // MUS: ANA with 1A in block 1, LUI in the next blocks with their groups.
  struct Case {
    const char* name;
    std::vector<std::vector<int>> luiBlocks;
    bool marked;     // without the recheck
    bool rechecked;  // with it
  };
  const Case cases[] = {
      {"same level and course", {{s_.g1b}}, false, false},
      {"another level in another block", {{s_.g2a}}, true, false},
      {"a single entry without group", {{}}, false, false},
      {"entries without group after groups of a level", {{}, {}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<fixtures::BlockSpec> blocks = {{2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}}};
    for (const std::vector<int>& groups : c.luiBlocks) blocks.push_back({2, {{s_.a1, s_.mus, s_.lui, groups}}});
    SetBlocks(blocks);
    BuildLists();
    EXPECT_EQ(model::FindPossiblyWrongSubjects(false)[static_cast<std::size_t>(s_.mus)], c.marked);
    EXPECT_EQ(model::FindPossiblyWrongSubjects(true)[static_cast<std::size_t>(s_.mus)], c.rechecked);
    model::ReleaseClassTeacherTables(1);
  }
  // A subject of one teacher is never a candidate.
  SetBlocks({{2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}}, {2, {{s_.a1, s_.mus, s_.ana, {s_.g2a}}}}});
  BuildLists();
  EXPECT_FALSE(model::FindPossiblyWrongSubjects(false)[static_cast<std::size_t>(s_.mus)]);
  // Mode 2 with none found says so.
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(blocks::MarkPossiblyWrongSubjects(main_, 2), 0);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No hay asignaturas posiblemente erróneas");
}

}  // namespace
}  // namespace blockstest

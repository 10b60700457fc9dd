// The data window's commands that merge elements and change the letter case
// of many names or abbreviations, driven as the user does it.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "files/timetable_state.h"
#include "model/lists/subject_splitting.h"
#include "services/byte_fields.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "platform/text1252.h"
#include "tests/fixtures/school_builder.h"
#include "window_commands.h"

namespace datatest {
namespace {

using platform::kAnswerNo;
using platform::kAnswerYes;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Identifiers handed to Command() and Greyed(). The tests pass 1877, 1411 and 1413 the same way,
// as bare numbers.
constexpr int kSubstitute = 1176;
constexpr int kDeleteElements = 1211;
constexpr int kLetterCase = 1278;

// Adds undo storage to the data window fixture, since tests here identify what a command did by
// the action number left in an undo slot.
class ElementManagementTest : public DataWindowTest {
 protected:
  // The base fixture is set up first, then the buffers, then the snapshots are reset so that undo
  // ages count from this test alone. A failed allocation is a fatal failure in SetUp, so the test
  // body is not run.
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
  }

  // Call it just before a command. It drops the boxes shown so far, so a later Texts() holds only
  // those of that command, and queues the replies in the order the questions come. An empty list
  // queues no reply.
  void Answer(std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
  }
  // Reads exactly `length` bytes of the record without trimming. The length counts bytes in code
  // page 1252, one per letter, so "María" is 5 here although its UTF-8 form is longer. In these
  // tests abbreviations are read at offset 0 and names at offset 5.
  static std::string Text(int kind, int element, int offset, int length) {
    return platform::Utf8From1252(
        std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)) + offset, length));
  }
};

// The entries start two bytes into the block table. Index 0 is taken unchecked, so a test must
// have set at least one block with an entry.
std::vector<int> FirstBlockGroups() { return fixtures::ReadEntries(model::TableData(model::kBlockTable) + 2)[0].groups; }

TEST_F(ElementManagementTest, TheCurrentGroupGoesIntoTheChosenOneAndMayThenBeDeleted) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  for (const char* g : {"1A", "1B", "1C"}) fixtures::AddElement(model::kGroups, g, "Grupo");
  fixtures::SetBlocks({{0, {{0, mat, 0, {0, 2}}}}});
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(0);
  EXPECT_FALSE(Greyed(kSubstitute));
  // The handler is queued before the command because the dialog opens and closes inside Command().
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Grupo para sustituir por G1 Grupo - Tutor: No");
    d.ClickRow(200, 1);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});  // no copy under a name
  Answer({kAnswerYes});  // "¿Borrar grupo?"
  Command(kSubstitute);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar grupo?"});
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 2);
  EXPECT_EQ(Text(model::kGroups, 0, 0, 2), "1B");
  // Groups {0, 2} become {1, 2} when group 0 goes into group 1. Deleting group 0 then moves both
  // indices down by one, which gives {0, 1}.
  EXPECT_EQ(FirstBlockGroups(), (std::vector<int>{0, 1}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(1)).action, 5);
}

// The list shows one row fewer at once: the cell of the former last group is
// painted as the empty pane, not left with that group's row.
TEST_F(ElementManagementTest, DeletingAGroupBlanksTheFormerLastRowOfTheList) {
  fixtures::NewSchool(5, 6, 7);
  for (const char* g : {"1A", "1B", "1C"}) fixtures::AddElement(model::kGroups, g, "Grupo");
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(0);
  platform::DispatchPending();
  const data::ElementListState& l = data::ListPane();
  ASSERT_GT(l.rows, 4);
  // With three groups, rows 0 to 2 are filled, so a pixel at the top of row 4 is sure to be
  // background. The check on l.rows above keeps that pixel inside the pane.
  const platform::ColourRef emptyPane = platform::driver::WindowPixel(data::ListPaneHandle(), {1, 4 * l.rowHeight});
  // Whether the cell of the position shows anything but the empty pane.
  const auto drawn = [&l, emptyPane](int position) {
    // Scans the first column only, which is enough for three groups. One differing pixel counts as
    // drawn.
    for (int y = position * l.rowHeight; y < (position + 1) * l.rowHeight; ++y) {
      for (int x = 0; x < l.columnWidth; ++x) {
        if (platform::driver::WindowPixel(data::ListPaneHandle(), {x, y}) != emptyPane) return true;
      }
    }
    return false;
  };
  // Shows that row 2 was painted before the deletion; without this the final check could pass on a
  // list that never drew it.
  ASSERT_TRUE(drawn(2));
  Answer({kAnswerYes});  // "¿Borrar grupo?"
  Command(kDeleteElements);
  // Runs the pending paint messages, so the pixels read next are those after the deletion.
  platform::DispatchPending();
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), 2);
  EXPECT_TRUE(drawn(1));
  EXPECT_FALSE(drawn(2));
}

TEST_F(ElementManagementTest, EachSelectedGroupGoesIntoAnEqualUnselectedOne) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  for (const char* g : {"1A", "1B", "1A"}) fixtures::AddElement(model::kGroups, g, "Grupo");
  fixtures::SetBlocks({{0, {{0, mat, 0, {0, 1}}}}});
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(0);
  Command(1877);  // the first 1A alone selected
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  Answer({kAnswerYes, kAnswerNo});  // 420, then the deletion's first question
  Command(kSubstitute);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], "Sustituir los seleccionados en todo el horario\npor uno igual no seleccionado si existe?");
  // Group 0 is replaced by its twin, group 2. The deletion was declined, so indices do not shift
  // and 2 stays 2; the unselected 1B keeps its index 1.
  EXPECT_EQ(FirstBlockGroups(), (std::vector<int>{2, 1}));
}

TEST_F(ElementManagementTest, NamesInLowerCaseKeepTheShortWordsAndAskWhereTheUserWants) {
  fixtures::NewSchool(5, 6, 7);
  const int juan = fixtures::AddElement(model::kGroups, "G1", "JUAN DE LA FUENTE");
  const int ana = fixtures::AddElement(model::kGroups, "G2", platform::Cp1252FromUtf8("ANA MARÍA DEL RÍO"));
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(juan);
  data::MakeFieldCurrent(3);  // the name's position is 1; its code is not the abbreviation's
  Command(kSelectAll);
  // Queues one run of the dialog. The boxes are captured by copy because the handler runs later,
  // inside Command(), when the parameter is gone.
  const auto lowerWith = [](std::vector<int> boxes) {
    OnDialog("CambiaMayMinNom", [boxes](DialogDriver& d) {
      // Box 600 starts disabled, so 501 is clicked before the boxes are.
      EXPECT_FALSE(d.Enabled(600));
      d.Click(501);
      for (const int box : boxes) d.Click(box);
      d.Click(1);
    });
  };
  lowerWith({600, 602});
  Command(kLetterCase);
  EXPECT_EQ(Text(model::kGroups, juan, 5, 17), "Juan de la Fuente");
  EXPECT_EQ(Text(model::kGroups, ana, 5, 17), "Ana María del Río");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 18);

  // Asking for the middle words but the short ones: "Sí" to "fuente", "No"
  // to "maría", then "Cancelar" at "río" stops with the rest as it is.
  lowerWith({600, 603});
  Command(kSelectAll);  // the command ended the held selection
  std::vector<int> answers = {1, 90, 2};
  std::vector<int> asked;
  // One handler for each expected question. `round` is copied so that each keeps its own answer,
  // while `asked` is shared by reference to record the order.
  for (int round = 0; round < 3; ++round) {
    OnDialog("PreguntaMayMin", [&answers, &asked, round](DialogDriver& d) {
      asked.push_back(std::stoi(d.Text(99)));
      d.Click(answers[static_cast<std::size_t>(round)]);
    });
  }
  Command(kLetterCase);
  EXPECT_EQ(Text(model::kGroups, juan, 5, 17), "Juan de la Fuente");
  // The first run left "Río", yet it ends in lower case: cancelling does not bring back the
  // capital of the word being asked about.
  EXPECT_EQ(Text(model::kGroups, ana, 5, 17), "Ana maría del río");
  // The number shown in the dialog is 1 for the question about Juan's name and 2 for both about
  // Ana's.
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 2}));
}

TEST_F(ElementManagementTest, AbbreviationLettersFollowTheirBoxes) {
  fixtures::NewSchool(5, 6, 7);
  const int group = fixtures::AddElement(model::kGroups, "1a  b", "Grupo");
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(group);
  // Field 2 leads to the abbreviation dialog, where field 3 led to the one for names.
  data::MakeFieldCurrent(2);
  OnDialog("CambiaMayMinAbr", [](DialogDriver& d) {
    d.Click(600);
    d.Click(604);
    d.Click(1);
  });
  Answer({kAnswerYes});  // no selection: the current group
  Command(kLetterCase);
  // Only the fifth character changes; the "a" and both blanks stay.
  EXPECT_EQ(Text(model::kGroups, group, 0, 5), "1a  B");
}

// Music for a group of level 2 and one of level 3 in two blocks and for
// both together in a third.
void NewSchoolOfTwoLevels() {
  fixtures::NewSchool(5, 6, 7);
  const int mus = fixtures::AddElement(model::kSubjects, "MUS", "Música");
  const int g2 = fixtures::AddElement(model::kGroups, "2A", "Segundo A");
  const int g3 = fixtures::AddElement(model::kGroups, "3A", "Tercero A");
  model::SetLevel(model::GroupRecord(g2), 2);
  model::SetLevel(model::GroupRecord(g3), 3);
  int flag = 0;
  // Labels of all kinds share one table, so a label's index is its kind's start plus the level.
  // Only groups get this text, which lets a test see it arrive at the subjects.
  model::SetLabel(model::kGroups * model::kLabelsPerKind + 2, "2    Segundo", &flag);
  fixtures::SetBlocks({{0, {{0, mus, 0, {g2}}}}, {0, {{0, mus, 0, {g3}}}}, {0, {{0, mus, 0, {g2, g3}}}}});
}

// A label is a length byte followed by its text. The bytes are returned unconverted, so compare
// them with plain ASCII names only.
std::string LevelName(int kind, int level) {
  const std::uint8_t* label = model::LabelAt(kind, level);
  return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

TEST_F(ElementManagementTest, SplittingByLevelsNamesTheJoinedBlockAndStopsOnLevel62OfGroups) {
  NewSchoolOfTwoLevels();
  ASSERT_TRUE(Open(model::kSubjects));
  Answer({kAnswerNo});
  Command(1411);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Hay grupos (no ficticios) juntos de distinto nivel en Bloques (3)\n"
                                              "Las asignaturas afectadas no se duplicarán, ni se cambiarán.\n¿Continuar?"});
  // Answering no leaves the single subject as it was.
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 1);

  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});  // no copy under a name
  Answer({kAnswerYes});
  Command(1411);
  // One subject becomes three: record 0, now at the level for old subjects, and one more for each
  // of the two group levels.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 3);
  EXPECT_EQ(model::Level(model::SubjectRecord(0)), model::kOldSubjectsLevel);
  EXPECT_EQ(LevelName(model::kSubjects, 2), "2    Segundo");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 30);

  // The stored value 61 is what the message calls level 62. The command stops at that message,
  // without asking about the joined groups.
  model::SetLevel(model::GroupRecord(0), 61);
  Answer({});
  Command(1411);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Hay grupos con nivel 62 que se necesita para asignaturas antiguas"});
}

TEST_F(ElementManagementTest, CoursesBecomeLevelNamesAndEachElementTakesItsCourseAsLevel) {
  NewSchoolOfTwoLevels();
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, 2);
  auto& records = files::TimetableFile().courseRecords;
  // Fields have fixed places and no terminator; the blanks fill whatever the copies below leave
  // unwritten.
  records.assign(2 * model::kCourseRecordSize, ' ');
  for (const auto& [course, abbreviation, name] : {std::tuple{0, "1ESO", "Primero de secundaria"}, {1, "2ESO", "Segundo"}}) {
    std::uint8_t* r = records.data() + course * model::kCourseRecordSize;
    std::memcpy(r + 92, abbreviation, std::strlen(abbreviation));
    std::memcpy(r + 12, name, std::strlen(name));
  }
  model::SetCourseLink(model::GroupRecord(0), 1);
  // Link 70 lies beyond the two courses and is expected to end as level 62, while link 1 is taken
  // over unchanged.
  model::SetCourseLink(model::GroupRecord(1), 70);
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_FALSE(Greyed(1413));
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  Answer({kAnswerYes, kAnswerYes});
  Command(1413);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Copiar los cursos a niveles?\nSe copiarán a partir del primero", "¿Está seguro?"}));
  EXPECT_EQ(LevelName(model::kGroups, 0), "1ESO Primero de secundaria");
  EXPECT_EQ(LevelName(model::kGroups, 1), "2ESO Segundo");
  EXPECT_EQ(model::Level(model::GroupRecord(0)), 1);
  EXPECT_EQ(model::Level(model::GroupRecord(1)), 62);
  // The records belong to the shared timetable state, so they are emptied for the tests that
  // follow.
  records.clear();
}

}  // namespace
}  // namespace datatest

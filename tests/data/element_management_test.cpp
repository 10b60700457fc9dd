// The data window's commands that merge elements and change the letter case
// of many names or abbreviations, driven as the user does it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::kAnswerNo;
using platform::kAnswerYes;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kSubstitute = 1176;
constexpr int kLetterCase = 1278;
constexpr int kSelectAll = 1247;

class ElementManagementTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  void Answer(std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
  }
  static std::string Text(int kind, int element, int offset, int length) {
    return platform::Utf8From1252(
        std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)) + offset, length));
  }
};

std::vector<int> FirstBlockGroups() { return fixtures::ReadEntries(model::TableData(model::kBlockTable) + 2)[0].groups; }

TEST_F(ElementManagementTest, TheCurrentGroupGoesIntoTheChosenOneAndMayThenBeDeleted) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  for (const char* g : {"1A", "1B", "1C"}) fixtures::AddElement(model::kGroups, g, "Grupo");
  fixtures::SetBlocks({{0, {{0, mat, 0, {0, 2}}}}});
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(0);
  EXPECT_FALSE(Greyed(kSubstitute));
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Grupo para sustituir por G1 Grupo -  No");
    d.ClickRow(200, 1);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});  // no copy under a name
  Answer({kAnswerYes});  // "¿Borrar grupo?"
  Command(kSubstitute);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar grupo?"});
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 2);
  EXPECT_EQ(Text(model::kGroups, 0, 0, 2), "1B");
  EXPECT_EQ(FirstBlockGroups(), (std::vector<int>{0, 1}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(1)).action, 5);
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
  const auto lowerWith = [](std::vector<int> boxes) {
    OnDialog("CambiaMayMinNom", [boxes](DialogDriver& d) {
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
  for (int round = 0; round < 3; ++round) {
    OnDialog("PreguntaMayMin", [&answers, &asked, round](DialogDriver& d) {
      asked.push_back(std::stoi(d.Text(99)));
      d.Click(answers[static_cast<std::size_t>(round)]);
    });
  }
  Command(kLetterCase);
  EXPECT_EQ(Text(model::kGroups, juan, 5, 17), "Juan de la Fuente");
  EXPECT_EQ(Text(model::kGroups, ana, 5, 17), "Ana maría del río");
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 2}));
}

TEST_F(ElementManagementTest, AbbreviationLettersFollowTheirBoxes) {
  fixtures::NewSchool(5, 6, 7);
  const int group = fixtures::AddElement(model::kGroups, "1a  b", "Grupo");
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(group);
  data::MakeFieldCurrent(2);
  OnDialog("CambiaMayMinAbr", [](DialogDriver& d) {
    d.Click(600);
    d.Click(604);
    d.Click(1);
  });
  Answer({kAnswerYes});  // no selection: the current group
  Command(kLetterCase);
  EXPECT_EQ(Text(model::kGroups, group, 0, 5), "1a  B");
}

}  // namespace
}  // namespace datatest

// The selection commands of the data window: inverting, saving and
// recovering selections, and the queries whose marks the user combines with
// the selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

class SelectionCommandsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    fixtures::NewSchool(5, 6, 7);
    for (const char* a : {"MAT1", "mat1", "MAT2", "MAT", "LEN"}) fixtures::AddElement(model::kSubjects, a, a);
    ASSERT_TRUE(Open(model::kSubjects));
    data::SetCurrentElement(0);
  }
  std::vector<int> Selected() const {
    std::vector<int> selected;
    for (int e = 0; e < model::ElementCountOfKind(model::kSubjects); ++e) {
      if (data::IsElementSelected(e)) selected.push_back(e);
    }
    return selected;
  }
  void Select(const std::vector<int>& elements) {
    for (int e : elements) {
      data::SetCurrentElement(e);
      Command(1877);
    }
  }
  void AnswerNumber(int n) {
    platform::driver::OnDialog("PideNumeroSelec", [n](DialogDriver& d) {
      d.SetText(100, std::to_string(n));
      d.Click(1);
    });
  }
  void Combine(int button, bool negate = false) {
    platform::driver::OnDialog("PideTipoSel", [=](DialogDriver& d) {
      if (negate) d.Click(103);
      d.Click(button);
    });
  }
};

TEST_F(SelectionCommandsTest, InvertingNeedsASelectionAndLeavesTheCurrentElementOut) {
  Command(1229);
  EXPECT_TRUE(Selected().empty());
  Select({1, 2});
  data::SetCurrentElement(2);
  Command(1229);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3, 4}));
}

TEST_F(SelectionCommandsTest, SavedSelectionsComeBackCombined) {
  Select({1, 3});
  data::SetCurrentElement(3);
  AnswerNumber(2);
  Command(1873);
  EXPECT_NE(model::TestElementMarkBit(2, 1, model::kSubjects), 0);
  EXPECT_EQ(model::TestElementMarkBit(2, 0, model::kSubjects), 0);

  Select({0});  // the selection is now 0, 1, 3
  AnswerNumber(0);
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3})) << "selection 0 shows the marks as they are";

  AnswerNumber(2);
  Combine(100);
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));

  AnswerNumber(2);
  Combine(102, true);
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SelectionCommandsTest, EqualAbbreviationsWithAndWithoutTheirNumbers) {
  struct Case {
    int answer;
    std::vector<int> selected;
  };
  for (const Case& c : {Case{platform::kAnswerYes, {0, 1}}, Case{platform::kAnswerNo, {0, 1, 2, 3}}}) {
    data::SetCurrentElement(0);
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    Combine(100);
    Command(2549);
    EXPECT_EQ(Selected(), c.selected) << c.answer;
  }
}

TEST_F(SelectionCommandsTest, AnEmptySavedSelectionStartedEmptiesAndHidesTheSelection) {
  Select({1, 2});
  AnswerNumber(3);
  bool asked = false;
  platform::driver::OnDialog("PideTipoSel", [&](DialogDriver& d) {
    asked = true;
    EXPECT_TRUE(d.Enabled(101));
    d.Click(100);
  });
  Command(1874);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(data::DataWindow().selectionCount, 0);
  AnswerNumber(3);
  platform::driver::OnDialog("PideTipoSel", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(101)) << "no selection held";
    EXPECT_FALSE(d.Enabled(102));
    d.Click(2);
  });
  Command(1874);
}

}  // namespace
}  // namespace datatest

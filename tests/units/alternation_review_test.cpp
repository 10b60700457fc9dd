// The review of the subjects and units whose alternation or staggering by
// subject cannot be met, as the user opens it from the units window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/alternation_errors_dialog.h"
#include "units/links/r_mark_questions.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdAlternationErrors = 2768;
constexpr int kLayoutByte = 401;

// MAT given by ANA twice to 1A in two incompatible units (1, 2); LEN given
// to 1B by ANA in unit 3 and by LUI in unit 4, incompatible with it; three
// other subjects of the same level alternate.
class AlternationReviewTest : public UnitsWindowUndoTest {
 protected:
  void SetUp() override {
    UnitsWindowUndoTest::SetUp();
    s_ = NewSevenElementSchool();
    for (const char* name : {"AL1", "AL2", "AL3"}) {
      const int subject = fixtures::AddElement(model::kSubjects, name, name);
      model::SubjectRecord(subject)[145] = 1;
    }
    services::pref::SetByte(kLayoutByte, 0);
    units_ = {Unit(s_.mat, s_.ana, s_.g1, {2}), Unit(s_.mat, s_.ana, s_.g1, {1}), Unit(s_.len, s_.ana, s_.g2, {4}),
              Unit(s_.len, s_.lui, s_.g2, {3})};
  }
  UnitSpec Unit(int subject, int teacher, int group, std::vector<int> relations) const {
    return UnitSpec(model::kNotPlaced, {EntryWords{s_.room, subject, teacher, {group}}}, 0, -1, std::move(relations));
  }
  SevenElements s_{};
  std::vector<UnitSpec> units_;
};

TEST_F(AlternationReviewTest, ListsTheRepeatedSubjectAndTheUnitsWithoutCommonPairs) {
  fixtures::SetUnits(units_);
  std::vector<std::string> rows;
  std::string accept;
  OnDialog("SelErrUniAltEsc", [&](DialogDriver& d) {
    rows = d.Rows(200);
    accept = d.Text(1);
    d.Click(1);
  });
  std::vector<std::uint8_t> codes;
  EXPECT_EQ(units::ShowAlternationStaggeringErrors(units::kAltEscContinue, &codes), 1);
  EXPECT_EQ(accept, "Continuar");
  // MAT, subject number 1, heads its group (digit 0) at unit 1, then unit 2;
  // unit 3 heads the units of type 3 with its incompatible unit 4.
  EXPECT_EQ(rows, (std::vector<std::string>{"1     01", "2     11", "3", "4"}));
  // Units 1 and 2 share their one pair: code 4, unit 2 covered by unit 1.
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{0, 4, 4 + 8, 3, 3 + 8}));
}

TEST_F(AlternationReviewTest, RemovingUnitsTakesTheWholeGroupOfTheSelectedLine) {
  fixtures::SetUnits(units_);
  std::vector<std::string> afterFirst;
  int selectedAfterFirst = -1;
  bool removeEnabledAtEnd = true;
  OnDialog("SelErrUniAltEsc", [&](DialogDriver& d) {
    d.ClickRow(200, 1);  // the second line of MAT's group
    d.Click(420);
    afterFirst = d.Rows(200);
    selectedAfterFirst = d.SelectedRows(200).empty() ? -1 : d.SelectedRows(200).front();
    d.ClickRow(200, 1);  // unit 4, covered by unit 3
    d.Click(420);
    removeEnabledAtEnd = d.Enabled(420) || d.Enabled(412);
    d.Click(1);
  });
  units::ShowAlternationStaggeringErrors(units::kAltEscContinue);
  EXPECT_EQ(afterFirst, (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(selectedAfterFirst, 0);
  EXPECT_FALSE(removeEnabledAtEnd);
}

TEST_F(AlternationReviewTest, TheSizeButtonReopensTheLargerLayoutWithTheSameList) {
  fixtures::SetUnits(units_);
  std::vector<std::string> before;
  std::vector<std::string> after;
  OnDialog("SelErrUniAltEsc", [&](DialogDriver& d) {
    before = d.Rows(200);
    d.Click(11000);
  });
  OnDialog("SelErrUniAltEsc1", [&](DialogDriver& d) {
    after = d.Rows(200);
    d.Click(1);
  });
  EXPECT_EQ(units::ShowAlternationStaggeringErrors(units::kAltEscContinue), 1);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(services::pref::AnyBit(kLayoutByte, 1));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// "Marca R" on unit 3, then "Cancelar": the user is asked whether to
// abandon the change; Yes puts the state before the review back.
TEST_F(AlternationReviewTest, CancellingAfterAChangeAsksWhetherToAbandonIt) {
  struct Case {
    int answer;
    int marked;
  };
  for (const Case c : {Case{platform::kAnswerYes, 0}, Case{platform::kAnswerNo, 1}}) {
    OpenOnUnits(units_);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    OnDialog("SelErrUniAltEsc", [](DialogDriver& d) {
      d.ClickRow(200, 2);
      d.Click(412);
      d.Click(2);
    });
    Command(kCmdAlternationErrors);
    EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"}) << c.answer;
    EXPECT_EQ(units::IsUnitRMarked(3), c.marked) << c.answer;
    EXPECT_EQ(units::IsUnitRMarked(4), c.marked) << "the related unit follows";
    Close();
  }
}

TEST_F(AlternationReviewTest, CancellingWithoutChangesAsksNothing) {
  fixtures::SetUnits(units_);
  OnDialog("SelErrUniAltEsc", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(units::ShowAlternationStaggeringErrors(units::kAltEscReview), 0);
  EXPECT_EQ(units::ShowAlternationStaggeringErrors(units::kAltEscContinue), -1);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

}  // namespace
}  // namespace unitstest

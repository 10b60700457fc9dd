// Clearing the non-fixed placements: what is counted, the two questions and
// what a clearing keeps of each unit's header word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/message_boxes.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Clearing works on units built from a chosen header word and relation word; the results are read
// back as header words, message box texts and modified flags. A unit counts as clearable here when
// it has a placement and its relation word carries no fix code. SetUnits has to run before the
// clearing, as it replaces the units and zeroes the flags. Headers and Boxes then give the
// outcome, in unit order and in the order the boxes appeared.
constexpr int kFixedCode = 0x4000;  // fix code 1 in relation word 0

class ClearNonFixed : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    platform::driver::ClearShownMessageBoxes();
    const fixtures::MathSchool s = fixtures::NewMathSchool();
    subject_ = s.subject;
    groupA_ = s.groupA;
    groupB_ = s.groupB;
  }
  // Units by header word and relation word 0.
  void SetUnits(const std::vector<std::pair<int, int>>& units) {
    std::vector<fixtures::UnitSpec> specs;
    // The units share one subject and one group, so they differ just in the two words passed in.
    for (const auto& [header, relation] : units)
      specs.emplace_back(header, std::vector<fixtures::EntryWords>{{0, subject_, 0, {groupA_}}}, relation);
    fixtures::SetUnits(specs);
    // Zeroed after the units are set, so a value found later comes from the clearing.
    model::Model().modifiedFlags = 0;
  }
  static std::vector<int> Headers() {
    std::vector<int> words;
    // Units are numbered from 1, and the header is word 0 of a unit's entry list.
    for (int u = 1; u <= model::UnitCount(); ++u) words.push_back(model::WordAt(model::UnitEntryListAt(u), 0));
    return words;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  int subject_ = 0, groupA_ = 0, groupB_ = 0;
};

TEST_F(ClearNonFixed, WithNothingToClearNoQuestionIsAsked) {
  // One unit has no placement and the other is fixed, so the count is 0 and even the asking mode
  // returns before its first box.
  SetUnits({{0x0000 | model::kNotPlaced, 0}, {0x0102, kFixedCode}});
  EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kCountNonFixed), 0);
  EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kAskBeforeClearing), 0);
  EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kClearWithoutAsking), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(ClearNonFixed, OnlyAYesToBothQuestionsClears) {
  struct Case {
    std::vector<int> answers;
    int result;
    std::vector<std::string> boxes;
  };
  const std::string first = "¿Borrar las horas NO fijas de todas las unidades?";
  const std::string sure = "¿Está seguro?";
  const std::vector<Case> cases = {
      {{platform::kAnswerCancel}, platform::kAnswerCancel, {first}},
      {{platform::kAnswerNo}, platform::kAnswerNo, {first}},
      {{platform::kAnswerYes, platform::kAnswerNo}, platform::kAnswerNo, {first, sure}},
      {{platform::kAnswerYes, platform::kAnswerYes}, platform::kAnswerYes, {first, sure}},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, together with the list of boxes, because Boxes() is compared as a
    // whole.
    SetUnits({{0x0102, 0}, {0x0203, kFixedCode}});
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(c.answers);
    EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kAskBeforeClearing), c.result);
    EXPECT_EQ(Boxes(), c.boxes);
    const bool cleared = c.result == platform::kAnswerYes;
    // The fixed unit keeps 0x0203 even after two yeses; a refusal at either question leaves 0x0102
    // in place as well.
    EXPECT_EQ(Headers(), (std::vector<int>{cleared ? model::kNotPlaced : 0x0102, 0x0203}));
    EXPECT_EQ(model::Model().modifiedFlags, cleared ? 0x3FB : 0);
  }
}

TEST_F(ClearNonFixed, ClearingKeepsTheHighBitsOfTheHeaderWord) {
  SetUnits({{0xF800 | 0x0102, 0}, {0x8800 | 0x0304, 0}, {0x0000 | model::kNotPlaced, 0}});
  EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kCountNonFixed), 2);
  // Two units are cleared but the result is 1, so it is not a number of units.
  EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kClearWithoutAsking), 1);
  EXPECT_TRUE(Boxes().empty());
  // The bits of 0xF800 survive: 0x8800 | 0x0304 becomes 0x8800 | kNotPlaced.
  EXPECT_EQ(Headers(), (std::vector<int>{0xF800 | model::kNotPlaced, 0x8800 | model::kNotPlaced, model::kNotPlaced}));
  EXPECT_EQ(setup::ClearNonFixedPlacements(setup::kCountNonFixed), 0);
}

}  // namespace

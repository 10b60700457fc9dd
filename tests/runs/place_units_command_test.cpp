// The road of "Poner rápido" before and around its run: no units, a depth
// below three declined, every unit already placed, and the undo entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/undo/undo.h"
#include "platform/testing/message_boxes.h"
#include "runs/runs.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/recording_panel.h"

namespace {

// Each test builds a small school in the kept model, runs the command and compares the message
// boxes shown, the placement words and, through a recording panel, the text drawn. The box log and
// generator::Run() outlive a single test, so set-up empties the first and tear-down resets the
// second.
class PlaceUnitsCommand : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    generator::RegisterEngineServices();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // Units count from 1, so element 0 of the result is the word of unit 1.
  static std::vector<int> Placements() {
    std::vector<int> words;
    for (int u = 1; u <= model::UnitCount(); ++u) words.push_back(model::GetUnitPlacementWord(u));
    return words;
  }
};

TEST_F(PlaceUnitsCommand, WithoutUnitsItSaysSoAndDrawsNothing) {
  fixtures::NewMathSchool();
  runs_test::RecordingPanel panel;
  runs::PlaceUnitsCommand(1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No hay unidades"});
  EXPECT_TRUE(panel.texts.empty());
}

TEST_F(PlaceUnitsCommand, ADepthBelowThreeDeclinedChangesNothing) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  // Depth 2 is just under the limit of 3, so the command asks and the scripted No answers it.
  model::SetCondition(model::kWordSearchDepth, 2);
  const std::vector<int> before = Placements();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  runs_test::RecordingPanel panel;
  runs::PlaceUnitsCommand(1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Máxima profundidad está a menos de 3. ¿Continuar?"});
  EXPECT_EQ(Placements(), before);
  EXPECT_TRUE(panel.texts.empty());
  // A declined run must not leave the run flag set in the shell state.
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
}

TEST_F(PlaceUnitsCommand, WhenEveryUnitStandsTheRunWritesThePlacementsBackUnchanged) {
  const fixtures::MathSchool s = fixtures::NewMathSchool();
  // Depth 5 raises no depth question, so the one scripted No goes to the question about deleting
  // the hours that are not fixed.
  model::SetCondition(model::kWordSearchDepth, 5);
  // Both units start with a placement and have different groups, so nothing is pending.
  fixtures::SetUnits({fixtures::UnitSpec(0x0102, {{0, s.subject, 0, {s.groupA}}}),
                      fixtures::UnitSpec(0x0300, {{0, s.subject, 0, {s.groupB}}})});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  runs_test::RecordingPanel panel;
  runs::PlaceUnitsCommand(1);
  EXPECT_EQ(Placements(), (std::vector<int>{0x0102, 0x0300}));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Borrar las horas NO fijas de todas las unidades?"});
  const runs_test::DrawnText* count = panel.Find(" 0 ");
  // The assertion stops the test here on null, because the next line dereferences the pointer.
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->line, 23);
}

}  // namespace

// The question about "Mínimas clases tutor" as the user answers it: asked
// only while the condition is below 2, and at most five times a run.
#include "ui/tutor_classes_question.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "school_fixture.h"

namespace {

using platform::driver::ShownMessageBoxes;

class TutorClassesQuestionTest : public uitest::SchoolTest {};

TEST_F(TutorClassesQuestionTest, AskedWhileTheMinimumIsBelowTwoAndAtMostFiveTimes) {
  platform::driver::ClearShownMessageBoxes();
  model::SetCondition(model::kWordTutorMinimumHours, 2);
  EXPECT_EQ(ui::ConfirmMinTutorClasses(), 1);
  EXPECT_TRUE(ShownMessageBoxes().empty());

  model::SetCondition(model::kWordTutorMinimumHours, 1);
  platform::driver::ScriptMessageBoxAnswers(
      {platform::kAnswerYes, platform::kAnswerNo, platform::kAnswerYes, platform::kAnswerNo, platform::kAnswerYes});
  const int expected[] = {1, 0, 1, 0, 1};
  for (const int answer : expected) EXPECT_EQ(ui::ConfirmMinTutorClasses(), answer);
  ASSERT_EQ(ShownMessageBoxes().size(), 5u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("La condición inicial Mínimas clases tutor es 1. ", 0), 0u)
      << ShownMessageBoxes()[0].text;

  // The sixth time goes on without asking, even when a "No" is ready.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(ui::ConfirmMinTutorClasses(), 1);
  EXPECT_EQ(ShownMessageBoxes().size(), 5u);
}

}  // namespace

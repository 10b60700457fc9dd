/*
 * Asks whether to go on with a low tutor minimum, and gives 1 unasked once the questions for this
 * run are used up.
 */
#include "ui/tutor_classes_question.h"

#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kStrMinTutorClassesIsOne = 4198;
constexpr int kMinTutorClassesQuestionLimit = 5;

int& MinTutorClassesQuestionsAsked() {
  static int asked = 0;
  return asked;
}

}  // namespace

int ConfirmMinTutorClasses() {
  if (model::Condition(model::kWordTutorMinimumHours) >= 2) return 1;
  int& asked = MinTutorClassesQuestionsAsked();
  if (asked >= kMinTutorClassesQuestionLimit) return 1;
  // Counted before the answer is known, so a No uses up a question too.
  ++asked;
  return services::AskContinueById(kStrMinTutorClassesIsOne, ' ') == platform::kAnswerYes ? 1 : 0;
}

}  // namespace ui

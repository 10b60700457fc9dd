/*
 * Asks for confirmation before a fixed teacher or a tutor is cleared, with one question for each
 * flag set in the entry word.
 */
#include "ui/teacher_questions.h"

#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kStrClearFixedTeacher = 27;
constexpr int kStrClearTutor = 28;
constexpr int kQuestion = services::kStyleQuestion | services::kStyleSecondDefault;

}  // namespace

int AskClearFixedOrTutorTeacher(int word) {
  // A No returns 1 at once and skips the second question; 0 means nothing was refused.
  if ((word & model::kEntryTeacherFixed) != 0 && services::AskYesNoById(kStrClearFixedTeacher, kQuestion) != platform::kAnswerYes) {
    return 1;
  }
  if ((word & model::kEntryTutorClass) != 0 && services::AskYesNoById(kStrClearTutor, kQuestion) != platform::kAnswerYes) return 1;
  return 0;
}

}  // namespace ui

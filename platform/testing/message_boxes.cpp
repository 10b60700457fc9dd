/*
 * Stands in for message boxes once its recorder is installed. Each box is logged and answered at
 * once, from a queue of scripted answers or, when that is empty, with its default button. Log and
 * queue sit in one static object and last until cleared.
 */
#include "platform/testing/message_boxes.h"

#include <algorithm>
#include <deque>

#include "platform/msgbox_record.h"
#include "platform/window.h"

namespace platform::driver {
namespace {

struct BoxScript {
  std::deque<int> answers;
  std::vector<MessageBoxSpec> shown;
  std::vector<CursorShape> cursors;  // the cursor while each was shown
};

BoxScript& ScriptedBoxes() {
  static BoxScript script;
  return script;
}

int DefaultAnswer(const MessageBoxSpec& spec) {
  static const int kAnswers[4][3] = {{kAnswerOk, kAnswerOk, kAnswerOk},
                                     {kAnswerOk, kAnswerCancel, kAnswerCancel},
                                     {kAnswerYes, kAnswerNo, kAnswerNo},
                                     {kAnswerYes, kAnswerNo, kAnswerCancel}};
  // The row is the numeric value of spec.buttons, so the table must keep that enumeration's order.
  const int row = static_cast<int>(spec.buttons);
  // Clamped to keep the column within 0 to 2: in row 3, defaultButton 2 gives kAnswerNo, while 0
  // counts as 1 and gives kAnswerYes.
  const int col = std::clamp(spec.defaultButton, 1, 3) - 1;
  return kAnswers[row][col];
}

int RecordBox(const MessageBoxSpec& spec) {
  BoxScript& script = ScriptedBoxes();
  script.shown.push_back(spec);
  // Pushed together with the box, so that one index finds both in their lists.
  script.cursors.push_back(CurrentCursorShape());
  if (script.answers.empty()) return DefaultAnswer(spec);
  const int answer = script.answers.front();
  script.answers.pop_front();
  return answer;
}

}  // namespace

void InstallMessageBoxRecorder() { SetMessageBoxRecorder(RecordBox); }

void ScriptMessageBoxAnswers(std::vector<int> answers) {
  ScriptedBoxes().answers.assign(answers.begin(), answers.end());
}

const std::vector<MessageBoxSpec>& ShownMessageBoxes() { return ScriptedBoxes().shown; }
const std::vector<CursorShape>& CursorsAtShownBoxes() { return ScriptedBoxes().cursors; }

void ClearShownMessageBoxes() {
  ScriptedBoxes().shown.clear();
  ScriptedBoxes().cursors.clear();
  ScriptedBoxes().answers.clear();
}

}  // namespace platform::driver

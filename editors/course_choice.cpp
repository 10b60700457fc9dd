// The course of a subject or group: ElijaCurso lists "Ninguno" and then the
// courses of the timetable's course table (short name and name), the
// element's course chosen. Enter, "Aceptar" or a double click choose.
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/editor_state.h"
#include "files/course_records.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Asks for a course in a modal list and hands back its number. RunElijaCurso puts the kind and the
// current element in a shared record and passes the course as the create parameter; the procedure
// fills the list from them and turns the chosen row into the dialog's result. Row 0 is the item
// for no course, so a row is one more than its course number.
constexpr int kElementText = 100;
constexpr int kCourseList = 200;
// Differs from -1, which is the answer for no course (row 0 less 1).
constexpr int kCancelled = -2;
constexpr const char* kNoCourseItem = "Ninguno";

struct CourseDialog {
  int kind = 0;
  int element = -1;
};
CourseDialog& OpenCourse() {
  static CourseDialog dialog;
  return dialog;
}

std::intptr_t OnCreateCourse(WindowHandle dialog, int course) {
  services::CentreDialog(dialog);
  if (OpenCourse().element >= 0) platform::SetItemText(dialog, kElementText, ElementLineText(OpenCourse().kind, OpenCourse().element));
  const WindowHandle list = platform::DialogItem(dialog, kCourseList);
  platform::ListAddItem(list, kNoCourseItem);
  for (int c = 0; c < files::CourseRecordCount(); ++c) {
    platform::ListAddItem(list, platform::Utf8From1252(files::CourseShortName(c) + " " + files::CourseName(c)));
  }
  // Course 3 selects row 4; -1 or a number past the table selects row 0.
  platform::SetListCurrent(list, course >= 0 && course < files::CourseRecordCount() ? course + 1 : 0);
  return 1;
}

std::intptr_t OnCommandCourse(WindowHandle dialog, const Message& m) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kCourseList));
  switch (m.commandId) {
    // Without a current row there is no course to return, so the choice ends as cancelled.
    case 1: EndChoice(dialog, m.commandId, row < 0 ? kCancelled : row - 1); return 1;
    case 2: EndChoice(dialog, m.commandId, kCancelled); return 1;
    case kCourseList:
      if (m.notifyCode == platform::notify::kListDoubleClick && row >= 0) EndChoice(dialog, m.commandId, row - 1);
      return 1;
    default: return 0;
  }
}

std::intptr_t CourseProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateCourse(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command: return OnCommandCourse(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunElijaCurso(WindowHandle owner, int kind, int course) {
  OpenCourse() = {kind, Editors().conditionElementIndex};
  const int result = services::RunDialogInModalLevel("ElijaCurso", owner, CourseProcedure, course);
  // A failed dialog counts as cancelled, so callers test one value for both.
  return result == platform::kDialogFailed ? kCancelled : result;
}

}  // namespace editors

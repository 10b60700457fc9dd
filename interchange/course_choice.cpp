// "Elija curso de ": the course of one subject or group, or "Sin curso".
// Each course shows its abbreviation, then its name and code shifted by the
// horizontal scroll bar.
#include <cstdio>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/code_list_drawing.h"
#include "interchange/interchange.h"
#include "interchange/itaca_code_rows.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "ui/choice_ending.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kCourseNumber = 100;
constexpr int kCourseChoiceList = 200;
constexpr int kCourseChoiceScroll = 112;
constexpr int kCourseAccept = 110;
// Kept apart from -1, which is the answer for "Sin curso": a caller must be able to tell removing
// the course from leaving it alone.
constexpr int kCourseChoiceCancelled = -2;
constexpr int kChoiceNameColumn = 18;    // 10 characters and 8 average widths
constexpr int kLongestShift = 40;

// Set up by RunElijaCurso before the dialog opens and read by the drawing, scrolling and accepting
// code. A kind or element of -1 means the caption names no element.
struct CourseChoiceState {
  int kind = -1;
  int element = -1;
  int offset = 0;  // the horizontal shift of the names, in characters
  // With ITACA codes active, a group's courses are those the groups'
  // courses table lists for its code (none loaded: every course).
  std::vector<GroupCourse> groupCourses;
  // The code bytes of the group's record at their full fixed length, matched against groupCourses
  // by CourseAllowed.
  std::string groupCode;
};
CourseChoiceState& CourseChoice() {
  static CourseChoiceState state;
  return state;
}

WindowHandle CourseChoiceList(WindowHandle dialog) { return platform::DialogItem(dialog, kCourseChoiceList); }

// "Sin curso" is always allowed.
bool CourseAllowed(int row) {
  const CourseChoiceState& s = CourseChoice();
  return row >= files::CourseRecordCount() || IsGroupCourseListed(s.groupCourses, s.groupCode, row);
}

// The number of the chosen row; "Aceptar" only on an allowed course.
void ShowChosenCourseNumber(WindowHandle dialog) {
  const int row = platform::ListCurrent(CourseChoiceList(dialog));
  platform::SetItemText(dialog, kCourseNumber, row >= 0 ? std::to_string(row + 1) : "");
  platform::EnableItem(dialog, kCourseAccept, row >= 0 && CourseAllowed(row));
}

// Leaves the list and the code empty unless the element is an existing group and ITACA codes are
// active. The range check comes before the group's record is fetched.
void LoadGroupCourses(CourseChoiceState& s) {
  if (s.kind != model::kGroups || s.element < 0 || s.element >= model::ElementCountOfKind(model::kGroups) ||
      !files::CodesActiveFor(files::kItaca)) {
    return;
  }
  // A refused table was reported; the choice then stands as without one.
  s.groupCourses = LoadGroupCourseTable().value_or(std::vector<GroupCourse>{});
  // The length is given explicitly because the field is a fixed number of bytes, not a string to
  // be measured by a terminator.
  s.groupCode.assign(reinterpret_cast<const char*>(model::Code(model::GroupRecord(s.element))), model::kCodeLength);
}

std::intptr_t OnCreateCourseChoice(WindowHandle dialog, int course) {
  CourseChoice().offset = 0;
  services::CentreDialog(dialog);
  const CourseChoiceState& s = CourseChoice();
  if (s.kind >= 0 && s.element >= 0) {
    char line[512] = {};
    model::DescribeElement(s.element, s.kind, line);
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(line));
  }
  const WindowHandle list = CourseChoiceList(dialog);
  const int courses = files::CourseRecordCount();
  for (int c = 0; c < courses; ++c) {
    // Rows are added in course order, since the rest of the dialog takes the row number as the
    // course index. "Sin curso" follows as the row equal to the course count.
    platform::ListAddItem(list, platform::Utf8From1252(files::CourseShortName(c) + ": " + files::CourseName(c)));
  }
  platform::ListAddItem(list, services::LoadResString(kStrNoCourseItem));
  // A course of -1, or one past the table, falls on "Sin curso": with 12 courses, -1 selects row
  // 12.
  platform::SetListCurrent(list, course >= 0 && course < courses ? course : courses);
  ShowChosenCourseNumber(dialog);
  platform::SetScrollControl(platform::DialogItem(dialog, kCourseChoiceScroll), 0, kLongestShift, 1, 0);
  return 1;
}

void DrawCourseChoiceRow(const platform::DrawItemInfo& item) {
  // Windows asks for item -1 when a list has no row to draw, as when an empty list gets the focus.
  if (item.item < 0) return;
  if (item.item >= files::CourseRecordCount()) {
    DrawCodeListRow(item, {{0, platform::Cp1252FromUtf8(services::LoadResString(kStrNoCourseItem))}});
    return;
  }
  const int offset = CourseChoice().offset;
  // Name and code are joined before the shift, so they move as one text while the abbreviation
  // stays fixed in column 0.
  const std::string rest = files::CourseName(item.item) + "-" + ShiftedText(files::CourseCode(item.item), 0);
  DrawCodeListRow(item, {{kChoiceNameColumn, ShiftedText(rest, offset)}, {0, files::CourseShortName(item.item) + ": "}},
                  !CourseAllowed(item.item));
}

void AcceptCourseChoice(WindowHandle dialog, int command) {
  const int row = platform::ListCurrent(CourseChoiceList(dialog));
  // The check is repeated here because a double click arrives without passing through the accept
  // button, so disabling that button does not stop it.
  if (row < 0 || !CourseAllowed(row)) return;
  // The row after the last course becomes -1: with 12 courses, row 12 ends the choice as "Sin
  // curso" and row 11 as course 11.
  ui::EndChoice(dialog, command, row >= files::CourseRecordCount() ? -1 : row);
}

std::intptr_t OnCourseChoiceCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case 1:
    case kCourseAccept: AcceptCourseChoice(dialog, m.commandId); return 1;
    case 2: platform::EndDialog(dialog, kCourseChoiceCancelled); return 1;
    case kCourseChoiceList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowChosenCourseNumber(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptCourseChoice(dialog, kCourseAccept);
      return 1;
    default: return 0;
  }
}

std::intptr_t OnCourseChoiceScroll(WindowHandle dialog, const Message& m) {
  // The new offset must be stored before the list is invalidated, because the rows read it when
  // they are repainted. The focus then returns to the list so that the arrow keys move the
  // selection again instead of the scroll bar.
  CourseChoice().offset = ScrollCodeListText(platform::DialogItem(dialog, kCourseChoiceScroll), m, CourseChoice().offset);
  platform::InvalidateWindow(CourseChoiceList(dialog));
  platform::FocusItem(dialog, kCourseChoiceList);
  return 1;
}

std::intptr_t CourseChoiceProcedure(const Message& m) {
  switch (m.id) {
    // The creation parameter is the current course that RunElijaCurso passes on; the other inputs
    // come through the shared state.
    case platform::Msg::Create: return OnCreateCourseChoice(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureCodeListRow(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawCourseChoiceRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: return OnCourseChoiceScroll(m.window, m);
    case platform::Msg::Command: return OnCourseChoiceCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Returns a course index, -1 for "Sin curso" or -2 when cancelled or when the dialog could not be
// opened. The state is filled and the group's courses loaded before the dialog runs, as its
// creation already tests whether the selected row is allowed.
int RunElijaCurso(WindowHandle owner, int kind, int element, int course) {
  CourseChoice() = {kind, element, 0, {}, {}};
  LoadGroupCourses(CourseChoice());
  const int result = services::RunDialogInModalLevel("ElijaCurso", owner, CourseChoiceProcedure, course);
  // Clearing the state releases the loaded table and keeps one group's restrictions from reaching
  // the next choice.
  CourseChoice() = CourseChoiceState{};
  return result == platform::kDialogFailed ? kCourseChoiceCancelled : result;
}

}  // namespace interchange

// "Filas (como máximo 1000) de profesores a quitar de la reunión"
// (LisQuitProEtcp): one row per set of teachers to leave out, and below it
// the teachers of the selected set described one per line.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_leave_out.h"
#include "tutorships/meeting_prints.h"
#include "ui/element_list.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::WindowHandle;

// These numbers are the ids of the dialog's controls; drawing and command messages are told apart
// by them.
constexpr int kSetList = 200;
constexpr int kSetTeachers = 300;
constexpr int kSetNumber = 199;
constexpr int kPrintSets = 999;
// Widths are in characters. A teacher takes 11: the code fills 0 to 4, 5 stays as a gap and the
// level runs from 6 to 10, so the third teacher's code starts at 22 and its level at 28.
constexpr int kSetColumnChars = 11;
constexpr int kSetLevelChars = 6;
constexpr unsigned kSetText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Five quarters of the text height in whole pixels, so 16 gives 20; a text height of 0 still gives
// a row of 1.
int SetRowHeight() { return std::max(1, ui::ElementLists().textHeight * 5 / 4); }

// The number shown counts from 1, and with no row selected (-1) it becomes 0. The lower list is
// emptied before the range check, so the teachers of the previous set do not stay when there is
// none to show.
void ShowSelectedSet(WindowHandle dialog) {
  const TeacherSets& sets = TeachersToLeaveOut();
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kSetList));
  platform::SetItemInt(dialog, kSetNumber, row + 1);
  const WindowHandle teachers = platform::DialogItem(dialog, kSetTeachers);
  platform::ListReset(teachers);
  if (row < 0 || row >= static_cast<int>(sets.rows.size())) return;
  // Each line has an empty text and carries the teacher's number as its item data, from which
  // DrawSetTeacherLine makes the description. Only the first `removed` slots hold teachers; the
  // rest of the five are zero filling.
  for (int j = 0; j < sets.removed; ++j) platform::ListAddItem(teachers, "", sets.rows[row][j]);
}

void OnCreateTeacherSets(WindowHandle dialog) {
  services::CentreDialog(dialog);
  for (int id : {kSetList, kSetTeachers}) {
    const WindowHandle list = platform::DialogItem(dialog, id);
    platform::SetControlFont(list, services::ShellState().fonts.listFont);
    platform::SetListItemHeight(list, SetRowHeight());
  }
  const WindowHandle sets = platform::DialogItem(dialog, kSetList);
  for (std::size_t i = 0; i < TeachersToLeaveOut().rows.size(); ++i) {
    platform::ListAddItem(sets, std::to_string(i + 1), static_cast<std::intptr_t>(i));
  }
  // The first set is selected and its teachers are filled in directly, without waiting for a
  // selection change from the list.
  platform::SetListCurrent(sets, 0);
  ShowSelectedSet(dialog);
}

// The colours have to be set first, because the box is filled with the background colour they
// leave on the canvas.
void DrawSetTeacher(platform::Canvas& canvas, const platform::Rect& box, int teacher, const std::string& text) {
  MeetingElementColours(canvas, model::kTeachers, teacher);
  canvas.FillRect(box, platform::SolidBrush(canvas.BackColour()));
  platform::Rect inner = box;
  canvas.DrawText(inner, text, kSetText);
}

// The item's position is used directly as the index of the set, so the list must keep the order in
// which OnCreateTeacherSets added the rows.
void DrawSetRow(const platform::DrawItemInfo& item) {
  const TeacherSets& sets = TeachersToLeaveOut();
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(sets.rows.size())) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int w = MeetingCharWidth();
  for (int j = 0; j < sets.removed; ++j) {
    const int teacher = sets.rows[item.item][j];
    const int x = item.rect.left + j * kSetColumnChars * w;
    DrawSetTeacher(canvas, {x, item.rect.top, x + 5 * w, item.rect.bottom}, teacher, CodeOfElement(model::kTeachers, teacher));
    DrawSetTeacher(canvas, {x + kSetLevelChars * w, item.rect.top, x + kSetColumnChars * w, item.rect.bottom}, teacher,
                   LevelOfElement(model::kTeachers, teacher));
  }
  // The focus frame comes last, otherwise the filled boxes of the teachers would cover it.
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void DrawSetTeacherLine(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  const int teacher = static_cast<int>(item.itemData);
  char text[400] = {};
  // The description arrives in code page 1252 and is converted to UTF-8 before it is drawn.
  model::DescribeElementLine(teacher, model::kTeachers, text);
  DrawSetTeacher(*item.canvas, item.rect, teacher, platform::Utf8From1252(text));
  if ((item.state & platform::itemstate::kFocus) != 0) item.canvas->DrawFocusRect(item.rect);
}

std::intptr_t LisQuitProEtcpDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateTeacherSets(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = SetRowHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kSetList) DrawSetRow(*m.drawItem);
      if (m.drawItem->controlId == kSetTeachers) DrawSetTeacherLine(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kSetList && m.notifyCode == platform::notify::kListSelChange) ShowSelectedSet(dialog);
      if (m.commandId == kPrintSets) PrintTeachersToIgnore(dialog);
      // 1 and 2 are the standard Windows ids of OK and Cancel; both close with the same result,
      // since nothing is decided here.
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(dialog, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

// The sets are read from TeachersToLeaveOut while the dialog runs, so the caller may clear them
// only after this returns. The finder then becomes the active dialog again.
void ShowTeachersToLeaveOut(WindowHandle finder) {
  platform::RunModalDialog("LisQuitProEtcp", finder, LisQuitProEtcpDlgProc);
  services::ShellState().activeDialog = finder;
}

}  // namespace tutorships

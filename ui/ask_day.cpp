/*
 * Asks for one day in a modal list dialog and returns the chosen row, or -1. AskDay leaves its
 * parameter in a static that is read when the list is created, because the dialog procedure
 * receives only the message. There is one such static, so the parameter has to be set before the
 * dialog runs.
 */
#include "ui/ask_day.h"

#include <cstdint>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kDayRows = 200;
constexpr int kStrDayZero = 756;
constexpr int kStrFirstDayName = 521;
constexpr int kStartRowBits = 7;

int& AskDayParameter() {
  static int parameter = 0;
  return parameter;
}

std::intptr_t OnCreateAskDay(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kDayRows);
  const int parameter = AskDayParameter();
  const int days = model::DayCount();
  if ((parameter & kAskDayWithoutDayZero) == 0) platform::ListAddItem(list, services::LoadResString(kStrDayZero));
  // The day names are consecutive strings: day index 2 takes string 523, and lands in row 3 when
  // the row of day zero comes first.
  for (int d = 0; d < days; ++d) platform::ListAddItem(list, services::LoadResString(kStrFirstDayName + d));
  const int start = parameter & kStartRowBits;
  // With five days and the day zero row, a start of 5 picks the last day, while 6 is beyond the
  // days and falls back to row 0.
  platform::SetListCurrent(list, days < start ? 0 : start);
  return 1;
}

void AcceptDay(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kDayRows));
  platform::EndDialog(dialog, row >= 0 ? row : -1);
}

std::intptr_t PideDiaDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAskDay(m.window);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem, kPeriodRowFlags, kColourBySelection); return 1;
    case platform::Msg::Command:
      if (m.commandId == 1 || (m.commandId == kDayRows && m.notifyCode == platform::notify::kListDoubleClick)) {
        AcceptDay(m.window);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskDay(WindowHandle owner, int parameter) {
  AskDayParameter() = parameter;
  const int result = services::RunDialogInModalLevel("PideDia", owner, PideDiaDlgProc);
  // A negative result, whatever its value, reaches the caller as -1.
  return result >= 0 ? result : -1;
}

}  // namespace ui

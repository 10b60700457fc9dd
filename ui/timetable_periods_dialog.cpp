// PideHorasHorario: the periods of the day that "Horario de..." includes,
// with the period before the first as its first row.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_marks.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/period_selection.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kTimetablePeriodList = 300;
constexpr int kCaretPeriod = 99;
constexpr int kAllTimetablePeriods = 150;

// Whether the last press of the all button selected or cleared the rows. It outlives the dialog,
// so creation has to reset it.
bool& AllToggle() {
  static bool on = false;
  return on;
}

WindowHandle TimetablePeriodList(WindowHandle dialog) { return platform::DialogItem(dialog, kTimetablePeriodList); }
// Row 0 is the period before the first and row p + 1 is period p: 6 periods a day give 7 rows.
int RowCount() { return model::PeriodsPerDay() + 1; }

std::intptr_t OnCreateTimetablePeriods(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = TimetablePeriodList(dialog);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::ListAddItem(list, "0  " + services::LoadResString(kStrPeriodZero));
  for (int p = 0; p < model::PeriodsPerDay(); ++p) platform::ListAddItem(list, platform::Utf8From1252(PeriodRowText(p)));
  // Accepting only sets marks and never clears one, so marks left by an earlier use must go here,
  // one for each row.
  std::fill_n(model::ElementMarkArray(), RowCount(), std::uint8_t{0});
  AllToggle() = false;
  ElementLists().shift = {0, 0};
  return 1;
}

// Marks are indexed by list row, so entry 0 stands for the period before the first. Accepting with
// nothing selected still ends the dialog with 1.
void AcceptTimetablePeriods(WindowHandle dialog) {
  const WindowHandle list = TimetablePeriodList(dialog);
  for (int row = 0; row < RowCount(); ++row) {
    if (platform::ListSelected(list, row)) model::ElementMarkArray()[row] = kChosenMark;
  }
  platform::EndDialog(dialog, 1);
}

void ToggleAllTimetablePeriods(WindowHandle dialog) {
  AllToggle() = !AllToggle();
  // Row -1 addresses all the rows at once.
  platform::SetListSelected(TimetablePeriodList(dialog), -1, AllToggle());
  ElementLists().shift = {RowCount() - 1, RowCount()};
}

// The caret's row number is itself the period number shown, 0 being the period before the first;
// without a caret the field is emptied.
void SelectionChanged(WindowHandle dialog) {
  const int caret = platform::ListCaret(TimetablePeriodList(dialog));
  platform::SetItemText(dialog, kCaretPeriod, caret >= 0 ? std::to_string(caret) : "");
  ShiftSelectRange(dialog, caret, kTimetablePeriodList);
}

std::intptr_t PideHorasHorarioDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateTimetablePeriods(m.window);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem, kPeriodRowFlags, kColourBySelection); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: AcceptTimetablePeriods(m.window); break;
        case 2: platform::EndDialog(m.window, -1); break;
        case kAllTimetablePeriods: ToggleAllTimetablePeriods(m.window); break;
        case kTimetablePeriodList:
          if (m.notifyCode == platform::notify::kListSelChange) SelectionChanged(m.window);
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

// Everything but an accepted dialog becomes -1, so callers have just two results to tell apart; on
// 1 the choice is in the element mark array.
int RunPideHorasHorario(WindowHandle owner) {
  const int result = platform::RunModalDialog("PideHorasHorario", owner, PideHorasHorarioDlgProc);
  return result == 1 ? 1 : -1;
}

}  // namespace ui

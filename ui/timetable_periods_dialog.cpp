// PideHorasHorario: the periods of the day that "Horario de..." includes,
// with the period before the first as its first row.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/period_selection.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kPeriodList = 300;
constexpr int kCaretPeriod = 99;
constexpr int kAllPeriods = 150;
constexpr int kStrPeriodZero = 757;
constexpr unsigned kRowFlags = 197;
constexpr std::uint8_t kChosenMark = 2;

bool& AllToggle() {
  static bool on = false;
  return on;
}

WindowHandle Periods(WindowHandle dialog) { return platform::DialogItem(dialog, kPeriodList); }
int RowCount() { return model::PeriodsPerDay() + 1; }

std::intptr_t OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = Periods(dialog);
  platform::ListAddItem(list, "0  " + services::LoadResString(kStrPeriodZero));
  for (int p = 0; p < model::PeriodsPerDay(); ++p) platform::ListAddItem(list, platform::Utf8From1252(PeriodRowText(p)));
  std::fill_n(model::ElementMarkArray(), RowCount(), std::uint8_t{0});
  AllToggle() = false;
  ElementLists().shift = {0, 0};
  return 1;
}

void Accept(WindowHandle dialog) {
  const WindowHandle list = Periods(dialog);
  for (int row = 0; row < RowCount(); ++row) {
    if (platform::ListSelected(list, row)) model::ElementMarkArray()[row] = kChosenMark;
  }
  platform::EndDialog(dialog, 1);
}

void ToggleAll(WindowHandle dialog) {
  AllToggle() = !AllToggle();
  platform::SetListSelected(Periods(dialog), -1, AllToggle());
  ElementLists().shift = {RowCount() - 1, RowCount()};
}

void SelectionChanged(WindowHandle dialog) {
  const int caret = platform::ListCaret(Periods(dialog));
  platform::SetItemText(dialog, kCaretPeriod, caret >= 0 ? std::to_string(caret) : "");
  ShiftSelectRange(dialog, caret, kPeriodList);
}

std::intptr_t PideHorasHorarioDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem, kRowFlags, kColourBySelection); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: Accept(m.window); break;
        case 2: platform::EndDialog(m.window, -1); break;
        case kAllPeriods: ToggleAll(m.window); break;
        case kPeriodList:
          if (m.notifyCode == platform::notify::kListSelChange) SelectionChanged(m.window);
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunPideHorasHorario(WindowHandle owner) {
  const int result = platform::RunModalDialog("PideHorasHorario", owner, PideHorasHorarioDlgProc);
  return result == 1 ? 1 : -1;
}

}  // namespace ui

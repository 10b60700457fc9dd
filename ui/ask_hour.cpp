/*
 * Asks for one period of the day, with or without a type of comparison, and packs the answer into
 * one integer. AskHour stores the parameter in a static and runs one of two dialog templates
 * through the same procedure; the create step reads the parameter to decide the rows, the title
 * and the starting row. Selection changes refresh the row number shown, and accepting joins the
 * row with the comparison bits.
 */
#include "ui/ask_hour.h"

#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/message_boxes.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/period_selection.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kHourPeriodList = 300;
constexpr int kChosenRow = 99;
constexpr int kAtMostButton = 500;
constexpr int kEqualButton = 501;
constexpr int kAtLeastButton = 502;
constexpr int kStrRecessTitle = 4203;
constexpr int kStrSecondShiftTitle = 4339;
constexpr char kBreakMark = '-';

int& Parameter() {
  static int parameter = 0;
  return parameter;
}

WindowHandle HourRows(WindowHandle dialog) { return platform::DialogItem(dialog, kHourPeriodList); }

void ShowChosenRow(WindowHandle dialog) {
  const int row = platform::ListCurrent(HourRows(dialog));
  platform::SetItemText(dialog, kChosenRow, row >= 0 ? std::to_string(row) : "");
}

// A list box sends no selection-change notice for a row set by code, so the number shown is
// refreshed here too.
void Choose(WindowHandle dialog, int row) {
  platform::SetListCurrent(HourRows(dialog), row);
  ShowChosenRow(dialog);
}

// Looks at one label byte per period and returns the first index marked as a break. With -1 the
// recess question opens with no row chosen.
int FirstBreakPeriod() {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (static_cast<char>(model::Parameters()[model::kPeriodLabel2Offset + p]) == kBreakMark) return p;
  }
  return -1;
}

std::intptr_t OnCreateAskHour(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = HourRows(dialog);
  const int parameter = Parameter();
  const int periods = model::PeriodsPerDay();
  const bool withPeriodZero = parameter != kAskSecondShiftStart && parameter != kAskRecess && parameter != kAskPeriodOnly;
  if (withPeriodZero) platform::ListAddItem(list, "0  " + services::LoadResString(kStrPeriodZero));
  for (int p = 0; p < periods; ++p) platform::ListAddItem(list, platform::Utf8From1252(PeriodRowText(p)));
  ElementLists().shift = {0, 0};
  if (parameter == kAskSecondShiftStart) {
    platform::SetWindowTitle(dialog, services::LoadResString(kStrSecondShiftTitle));
  } else if (parameter == kAskRecess) {
    platform::SetWindowTitle(dialog, services::LoadResString(kStrRecessTitle));
    if (const int p = FirstBreakPeriod(); p >= 0) Choose(dialog, p);
  } else if (withPeriodZero) {
    // With seven periods the rows run from 0 to 7: a parameter of 3 chooses the period of index 2,
    // 7 chooses the last one, and 8 or -1 chooses row 0.
    Choose(dialog, parameter < 0 || parameter > periods ? 0 : parameter);
    // A template without the comparison buttons skips this step; with them, "=" is the starting
    // choice.
    if (platform::DialogItem(dialog, kEqualButton) != platform::kNoWindow) {
      platform::CheckRadioItem(dialog, kAtMostButton, kAtLeastButton, kEqualButton);
    }
  }
  return 1;
}

bool HourTypeChecked(WindowHandle dialog, int id) {
  return platform::DialogItem(dialog, id) != platform::kNoWindow &&
         platform::ItemCheck(dialog, id) == platform::CheckState::Checked;
}

// Missing buttons count as unchecked, so the dialog without types yields 0, the same as "=".
int ComparisonBits(WindowHandle dialog) {
  if (HourTypeChecked(dialog, kAtMostButton)) return kHourAtMost;
  return HourTypeChecked(dialog, kAtLeastButton) ? kHourAtLeast : 0;
}

void AcceptHour(WindowHandle dialog) {
  const int row = platform::ListCurrent(HourRows(dialog));
  // The bits lie above the low 16, so row 3 with "at least" gives 0x20003 and the caller can
  // separate the two. No row gives -1, without bits.
  platform::EndDialog(dialog, row >= 0 ? row | ComparisonBits(dialog) : -1);
}

std::intptr_t PideHoraDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAskHour(m.window);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem, kPeriodRowFlags, kColourBySelection); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: AcceptHour(m.window); break;
        case 2: platform::EndDialog(m.window, -1); break;
        case kHourPeriodList:
          if (m.notifyCode == platform::notify::kListSelChange) ShowChosenRow(m.window);
          if (m.notifyCode == platform::notify::kListDoubleClick) AcceptHour(m.window);
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskHour(WindowHandle owner, int parameter, bool withType) {
  Parameter() = parameter;
  const int result = services::RunDialogInModalLevel(withType ? "PideHoramim" : "PideHora", owner, PideHoraDlgProc);
  // Both comparison bits leave the integer positive, so the sign alone tells an answer from a
  // cancelled dialog.
  return result >= 0 ? result : -1;
}

}  // namespace ui

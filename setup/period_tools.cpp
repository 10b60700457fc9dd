// The period dialogs of the hours and staggering pages.
#include "setup/period_tools.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "model/records/period_columns.h"
#include "model/records/period_incompatibilities.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "setup/dialog_basics.h"
#include "setup/hours_page.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "setup/staggering_page.h"
#include "ui/element_list.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs four modal dialogs on the periods' settings. A Run function stores its argument in a
// function-local static first, because a dialog procedure receives just the message, and the
// procedures read it from there. The type chooser hands back bits and the deletion chooser a
// count, with the chosen periods left in the shared mark array; neither writes the settings. The
// start and end tool writes to the parameter block at each command, so closing it takes nothing
// back, while the staggering dialog writes when it is accepted.
constexpr int kToolList = 200;
constexpr int kTypes = 8;
constexpr int kStrTypesCaption = 6631;
constexpr int kStrUses = 4371;
constexpr int kStrNoFirstCharacter = 4782;
constexpr int kUseTextWidth = 5;
constexpr int kUseBits = 3;

WindowHandle ToolList(WindowHandle dialog) { return platform::DialogItem(dialog, kToolList); }

// ---- ElijaTiposHora.

constexpr int kTypesAccept = 110;
constexpr int kCurrentTypes = 101;

int& TypesPeriod() {
  static int period = 0;
  return period;
}

std::intptr_t TypesProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const int c = TypesPeriod();
  switch (m.id) {
    case Msg::Create: {
      const int bits = Block()[model::kPeriodOptionOffset + c];
      platform::SetDialogCaption(dialog, services::LoadResString(kStrTypesCaption) + std::to_string(c + 1));
      // The control's own text from the dialog serves as the label, to which the current types are
      // added.
      platform::SetItemText(dialog, kCurrentTypes, platform::ItemText(dialog, kCurrentTypes) + model::FormatHourTypes(bits));
      platform::SetDefaultButtonId(dialog, kTypesAccept);
      for (int t = 0; t < kTypes; ++t) {
        // Row t stands for bit t, so the rows have to go in by bit order for the accept branch to
        // read them back.
        platform::ListAddItem(ToolList(dialog), model::FormatHourTypes(1 << t));
        if ((bits & (1 << t)) != 0) platform::SetListSelected(ToolList(dialog), t, true);
      }
      return 1;
    }
    case Msg::Command:
      if (m.commandId == kTypesAccept || m.commandId == 1) {
        int bits = 0;
        // Rows 0 and 2 give 1 | 4 = 5. No row gives 0, which differs from the -1 of a cancel.
        for (int t : platform::ListSelectedItems(ToolList(dialog))) bits |= 1 << t;
        platform::EndDialog(dialog, bits);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- ElijaHorasBorrar.

int& DeletionPeriod() {
  static int period = 0;
  return period;
}

// This array changes meaning: while the dialog is open it holds the use bits of each period, after
// accepting the periods chosen for deletion.
std::uint8_t* Marks() { return model::ElementMarkArray(); }
bool InUse(int p) { return Marks()[p] != 0; }

std::string DeletionRowText(int p) {
  // Cut while a character is still one byte; the conversion to UTF-8 comes later, in
  // DeletionProcedure.
  std::string text = model::FormatPeriodLine(p, DeletionPeriod()).substr(0, 25);
  const std::string uses = services::LoadResString(kStrUses);
  for (int bit = 0; bit < kUseBits; ++bit) {
    // The string is a row of five-character pieces, one per bit: a mark of 5 adds the pieces at 0
    // and 10. A shorter string makes substr throw once the start lies past its end.
    if ((Marks()[p] & (1 << bit)) != 0) text += " " + uses.substr(static_cast<std::size_t>(kUseTextWidth * bit), kUseTextWidth);
  }
  return text;
}

std::intptr_t DeletionProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create: {
      const WindowHandle list = ToolList(dialog);
      for (int p = 0; p < model::PeriodsPerDay(); ++p) platform::ListAddItem(list, platform::Utf8From1252(DeletionRowText(p)));
      const int c = DeletionPeriod();
      // The period may lie outside the day or be in use; the list then opens with nothing
      // selected.
      if (c >= 0 && c < model::PeriodsPerDay() && !InUse(c)) platform::SetListSelected(list, c, true);
      return 1;
    }
    case Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->item >= 0) {
        DrawPeriodListRow(*m.drawItem, platform::ListItemText(m.drawItem->control, m.drawItem->item), InUse(m.drawItem->item));
      }
      return 1;
    case Msg::Command:
      if (m.commandId == kToolList && m.notifyCode == platform::notify::kListSelChange) {
        for (int p : platform::ListSelectedItems(ToolList(dialog))) {
          // The list lets a greyed row be clicked, so its selection is taken back at once.
          if (InUse(p)) platform::SetListSelected(ToolList(dialog), p, false);
        }
      } else if (m.commandId == 1) {
        int count = 0;
        for (int p = 0; p < model::PeriodsPerDay(); ++p) {
          // The use bits of p are read before its mark is overwritten in the same pass. Accepting
          // with nothing chosen returns 0.
          const bool chosen = platform::ListSelected(ToolList(dialog), p) && !InUse(p);
          count += chosen ? 1 : 0;
          Marks()[p] = chosen ? kPeriodChosenForDeletion : 0;
        }
        platform::EndDialog(dialog, count);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- PonerInicioFinal.

constexpr int kStartHour = 101;
constexpr int kStartMinute = 111;
constexpr int kModule = 211;
constexpr int kInterval = 311;
constexpr int kFirstRecess = 411;   // duration; + 10 its period, + 20 the period it follows
constexpr int kSecondRecess = 511;
constexpr int kLeftCharacter = 611;
constexpr int kRightCharacter = 621;
constexpr int kFirstTypeCheck = 700;
constexpr int kSelectedCount = 199;
constexpr int kSetTimes = 99;
constexpr int kClearTimes = 98;
constexpr int kSetLeftCharacters = 97;
constexpr int kSetRightCharacters = 96;
constexpr int kSetTypes = 95;
constexpr int kDefaultStartHour = 8;
constexpr int kDefaultModule = 60;
constexpr int kDefaultFirstRecess = 30;
constexpr int kDayMinutes = 1440;

struct NumberField {
  int id;
  int high;
  int initial;
};

// The conditions page the tool works on.
WindowHandle& ToolPage() {
  static WindowHandle page = platform::kNoWindow;
  return page;
}

int FieldValue(WindowHandle dialog, int id, int high) { return services::ClampedNumberField(dialog, id, 0, high, false); }

std::string StartEndRowText(int p) {
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesZero(model::ParameterWord(model::kPeriodStartOffset + 2 * p), start);
  model::FormatMinutesZero(model::ParameterWord(model::kPeriodEndOffset + 2 * p), end);
  return std::string(1, static_cast<char>(Block()[model::kPeriodLabelOffset + p])) + " " + start + "-" + end + " " +
         model::FormatHourTypes(Block()[model::kPeriodOptionOffset + p]) + " " +
         static_cast<char>(Block()[model::kPeriodLabel2Offset + p]);
}

void FillStartEndList(WindowHandle dialog) {
  const WindowHandle list = ToolList(dialog);
  // Resetting the list drops the selection, so it is read first and put back, and the next command
  // works on the same periods.
  const std::vector<int> selected = platform::ListSelectedItems(list);
  platform::ListReset(list);
  for (int p = 0; p < model::PeriodsPerDay(); ++p) platform::ListAddItem(list, platform::Utf8From1252(StartEndRowText(p)));
  for (int p : selected) platform::SetListSelected(list, p, true);
}

void ShowSelectedCount(WindowHandle dialog) {
  platform::SetItemInt(dialog, kSelectedCount, platform::ListSelectedCount(ToolList(dialog)));
}

void SetSelectedTimes(WindowHandle dialog) {
  // t runs through the selected periods in list order, and unselected ones take no time. From 8:00
  // with a module of 60, an interval of 0 and a recess of 30 as period 4, selecting periods 1 to 5
  // gives starts of 480, 540, 600, 660 and 690.
  int t = FieldValue(dialog, kStartHour, 24) * 60 + FieldValue(dialog, kStartMinute, 59);
  const int module = FieldValue(dialog, kModule, kDayMinutes);
  const int interval = FieldValue(dialog, kInterval, kDayMinutes);
  struct Recess {
    int duration, period, after;
  };
  // Periods are typed from 1, so a 0 in a period field matches none of them.
  const Recess recesses[2] = {
      {FieldValue(dialog, kFirstRecess, kDayMinutes), FieldValue(dialog, kFirstRecess + 10, model::kMaxPeriods), FieldValue(dialog, kFirstRecess + 20, model::kMaxPeriods)},
      {FieldValue(dialog, kSecondRecess, kDayMinutes), FieldValue(dialog, kSecondRecess + 10, model::kMaxPeriods), FieldValue(dialog, kSecondRecess + 20, model::kMaxPeriods)}};
  for (int p : platform::ListSelectedItems(ToolList(dialog))) {
    if (t < kDayMinutes) model::SetParameterWord(model::kPeriodStartOffset + 2 * p, t);
    // When both recesses name the same period, the first counts.
    const Recess* recess = p + 1 == recesses[0].period ? &recesses[0] : p + 1 == recesses[1].period ? &recesses[1] : nullptr;
    if (recess != nullptr) {
      t += recess->duration;
      Block()[model::kPeriodLabel2Offset + p] = '-';
    } else {
      t += module;
    }
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, std::min(t, kDayMinutes));
    if (recess == nullptr) {
      // A recess that follows period p takes the place of the interval and is not added to it:
      // with 30 after period 3 ending at 660, period 4 starts at 690.
      t += p + 1 == recesses[0].after ? recesses[0].duration : p + 1 == recesses[1].after ? recesses[1].duration : interval;
    }
  }
}

// The selected periods get the first character and the ones after it.
bool SetSelectedCharacters(WindowHandle dialog, int field, int offset) {
  const std::string typed = platform::Cp1252FromUtf8(platform::ItemText(dialog, field));
  if (typed.empty()) {
    services::ShowErrorById(kStrNoFirstCharacter);
    return false;
  }
  // Counts through byte values of the 1252 character set: periods 2, 5 and 6 with "a" get a, b and
  // c, but "9" is followed by ":".
  auto c = static_cast<std::uint8_t>(typed[0]);
  for (int p : platform::ListSelectedItems(ToolList(dialog))) Block()[offset + p] = c++;
  return true;
}

void SetSelectedTypes(WindowHandle dialog) {
  int bits = 0;
  for (int t = 0; t < kTypes; ++t) {
    if (platform::ItemCheck(dialog, kFirstTypeCheck + t) == platform::CheckState::Checked) bits |= 1 << t;
  }
  for (int p : platform::ListSelectedItems(ToolList(dialog))) {
    // The checks replace the period's types, so an empty set clears them.
    Block()[model::kPeriodOptionOffset + p] = static_cast<std::uint8_t>(bits);
    // The page shows 16 periods; one scrolled out of view has no cell to redraw. With the first
    // visible at 4, period index 6 is row 2.
    const int row = p - PeriodGrid().firstVisible;
    if (row >= 0 && row < kGridRows) platform::InvalidateWindow(platform::DialogItem(ToolPage(), GridCellId(kTypeColumn, row)));
  }
}

std::intptr_t StartEndCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kToolList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        ui::ShiftSelectRange(dialog, platform::ListCurrent(m.control), kToolList);
        ShowSelectedCount(dialog);
      }
      return 1;
    case kSetTimes: SetSelectedTimes(dialog); break;
    case kClearTimes:
      for (int p : platform::ListSelectedItems(ToolList(dialog))) {
        model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 0);
        model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 0);
      }
      break;
    case kSetLeftCharacters:
      // With no character typed nothing was written, so the data is not marked as modified.
      if (!SetSelectedCharacters(dialog, kLeftCharacter, model::kPeriodLabelOffset)) return 1;
      break;
    case kSetRightCharacters:
      if (!SetSelectedCharacters(dialog, kRightCharacter, model::kPeriodLabel2Offset)) return 1;
      break;
    case kSetTypes: SetSelectedTypes(dialog); return 1;
    case kCancel: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
  // Times and characters reach this point by break. The hours page is refreshed and the list
  // rebuilt, as both show values from the block.
  model::MarkDataModified();
  RefreshHoursPageTimes(ToolPage());
  FillStartEndList(dialog);
  return 1;
}

std::intptr_t StartEndProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create: {
      const int periods = model::PeriodsPerDay();
      // With no periods the upper bound would be -1, below the lower one, which std::clamp does
      // not allow.
      const int current = std::clamp(PeriodGrid().currentPeriod, 0, std::max(0, periods - 1));
      const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * current);
      // A start of 0 counts as not set and gives 8:00; 525 splits into 8 and 45.
      const int firstMinutes = start > 0 && start < kDayMinutes ? start : kDefaultStartHour * 60;
      const NumberField fields[] = {{kStartHour, 24, firstMinutes / 60}, {kStartMinute, 59, firstMinutes % 60},
                                    {kModule, kDayMinutes, kDefaultModule}, {kInterval, kDayMinutes, 0},
                                    {kFirstRecess, kDayMinutes, kDefaultFirstRecess}, {kFirstRecess + 10, model::kMaxPeriods, 0},
                                    {kFirstRecess + 20, model::kMaxPeriods, 0}, {kSecondRecess, kDayMinutes, 0},
                                    {kSecondRecess + 10, model::kMaxPeriods, 0}, {kSecondRecess + 20, model::kMaxPeriods, 0}};
      for (const NumberField& f : fields) {
        platform::SetEditLimit(platform::DialogItem(dialog, f.id), f.high >= 1000 ? 4 : 2);
        platform::SetItemInt(dialog, f.id, f.initial);
      }
      platform::SetEditLimit(platform::DialogItem(dialog, kLeftCharacter), 1);
      platform::SetEditLimit(platform::DialogItem(dialog, kRightCharacter), 1);
      FillStartEndList(dialog);
      // Selected after the fill, since the rows must exist; the tool opens with the current period
      // and the ones after it.
      for (int p = current; p < periods; ++p) platform::SetListSelected(ToolList(dialog), p, true);
      ShowSelectedCount(dialog);
      return 1;
    }
    case Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->item >= 0) {
        DrawPeriodListRow(*m.drawItem, platform::ListItemText(m.drawItem->control, m.drawItem->item), false);
      }
      return 1;
    case Msg::Command: return StartEndCommand(dialog, m);
    default: return 0;
  }
}

// ---- ElijaEscalBorrar.

constexpr int kFirstColumnCheck = 800;
// Bits 3 to 5 of the day setting survive a clear: 0x3F becomes 0x38.
constexpr int kKeptColumnBits = 0x38;

std::intptr_t StaggeringClearProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  if (m.id != Msg::Command) return m.id == Msg::Create ? 1 : 0;
  if (m.commandId == 1) {
    for (int j = 0; j < kStaggeringColumns; ++j) {
      if (platform::ItemCheck(dialog, kFirstColumnCheck + j) != platform::CheckState::Checked) continue;
      // Goes through kMaxPeriods rather than the day's periods, so rows that a longer day would
      // bring in are plain as well.
      for (int p = 0; p < model::kMaxPeriods; ++p) Block()[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j] = kPlainMaximum;
      Block()[model::kDaySettingsOffset + j] &= kKeptColumnBits;
      platform::InvalidateWindow(platform::DialogItem(ToolPage(), kFirstRespectButton + j));
    }
    platform::EndDialog(dialog, 1);
  } else if (m.commandId == kCancel) {
    platform::EndDialog(dialog, -1);
  }
  return 1;
}

}  // namespace

int RunPeriodTypesDialog(WindowHandle owner, int p) {
  TypesPeriod() = p;
  return services::RunDialogInModalLevel("ElijaTiposHora", owner, TypesProcedure);
}

int RunPeriodsToDeleteDialog(WindowHandle owner, int c) {
  DeletionPeriod() = c;
  for (int p = 0; p < model::kMaxPeriods; ++p) {
    // Fills the whole array, so marks left by an earlier use of it do not remain past the last
    // period. The values kept are the use bits that DeletionRowText reads.
    Marks()[p] = p < model::PeriodsPerDay() ? static_cast<std::uint8_t>(model::InsertOrDeletePeriod(p, model::kCheckPeriod, 0)) : 0;
  }
  return services::RunDialogInModalLevel("ElijaHorasBorrar", owner, DeletionProcedure);
}

void RunStartEndDialog(WindowHandle page) {
  ToolPage() = page;
  // The result is not needed, since the commands have already written their changes; the grid
  // state is updated in any case.
  services::RunDialogInModalLevel("PonerInicioFinal", page, StartEndProcedure);
  UpdateHoursGridState(page);
}

int RunStaggeringColumnsClearDialog(WindowHandle page) {
  ToolPage() = page;
  const int result = services::RunDialogInModalLevel("ElijaEscalBorrar", page, StaggeringClearProcedure);
  if (result == 1) model::MarkDataModified();
  return result;
}

}  // namespace setup

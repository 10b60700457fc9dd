/*
 * Runs the modal dialog in which the user picks periods of the day from a multiple-selection list.
 * ChoosePeriods and ChooseOverlappingPeriods record the kind of choice in one static PeriodDialog,
 * which the handlers read while the dialog is open. Creation fills the lists and makes the first
 * selection; the commands then change the list selection, which is the sole record of the choice
 * until command 1 copies it to the model header or to the element mark array. Bulk changes go
 * through Choosable, so that in the overlap choice a period that overlaps no other doesn't stay
 * selected.
 */
#include "ui/period_selection.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_marks.h"
#include "ui/hour_types.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kSelectionPeriodList = 200;
constexpr int kCaretNumber = 201;
constexpr int kChosenPeriodCount = 204;
constexpr int kSubstituteNote = 205;
constexpr int kPeriodTypeList = 300;
constexpr int kSelectTypes = 500;
constexpr int kDeselectTypes = 501;
constexpr int kAllPeriodsButton = 600;
constexpr int kMorning = 601;
constexpr int kAfternoon = 602;
constexpr int kCurrentElement = 603;
// Base of the captions for modes 1 to 3, so mode 2 loads string 4249. Mode 0 keeps the template's
// caption.
constexpr int kFirstModeTitle = 4247;
constexpr int kOverlapTitle = 4212;
constexpr int kShowHelp = 31532;
constexpr int kOverlapHelp = 31533;
constexpr int kOtherHelp = 31534;

// The dialog procedure receives only a message, so the choice in progress is kept here. One
// instance serves the open dialog and has to be filled before it runs.
struct PeriodDialog {
  int mode = 0;
  bool overlapsOnly = false;
};

PeriodDialog& OpenPeriodDialog() {
  static PeriodDialog d;
  return d;
}

WindowHandle Periods(WindowHandle dialog) { return platform::DialogItem(dialog, kSelectionPeriodList); }
WindowHandle Types(WindowHandle dialog) { return platform::DialogItem(dialog, kPeriodTypeList); }
// One byte per period in the parameter block; bit k stands for hour type k + 1, and 0 means that
// the period has no type.
int HourTypes(int period) { return model::Parameters()[model::kPeriodOptionOffset + period]; }

// Whether the user may choose the period: every period, or in the overlap
// choice only those overlapping another.
bool Choosable(int period) { return !OpenPeriodDialog().overlapsOnly || model::PeriodOverlapsAnother(period) != 0; }

}  // namespace

std::string PeriodRowText(int p) {
  const std::uint8_t* block = model::Parameters();
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(model::PeriodStartMinute(p), start);
  model::FormatMinutesBlank(model::PeriodEndMinute(p), end);
  std::string row;
  row += static_cast<char>(block[model::kPeriodLabelOffset + p]);
  row += ' ';
  row += start;
  row += '-';
  row += end;
  row += ' ';
  row += static_cast<char>(block[model::kPeriodLabel2Offset + p]);
  row += " - ";
  // Every type has its own position, blank when its bit is clear. A type byte of 5 (bits 0 and 2)
  // gives "1 3" and then blanks.
  for (int k = 0; k < kHourTypes; ++k) row += (HourTypes(p) >> k) & 1 ? static_cast<char>('1' + k) : ' ';
  return row;
}

namespace {

// Brings the texts and buttons in line with both lists, after creation and after the commands that
// may change a selection. The caret row is shown counted from 1, or as empty text when there is
// none. Accepting needs at least one chosen period, and the two type buttons at least one selected
// type.
void UpdatePeriodCounts(WindowHandle dialog) {
  const int caret = platform::ListCaret(Periods(dialog));
  const int chosen = platform::ListSelectedCount(Periods(dialog));
  platform::SetItemText(dialog, kCaretNumber, caret >= 0 ? std::to_string(caret + 1) : "");
  platform::SetItemText(dialog, kChosenPeriodCount, std::to_string(chosen));
  platform::EnableItem(dialog, 1, chosen >= 1);
  const bool types = platform::ListSelectedCount(Types(dialog)) >= 1;
  platform::EnableItem(dialog, kSelectTypes, types);
  platform::EnableItem(dialog, kDeselectTypes, types);
}

// Shift ranges of the period list; in the overlap choice the other periods
// never stay selected.
void ApplyShiftRange(WindowHandle dialog) {
  const WindowHandle list = Periods(dialog);
  // The click and the range can take in periods that may not be chosen, so the loop that deselects
  // them has to come after this call.
  ShiftSelectRange(dialog, platform::ListCaret(list), kSelectionPeriodList);
  for (int p = 0; p < platform::ListCount(list); ++p) {
    if (!Choosable(p) && platform::ListSelected(list, p)) platform::SetListSelected(list, p, false);
  }
  // Counted after the loop, so that the stored number matches the rows that are still selected.
  ElementLists().shift.lastCount = platform::ListSelectedCount(list);
}

// Both ends are included, and a last below first changes nothing, as with an empty list, whose
// last row is -1. Periods that can't be chosen keep their state.
void SetRange(WindowHandle dialog, int first, int last, bool selected) {
  const WindowHandle list = Periods(dialog);
  for (int p = first; p <= last; ++p) {
    if (Choosable(p)) platform::SetListSelected(list, p, selected);
  }
}

// "&Mañana" and "Tard&e" (and "&Todas" in the overlap choice): the new state
// is the opposite of that of the range's first period that can be chosen.
void ToggleRange(WindowHandle dialog, int first, int last) {
  int deciding = first;
  while (deciding <= last && !Choosable(deciding)) ++deciding;
  // If only periods 2 and 3 of the range 0 to 5 can be chosen, period 2 decides: when it is
  // selected both are deselected, else both are selected. With no such period in the range
  // SetRange finds nothing to change.
  const bool selected = deciding <= last && platform::ListSelected(Periods(dialog), deciding);
  SetRange(dialog, first, last, !selected);
}

// "&Todas": all periods deselected when the caret row is selected, else all
// selected.
void ToggleAllPeriods(WindowHandle dialog, int last) {
  if (OpenPeriodDialog().overlapsOnly) {
    ToggleRange(dialog, 0, last);
    return;
  }
  const int caret = platform::ListCaret(Periods(dialog));
  // Without a caret row (-1) the row counts as not selected, so all periods become selected.
  SetRange(dialog, 0, last, !(caret >= 0 && platform::ListSelected(Periods(dialog), caret)));
}

void SelectByTypes(WindowHandle dialog, bool selected) {
  const WindowHandle types = Types(dialog);
  const WindowHandle list = Periods(dialog);
  for (int k = 0; k < kHourTypes; ++k) {
    if (!platform::ListSelected(types, k)) continue;
    for (int p = 0; p < platform::ListCount(list); ++p) {
      // A period with several of the selected types is set more than once, to the same value.
      // Periods without any of them keep their state.
      if ((HourTypes(p) >> k) & 1 && Choosable(p)) platform::SetListSelected(list, p, selected);
    }
  }
  // The selected types are used up here, so the next UpdatePeriodCounts disables both type buttons
  // until a type is selected again.
  platform::SelectListRange(types, 0, kHourTypes - 1, false);
}

// False when no callback is set or when it reports no current element; kind and element are meant
// to be used only after true.
bool SingleElementCurrent(int& kind, int& element) {
  const auto& current = Notifications().singleElementCurrent;
  return current && current(kind, element);
}

// "&Dato actual": the periods in which the element of the single-element
// data window is available on some day (a mark other than "N").
void SelectCurrentElementPeriods(WindowHandle dialog) {
  int kind = 0;
  int element = 0;
  if (!SingleElementCurrent(kind, element)) return;
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  const WindowHandle list = Periods(dialog);
  for (int p = 0; p < platform::ListCount(list); ++p) {
    bool available = false;
    // One available day is enough and ends the search. The outcome replaces the earlier selection:
    // a period marked "N" on all days is deselected.
    for (int d = 0; d < model::DayCount() && !available; ++d) available = model::GetGridMark(grid, d, p) != model::kMarkNo;
    if (Choosable(p)) platform::SetListSelected(list, p, available);
  }
}

// Clears a byte for each possible period, not just for those in today's list, so no mark from a
// longer day remains.
void ClearChosenMarks() { std::fill_n(model::ElementMarkArray(), model::kMaxPeriods, std::uint8_t{0}); }

void AcceptPeriods(WindowHandle dialog) {
  const WindowHandle list = Periods(dialog);
  if (platform::ListSelectedCount(list) < 1) return;
  auto& header = model::Model().header;
  // Modes 1 to 3 cleared the array when the dialog opened. The overlap choice clears it only on
  // accepting, so cancelling leaves the array as it was.
  if (OpenPeriodDialog().overlapsOnly) ClearChosenMarks();
  int chosen = 0;
  for (int p = 0; p < platform::ListCount(list); ++p) {
    if (!platform::ListSelected(list, p)) continue;
    if (OpenPeriodDialog().mode == kPeriodsToShow && !OpenPeriodDialog().overlapsOnly) {
      // The index counts chosen periods, so the list is packed: periods 2 and 5 are written at
      // byte offsets 0 and 4 of the list, and the dialog ends with 2.
      services::WriteI32(&header[model::kShownPeriodsOffset + 4 * chosen], p);
    } else {
      model::ElementMarkArray()[p] = kChosenMark;
    }
    ++chosen;
  }
  platform::EndDialog(dialog, chosen);
}

// Needs the list rows in place, since their count bounds what is selected. The overlap choice
// starts with nothing selected, modes 1 to 3 with everything, and mode 0 with the periods in the
// model header.
void SelectInitialPeriods(WindowHandle dialog) {
  const WindowHandle list = Periods(dialog);
  ShiftSelection& shift = ElementLists().shift;
  shift.anchor = -1;
  if (OpenPeriodDialog().overlapsOnly) return;
  if (OpenPeriodDialog().mode != kPeriodsToShow) {
    SetRange(dialog, 0, platform::ListCount(list) - 1, true);
    shift.anchor = 0;
    ClearChosenMarks();
    return;
  }
  const auto& header = model::Model().header;
  // The stored count is capped at the most periods a day can have, and a stored period outside the
  // list is skipped. The last one accepted becomes the anchor for Shift ranges.
  const int count = std::min<int>(header[model::kShownPeriodCountOffset], model::kMaxPeriods);
  for (int i = 0; i < count; ++i) {
    const int p = services::ReadI32(&header[model::kShownPeriodsOffset + 4 * i]);
    if (p >= 0 && p < platform::ListCount(list)) {
      platform::SetListSelected(list, p, true);
      shift.anchor = p;
    }
  }
}

std::intptr_t OnCreatePeriods(WindowHandle dialog) {
  const PeriodDialog& d = OpenPeriodDialog();
  services::ShellState().helpContextId =
      d.overlapsOnly ? kOverlapHelp : (d.mode == kPeriodsToShow ? kShowHelp : kOtherHelp);
  services::ShellState().activeDialog = dialog;
  services::CentreDialog(dialog);
  const WindowHandle list = Periods(dialog);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetControlFont(Types(dialog), services::ShellState().fonts.listFont);
  bool anyType = false;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    platform::ListAddItem(list, platform::Utf8From1252(PeriodRowText(p)));
    // A single period with a type is enough to enable the type list.
    anyType = anyType || HourTypes(p) != 0;
  }
  for (int k = 0; k < kHourTypes; ++k) platform::ListAddItem(Types(dialog), std::to_string(k + 1));
  platform::EnableItem(dialog, kPeriodTypeList, anyType);
  const bool twoHalves = model::DayTables().dayHalfCount >= 2;
  platform::EnableItem(dialog, kMorning, twoHalves);
  platform::EnableItem(dialog, kAfternoon, twoHalves);
  int kind = 0;
  int element = 0;
  platform::ShowItem(dialog, kCurrentElement, SingleElementCurrent(kind, element));
  if (d.overlapsOnly) {
    platform::SetDialogCaption(dialog, services::LoadResString(kOverlapTitle));
  } else if (d.mode != kPeriodsToShow) {
    platform::SetDialogCaption(dialog, services::LoadResString(kFirstModeTitle + d.mode));
  }
  // Has to follow the filling of the list and precede the reading of lastCount, which must start
  // from the initial selection.
  SelectInitialPeriods(dialog);
  platform::ShowItem(dialog, kSubstituteNote, d.mode == kPeriodsToSubstitute && !d.overlapsOnly);
  ElementLists().shift.lastCount = platform::ListSelectedCount(list);
  UpdatePeriodCounts(dialog);
  return 1;
}

std::intptr_t OnCommandPeriods(WindowHandle dialog, const platform::Message& m) {
  const model::DerivedDayTables& t = model::DayTables();
  // -1 for an empty list, which turns the range commands into no-ops.
  const int last = platform::ListCount(Periods(dialog)) - 1;
  switch (m.commandId) {
    case kSelectionPeriodList:
      if (m.notifyCode == platform::notify::kListSelChange) ApplyShiftRange(dialog);
      break;
    case kPeriodTypeList: break;
    case kSelectTypes:
    case kDeselectTypes:
      SelectByTypes(dialog, m.commandId == kSelectTypes);
      ApplyShiftRange(dialog);
      break;
    case kAllPeriodsButton: ToggleAllPeriods(dialog, last); break;
    // The table holds the first and last period of each half in turn; the end is held to the last
    // row in case a half reaches beyond the list.
    case kMorning: ToggleRange(dialog, t.dayHalfRanges[0], std::min(t.dayHalfRanges[1], last)); break;
    case kAfternoon: ToggleRange(dialog, t.dayHalfRanges[2], std::min(t.dayHalfRanges[3], last)); break;
    case kCurrentElement: SelectCurrentElementPeriods(dialog); break;
    case 1: AcceptPeriods(dialog); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 1;
  }
  // Reached only by the commands that leave the switch with break; accepting, cancelling and help
  // return earlier.
  UpdatePeriodCounts(dialog);
  return 1;
}

std::intptr_t PeriodProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePeriods(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        // Periods that can't be chosen are drawn grey, whatever their selection.
        DrawListItem(*m.drawItem, kRowOnePiece, Choosable(m.drawItem->item) ? kColourBySelection : kStyleGreyText);
      }
      return 1;
    case platform::Msg::Command: return OnCommandPeriods(m.window, m);
    default: return 0;
  }
}

int RunPeriodDialog(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("HazSelHoras", owner, PeriodProcedure);
  // Everything below 1, including the -1 of a cancel, becomes -1, so a positive result is the
  // count chosen.
  return result >= 1 ? result : -1;
}

}  // namespace

int ChoosePeriods(WindowHandle owner, int mode) {
  OpenPeriodDialog() = {mode, false};
  return RunPeriodDialog(owner);
}

int ChooseOverlappingPeriods(WindowHandle owner) {
  // The mode only fills the field here: the help id, caption, initial selection and accepting all
  // test overlapsOnly as well.
  OpenPeriodDialog() = {kPeriodsToShow, true};
  return RunPeriodDialog(owner);
}

}  // namespace ui

// The days-and-hours page: a grid of periods with five visible days, each
// with the start and end of the period on that day.
#include "setup/days_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/files.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/element_patterns.h"
#include "model/records/period_time_text.h"
#include "model/records/raw_cell_grids.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/conditions_frame.h"
#include "setup/days_page_dialogs.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"

namespace setup {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kDaysHelpContext = 1010;
constexpr int kUndoDaysHours = 75;
constexpr int kVisibleDays = 5;
constexpr int kFirstDayColumn = 5;
constexpr int kDaysFirstHeading = 203;
constexpr int kDayScrollBar = 113;
constexpr int kHideTimesCheck = 124;
constexpr int kBackgroundButton = 117;
constexpr int kCopyButton = 119;
constexpr int kHideTimesPreference = 88;
constexpr int kDayCellHelp = 1998;
constexpr int kStrRemoveN = 6701;        // "¿Quitar N a los datos en las casillas ...?"
constexpr int kValidBackground = 128;
constexpr int kPatternMask = 0x0F;

// Columns 1 to 4 belong to the period itself; 5 to 14 are the start and end of each of the five
// visible days.
constexpr int kColumns[] = {GridCellId(1, 0),  GridCellId(2, 0),  GridCellId(3, 0),  GridCellId(4, 0),
                            GridCellId(5, 0),  GridCellId(6, 0),  GridCellId(7, 0),  GridCellId(8, 0),
                            GridCellId(9, 0),  GridCellId(10, 0), GridCellId(11, 0), GridCellId(12, 0),
                            GridCellId(13, 0), GridCellId(14, 0)};
constexpr PeriodGridLayout kLayout{kColumns};

// The day shown in the first pair of columns. A visible day plus this gives the day of the week,
// which may lie past the last one in a short week.
struct DaysPage {
  int firstDay = 0;
};
DaysPage& DaysPageState() {
  static DaysPage state;
  return state;
}

bool TimesHidden() { return services::ShellState().preferences[kHideTimesPreference] != 0; }

// Each day has a table of starts, with its table of ends at a fixed distance. Values are 16-bit,
// low byte first and signed, so the bytes 0xFF 0xFF read as -1, a no-class cell. Taking the block
// as a parameter lets FollowChangedCells read an earlier copy too.
int DayValue(const std::uint8_t* block, int day, bool end, int p) {
  const int offset = model::kDayCellTablesOffset + model::kDayCellTablesStride * day + (end ? model::kSecondCellTableOffset : 0);
  return static_cast<std::int16_t>(block[offset + 2 * p] | block[offset + 2 * p + 1] << 8);
}
int DayValue(int day, bool end, int p) { return DayValue(model::Parameters(), day, end, p); }
// Writes to the current parameters only, at the same offsets that DayValue reads.
void SetDayValue(int day, bool end, int p, int value) {
  const int offset = model::kDayCellTablesOffset + model::kDayCellTablesStride * day + (end ? model::kSecondCellTableOffset : 0);
  model::SetParameterWord(offset + 2 * p, value);
}

std::uint8_t& Background(int day, int p) {
  return files::PeriodFill(day, p);
}

// Day column of a grid id: the visible day (0..4) and whether it is the end.
bool DayCellOfId(int id, int& visibleDay, bool& end, int& row) {
  // Columns alternate start and end: column 7 becomes 2, the start of visible day 1, and column 8
  // becomes 3, its end. Ids left of the day columns come out negative and are refused.
  const int column = id / kGridColumnStep - kFirstDayColumn;
  row = id % kGridColumnStep;
  if (column < 0 || column >= 2 * kVisibleDays || row >= kGridRows) return false;
  visibleDay = column / 2;
  end = column % 2 == 1;
  return true;
}

std::string DayText(int value) {
  // Hiding blanks only real times; a no-class cell still shows its dashes.
  if (value >= 0 && TimesHidden()) return "";
  return value < 0 ? "-----" : GridTimeText(value);
}

// Cells past the last period or the last day are blanked, so no text remains from an earlier
// position.
void FillDaysRow(WindowHandle dialog, int row) {
  FillPeriodColumns(dialog, row);
  const int p = GridPeriodOfRow(row);
  for (int i = 0; i < kVisibleDays; ++i) {
    const int day = DaysPageState().firstDay + i;
    for (int half = 0; half < 2; ++half) {
      const bool shown = p < Periods() && day < Days();
      platform::SetItemText(dialog, GridCellId(kFirstDayColumn + 2 * i + half, row), shown ? DayText(DayValue(day, half == 1, p)) : "");
    }
  }
}

// Brings the scroll position back into range and then disables the columns past the end of the
// week. With 7 days the first visible day can be at most 2; with 4 days it is 0 and the fifth pair
// of columns is disabled. The shared period grid is updated first, so that its enabling of cells
// does not undo this.
void UpdateGridState(WindowHandle dialog) {
  UpdatePeriodGridState(dialog, kLayout);
  const WindowHandle bar = platform::DialogItem(dialog, kDayScrollBar);
  const int lastFirst = std::max(0, Days() - kVisibleDays);
  DaysPageState().firstDay = std::clamp(DaysPageState().firstDay, 0, lastFirst);
  platform::SetScrollControl(bar, 0, lastFirst, 1, DaysPageState().firstDay);
  platform::EnableItem(dialog, kDayScrollBar, Days() > kVisibleDays);
  for (int i = 0; i < kVisibleDays; ++i) {
    const bool inWeek = DaysPageState().firstDay + i < Days();
    for (int row = 0; row < kGridRows && !inWeek; ++row) {
      platform::EnableItem(dialog, GridCellId(kFirstDayColumn + 2 * i, row), false);
      platform::EnableItem(dialog, GridCellId(kFirstDayColumn + 2 * i + 1, row), false);
    }
  }
}

void RefillDays(WindowHandle dialog) {
  // Must come first: it corrects firstDay, which the headings and rows below depend on.
  UpdateGridState(dialog);
  for (int i = 0; i < kVisibleDays; ++i) {
    const int day = DaysPageState().firstDay + i;
    platform::SetItemText(dialog, kDaysFirstHeading + i, day < Days() ? services::LoadResString(kStrFirstDayName + day) : "");
  }
  for (int row = 0; row < kGridRows; ++row) FillDaysRow(dialog, row);
}

// A day cell losing the focus: a time, or any other text for a no-class cell.
void CommitDayCell(WindowHandle dialog, int id) {
  int i = 0;
  int row = 0;
  bool end = false;
  if (!DayCellOfId(id, i, end, row)) return;
  const int day = DaysPageState().firstDay + i;
  const int p = GridPeriodOfRow(row);
  if (day >= Days() || p >= Periods()) return;
  const std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, id));
  // Compares with the text as shown, so leaving a cell whose time is hidden does not replace that
  // time with a blank.
  if (text == DayText(DayValue(day, end, p))) return;  // untouched
  // Digits, colons and spaces go to the time parser, and so does empty text, since all_of is true
  // for it. Anything else, such as "no", makes the value -1.
  const bool time = std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == ' '; });
  const int value = time ? model::ParseTimeTextToMinutes(text) : -1;
  SetDayValue(day, end, p, value);
  // Start and end are either both negative or both times. A no-class value is copied to the other
  // half, and a time typed into a no-class cell sets the other half to 0, which counts as not
  // filled in yet.
  if (value < 0) {
    SetDayValue(day, !end, p, -1);
  } else if (DayValue(day, !end, p) < 0) {
    SetDayValue(day, !end, p, 0);
  }
  // A typed time also fills the bordering time of the adjoining period if that is still 0: 600 as
  // the start of period 3 becomes the end of period 2. Times already set and no-class cells are
  // left alone.
  if (value > 0) {
    if (!end && p >= 1 && DayValue(day, true, p - 1) == 0) SetDayValue(day, true, p - 1, value);
    if (end && p + 1 < Periods() && DayValue(day, false, p + 1) == 0) SetDayValue(day, false, p + 1, value);
  }
  // A commit can change several cells and their state, so the whole grid is filled again.
  RefillDays(dialog);
}

// Day cells get their text selected and a help line. The period columns cannot be edited here:
// focus goes to the first day cell of the same row and a notice points to the hours page. Other
// controls are ignored.
void OnDayCellFocus(WindowHandle dialog, int id, WindowHandle control) {
  int i = 0;
  int row = 0;
  bool end = false;
  if (DayCellOfId(id, i, end, row)) {
    platform::SelectAllEditText(control);
    ShowHelpLine(dialog, kDayCellHelp);
    return;
  }
  const int gridRow = GridRowOfId(kLayout, id);
  if (gridRow < 0) return;
  platform::FocusItem(dialog, GridCellId(kFirstDayColumn, gridRow));
  services::ShowNoticeById(kStrGoToHoursPage);
}

void ScrollDays(WindowHandle dialog, int position) {
  // Clamped before the comparison, so pushing against either end causes no refill.
  const int clamped = std::clamp(position, 0, std::max(0, Days() - kVisibleDays));
  if (clamped == DaysPageState().firstDay) return;
  DaysPageState().firstDay = clamped;
  RefillDays(dialog);
}

// A scroll bar message belongs to the days when it comes from their bar; the wheel moves the days
// only with Ctrl held and more than five days in the week. Everything else goes to the period
// grid.
void OnDaysScroll(WindowHandle dialog, const Message& m) {
  const bool daysBar = m.id == platform::Msg::VScroll || m.id == platform::Msg::HScroll
                           ? m.control == platform::DialogItem(dialog, kDayScrollBar)
                           : (m.modifiers & platform::mod::kControl) != 0 && Days() > kVisibleDays;
  if (!daysBar) {
    if (ScrollPeriodGrid(dialog, m)) RefillDays(dialog);
    return;
  }
  int position = DaysPageState().firstDay;
  if (m.id == platform::Msg::MouseWheel) {
    position += m.wheelDelta > 0 ? -1 : 1;
  } else {
    switch (m.scrollCode) {
      case platform::ScrollCode::LineUp: --position; break;
      case platform::ScrollCode::LineDown: ++position; break;
      case platform::ScrollCode::PageUp: position -= 2; break;
      case platform::ScrollCode::PageDown: position += 2; break;
      case platform::ScrollCode::ThumbPosition:
      case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
      default: return;
    }
  }
  ScrollDays(dialog, position);
}

// The order check runs before either way of closing. A cancelled page ends through the shared
// frame function, any other result ends the dialog directly.
void CloseWithOrderCheck(WindowHandle dialog, int result) {
  CheckPeriodsOrdered();
  if (result == kPageCancelled) {
    EndConditionsPage(dialog, result);
  } else {
    platform::EndDialog(dialog, result);
  }
}

// Enter presses the button that has the focus; on any other control it moves on like Tab, and
// leaving a day cell that way commits it.
void OnEnterDays(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  const int id = platform::WindowId(focus);
  if (id == kAcceptButton || id == 1) {
    CloseWithOrderCheck(dialog, 1);
  } else if (id == kCancelButton) {
    CloseWithOrderCheck(dialog, kPageCancelled);
  } else if (focus != platform::kNoWindow) {
    platform::GiveFocus(platform::NextTabItem(dialog, focus));
  }
}

std::intptr_t OnCreateDays(WindowHandle dialog) {
  InitConditionsPageFrame(dialog, kDaysHelpContext);
  // Both scroll states are static, so they are reset before the first fill; otherwise the page
  // would open where it was last left.
  PeriodGrid() = PeriodGridState{};
  DaysPageState() = DaysPage{};
  platform::CheckItem(dialog, kHideTimesCheck, TimesHidden() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  for (int column = 0; column < 2 * kVisibleDays; ++column) {
    for (int row = 0; row < kGridRows; ++row) {
      // Five characters are enough for "12:45" and for the dashes of a no-class cell.
      platform::SetEditLimit(platform::DialogItem(dialog, GridCellId(kFirstDayColumn + column, row)), 5);
    }
  }
  FillDaysHoursGrid(dialog);
  platform::FocusItem(dialog, GridCellId(kFirstDayColumn, 0));
  return 0;
}

std::intptr_t OnDaysCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  // Notification codes are looked at before the ids, because the focus messages of the edit fields
  // carry the id of a cell, not of a command.
  switch (m.notifyCode) {
    case platform::notify::kEditSetFocus:
      if (id == kHelpLine) {
        platform::GiveFocus(platform::NextTabItem(dialog, m.control));
      } else {
        OnDayCellFocus(dialog, id, m.control);
      }
      return 1;
    case platform::notify::kEditKillFocus:
      // While a message box is up, the focus loss comes from the box and not from the user leaving
      // the cell, so nothing is committed.
      if (!services::ShellState().messageBoxUp) CommitDayCell(dialog, id);
      return 1;
    case platform::notify::kButtonSetFocus: UpdateHelpLineForButton(dialog); return 1;
    default: break;
  }
  if (m.commandSource == platform::CommandSource::Control && m.notifyCode != platform::notify::kClicked) return 1;
  // Read before the frame command runs, because that command may set the flag.
  const bool hadStructuralChange = ConditionsFrame().structuralChangeDone;
  if (RunConditionsFrameCommand(dialog, id)) {
    // A timetable loaded here is the one abandoning would go back to.
    if (id == kLoadTimetableButton && !hadStructuralChange && ConditionsFrame().structuralChangeDone) {
      // FollowChangedCells also takes this copy as the earlier state, so no-class cells that came
      // with the loaded timetable do not count as changes.
      std::copy_n(model::Parameters(), model::kParameterBlockSize, ConditionsFrame().conditionsCopy.begin());
    }
    return 1;
  }
  switch (id) {
    case 1: OnEnterDays(dialog); return 1;
    case 2:
    case kCancelButton: EndConditionsPage(dialog, kPageCancelled); return 1;
    case kAcceptButton: CloseWithOrderCheck(dialog, 1); return 1;
    case kPrintButton: PrintDaysHours(dialog); return 1;
    case kHideTimesCheck:
      services::ShellState().preferences[kHideTimesPreference] =
          platform::ItemCheck(dialog, kHideTimesCheck) == platform::CheckState::Checked ? 1 : 0;
      // Only the display changes; the stored times are untouched, and the refill shows or blanks
      // them.
      RefillDays(dialog);
      return 1;
    case kBackgroundButton: {
      // An argument of -1 only reads the current pattern to offer it; a negative answer from the
      // dialog leaves the backgrounds as they are.
      const int pattern = RunElijaFondo(dialog, NoClassCellBackground(-1));
      if (pattern >= 0) NoClassCellBackground(pattern);
      return 1;
    }
    case kCopyButton:
      RunCopiarHora(dialog);
      RefillDays(dialog);
      return 1;
    default: return 0;
  }
}

std::intptr_t HorasDiasDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDays(m.window);
    case platform::Msg::Command: return OnDaysCommand(m.window, m);
    case platform::Msg::VScroll:
    case platform::Msg::HScroll:
    case platform::Msg::MouseWheel: OnDaysScroll(m.window, m); return 1;
    default: return 0;
  }
}

// ---- The marks that follow the cells that changed state.

bool HasElementsToMark() {
  return model::ElementCountOfKind(model::kSubjects) > 0 || model::ElementCountOfKind(model::kGroups) > 0 ||
         model::ElementCountOfKind(model::kRooms) > 1 || model::ElementCountOfKind(model::kTeachers) > 1;
}

// The grids of every element and the pattern of every kind.
void MarkEveryElement(int day, int p, int mark) {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    model::SetGridMarkRaw(model::ElementPatternBuffer(kind), day, p, mark);
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int e = first; e < model::ElementCountOfKind(kind); ++e) {
      model::SetGridMarkRaw(model::AvailabilityGrid(model::ElementRecordAt(kind, e)), day, p, mark);
    }
  }
}

// Clears what was stored for a cell that has become no-class. The tables are indexed by day *
// periods + period, so day 2, period 5 of 8 is cell 21. Groups that have an extra record also get
// their count in that cell set to 0.
void ClearCellOfTables(int day, int p) {
  const int cell = day * Periods() + p;
  model::Model().header[static_cast<std::size_t>(model::kCellChoiceMarksOffset + cell)] = 0;
  for (int offset : model::kParameterCellTableOffsets) model::Parameters()[offset + cell] = 0;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    const int extra = model::ExtraRecordOfMultipleGroup(model::kGroups, g);
    if (extra >= 0) model::SetGridCountRaw(model::ElementRecordAt(model::kGroups, extra), day, p, 0);
  }
}

// Compares the start of each cell with the earlier parameters; ends are not looked at. A start
// going from -1 to 540 opens the cell and its marks are blanked only with the user's consent,
// while one going from 540 to -1 closes it and is cleared and marked without asking.
void FollowChangedCells(const std::uint8_t* before) {
  if (!HasElementsToMark()) return;
  bool asked = false;
  bool removeN = false;
  for (int day = 0; day < Days(); ++day) {
    for (int p = 0; p < Periods(); ++p) {
      const int now = DayValue(day, false, p);
      const int was = DayValue(before, day, false, p);
      if (now >= 0 && was < 0) {
        // The question comes at the first opened cell and its answer holds for all later ones, so
        // it appears at most once. After a no, the loop still goes on to handle closed cells.
        if (!asked) {
          asked = true;
          removeN = services::AskYesNoById(kStrRemoveN, services::kStyleQuestion | services::kStyleSecondDefault) ==
                    platform::kAnswerYes;
        }
        if (!removeN) continue;
        Background(day, p) = kValidBackground;
        MarkEveryElement(day, p, model::kMarkBlank);
      } else if (now < 0 && was >= 0) {
        ClearCellOfTables(day, p);
        MarkEveryElement(day, p, model::kMarkNo);
      }
    }
  }
}

}  // namespace

void FillDaysHoursGrid(WindowHandle dialog) { RefillDays(dialog); }

// One function both reads and writes. A negative value returns the pattern of the first no-class
// cell, from the low four bits: 0x83 gives 3, or 0 if that is not below the number of patterns.
// Any other value replaces the whole byte of every no-class cell. The result is 0 after writing or
// when there is no such cell.
int NoClassCellBackground(int value) {
  for (int day = 0; day < Days(); ++day) {
    for (int p = 0; p < Periods(); ++p) {
      if (DayValue(day, false, p) >= 0) continue;
      if (value < 0) {
        const int pattern = Background(day, p) & kPatternMask;
        return pattern < kPatterns ? pattern : 0;
      }
      Background(day, p) = static_cast<std::uint8_t>(value);
    }
  }
  return 0;
}

int RunDaysHoursDialog() {
  const int changed = RunConditionsPageCommand(kDaysHoursPage, "HorasDias", HorasDiasDlgProc, kUndoDaysHours);
  // The marks are updated after the dialog has closed, against the copy held by the frame. A
  // structural change made from the page counts even when the page itself reports none.
  if (changed != 0 || ConditionsFrame().structuralChangeDone) FollowChangedCells(ConditionsFrame().conditionsCopy.data());
  return changed;
}

}  // namespace setup

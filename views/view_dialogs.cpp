/*
 * Runs two modal dialogs for the timetable view: one chooses days, periods, widths and display
 * options, the other a zoom in steps of 25 percent. The options dialog is filled from the view
 * state and the stored preferences, keeps most edits in its controls, and writes them back in one
 * pass when accepted. The print term and the level 63 mask are exceptions, changing as soon as the
 * user sets them. Width edits correct one another, and a shared flag stops these corrections from
 * setting off further ones. Both entry functions return -1 when the dialog is cancelled.
 */
#include "views/view_dialogs.h"

#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/output_options.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/period_selection.h"
#include "views/string_ids.h"
#include "print/view_options.h"
#include "views/view_state.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kDayList = 200;
constexpr int kPeriodList = 300;
constexpr int kCaretPeriod = 301;
constexpr int kSelectYes = 305;
constexpr int kSelectNo = 306;
constexpr int kMorning = 308;
constexpr int kAfternoon = 309;
constexpr int kFirstHourType = 310;
constexpr int kLastHourType = 317;
constexpr int kFirstWidthEdit = 2000;
constexpr int kCellWidthEdit = 2000 + print::kWidthCell;
constexpr int kFirstViewUpDown = 2100;
constexpr int kSubstituteEdit = 1712;
constexpr int kEquivalentRooms = 706;
constexpr int kDefaults = 800;
constexpr int kHelpButton = 1161;
constexpr int kHelpContext = 31070;
constexpr int kZoomList = 200;

// Check boxes that hold a whole preference byte (0/1), and those that hold
// one bit of a byte.
struct BoxBit {
  int control;
  int byte;
  // 0 means the box owns the whole byte, stored as 0 or 1; otherwise this is the mask of the one
  // bit it owns.
  std::uint8_t bit;
};
// Several boxes can share a byte, as 721, 722 and 724 do, so storing one must leave the bits of
// the others alone.
constexpr BoxBit kBoxes[] = {
    {700, print::kPrefCompatibleBlank, 0},      {701, print::kPrefIncompatibleBlank, 0x01}, {732, print::kPrefIncompatibleBlank, 0x02},
    {702, print::kPrefTeacherNumbers, 0},       {703, print::kPrefShowMarks, 0},            {704, print::kPrefWholeUnits, 0x01},
    {729, print::kPrefWholeUnits, 0x40},        {721, print::kPrefEntryRules, 0x01},        {722, print::kPrefEntryRules, 0x02},
    {724, print::kPrefEntryRules, 0x04},        {706, print::kPrefEquivalentRooms, 0},      {707, print::kPrefPeriodsAcross, 0},
    {708, print::kPrefSubjectTotals, 0},        {709, print::kPrefCellExtras, 0x01},        {711, print::kPrefCellExtras, 0x02},
    {712, print::kPrefCellExtras, 0x04},
};

struct WidthRange {
  int low;
  int high;
};

WidthRange RangeOf(int which) {
  if (which == print::kWidthExtra || which == print::kHeightExtra) return {0, 10};
  if (which == print::kWidthCell) return {2, 99};
  return {0, 99};
}

// A reference to the stored mask itself: a write through it takes effect at once and does not wait
// for Accept.
std::uint8_t& ViewLevel63Kinds() { return files::ViewLevel63OutputMask(); }

WindowHandle DialogList(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// "Aceptar" only while a day and a period are chosen; the smaller count.
int UpdateViewOptionsOk(WindowHandle dialog) {
  const int chosen = std::min(platform::ListSelectedCount(DialogList(dialog, kDayList)),
                              platform::ListSelectedCount(DialogList(dialog, kPeriodList)));
  platform::EnableItem(dialog, 1, chosen >= 1);
  return chosen;
}

// One bit for each hour type: bit k belongs to control 310 + k.
int HourTypes(int period) { return model::Parameters()[model::kPeriodOptionOffset + period]; }

// "Mañana", "Tarde" and the hour types: their periods selected with "Sí",
// cleared with "No".
void SelectPeriodsBy(WindowHandle dialog, int button) {
  // Only periods in the chosen group change and the rest keep their selection, so several buttons
  // can be combined. The half ranges are pairs of first and last period, both included. Button 312
  // tests bit 2: a period with hour types 5 matches, one with 3 does not.
  const model::DerivedDayTables& t = model::DayTables();
  const bool select = services::IsItemChecked(dialog, kSelectYes);
  const WindowHandle list = DialogList(dialog, kPeriodList);
  for (int p = 0; p < platform::ListCount(list); ++p) {
    bool in = false;
    if (button == kMorning) in = p >= t.dayHalfRanges[0] && p <= t.dayHalfRanges[1];
    else if (button == kAfternoon) in = p >= t.dayHalfRanges[2] && p <= t.dayHalfRanges[3];
    else in = (HourTypes(p) >> (button - kFirstHourType)) & 1;
    if (in) platform::SetListSelected(list, p, select);
  }
}

void SetWidths(WindowHandle dialog, const int* widths) {
  for (int i = 0; i < print::kWidthCount; ++i) platform::SetItemInt(dialog, kFirstWidthEdit + i, widths[i]);
}

// True while code is writing the width edits. Each write can raise the update notice that calls
// OnWidthUpdate, which then returns at once instead of correcting the corrections.
bool& Updating() {
  static bool updating = false;
  return updating;
}

// An edited width: clamped into its range, and the cell and the element
// widths kept together (no element wider than the cell).
void OnWidthUpdate(WindowHandle dialog, int id) {
  if (Updating()) return;
  Updating() = true;
  const int which = id - kFirstWidthEdit;
  const WidthRange range = RangeOf(which);
  const int typed = platform::ItemInt(dialog, id);
  const int value = std::clamp(typed, range.low, range.high);
  if (value != typed) platform::SetItemInt(dialog, id, value);
  // A narrower cell pulls wider elements down: a cell of 5 turns an element width of 8 into 5. In
  // the other direction the element wins: 12 typed into an element beside a cell of 9 widens the
  // cell to 12.
  if (which == print::kWidthCell) {
    for (int i = print::kWidthSubjects; i <= print::kWidthTeachers; ++i) {
      if (platform::ItemInt(dialog, kFirstWidthEdit + i) > value) platform::SetItemInt(dialog, kFirstWidthEdit + i, value);
    }
  } else if (which <= print::kWidthTeachers && value > platform::ItemInt(dialog, kCellWidthEdit)) {
    platform::SetItemInt(dialog, kCellWidthEdit, value);
  }
  Updating() = false;
}

// Adds the rows in day and period order, so that a row number is the day or period number;
// SelectPeriodsBy and StoreViewLineSelection depend on that.
void FillLists(WindowHandle dialog) {
  TimetableViewState& v = View();
  const WindowHandle days = DialogList(dialog, kDayList);
  for (int d = 0; d < model::DayCount(); ++d) {
    platform::ListAddItem(days, services::LoadResString(kStrFirstDay + d));
    if (DayFlag(v, d) & kLineChosen) platform::SetListSelected(days, d, true);
  }
  const WindowHandle periods = DialogList(dialog, kPeriodList);
  int types = 0;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    platform::ListAddItem(periods, platform::Utf8From1252(ui::PeriodRowText(p)));
    if (PeriodFlag(v, p) & kLineChosen) platform::SetListSelected(periods, p, true);
    // Collects the hour types in use, so that the buttons of unused types are disabled below:
    // periods with 1 and 4 give 5, which enables 310 and 312.
    types |= HourTypes(p);
  }
  for (int k = 0; k <= kLastHourType - kFirstHourType; ++k) platform::EnableItem(dialog, kFirstHourType + k, (types >> k) & 1);
  platform::EnableItem(dialog, kAfternoon, model::DayTables().dayHalfCount == 2);
}

std::intptr_t OnCreateViewOptions(WindowHandle dialog) {
  services::ShellState().helpContextId = kHelpContext;
  services::CentreDialog(dialog);
  FillLists(dialog);
  services::SetItemChecked(dialog, kSelectNo, true);
  // Attaching an up-down control writes its starting value into the edit:
  // the width rule stays off until every stored width is shown, so opening
  // the dialog never changes one.
  Updating() = true;
  for (int i = 0; i < print::kWidthCount; ++i) {
    const WidthRange range = RangeOf(i);
    const WindowHandle upDown = platform::DialogItem(dialog, kFirstViewUpDown + i);
    platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, kFirstWidthEdit + i));
    platform::SetUpDownRange(upDown, i == print::kWidthCell ? 0 : range.low, range.high);
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstWidthEdit + i), 2);
    platform::SetItemInt(dialog, kFirstWidthEdit + i, std::clamp(print::ViewWidth(i), range.low, range.high));
  }
  Updating() = false;
  // A box that owns a whole byte is tested with the full mask, the others with their single bit.
  for (const BoxBit& b : kBoxes) services::SetItemChecked(dialog, b.control, print::Option(b.byte, b.bit == 0 ? 0xFF : b.bit));
  platform::SetEditLimit(platform::DialogItem(dialog, kSubstituteEdit), 1);
  platform::SetItemText(dialog, kSubstituteEdit, platform::Utf8From1252(std::string(1, static_cast<char>(print::SplitSubstitute()))));
  platform::ShowItem(dialog, kEquivalentRooms, false);
  print::EnableLevel63ButtonForUnits(dialog);
  print::FillTermKindCombo(dialog);
  ui::ElementLists().shift.anchor = -1;
  UpdateViewOptionsOk(dialog);
  return 1;
}

// Writes the default widths and sets boxes 700 to 709, of which only 700 and 701 end checked; the
// boxes from 711 up are left alone. Widths and boxes are stored only by Accept.
void SetDefaults(WindowHandle dialog) {
  SetWidths(dialog, print::kDefaultWidths);
  for (int id = 700; id <= 709; ++id) services::SetItemChecked(dialog, id, id <= 701);
  // Clears bits 1 to 4 and keeps the rest, so 0x1F becomes 0x01. The button is painted from this
  // mask and has to be redrawn.
  ViewLevel63Kinds() &= static_cast<std::uint8_t>(~0x1E);
  platform::InvalidateWindow(platform::DialogItem(dialog, print::kLevel63Button));
}

// StoreViewLineSelection: the chosen days and periods become the chosen and
// shown lines.
void StoreViewLineSelection(WindowHandle dialog) {
  TimetableViewState& v = View();
  // The flags and both counts start from zero, so a line left out of the selection loses its old
  // flags and the counts match the lines marked below.
  v.lineFlags.fill(0);
  v.periodsShown = 0;
  v.daysShown = 0;
  for (int p : platform::ListSelectedItems(DialogList(dialog, kPeriodList))) {
    PeriodFlag(v, p) = kLineChosen | kLineShown;
    ++v.periodsShown;
  }
  for (int d : platform::ListSelectedItems(DialogList(dialog, kDayList))) {
    DayFlag(v, d) = kLineChosen | kLineShown;
    ++v.daysShown;
  }
}

// Stores nothing unless at least one day and one period are chosen. The boxes are stored first,
// because the orientation is then read back from the preference that box 707 has just set.
void Accept(WindowHandle dialog) {
  if (UpdateViewOptionsOk(dialog) < 1) return;
  for (const BoxBit& b : kBoxes) {
    if (b.control == kEquivalentRooms) continue;  // hidden here: the value stays
    const bool on = services::IsItemChecked(dialog, b.control);
    if (b.bit == 0) {
      services::pref::SetByte(b.byte, on ? 1 : 0);
    } else {
      // The byte is read again for each box, so boxes sharing one add up: with 0x05 stored,
      // checking the 0x02 box gives 0x07, and clearing the 0x01 box after that gives 0x06.
      const std::uint8_t old = services::pref::Byte(b.byte);
      services::pref::SetByte(b.byte, static_cast<std::uint8_t>(on ? (old | b.bit) : (old & ~b.bit)));
    }
  }
  const std::string substitute = platform::Cp1252FromUtf8(platform::ItemText(dialog, kSubstituteEdit));
  // An empty field or a control character keeps the old substitute; a blank, code 32, is accepted.
  if (!substitute.empty() && static_cast<unsigned char>(substitute[0]) > 31) print::SetSplitSubstitute(static_cast<unsigned char>(substitute[0]));
  View().orientation = print::Option(print::kPrefPeriodsAcross) ? 1 : 0;
  StoreViewLineSelection(dialog);
  for (int i = 0; i < print::kWidthCount; ++i) {
    const WidthRange range = RangeOf(i);
    print::SetViewWidth(i, std::clamp(platform::ItemInt(dialog, kFirstWidthEdit + i), i == print::kWidthCell ? 0 : range.low, range.high));
  }
  platform::EndDialog(dialog, 1);
}

void OnListCommand(WindowHandle dialog, const Message& m) {
  const WindowHandle list = DialogList(dialog, m.commandId);
  ui::ShiftSelection& shift = ui::ElementLists().shift;
  // Entering a list makes its caret row the new anchor, so a range is not extended from a row of
  // the other list; the two share one ShiftSelection.
  if (m.notifyCode == platform::notify::kListSetFocus) {
    shift.anchor = platform::ListCaret(list);
    shift.lastCount = platform::ListSelectedCount(list);
  } else if (m.notifyCode == platform::notify::kListSelChange) {
    ui::ShiftSelectRange(dialog, platform::ListCaret(list), m.commandId);
  }
  if (m.commandId == kPeriodList) platform::SetItemText(dialog, kCaretPeriod, std::to_string(platform::ListCaret(list) + 1));
  UpdateViewOptionsOk(dialog);
}

std::intptr_t DatosVistaHorDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create: return OnCreateViewOptions(dialog);
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == print::kLevel63Button) {
        print::DrawLevel63Button(*m.drawItem, ViewLevel63Kinds());
      } else {
        ui::DrawListItem(*m.drawItem, ui::kRowOnePiece, ui::kColourBySelection);
      }
      return 1;
    case Msg::Command: {
      const int id = m.commandId;
      if (id == kDayList || id == kPeriodList) {
        OnListCommand(dialog, m);
      } else if (id >= kFirstWidthEdit && id < kFirstWidthEdit + print::kWidthCount) {
        if (m.notifyCode == platform::notify::kEditUpdate || m.notifyCode == platform::notify::kEditChange) OnWidthUpdate(dialog, id);
      } else if (id == kMorning || id == kAfternoon || (id >= kFirstHourType && id <= kLastHourType)) {
        SelectPeriodsBy(dialog, id);
        UpdateViewOptionsOk(dialog);
      } else if (id == print::kLevel63Button) {
        print::RunPonerNivel63(dialog, ViewLevel63Kinds());
        platform::InvalidateWindow(platform::DialogItem(dialog, print::kLevel63Button));
      } else if (id == print::kTermCombo) {
        const int row = platform::ComboCurrent(platform::DialogItem(dialog, id));
        // A combo without a current row changes nothing; otherwise the term is stored here, before
        // the dialog is accepted.
        if (row >= 0) files::SetPrintTerm(row);
      } else if (id == kDefaults) {
        SetDefaults(dialog);
      } else if (id == 1) {
        Accept(dialog);
      } else if (id == 2) {
        platform::EndDialog(dialog, -1);
      } else if (id == kHelpButton) {
        services::ShowContextHelp(dialog);
      }
      return 1;
    }
    default: return 0;
  }
}

std::string ZoomRow(int row) {
  // Row 0 gives 25 and row 3 gives 100. Shorter numbers are padded to three places, and the
  // minimum keeps the unsigned subtraction from wrapping on longer ones.
  const std::string number = std::to_string((row + 1) * 25);
  return " " + std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%";
}

std::intptr_t ElijaZoomDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  const WindowHandle list = DialogList(dialog, kZoomList);
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      for (int row = 0; row < kMaxZoom; ++row) platform::ListAddItem(list, ZoomRow(row));
      // Zoom levels count from 1 and rows from 0: level 4 selects row 3, shown as 100%, and the
      // confirming branch below adds the 1 back.
      platform::SetListCurrent(list, static_cast<int>(m.createParam) - 1);
      return 1;
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawListItem(*m.drawItem, ui::kRowOnePiece, ui::kColourBySelection);
      return 1;
    case Msg::Command:
      if (m.commandId == 1 || (m.commandId == kZoomList && m.notifyCode == platform::notify::kListDoubleClick)) {
        platform::EndDialog(dialog, platform::ListCurrent(list) + 1);
      } else if (m.commandId == 2) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunViewOptionsDialog(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("DatosVistaHor", owner, DatosVistaHorDlgProc);
  services::ShellState().helpContextId = 1149;
  // Accept ends the dialog with 1; every other result becomes -1.
  return result == 1 ? 1 : -1;
}

int RunZoomDialog(WindowHandle owner, int zoom) {
  const int result = services::RunDialogInModalLevel("ElijaZoom", owner, ElijaZoomDlgProc, zoom);
  // A result outside the limits becomes -1, so the caller has one value to test for.
  return result >= kMinZoom && result <= kMaxZoom ? result : -1;
}

}  // namespace views

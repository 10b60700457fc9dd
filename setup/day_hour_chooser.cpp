/*
 * Runs a modal dialog in which one cell of the week, or none, is picked by mouse or keyboard, and
 * packs the pick into an int. The state of the open dialog lives in a single static object that is
 * reset before each run, so only one chooser can be open at a time. Creation measures the grid
 * first and then places the initial cell, since the placing depends on the number of rows that
 * fit. Input handlers only change that state and ask for a repaint; the drawing reads it back. The
 * fix code is kept apart from it and outlives the dialog.
 */
#include "setup/day_hour_chooser.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_cell_mask.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "setup/dialog_basics.h"
#include "setup/drawn_grid_style.h"
#include "setup/parameter_access.h"
#include "ui/cell_grid.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr char kTemplate[] = "ElijaDiaHoraCuadro";
constexpr int kFixLabel = 99;
constexpr int kFixNone = 100;
constexpr int kFixJ = 103;
constexpr int kToSelection = 104;
constexpr int kStrDayHour = 491;  // "Día-Hora"
constexpr int kNoCellColumns = 3;
// The fix code sits in the top two bits of its byte: radio button 103 is code 3, and 3 << 6 is
// 192.
constexpr int kFixShift = 6;
constexpr int kNoClassEntry = 2;
constexpr int kMarkedEntry = 4;
constexpr int kShadedEntry = 5;
constexpr int kRecessEntry = 7;
constexpr int kTeacherKind = 3;

// The chosen cell is held as a day and a row on the screen, so its period is firstPeriod + row;
// code that changes firstPeriod must take the row into account.
struct Chooser {
  int parameter = 0;
  std::vector<std::uint8_t> shading;
  int day = -1;  // -1: no cell
  int row = 0;
  int firstPeriod = 0;
  int rows = 1;  // rows shown
  int charWidth = 1;
  int left = 0;
  int cellWidth = 1;
  int rowHeight = 1;
};
Chooser& ChooserData() {
  static Chooser c;
  return c;
}

bool FixControlsShown() { return (ChooserData().parameter & kHideFixControls) == 0; }

// Keeps the last page full: with 8 periods and 5 rows the first period stays within 0 to 3. The
// inner max stops the upper bound from falling below 0, which clamp does not allow.
void SetFirstPeriod(WindowHandle dialog, int first) {
  Chooser& c = ChooserData();
  c.firstPeriod = std::clamp(first, 0, std::max(Periods() - c.rows, 0));
  platform::SetScrollControlPosition(Item(dialog, kGridScroll), c.firstPeriod);
}

// Only the day is cleared. The row stays, so the right arrow pressed next chooses the first day in
// that same row.
void ChooseNoCell() {
  ChooserData().day = -1;
}

// The list box gets one empty item as tall as its client area, so a single draw request paints the
// whole grid. The measures stored here are used by the drawing, the clicks and PlaceInitialCell.
void SetUpGrid(WindowHandle dialog) {
  Chooser& c = ChooserData();
  const WindowHandle list = Item(dialog, kGrid);
  platform::ListReset(list);
  platform::ListAddItem(list, "");
  const platform::Rect client = platform::ClientRect(list);
  platform::SetListItemHeight(list, std::max(client.Height(), 1));
  const platform::Size units = platform::DialogBaseUnits(*platform::FindDialogTemplate(kTemplate));
  c.charWidth = std::max(units.width, 1);
  const ui::DayHourColumns columns = ui::FitDayHourColumns(platform::WindowCanvas(list), c.charWidth, client.Width());
  c.left = columns.left;
  c.cellWidth = columns.cellWidth;
  c.rowHeight = units.height + 3;
  // Two row heights are held back, one of them for the heading: a height of 200 with rows of 19
  // gives 10 - 2 = 8 rows, if the day has that many periods.
  c.rows = std::clamp(client.Height() / c.rowHeight - 2, 1, std::max(Periods(), 1));
}

// Splits the cell number into day and period and scrolls just far enough to show it. With 8
// periods and 4 rows, cell 21 is day 2, period 5; the first period becomes 5 - 4 + 1 = 2 and the
// row 3. A number at or past the cells of the week leaves no cell chosen.
void PlaceInitialCell(WindowHandle dialog) {
  Chooser& c = ChooserData();
  const int cell = c.parameter & 0xFF;
  c.day = -1;
  c.row = 0;
  c.firstPeriod = 0;
  if (cell < model::CellsPerWeek() && Periods() > 0) {
    c.day = cell / Periods();
    c.row = cell % Periods();
    if (c.row >= c.rows) {
      c.firstPeriod = c.row - c.rows + 1;
      c.row = c.rows - 1;
    }
  }
  const WindowHandle bar = Item(dialog, kGridScroll);
  const bool scrolls = Periods() > c.rows;
  if (scrolls) platform::SetScrollControl(bar, 0, Periods() - 1, c.rows, c.firstPeriod);
  platform::EnableItem(dialog, kGridScroll, scrolls);
}

// The first match decides: a no-class cell or period hides the shading, and bit 1 of the shading
// byte wins over its other bits. Cells past the end of the shading count as unmarked, and a cell
// without a match keeps the background already painted.
void FillCell(platform::Canvas& canvas, const platform::Rect& cell, int day, int period) {
  const Chooser& c = ChooserData();
  const std::uint8_t shade = static_cast<std::size_t>(day * Periods() + period) < c.shading.size()
                                 ? c.shading[static_cast<std::size_t>(day * Periods() + period)]
                                 : 0;
  int entry = -1;
  if (model::IsNoClassCell(day, period)) {
    entry = kNoClassEntry;
  } else if (model::IsNoClassPeriod(period)) {
    entry = kRecessEntry;
  } else if ((shade & 2) != 0) {
    entry = kMarkedEntry;
  } else if (shade != 0) {
    entry = kShadedEntry;
  }
  if (entry < 0) return;
  canvas.FillRect(cell, platform::SolidBrush(ui::ColourTableEntry(ui::SelectedColourTable(), entry)));
}

void DrawGrid(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  const Chooser& c = ChooserData();
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int right = item.rect.right;
  platform::Rect label{item.rect.left, 0, kNoCellColumns * c.charWidth, c.rowHeight};
  canvas.DrawText(label, "0-0", kSingleLine | platform::kTextLeft);
  // With no cell chosen, the highlight goes to a box beside the "0-0" label instead of into the
  // grid.
  if (c.day < 0) {
    const platform::Rect none{kNoCellColumns * c.charWidth, 0, kNoCellColumns * c.charWidth + c.cellWidth, c.rowHeight};
    services::SetSystemColours(canvas, 1);
    canvas.FillRect(none, platform::SolidBrush(canvas.BackColour()));
    services::SetSystemColours(canvas, 0);
  }
  platform::Rect heading{13 * c.charWidth, 0, right - 10 * c.charWidth, c.rowHeight};
  canvas.DrawText(heading, services::LoadResString(kStrDayHour), kSingleLine | platform::kTextCentre);
  if (platform::FocusedWindow() == item.control) canvas.DrawFocusRect(heading);
  platform::Rect type{right - kTypeColumns * c.charWidth, 0, right, c.rowHeight};
  canvas.DrawText(type, services::LoadResString(kStrType), kSingleLine | platform::kTextLeft);
  ui::DrawDayHourGrid(canvas, c.left, c.rowHeight, c.cellWidth, c.rowHeight, Days(), c.rows, 0, c.firstPeriod);
  for (int r = 0; r < c.rows && c.firstPeriod + r < Periods(); ++r) {
    const int p = c.firstPeriod + r;
    const int y = c.rowHeight * (r + 1);
    platform::Rect rowLabel{item.rect.left, y, c.left - c.charWidth, y + c.rowHeight};
    canvas.DrawText(rowLabel, ui::PeriodRowLabel(p), kSingleLine | platform::kTextLeft);
    platform::Rect digits{right - kTypeColumns * c.charWidth, y, right, y + c.rowHeight};
    canvas.DrawText(digits, ui::PeriodTypeDigits(p), kSingleLine | platform::kTextRight);
    for (int d = 0; d < Days(); ++d) {
      // One pixel is left free at the left and top so that filling the cell does not cover the
      // grid lines drawn before.
      const platform::Rect cell{c.left + d * c.cellWidth + 1, y + 1, c.left + (d + 1) * c.cellWidth, y + c.rowHeight};
      if (d == c.day && r == c.row) {
        services::SetSystemColours(canvas, 1);
        canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
        services::SetSystemColours(canvas, 0);
      } else {
        FillCell(canvas, cell, d, p);
      }
    }
  }
}

// Tries three things in order: move within the visible rows, scroll by one period with the row
// unchanged, or choose no cell. With 8 periods, 5 rows and the last row chosen, a step down from
// first period 2 scrolls to 3 and reaches period 7; one more step goes past the day and chooses no
// cell.
void MoveChooserRow(WindowHandle dialog, int step) {
  Chooser& c = ChooserData();
  const int row = c.row + step;
  if (row >= 0 && row < c.rows && c.firstPeriod + row < Periods()) {
    c.row = row;
  } else if (c.firstPeriod + step >= 0 && c.firstPeriod + step + c.rows <= Periods()) {
    SetFirstPeriod(dialog, c.firstPeriod + step);
  } else {
    ChooseNoCell();
  }
}

// The heading gives row -1 and so changes nothing, as do clicks to the right of the days or below
// the rows.
void Click(const platform::Point& at) {
  Chooser& c = ChooserData();
  const int row = at.y / std::max(c.rowHeight, 1) - 1;
  const int day = (at.x - c.left) / std::max(c.cellWidth, 1);
  // Tested apart from the day, because integer division rounds towards zero and a point just left
  // of the cells would come out as day 0.
  if (at.x < c.left) {
    ChooseNoCell();
  } else if (day < Days() && row >= 0 && row < c.rows && c.firstPeriod + row < Periods()) {
    c.day = day;
    c.row = row;
  }
}

// The keys of the grid; true when handled.
bool GridKey(WindowHandle dialog, const platform::Message& m) {
  Chooser& c = ChooserData();
  if (m.id != platform::Msg::KeyDown) return false;
  switch (m.key) {
    // Left from the first day and right from the last one lead to no cell; right from no cell
    // leads to the first day.
    case platform::key::kLeft: c.day = c.day > 0 ? c.day - 1 : -1; break;
    case platform::key::kRight: c.day = c.day + 1 < Days() ? c.day + 1 : -1; break;
    case platform::key::kHome: ChooseNoCell(); break;
    case platform::key::kUp: MoveChooserRow(dialog, -1); break;
    case platform::key::kDown: MoveChooserRow(dialog, 1); break;
    default: return false;
  }
  RepaintGrid(dialog);
  return true;
}

// Day 2 and period 5 give 2 * 256 + 5 = 517, or 66053 when the selection takes the cell. The fix
// choice is stored only here, so cancelling keeps the earlier one.
int Answer(WindowHandle dialog) {
  const Chooser& c = ChooserData();
  int result = c.day < 0 ? kNoCellChosen : c.day * 256 + c.firstPeriod + c.row;
  // Hidden fix controls must not overwrite the stored choice, so their state is read only when
  // they are shown.
  if (platform::ItemShown(dialog, kToSelection)) {
    int code = 0;
    for (int id = kFixNone; id <= kFixJ; ++id) {
      if (platform::ItemCheck(dialog, id) == platform::CheckState::Checked) code = id - kFixNone;
    }
    DayHourFixChoice() = static_cast<std::uint8_t>(code << kFixShift);
    if (platform::ItemCheck(dialog, kToSelection) == platform::CheckState::Checked) result += kCellToSelection;
  }
  return result;
}

// A click chooses the cell under it (or none, left of the cells); a double
// click also ends the dialog with it.
bool GridMouse(WindowHandle dialog, const platform::Message& m) {
  if (m.id != platform::Msg::LeftButtonDown && m.id != platform::Msg::LeftButtonDoubleClick) return false;
  // The click is applied before Answer reads the cell. A double click outside the grid that
  // changes nothing still ends the dialog, with the cell chosen before.
  Click(m.point);
  RepaintGrid(dialog);
  if (m.id == platform::Msg::LeftButtonDoubleClick) platform::EndDialog(dialog, Answer(dialog));
  return m.id == platform::Msg::LeftButtonDoubleClick;
}

std::intptr_t OnCreateChooser(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const int association = services::pref::Byte(services::pref::kColourAssociation + kTeacherKind);
  // Bits 4 to 6 of the preference byte select the colour table that FillCell uses later: 0x35
  // gives table 3.
  ui::SelectColourTable((association >> 4) & 7);
  SetUpGrid(dialog);
  if (FixControlsShown()) {
    platform::CheckRadioItem(dialog, kFixNone, kFixJ, kFixNone + (DayHourFixChoice() >> kFixShift));
  } else {
    // This range includes the tick box for the selection, whose visibility Answer tests.
    for (int id = kFixLabel; id <= kToSelection; ++id) platform::ShowItem(dialog, id, false);
  }
  PlaceInitialCell(dialog);
  platform::SetControlMouseFilter(Item(dialog, kGrid), [dialog](const platform::Message& m) { return GridMouse(dialog, m); });
  platform::SetControlKeyFilter(Item(dialog, kGrid), [dialog](platform::Message& key) { return GridKey(dialog, key); });
  return 1;
}

void Scroll(WindowHandle dialog, const platform::Message& m) {
  const Chooser& c = ChooserData();
  int first = c.firstPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= c.rows; break;
    case platform::ScrollCode::PageDown: first += c.rows; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: return;
  }
  // Copied out first, because c refers to the object that SetFirstPeriod changes. The repaint is
  // skipped when the clamped position is the same.
  const int before = c.firstPeriod;
  SetFirstPeriod(dialog, first);
  if (ChooserData().firstPeriod != before) RepaintGrid(dialog);
}

std::intptr_t ChooserProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateChooser(m.window);
    case platform::Msg::Command:
      if (m.commandId >= kFixNone && m.commandId <= kFixJ) {
        platform::CheckRadioItem(m.window, kFixNone, kFixJ, m.commandId);
      } else if (m.commandId == 1) {
        platform::EndDialog(m.window, Answer(m.window));
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
      } else {
        return 0;
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem->controlId == kGrid) DrawGrid(*m.drawItem);
      return 1;
    case platform::Msg::VScroll:
      if (m.control == Item(m.window, kGridScroll)) Scroll(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Starts at 0 and keeps its value between dialogs, so the next one opens with the last accepted
// code.
std::uint8_t& DayHourFixChoice() {
  static std::uint8_t choice = 0;
  return choice;
}

// The state must be filled before the dialog runs, because creation reads it. A dialog that fails
// to open gives the same -1 as cancelling.
int ChooseDayHourCell(WindowHandle owner, int parameter, const std::vector<std::uint8_t>& shading) {
  ChooserData() = Chooser{};
  ChooserData().parameter = parameter;
  ChooserData().shading = shading;
  const int result = platform::RunModalDialog(kTemplate, owner, ChooserProcedure);
  services::ShellState().activeDialog = platform::kNoWindow;
  return result == platform::kDialogFailed ? -1 : result;
}

// A parameter of 0x30115 means unit 3, fix controls hidden (0x100) and cell 0x15 = 21. A unit
// number out of range gets an all-zero shading.
int OpenElijaDiaHoraCuadro(WindowHandle owner, int parameter) {
  const int unit = parameter >> 16;
  std::vector<std::uint8_t> shading(256, 0);
  if (unit >= 1 && unit <= model::UnitCount()) shading = model::CombineUnitElementCells(unit);
  services::EnterModalState();
  const int result = ChooseDayHourCell(owner, parameter & 0xFFFF, shading);
  services::LeaveModalState();
  return result;
}

}  // namespace setup

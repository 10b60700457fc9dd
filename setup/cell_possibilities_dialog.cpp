// The possibilities of the cells of the week on two grids, and the choice
// of the cells to be placed first.
#include "setup/cell_possibilities_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "generator/cell_possibilities.h"
#include "model/model.h"
#include "model/records/day_halves.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/drawn_grid_style.h"
#include "setup/parameter_access.h"
#include "ui/cell_grid.h"

namespace setup {
namespace {

using platform::Message;
using platform::WindowHandle;

// The second grid needs its own list and scroll bar ids, since the first uses the default ones of
// the cell grid.
constexpr int kBalanceList = 721;
constexpr int kBalanceScrollBar = 722;
constexpr int kLeastValueButton = 600;    // "Con mín. posibilidades"
constexpr int kLeastBalanceButton = 601;  // "Con mín. grupos-prof."
constexpr int kNoneButton = 602;          // "Ninguna"
constexpr int kStrPossibilities = 6730;   // "Posibilidades (%) de unidades con grupo no múltiple"
constexpr int kStrBalance = 6731;         // "Totales de mínimos grupos - profesores disponibles"
// Bytes saved before the dialog and compared or restored after it: the whole table, not just the
// cells of the current week.
constexpr int kCellTableSize = 256;
// Colours of the display state's table.
constexpr int kPlaceFirstColour = 0;
constexpr int kNoClassColour = 2;
constexpr int kLeastColour = 3;
constexpr int kBlankColour = 6;

// State shared by the dialog's handlers. The figures are computed before the dialog opens and stay
// fixed while it runs, so marking cells never shifts the minima.
struct PossibilitiesDialog {
  generator::CellPossibilities cells;
  ui::CellGrid values;
  ui::CellGrid balances;
};

PossibilitiesDialog& Possibilities() {
  static PossibilitiesDialog state;
  return state;
}

// Points into the model's own header: every mark changes the model at once, and cancelling has to
// put the old bytes back.
std::uint8_t* CellTable() { return model::Model().header.data() + model::kCellChoiceMarksOffset; }
// Cells run day by day: with 6 periods a day, day 2 and period 3 give cell 15.
int CellOf(int day, int period) { return day * Periods() + period; }
// A zero denominator means the cell has no figures; it shows no numbers and never counts as a
// minimum.
bool Counted(int cell) { return Possibilities().cells.denominator[static_cast<std::size_t>(cell)] != 0; }
bool PlaceFirst(int cell) { return (CellTable()[cell] & kPlaceFirstCell) != 0; }
void SetPlaceFirst(int cell, bool on) {
  std::uint8_t& b = CellTable()[cell];
  // Only the place-first bit changes; the other bits of the byte are kept.
  b = static_cast<std::uint8_t>(on ? b | kPlaceFirstCell : b & ~kPlaceFirstCell);
}
// The remainder recovers the period from the cell number, as each half of the day has its own
// minimum.
std::size_t HalfOf(int cell) { return static_cast<std::size_t>(model::DayHalfOfPeriod(cell % Periods())); }

// A cell is compared with the minimum of its own half, so cells in both halves can qualify with
// different values. Ties all qualify.
bool AtLeastValue(int cell) {
  return Counted(cell) && Possibilities().cells.value[static_cast<std::size_t>(cell)] == Possibilities().cells.minValue[HalfOf(cell)];
}
bool AtLeastBalance(int cell) {
  return Counted(cell) && generator::CellBalance(Possibilities().cells, cell) == Possibilities().cells.minBalance[HalfOf(cell)];
}

// The value in hundredths of a percent shown as a percent with one decimal.
std::string PercentText(int value) {
  // Integer division drops the last digit instead of rounding: 4567 gives 456 tenths and shows as
  // 45.6, and 10000 shows as 100.0.
  const int tenths = value / 10;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Gives the text and colour of one cell for either grid. The colour is settled by successive
// overrides, so the order of the tests is their precedence: place-first wins over recess, which
// wins over the minimum and no-class colours. The text stays whatever the first test chose.
ui::CellLook Look(int day, int period, bool valuesGrid) {
  const int cell = CellOf(day, period);
  std::string text;
  int colour = kBlankColour;
  if (model::IsNoClassCell(day, period)) {
    text = "-";
    colour = kNoClassColour;
  } else if (Counted(cell)) {
    // The balance grid shows the rounded group value and then the teachers, so 12 and 15 read "12
    // - 15".
    text = valuesGrid ? PercentText(Possibilities().cells.value[static_cast<std::size_t>(cell)])
                      : std::to_string(generator::RoundedGroupValue(Possibilities().cells, cell)) + " - " +
                            std::to_string(Possibilities().cells.teachers[static_cast<std::size_t>(cell)]);
    if (valuesGrid ? AtLeastValue(cell) : AtLeastBalance(cell)) colour = kLeastColour;
  }
  if (model::Parameters()[model::kPeriodLabel2Offset + period] == '-') colour = kRecessColour;
  // Marks are drawn on the values grid only, which is why a change of marks repaints just that
  // grid.
  if (valuesGrid && PlaceFirst(cell)) colour = kPlaceFirstColour;
  return ui::CellGridLook(model::kTeachers, colour, std::move(text));
}

bool AnyPlaceFirst() {
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    if (PlaceFirst(c)) return true;
  }
  return false;
}

// To be called after every change of marks: the clearing button is enabled only while some cell of
// the week is marked.
void RefreshPossibilities(WindowHandle dialog) {
  platform::EnableItem(dialog, kNoneButton, AnyPlaceFirst());
  ui::RepaintCellGrid(Possibilities().values);
}

// Adds to the marks already there, so pressing both minimum buttons leaves the union of the two
// sets.
void MarkCells(WindowHandle dialog, bool (*chosen)(int cell)) {
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    if (chosen(c)) SetPlaceFirst(c, true);
  }
  RefreshPossibilities(dialog);
}

void ClearCells(WindowHandle dialog) {
  for (int c = 0; c < model::CellsPerWeek(); ++c) SetPlaceFirst(c, false);
  RefreshPossibilities(dialog);
}

void FlipCellAtPointer(WindowHandle dialog) {
  int day = 0;
  int period = 0;
  // A double click outside the cells or on a no-class cell changes nothing.
  if (!ui::CellGridCellAtPointer(Possibilities().values, day, period) || model::IsNoClassCell(day, period)) return;
  const int cell = CellOf(day, period);
  SetPlaceFirst(cell, !PlaceFirst(cell));
  RefreshPossibilities(dialog);
}

std::intptr_t OnCreatePossibilities(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  ui::PrepareCellGrid(Possibilities().values, dialog, nullptr);
  ui::PrepareCellGrid(Possibilities().balances, dialog, nullptr, kBalanceList, kBalanceScrollBar);
  Possibilities().values.cursorShown = false;
  Possibilities().balances.cursorShown = false;
  // Comes last because it repaints a grid prepared above; it also sets the clearing button from
  // marks the model already holds.
  RefreshPossibilities(dialog);
  return 0;
}

std::intptr_t OnPossibilitiesCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case ui::kCellGridList:
      if (m.notifyCode == platform::notify::kListDoubleClick) FlipCellAtPointer(dialog);
      return 1;
    case kLeastValueButton: MarkCells(dialog, AtLeastValue); return 1;
    case kLeastBalanceButton: MarkCells(dialog, AtLeastBalance); return 1;
    case kNoneButton: ClearCells(dialog); return 1;
    // Commands 1 and 2 are the standard OK and Cancel ids. The sign of the result matters: a
    // negative one makes RunCellPossibilitiesDialog undo the marks.
    case 1: platform::EndDialog(dialog, 1); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
}

std::intptr_t TantoPorCientoCasillasDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePossibilities(m.window);
    case platform::Msg::Command: return OnPossibilitiesCommand(m.window, m);
    case platform::Msg::DrawItem: {
      if (m.drawItem == nullptr) return 0;
      const bool valuesGrid = m.drawItem->controlId == ui::kCellGridList;
      // Both lists share one drawing path; items of other controls are left unhandled.
      if (!valuesGrid && m.drawItem->controlId != kBalanceList) return 0;
      ui::PaintCellGrid(*m.drawItem, valuesGrid ? Possibilities().values : Possibilities().balances,
                    services::LoadResString(valuesGrid ? kStrPossibilities : kStrBalance),
                    [valuesGrid](int day, int period) { return Look(day, period, valuesGrid); });
      return 1;
    }
    case platform::Msg::VScroll:
      // The message is matched by the control's handle, and anything but the balance bar scrolls
      // the values grid.
      ui::ScrollCellGrid(m.control == platform::DialogItem(m.window, kBalanceScrollBar) ? Possibilities().balances : Possibilities().values, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Returns 0 without opening the dialog when the figures cannot be computed, otherwise the dialog's
// own result.
int RunCellPossibilitiesDialog(WindowHandle owner) {
  PossibilitiesDialog& s = Possibilities();
  if (!generator::ComputeCellPossibilities(s.cells)) return 0;
  std::array<std::uint8_t, kCellTableSize> kept{};
  std::memcpy(kept.data(), CellTable(), kept.size());
  const int result = services::RunDialogInModalLevel("TantoPorCientoCasillas", owner, TantoPorCientoCasillasDlgProc);
  // Cancelling restores the saved bytes and leaves the modified flag alone. On acceptance the
  // bytes are compared, so marking a cell and unmarking it again does not count as a change.
  if (result < 0) {
    std::memcpy(CellTable(), kept.data(), kept.size());
  } else if (std::memcmp(kept.data(), CellTable(), kept.size()) != 0) {
    model::MarkDataModified();
  }
  // The state is static and would otherwise hold the figures until the next opening.
  s.cells = generator::CellPossibilities{};
  return result;
}

void CellPossibilitiesCommand(WindowHandle owner) {
  // The placement tables must exist before the figures are computed, and they are freed only once
  // the dialog has closed. A nonzero result ends the command without a dialog.
  if (model::BuildPlacementTables(2, 0) != 0) return;
  RunCellPossibilitiesDialog(owner);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
}

}  // namespace setup

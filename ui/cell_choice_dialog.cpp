// The cell choice dialogs: the model header's cell table edited on a week
// grid, by key, by click and by the block buttons.
#include "ui/cell_choice_dialog.h"

#include <algorithm>
#include <cstring>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/cell_grid.h"
#include "ui/colour_values.h"
#include "ui/hour_types.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kCellTypeList = 300;
constexpr int kPutRadio = 305;
constexpr int kPutOrTakeRadio = 307;
constexpr int kTypesButton = 500;
constexpr int kAllButton = 600;
constexpr int kMorningButton = 601;
constexpr int kAfternoonButton = 602;
constexpr int kRowButton = 603;
constexpr int kColumnButton = 604;
constexpr int kStrCells = 4938;  // "Casillas:"
constexpr int kChosenColour = 0;

// One state shared by the dialog procedure, the key filter and the painting callback, which have
// no other way to receive it. A second dialog opened at the same time would overwrite the mode and
// grid of the first.
struct CellChoice {
  int mode = kMixedClassCells;
  CellGrid grid;
  std::array<std::uint8_t, 256> chosen{};
};

CellChoice& C() {
  static CellChoice state;
  return state;
}

// The marks are edited in place in the model header, with no working copy. RunCellChoiceDialog
// therefore has to save the table first and put it back when the edits must not stay.
std::uint8_t* CellTable() { return model::Model().header.data() + model::kCellChoiceMarksOffset; }
// Cells run day by day: with 6 periods a day, day 2 and period 3 (both from 0) give 15. The place
// of a mark thus depends on the number of periods per day.
int CellOf(int day, int period) { return day * model::PeriodsPerDay() + period; }
bool Marked(int day, int period) { return (CellTable()[CellOf(day, period)] & kMarkedCell) != 0; }

void SetCell(int day, int period, bool marked) {
  std::uint8_t& b = CellTable()[CellOf(day, period)];
  // Only the mark bit changes, because the other bits of the saved byte must survive: 0x05 becomes
  // 0x07 when marked and 0x05 again when cleared.
  b = static_cast<std::uint8_t>(marked ? b | kMarkedCell : b & ~kMarkedCell);
}

// Both ends of each range are included, and a range whose end lies before its start changes
// nothing.
void SetPeriods(int firstDay, int lastDay, int first, int last, bool marked) {
  for (int d = firstDay; d <= lastDay; ++d) {
    for (int p = first; p <= last; ++p) SetCell(d, p, marked);
  }
}

void SetHalfOnAllDays(int half, bool marked) {
  int first = 0;
  int last = 0;
  // A half that the timetable does not have is ignored, so the cells stay as they are.
  if (HalfDayPeriods(half, first, last)) SetPeriods(0, model::DayCount() - 1, first, last, marked);
}

// The cursor's day within its half of the day ("C", "Columna").
void SetCursorColumn(bool marked) {
  int first = 0;
  int last = 0;
  // When the period belongs to no usable half, the range returned is the whole day, so the column
  // is then filled from top to bottom.
  HalfDayOfPeriod(CursorPeriod(C().grid), first, last);
  SetPeriods(C().grid.cursorDay, C().grid.cursorDay, first, last, marked);
}

// The cursor's period on every day ("F", "Fila").
void SetCursorRow(bool marked) {
  const int p = CursorPeriod(C().grid);
  SetPeriods(0, model::DayCount() - 1, p, p, marked);
}

bool CursorMarked() { return Marked(C().grid.cursorDay, CursorPeriod(C().grid)); }

void FlipCursorCell() {
  SetCell(C().grid.cursorDay, CursorPeriod(C().grid), !CursorMarked());
  model::MarkDataModified();
  RepaintCellGrid(C().grid);
}

// Counts just the cells of the current week, not all 256 bytes of the table. This is the number
// the dialog returns on "Aceptar".
int MarkedCount() {
  int count = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) count += Marked(d, p) ? 1 : 0;
  }
  return count;
}

// The same letter is typed to mark a cell and painted in it, so the key filter and LookOf both
// take it from here.
char MarkLetter() { return C().mode == kMixedClassCells ? 'N' : 'S'; }

bool OnCellChoiceKey(Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  CellGrid& grid = C().grid;
  // Arrow keys are dealt with first; the cursor routine repaints by itself, so they skip the
  // repaint at the end.
  if (MoveCellGridCursorByKey(grid, m.key)) return true;
  const int key = m.key;
  // Enter on the grid flips the cursor cell instead of closing the dialog.
  if (key == platform::key::kEnter) {
    FlipCursorCell();
    return true;
  }
  if (key == MarkLetter()) {
    SetCell(grid.cursorDay, CursorPeriod(grid), true);
  } else if (key == 'B') {
    SetCell(grid.cursorDay, CursorPeriod(grid), false);
  } else if (key == 'C') {
    // The column, like the row below, takes the state the cursor cell has now: a marked cell
    // spreads its mark and an unmarked one clears the rest. The radio buttons play no part in
    // this, unlike in the block buttons.
    SetCursorColumn(CursorMarked());
  } else if (key == 'F') {
    SetCursorRow(CursorMarked());
  } else if (key == 'M') {
    SetHalfOnAllDays(1, true);
  } else if (key == 'T') {
    SetHalfOnAllDays(0, true);
  } else {
    // Keys without a meaning here are reported as not taken, and nothing is repainted.
    return false;
  }
  RepaintCellGrid(grid);
  return true;
}

CellLook LookOf(int day, int period) {
  const bool noClass = model::IsNoClassCell(day, period);
  const bool marked = Marked(day, period);
  // A cell without class takes precedence over a mark, in the colour and also in the text, where
  // "-" replaces the letter.
  int colour = kBlankColour - (noClass ? 4 : marked ? 3 : 0);
  if (model::Parameters()[model::kPeriodLabel2Offset + period] == '-') {
    // The recess colour overrides the others, even that of a chosen cell, but a marked recess cell
    // still shows its letter.
    colour = kRecessColour;
  } else if (marked && C().mode == kChosenCells) {
    colour = kChosenColour;
  }
  return CellGridLook(model::kTeachers, colour, noClass ? "-" : marked ? std::string(1, MarkLetter()) : " ");
}

// The list of hour types is enabled only if some period has at least one type bit, since otherwise
// no choice in it could match a period.
bool HourTypesInUse() {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (model::Parameters()[model::kPeriodOptionOffset + p] != 0) return true;
  }
  return false;
}

std::intptr_t OnCreateCellChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle types = platform::DialogItem(dialog, kCellTypeList);
  for (int t = 0; t < kHourTypes; ++t) platform::ListAddItem(types, std::string(1, static_cast<char>('1' + t)));
  platform::EnableItem(dialog, kCellTypeList, HourTypesInUse());
  // The half-day buttons need a day divided into two halves; in an undivided day they stay
  // disabled.
  const bool twoHalves = model::DayTables().dayHalfCount == 2;
  platform::EnableItem(dialog, kMorningButton, twoHalves);
  platform::EnableItem(dialog, kAfternoonButton, twoHalves);
  // Also resets the grid, so the cursor and scroll position of an earlier opening do not carry
  // over.
  PrepareCellGrid(C().grid, dialog, OnCellChoiceKey);
  platform::CheckRadioItem(dialog, kPutRadio, kPutOrTakeRadio, kPutRadio);
  platform::EnableItem(dialog, kTypesButton, false);
  platform::FocusItem(dialog, kCellGridList);
  return 0;
}

void MarkSelectedTypes(WindowHandle dialog, bool marked) {
  const WindowHandle types = platform::DialogItem(dialog, kCellTypeList);
  int wanted = 0;
  // Each selected row sets the bit of its type: rows 0 and 2 give 5. A period qualifies if it
  // shares any bit with that mask, so one of type 3 alone (bits 4) is included.
  for (int row : platform::ListSelectedItems(types)) wanted |= 1 << row;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if ((model::Parameters()[model::kPeriodOptionOffset + p] & wanted) != 0) {
      SetPeriods(0, model::DayCount() - 1, p, p, marked);
    }
  }
  // The selection is spent once applied, so the button goes off until a type is chosen again.
  for (int row = 0; row < kHourTypes; ++row) platform::SetListSelected(types, row, false);
  platform::EnableItem(dialog, kTypesButton, false);
}

// The block buttons: "Poner" marks, the other two clear.
void RunBlockButton(WindowHandle dialog, int id) {
  const bool marked = platform::ItemCheck(dialog, kPutRadio) == platform::CheckState::Checked;
  switch (id) {
    case kTypesButton: MarkSelectedTypes(dialog, marked); break;
    case kAllButton: SetPeriods(0, model::DayCount() - 1, 0, model::PeriodsPerDay() - 1, marked); break;
    case kMorningButton: SetHalfOnAllDays(0, marked); break;
    case kAfternoonButton: SetHalfOnAllDays(1, marked); break;
    case kRowButton: SetCursorRow(marked); break;
    case kColumnButton: SetCursorColumn(marked); break;
    // Radio buttons arrive here too, as clicks, and leave without a repaint because they only
    // change what the next block button does.
    default: return;
  }
  RepaintCellGrid(C().grid);
}

void OnCellChoiceGridNotify(const Message& m) {
  if (m.notifyCode != platform::notify::kListSelChange && m.notifyCode != platform::notify::kListDoubleClick) return;
  // A single click only moves the cursor; a double click also flips the cell. With the pointer
  // outside the cells the move fails, and the flip is skipped so that the old cursor cell is not
  // changed.
  if (MoveCellGridCursorToPointer(C().grid) && m.notifyCode == platform::notify::kListDoubleClick) FlipCursorCell();
}

std::intptr_t OnCommandCellChoice(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  switch (id) {
    case kCellGridList: OnCellChoiceGridNotify(m); return 1;
    case kCellTypeList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::EnableItem(dialog, kTypesButton, platform::ListSelectedCount(m.control) > 0);
      }
      return 1;
    case 1:
      // Return elsewhere than on "Aceptar" (the types list, a radio button)
      // leaves the dialog open; the grid takes it as a flip.
      if (platform::ItemFocused(dialog, 1)) platform::EndDialog(dialog, MarkedCount());
      return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: break;
  }
  if (m.notifyCode == platform::notify::kClicked) RunBlockButton(dialog, id);
  return 1;
}

std::intptr_t CellChoiceDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateCellChoice(m.window);
    case platform::Msg::Command: return OnCommandCellChoice(m.window, m);
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr || m.drawItem->controlId != kCellGridList) return 0;
      PaintCellGrid(*m.drawItem, C().grid, services::LoadResString(kStrCells), LookOf);
      return 1;
    case platform::Msg::VScroll: ScrollCellGrid(C().grid, m); return 1;
    default: return 0;
  }
}

}  // namespace

// The buffer is overwritten by the next run in mode 1. Its bytes are indexed like the header table
// and hold kMarkedCell or 0, not 1 or 0.
const std::array<std::uint8_t, 256>& ChosenCellsBuffer() { return C().chosen; }

int RunCellChoiceDialog(WindowHandle owner, int mode) {
  CellChoice& c = C();
  c.mode = mode;
  std::array<std::uint8_t, 256> kept{};
  std::memcpy(kept.data(), CellTable(), kept.size());
  // Clears whole bytes, including bits other than the mark, which is why the complete table is put
  // back afterwards.
  if (mode == kChosenCells) std::memset(CellTable(), 0, kept.size());
  const int result = services::RunDialogInModalLevel(mode == kMixedClassCells ? "ElijaPrefMixtas" : "ElijaCasillas",
                                                     owner, CellChoiceDlgProc);
  if (mode == kChosenCells) {
    // The marks must be copied out before the saved table returns over them. This happens after
    // "Cancelar" as well, so a caller has to look at the result before using the buffer.
    std::memcpy(c.chosen.data(), CellTable(), c.chosen.size());
    std::memcpy(CellTable(), kept.data(), kept.size());
    return result;
  }
  // Identical tables mean there is nothing to ask about and no reason to mark the data as
  // modified.
  if (std::memcmp(kept.data(), CellTable(), kept.size()) == 0) return result;
  // The question comes only after a cancel with changes. Any answer but yes keeps the edits and
  // marks the data modified, yet the result is still -1, so that value alone does not mean the
  // table is unchanged.
  if (result < 0 && services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) ==
                        platform::kAnswerYes) {
    std::memcpy(CellTable(), kept.data(), kept.size());
    return result;
  }
  model::MarkDataModified();
  return result;
}

}  // namespace ui

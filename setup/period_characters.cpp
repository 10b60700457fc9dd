// The equal hours of the teachers and the export characters of the days and
// periods: one grid of periods, its fill and its state for both dialogs.
#include "setup/period_characters.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/fields/field_vocabulary.h"
#include "model/records/period_incompatibilities.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"

namespace setup {
namespace {

using platform::Message;
using platform::WindowHandle;

// Edits one or two characters per period in a scrolling grid, through a single dialog procedure
// with two modes. The shared state holds the mode, the equal-hour letters and pointers to the
// caller's export arrays, so the Run functions must fill it before the dialog opens. Each change
// in a cell goes straight into that state, and scrolling or a button only redraws the grid from
// it. On accepting, the equal-hour letters are turned into group numbers in the model header.
// Export characters are already in the caller's arrays by then, and are put back from copies if
// the dialog isn't accepted.
constexpr int kEqualHours = 0;
constexpr int kExportCharacters = 1;
constexpr int kSecondColumn = 6;     // total incompatibilities, or the types
constexpr int kCharacterColumn = 8;  // the editable character(s)
constexpr int kFirstButton = 198;    // "Poner" / "Defecto días"
constexpr int kSecondButton = 199;   // "Borrar" / "Defecto horas"
constexpr int kPutDialogAccept = 1;
constexpr int kIncompatibleRadio = 1001;
constexpr int kSameTimesRadio = 1000;
constexpr int kFirstDayName = 210;
constexpr int kFirstDayEdit = 220;
constexpr int kEqualHoursHelp = 31056;
constexpr int kStrClearEqualHours = 6707;  // "¿Borrar todas las horas consideradas iguales?"
constexpr int kStrDefaultCharacters = 6708;      // "¿Poner los caracteres por defecto?"
// A cell's id is its column's id in row 0 plus the row, so id - row tells the column.
constexpr int kCharacterColumns[] = {GridCellId(kNumberColumn, 0), GridCellId(kLeftCharColumn, 0), GridCellId(kStartColumn, 0),
                            GridCellId(kEndColumn, 0),    GridCellId(kSecondColumn, 0),   GridCellId(kCharacterColumn, 0)};
constexpr PeriodGridLayout kCharactersLayout{kCharacterColumns};

// The working letters belong to the equal hours. The two pointers are borrowed from the caller of
// the export dialog and are null until it first runs, so they may be used only in that mode.
// Periods take two characters each, 96 for 48 periods.
struct CharactersDialog {
  int mode = kEqualHours;
  std::array<char, 48> working{};
  std::array<char, 7>* days = nullptr;
  std::array<char, 96>* periods = nullptr;
};

CharactersDialog& CharactersState() {
  static CharactersDialog state;
  return state;
}

// The characters are kept in code page 1252, one byte each, while the controls take UTF-8.
std::string Text1252(std::string_view text) { return platform::Utf8From1252(text); }
int Start(int p) { return model::ParameterWord(model::kPeriodStartOffset + 2 * p); }
int End(int p) { return model::ParameterWord(model::kPeriodEndOffset + 2 * p); }

// Gives exactly two characters: period 0 becomes "1" and a blank, period 9 becomes "10".
std::string DefaultPeriodCharacters(int p) {
  std::string text = std::to_string(p + 1);
  if (text.size() < 2) text += ' ';
  return text;
}

char& DayCharacter(int d) { return (*CharactersState().days)[static_cast<std::size_t>(d)]; }
// The array has no terminators, so the length of 2 has to be given.
std::string PeriodCharacters(int p) { return std::string(CharactersState().periods->data() + 2 * p, 2); }

// ---- The grid.

void FillEqualHoursGrid(WindowHandle dialog, int mode) {
  // Goes through every row, also those past the last period: their two strings stay empty and wipe
  // what an earlier scroll position left there.
  for (int row = 0; row < kGridRows; ++row) {
    FillPeriodColumns(dialog, row);
    const int p = GridPeriodOfRow(row);
    std::string second;
    std::string editable;
    if (p < Periods()) {
      if (mode == kEqualHours) {
        second = model::FormatIncompatibilitySet(p, model::kTotalIncompatibilitySet);
        editable = std::string(1, CharactersState().working[static_cast<std::size_t>(p)]);
      } else {
        second = model::FormatHourTypes(model::Parameters()[model::kPeriodOptionOffset + p]);
        editable = PeriodCharacters(p);
      }
    }
    platform::SetItemText(dialog, GridCellId(kSecondColumn, row), Text1252(second));
    platform::SetItemText(dialog, GridCellId(kCharacterColumn, row), Text1252(editable));
  }
  if (mode == kExportCharacters) {
    // Shows the characters of unused days too; UpdateEqualHoursGridState disables their edits.
    for (int d = 0; d < model::kMaxDays; ++d) platform::SetItemText(dialog, kFirstDayEdit + d, Text1252(std::string(1, DayCharacter(d))));
  }
}

void UpdateEqualHoursGridState(WindowHandle dialog, int mode) {
  UpdatePeriodGridState(dialog, kCharactersLayout);
  if (mode != kExportCharacters) return;
  for (int d = 0; d < model::kMaxDays; ++d) {
    platform::EnableItem(dialog, kFirstDayName + d, d < model::DayCount());
    platform::EnableItem(dialog, kFirstDayEdit + d, d < model::DayCount());
  }
}

// The typed text of a cell, in code page 1252, padded with blanks.
std::string TypedCharacters(WindowHandle dialog, int id, std::size_t count) {
  // Converting first makes one byte equal one character, so the count is right for accented
  // letters too. For a count of 2, "7" gets a blank after it, "123" is cut to "12" and an empty
  // cell gives two blanks.
  std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, id));
  text.resize(count, ' ');
  return text.substr(0, count);
}

void UpdateEqualHoursButtons(WindowHandle dialog) {
  // An argument of 0 makes both functions only report whether they would change a letter, so the
  // button is enabled only when it has something to do.
  platform::EnableItem(dialog, kFirstButton, MarkSameTimePeriodsEqual(0) != 0 || MarkIncompatiblePeriodsEqual(0) != 0);
  platform::EnableItem(dialog, kSecondButton, HasEqualPeriodMarks() != 0);
}

void UpdateExportDefaultButtons(WindowHandle dialog) {
  bool periodsDiffer = false;
  // Stops at the first difference, which is enough to enable the button.
  for (int p = 0; p < Periods() && !periodsDiffer; ++p) periodsDiffer = PeriodCharacters(p) != DefaultPeriodCharacters(p);
  bool daysDiffer = false;
  for (int d = 0; d < model::DayCount() && !daysDiffer; ++d) daysDiffer = DayCharacter(d) != model::vocabulary::kDayLetters[d];
  platform::EnableItem(dialog, kSecondButton, periodsDiffer);
  platform::EnableItem(dialog, kFirstButton, daysDiffer);
}

void UpdateButtons(WindowHandle dialog) {
  if (CharactersState().mode == kEqualHours) {
    UpdateEqualHoursButtons(dialog);
  } else {
    UpdateExportDefaultButtons(dialog);
  }
}

// Takes a day's edit or an editable cell of a period in use into the state. Other controls, and
// rows past the last period, are left alone without touching the buttons.
void StoreCell(WindowHandle dialog, int id) {
  const int row = GridRowOfId(kCharactersLayout, id);
  if (id >= kFirstDayEdit && id < kFirstDayEdit + model::kMaxDays) {
    DayCharacter(id - kFirstDayEdit) = TypedCharacters(dialog, id, 1)[0];
  } else if (row >= 0 && id - row == GridCellId(kCharacterColumn, 0) && GridPeriodOfRow(row) < Periods()) {
    const int p = GridPeriodOfRow(row);
    if (CharactersState().mode == kEqualHours) {
      // An emptied cell is stored as a blank, and blanks compare like any letter: two emptied
      // periods count as equal hours.
      CharactersState().working[static_cast<std::size_t>(p)] = TypedCharacters(dialog, id, 1)[0];
    } else {
      const std::string two = TypedCharacters(dialog, id, 2);
      std::copy(two.begin(), two.end(), CharactersState().periods->begin() + 2 * p);
    }
  } else {
    return;
  }
  UpdateButtons(dialog);
}

// Focus on a cell that is only shown goes on to the row's editable cell.
void OnCharacterCellFocus(WindowHandle dialog, int id, WindowHandle control) {
  const int row = GridRowOfId(kCharactersLayout, id);
  // Day edits have no grid row and pass on to the selection below. The focus given to the editable
  // cell brings its own focus notification here, which then selects its text.
  if (row >= 0 && id - row != GridCellId(kCharacterColumn, 0)) {
    platform::FocusItem(dialog, GridCellId(kCharacterColumn, row));
    services::ShowNoticeById(kStrGoToHoursPage);
    return;
  }
  platform::SelectAllEditText(control);
}

void Refill(WindowHandle dialog) {
  // Needed after many characters change at once, since the cells don't follow the state by
  // themselves.
  FillEqualHoursGrid(dialog, CharactersState().mode);
  UpdateEqualHoursGridState(dialog, CharactersState().mode);
  UpdateButtons(dialog);
}

// ---- "Poner" and "Borrar", "Defecto días" and "Defecto horas".

std::intptr_t PidePonerHorasIguDlgProc(const Message& m) {
  // Ends with 1 for the incompatible periods, 0 for those at the same times and -1 when cancelled,
  // the values RunFirstButton tells apart.
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(m.window);
    platform::CheckRadioItem(m.window, kSameTimesRadio, kIncompatibleRadio, kSameTimesRadio);
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  if (m.commandId == kPutDialogAccept) {
    const WindowHandle focus = platform::FocusedWindow();
    // Enter arrives as the accept command even while a radio button has the focus; it then moves
    // to the next control instead of closing.
    if (focus != platform::kNoWindow && platform::WindowId(focus) != kPutDialogAccept) {
      platform::GiveFocus(platform::NextTabItem(m.window, focus));
      return 1;
    }
    platform::EndDialog(m.window, platform::ItemCheck(m.window, kIncompatibleRadio) == platform::CheckState::Checked ? 1 : 0);
    return 1;
  }
  if (m.commandId == 2) {
    platform::EndDialog(m.window, -1);
    return 1;
  }
  return 0;
}

void RunFirstButton(WindowHandle dialog) {
  if (CharactersState().mode == kEqualHours) {
    const int choice = services::RunDialogInModalLevel("PidePonerHorasIgu", dialog, PidePonerHorasIguDlgProc);
    // A choice of -1 matches neither test, so cancelling leaves the letters as they were.
    if (choice == 1) MarkIncompatiblePeriodsEqual(1);
    if (choice == 0) MarkSameTimePeriodsEqual(1);
  } else if (AskYes(kStrDefaultCharacters)) {
    for (int d = 0; d < model::DayCount(); ++d) DayCharacter(d) = model::vocabulary::kDayLetters[d];
  }
  Refill(dialog);
}

void RunSecondButton(WindowHandle dialog) {
  if (CharactersState().mode == kEqualHours) {
    if (!AskYes(kStrClearEqualHours)) return;
    // Gives each period the letter of its own index, so no two remain equal. All the letters are
    // reset, including those past the periods in use.
    for (int p = 0; p < model::kMaxPeriods; ++p) CharactersState().working[static_cast<std::size_t>(p)] = EqualHourCharacter(p);
  } else {
    if (!AskYes(kStrDefaultCharacters)) return;
    // Only the periods in use get their number back; the characters of the others are kept.
    for (int p = 0; p < Periods(); ++p) {
      const std::string text = DefaultPeriodCharacters(p);
      std::copy(text.begin(), text.end(), CharactersState().periods->begin() + 2 * p);
    }
  }
  Refill(dialog);
}

// ---- The dialog procedure of both.

std::intptr_t OnCreateCharacters(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  if (CharactersState().mode == kEqualHours) services::ShellState().helpContextId = kEqualHoursHelp;
  // The scroll position is shared state outside this dialog, so it is reset before the first fill,
  // which depends on it.
  PeriodGrid().firstVisible = 0;
  for (int row = 0; row < kGridRows; ++row) {
    // The limits match what StoreCell keeps: one letter for an equal hour, two characters for
    // export.
    platform::SetEditLimit(platform::DialogItem(dialog, GridCellId(kCharacterColumn, row)), CharactersState().mode == kEqualHours ? 1 : 2);
  }
  Refill(dialog);
  platform::FocusItem(dialog, GridCellId(kCharacterColumn, 0));
  // The focus has just been placed by hand; under the Win32 convention 0 keeps it there.
  return 0;
}

std::intptr_t OnCharactersCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  // Edit notifications are told by their code before the id is looked at, as they come from many
  // cells.
  switch (m.notifyCode) {
    case platform::notify::kEditSetFocus: OnCharacterCellFocus(dialog, id, m.control); return 1;
    case platform::notify::kEditChange:
    case platform::notify::kEditKillFocus: StoreCell(dialog, id); return 1;
    default: break;
  }
  switch (id) {
    case 1: {
      // Enter moves on from a cell; on "Aceptar" it accepts.
      const WindowHandle focus = platform::FocusedWindow();
      // The parent test limits this to direct children of the dialog; with the focus anywhere
      // else, Enter accepts.
      if (focus != platform::kNoWindow && platform::WindowId(focus) != 1 && platform::ParentOf(focus) == dialog) {
        platform::GiveFocus(platform::NextTabItem(dialog, focus));
        return 1;
      }
      // The model changes only here, so leaving by cancel needs no undoing for the equal hours.
      if (CharactersState().mode == kEqualHours) StoreEqualHourCharacters();
      platform::EndDialog(dialog, 1);
      return 1;
    }
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kFirstButton: RunFirstButton(dialog); return 1;
    case kSecondButton: RunSecondButton(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t PeriodCharactersDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateCharacters(m.window);
    case platform::Msg::Command: return OnCharactersCommand(m.window, m);
    case platform::Msg::VScroll:
    case platform::Msg::MouseWheel:
      // Nothing typed is lost by refilling, as StoreCell took each change when it was made.
      if (ScrollPeriodGrid(m.window, m)) FillEqualHoursGrid(m.window, CharactersState().mode);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Maps 0 to 8 to "1" to "9", 9 to 34 to "A" to "Z", and from 35 on to "a" onwards. The last of 48
// periods, index 47, gets "m".
char EqualHourCharacter(int n) {
  if (n <= 8) return static_cast<char>('1' + n);
  if (n <= 34) return static_cast<char>('A' + n - 9);
  return static_cast<char>('a' + n - 35);
}

// Gives the live working letters, not a copy: the Mark functions and the dialog read and change
// this same array.
std::array<char, 48>& EqualHourCharacters() { return CharactersState().working; }

// Turns the group number of each period into its letter, so periods with the same number show the
// same letter.
void LoadEqualHourCharacters() {
  for (int p = 0; p < model::kMaxPeriods; ++p) {
    CharactersState().working[static_cast<std::size_t>(p)] = EqualHourCharacter(model::Model().header[model::kPerPeriodBytesOffset + p]);
  }
}

// Keeps only which periods are equal, not the letters typed. Groups are numbered from 0 in order
// of first appearance: letters 1, 2, 1, 4 are stored as 0, 1, 0, 2 and load again as 1, 2, 1, 3.
// Header bytes past the periods in use aren't written.
void StoreEqualHourCharacters() {
  std::array<bool, 48> consumed{};
  int counter = 0;
  for (int i = 0; i < Periods(); ++i) {
    if (consumed[static_cast<std::size_t>(i)]) continue;
    // Starting at i itself gives the first period of a group its number in the same pass as its
    // equals.
    for (int j = i; j < Periods(); ++j) {
      if (consumed[static_cast<std::size_t>(j)] || CharactersState().working[static_cast<std::size_t>(j)] != CharactersState().working[static_cast<std::size_t>(i)]) continue;
      model::Model().header[model::kPerPeriodBytesOffset + j] = static_cast<std::uint8_t>(counter);
      consumed[static_cast<std::size_t>(j)] = true;
    }
    ++counter;
  }
}

// With apply 0 it changes nothing and returns 1 at the first letter that would change. Otherwise
// it copies letters and returns 0, so the result means something only for the trial call. If
// periods 0 and 3 share their times and carry letters 1 and 4, period 3 takes 1.
int MarkSameTimePeriodsEqual(int apply) {
  auto& w = CharactersState().working;
  for (int i = 0; i < Periods(); ++i) {
    // A zero start or end means the period has no times; without this test, periods left unset
    // would all be made equal.
    if (Start(i) == 0 || End(i) == 0) continue;
    for (int j = i + 1; j < Periods(); ++j) {
      if (Start(j) != Start(i) || End(j) != End(i) || w[static_cast<std::size_t>(j)] == w[static_cast<std::size_t>(i)]) continue;
      if (apply == 0) return 1;
      w[static_cast<std::size_t>(j)] = w[static_cast<std::size_t>(i)];
    }
  }
  return 0;
}

// Like MarkSameTimePeriodsEqual, but joins the periods that the total incompatibility set pairs. A
// period joined once never passes its letter on: if 0 goes with 1 and 1 with 2, but 0 not with 2,
// then 1 takes the letter of 0 and 2 keeps its own.
int MarkIncompatiblePeriodsEqual(int apply) {
  auto& w = CharactersState().working;
  std::array<bool, 48> done{};
  for (int i = 0; i < Periods(); ++i) {
    if (done[static_cast<std::size_t>(i)]) continue;
    for (int j = i + 1; j < Periods(); ++j) {
      // The first period to claim j keeps it; a later one can't overwrite the letter.
      if (done[static_cast<std::size_t>(j)] || !model::PeriodsIncompatible(i, j, model::kTotalIncompatibilitySet)) continue;
      // Past this test a trial call has equal letters, so the copy below changes nothing and both
      // kinds of call mark the same periods as done.
      if (apply == 0 && w[static_cast<std::size_t>(j)] != w[static_cast<std::size_t>(i)]) return 1;
      w[static_cast<std::size_t>(j)] = w[static_cast<std::size_t>(i)];
      done[static_cast<std::size_t>(j)] = true;
    }
  }
  return 0;
}

// Compares only the periods in use, so letters left beyond them can't enable the clear button.
int HasEqualPeriodMarks() {
  const auto& w = CharactersState().working;
  for (int i = 0; i < Periods(); ++i) {
    for (int j = i + 1; j < Periods(); ++j) {
      if (w[static_cast<std::size_t>(i)] == w[static_cast<std::size_t>(j)]) return 1;
    }
  }
  return 0;
}

int RunEqualHoursDialog(WindowHandle owner) {
  CharactersState().mode = kEqualHours;
  // Each opening starts again from the model, which discards letters left by a cancelled run.
  LoadEqualHourCharacters();
  return services::RunDialogInModalLevel("PideHorasIguales", owner, PeriodCharactersDlgProc);
}

int RunExportCharactersDialog(WindowHandle owner, std::array<char, 7>& days, std::array<char, 96>& periods) {
  CharactersDialog& s = CharactersState();
  s.mode = kExportCharacters;
  // The dialog edits the caller's arrays in place, so they must stay alive until it returns.
  s.days = &days;
  s.periods = &periods;
  // Copied before the dialog can change anything; any result but 1 restores both arrays in full.
  const std::array<char, 7> keptDays = days;
  const std::array<char, 96> keptPeriods = periods;
  const int result = services::RunDialogInModalLevel("PideHorasExporta", owner, PeriodCharactersDlgProc);
  if (result != 1) {
    days = keptDays;
    periods = keptPeriods;
  }
  return result;
}

}  // namespace setup

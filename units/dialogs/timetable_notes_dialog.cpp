// NotasHorario ("Notas al horario de "): the notes of one element, or of
// every element of a kind, listed in element order and edited row by row;
// "Aceptar" writes them back at the end of the notes table.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "setup/setup.h"
#include "ui/element_chooser.h"
#include "ui/list_drawing.h"
#include "units/dialogs/timetable_notes.h"
#include "units/dialogs/unit_for_note_dialog.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kNoteKindLabel = 97;
constexpr int kElementText = 98;
constexpr int kRowNumber = 99;
constexpr int kNoteList = 200;
constexpr int kNoteEdit = 31;
constexpr int kAddNote = 198;
constexpr int kEditCell = 300;
constexpr int kEditUnit = 301;
constexpr int kEditText = 302;
constexpr int kReplaceText = 303;
constexpr int kDeleteNote = 299;
constexpr int kDeleteAll = 298;
constexpr int kAcceptNotes = 110;
// Lower than the 246 bytes a record can hold, so text typed within this limit is not cut when
// stored.
constexpr int kNoteEditLimit = 240;
constexpr int kHelpTopicNotes = 31133;
constexpr int kChooserHelpContext = 149;
// The kind is added to this and to the plural base to find its name among the strings.
constexpr int kStrKindSingular = 512;
constexpr int kStrKindPlural = 529;
constexpr int kStrAbandonChanges = 6;
constexpr int kUndoCursorNotes = 162;
constexpr int kUndoKindNotes = 163;
// Lies just above the low eight bits and is combined with the offered cell in one argument: no
// cell, 254, becomes 0x1FE.
constexpr int kHideFixControls = 0x100;
constexpr int kNoteAbbreviationChars = 5;
constexpr int kTextIndentChars = 10;
constexpr int kRowPadding = 4;
constexpr int kNoteDescriptionBytes = 512;

// Working state of the open dialog. The rows are a copy of the stored notes, kept in SortKey order
// at all times; the model's table is not written until StoreNotes.
struct NotesDialog {
  int kind = 0;
  int element = -1;     // -1: every element of the kind
  int currentUnit = 0;
  bool changed = false;
  std::vector<TimetableNote> rows;  // in list order
};
NotesDialog& Notes() {
  static NotesDialog notes;
  return notes;
}

WindowHandle NoteList(WindowHandle dialog) { return platform::DialogItem(dialog, kNoteList); }
bool AllElements() { return Notes().element < 0; }

// "1-2" for day 1, period 2 (from 1), "0-0" without a cell, or the unit.
std::string CellText(const TimetableNote& note) {
  if (note.onUnit) return std::to_string(note.unit);
  // Also catches kNoNoteCell, and a note whose day lies beyond the current number of days.
  if (note.day >= model::DayCount()) return "0-0";
  return std::to_string(note.day + 1) + "-" + std::to_string(note.period + 1);
}

// Rows stand in element display order, then in the character order of
// their cell or unit text, then of their text.
auto SortKey(const TimetableNote& note) {
  // The cell or unit is compared as text, so unit 12 stands before unit 7 and "10-1" before "2-1".
  return std::make_tuple(model::OrderPositionOf(Notes().kind, note.element), CellText(note), note.text);
}

std::string NoteRowText(const TimetableNote& note) {
  std::string position = std::to_string(model::OrderPositionOf(Notes().kind, note.element) + 1);
  // Pads the position to four digits, so 7 gives "0007"; the size test keeps the unsigned
  // subtraction from wrapping for longer numbers.
  position.insert(0, position.size() < 4 ? 4 - position.size() : 0, '0');
  return position + " " + CellText(note) + " " + platform::Utf8From1252(note.text);
}

std::string ElementDescription(int element) {
  std::array<char, kNoteDescriptionBytes> text{};
  const int length = model::DescribeElement(element, Notes().kind, text.data());
  // The returned length is clamped to the buffer before it is used, so a negative one gives an
  // empty text.
  return platform::Utf8From1252(std::string_view(text.data(), static_cast<std::size_t>(std::clamp(length, 0, kNoteDescriptionBytes))));
}

int SelectedNoteRow(WindowHandle dialog) { return platform::ListCurrent(NoteList(dialog)); }

void UpdateNoteButtons(WindowHandle dialog) {
  // The row commands need a selection, while deleting everything only needs a row to exist.
  const bool selected = SelectedNoteRow(dialog) >= 0;
  for (int id : {kDeleteNote, kEditCell, kEditUnit, kEditText, kReplaceText}) platform::EnableItem(dialog, id, selected);
  platform::EnableItem(dialog, kDeleteAll, !Notes().rows.empty());
}

void OnNoteSelected(WindowHandle dialog) {
  const int row = SelectedNoteRow(dialog);
  platform::SetItemText(dialog, kRowNumber, row < 0 ? std::string() : std::to_string(row + 1));
  // Without a selection the element text is left alone: when a single element is shown it still
  // applies, and DeleteNote clears it itself when the list covers all elements.
  if (row >= 0) platform::SetItemText(dialog, kElementText, ElementDescription(Notes().rows[static_cast<std::size_t>(row)].element));
  UpdateNoteButtons(dialog);
}

void FillNoteList(WindowHandle dialog, int selectRow) {
  const WindowHandle list = NoteList(dialog);
  platform::ListReset(list);
  // The item data is the index into rows, so any insertion or removal there makes it stale and the
  // list has to be filled again.
  for (std::size_t i = 0; i < Notes().rows.size(); ++i) platform::ListAddItem(list, NoteRowText(Notes().rows[i]), static_cast<std::intptr_t>(i));
  if (selectRow >= 0 && selectRow < platform::ListCount(list)) platform::SetListCurrent(list, selectRow);
  // Called even when nothing was selected, so that the row number and the buttons match an empty
  // selection too.
  OnNoteSelected(dialog);
}

// A row added or changed takes its sorted place and becomes the selection.
void PlaceRow(WindowHandle dialog, TimetableNote note) {
  std::vector<TimetableNote>& rows = Notes().rows;
  // Relies on rows being sorted already; a note equal to existing ones goes after them.
  const auto at = std::upper_bound(rows.begin(), rows.end(), note,
                                   [](const TimetableNote& a, const TimetableNote& b) { return SortKey(a) < SortKey(b); });
  // The index is taken before the insertion, which invalidates the iterator.
  const int row = static_cast<int>(at - rows.begin());
  rows.insert(at, std::move(note));
  Notes().changed = true;
  FillNoteList(dialog, row);
}

TimetableNote TakeRow(int row) {
  std::vector<TimetableNote>& rows = Notes().rows;
  // Copied before the erase. References to this row or later ones are invalid afterwards, and a
  // caller that edits the note must put it back with PlaceRow or it is lost.
  TimetableNote note = rows[static_cast<std::size_t>(row)];
  rows.erase(rows.begin() + row);
  return note;
}

std::intptr_t OnCreateNotes(WindowHandle dialog) {
  services::CentreDialog(dialog);
  NotesDialog& n = Notes();
  const std::string caption = platform::DialogCaption(dialog);
  platform::SetDialogCaption(dialog, caption + (AllElements() ? services::LoadResString(kStrKindPlural + n.kind) : ElementDescription(n.element)));
  platform::SetItemText(dialog, kNoteKindLabel, services::LoadResString(kStrKindSingular + n.kind) + ": ");
  platform::SetEditLimit(platform::DialogItem(dialog, kNoteEdit), kNoteEditLimit);
  n.rows = ReadTimetableNotes(n.kind, n.element);
  // Stable, so notes with equal keys keep their order from the table.
  std::stable_sort(n.rows.begin(), n.rows.end(), [](const TimetableNote& a, const TimetableNote& b) { return SortKey(a) < SortKey(b); });
  n.changed = false;
  FillNoteList(dialog, n.rows.empty() ? -1 : 0);
  return 1;
}

void AddNote(WindowHandle dialog) {
  // The defaults give an empty note without a cell; it is listed as "0-0" until its cell, unit or
  // text is edited.
  TimetableNote note;
  note.kind = Notes().kind;
  note.element = Notes().element;
  if (AllElements()) {
    services::ShellState().helpContextId = kChooserHelpContext;
    note.element = ui::ChooseElement(dialog, 0, ui::kChooseAny, Notes().kind, 0, -1);
    // A negative element means the chooser was left without a choice, and no row is added.
    if (note.element < 0) return;
  }
  PlaceRow(dialog, note);
}

// The cell offered: the row's own, or for a unit or cellless row the cell of
// the opener's current unit when one element is shown and it is valid.
int OfferedCell(const TimetableNote& note) {
  const int periods = model::PeriodsPerDay();
  // The cell is offered as a running number over the week: with 6 periods a day, day 1 and period
  // 2 (from 0) give 1 * 6 + 2 = 8.
  if (!note.onUnit && note.day < model::DayCount()) return note.day * periods + note.period;
  const int unit = Notes().currentUnit;
  // With all elements listed, the opener's unit has no bearing on the row's element, so no cell is
  // suggested from it.
  if (AllElements() || unit < 1 || unit > model::UnitCount() || model::IsUnitInvalid(unit) != 0) return kNoNoteCell;
  const int placement = model::GetUnitPlacementWord(unit);
  if (!model::IsPlacedHeader(placement)) return kNoNoteCell;
  return model::DayOfPlacement(placement) * periods + model::PeriodOfPlacement(placement);
}

void EditNoteCell(WindowHandle dialog) {
  const int row = SelectedNoteRow(dialog);
  if (row < 0) return;
  const int chosen = setup::OpenElijaDiaHoraCuadro(dialog, OfferedCell(Notes().rows[static_cast<std::size_t>(row)]) | kHideFixControls);
  // Checked before TakeRow, so a cancelled choice leaves the row in place.
  if (chosen < 0) return;
  TimetableNote note = TakeRow(row);
  note.onUnit = false;
  note.unit = 0;
  // The answer is packed differently from the offer: day in the high byte, period in the low one.
  // 0x0102 is day 1, period 2, listed as "2-3", and a plain 254 stands for no cell.
  const int cell = chosen & 0xFFFF;
  note.day = cell == kNoNoteCell ? kNoNoteCell : cell >> 8;
  note.period = cell == kNoNoteCell ? 0 : cell & 0xFF;
  PlaceRow(dialog, note);
}

void EditNoteUnit(WindowHandle dialog) {
  const int row = SelectedNoteRow(dialog);
  if (row < 0) return;
  // A reference into rows, valid only until TakeRow below erases the element; everything needed
  // from it is read before that.
  const TimetableNote& shown = Notes().rows[static_cast<std::size_t>(row)];
  const int initial = shown.onUnit ? shown.unit : Notes().currentUnit;
  const int unit = ChooseUnitForNote(dialog, Notes().kind, shown.element, initial);
  // Covers a cancelled choice as well as a number outside the units, again before the row is taken
  // out.
  if (unit < 1 || unit > model::UnitCount() || model::IsUnitInvalid(unit) != 0) return;
  TimetableNote note = TakeRow(row);
  note.onUnit = true;
  note.unit = unit;
  // A note has either a unit or a cell, so the old cell is dropped here just as EditNoteCell drops
  // the unit.
  note.day = kNoNoteCell;
  note.period = 0;
  PlaceRow(dialog, note);
}

void ReplaceNoteText(WindowHandle dialog) {
  const int row = SelectedNoteRow(dialog);
  if (row < 0) return;
  TimetableNote note = TakeRow(row);
  // Cut after the conversion to code page 1252, so that the limit counts stored bytes and not
  // UTF-8 ones. The changed text may move the row to another place in the list.
  note.text = platform::Cp1252FromUtf8(platform::ItemText(dialog, kNoteEdit)).substr(0, kMaxNoteTextBytes);
  PlaceRow(dialog, note);
}

void DeleteNote(WindowHandle dialog, bool all) {
  if (all) {
    if (services::AskYesNoById(services::kStrAreYouSure, services::kStyleQuestion | services::kStyleSecondDefault) !=
        platform::kAnswerYes) {
      return;
    }
    Notes().rows.clear();
  } else {
    const int row = SelectedNoteRow(dialog);
    if (row < 0) return;
    TakeRow(row);
  }
  Notes().changed = true;
  // The element shown belonged to a deleted row. When a single element is edited the text still
  // holds and stays.
  if (AllElements()) platform::SetItemText(dialog, kElementText, "");
  FillNoteList(dialog, -1);
}

void StoreNotes(WindowHandle dialog) {
  NotesDialog& n = Notes();
  // The model is marked as modified only after an edit, but the table is rewritten in either case,
  // which puts these notes at its end in list order.
  if (n.changed) model::Model().modifiedFlags |= model::kDataEditFlags;
  ReplaceTimetableNotes(n.kind, n.element, n.rows);
  platform::EndDialog(dialog, 1);
}

void CancelNotes(WindowHandle dialog) {
  // Only a Yes to abandoning the changes closes without storing; any other answer stores them, and
  // the dialog then ends with 1 as if accepted.
  if (Notes().changed && services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) !=
                             platform::kAnswerYes) {
    StoreNotes(dialog);
    return;
  }
  platform::EndDialog(dialog, 0);
}

// ---- Rows: the abbreviation with the cell or unit below it, the text
// wrapped from ten characters on.

int WrappedTextHeight(platform::Canvas& canvas, const platform::Rect& row, const std::string& text) {
  const int cw = canvas.Metrics().averageWidth;
  // Top and bottom start at 0 because the measuring call only fills in the rectangle and draws
  // nothing.
  platform::Rect bounds{row.left + kTextIndentChars * cw, 0, row.right, 0};
  canvas.DrawText(bounds, text, platform::kTextWordBreak | platform::kTextNoPrefix | platform::kTextCalcRect);
  // At least two lines, since the abbreviation and the cell stand one above the other. With a line
  // height of 16, one line of text gives 32 + 4 = 36 and three give 48 + 4 = 52.
  return std::max(bounds.bottom - bounds.top, 2 * canvas.Metrics().height) + kRowPadding;
}

void DrawNoteRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  // The item data is checked against the current rows, because a draw request must not index past
  // them.
  if (item.item < 0 || item.canvas == nullptr || static_cast<std::size_t>(item.itemData) >= Notes().rows.size()) return;
  platform::Canvas& canvas = *item.canvas;
  const TimetableNote& note = Notes().rows[static_cast<std::size_t>(item.itemData)];
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const std::string text = platform::Utf8From1252(note.text);
  const int height = WrappedTextHeight(canvas, item.rect, text);
  // Rows start at the two-line height from MeasureItem. One whose text needs more is enlarged here
  // and left for the repaint, which then finds it high enough, so the request does not repeat
  // itself. Rows are never made smaller.
  if (height > item.rect.bottom - item.rect.top) {
    platform::SetListItemHeight(NoteList(dialog), height, item.item);
    platform::InvalidateWindow(NoteList(dialog));
    return;
  }
  const int cw = canvas.Metrics().averageWidth;
  const int line = canvas.Metrics().height;
  const auto* record = reinterpret_cast<const char*>(model::ElementRecordAt(Notes().kind, note.element));
  platform::Rect abbreviation{item.rect.left + 2, item.rect.top + 2, item.rect.left + 2 + (kNoteAbbreviationChars + 1) * cw, item.rect.top + 2 + line};
  // The element's record begins with its abbreviation, which has no terminator when it fills all
  // five bytes; the search is therefore bounded by that length.
  canvas.DrawText(abbreviation,
                  platform::Utf8From1252(std::string_view(record, std::find(record, record + kNoteAbbreviationChars, '\0') - record)),
                  platform::kTextSingleLine | platform::kTextNoPrefix);
  platform::Rect cell{abbreviation.left, abbreviation.bottom, abbreviation.right, abbreviation.bottom + line};
  canvas.DrawText(cell, CellText(note), platform::kTextSingleLine | platform::kTextNoPrefix);
  platform::Rect body{item.rect.left + kTextIndentChars * cw, item.rect.top + 2, item.rect.right, item.rect.bottom};
  canvas.DrawText(body, text, platform::kTextWordBreak | platform::kTextNoPrefix);
  // Restores the window colours before the focus frame, so the highlight does not carry over from
  // a selected row.
  services::SetSystemColours(canvas, ui::kStyleWindow);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void OnCommandNotes(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kNoteList:
      if (m.notifyCode == platform::notify::kListSelChange) OnNoteSelected(dialog);
      return;
    case kAddNote: AddNote(dialog); return;
    case kEditCell: EditNoteCell(dialog); return;
    case kEditUnit: EditNoteUnit(dialog); return;
    case kEditText: {
      const int row = SelectedNoteRow(dialog);
      // Only copies the row's text into the edit box; the row itself changes when the replace
      // command writes the box back to whichever row is selected then.
      if (row >= 0) platform::SetItemText(dialog, kNoteEdit, platform::Utf8From1252(Notes().rows[static_cast<std::size_t>(row)].text));
      return;
    }
    case kReplaceText: ReplaceNoteText(dialog); return;
    case kDeleteNote: DeleteNote(dialog, false); return;
    case kDeleteAll: DeleteNote(dialog, true); return;
    case kAcceptNotes: StoreNotes(dialog); return;
    // 2 is the standard Cancel command, which the Esc key also sends.
    case 2: CancelNotes(dialog); return;
    case services::kHelpCommand: services::OpenHelpTopic(kHelpTopicNotes); return;
    default: return;
  }
}

std::intptr_t NotasHorarioDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateNotes(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = 2 * ui::ElementLists().textHeight + kRowPadding;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawNoteRow(m.window, *m.drawItem);
      return 1;
    case platform::Msg::Command: OnCommandNotes(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int EditTimetableNotes(WindowHandle owner, int kind, int element, int currentUnit) {
  // Other kinds are turned away before the undo snapshot is taken.
  if (kind < model::kSubjects || kind > model::kTeachers) return 0;
  // Filled in before the dialog runs, because OnCreateNotes reads the kind and element from it.
  Notes() = NotesDialog{kind, element, currentUnit, false, {}};
  // Taken before anything can change. Kind and element share one number, so kind 2 with element 5
  // gives 2 * 4096 + 5 = 8197; for a whole kind the number is the kind alone.
  model::TakeUndoSnapshot(element < 0 ? kUndoKindNotes : kUndoCursorNotes, element < 0 ? kind : kind * 4096 + element);
  const int result = services::RunDialogInModalLevel("NotasHorario", owner, NotasHorarioDlgProc);
  Notes().rows.clear();
  return result == 1 ? 1 : 0;
}

}  // namespace units

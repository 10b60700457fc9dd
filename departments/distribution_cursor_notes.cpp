// The note boxes of the distribution window: the note of the cursor of the
// department grid (box 102) and of the teacher grid (box 103), shown as the
// cursor moves and stored when the box loses the focus. The table keeps CR
// LF and code page 1252; the boxes show UTF-8 with plain line feeds.
#include <string>

#include "departments/distribution_editing.h"
#include "departments/distribution_notes_at_cursor.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace departments {
namespace {

// Ties the two note boxes to the cursor: the current row and column give a key of owner and item,
// and that key finds, stores or deletes the note. ShowCursorNotes fills the boxes and enables
// them, StoreBoxNote takes an edited text back, and both rely on BoxTakesRow and CursorNoteKey to
// agree on the note. The text is converted on the way in and out, so it can be compared with the
// stored note.
constexpr int kStrDeleteNote = 4907;

// Teacher rows lie below kLevelRowBase; the teachers' totals take 64 keys, the offset being the
// department.
bool TeacherSideRow(int key) { return key < kLevelRowBase || (key >= kTeachersTotalRowBase && key < kTeachersTotalRowBase + 64); }

}  // namespace

std::string NoteTextForBox(const std::string& cp1252) {
  std::string text;
  for (char c : cp1252) {
    if (c != '\r') text.push_back(c);
  }
  return platform::Utf8From1252(text);
}

// Converts first, then drops each CR and writes CR LF for each LF, so both kinds of line end come
// out alike. Blanks and line ends at the end are cut: "A", LF, space, LF becomes "A", and a text
// of blanks only becomes empty.
std::string NoteTextFromBox(const std::string& utf8) {
  std::string text;
  for (char c : platform::Cp1252FromUtf8(utf8)) {
    if (c == '\r') continue;
    if (c == '\n') text += "\r\n";
    else text.push_back(c);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The key ranges are tested in rising order, so each test relies on the ones before it. A cell
// with a subject gives the note of that subject; without one, the note belongs to the row. Level 3
// of a department then has the item kLevelNoteBase + 3.
NoteKey CursorNoteKey(int grid) {
  const DistributionWindowState& w = DistributionWindow();
  const platform::WindowHandle list = w.grids[grid];
  const int row = platform::ListCurrent(list);
  if (row < 0) return {};
  const RowKey key = RowKeyAt(list, row);
  const CellPair cell = PairAtCell(kGridIds[grid], row, w.views[grid].cursorColumn);
  if (key.key < kLevelRowBase) return {key.key, cell.subject >= 0 ? cell.subject : model::kTeacherRowNote};
  if (key.key < kHeadingRowBase) {
    const int level = key.key - kLevelRowBase;
    return {key.department << model::kOwnerDepartmentShift, cell.subject >= 0 ? cell.subject : model::kLevelNoteBase + level};
  }
  if (key.key < kTotalRowBase) return {(key.key - kHeadingRowBase) << model::kOwnerDepartmentShift, model::kHeadingNote};
  if (key.key < kTeachersTotalRowBase) return {(key.key - kTotalRowBase) << model::kOwnerDepartmentShift, model::kDepartmentTotalNote};
  return {(key.key - kTeachersTotalRowBase) << model::kOwnerDepartmentShift, model::kTeachersTotalNote};
}

// The box of grid 26 takes every row; the box of grid 32 only teacher rows
// and teachers' totals.
bool BoxTakesRow(int box, int grid) {
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  const int row = platform::ListCurrent(list);
  if (row < 0) return false;
  return box == 0 || TeacherSideRow(RowKeyAt(list, row).key);
}

void ShowCursorNotes() {
  DistributionWindowState& w = DistributionWindow();
  if (w.window == platform::kNoWindow) return;
  // The combined view has only the first box, so the second is not touched there.
  for (int box = 0; box < (CombinedView() ? 1 : 2); ++box) {
    const int grid = box == 0 ? kGrid26 : kGrid32;
    const platform::WindowHandle edit = w.noteBoxes[box];
    const platform::WindowHandle caption = DistributionChild(box == 0 ? kDepartmentNotesCaption : kTeacherNotesCaption);
    const bool takes = BoxTakesRow(box, grid);
    // During a move the note can still be read but not changed.
    platform::SetWindowEnabled(edit, takes && w.moveSource < 0);
    platform::SetWindowEnabled(caption, takes && w.moveSource < 0);
    std::string text;
    if (takes) {
      const NoteKey key = CursorNoteKey(grid);
      const int note = model::FindNote(key.owner, key.item);
      if (note >= 0) text = NoteTextForBox(model::DecodeNote(note, false));
      w.noteOwner[box] = key.owner;
      w.noteItem[box] = key.item;
    } else {
      w.noteOwner[box] = w.noteItem[box] = -1;
    }
    // An unchanged text is not set again, so moving between cells without notes leaves the box
    // alone.
    if (platform::WindowTitle(edit) != text) platform::SetWindowTitle(edit, text);
  }
}

// False means that the row takes no note or that storing failed; an unchanged note counts as
// stored and skips the repainting and the new layout.
bool StoreBoxNote(int box) {
  DistributionWindowState& w = DistributionWindow();
  const int grid = box == 0 ? kGrid26 : kGrid32;
  if (!BoxTakesRow(box, grid)) return false;
  const NoteKey key = CursorNoteKey(grid);
  const std::string text = NoteTextFromBox(platform::WindowTitle(w.noteBoxes[box]));
  const int old = model::FindNote(key.owner, key.item);
  if (old >= 0 && model::DecodeNote(old, false) == text) return true;
  // The limit applies to the 1252 text, in which a line end counts as two characters.
  const bool stored = model::ReplaceNote(key.owner, key.item, text.substr(0, model::kMaxNoteText));
  const platform::WindowHandle list = w.grids[grid];
  const int row = platform::ListCurrent(list);
  if (row >= 0) platform::InvalidateArea(list, platform::ListItemRect(list, row));
  platform::InvalidateWindow(w.grids[kGrid28]);
  LayoutDistributionWindow();
  return stored;
}

// Only grids 26 and 32 have a note box, and grid 32 only for the rows its box takes. A negative
// owner stands for no current row.
int FindCursorNote() {
  const int grid = GetFocusedGrid();
  if (grid != kGrid26 && grid != kGrid32) return -1;
  if (grid == kGrid32 && !BoxTakesRow(1, kGrid32)) return -1;
  const NoteKey key = CursorNoteKey(grid);
  return key.owner < 0 ? -1 : model::FindNote(key.owner, key.item);
}

void DeleteCursorNote(int) {
  const int note = FindCursorNote();
  if (note < 0) return;
  // Remembered before the question takes the focus away, and given back whatever the answer.
  const platform::WindowHandle list = platform::FocusedWindow();
  const std::string text = NoteTextForBox(model::DecodeNote(note, true));
  // The second button is the default, so pressing Enter by habit deletes nothing.
  const int style = services::kStyleQuestion | services::kStyleSecondDefault;
  if (services::AskYesNoWithLines(kStrDeleteNote, style, 0, text) == platform::kAnswerYes) {
    // The snapshot has to come before the deletion, or undo would have no note to bring back.
    model::TakeUndoSnapshot(kUndoDeleteNotes, -1);
    model::DeleteNoteAt(note);
    BuildDepartmentLists();
    ShowCursorNotes();
    platform::InvalidateWindow(DistributionWindow().grids[kGrid28]);
  }
  platform::GiveFocus(list);
}

}  // namespace departments

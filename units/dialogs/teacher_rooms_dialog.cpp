/*
 * Shows, for each teacher, how many rooms the selection's classes use, the extra rooms (units
 * only) and one column per room with its use count, and can print the same figures.
 * OpenAulasProfesores asks for the rooms that count as extra, computes all counts up front and
 * only then runs the modal dialog, so nothing is recounted per teacher totals while it is open.
 * The dialog procedure, the row drawing, the scrolling and the printing all share the single state
 * behind RoomsOfTeachers. Drawing reads the first visible column from that state, so scrolling
 * only changes the number and repaints the list.
 */
#include "units/dialogs/teacher_rooms_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_selection.h"
#include "ui/list_drawing.h"
#include "units/dialogs/room_row_texts.h"
#include "units/dialogs/teacher_rooms.h"
#include "units/dialogs/unit_cell_list.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kTeacherRow = 102;
constexpr int kTeachersList = 200;
constexpr int kTeacherTotals = 202;
constexpr int kTeacherDescription = 123;
constexpr int kRoomColumnsBar = 224;
constexpr int kTeacherRoomsPrintButton = 107;
constexpr int kTeacherRoomsAcceptButton = 110;
constexpr int kTeacherViewType = 19;
constexpr int kTeacherRoomsStrTotal = 904;             // "Total: "
constexpr int kStrChooseExtraRooms = 18540;
// Kept in half characters so the pitch stays an integer: with a character width of 8, a column
// takes 27 * 8 / 2 = 108 pixels.
constexpr int kRoomPitchHalfChars = 27;    // 13.5 characters a room column
constexpr int kRoomFitChars = 13;
constexpr int kListMarginChars = 4;
constexpr int kDividerChars = 16;
constexpr unsigned kTeacherRoomsText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// State of the one open dialog: firstColumn is the index of the first room drawn in each row,
// columnsFit includes the column given to the "»" mark, and maximum is the largest value
// firstColumn may take.
struct TeacherRoomsDialog {
  WindowHandle dialog = platform::kNoWindow;
  TeacherRooms counts;
  int firstColumn = 0;
  int columnsFit = 1;
  int maximum = 0;
};
// The dialog procedure receives nothing but the message, so the state lives in a function-local
// static that OpenAulasProfesores resets before and after each run.
TeacherRoomsDialog& RoomsOfTeachers() {
  static TeacherRoomsDialog state;
  return state;
}

WindowHandle TeachersList() { return platform::DialogItem(RoomsOfTeachers().dialog, kTeachersList); }
bool TeacherRoomsOfUnits() { return RoomsOfTeachers().counts.source == kTeacherRoomsOfUnits; }

// List rows follow the display order of the teachers, while the count vectors are indexed by
// teacher number; every access to the counts has to pass through this conversion first.
int TeacherOfRow(int row) { return model::ElementAtOrderPosition(model::kTeachers, row); }

// Cuts the cell at the row's right edge and draws nothing when no width is left, so callers may
// pass columns that run past the list.
void TeacherRoomsText(platform::Canvas& canvas, int left, int right, const platform::Rect& row, const std::string& text, unsigned align) {
  platform::Rect cell{left, row.top, std::min(right, row.right), row.bottom};
  if (cell.right > cell.left) canvas.DrawText(cell, text, align | kTeacherRoomsText);
}

// Uses the canvas's current background colour, so the colours must be set before the call.
void FillIn(platform::Canvas& canvas, const platform::Rect& rect) { canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour())); }

// Room columns from the first visible one; the column after the last that
// fits shows "»" and ends the row.
void DrawRoomColumns(platform::Canvas& canvas, const platform::Rect& row, int x, int teacher, int cw) {
  const TeacherRoomsDialog& s = RoomsOfTeachers();
  const std::vector<RoomUse> uses = TeacherRoomUsesInOrder(s.counts, teacher);
  int drawn = 0;
  // A teacher with no more rooms than firstColumn gets no columns at all, because the loop starts
  // beyond the end of its list.
  for (std::size_t k = static_cast<std::size_t>(s.firstColumn); k < uses.size(); ++k, ++drawn) {
    // The last column that fits is kept for the mark: with columnsFit 5, four rooms are drawn and
    // a fifth remaining one turns into "»".
    if (drawn >= s.columnsFit - 1) {
      services::SetSystemColours(canvas, ui::kStyleWindow);
      TeacherRoomsText(canvas, x, x + 2 * cw, row, "\xC2\xBB", platform::kTextLeft);
      return;
    }
    // Half a character of gap, 10.5 for the code and 2.5 for the count add up to the pitch: with
    // cw 8 and x 0 the code spans 4 to 88, the count 88 to 108, and the next column starts at 108.
    const int code = x + cw / 2;
    const platform::Rect codeRect{code, row.top, code + 21 * cw / 2, row.bottom};
    // The colours are looked up by display position, not by room number; a negative result means
    // there are none to use, and the window colours take their place.
    if (ui::SetElementColours(canvas, model::kRooms, model::OrderPositionOf(model::kRooms, uses[k].room), kTeacherViewType) < 0) {
      services::SetSystemColours(canvas, ui::kStyleWindow);
    }
    FillIn(canvas, codeRect);
    TeacherRoomsText(canvas, codeRect.left, codeRect.right, row, CodeLevelText(model::kRooms, uses[k].room), platform::kTextLeft);
    // Back to the window colours, so that only the code carries the room's colour and the next
    // column or the divider starts from a known state.
    services::SetSystemColours(canvas, ui::kStyleWindow);
    TeacherRoomsText(canvas, codeRect.right, codeRect.right + 5 * cw / 2, row, std::to_string(uses[k].count), platform::kTextCentre);
    x += kRoomPitchHalfChars * cw / 2;
  }
}

void DrawTeacherRoomsRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr || item.action == platform::itemaction::kFocus) return;
  const TeacherRoomsDialog& s = RoomsOfTeachers();
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int cw = ui::ListCharWidth();
  platform::Rect row = item.rect;
  // Leaves the extra pixel that MeasureItem adds below the text out of the fills; only the divider
  // runs through it, which joins the line from row to row.
  row.bottom -= 1;
  services::SetSystemColours(canvas, ui::kStyleWindow);
  FillIn(canvas, row);
  const int teacher = TeacherOfRow(item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // The selection is tested first, so a selected row shows the highlight instead of the teacher's
  // own colours.
  if (selected || ui::SetElementColours(canvas, model::kTeachers, item.item, kTeacherViewType) < 0) {
    services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  }
  int x = row.left + 21 * cw / 2;
  FillIn(canvas, {row.left, row.top, x, row.bottom});
  TeacherRoomsText(canvas, row.left, x, row, CodeLevelText(model::kTeachers, teacher), platform::kTextLeft);
  // The description under the list is updated as a side effect of drawing the selected row, which
  // is why a selection change only has to repaint the list.
  if (selected) platform::SetItemText(s.dialog, kTeacherDescription, ElementDescriptionText(model::kTeachers, teacher));
  services::SetSystemColours(canvas, ui::kStyleWindow);
  const std::size_t at = static_cast<std::size_t>(teacher);
  TeacherRoomsText(canvas, x, x + 2 * cw, row, std::to_string(s.counts.roomCount[at]), platform::kTextCentre);
  x += 2 * cw;
  if (TeacherRoomsOfUnits()) {
    // The dash is a separator, not a sign: 5 rooms with 2 extra ones read "5-2".
    TeacherRoomsText(canvas, x, x + 3 * cw, row, "-" + std::to_string(s.counts.extraRooms[at]), platform::kTextLeft);
    x += 3 * cw;
  }
  DrawRoomColumns(canvas, row, x, teacher, cw);
  // The window style is in force here whichever way DrawRoomColumns ended, so the divider takes
  // the window text colour even on a selected row.
  canvas.SelectPen(platform::SolidPen(canvas.TextColour()));
  canvas.MoveTo({row.left + kDividerChars * cw, row.top});
  canvas.LineTo({row.left + kDividerChars * cw, item.rect.bottom});
}

void ShowTotals() {
  const TeacherRoomsDialog& s = RoomsOfTeachers();
  std::string text = services::LoadResString(kTeacherRoomsStrTotal) + std::to_string(s.counts.pairs);
  if (TeacherRoomsOfUnits()) text += "-" + std::to_string(s.counts.extraSum);
  platform::SetItemText(s.dialog, kTeacherTotals, text);
}

void SetUpRoomColumns() {
  TeacherRoomsDialog& s = RoomsOfTeachers();
  const int cw = ui::ListCharWidth();
  const int width = platform::ClientRect(TeachersList()).right;
  // One more than the most rooms of a teacher, to make up for the column kept for "»". With 7
  // rooms and columnsFit 5, maximum is 8 - 5 = 3, and from column 3 the last four rooms are drawn
  // without the mark.
  const int needed = s.counts.largest + 1;
  s.columnsFit = std::max((width - kListMarginChars * cw) / (kRoomFitChars * cw), 1);
  s.firstColumn = 0;
  s.maximum = std::max(needed - s.columnsFit, 0);
  const WindowHandle bar = platform::DialogItem(s.dialog, kRoomColumnsBar);
  platform::SetScrollControl(bar, 0, s.maximum, 1, 0);
  platform::EnableItem(s.dialog, kRoomColumnsBar, s.maximum > 0);
}

std::intptr_t OnCreateTeacherRooms(WindowHandle dialog) {
  TeacherRoomsDialog& s = RoomsOfTeachers();
  s.dialog = dialog;
  services::CentreDialog(dialog);
  platform::SetControlFont(TeachersList(), services::ShellState().fonts.listFont);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int row = 0; row < teachers; ++row) {
    const std::string code = CodeLevelText(model::kTeachers, TeacherOfRow(row));
    // Trailing blanks are cut; for an all-blank code find_last_not_of gives npos, which plus 1
    // wraps to 0 and yields an empty text.
    platform::ListAddItem(TeachersList(), code.substr(0, code.find_last_not_of(' ') + 1), TeacherOfRow(row));
  }
  ShowTotals();
  SetUpRoomColumns();
  return 1;
}

std::vector<print::TeacherRoomsLine> PrintedLines() {
  const TeacherRooms& t = RoomsOfTeachers().counts;
  std::vector<print::TeacherRoomsLine> lines;
  for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) {
    const int teacher = TeacherOfRow(row);
    print::TeacherRoomsLine line;
    line.teacher = teacher;
    line.rooms = t.roomCount[static_cast<std::size_t>(teacher)];
    // For blocks there are no extra rooms and the vector is not read; -1 tells the printout so, as
    // distinct from a real 0.
    line.extra = TeacherRoomsOfUnits() ? t.extraRooms[static_cast<std::size_t>(teacher)] : -1;
    for (const RoomUse& use : TeacherRoomUsesInOrder(t, teacher)) line.uses.emplace_back(use.room, use.count);
    lines.push_back(std::move(line));
  }
  return lines;
}

void OnTeacherRoomsCommand(const platform::Message& m) {
  TeacherRoomsDialog& s = RoomsOfTeachers();
  switch (m.commandId) {
    case kTeachersList:
      if (m.notifyCode != platform::notify::kListSelChange) return;
      platform::SetItemText(s.dialog, kTeacherRow, std::to_string(platform::ListCurrent(TeachersList()) + 1));
      platform::InvalidateWindow(TeachersList());
      return;
    case kTeacherRoomsPrintButton: print::PrintTeacherRooms(s.dialog, PrintedLines()); return;
    case kTeacherRoomsAcceptButton:
    // 1 and 2 are the standard OK and Cancel commands; all three close alike because the dialog
    // changes no data.
    case 1:
    case 2: platform::EndDialog(s.dialog, 0); return;
    default: return;
  }
}

void ScrollRoomColumns(platform::ScrollCode code, int thumb) {
  TeacherRoomsDialog& s = RoomsOfTeachers();
  s.firstColumn = ScrolledIndex(s.firstColumn, s.maximum, code, thumb);
  platform::SetScrollControlPosition(platform::DialogItem(s.dialog, kRoomColumnsBar), s.firstColumn);
  platform::InvalidateWindow(TeachersList(), true);
  platform::GiveFocus(TeachersList());
}

std::intptr_t AulasProfesoresDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateTeacherRooms(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight + 1;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kTeachersList) DrawTeacherRoomsRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll:
      if (platform::WindowId(m.control) == kRoomColumnsBar) ScrollRoomColumns(m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OnTeacherRoomsCommand(m); return 1;
    default: return 0;
  }
}

// The rooms whose different use inside one group of linked units counts as
// an extra room; false when cancelled.
bool ChooseExtraRooms(std::vector<std::uint8_t>& chosen) {
  services::ShellState().dialogPurposeCode = 0;
  const int answer = ui::RunHazSelImpresion(services::ShellState().workWindow, services::LoadResString(kStrChooseExtraRooms),
                                            ui::kOfferAllButNone, model::kRooms);
  if (answer < 0) return false;
  const std::uint8_t* marks = model::ElementMarkArray();
  // Indexed by room number with one byte per room; entry 0 stays 0 because the loop starts at 1.
  // Only the chosen bit of each mark is carried over, as 0 or 1.
  chosen.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)), 0);
  for (std::size_t r = 1; r < chosen.size(); ++r) chosen[r] = (marks[r] & ui::kMarkChosen) != 0 ? 1 : 0;
  return true;
}

}  // namespace

void OpenAulasProfesores(int source) {
  std::vector<std::uint8_t> chosen;
  // The question comes before the state is touched, so cancelling leaves nothing to undo. For
  // blocks it is skipped and the vector passed on is empty.
  if (source == kTeacherRoomsOfUnits && !ChooseExtraRooms(chosen)) return;
  TeacherRoomsDialog& s = RoomsOfTeachers();
  s = TeacherRoomsDialog{};
  s.counts = CountTeacherRooms(source, std::move(chosen));
  services::RunDialogInModalLevel("AulasProfesores", services::ShellState().workWindow, AulasProfesoresDlgProc);
  // The dialog is modal, so this runs after it has closed and releases the count vectors.
  s = TeacherRoomsDialog{};
}

}  // namespace units

// The multiple rooms from smaller to larger, each followed by the ordinary
// rooms associated with it (AulasMultiplesAso), on screen and printed.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/data_window_dialogs.h"
#include "editors/dialog_controls.h"
#include "editors/model_counts.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Shows the selected row's number, counted from 1; the row's room travels separately as item data.
constexpr int kRoomsRowNumber = 201;
constexpr int kPrint = 999;
constexpr int kStrTitle = 809;  // "Listado de aulas"
constexpr int kRoomListReportBit = 1;
constexpr int kRoomsReportKind = 19;
constexpr int kListLinesPerPage = 20;
constexpr int kLineWidth = 72;
// Columns, in average character widths.
constexpr int kNumberLeft = 3;
// An ordinary room's number is centred between columns 3 and 7 and its code starts at 7, while a
// multiple room's code starts at 2. The ordinary rooms therefore stand indented under the multiple
// room they follow.
constexpr int kNumberRight = 7;
constexpr int kSmallerMarkWidth = 2;
// One column wider than the five characters the code is cut to. A multiple room's code fills
// columns 2 to 8 and its maximum starts at 8; an ordinary room's code ends at 13, short of the
// description at 15.
constexpr int kCodeWidth = 6;
constexpr int kRoomCodeCharacters = 5;
constexpr int kMaximumWidth = 5;
constexpr int kDescriptionLeft = 15;
// Used twice when printing, as the bit that asks for the font in PrintList and as the category
// selected in PrintChainRow, so both must come from this one value.
constexpr int kRoomFontCategory = model::kRooms + 1;

// Room 0 stands for no room and RoomCount() is one past the last, so with a count of 10 the rooms
// are 1 to 9. Results of the smaller and larger links go through this test before they are
// followed.
bool ValidRoom(int room) { return room > 0 && room < RoomCount(); }
bool IsMultiple(int room) { return model::GetRoomMaxClasses(room) != 0; }

// Follows the smaller links down until there is no valid one; with 3 < 5 < 9 a start at 9 passes 5
// and returns 3. A room without a smaller one returns itself. The step limit ends the walk even if
// the links form a loop.
int SmallestOfListedChain(int room) {
  for (int steps = 0; steps < RoomCount() && ValidRoom(model::FindSmallerRoom(room)); ++steps) {
    room = model::FindSmallerRoom(room);
  }
  return room;
}

// The rooms associated with the room before it in display order, counted
// from 1 with it.
int AssociatedNumber(int room) {
  // The number is the room's rank among the ordinary rooms that share its multiple room, in
  // display order. If rooms 4 and 7 belong to room 5 and appear in that order, 4 gets 1 and 7 gets
  // 2. ListMultipleRoomChains adds them in the same order, so the numbers run on without gaps.
  const int multiple = model::GetAssociatedMultipleRoom(room);
  int number = 0;
  for (int p = 1; p < RoomCount(); ++p) {
    const int other = model::ElementAtOrderPosition(model::kRooms, p);
    if (!IsMultiple(other) && model::GetAssociatedMultipleRoom(other) == multiple) ++number;
    // Tested after counting, so that the room itself is included and the first one gets 1, not 0.
    if (other == room) break;
  }
  return number;
}

// The texts of a row's columns.
struct RowTexts {
  std::string lead;  // "<" for a multiple room with a smaller one; the number of an ordinary room
  std::string code;
  std::string maximum;
  std::string description;
};

// Screen and printer both take their texts from here, so a change to a column's wording reaches
// both. Only a multiple room has a maximum; for an ordinary one it stays empty.
RowTexts TextsOf(int room) {
  RowTexts t;
  if (IsMultiple(room)) {
    if (ValidRoom(model::FindSmallerRoom(room))) t.lead = "<";
    t.maximum = "(" + std::to_string(model::GetRoomMaxClasses(room)) + ")";
  } else {
    t.lead = std::to_string(AssociatedNumber(room));
  }
  char code[16] = {};
  model::FormatCodeSpaceLevel(model::kRooms, room, code);
  // The cut is made on the 1252 text, where a character is one byte. After the conversion to UTF-8
  // it could split an accented letter.
  t.code = platform::Utf8From1252(std::string(code).substr(0, kRoomCodeCharacters));
  char description[160] = {};
  model::DescribeElement(room, model::kRooms, description);
  t.description = platform::Utf8From1252(description);
  return t;
}

// Paints one row from the room number in its item data, not from the row's text. The background
// and the code have their own colours, so the order of colour changes matters throughout.
void DrawChainRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const int room = static_cast<int>(item.itemData);
  if (!ValidRoom(room)) return;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // The system colours have to be set before the fill, because the brush is made from the canvas's
  // background colour.
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  // At least 1, or all the columns would fall on the same spot.
  const int cw = std::max(canvas.Metrics().averageWidth, 1);
  const RowTexts t = TextsOf(room);
  const int top = item.rect.top;
  const int bottom = item.rect.bottom;
  int codeLeft = kNumberRight;
  if (IsMultiple(room)) {
    canvas.TextOut(item.rect.left, top, t.lead);
    codeLeft = kSmallerMarkWidth;
  } else {
    platform::Rect number{item.rect.left + kNumberLeft * cw, top, item.rect.left + kNumberRight * cw, bottom};
    canvas.DrawText(number, t.lead, platform::kTextCentre | platform::kTextSingleLine);
  }
  platform::Rect code{item.rect.left + codeLeft * cw, top, item.rect.left + (codeLeft + kCodeWidth) * cw, bottom};
  // SetElementColours can replace both colours for the code alone. They are kept here and put back
  // after it, so that the maximum and the description appear in the row's own colours, selected or
  // not.
  const platform::ColourRef text = canvas.TextColour();
  const platform::ColourRef back = canvas.BackColour();
  // A nonzero answer means the room has colours to show; the opaque mode is what makes its
  // background colour visible behind the code.
  if (ui::SetElementColours(canvas, model::kRooms, model::OrderPositionOf(model::kRooms, room), ui::kViewDialogs) != 0) {
    canvas.SetBackMode(platform::BackMode::Opaque);
  }
  canvas.DrawText(code, t.code, platform::kTextSingleLine);
  canvas.SetTextColour(text);
  canvas.SetBackColour(back);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.TextOut(code.right, top, t.maximum);
  platform::Rect rest{item.rect.left + kDescriptionLeft * cw, top, item.rect.right, bottom};
  canvas.DrawText(rest, t.description, platform::kTextSingleLine);
  if ((item.state & platform::itemstate::kFocus) != 0) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

// Reads the rooms back from the list's item data, so the printed list has the same rows in the
// same order as the screen. Computing them again would not do: ListMultipleRoomChains clears the
// marks it works from.
std::vector<int> ListedRooms(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  std::vector<int> rooms;
  for (int row = 0; row < platform::ListCount(list); ++row) rooms.push_back(static_cast<int>(platform::ListItemData(list, row)));
  return rooms;
}

// One row of the printed list at the line position, in the columns of the
// screen; the abbreviation in the rooms' colour and font.
void PrintChainRow(int room) {
  services::PrintJob& job = services::PrintEngine();
  const RowTexts t = TextsOf(room);
  const int cw = job.charWidth;
  const int left = job.leftMargin;
  // The line position counts from below the header, so the header's height is added for the place
  // on the page.
  const int top = job.headerHeight + job.linePosition;
  const int bottom = top + job.lineHeight;
  constexpr unsigned kOneLine = platform::kTextSingleLine | platform::kTextNoPrefix;
  int codeLeft = kNumberRight;
  if (IsMultiple(room)) {
    services::DrawPrintText(t.lead, {left, top, left + kSmallerMarkWidth * cw, bottom}, platform::kTextLeft | kOneLine);
    codeLeft = kSmallerMarkWidth;
  } else {
    services::DrawPrintText(t.lead, {left + kNumberLeft * cw, top, left + kNumberRight * cw, bottom},
                            platform::kTextCentre | kOneLine);
  }
  const int codeRight = left + (codeLeft + kCodeWidth) * cw;
  job.colourKind = model::kRooms;
  job.fontCategory = kRoomFontCategory;
  services::DrawPrintText(t.code, {left + codeLeft * cw, top, codeRight, bottom}, platform::kTextLeft | kOneLine);
  if (!t.maximum.empty()) {
    services::DrawPrintText(t.maximum, {codeRight, top, codeRight + kMaximumWidth * cw, bottom}, platform::kTextLeft | kOneLine);
  }
  // The right edge keeps the same margin as the left.
  services::DrawPrintText(t.description, {left + kDescriptionLeft * cw, top, job.pageWidth - left, bottom},
                          platform::kTextLeft | kOneLine);
}

// Every page under the header with the title, the rows from where the last
// page ended while they fit.
void PrintRows(const std::vector<int>& rooms) {
  services::PrintJob& job = services::PrintEngine();
  // Carries on across pages, so each page starts with the first row that did not fit on the one
  // before.
  std::size_t next = 0;
  while (job.page != nullptr) {
    while (next < rooms.size() && job.linePosition + job.lineHeight <= job.bodyHeight) {
      PrintChainRow(rooms[next++]);
      job.linePosition += job.lineHeight;
    }
    // The page is ended before asking whether rows remain. The last page thus gets its footer too,
    // an empty list still gives one page, and no blank page follows a list that exactly fills its
    // last one.
    if (services::EndPrintPage(services::kFooterNumbered) != 0 || next >= rooms.size()) return;
    if (!services::StartPrintPage(1)) return;
  }
}

// The steps depend on one another: title, printer, job, rows. Leaving at the title step or at a
// failed set-up happens before there is a printer to release; once the set-up succeeds,
// ReleasePrinter is reached even if the job does not start.
void PrintList(WindowHandle dialog) {
  if (print::RunTitleStep(dialog, kStrTitle, kRoomListReportBit) == 0) return;
  if (!services::SetUpPrinterFor(dialog, kRoomsReportKind, kLineWidth, kListLinesPerPage, 0,
                                 1 | (1 << kRoomFontCategory))) {
    return;
  }
  services::PrintEngine().title = services::LoadResString(kStrTitle);
  if (services::StartPrintJob(dialog, services::PrintEngine().title)) {
    PrintRows(ListedRooms(dialog));
    services::EndPrintJob(dialog);
  }
  services::ReleasePrinter();
}

// Each row gets the room number as its item data, which drawing and printing read. The marks that
// choose the rooms must be set before the dialog opens, since the list is built from them here.
void OnCreateRoomsList(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  for (int room : ListMultipleRoomChains()) platform::ListInsertItem(list, -1, std::to_string(room), room);
}

std::intptr_t MultipleRoomsListProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateRoomsList(dialog); return 1;
    case platform::Msg::MeasureItem:
      // A quarter more than the text height, in whole pixels: 16 gives 20.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight * 5 / 4;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawChainRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kListControl:
          if (m.notifyCode == platform::notify::kListSelChange) {
            platform::SetItemInt(dialog, kRoomsRowNumber, platform::ListCurrent(platform::DialogItem(dialog, kListControl)) + 1);
          }
          return 1;
        case kPrint: PrintList(dialog); return 1;
        // Both commands just close the dialog, with the same result, as there is nothing to accept
        // or cancel.
        case 1:
        case 2: platform::EndDialog(dialog, 0); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Takes its input from the element marks: a mark on any room of a chain brings in the whole chain,
// from the smallest room up. With 3 < 5 < 9, marks on 5 and 9, and the ordinary rooms 4 and 7
// associated with 5, the result is 3, 5, 4, 7, 9. The marks of the chain's rooms are used up on
// the way, so a caller must set them again before another call.
std::vector<int> ListMultipleRoomChains() {
  std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> rows;
  for (int p = 1; p < RoomCount(); ++p) {
    const int marked = model::ElementAtOrderPosition(model::kRooms, p);
    if (marks[marked] == 0) continue;
    int room = SmallestOfListedChain(marked);
    // The step limit keeps a loop in the larger links from running for ever.
    for (int steps = 0; steps < RoomCount() && ValidRoom(room); ++steps, room = model::GetLargerRoom(room)) {
      rows.push_back(room);
      // Clearing the mark keeps the chain from being listed again when the outer loop comes to
      // another marked room of it.
      marks[room] = 0;
      for (int q = 1; q < RoomCount(); ++q) {
        const int other = model::ElementAtOrderPosition(model::kRooms, q);
        if (other != room && !IsMultiple(other) && model::GetAssociatedMultipleRoom(other) == room) rows.push_back(other);
      }
    }
  }
  return rows;
}

// Returns -1 only when the dialog could not be run; closing it in either way gives 0.
int RunAulasMultiplesAso(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("AulasMultiplesAso", owner, MultipleRoomsListProcedure);
  return result == platform::kDialogFailed ? -1 : 0;
}

}  // namespace editors

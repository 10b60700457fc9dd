// The rooms that belong to no group or teacher (judged from the classes that
// use them), or that no unit uses: listed in AulasNogrupoNiprofesor for the
// user to keep some, which then join the selection.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/bulk_commands.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/element_marks.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "model/records/element_texts.h"
#include "model/records/element_totals.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Searches the rooms by one of two tests, shows the finds in a dialog and adds the kept ones to
// the selection. FindRooms sets the kFound mark, CollectRows turns marked rooms into rows, and the
// dialog procedure draws and counts from those rows through L(). Accepting removes the mark from
// the rooms left unselected, after which CombineFlaggedWithSelection is called. The marks are
// therefore the link between search, dialog and selection, and the steps must run in that order.
constexpr int kStrNoOwnerCaption = 2357;  // "Aulas no de grupo ni profesor"
constexpr int kStrUnusedCaption = 5366;   // "... y que constituyen una condición más"
constexpr int kStrColumns = 4501;         // "Número - Abreviatura - Nombre - Total Unidades"
constexpr int kColumnsText = 101;
constexpr int kRoomList = 2000;
constexpr int kRoomsHelp = 31159;
constexpr int kUnitList = 6;
constexpr int kBlockList = 4;
constexpr unsigned kTextFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Column widths in average characters: number, abbreviation, name, ring.
constexpr int kNumberColumn = 4;
constexpr int kAbbreviationColumn = 6;
constexpr int kNameColumn = 30;
constexpr int kRingColumn = 3;

// One line of the dialog. The room is the record number and indexes the marks; the position is its
// zero-based place in the display order, drawn one higher.
struct RoomRow {
  int room = 0;
  int position = 0;
  int ring = 1;
  std::string totals;
};

// The state the dialog procedure works from. The index of a row here is also its index in the list
// box, so the rows must not change while the dialog is open.
struct RoomList {
  int mode = 0;
  std::vector<RoomRow> rows;
};
RoomList& L() {
  static RoomList list;
  return list;
}

std::vector<bool> RoomsUsedByUnits() {
  std::vector<bool> used(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)), false);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      // Entries with a room number outside the table are ignored instead of being used as an
      // index.
      if (e.room >= 0 && e.room < static_cast<int>(used.size())) used[static_cast<std::size_t>(e.room)] = true;
    });
  }
  return used;
}

// The rooms found, marked in the element mark array.
void FindRooms(int mode) {
  // Limited to the size of the mark array, so rooms beyond it are neither tested nor listed.
  const int rooms = std::min(model::ElementCountOfKind(model::kRooms), model::kElementMarkArraySize);
  std::uint8_t* marks = model::ElementMarkArray();
  std::memset(marks, 0, static_cast<std::size_t>(rooms));
  // Filled only for mode 1, the one mode in which the loop below looks into it.
  const std::vector<bool> used = mode == 1 ? RoomsUsedByUnits() : std::vector<bool>();
  const int listKind = model::UnitCount() > 0 ? kUnitList : kBlockList;
  // Starts at 1, so room 0 is never marked.
  for (int room = 1; room < rooms; ++room) {
    // Rooms with a nonzero RoomMultiple are left out in both modes.
    if (model::RoomMultiple(model::RoomRecord(room)) != 0) continue;
    // In the other mode a result of kRoomUnused or above does not count as found.
    const bool found = mode == 1 ? !used[static_cast<std::size_t>(room)]
                                 : model::CheckRoomGroups(listKind, room) < model::kRoomUnused;
    if (found) marks[room] = kFound;
  }
}

std::string TotalsText(int room) {
  model::ElementTotals totals;
  if (model::AreUnitTotalsFromUnits()) {
    model::CountElementTotals(model::kRooms, room, &totals, 0, nullptr);
  } else {
    model::CountElementTotalsInBlocks(model::kRooms, room, &totals, 0, nullptr);
  }
  // The zero fill ends the copied number as a C string, so that AppendShiftCountsText can add its
  // text behind it.
  std::array<char, 96> text{};
  const std::string count = std::to_string(totals.values[0]);
  std::copy(count.begin(), count.end(), text.begin());
  model::AppendShiftCountsText(text.data(), &totals.values[4]);
  return platform::Utf8From1252(text.data());
}

// Goes through the rooms by order position, so the dialog lists them in display order.
void CollectRows() {
  L().rows.clear();
  const std::uint8_t* marks = model::ElementMarkArray();
  const int rooms = std::min(model::ElementCountOfKind(model::kRooms), model::kElementMarkArraySize);
  for (int position = 0; position < rooms; ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    // The range tests come first because they guard the index into the marks.
    if (room <= 0 || room >= rooms || (marks[room] & kFound) == 0) continue;
    L().rows.push_back({room, position, model::CountEquivalentRoomRing(room), TotalsText(room)});
  }
}

std::string TrimmedRecordText(const std::uint8_t* text, int length) {
  std::string s(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  // For a text of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(s);
}

void DrawRoomRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(L().rows.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const RoomRow& row = L().rows[static_cast<std::size_t>(item.item)];
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // A selected row skips the element colours altogether; an unselected one falls back to the
  // system colours when SetElementColours returns a negative value.
  if (selected || ui::SetElementColours(canvas, model::kRooms, row.position, ui::kViewDialogs) < 0) {
    services::SetSystemColours(canvas, selected ? 1 : 0);
  }
  // The brush uses the background colour set just above, so the colours have to be chosen before
  // the fill.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int w = std::max(ui::ElementLists().charWidth, 1);
  const model::ConstRecord record = model::RoomRecord(row.room);
  int x = item.rect.left + w / 2;
  // Draws one column and moves x past it. With a character width of 8, the number starts 4 from
  // the left edge, the abbreviation at 36, the name at 84, the ring at 324 and the totals at 348.
  const auto cell = [&](int columns, const std::string& text) {
    platform::Rect r{x, item.rect.top, x + columns * w, item.rect.bottom};
    canvas.DrawText(r, text, kTextFlags);
    x += columns * w;
  };
  cell(kNumberColumn, std::to_string(row.position + 1));
  cell(kAbbreviationColumn, TrimmedRecordText(model::Abbreviation(record), model::kAbbreviationLength));
  cell(kNameColumn, TrimmedRecordText(model::Name(record), model::kNameLength));
  // A ring of 1 is left blank, but the column keeps its width.
  cell(kRingColumn, row.ring > 1 ? std::to_string(row.ring) : std::string());
  platform::Rect rest{x, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(rest, row.totals, kTextFlags);
  canvas.SetBackMode(platform::BackMode::Opaque);
  services::SetSystemColours(canvas, 0);
}

void OnCreateRooms(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kRoomsHelp;
  const int caption = L().mode == 1 ? kStrUnusedCaption : kStrNoOwnerCaption;
  platform::SetDialogCaption(dialog, services::LoadResString(caption) + " (" + std::to_string(L().rows.size()) + ")");
  platform::SetItemText(dialog, kColumnsText, services::LoadResString(kStrColumns));
  const WindowHandle list = platform::DialogItem(dialog, kRoomList);
  platform::SetListItemHeight(list, ui::ElementLists().textHeight + 1);
  for (std::size_t i = 0; i < L().rows.size(); ++i) {
    // The item's text is just the room number; what the user sees is drawn by DrawRoomRow from the
    // row with the same index.
    const int row = platform::ListAddItem(list, std::to_string(L().rows[i].room));
    // Rooms without equivalents start selected. Those in a ring of two or more start unselected,
    // so accepting at once drops them.
    platform::SetListSelected(list, row, L().rows[i].ring <= 1);
  }
}

// "&Aceptar": the rooms whose rows are not selected are found no more.
void AcceptRooms(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kRoomList);
  std::uint8_t* marks = model::ElementMarkArray();
  for (std::size_t i = 0; i < L().rows.size(); ++i) {
    // Clears the kFound bit alone and leaves the other bits of the mark as they are.
    if (!platform::ListSelected(list, static_cast<int>(i))) marks[L().rows[i].room] &= static_cast<std::uint8_t>(~kFound);
  }
  platform::EndDialog(dialog, 1);
}

std::intptr_t RoomListProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateRooms(m.window); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRoomRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == 1) AcceptRooms(m.window);
      // The negative result makes the caller return before the marks reach the selection.
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

}  // namespace

void SelectRoomsWithoutGroupOrTeacher(int mode) {
  if (DataWindow().kind != model::kRooms) return;
  // Without units no room would be in use, and mode 1 would find every room whose RoomMultiple is
  // zero.
  if (mode == 1 && model::UnitCount() == 0) {
    services::ShowNoticeById(kStrNoUnits);
    return;
  }
  // Stored before the dialog runs, since OnCreateRooms picks the caption by it.
  L().mode = mode;
  FindRooms(mode);
  CollectRows();
  if (services::RunDialogInModalLevel("AulasNogrupoNiprofesor", DataWindow().window, RoomListProc) < 0) return;
  CombineFlaggedWithSelection();
}

}  // namespace data

/*
 * Reviews the rooms of the units or of the blocks: a list of rooms, a pane with the records of the
 * chosen room and a second pane with records listed as errors or for chosen elements. The source
 * in the review picks units or blocks, and nearly every step branches on it. Moving the room
 * cursor refills both panes; a double click or Enter on a room cell offers other rooms and writes
 * the choice into the record. Switching the layout ends the dialog and OpenAulasNogrupoNoprofe
 * opens it again from another template, with the static state carrying the review across.
 */
#include "units/dialogs/room_owner_dialog.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/timetable_types.h"
#include "model/relations/repeated_elements.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "ui/list_drawing.h"
#include "units/dialogs/entry_room.h"
#include "units/dialogs/record_leading_cells.h"
#include "units/dialogs/room_owner_review.h"
#include "units/dialogs/room_row_texts.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kRoomsList = 100;
constexpr int kRoomUnitsList = 200;
constexpr int kRoomErrorsList = 201;
constexpr int kListPosition = 99;
constexpr int kOwnerRoomDescription = 223;
constexpr int kColumnsBar = 324;
constexpr int kOwnerFirstKindButton = 210;  // + kind
constexpr int kOwnerLastKindButton = 213;
constexpr int kOwnerSizeButton = 11000;
constexpr int kOwnerSizeKey = 31122;
constexpr int kOwnerHelpTopic = 31177;
constexpr int kRoomsViewType = 19;
constexpr int kOwnerColumnPitchChars = 6;
constexpr int kOwnerMarginChars = 4;
constexpr int kChooseRoomSlot = 192;
constexpr int kChooseElementsSlot = 195;
constexpr int kOwnerStrChooseKind = 4179;  // "Elija "
constexpr int kOwnerStrKindNames = 529;    // + kind
constexpr int kStrCursorOnRoom = 18541;
// Two bits of a shared preference byte choose among three dialog templates; with neither set the
// plain one is used.
constexpr std::uint8_t kLayoutOneBit = 0x40;
constexpr std::uint8_t kLayoutTwoBit = 0x80;
constexpr unsigned kOwnerText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// State that outlives one run of the dialog, so a layout switch can return to the same row. Rows
// of the room list index rooms, while rows of the panes index the record vectors inside review.
struct RoomOwnerDialog {
  WindowHandle dialog = platform::kNoWindow;
  RoomReview review;
  std::vector<int> rooms;
  int startRow = 0;
  bool reopen = false;
  UnitCellList unitsPane, errorsPane;
};
RoomOwnerDialog& Owners() {
  static RoomOwnerDialog state;
  return state;
}

bool OwnerOfUnits() { return Owners().review.source == kRoomReviewOfUnits; }
WindowHandle OwnerItem(int id) { return platform::DialogItem(Owners().dialog, id); }
std::size_t OwnerAt(int i) { return static_cast<std::size_t>(i); }
// Gives 0 for a row outside the list, such as the negative row of an empty one. Record numbers
// start at 1, so callers read 0 as "no record".
int Of(const std::vector<int>& numbers, int row) { return row >= 0 && row < static_cast<int>(numbers.size()) ? numbers[OwnerAt(row)] : 0; }

std::uint8_t LayoutBits() { return services::pref::Byte(services::pref::kRoomReviewLayout) & (kLayoutOneBit | kLayoutTwoBit); }

const char* LayoutName() {
  const std::uint8_t bits = LayoutBits();
  // Tested first, so this layout wins if both bits are set.
  if ((bits & kLayoutOneBit) != 0) return "AulasNogrupoNoprofe1";
  if ((bits & kLayoutTwoBit) != 0) return "AulasNogrupoNoprofe2";
  return "AulasNogrupoNoprofe";
}

// "(" and the morning, afternoon and either counts ")" with more than one
// timetable type; nothing otherwise.
std::string FormatTypeCounts(const model::ElementTotals& totals) {
  // Counts the bits of the types in use: 3 has two bits and shows the counts, 4 has one and gives
  // an empty text. The cast is needed because std::popcount accepts only unsigned types.
  if (std::popcount(static_cast<unsigned>(model::TimetableTypesInUse())) <= 1) return {};
  return "(" + std::to_string(totals.values[4]) + "-" + std::to_string(totals.values[5]) + "-" + std::to_string(totals.values[6]) + ")";
}

void OwnerDrawRoomRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr || item.action == platform::itemaction::kFocus) return;
  RoomOwnerDialog& s = Owners();
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int cw = ui::ListCharWidth();
  const int room = Of(s.rooms, item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const auto cell = [&](int left, int right, const std::string& text) {
    platform::Rect r{left, item.rect.top, right, item.rect.bottom};
    canvas.DrawText(r, text, kOwnerText);
  };
  int x = item.rect.left;
  // A selected row skips the element's colours and takes the highlight; another row falls back to
  // the window colours when the element has none.
  if (selected || ui::SetElementColours(canvas, model::kRooms, model::OrderPositionOf(model::kRooms, room), kRoomsViewType) < 0) {
    services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  }
  canvas.FillRect({x, item.rect.top, x + 19 * cw / 2, item.rect.bottom}, platform::SolidBrush(canvas.BackColour()));
  cell(x, x + 19 * cw / 2, CodeLevelText(model::kRooms, room));
  // The description follows the selection as a side effect of painting, so a change of room must
  // repaint this list for the text to be updated.
  if (selected) platform::SetItemText(s.dialog, kOwnerRoomDescription, ElementDescriptionText(model::kRooms, room));
  services::SetSystemColours(canvas, ui::kStyleWindow);
  x += 19 * cw / 2;
  // Without a next equivalent room the ring counts as 1. A ring of 3 shows "E3"; a room outside a
  // ring with a maximum of 4 shows "M4". The ring takes precedence when a room has both.
  const int ring = model::NextEquivalentRoom(room) != 0 ? model::CountEquivalentRoomRing(room) : 1;
  const int maximum = model::GetRoomMaxClasses(room);
  if (ring >= 2) cell(x, x + 7 * cw / 2, "E" + std::to_string(ring));
  if (ring < 2 && maximum > 0) cell(x, x + 7 * cw / 2, "M" + std::to_string(maximum));
  x += 7 * cw / 2;
  model::ElementTotals totals;
  if (OwnerOfUnits()) {
    model::CountElementTotals(model::kRooms, room, &totals, 0, nullptr);
  } else {
    model::CountElementTotalsInBlocks(model::kRooms, room, &totals, 0, nullptr);
  }
  // The total is highlighted for a room with neither a maximum nor equivalents.
  if (maximum == 0 && ring < 2) services::SetSystemColours(canvas, ui::kStyleHighlight);
  const std::string count = std::to_string(totals.values[0]);
  canvas.FillRect({x, item.rect.top, x + static_cast<int>(count.size() + 1) * cw, item.rect.bottom}, platform::SolidBrush(canvas.BackColour()));
  cell(x, x + static_cast<int>(count.size() + 1) * cw, count);
  services::SetSystemColours(canvas, ui::kStyleWindow);
  // The next column moves with the length of the number: a count of "12" advances 5 characters, 2
  // for the digits and 3 for the gap.
  x += 3 * cw + static_cast<int>(count.size()) * cw;
  cell(x, item.rect.right, FormatTypeCounts(totals));
}

// For units the leading cell relates each row to the pane's current record, so moving the
// selection changes every row. That is why OnOwnersCommand repaints the whole list on a selection
// change.
std::vector<DetailCell> LeadingCells(const std::vector<int>& numbers, const UnitCellList& pane, int number) {
  if (!OwnerOfUnits()) return {BlockHeaderCell(number)};
  return {PlacementRelationCell(number, Of(numbers, platform::ListCurrent(CellListWindow(pane))))};
}

// Adds the rows in the order of the vector, because painting and editing look the record up by
// row. The caller must therefore fill the list again whenever it replaces the vector.
void OwnerFillRecordList(int id, const std::vector<int>& numbers) {
  const WindowHandle list = OwnerItem(id);
  platform::ListReset(list);
  for (int n : numbers) platform::ListAddItem(list, std::to_string(n), n);
  if (!numbers.empty()) platform::SetListCurrent(list, 0);
  platform::InvalidateWindow(list);
}

// Positions count from one, so row 2 of 12 reads "3/12".
void ShowListPosition(int id) {
  const WindowHandle list = OwnerItem(id);
  platform::SetItemText(Owners().dialog, kListPosition,
                        std::to_string(platform::ListCurrent(list) + 1) + "/" + std::to_string(platform::ListCount(list)));
}

void FillRoomUnits(bool withErrors) {
  RoomOwnerDialog& s = Owners();
  FillRoomRecords(s.review, s.review.room, withErrors);
  OwnerFillRecordList(kRoomUnitsList, s.review.roomRecords);
  if (withErrors) OwnerFillRecordList(kRoomErrorsList, s.review.errorRecords);
  // With the cursor at 0 EntryUnderCursor finds no entry, so the user has to move to a room cell
  // before changing anything.
  s.unitsPane.cursor = 0;
}

void OnRoomCursor() {
  RoomOwnerDialog& s = Owners();
  ShowListPosition(kRoomsList);
  s.review.room = Of(s.rooms, platform::ListCurrent(OwnerItem(kRoomsList)));
  // Turns "no room" into -1, so that the record search and the marking do not take it for room 0.
  if (s.review.room == 0) s.review.room = -1;
  FillRoomUnits(true);
  platform::InvalidateWindow(OwnerItem(kRoomsList));
}

void SetUpPanes(WindowHandle dialog) {
  RoomOwnerDialog& s = Owners();
  for (UnitCellList* pane : {&s.unitsPane, &s.errorsPane}) {
    *pane = UnitCellList{};
    pane->scrollBarId = kColumnsBar;
    pane->descriptionId = kOwnerRoomDescription;
    // Block numbers need their own record lookup; for units the pane keeps its default.
    if (!OwnerOfUnits()) pane->record = [](int block) -> const std::uint8_t* { return model::BlockRecordAt(block); };
  }
  // These callbacks go through Owners() when they are called, not through copies, so they see the
  // lists and the room as last refilled.
  s.unitsPane.leadingCells = [](int n, int) { return LeadingCells(Owners().review.roomRecords, Owners().unitsPane, n); };
  s.errorsPane.leadingCells = [](int n, int) { return LeadingCells(Owners().review.errorRecords, Owners().errorsPane, n); };
  s.unitsPane.marked = [](int kind, int element, int) { return kind == model::kRooms && RoomUsesRoom(element, Owners().review.room); };
  s.errorsPane.marked = [](int kind, int element, int) {
    const auto& flags = Owners().review.errorFlags;
    // One flag value per element with one bit per kind: kind 2 tests the value 4. The bounds are
    // checked first because a cell may hold an element outside the flags.
    return element >= 0 && OwnerAt(element) < flags.size() && (flags[OwnerAt(element)] & (1 << kind)) != 0;
  };
  int widest = 0;
  const int records = OwnerOfUnits() ? model::UnitCount() : model::BlockCount();
  // The width is measured over all records, numbered from 1, not just those listed. Both panes
  // then share one scroll range that stays the same from room to room.
  std::vector<int> all(OwnerAt(records));
  for (int n = 1; n <= records; ++n) all[OwnerAt(n - 1)] = n;
  widest = WidestRecordRow(all, !OwnerOfUnits());
  SetUpUnitCellList(s.unitsPane, dialog, kRoomUnitsList, kOwnerMarginChars, widest);
  SetUpUnitCellList(s.errorsPane, dialog, kRoomErrorsList, kOwnerMarginChars, widest);
}

std::intptr_t OnCreateOwners(WindowHandle dialog) {
  RoomOwnerDialog& s = Owners();
  s.dialog = dialog;
  // Only the two alternative layouts use a position near the owner; the plain one is centred.
  // OwnerRememberPlace makes the same distinction when saving.
  if (LayoutBits() != 0) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  platform::SetControlFont(OwnerItem(kRoomsList), services::ShellState().fonts.listFont);
  s.rooms = ReviewedRooms(s.review.source);
  for (int room : s.rooms) platform::ListAddItem(OwnerItem(kRoomsList), std::to_string(room), room);
  // The panes must be set up before OnRoomCursor, because this resets them and OnRoomCursor then
  // fills their lists.
  SetUpPanes(dialog);
  // With a work window present the first button is hidden and the second, labelled "Salir", is
  // left for closing.
  if (services::ShellState().workWindow != platform::kNoWindow) {
    platform::ShowItem(dialog, 1, false);
    platform::SetItemText(dialog, 2, "Salir");
  }
  if (!s.rooms.empty()) {
    // After a layout switch startRow brings back the earlier row; a row that no longer exists
    // falls back to 0, so 5 with four rooms selects the first.
    platform::SetListCurrent(OwnerItem(kRoomsList), s.startRow >= 0 && s.startRow < static_cast<int>(s.rooms.size()) ? s.startRow : 0);
    OnRoomCursor();
  }
  return 1;
}

// The entry under the column cursor of a pane and the kind of its cell.
model::Words EntryUnderCursor(const UnitCellList& pane, int number, int& kind) {
  kind = -1;
  int index = pane.cursor - 1 - 1;  // the number cell, then the leading cell
  if (index < 0) return nullptr;
  model::Words found = nullptr;
  // Each entry takes its fixed cells plus one per group, and the index is reduced by that number
  // until it falls inside an entry. Cursor 4 leaves index 2, the room cell of the first entry;
  // from index 3 on the cells are groups. Returning false ends the walk.
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, Owners().review.source), [&](model::ConstWords at, const model::UnpackedUnitEntry&) {
    int cells = model::kEntryFixedWords;
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int) { ++cells; });
    if (index < cells) {
      static constexpr int kKinds[3] = {model::kSubjects, model::kTeachers, model::kRooms};
      kind = index < 3 ? kKinds[index] : model::kGroups;
      // The walk gives read-only words, but callers change the room in place, so the constness is
      // removed here.
      found = const_cast<model::Words>(at);
      return false;
    }
    index -= cells;
    return true;
  });
  return found;
}

// The rooms the class may take: a unit's free rooms at its cell; for a
// block room 0 and every room the block's tests accept in the class.
void MarkOfferedRooms(int number, model::Words entry) {
  auto& choosable = ui::ElementChooser().choosable;
  choosable.fill(0);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  if (OwnerOfUnits()) {
    // The marks are a shared array, so they are copied to the chooser straight away.
    MarkElementsAvailableForUnit(model::kRooms, number, model::EntryRoom(entry));
    for (int r = 0; r < rooms; ++r) choosable[OwnerAt(r)] = model::ElementMarkArray()[r] != 0 ? 1 : 0;
    return;
  }
  const int word = model::WordAt(entry, 0);
  choosable[0] = 1;
  for (int r = 1; r < rooms; ++r) {
    // The tests read the block itself, so each candidate is written into the low byte for the
    // trial: 0x0305 with room 7 becomes 0x0307. The upper bits stay as they were, which requires
    // room numbers below 256.
    model::SetWordAt(entry, 0, (word & ~0xFF) | r);
    choosable[OwnerAt(r)] = model::TestBlockRecord(model::kRooms, r, number) == 0 && model::TestBlockEntryPair(r, number, 0) == 0 ? 1 : 0;
  }
  // Puts the original room back; without this the block would keep the last room tried.
  model::SetWordAt(entry, 0, word);
}

// Both questions come before the room is given, so a refusal leaves the entry as it was. False
// tells ChangeRoomAtCursor that there is nothing to refresh.
bool GiveUnitRoom(int unit, model::Words entry, int room) {
  const int old = model::EntryRoom(entry);
  if (!MayReplaceFixedRoom(entry, old, room)) return false;
  if (ConfirmPlaceOnMarkedCell(unit, model::kRooms, room) != 0) return false;
  if (!GiveEntryRoom(unit, entry, room)) return false;
  // A room that is not ordinary does not keep the fixed mark.
  if (!IsOrdinaryRoom(room)) SetEntryRoomFixed(entry, false);
  return true;
}

void ChangeRoomAtCursor(int listId) {
  RoomOwnerDialog& s = Owners();
  const UnitCellList& pane = listId == kRoomUnitsList ? s.unitsPane : s.errorsPane;
  const std::vector<int>& numbers = listId == kRoomUnitsList ? s.review.roomRecords : s.review.errorRecords;
  const int number = Of(numbers, platform::ListCurrent(OwnerItem(listId)));
  int kind = -1;
  // An empty list gives number 0, which ends in the same notice as a cursor outside a room cell.
  model::Words entry = number == 0 ? nullptr : EntryUnderCursor(pane, number, kind);
  if (entry == nullptr || kind != model::kRooms) {
    services::ShowNoticeById(kStrCursorOnRoom);
    return;
  }
  MarkOfferedRooms(number, entry);
  ui::ElementLists().context = {kChooseRoomSlot, listId, model::kRooms};
  const int room = ui::ChooseElement(s.dialog, model::EntryRoom(entry), -1, model::kRooms, 0, -1);
  if (room < 0 || room == model::EntryRoom(entry)) return;
  if (OwnerOfUnits()) {
    if (!GiveUnitRoom(number, entry, room)) return;
  } else {
    // A block entry is written directly, with the room in the low byte, and the block is then
    // marked as changed; units go through the checks of GiveUnitRoom.
    model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & ~0xFF) | room);
    model::MarkBlockChangedAfterGeneration(number);
  }
  // The error records are kept, so the user can go on working through them, and that pane is only
  // repainted. Unlike FillRoomUnits, this path leaves the column cursor where it is.
  FillRoomRecords(s.review, s.review.room, false);
  OwnerFillRecordList(kRoomUnitsList, s.review.roomRecords);
  platform::InvalidateWindow(OwnerItem(kRoomsList));
  platform::InvalidateWindow(OwnerItem(kRoomErrorsList));
}

void ChooseElementsToReview(int kind) {
  RoomOwnerDialog& s = Owners();
  services::ShellState().dialogPurposeCode = 0;
  ui::ElementLists().context = {kChooseElementsSlot, kRoomErrorsList, kind};
  const std::string title = services::LoadResString(kOwnerStrChooseKind) + services::LoadResString(kOwnerStrKindNames + kind);
  // A negative result leaves the second pane as it was; otherwise the records of the chosen
  // elements replace those listed there.
  if (ui::RunHazSelImpresion(s.dialog, title, ui::kOfferAll, kind) < 0) return;
  ListRecordsOfChosenElements(s.review, kind);
  OwnerFillRecordList(kRoomErrorsList, s.review.errorRecords);
}

void OwnerRememberPlace() {
  if (LayoutBits() != 0) services::RememberDialogPosition(Owners().dialog);
}

void OwnerSwitchLayout() {
  RoomOwnerDialog& s = Owners();
  const std::uint8_t byte = services::pref::Byte(services::pref::kRoomReviewLayout);
  // Clears the second bit and flips the first, leaving the rest of the byte alone: 0x00 becomes
  // 0x40, 0x40 becomes 0x00 and 0x80 becomes 0x40.
  services::pref::SetByte(services::pref::kRoomReviewLayout, static_cast<std::uint8_t>((byte & ~kLayoutTwoBit) ^ kLayoutOneBit));
  // The new bits are already stored, so the position is saved only when the layout being switched
  // to is not the plain one.
  OwnerRememberPlace();
  s.reopen = true;
  // The current row travels as the dialog's result and becomes startRow for the next run; the
  // lower bound covers a list without a selection.
  platform::EndDialog(s.dialog, std::max(platform::ListCurrent(OwnerItem(kRoomsList)), 0));
}

void OnOwnersCommand(const platform::Message& m) {
  RoomOwnerDialog& s = Owners();
  switch (m.commandId) {
    case kRoomsList:
      if (m.notifyCode == platform::notify::kListSelChange) OnRoomCursor();
      return;
    case kRoomUnitsList:
    case kRoomErrorsList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        ShowListPosition(m.commandId);
        platform::InvalidateWindow(OwnerItem(m.commandId));
      }
      if (m.notifyCode == platform::notify::kListDoubleClick) ChangeRoomAtCursor(m.commandId);
      return;
    case kOwnerSizeButton:
    case kOwnerSizeKey: OwnerSwitchLayout(); return;
    case services::kHelpCommand: services::OpenHelpTopic(kOwnerHelpTopic); return;
    case 1: {
      // Enter arrives as command 1. With the focus in a pane it changes the room there and
      // returns, so the dialog stays open.
      const WindowHandle focus = platform::FocusedWindow();
      if (focus == OwnerItem(kRoomUnitsList) || focus == OwnerItem(kRoomErrorsList)) {
        ChangeRoomAtCursor(platform::WindowId(focus));
        return;
      }
      OwnerRememberPlace();
      platform::EndDialog(s.dialog, 1);
      return;
    }
    case 2:
      OwnerRememberPlace();
      platform::EndDialog(s.dialog, 0);
      return;
    default:
      // The button's offset is the kind, so 212 reviews kind 2.
      if (m.commandId >= kOwnerFirstKindButton && m.commandId <= kOwnerLastKindButton) ChooseElementsToReview(m.commandId - kOwnerFirstKindButton);
      return;
  }
}

void ScrollBothPanes(platform::ScrollCode code, int thumb) {
  RoomOwnerDialog& s = Owners();
  ScrollUnitCellList(s.unitsPane, code, thumb);
  // One scroll bar serves both panes: the first handles the scroll code and the second copies its
  // first column, which keeps the columns aligned.
  s.errorsPane.firstItem = s.unitsPane.firstItem;
  platform::InvalidateWindow(OwnerItem(kRoomErrorsList), true);
}

std::intptr_t AulasNogrupoNoprofeDlgProc(const platform::Message& m) {
  RoomOwnerDialog& s = Owners();
  switch (m.id) {
    case platform::Msg::Create: return OnCreateOwners(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = CellListRowHeight() + 1;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kRoomsList) OwnerDrawRoomRow(*m.drawItem);
      if (m.drawItem->controlId == kRoomUnitsList) DrawUnitDetailRow(s.unitsPane, *m.drawItem, Of(s.review.roomRecords, m.drawItem->item));
      if (m.drawItem->controlId == kRoomErrorsList) DrawUnitDetailRow(s.errorsPane, *m.drawItem, Of(s.review.errorRecords, m.drawItem->item));
      return 1;
    case platform::Msg::HScroll:
      if (platform::WindowId(m.control) == kColumnsBar) ScrollBothPanes(m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OnOwnersCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenAulasNogrupoNoprofe(WindowHandle owner, int source) {
  RoomOwnerDialog& s = Owners();
  s = RoomOwnerDialog{};
  s.review.source = source;
  if (source == kRoomReviewOfUnits) {
    // The saving strip here is undone by RestoreBlockElements after the loop, under the same
    // condition; the two calls must stay paired.
    model::StripRepeatedBlockElements(model::kStripSave);
  } else {
    model::AnyBlockHasGeneratedUnits(1);
  }
  int result = 0;
  // Each pass asks LayoutName again, so the bits changed by OwnerSwitchLayout select the new
  // template. The flag is cleared first, so any other way of closing ends the loop.
  do {
    s.reopen = false;
    s.review.room = -1;
    result = services::RunDialogInModalLevel(LayoutName(), owner, AulasNogrupoNoprofeDlgProc);
    s.startRow = result;
  } while (s.reopen);
  if (source == kRoomReviewOfUnits) model::RestoreBlockElements(1);
  // Copied out before the state is reset, which would set it to 0.
  const int row = s.startRow;
  s = RoomOwnerDialog{};
  return row;
}

}  // namespace units

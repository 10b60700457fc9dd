// The room dialog of a unit's class: its procedure and commands.
#include "units/dialogs/room_choice_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/record_grid.h"
#include "units/dialogs/entry_room.h"
#include "units/dialogs/room_choice_area.h"
#include "units/dialogs/room_choice_dialog_state.h"
#include "units/links/unit_element_choice.h"
#include "units/links/unit_placement_text.h"
#include "units/units.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::WindowHandle;
using namespace roomdlg;

constexpr const char* kRoomChoiceTemplate = "ElijaAulaUn";
constexpr const char* kLargerRoomChoiceTemplate = "ElijaAulaUn1";
// When the bit is set, the larger template opens, and a dialog with no remembered place goes near
// its owner instead of to the centre. SwitchLayout flips it.
constexpr int kLayoutPreference = 399;
constexpr std::uint8_t kLayoutBit = 0x04;
constexpr int kNoFixedRoomQuestionPreference = 90;
constexpr std::uint8_t kNoFixedRoomQuestionBit = 0x08;
constexpr int kFixedRoomQuestionWord = 22;
constexpr int kStrRemoveFixedRoom = 131;
constexpr int kStrChoose = 4;  // "Elija "
constexpr int kRoomChoiceHelp = 31006;
constexpr int kCaptionLimit = 100;
constexpr int kChooseMarkedByCaller = 2;
// The function keys reach OnRoomChoiceCommand as command ids, in the same switch and loops as the
// ids of the controls, so the two sets must not overlap.
constexpr int kKeyF2 = services::KeyCommand(platform::key::kF2);
constexpr int kKeyF5 = services::KeyCommand(platform::key::kF5);
constexpr int kKeyF6 = services::KeyCommand(platform::key::kF6);
constexpr int kKeyF7 = services::KeyCommand(platform::key::kF7);
constexpr int kKeyF8 = services::KeyCommand(platform::key::kF8);
constexpr int kKeyF9 = services::KeyCommand(platform::key::kF9);
constexpr int kKeyF11 = services::KeyCommand(platform::key::kF11);
constexpr int kKeyF12 = services::KeyCommand(platform::key::kF12);

// The option boxes and the bit of byte 119 each keeps.
struct OptionBox {
  int id;
  int key;
  std::uint8_t bit;
};
constexpr OptionBox kOptionBoxes[] = {{kOnlyNoRoom, kKeyF5, kOptionOnlyNoRoom},
                                      {kFixRoom, kKeyF6, kOptionFixRoom},
                                      {kGoToNoRoom, kKeyF7, kOptionGoToNoRoom},
                                      {kEnter, kKeyF9, kOptionEnter}};
// The highlight boxes: the kind each asks for and its bit.
struct HighlightBox {
  int id;
  int kind;
  std::uint8_t bit;
};
constexpr HighlightBox kHighlightBoxes[] = {{kHighlightSubjects, model::kSubjects, kHighlightSubject},
                                            {kHighlightGroups, model::kGroups, kHighlightGroup},
                                            {kHighlightTeachers, model::kTeachers, kHighlightTeacher}};

RoomChoiceArea& A() { return RoomChoice(); }
bool Option(std::uint8_t bit) { return services::pref::AnyBit(kRoomChoiceOptions, bit); }
// The bit is written by toggling, so it is compared first: toggling a bit that already has the
// wanted value would turn it into the opposite.
void SetOption(std::uint8_t bit, bool on) {
  if (Option(bit) != on) services::pref::ToggleBits(kRoomChoiceOptions, bit);
}
bool RepeatedRoomsAllowed() { return (model::Parameters()[model::kHourTypeScopeOffset] & 0x40) != 0; }

// Both settings must agree: the parameter word at byte offset 44 (word 22) is not zero and the
// preference bit that silences the question is clear.
bool RemovalQuestionsOn() {
  return model::ParameterWord(2 * kFixedRoomQuestionWord) != 0 &&
         !services::pref::AnyBit(kNoFixedRoomQuestionPreference, kNoFixedRoomQuestionBit);
}

// "¿Quitar aula fija? " and the room, for a fixed room while the questions
// are on; true when the room may go.
bool MayRemoveFixedRoom(model::ConstWords entry) {
  if ((model::WordAt(entry, 1) & model::kEntryRoomFixed) == 0 || !RemovalQuestionsOn()) return true;
  const std::string room = platform::Utf8From1252(ui::ElementAbbreviation(model::kRooms, model::EntryRoom(entry)));
  return services::AskYesNoByIdWithText(kStrRemoveFixedRoom, services::kStyleQuestion | services::kStyleSecondDefault, room) ==
         platform::kAnswerYes;
}

int SelectedRow(WindowHandle dialog, int list) { return platform::ListCurrent(platform::DialogItem(dialog, list)); }

// A row of the list is also an index into A().listed, because RebuildRoomChoice adds one line per
// listed unit in the same order. The pointer refers into that vector, so it must not be used after
// a rebuild. It is null when no row is selected.
const ListedUnit* SelectedListed(WindowHandle dialog) {
  const int row = SelectedRow(dialog, kListed);
  return row >= 0 && row < static_cast<int>(A().listed.size()) ? &A().listed[static_cast<std::size_t>(row)] : nullptr;
}

void ShowUnitInGrid(WindowHandle dialog, int unit) {
  // An invalid unit is kept as 0, for which DrawRoomChoiceItem paints the grid with no entry list.
  ui::RecordGrid().recordShown = model::IsValidUnit(unit) ? unit : 0;
  ui::RecordGrid().firstCell = 0;
  // Unit 12 in a chain counted as 3 units reads "12-S3".
  platform::SetItemText(dialog, kUnitNumber, std::to_string(unit) + "-S" + std::to_string(model::CountChainUnits(unit)));
  platform::InvalidateWindow(platform::DialogItem(dialog, kUnitGrid));
}

// The unit in the grid, its first row showing the class of the entry.
void ShowClassInGrid(WindowHandle dialog, int unit, model::ConstWords classEntry) {
  // This must come first, since it sets firstCell back to 0; the position worked out below would
  // otherwise be lost.
  ShowUnitInGrid(dialog, unit);
  if (!model::IsValidUnit(unit)) return;
  int cell = 1;  // the header first, then each class's subject, teacher, room and groups
  model::ForEachEntry(model::UnitEntryListAt(unit) + model::kWordBytes, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    if (entry == classEntry) return false;
    cell += model::kEntryFixedWords;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int) { ++cell; });
    return true;
  });
  ui::RecordGridState& grid = ui::RecordGrid();
  // Rounds down to the start of a grid row: with 4 columns, cell 14 gives 3 * 4 = 12, so the row
  // holding the class's first cell comes to the top. The lower limit of 1 avoids dividing by zero
  // when the grid has no columns yet.
  grid.firstCell = (cell / std::max(grid.columns, 1)) * std::max(grid.columns, 1);
}

void ShowEditedUnit(WindowHandle dialog) { ShowClassInGrid(dialog, A().unit, A().entry); }

// The caption must be the bare text read when the dialog was created. Seven listed units, two of
// them without room, add "7 (2)" to it; passing the text now on the control would add the counts
// again at each rebuild.
void ShowRoomChoiceCounts(WindowHandle dialog, const std::string& caption) {
  platform::SetItemText(dialog, kListedCaption,
                        caption + std::to_string(A().listed.size()) + " (" + std::to_string(A().unitsWithoutRoom) + ")");
}

// The classes at the unit's cell that still need a room: without room and
// placeable, or in a multiple room.
void FillUnitsListBox(WindowHandle dialog) {
  // The vector and the list box are emptied together and grow together, one element per line, so
  // that a row number can index the vector. A unit with two such classes takes two lines with the
  // same number.
  auto& waiting = RoomDialog().waiting;
  waiting.clear();
  const WindowHandle list = platform::DialogItem(dialog, kWithoutRoom);
  platform::ListReset(list);
  const bool placed = A().placement != model::kNotPlaced;
  platform::EnableItem(dialog, kWithoutRoom, placed);
  platform::EnableItem(dialog, kWithoutRoomCaption, placed);
  if (!placed) return;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0 || model::GetUnitPlacementWord(unit) != A().placement) continue;
    int position = 0;
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      // Counted before the filter, so the position is the class's place among all the entries
      // visited in its unit, starting at 1, and not its place among the waiting ones.
      ++position;
      const bool noRoom = model::IsInSelectedCodeList(e.room) != 0 && model::IsEntryPlaceable(entry) != 0;
      if (!noRoom && model::GetRoomMaxClasses(e.room) == 0) return;
      // The entry loses its const here because a double click on the line later passes it to
      // ChangeClassRoom, which writes the new room into it.
      waiting.push_back({unit, const_cast<model::Words>(entry), position});
      platform::ListAddItem(list, std::to_string(unit));
    });
  }
}

// Depends on the selected line as well as on the rooms, so it has to run after each change of
// either. With no line selected only the button for all the rooms can be enabled.
void EnableRoomRemoval(WindowHandle dialog) {
  const ListedUnit* at = SelectedListed(dialog);
  platform::EnableItem(dialog, kRemoveAtCursor, at != nullptr && model::EntryRoom(at->entry) != 0);
  const bool any = std::any_of(A().listed.begin(), A().listed.end(), [](const ListedUnit& l) { return model::EntryRoom(l.entry) != 0; });
  platform::EnableItem(dialog, kRemoveAll, any);
}

// 1 when the room at the cursor is free for the unit, 2 when another unit
// placed at exactly the unit's cell holds it (and it may be exchanged),
// else 0; with `show`, the holder in the grid and the buttons that apply.
int EvaluateChosenRoom(WindowHandle dialog, int& room, bool show) {
  // The room is handed back whatever the result. AcceptRoom relies on this: a result other than 1
  // with a room of 0 or more still leads it to the occupant.
  room = RoomAtCursor(dialog);
  if (room < 0) return 0;
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kRooms, room)));
  const RoomChoiceArea& a = A();
  // The occupants cover fewer slots than the element flags, so a room from number 256 on is
  // treated as having no known occupant.
  const int occupant = room < kRoomSlots ? a.occupants[static_cast<std::size_t>(room)] : 0;
  int result = 0;
  // Being free is tested first, so a room free for the unit gives 1 even if an occupant is
  // recorded for it.
  if ((a.elementFlags[static_cast<std::size_t>(room)] & kRoomFreeForUnit) != 0) {
    // An exchange needs a placed unit, an occupant with the very same placement word, and an
    // edited class that is not itself in a multiple room. The unit's own other class counts as an
    // occupant to exchange with only while repeated rooms are not allowed.
    result = 1;
  } else if (occupant > 0 && model::GetUnitPlacementWord(occupant) == a.placement && a.placement != model::kNotPlaced &&
             model::GetRoomMaxClasses(model::EntryRoom(a.entry)) == 0 && !(occupant == a.unit && RepeatedRoomsAllowed())) {
    result = 2;
  }
  if (show) {
    ShowUnitInGrid(dialog, occupant > 0 ? occupant : a.unit);
    // The three assign buttons have consecutive ids, in the order of the widths 0, 1 and 2;
    // OnRoomChoiceCommand recovers the width by subtracting the first id.
    for (int id = kAssignClass; id <= kAssignClass + 2; ++id) platform::EnableItem(dialog, id, result == 1);
    platform::EnableItem(dialog, kExchange, result == 2);
  }
  return result;
}

// Everything shown is derived again from the model, so this has to follow any change to a room, a
// highlight or the option that filters the list. The area is built first because all the later
// steps read it.
void RebuildRoomChoice(WindowHandle dialog) {
  BuildRoomChoiceForUnit();
  const WindowHandle listed = platform::DialogItem(dialog, kListed);
  // The row is read before the reset, which drops the selection, and is put back by number, not by
  // unit. If the list has become shorter than that row, nothing stays selected.
  const int row = platform::ListCurrent(listed);
  platform::ListReset(listed);
  for (const ListedUnit& l : A().listed) platform::ListAddItem(listed, std::to_string(l.unit));
  if (row >= 0 && row < platform::ListCount(listed)) platform::SetListCurrent(listed, row);
  const RoomChoiceDialog& d = RoomDialog();
  platform::SetItemText(dialog, kFormat, d.formatCaption + A().formatText);
  platform::SetItemText(dialog, kChainUnits, d.chainCaption + std::to_string(A().chainUnits));
  ShowRoomChoiceCounts(dialog, d.listedCaption);
  FillUnitsListBox(dialog);
  // Runs after the list is filled and its row restored, because it looks up the selected line.
  EnableRoomRemoval(dialog);
  platform::RedrawList(platform::DialogItem(dialog, kRooms));
  platform::InvalidateWindow(platform::DialogItem(dialog, kWeekGrid));
  int room = 0;
  EvaluateChosenRoom(dialog, room, true);
  if (UnitsWindowHandle() != platform::kNoWindow) RepaintUnitsPane();
}

// Called by hand after the code itself moves the selection as well as from the list's own notice,
// since setting the current row of a list box sends no selection notice.
void ShowRoomSelection(WindowHandle dialog) {
  const int row = SelectedRow(dialog, kRooms);
  RoomDialog().cursorRoom = RoomAtCursor(dialog);
  platform::SetItemText(dialog, kRoomPosition, std::to_string(row + 1));
  platform::InvalidateWindow(platform::DialogItem(dialog, kWeekGrid));
  platform::RedrawList(platform::DialogItem(dialog, kListed));
  platform::RedrawList(platform::DialogItem(dialog, kRooms));
  ShowRoomWeekTitle(dialog);
  int room = 0;
  EvaluateChosenRoom(dialog, room, true);
}

// The place is kept in the state that outlives the dialog, and PlaceRoomDialog uses it at the next
// opening. It must be read while the window still exists, so before ending or reopening the
// dialog.
void RememberPlace(WindowHandle dialog) {
  const platform::Rect r = platform::WindowRect(dialog);
  RoomDialog().hasPosition = true;
  RoomDialog().position = {r.left, r.top};
}

void End(WindowHandle dialog, int result) {
  RememberPlace(dialog);
  platform::EndDialog(dialog, result);
}

// Gives 0, 1 or 2 by the order of the radio buttons, and 0 when none is ticked.
int ChosenWidth(WindowHandle dialog) {
  for (int i = 0; i < 3; ++i) {
    if (services::IsItemChecked(dialog, kWidthClass + i)) return i;
  }
  return 0;
}

// A class takes another room from the chooser (the rooms free for its unit
// offered): the old one goes only after the fixed-room and mark questions,
// and comes back when a multiple room is full; the fixed mark of an
// ordinary room follows "Poner fija".
void ChangeClassRoom(WindowHandle dialog, int unit, model::Words entry) {
  const int old = model::EntryRoom(entry);
  // Leaves its answer in the shared mark array, which is copied into the chooser's own table
  // before the chooser opens.
  MarkElementsAvailableForUnit(model::kRooms, unit, old, nullptr, A().skipCellTest);
  auto& chooser = ui::ElementChooser();
  const std::uint8_t* marks = model::ElementMarkArray();
  // The slots past the last room are set to 0 too, so nothing from an earlier use of the chooser
  // remains choosable.
  for (int i = 0; i < ui::kMaxChoosable; ++i) chooser.choosable[static_cast<std::size_t>(i)] = i < model::ElementCountOfKind(model::kRooms) ? marks[i] : 0;
  const int room = ui::ChooseElement(dialog, old, kChooseMarkedByCaller, model::kRooms, 0, -1);
  if (room < 0 || room == old) return;
  // Both questions come before the first write, so a refusal leaves the class exactly as it was.
  if (!MayRemoveFixedRoom(entry) || ConfirmPlaceOnMarkedCell(unit, model::kRooms, room) != 0) return;
  if (!GiveEntryRoom(unit, entry, room)) return;
  if (IsOrdinaryRoom(room)) SetEntryRoomFixed(entry, Option(kOptionFixRoom));
  // Comes after the line above so that it has the last word: room 0 and rooms that are not
  // ordinary never keep the fixed mark, whatever the option says.
  if (room == 0 || !IsOrdinaryRoom(room)) SetEntryRoomFixed(entry, false);
  RebuildRoomChoice(dialog);
}

// The occupant of the room at the cursor gives it up for another room.
void MoveOccupant(WindowHandle dialog, int room) {
  // The room may be negative when the list has no selection, or lie past the table of occupants;
  // both count as no occupant, and nothing happens.
  const int occupant = room >= 0 && room < kRoomSlots ? A().occupants[static_cast<std::size_t>(room)] : 0;
  if (occupant <= 0) return;
  if (const model::Words entry = model::FindEntryByRoom(occupant, room)) ChangeClassRoom(dialog, occupant, entry);
}

// A free room closes the dialog with the room in the low bits and the width above them: room 7
// with width 2 returns 7 | (2 << kRoomWidthShift). Any other room leaves the dialog open and
// offers its occupant another one, even where an exchange would be possible; that is reached only
// by its own button.
void AcceptRoom(WindowHandle dialog, int width) {
  int room = 0;
  if (EvaluateChosenRoom(dialog, room, false) == 1) {
    End(dialog, room | (width << kRoomWidthShift));
  } else if (room >= 0) {
    MoveOccupant(dialog, room);
  }
}

// The room at the cursor given to one listed unit: an ordinary room free
// at its cell.
void AssignRoomToListedUnit(WindowHandle dialog, int index) {
  if (index < 0 || index >= static_cast<int>(A().listed.size())) return;
  const ListedUnit l = A().listed[static_cast<std::size_t>(index)];
  const int room = RoomAtCursor(dialog);
  // Freedom is asked for the listed unit here, because the kRoomFreeForUnit flag speaks only of
  // the edited unit. The first row of the room list is refused as well.
  if (!IsOrdinaryRoom(room) || SelectedRow(dialog, kRooms) == 0 || model::IsRoomFreeForUnit(room, l.unit) == 0) return;
  if (!MayRemoveFixedRoom(l.entry) || ConfirmPlaceOnMarkedCell(l.unit, model::kRooms, room) != 0) return;
  if (GiveEntryRoom(l.unit, l.entry, room)) RebuildRoomChoice(dialog);
}

// Without `all`, only the selected line is treated, recognised by its address in the vector. With
// nothing selected that address is null and no line matches.
void RemoveRooms(WindowHandle dialog, bool all) {
  const ListedUnit* at = SelectedListed(dialog);
  bool changed = false;
  for (const ListedUnit& l : A().listed) {
    if ((!all && &l != at) || model::EntryRoom(l.entry) == 0) continue;
    // The question is asked class by class, so a No keeps that room and the loop goes on with the
    // next unit.
    if (model::IsInSelectedCodeList(model::EntryRoom(l.entry)) == 0 && !MayRemoveFixedRoom(l.entry)) continue;
    GiveEntryRoom(l.unit, l.entry, 0);
    SetEntryRoomFixed(l.entry, false);
    changed = true;
  }
  // The rebuild waits until the loop is over because it refills the very vector being walked and
  // would leave `at` and the iteration pointing at old elements.
  if (changed) RebuildRoomChoice(dialog);
}

void ChooseHighlight(WindowHandle dialog, const HighlightBox& box) {
  RoomChoiceArea& a = A();
  const bool ticked = services::IsItemChecked(dialog, box.id);
  int chosen = 0;
  if (ticked) {
    const std::string title = services::LoadResString(kStrChoose) + ui::ElementKindName(box.kind);
    // A cancelled chooser gives a negative value, raised to 0 here. It then acts like unticking
    // the box: the loop below clears the bit everywhere and the box ends up unticked.
    chosen = std::max(ui::RunHazSelImpresion(dialog, title, ui::kOfferAll, box.kind), 0);
  }
  const std::uint8_t* marks = model::ElementMarkArray();
  const int count = std::min(model::ElementCountOfKind(box.kind), kElementFlagSlots);
  for (int e = 0; e < count; ++e) {
    // The byte is indexed by element number alone, so subject 5, group 5, teacher 5 and room 5
    // share it, each kind through its own bit. Only the bit of this box may change: clearing 0x01
    // in 0x05 leaves 0x04, the mark of a free room.
    std::uint8_t& flags = a.elementFlags[static_cast<std::size_t>(e)];
    const bool on = chosen > 0 && (marks[e] & ui::kMarkChosen) != 0;
    flags = static_cast<std::uint8_t>(on ? flags | box.bit : flags & ~box.bit);
  }
  services::SetItemChecked(dialog, box.id, chosen > 0);
  RoomDialog().highlight = chosen > 0 ? RoomDialog().highlight | box.bit : RoomDialog().highlight & ~box.bit;
  RebuildRoomChoice(dialog);
}

// A click has already changed the box when the command arrives, while a key has not, so only the
// key flips it here. The stored option then follows the box in both cases.
void FlipOption(WindowHandle dialog, const OptionBox& box, bool fromKey) {
  if (fromKey) services::SetItemChecked(dialog, box.id, !services::IsItemChecked(dialog, box.id));
  SetOption(box.bit, services::IsItemChecked(dialog, box.id));
  const bool goTo = Option(kOptionGoToNoRoom);
  for (int id : {kBackwards, kEnter, kSkip}) platform::EnableItem(dialog, id, goTo);
  // Of the four options only this one asks for the lists and counts to be built again.
  if (box.bit == kOptionOnlyNoRoom) RebuildRoomChoice(dialog);
}

// The place and the changed preference must both be stored before the dialog is reopened, as they
// are what a new opening reads.
void SwitchLayout(WindowHandle dialog) {
  RememberPlace(dialog);
  services::pref::ToggleBits(kLayoutPreference, kLayoutBit);
  platform::ReopenInOtherLayout(dialog);
}

void PlaceRoomDialog(WindowHandle dialog) {
  if (RoomDialog().hasPosition) {
    platform::PlaceWindow(dialog, RoomDialog().position);
  } else if (services::pref::AnyBit(kLayoutPreference, kLayoutBit)) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
}

std::intptr_t OnCreateRoomChoice(WindowHandle dialog) {
  PlaceRoomDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kRoomChoiceHelp;
  ui::ScrollDialogList(dialog);
  // These three captions are read before the first RebuildRoomChoice, which writes the same
  // controls with counts and format added. They serve as the fixed beginnings for every later
  // rebuild.
  RoomDialog().listedCaption = platform::ItemText(dialog, kListedCaption);
  RoomDialog().formatCaption = platform::ItemText(dialog, kFormat);
  RoomDialog().chainCaption = platform::ItemText(dialog, kChainUnits);
  const WindowHandle rooms = platform::DialogItem(dialog, kRooms);
  platform::SetListItemHeight(rooms, ui::ListRowHeight(kRoomListLayout));
  const int rows = ui::FillElementListWide(rooms, model::kRooms, kRoomListLayout, RoomRowExtraWidth());
  ShowEditedUnit(dialog);
  RebuildRoomChoice(dialog);
  // A stored position past the end falls back to the last row: 40 with 30 rows gives 29. With no
  // rows the limits become 0 and 0, and the selection is left alone.
  const int position = std::clamp(model::ListCursorOf(model::kRooms), 0, std::max(rows - 1, 0));
  if (rows > 0) platform::SetListCurrent(rooms, position);
  ShowRoomSelection(dialog);
  const std::string caption = platform::DialogCaption(dialog);
  if (caption.size() < kCaptionLimit) platform::SetDialogCaption(dialog, caption + platform::Utf8From1252(A().title));
  // Two bits can hold 3, but there are only three buttons, so a stored 3 ticks the last one.
  platform::CheckRadioItem(dialog, kWidthClass, kWidthClass + 2,
                           kWidthClass + std::clamp(services::pref::Byte(kRoomChoiceOptions) & kOptionWidthBits, 0, 2));
  for (const OptionBox& box : kOptionBoxes) services::SetItemChecked(dialog, box.id, Option(box.bit));
  services::SetItemChecked(dialog, kBackwards, ui::ElementChooser().roomBackwards);
  for (const HighlightBox& box : kHighlightBoxes) services::SetItemChecked(dialog, box.id, (RoomDialog().highlight & box.bit) != 0);
  // This box has no list of elements to choose from, so it is not in kHighlightBoxes and its bit
  // in the highlight state is handled separately.
  services::SetItemChecked(dialog, kHighlightMixed, (RoomDialog().highlight & 0x04) != 0);
  const bool goTo = Option(kOptionGoToNoRoom);
  for (int id : {kBackwards, kEnter, kSkip}) platform::EnableItem(dialog, id, goTo);
  platform::FocusItem(dialog, kRooms);
  return 0;
}

// Replaces only the two low bits and keeps the option bits above them: 0x21 with width 2 becomes
// 0x22.
void KeepWidth(WindowHandle dialog) {
  const std::uint8_t byte = services::pref::Byte(kRoomChoiceOptions);
  services::pref::SetByte(kRoomChoiceOptions, static_cast<std::uint8_t>((byte & ~kOptionWidthBits) | ChosenWidth(dialog)));
}

void OnListNotice(WindowHandle dialog, int id, int notifyCode) {
  const bool select = notifyCode == platform::notify::kListSelChange;
  const bool twice = notifyCode == platform::notify::kListDoubleClick;
  switch (id) {
    case kRooms:
      if (select) ShowRoomSelection(dialog);
      if (twice) AcceptRoom(dialog, ChosenWidth(dialog));
      break;
    case kListed: {
      if (select) EnableRoomRemoval(dialog);
      // Only a placed unit takes the room by a double click on its line.
      const ListedUnit* at = SelectedListed(dialog);
      if (twice && at != nullptr && at->cell != model::kNotPlaced) AssignRoomToListedUnit(dialog, SelectedRow(dialog, kListed));
      break;
    }
    case kWithoutRoom: {
      const int row = SelectedRow(dialog, kWithoutRoom);
      const auto& waiting = RoomDialog().waiting;
      if (row < 0 || row >= static_cast<int>(waiting.size())) break;
      // Copied out of the vector because ChangeClassRoom may end in a rebuild, which clears and
      // refills it.
      const WaitingClass w = waiting[static_cast<std::size_t>(row)];
      if (select) ShowClassInGrid(dialog, w.unit, w.entry);
      if (twice) ChangeClassRoom(dialog, w.unit, w.entry);
      break;
    }
    default: break;
  }
}

// A click on the week grid selects the listed unit placed in the cell; a
// double click gives it the room at the cursor.
void OnWeekGridClick(WindowHandle dialog, int notifyCode) {
  const WindowHandle grid = platform::DialogItem(dialog, kWeekGrid);
  // The mouse position is in screen coordinates and has to be made relative to the grid before a
  // cell can be looked up. A negative index means that no listed unit was hit.
  const int index = ListedUnitAtWeekPoint(dialog, platform::ToClient(grid, platform::MouseScreenPosition()));
  if (index < 0) return;
  platform::SetListCurrent(platform::DialogItem(dialog, kListed), index);
  // Selecting the line from code brings no notice from the list, so the removal buttons are
  // updated here.
  EnableRoomRemoval(dialog);
  if (notifyCode == platform::notify::kStaticDoubleClicked) AssignRoomToListedUnit(dialog, index);
}

std::intptr_t OnRoomChoiceCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id == kWeekGrid) {
    OnWeekGridClick(dialog, m.notifyCode);
    return 1;
  }
  if (id == kRooms || id == kListed || id == kWithoutRoom) {
    OnListNotice(dialog, id, m.notifyCode);
    return 1;
  }
  // These loops do not return: after an option or highlight box has been handled, its id still
  // goes through the switch below.
  for (const OptionBox& box : kOptionBoxes) {
    if (id == box.id || id == box.key) FlipOption(dialog, box, id == box.key);
  }
  for (const HighlightBox& box : kHighlightBoxes) {
    if (id == box.id) ChooseHighlight(dialog, box);
  }
  switch (id) {
    // Command 1 is what the platform sends for Return. The width is stored before the room is
    // accepted, because accepting may close the dialog.
    case 1:
    case kAccept: KeepWidth(dialog); AcceptRoom(dialog, ChosenWidth(dialog)); break;
    case kAssignClass:
    case kAssignClass + 1:
    case kAssignClass + 2: {
      int room = 0;
      // The width comes from the button pressed, not from the radio buttons, and the stored
      // preference stays as it is.
      if (EvaluateChosenRoom(dialog, room, false) == 1) End(dialog, room | ((id - kAssignClass) << kRoomWidthShift));
      break;
    }
    case kExchange: {
      int room = 0;
      if (EvaluateChosenRoom(dialog, room, false) == 2) End(dialog, room);
      break;
    }
    case kRemoveAtCursor: RemoveRooms(dialog, false); break;
    case kRemoveAll: RemoveRooms(dialog, true); break;
    case kHighlightMixed:
      // The bit is flipped without reading the box. The two stay in step because the box was set
      // from this bit when the dialog was created.
      RoomDialog().highlight ^= 0x04;
      RebuildRoomChoice(dialog);
      break;
    case kBackwards:
    case kKeyF8:
      if (id == kKeyF8) services::SetItemChecked(dialog, kBackwards, !services::IsItemChecked(dialog, kBackwards));
      ui::ElementChooser().roomBackwards = services::IsItemChecked(dialog, kBackwards);
      break;
    case kSearch:
    case kKeyF2:
      ui::SelectListItemByKey(dialog, kRooms, model::kRooms, false);
      ShowRoomSelection(dialog);
      break;
    case kKeyF11:
      // The width and the row are saved before the switch, because OnCreateRoomChoice takes them
      // from the preference byte and the list cursor.
      KeepWidth(dialog);
      model::SetListCursorOf(model::kRooms, SelectedRow(dialog, kRooms));
      SwitchLayout(dialog);
      break;
    case kSkip: End(dialog, kRoomChoiceSkipped); break;
    case kCancel: End(dialog, kRoomChoiceCancelled); break;
    case kKeyF12: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: ui::HandleListLayoutCommandFor(dialog, id, kRoomListLayout, false, model::kRooms, kRooms, RoomRowExtraWidth()); break;
  }
  return 1;
}

void DrawRoomChoiceItem(WindowHandle dialog, const platform::DrawItemInfo& item) {
  switch (item.controlId) {
    case kRooms: DrawRoomRow(item); break;
    case kListed: DrawListedUnitRow(dialog, item); break;
    case kWithoutRoom: DrawWaitingClassRow(item); break;
    case kWeekGrid: PaintRoomWeek(dialog, item); break;
    case kUnitGrid: {
      const int unit = ui::RecordGrid().recordShown;
      ui::PaintDialogGrid(dialog, item, model::IsValidUnit(unit) ? model::UnitEntryListAt(unit) : nullptr);
      break;
    }
    default: break;
  }
}

void OnWeekScroll(WindowHandle dialog, platform::ScrollCode code, int position) {
  int& first = RoomDialog().firstPeriod;
  switch (code) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= 5; break;
    case platform::ScrollCode::PageDown: first += 5; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = position; break;
    // Other scroll codes leave at once, without repainting.
    default: return;
  }
  // With 8 periods the first one shown stays within 0 to 7, so a page down from 5 gives 10 and
  // then 7. The inner maximum keeps the upper limit from falling below 0 when there are no
  // periods.
  first = std::clamp(first, 0, std::max(model::PeriodsPerDay() - 1, 0));
  platform::InvalidateWindow(platform::DialogItem(dialog, kWeekGrid));
}

std::intptr_t RoomChoiceProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateRoomChoice(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && m.measureItem->controlId == kRooms) {
        ui::MeasureListItem(*m.measureItem, kRoomListLayout, RoomRowExtraWidth());
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRoomChoiceItem(m.window, *m.drawItem);
      return 1;
    case platform::Msg::VScroll:
      // Both scroll bars send the same message, so they are told apart by the control that sent
      // it.
      if (m.control == platform::DialogItem(m.window, kWeekScroll)) OnWeekScroll(m.window, m.scrollCode, m.scrollPosition);
      if (m.control == platform::DialogItem(m.window, ui::kRecordGridScrollBar)) ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: return OnRoomChoiceCommand(m.window, m);
    default: return 0;
  }
}

// The class in columns after "12: 1 3(3) ": the subject followed by "-",
// the teacher at 12, "-" at 23, the room at 24 and from 36 each group of
// the entry's run after a "-", 12 characters apiece; the whole text stays
// within 101 characters.
constexpr std::size_t kTitleLength = 101;
constexpr std::size_t kTeacherColumn = 12;
constexpr std::size_t kRoomColumn = 24;
constexpr std::size_t kGroupsColumn = 36;
constexpr std::size_t kGroupWidth = 12;

std::string ClassTitle(int unit, model::ConstWords entry) {
  auto code = [](int kind, int element) {
    if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string();
    char text[16] = {};
    model::FormatCodeLevel(kind, element, text);
    std::string s(text);
    // For a text of blanks only, the search gives npos, and npos + 1 is 0, so the whole string is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  const std::string head = std::to_string(unit) + ": " + FormatUnitPlacementText(unit);
  // Padded with blanks to the full 101 characters, so that each part can be written at its column
  // whatever the length of the parts before it.
  std::string title = head + std::string(kTitleLength - std::min(head.size(), kTitleLength), ' ');
  std::size_t end = head.size();
  // Overwrites in place and never lengthens the title; what passes the limit is cut or dropped.
  // After a head of 11 characters the groups start at 47, 59, 71, 83 and 95: the fifth keeps at
  // most 6 characters, and a sixth, at 107, is left out.
  const auto put = [&](std::size_t column, const std::string& text) {
    const std::size_t at = head.size() + column;
    if (at >= kTitleLength) return;
    const std::size_t length = std::min(text.size(), kTitleLength - at);
    title.replace(at, length, text, 0, length);
    end = std::max(end, at + length);
  };
  const std::string subject = code(model::kSubjects, model::EntrySubject(entry));
  put(0, subject + "-");
  put(kTeacherColumn, code(model::kTeachers, model::EntryTeacher(entry)));
  // The dash lands on the last of the teacher's 12 characters and is written later, so it replaces
  // the twelfth character of a teacher code that long.
  put(kRoomColumn - 1, "-" + code(model::kRooms, model::EntryRoom(entry)));
  const model::ConstWords groups = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
  const std::uint8_t* last = model::ListTableEnd(groups);
  std::size_t column = kGroupsColumn;
  for (model::ConstWords g = groups; model::BoundedWord(g, last) != model::kEndWord; g += model::kWordBytes) {
    put(column, "-" + code(model::kGroups, model::WordAt(g, 0)));
    column += kGroupWidth;
  }
  // Drops the blank padding after the furthest character written.
  title.resize(end);
  return title;
}

}  // namespace

RoomChoiceDialog& RoomDialog() {
  static RoomChoiceDialog dialog;
  return dialog;
}

// Prepares the shared area, runs the dialog and returns its result: the room with the width above
// it, or the skipped or cancelled value. The chosen room is not written into the edited class
// here, but changes made to other classes while the dialog was open have already been made in the
// model.
int ChooseRoomForEntry(platform::WindowHandle owner, int unit, model::Words entry, bool skipCellTest) {
  if (!model::IsValidUnit(unit) || entry == nullptr) return kRoomChoiceCancelled;
  RoomChoiceArea& a = RoomChoice();
  a.unit = unit;
  a.entry = entry;
  a.skipCellTest = skipCellTest;
  a.placement = model::GetUnitPlacementWord(unit);
  a.day = a.placement == model::kNotPlaced ? -1 : model::DayOfPlacement(a.placement);
  a.period = a.placement == model::kNotPlaced ? 0 : model::PeriodOfPlacement(a.placement);
  a.title = ClassTitle(unit, entry);
  // The option is set anew at each opening from the class being edited, so its stored value does
  // not carry over from the last dialog.
  SetOption(kOptionFixRoom, (model::WordAt(entry, 1) & model::kEntryRoomFixed) != 0 || model::HasUnplacedOrdinaryGroupClass() != 0);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  model::SetListCursorOf(model::kRooms, std::clamp(model::ListCursorOf(model::kRooms), 0, std::max(rooms - 1, 0)));
  // Starts one period before the unit's own, so period 4 shows from 3; period 0 and an unplaced
  // unit start at 0.
  RoomDialog().firstPeriod = std::max(a.period - 1, 0);
  // The list context is shared with other dialogs, so the caller's is kept and put back once this
  // one ends.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kRoomListLayout, kRooms, model::kRooms};
  const bool larger = services::pref::AnyBit(kLayoutPreference, kLayoutBit);
  int result = services::RunDialogInModalLevel(larger ? kLargerRoomChoiceTemplate : kRoomChoiceTemplate, owner, RoomChoiceProcedure);
  ui::ElementLists().context = previous;
  // The waiting classes hold pointers into the unit entries, which should not outlive the dialog.
  RoomDialog().waiting.clear();
  // A dialog that could not be opened is reported to the caller as cancelled.
  return result == platform::kDialogFailed ? kRoomChoiceCancelled : result;
}

}  // namespace units

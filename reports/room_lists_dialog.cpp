// AsignaGenAulasGr and its second layout AsignaGenAulasGr1: the ordered
// room lists of subjects and groups for the bulk room assignment. Rooms
// chosen in the rooms list go to the lists of the subjects and groups
// chosen; the list of the current subject or group shows in the room
// column with each room's place; the lists are saved and read as ".aad".
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "reports/room_assignment_lists.h"
#include "reports/room_dialog_lists.h"
#include "services/dialog_layouts.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace reports {
namespace room_lists_ui {
namespace {

using platform::Message;
using platform::WindowHandle;

// ShowSelectedCount writes to the list's id plus 2, so 104, 204 and 304 belong to the counts of
// these three lists.
constexpr int kSubjectList = 102;
constexpr int kGroupList = 202;
constexpr int kRoomList = 302;
constexpr int kAddButton = 310;
constexpr int kListedRooms = 402;
constexpr int kListedCount = 404;
constexpr int kAppendCheck = 500;
constexpr int kThirdPassCheck = 501;
constexpr int kElementDescription = 601;
constexpr int kRoomDescription = 602;
constexpr int kSaveButton = 700;
constexpr int kLoadButton = 701;
constexpr int kAssignButton = 703;
constexpr int kAssociatedButton = 704;
constexpr int kLayoutButton = 11000;
// Three consecutive ids, 990 to 992, search the subjects, the groups and the rooms.
constexpr int kFirstSearch = 990;
constexpr int kListedLayout = 70;
constexpr int kStrAbandonChanges = 6;
constexpr int kStrSaveLists = 17656;
constexpr int kStrListFull = 17657;
constexpr int kHelpTopic = 1155;
constexpr int kOpen = 0;
constexpr int kSaveAs = 3;

// The three element lists: control, layout code and kind.
struct ElementListSpec {
  int control;
  int layout;
  int kind;
};
// The order matters: kept uses the same indices, and the code takes entry 0 as the subjects and
// entry 2 as the rooms.
constexpr std::array<ElementListSpec, 3> kLists = {{{kSubjectList, 67, model::kSubjects},
                                                    {kGroupList, 68, model::kGroups},
                                                    {kRoomList, 69, model::kRooms}}};

// One state serves both layouts. It is reset only in RunRoomListsDialog, so unsaved changes and
// kept rows outlive a layout switch.
struct RoomListsDialog {
  // Within a run, only a save or a load that returns 1 clears this.
  bool changed = false;
  bool reopen = false;
  int currentKind = -1;  // 0 subjects, 1 groups, -1 none
  int currentElement = -1;
  // The control id of the element list that last had the focus. The search key and the list layout
  // commands act on it.
  int focused = kSubjectList;
  // The rows selected in the three lists when the layout was switched.
  std::array<std::vector<int>, 3> kept;
};

RoomListsDialog& State() {
  static RoomListsDialog state;
  return state;
}

bool SecondLayout() { return services::InSecondLayout(kRoomListsSecondLayout); }

WindowHandle List(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

const ElementListSpec& SpecOf(int control) {
  for (const ElementListSpec& s : kLists) {
    if (s.control == control) return s;
  }
  // An id that is not in the table is treated as the subject list.
  return kLists[0];
}

int ElementAtRow(int kind, int row) { return model::ElementAtOrderPosition(kind, row); }

// Counts the rooms before the first 0. A list with all 64 slots used has no 0 and counts 64, and
// an empty span counts 0.
int ListedCount(std::span<const std::uint8_t> list) {
  return static_cast<int>(std::find(list.begin(), list.end(), 0) - list.begin());
}

// With no current element the span is empty, so callers can count and search it without a test of
// their own.
std::span<std::uint8_t> CurrentList() {
  const RoomListsDialog& s = State();
  return s.currentKind < 0 ? std::span<std::uint8_t>() : RoomListOf(s.currentKind, s.currentElement);
}

// Adding needs a room and at least one subject or group to receive it.
void UpdateAddRoomsButton(WindowHandle dialog) {
  const bool elements = platform::ListSelectedCount(List(dialog, kSubjectList)) > 0 || platform::ListSelectedCount(List(dialog, kGroupList)) > 0;
  platform::EnableItem(dialog, kAddButton, elements && platform::ListSelectedCount(List(dialog, kRoomList)) > 0);
}

// The room column follows the current element's list: its length, and the
// listed room with the smallest number at the top.
void ShowCurrentList(WindowHandle dialog) {
  const std::span<std::uint8_t> list = CurrentList();
  const int count = ListedCount(list);
  platform::SetItemInt(dialog, kListedCount, count);
  // Rows of this column are room numbers, not order positions, so a room number serves directly as
  // the top row. For the list 9, 4, 7 the column scrolls to row 4.
  if (count > 0) platform::SetListTopIndex(List(dialog, kListedRooms), *std::min_element(list.begin(), list.begin() + count));
  platform::RedrawList(List(dialog, kListedRooms));
}

// The rooms a class can be given: not room 0, not multiple, not "sin aula".
void MarkEligibleRooms() {
  // The marks live in an array of the model, not in the dialog. IsEligibleRoom reads them while
  // the dialog runs, so they must stay as written here until it ends.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int room = 0; room < model::ElementCountOfKind(model::kRooms); ++room) marks[room] = model::IsUnusableRoom(room) != 0 ? 0 : 1;
}

// The range test comes first because the array has a fixed size.
bool IsEligibleRoom(int room) { return room >= 0 && room < model::kElementMarkArraySize && model::ElementMarkArray()[room] != 0; }

void FillLists(WindowHandle dialog) {
  RoomListsDialog& s = State();
  for (std::size_t i = 0; i < kLists.size(); ++i) {
    const ElementListSpec& spec = kLists[i];
    const WindowHandle list = List(dialog, spec.control);
    platform::SetListItemHeight(list, ui::ListRowHeight(spec.layout));
    ui::FillElementList(list, spec.kind, spec.layout);
    // Restores the selection saved by SwitchLayout. On a first opening the kept rows are empty and
    // nothing is selected.
    for (const int row : s.kept[i]) platform::SetListSelected(list, row, true);
    s.kept[i].clear();
    ShowSelectedCount(dialog, spec.control);
  }
  const WindowHandle listed = List(dialog, kListedRooms);
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  // Eleven characters leave room for the longest text DrawListedRoom builds: five of the code, a
  // space and a place of up to two digits, eight in all.
  platform::SetListColumnWidth(listed, 11 * std::max(1, fonts.fixedCharWidth));
  // Every room gets a row, even those that cannot be assigned, so that the row index equals the
  // room number. The text added is just the number; DrawListedRoom paints the code.
  for (int room = 0; room < model::ElementCountOfKind(model::kRooms); ++room) platform::ListAddItem(listed, std::to_string(room));
}

std::intptr_t OnCreate(WindowHandle dialog) {
  if (SecondLayout()) services::PlaceDialogNearOwner(dialog);
  else services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kHelpTopic;
  // The marks are set before the room list is filled, since its rows are drawn with unmarked rooms
  // in mind.
  MarkEligibleRooms();
  FillLists(dialog);
  services::SetItemChecked(dialog, kThirdPassCheck, RoomListsThirdPass());
  UpdateAddRoomsButton(dialog);
  // Stays off until a click in the room list lands on a room that qualifies.
  platform::EnableItem(dialog, kAssociatedButton, false);
  ShowCurrentList(dialog);
  State().focused = kSubjectList;
  ui::ShowListCountCaptionFor(dialog, kLists[0].layout, false, model::kSubjects);
  platform::GiveFocus(List(dialog, kSubjectList));
  return 0;
}

// Focus and selection changes both make the element at the caret the current one, whose list the
// room column then shows. Other notifications stop at the second test.
void OnElementList(WindowHandle dialog, int control, int notify) {
  const ElementListSpec& spec = SpecOf(control);
  RoomListsDialog& s = State();
  if (notify == platform::notify::kListSetFocus) {
    s.focused = control;
    ui::ShowListCountCaptionFor(dialog, spec.layout, false, spec.kind);
  }
  if (notify != platform::notify::kListSelChange && notify != platform::notify::kListSetFocus) return;
  const int row = platform::ListCaret(List(dialog, control));
  // Rejects a list without a caret and a caret beyond the elements.
  if (row < 0 || row >= model::ElementCountOfKind(spec.kind)) return;
  const int element = ElementAtRow(spec.kind, row);
  platform::SetItemText(dialog, kElementDescription, DescribedElement(spec.kind, element));
  // The range is extended before the count is shown, so the count includes the rows it adds.
  if (notify == platform::notify::kListSelChange) ui::ShiftSelectRange(dialog, row, control);
  ShowSelectedCount(dialog, control);
  // Only the subject and group lists reach this method, so whatever is not a subject is a group.
  s.currentKind = spec.kind == model::kSubjects ? 0 : 1;
  s.currentElement = element;
  ShowCurrentList(dialog);
  UpdateAddRoomsButton(dialog);
}

void OnRoomList(WindowHandle dialog, int notify) {
  if (notify == platform::notify::kListSetFocus) {
    State().focused = kRoomList;
    ui::ShowListCountCaptionFor(dialog, kLists[2].layout, false, model::kRooms);
    // Focus in the room list leaves the current subject or group alone, so the room column keeps
    // showing that element's list.
    return;
  }
  if (notify != platform::notify::kListSelChange) return;
  const WindowHandle list = List(dialog, kRoomList);
  const int row = platform::ListCaret(list);
  if (row < 0 || row >= model::ElementCountOfKind(model::kRooms)) return;
  const int room = ElementAtRow(model::kRooms, row);
  platform::SetItemText(dialog, kRoomDescription, DescribedElement(model::kRooms, room));
  // A click on a room that cannot be assigned is undone at once. The caret stays on it, which lets
  // SelectAssociatedRooms start from a multiple room that is not itself selected.
  if (IsEligibleRoom(room)) ui::ShiftSelectEligibleRange(dialog, row, kRoomList);
  else platform::SetListSelected(list, row, false);
  ShowSelectedCount(dialog, kRoomList);
  platform::EnableItem(dialog, kAssociatedButton, model::GetRoomMaxClasses(room) > 0);
  UpdateAddRoomsButton(dialog);
}

// Puts the room into an element's list: first of a list started anew, or
// after the rooms already there (never twice). False when the list is full.
bool StoreRoom(std::span<std::uint8_t> list, int room, bool startAnew) {
  // An element without a list counts as done, so the caller shows no message that the list is
  // full.
  if (list.empty()) return true;
  if (startAnew) {
    // Clearing all the slots drops the old rooms and leaves a 0 after the new one to end the list.
    std::fill(list.begin(), list.end(), 0);
    list[0] = static_cast<std::uint8_t>(room);
    return true;
  }
  const auto end = std::find(list.begin(), list.end(), 0);
  // Adding 9 to the list 5, 9 changes nothing, while adding 3 makes it 5, 9, 3.
  if (std::find(list.begin(), end, room) != end) return true;
  if (end == list.end()) return false;
  *end = static_cast<std::uint8_t>(room);
  return true;
}

// Rooms are the outer loop, so each chosen element receives them in the order of the room list,
// and that becomes their order of preference. Without the append check, choosing rooms 4 and 7
// first makes a list 4 alone and then 4, 7.
void AddSelectedRooms(WindowHandle dialog) {
  const bool append = services::IsItemChecked(dialog, kAppendCheck);
  bool first = true;
  for (const int roomRow : SelectedListRows(List(dialog, kRoomList))) {
    // Row 0 is skipped before first is cleared, so the next room still starts the lists anew.
    if (roomRow < 1) continue;
    const int room = ElementAtRow(model::kRooms, roomRow);
    for (const int control : {kSubjectList, kGroupList}) {
      const ElementListSpec& spec = SpecOf(control);
      for (const int row : SelectedListRows(List(dialog, control))) {
        if (row >= model::ElementCountOfKind(spec.kind)) continue;
        const int element = ElementAtRow(spec.kind, row);
        if (!StoreRoom(RoomListOf(control == kSubjectList ? 0 : 1, element), room, first && !append)) {
          services::ShowErrorByIdWithText(kStrListFull, DescribedElement(spec.kind, element) + " - " + DescribedElement(model::kRooms, room), '\n');
          // A full list refuses this room, but the other chosen elements still get it.
          continue;
        }
        State().changed = true;
      }
    }
    // Cleared only after every chosen element has taken the first room. Inside the inner loops,
    // only the first element's old list would be replaced.
    first = false;
  }
  // Nothing stays selected in the three lists, which is why the add button is switched off below
  // without a new check.
  for (const ElementListSpec& spec : kLists) DeselectList(dialog, spec.control);
  ShowCurrentList(dialog);
  platform::GiveFocus(List(dialog, kSubjectList));
  platform::EnableItem(dialog, kAddButton, false);
}

// Starts from the room at the caret, selected or not, and adds to the selection without removing
// what was there.
void SelectAssociatedRooms(WindowHandle dialog) {
  const WindowHandle list = List(dialog, kRoomList);
  const int row = platform::ListCaret(list);
  if (row < 0 || row >= model::ElementCountOfKind(model::kRooms)) return;
  const int multiple = ElementAtRow(model::kRooms, row);
  for (int other = 0; other < model::ElementCountOfKind(model::kRooms); ++other) {
    // The loop counts rows, so each one is turned into a room number before its association is
    // compared.
    if (other != row && model::GetAssociatedMultipleRoom(ElementAtRow(model::kRooms, other)) == multiple) platform::SetListSelected(list, other, true);
  }
  ShowSelectedCount(dialog, kRoomList);
  UpdateAddRoomsButton(dialog);
}

bool SaveLists(WindowHandle dialog) {
  const bool saved = files::ChooseDataFile(dialog, files::kKindRoomLists, kSaveAs) == 1;
  // A cancelled save keeps the changes marked, so the user is asked about them again.
  if (saved) State().changed = false;
  // The active dialog is set again because another dialog has been open in between.
  services::ShellState().activeDialog = dialog;
  return saved;
}

// Asks only when something would be lost. The second button is the default, so a quick Enter does
// not drop the changes.
bool ChangesMayGo() {
  return !State().changed ||
         services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes;
}

void LoadLists(WindowHandle dialog) {
  if (!ChangesMayGo()) return;
  if (files::ChooseDataFile(dialog, files::kKindRoomLists, kOpen) == 1) State().changed = false;
  services::ShellState().activeDialog = dialog;
  // The current element stays the same, but its list may now hold other rooms.
  ShowCurrentList(dialog);
}

// The position is remembered only for the second layout, the one OnCreate does not centre.
void EndRoomLists(WindowHandle dialog, int result) {
  services::ShellState().activeDialog = platform::kNoWindow;
  if (SecondLayout()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, result);
}

// Cancel returns to the dialog. Answering No still assigns with the edited lists, because they are
// held in memory and the file is only a copy.
void Assign(WindowHandle dialog) {
  if (State().changed) {
    const int answer = services::AskYesNoCancelById(kStrSaveLists, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return;
    if (answer == platform::kAnswerYes) SaveLists(dialog);
  }
  // Read before the dialog ends, while the check box still exists.
  RoomListsThirdPass() = services::IsItemChecked(dialog, kThirdPassCheck);
  EndRoomLists(dialog, 1);
}

// Ends the dialog directly, not through EndRoomLists: after the toggle, SecondLayout would answer
// for the layout about to open.
void SwitchLayout(WindowHandle dialog) {
  services::ToggleSecondLayout(kRoomListsSecondLayout);
  RoomListsDialog& s = State();
  s.reopen = true;
  // The selected rows and the third pass check are carried over by hand, since they live in the
  // controls. The room lists themselves do not depend on the window.
  for (std::size_t i = 0; i < kLists.size(); ++i) s.kept[i] = SelectedListRows(List(dialog, kLists[i].control));
  RoomListsThirdPass() = services::IsItemChecked(dialog, kThirdPassCheck);
  platform::EndDialog(dialog, 0);
}

void Search(WindowHandle dialog, int control) {
  ui::SelectListItemByKey(dialog, control, SpecOf(control).kind, true);
}

std::intptr_t OnCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  switch (id) {
    case kSubjectList: case kGroupList: OnElementList(dialog, id, m.notifyCode); return 1;
    case kRoomList:
      // A double click does the same as the add button but is not held back by its disabled state.
      // With no subject or group chosen, it stores nothing and only clears the selection.
      if (m.notifyCode == platform::notify::kListDoubleClick) AddSelectedRooms(dialog);
      else OnRoomList(dialog, m.notifyCode);
      return 1;
    case kListedRooms:
      if (m.notifyCode == platform::notify::kListSelChange) {
        const int room = platform::ListCaret(List(dialog, kListedRooms));
        if (room >= 0) platform::SetItemText(dialog, kRoomDescription, DescribedElement(model::kRooms, room));
      }
      return 1;
    case kAddButton: AddSelectedRooms(dialog); return 1;
    case kAssociatedButton: SelectAssociatedRooms(dialog); return 1;
    case kSaveButton: SaveLists(dialog); return 1;
    case kLoadButton: LoadLists(dialog); return 1;
    case kAssignButton: Assign(dialog); return 1;
    // Id 2 is the standard Windows cancel command, which Escape also sends.
    case 2:
      if (ChangesMayGo()) EndRoomLists(dialog, 0);
      return 1;
    case kLayoutButton: case ui::kLayoutKey: SwitchLayout(dialog); return 1;
    case kFirstSearch: Search(dialog, kSubjectList); return 1;
    case kFirstSearch + 1: Search(dialog, kGroupList); return 1;
    case kFirstSearch + 2: Search(dialog, kRoomList); return 1;
    case ui::kSearchKey: Search(dialog, State().focused); return 1;
    case ui::kNotesKey: ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    // Remaining ids are tried as layout commands for the list that last had the focus.
    default: {
      const ElementListSpec& spec = SpecOf(State().focused);
      ui::HandleListLayoutCommandFor(dialog, id, spec.layout, true, spec.kind, spec.control, 0);
      return 1;
    }
  }
}

// A room of the room column: its code, and its place in the current list
// highlighted when it stands there.
void DrawListedRoom(const platform::DrawItemInfo& item) {
  // Windows can ask to draw item -1 when a list is empty but has the focus.
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int room = item.item;
  const std::span<std::uint8_t> list = CurrentList();
  const int count = ListedCount(list);
  // The search stops at the listed count, before the 0 that ends the list. Otherwise row 0 would
  // match that 0 and room 0 would appear as listed.
  const auto at = std::find(list.begin(), list.begin() + count, room);
  const bool listed = at != list.begin() + count;
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  if (listed) {
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    // Listed rooms always take the highlight colours. The others use the room's own colours, or
    // the plain window colours when SetElementColours returns a negative value.
    services::SetSystemColours(canvas, 1);
  } else if (ui::SetElementColours(canvas, model::kRooms, model::OrderPositionOf(model::kRooms, room), ui::kViewDialogs, 0) < 0) {
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    services::SetSystemColours(canvas, 0);
  }
  char code[16] = {};
  model::FormatCodeLevel(model::kRooms, room, code);
  std::string text = platform::Utf8From1252(std::string(code, 5));
  // Places count from 1: in the list 9, 4, 7, room 4 is drawn with a 2 after its code.
  if (listed) text += " " + std::to_string(at - list.begin() + 1);
  platform::Rect r = item.rect;
  canvas.DrawText(r, text, platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void OnDrawItem(const platform::DrawItemInfo& item) {
  if (item.controlId == kListedRooms) {
    DrawListedRoom(item);
    return;
  }
  const ElementListSpec& spec = SpecOf(item.controlId);
  // Greying applies to the room list alone, whose marks MarkEligibleRooms has set.
  const unsigned grey = spec.control == kRoomList ? ui::kRowGreyUnmarked : 0;
  ui::DrawElementItem(item, static_cast<unsigned>(spec.kind) | grey, ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(spec.layout), 0);
}

void OnMeasureItem(platform::MeasureItemInfo& measure) {
  if (measure.controlId == kListedRooms) {
    // A quarter more than the line height, so 16 becomes 20. The lower bound of 1 keeps the height
    // above zero.
    measure.height = 5 * std::max(1, services::ShellState().fonts.fixedLineHeight) / 4;
    return;
  }
  ui::MeasureListItem(measure, SpecOf(measure.controlId).layout, 0);
}

// Messages that carry a structure are handled only when its pointer is set, but count as processed
// either way.
std::intptr_t AsignaGenAulasGrDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) OnMeasureItem(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) OnDrawItem(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace
}  // namespace room_lists_ui

// Kept apart from the dialog state, so the choice survives the reset below and is the starting
// value the next time the dialog opens.
bool& RoomListsThirdPass() {
  static bool third = false;
  return third;
}

int RunRoomListsDialog() {
  using namespace room_lists_ui;
  // Forgets the changed mark, current element and kept rows of an earlier run before the first
  // window opens.
  State() = RoomListsDialog{};
  return services::RunDialogInLayouts("AsignaGenAulasGr", kRoomListsSecondLayout, AsignaGenAulasGrDlgProc, 0, State().reopen) == 1 ? 1 : 0;
}

}  // namespace reports

// The element chooser dialog ElijaDato / ElijaDato1.
#include "ui/element_chooser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "model/model.h"
#include "model/lists/entry_walk.h"
#include "ui/dialog_keys.h"
#include "ui/element_chooser_rooms.h"
#include "ui/element_list.h"
#include "ui/element_list_editing.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/numbers.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"

namespace ui {
namespace {

using platform::WindowHandle;

// Controls.
constexpr int kList = 200;
constexpr int kChooserPosition = 100;
constexpr int kKindLabel = 101;
constexpr int kChooserDescription = 103;
constexpr int kGoTo = 31;
constexpr int kGoToSpin = 32;
constexpr int kChooserAddEditHint = 1102;
constexpr int kChooserSort = 105;
constexpr int kLayout = services::KeyCommand(platform::key::kF11);   // a button too
constexpr int kKeyF7 = services::KeyCommand(platform::key::kF7);
constexpr int kKeyF8 = services::KeyCommand(platform::key::kF8);
constexpr int kKeyF9 = services::KeyCommand(platform::key::kF9);
// Ends the dialog with kChooseSkipped, which callers can tell apart from a cancel; it acts only in
// context 144.
constexpr int kSkip = 31500;
constexpr int kTimes = 531;
constexpr int kTimesSpin = 532;
// Four digits are enough for a position among the kMaxChoosable (4092) elements that have a mark.
constexpr int kGoToDigits = 4;

// Strings.
constexpr int kStrForSubstitute = 4140;
constexpr int kStrToSubstitute = 4605;
constexpr int kStrExcursion = 4253;

constexpr int kRoomChoiceListId = 132;
constexpr int kFirstChooserListId = 14;

// The controls each context shows; the others are hidden.
struct ContextControls {
  // Compared with ElementChooser().context; a context without an entry in the table gets no extra
  // controls.
  int context;
  std::initializer_list<int> ids;
};
const ContextControls kContextControls[] = {
    {kContextRoomOfClasses, {399, 400, 401, 402}},
    {kContextTimes, {530, kTimes, kTimesSpin}},
    {kContextRoomChoice, {302, 303, 304, kSkip}},
    {kContextSearchBackwards, {177}},
    {kContextPlacement, {800, 801, 802}},
};
// Must hold every id that kContextControls names. Only these ids are hidden before a context shows
// its own, so an id listed there but not here would stay on screen in the other contexts.
constexpr int kAllContextControls[] = {399, 400, 401, 402, 530, kTimes, kTimesSpin, 302, 303, 304, kSkip, 177,
                                       800, 801, 802};
// Boxes of context 8 that only a school with two shifts shows.
constexpr int kShiftBoxes[] = {401, 402};

// The check boxes whose state a preference bit keeps.
struct KeptBox {
  int context;
  int id;
  ChooserPreferenceBit bit;
};
// Box 303 is absent because its state lives in roomBackwards and not in a preference. Box 177 is
// absent because its bit depends on the kind, and 800 to 802 because they share a two-bit number.
constexpr KeptBox kKeptBoxes[] = {
    {kContextRoomOfClasses, 400, kRoomsWithoutTeacher},
    {kContextRoomOfClasses, 401, kRoomsDoubleGroups},
    {kContextRoomOfClasses, 402, kRoomsMixedGroups},
    {kContextRoomChoice, 302, kGoToNoRoom},
    {kContextRoomChoice, 304, kEnterRoom},
};

ChooserPreferenceBit BackwardsBit(int kind) { return kind == 0 ? kBackwardsSubjects : kBackwardsOthers; }

// The preferences offer a toggle here, not a set, so the bit is flipped only when it differs from
// the wanted state. Without the comparison, accepting the dialog twice with the same box checked
// would turn the preference off again.
void SetPreference(ChooserPreferenceBit bit, bool on) {
  if (ChooserPreference(bit) != on) services::pref::ToggleBits(bit.offset, bit.mask);
}

// The dialog while it is open.
struct ChooserDialog {
  // Selects the row layout, height and fill of the list. ChooseElement sets it before the dialog
  // runs.
  int listId = 0;
  // An element number, not a row; a negative one selects the first row. A switch of layout
  // overwrites it with the current element.
  int initialElement = -1;
  // Counts the extra "no group" row too, so it can be one more than ChooserCount().
  // FillChooserList sets it, and the row checks depend on it.
  int rows = 0;
  // Indexed by room number and not by row, so a new sort order does not disturb it.
  std::vector<int> roomHours;   // context 144: weekly hours of each room's block classes
};

ChooserDialog& OpenChooser() {
  static ChooserDialog dialog;
  return dialog;
}

int ChooserKind() { return ElementChooser().kind; }
int ChooserCount() { return model::ElementCountOfKind(ChooserKind()); }
// The option counts only for groups (kind 1); with another kind the bit has no effect.
bool HasNoGroupRow() { return ChooserKind() == 1 && (ElementChooser().options & kChooseWithNoGroupRow) != 0; }
bool TwoShifts() { return model::DayTables().dayHalfCount == 2; }

int ChooserElementAtRow(int row) {
  if (row >= ChooserCount()) return row;   // the extra row stands for the number of groups
  return model::ElementAtOrderPosition(ChooserKind(), row);
}

// Decides both the grey text and whether a row can be accepted. The extra row has no mark and can
// be chosen whenever it exists. An element numbered 4092 or more has no place in the marks array
// and is refused before the array is read.
bool ChoosableRow(int row) {
  if (row < 0 || row >= OpenChooser().rows) return false;
  if (row >= ChooserCount()) return true;
  const int element = ChooserElementAtRow(row);
  return element >= 0 && element < kMaxChoosable && ElementChooser().choosable[element] != 0;
}

// One bit for each kind: kind 2 gives 1 << 2 = 0x04.
std::uint8_t ChooserLayoutMask(int kind) { return static_cast<std::uint8_t>(1 << (kind & 3)); }
bool LayoutBit(int kind) { return services::pref::AnyBit(kChooserLayoutPreference, ChooserLayoutMask(kind)); }
void ToggleLayoutBit(int kind) { services::pref::ToggleBits(kChooserLayoutPreference, ChooserLayoutMask(kind)); }

// The codes with levels of a unit's first entry: subject, teacher, room and
// its first group.
std::string FirstEntryText(int unit) {
  if (!model::IsValidUnit(unit)) return {};
  // Steps over the word that precedes the first entry. If the end word follows at once, the unit
  // has no entries and the caption gets no addition.
  const model::Words entry = model::UnitEntryListAt(unit) + model::kWordBytes;
  if (model::BoundedWord(entry, model::ListTableEnd(entry)) == model::kEndWord) return {};
  // Gives a code with a space in front, or nothing when the element is out of range, so that a
  // missing teacher or room leaves no gap. The padding at the end of the formatted text is cut; if
  // the text were all spaces, npos + 1 wraps to 0 and the whole text is erased.
  auto code = [](int kind, int element) {
    if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string();
    std::array<char, 16> text{};
    model::FormatCodeSpaceLevel(kind, element, text.data());
    std::string trimmed(text.data());
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    return " " + trimmed;
  };
  std::string text = code(0, model::EntrySubject(entry)) + code(3, model::EntryTeacher(entry)) +
                     code(2, model::EntryRoom(entry));
  // The groups may stand in a later entry than the first, so they are looked up separately; only
  // the first group number is used.
  const model::Words groups = model::FirstEntryWithGroups(entry);
  if (model::BoundedWord(groups, model::ListTableEnd(groups)) != model::kEndWord) {
    text += code(1, services::ReadU16(groups));
  }
  // The codes are joined as 1252 text and converted once, here at the end.
  return platform::Utf8From1252(text);
}

// Text that OnCreateChooser puts behind the kind's name in the caption. The contexts read what the
// caller left in the state: captionDate for an excursion, captionUnit for a unit entry.
std::string CaptionAddition() {
  const auto& s = ElementChooser();
  const int initial = OpenChooser().initialElement;
  switch (s.context) {
    case kContextSubstitute:
      return services::LoadResString(kStrForSubstitute) +
             (initial >= 0 ? platform::Utf8From1252(ElementShortDescription(ChooserKind(), initial)) : std::string());
    case kContextAbsent: return services::LoadResString(kStrToSubstitute);
    case kContextExcursion: return services::LoadResString(kStrExcursion) + " " + model::FormatPackedDate(s.captionDate);
    case kContextUnitEntry: return FirstEntryText(s.captionUnit);
    default: return {};
  }
}

// Hides all context controls first, then shows those of the current context and loads their values
// from the preferences or the state. KeepContextChoices is the counterpart that writes them back.
void ShowContextControls(WindowHandle dialog) {
  for (int id : kAllContextControls) platform::ShowItem(dialog, id, false);
  const auto& s = ElementChooser();
  for (const ContextControls& c : kContextControls) {
    if (c.context != s.context) continue;
    for (int id : c.ids) platform::ShowItem(dialog, id, true);
  }
  for (const KeptBox& box : kKeptBoxes) {
    if (box.context == s.context) services::SetItemChecked(dialog, box.id, ChooserPreference(box.bit));
  }
  switch (s.context) {
    case kContextRoomOfClasses:
      // Must come after the loop above, which has already shown all four controls of this context.
      // With one shift the two boxes are hidden again, and KeepContextChoices then leaves their
      // preference bits untouched.
      for (int id : kShiftBoxes) platform::ShowItem(dialog, id, TwoShifts());
      break;
    case kContextTimes:
      platform::SetUpDownBuddy(platform::DialogItem(dialog, kTimesSpin), platform::DialogItem(dialog, kTimes));
      // The range and the limit of two characters agree, and AcceptChooser clamps to the same 0 to
      // 99. The count starts at 0 each time the dialog is created.
      platform::SetUpDownRange(platform::DialogItem(dialog, kTimesSpin), 0, 99);
      platform::SetEditLimit(platform::DialogItem(dialog, kTimes), 2);
      platform::SetItemInt(dialog, kTimes, 0);
      break;
    case kContextRoomChoice: services::SetItemChecked(dialog, 303, s.roomBackwards); break;
    case kContextSearchBackwards:
      services::SetItemChecked(dialog, 177, ChooserPreference(BackwardsBit(ChooserKind())));
      break;
    case kContextPlacement:
      // Two bits can hold 3, but there are only three buttons, so a stored 3 is shown as 2 and
      // checks button 802.
      platform::CheckRadioItem(dialog, 800, 802,
                               800 + std::clamp(services::pref::Byte(kPlacementChoicePreference) & 3, 0, 2));
      break;
    default: break;
  }
}

// Stores the controls' values when the chooser is accepted, skipped or switched to the other
// layout; a cancel does not come here, so it drops the changes.
void KeepContextChoices(WindowHandle dialog) {
  auto& s = ElementChooser();
  for (const KeptBox& box : kKeptBoxes) {
    // A hidden box says nothing about the user's wish, so its stored bit is kept.
    if (box.context == s.context && platform::ItemShown(dialog, box.id)) {
      SetPreference(box.bit, services::IsItemChecked(dialog, box.id));
    }
  }
  switch (s.context) {
    case kContextRoomChoice: s.roomBackwards = services::IsItemChecked(dialog, 303); break;
    case kContextSearchBackwards: SetPreference(BackwardsBit(ChooserKind()), services::IsItemChecked(dialog, 177)); break;
    case kContextPlacement:
      for (int i = 0; i < 3; ++i) {
        if (!services::IsItemChecked(dialog, 800 + i)) continue;
        const std::uint8_t byte = services::pref::Byte(kPlacementChoicePreference);
        // Replaces bits 0-1 only. The same byte holds kGoToNoRoom (0x08) and kEnterRoom (0x10),
        // which must survive: 0x18 with button 802 chosen becomes 0x1A.
        services::pref::SetByte(kPlacementChoicePreference, static_cast<std::uint8_t>((byte & ~3) | i));
      }
      break;
    default: break;
  }
}

// The larger layout goes back where it was left; the room choice to where
// it was accepted last; anything else is centred.
void Place(WindowHandle dialog) {
  const auto& s = ElementChooser();
  if (LayoutBit(ChooserKind())) {
    services::PlaceDialogNearOwner(dialog);
  } else if (s.context == kContextRoomChoice && s.hasRoomChoicePosition) {
    platform::PlaceWindow(dialog, s.roomChoicePosition);
  } else {
    services::CentreDialog(dialog);
  }
}

// Called after KeepContextChoices, because the test below reads the two preference bits which that
// has just written, and before EndDialog, while the window still has a rectangle. Only
// AcceptChooser calls it, so a skip or a cancel leaves the remembered place alone.
void RememberPlace(WindowHandle dialog) {
  auto& s = ElementChooser();
  if (LayoutBit(ChooserKind())) services::RememberDialogPosition(dialog);
  if (s.context != kContextRoomChoice) return;
  const platform::Rect r = platform::WindowRect(dialog);
  // The position is stored in any case, but Place uses it only while this flag is set, that is,
  // after an accept with both boxes on.
  s.hasRoomChoicePosition = ChooserPreference(kGoToNoRoom) && ChooserPreference(kEnterRoom);
  s.roomChoicePosition = {r.left, r.top};
}

// Writes the description and the position, counted from 1: row 4 of 120 rows reads "5/120".
// Without a selection the old texts stay.
void ShowSelection(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kList));
  if (row < 0) return;
  std::string text;
  if (row >= ChooserCount()) {
    text = services::LoadResString(kStrNoGroup);
  } else {
    text = ElementDescription(ChooserKind(), ChooserElementAtRow(row));
  }
  platform::SetItemText(dialog, kChooserDescription, text);
  platform::SetItemText(dialog, kChooserPosition, std::to_string(row + 1) + "/" + std::to_string(OpenChooser().rows));
}

void SelectRow(WindowHandle dialog, int row) {
  // A typed 0 arrives as row -1 and selects the first row; 9999 in a list of 120 rows selects row
  // 119. The inner max keeps the upper bound from falling below the lower one when the list is
  // empty, which std::clamp does not allow.
  row = std::clamp(row, 0, std::max(OpenChooser().rows - 1, 0));
  platform::SetListCurrent(platform::DialogItem(dialog, kList), row);
  ShowSelection(dialog);
}

// The reverse of ChooserElementAtRow. An element number at or past the count means the extra row
// if the list has one, otherwise the first row, as a negative number does.
int RowOfElement(int element) {
  if (element < 0) return 0;
  if (element >= ChooserCount()) return HasNoGroupRow() ? ChooserCount() : 0;
  return model::OrderPositionOf(ChooserKind(), element);
}

bool RoomChoiceRows() { return ElementChooser().context == kContextRoomChoice && ChooserKind() == model::kRooms; }

// Rebuilds the rows, the row count and the spin range together. It runs at creation and again
// after an add, an edit or a sort, and it leaves the selection to the caller, who follows with
// SelectRow.
void FillChooserList(WindowHandle dialog) {
  // Computed anew with the rows, since an added room needs an entry too; the drawing reads these
  // hours and does not count them itself.
  if (RoomChoiceRows()) OpenChooser().roomHours = RoomChoiceHours();
  const WindowHandle list = platform::DialogItem(dialog, kList);
  platform::ListReset(list);
  OpenChooser().rows = RoomChoiceRows() ? FillElementListWide(list, ChooserKind(), OpenChooser().listId, RoomChoiceExtraWidth())
                                        : FillElementList(list, ChooserKind(), OpenChooser().listId);
  if (HasNoGroupRow()) {
    // Appended last, so its row number equals ChooserCount(); ChooserElementAtRow, ChoosableRow
    // and ShowSelection recognise it by that.
    platform::ListAddItem(list, std::string(1, ExtraRowLetter(ChooserKind(), OpenChooser().listId)));
    ++OpenChooser().rows;
  }
  platform::SetUpDownRange(platform::DialogItem(dialog, kGoToSpin), 1, std::max(OpenChooser().rows, 1));
}

std::intptr_t OnCreateChooser(WindowHandle dialog) {
  Place(dialog);
  services::ShellState().activeDialog = dialog;
  const int kind = ChooserKind();
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + ElementKindName(kind) +
                                         CaptionAddition());
  ShowListCountCaption(dialog, OpenChooser().listId, false);
  platform::SetListItemHeight(platform::DialogItem(dialog, kList), ListRowHeight(OpenChooser().listId));
  platform::SetEditLimit(platform::DialogItem(dialog, kGoTo), kGoToDigits);
  platform::SetUpDownBuddy(platform::DialogItem(dialog, kGoToSpin), platform::DialogItem(dialog, kGoTo));
  // Has to run before the first row is worked out below, because the clamp there uses the row
  // count it sets.
  FillChooserList(dialog);
  platform::SetItemText(dialog, kKindLabel, services::LoadResString(kStrKindPlural + kind));
  ShowAddEditHint(dialog, kChooserAddEditHint);
  ShowContextControls(dialog);
  const int row = std::clamp(RowOfElement(OpenChooser().initialElement), 0, std::max(OpenChooser().rows - 1, 0));
  platform::SetUpDownPosition(platform::DialogItem(dialog, kGoToSpin), row + 1);
  SelectRow(dialog, row);
  platform::FocusItem(dialog, kList);
  return 0;
}

// Closes the dialog in any case: a row that may not be chosen gives kChooseCancelled, yet the
// context's choices are still kept.
void AcceptChooser(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kList));
  int result = ChoosableRow(row) ? ChooserElementAtRow(row) : kChooseCancelled;
  if (result >= 0 && ElementChooser().context == kContextTimes) {
    // Packs the count above the element: element 37 three times gives 37 + 3 * 65536 = 196645.
    // Done only for a valid element, because adding to a negative result would spoil the cancel
    // code.
    result += std::clamp(platform::ItemInt(dialog, kTimes), 0, 99) << 16;
  }
  KeepContextChoices(dialog);
  RememberPlace(dialog);
  platform::EndDialog(dialog, result);
}

// Shift+double click adds an element, Ctrl+double click edits the one clicked.
void AddOrEdit(WindowHandle dialog, bool add) {
  // Ctrl on the click may have taken the row's choice away: the caret row.
  const WindowHandle list = platform::DialogItem(dialog, kList);
  const int row = platform::ListCurrent(list) >= 0 ? platform::ListCurrent(list) : platform::ListCaret(list);
  // A negative result means that no element was added or changed, and the list is left as it is.
  // The max keeps row -1 from being looked up when the list has neither a selection nor a caret.
  const int changed = Notifications().openElementDialog(dialog, ChooserKind(), ChooserElementAtRow(std::max(row, 0)), add);
  if (changed < 0) return;
  // An added or edited element can change the count and the order, so all rows are rebuilt.
  FillChooserList(dialog);
  // Marks were set before this element existed, perhaps by the caller, so it is allowed
  // explicitly. The bound keeps the write inside the array.
  if (add && changed < kMaxChoosable) ElementChooser().choosable[changed] = 1;
  // An added element is looked up at its place in the order; after an edit the same row is
  // selected again.
  SelectRow(dialog, add ? RowOfElement(changed) : row);
  // After SelectRow, which writes a description to this same control.
  platform::SetItemText(dialog, kChooserDescription, platform::Utf8From1252(ElementShortDescription(ChooserKind(), changed)));
}

void OnListCommand(WindowHandle dialog, int notifyCode) {
  if (notifyCode == platform::notify::kListSelChange) {
    ShowSelection(dialog);
  } else if (notifyCode == platform::notify::kListDoubleClick) {
    const bool shift = platform::IsKeyHeld(platform::key::kShift);
    const bool ctrl = platform::IsKeyHeld(platform::key::kControl);
    // With both keys held, Shift wins and an element is added. If adding and editing are not
    // permitted, the key is ignored and the double click accepts as usual.
    if ((shift || ctrl) && CanAddOrEditElements()) {
      AddOrEdit(dialog, shift);
    } else if (ChoosableRow(platform::ListCurrent(platform::DialogItem(dialog, kList)))) {
      AcceptChooser(dialog);
    }
  }
}

// The chosen element stays chosen in the new order.
void ResortChooser(WindowHandle dialog) {
  const auto& editSortKeys = Notifications().editSortKeys;
  // Read before the keys are edited, because afterwards the same row can stand for another
  // element.
  const int element = ChooserElementAtRow(platform::ListCurrent(platform::DialogItem(dialog, kList)));
  // Nothing is refilled when no handler is set or when it reports false.
  if (!editSortKeys || !editSortKeys(dialog, ChooserKind())) return;
  FillChooserList(dialog);
  SelectRow(dialog, RowOfElement(element));
}

// The list's layout commands; the room rows keep their group and hours
// columns beside the width the user sets.
int ChooserLayoutCommand(WindowHandle dialog, int commandId) {
  if (RoomChoiceRows()) {
    return HandleListLayoutCommandFor(dialog, commandId, OpenChooser().listId, false, ChooserKind(), kList, RoomChoiceExtraWidth());
  }
  return HandleListLayoutCommand(dialog, commandId, OpenChooser().listId, false);
}

// Saves what the new window needs before it is reopened: the selected element, from which
// OnCreateChooser works out the row, and the context's choices, which ShowContextControls loads
// again. The bit is toggled first because it selects the dialog's place.
void SwitchChooserLayout(WindowHandle dialog) {
  OpenChooser().initialElement = ChooserElementAtRow(platform::ListCurrent(platform::DialogItem(dialog, kList)));
  KeepContextChoices(dialog);
  ToggleLayoutBit(ChooserKind());
  platform::ReopenInOtherLayout(dialog);
}

// The keys work only in context 144, where these boxes are visible. They change the box alone; the
// value is stored when the dialog is accepted or skipped.
void ToggleRoomKey(WindowHandle dialog, int id) {
  if (ElementChooser().context == kContextRoomChoice) services::SetItemChecked(dialog, id, !services::IsItemChecked(dialog, id));
}

std::intptr_t OnCommandChooser(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kList: OnListCommand(dialog, m.notifyCode); break;
    case kGoTo:
      if (m.notifyCode == platform::notify::kEditChange) {
        bool ok = false;
        const int n = platform::ItemInt(dialog, kGoTo, &ok);
        // While the field is empty or holds no number, ok is false and the selection stays, so the
        // user can clear it and type another. Positions count from 1, rows from 0.
        if (ok) SelectRow(dialog, n - 1);
      }
      break;
    case 1: AcceptChooser(dialog); break;
    case 2: platform::EndDialog(dialog, kChooseCancelled); break;
    case kSearchKey: SelectListItemByKey(dialog, kList, ChooserKind(), false); break;  // the search button too
    case kChooserSort: ResortChooser(dialog); break;
    case kLayout: SwitchChooserLayout(dialog); break;
    case kNotesKey:
      ToggleNotesEditor();
      break;
    case kKeyF7: ToggleRoomKey(dialog, 302); break;
    case kKeyF8: ToggleRoomKey(dialog, 303); break;
    case kKeyF9: ToggleRoomKey(dialog, 304); break;
    case kSkip:
      if (ElementChooser().context == kContextRoomChoice) {
        // A skip keeps the boxes like an accept, but does not remember the window's place.
        KeepContextChoices(dialog);
        platform::EndDialog(dialog, kChooseSkipped);
      }
      break;
    default:
      // Any other command is offered to the list's layout handler. Toggling the names needs the
      // description refreshed for the selected row as well.
      if (ChooserLayoutCommand(dialog, m.commandId) != 0 &&
          m.commandId == kCmdToggleNames) {
        ShowSelection(dialog);
      }
      break;
  }
  return 1;
}

// Serves both layouts of the dialog. It keeps no state of its own but reads OpenChooser() and
// ElementChooser(), which ChooseElement fills beforehand.
std::intptr_t ChooserProcedure(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateChooser(dialog);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) {
        // Windows can ask for the row height before the dialog's creation message, so this may
        // rely only on what ChooseElement has already set, such as the list id.
        MeasureListItem(*m.measureItem, OpenChooser().listId, RoomChoiceRows() ? RoomChoiceExtraWidth() : 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        const int row = m.drawItem->item;
        const int colourState = ChoosableRow(row) ? kColourBySelection : kStyleGreyText;
        if (RoomChoiceRows()) {
          // Rows without a room become -1 and are drawn with 0 hours; the size check below does
          // the same for a room that has no computed hours.
          const int room = row >= 0 && row < ChooserCount() ? ChooserElementAtRow(row) : -1;
          const auto& hours = OpenChooser().roomHours;
          DrawRoomChoiceRow(*m.drawItem, colourState, ListRowWord(OpenChooser().listId),
                            room >= 0 && room < static_cast<int>(hours.size()) ? hours[static_cast<std::size_t>(room)] : 0);
        } else {
          DrawElementItem(*m.drawItem, static_cast<unsigned>(ChooserKind()), colourState, kViewDialogs,
                          ListRowWord(OpenChooser().listId), 0);
        }
      }
      return 1;
    case platform::Msg::Command: return OnCommandChooser(dialog, m);
    default: return 0;
  }
}

// Prepares the marks for the modes 0, 1 and 4. With any other mode it returns at once, and the
// marks that the caller put in choosable stay in force.
void FillChoosable(int markMode, int kind, int options, int block, int keepElement) {
  auto& marks = ElementChooser().choosable;
  if (markMode != kChooseAny && markMode != kChooseAnyButNone && markMode != kChooseNotInBlock) return;
  marks.fill(1);
  if (markMode == kChooseAnyButNone) marks[0] = 0;
  if (markMode != kChooseNotInBlock || (options & kChooseExceptBlockElements) == 0) return;
  const int count = model::ElementCountOfKind(kind);
  // Element 0 is passed over and so stays choosable in this mode. keepElement also stays choosable
  // although the block has it: with 5 and 9 in the block and keepElement 9, only 5 is cleared.
  for (int element = 1; element < std::min(count, kMaxChoosable); ++element) {
    if (element != keepElement && model::BlockHasElement(block, kind, element)) marks[element] = 0;
  }
}

}  // namespace

bool ChooserPreference(ChooserPreferenceBit bit) { return services::pref::AnyBit(bit.offset, bit.mask); }

// One state for the whole program, kept between calls. The context is not reset by ChooseElement,
// so each caller has to set its own before the call.
ElementChooserState& ElementChooser() {
  static ElementChooserState state;
  return state;
}

// Splits the arguments into the shared state, sets the marks, runs the dialog modally and puts
// back the list context and sort state it found. The result is an element number and not a row, so
// it does not depend on the display order used in the dialog.
int ChooseElement(WindowHandle owner, int initialElement, int markMode, int kindAndOptions, int block,
                  int keepElement) {
  auto& s = ElementChooser();
  // The state exists once, so a second chooser opened from within the first would overwrite its
  // kind, marks and rows.
  if (s.busy) return kChooseCancelled;
  s.busy = true;
  // Bits 0-1 are the kind and the rest are options: 5 means groups (1) with the extra row (4).
  s.kind = kindAndOptions & 3;
  s.options = kindAndOptions & ~3;
  FillChoosable(markMode, s.kind, s.options, block, keepElement);
  const DialogListContext previous = ElementLists().context;
  // The room choice has list 132; otherwise kinds 0 to 3 use the lists 14 to 17.
  OpenChooser() = ChooserDialog{s.context == kContextRoomChoice ? kRoomChoiceListId : kFirstChooserListId + s.kind,
                                initialElement, 0, {}};
  ElementLists().context = {OpenChooser().listId, kList, s.kind};
  model::SaveSortState(s.kind);
  int result = services::RunDialogInModalLevel(LayoutBit(s.kind) ? "ElijaDato1" : "ElijaDato", owner, ChooserProcedure);
  // Callers see a dialog that could not be opened as a cancel.
  if (result == platform::kDialogFailed) result = kChooseCancelled;
  model::RestoreSortState(s.kind);
  ElementLists().context = previous;
  s.busy = false;
  return result;
}

// The span is the offset of the last visible row, and lastFirst the greatest first position. With
// span 4 and lastFirst 15 a target of 25 is cut to 19; when the first position is then 15, the
// offset is 4. A negative target scrolls to the top and gives the offset -1.
void ClampScrollWindow(int& firstVisible, int& cursorOffset, int span, int target, int lastFirst) {
  if (target < 0) {
    firstVisible = 0;
    cursorOffset = -1;
    return;
  }
  target = std::min(target, span + lastFirst);
  firstVisible = std::clamp(firstVisible, 0, std::max(lastFirst, 0));
  firstVisible = services::ScrollToShow(firstVisible, span, target);
  cursorOffset = target - firstVisible;
}

}  // namespace ui

// The multiple room (ElijaAulaMul): its maximum of simultaneous classes, the
// ordinary rooms associated with it, how its incompatible hours are checked
// along its chain of larger rooms, and whether smaller rooms may use it.
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/number_edits.h"
#include "editors/room_conditions.h"
#include "editors/string_ids.h"
#include "model/fields/field_texts.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "model/relations/relations_multiple.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Edits one multiple room, kept in EditedRoom while the dialog is open. ChooseMultipleRoom refuses
// unsuitable rooms and marks in the model's mark array which rooms the list may offer; the list,
// the selection and the final store all go by those marks. On acceptance MayStore checks
// everything first, and StoreMaximum then writes the maximum, the associations and the sharing
// bits, part of which go to the whole chain of smaller and larger rooms. Room number 0 means none
// throughout.
constexpr int kRoomLabel = 101;
constexpr int kSelectedCount = 102;
constexpr int kNotForSmaller = 310;
constexpr int kSmallerSum = 311;
constexpr int kLargerSum = 312;
constexpr int kFirstMaximumRadio = 500;
constexpr int kLastMaximumRadio = 503;
constexpr int kPairsRadio = 502;
constexpr NumberEdit kMaximum{301, 302, 0, 255, 3, 0};
constexpr int kMultipleRoomLayout = 129;
constexpr int kMultipleRoomExtraCharacters = 4;
constexpr int kMultipleRoomField = 66;
constexpr int kMaxRoomRecords = 1279;
constexpr int kStrAssociatedWith = 453;
constexpr int kStrOrdinaryHasNoAssociated = 452;
constexpr int kStrEquivalentHalfAssociated = 457;
constexpr int kStrTooManyMultipleRooms = 176;
constexpr int kStrPeriodsWithoutTimes = 4355;
constexpr int kStrNotForSmallerNeedsEachCell = 4420;
constexpr int kStrAssociatedRoom = 4976;
// The sharing value packs two settings: the low two bits hold the radio choice 0 to 3, and this
// bit holds the check box. A value of 6 is choice 2 with the box checked.
constexpr int kNotForSmallerBit = 0x04;

int& EditedRoom() {
  static int room = 0;
  return room;
}

// Filled again with the same values on each call; the static object lets callers keep the
// reference.
const ConditionList& MultipleRoomList() {
  static ConditionList list;
  list = {model::kRooms, kMultipleRoomLayout, kMultipleRoomExtraCharacters, -1, IsMarkedElement};
  return list;
}

bool IncompatibleHoursDefined() { return model::HasPeriodIncompatibilities(-1); }

// Follows the smaller rooms down until there is none, and gives the room itself if it has no
// smaller one. In a chain 3, 5, 8 from small to large, starting at 8 visits 5 and then 3. The step
// limit ends the walk if the links form a ring.
int SmallestRoomOfChain(int room) {
  int smallest = room;
  for (int step = 0, r = model::FindSmallerRoom(room); r > 0 && step < RoomCount(); r = model::FindSmallerRoom(r), ++step) {
    smallest = r;
  }
  return smallest;
}

// The rooms of the edited room's chain from the smallest, each with f(room).
template <typename F>
void ForEachChainRoom(int room, F f) {
  // Goes up by the larger-room links. The step limit stops circular links, and the range test
  // stops at 0 or at a number outside the rooms.
  for (int r = SmallestRoomOfChain(room), step = 0; r > 0 && r < RoomCount() && step < RoomCount(); r = model::GetLargerRoom(r), ++step) {
    f(r);
  }
}

// -1 when the room is in the chain below the edited room, 1 above, 0 not
// in it or the edited room itself.
int ChainSide(int room) {
  if (room == EditedRoom() || room <= 0 || room >= RoomCount()) return 0;
  // The arguments go smaller room first: a nonzero answer here means the edited room is the larger
  // of the two.
  if (model::IsLargerRoomOf(room, EditedRoom()) != 0) return -1;
  if (model::IsLargerRoomOf(EditedRoom(), room) != 0) return 1;
  return 0;
}

// The sum of the maxima of the chain's rooms below (-1) or above (1) it.
std::string ChainSumText(int side) {
  int sum = 0;
  ForEachChainRoom(EditedRoom(), [&sum, side](int r) {
    if (ChainSide(r) == side) sum += model::GetRoomMaxClasses(r);
  });
  return (side < 0 ? "Aulas menores: " : "Aulas mayores: ") + std::to_string(sum);
}

void ShowMultipleRoomCaret(WindowHandle dialog) {
  const WindowHandle list = ConditionListHandle(dialog);
  const int row = platform::ListCaret(list);
  platform::SetItemText(dialog, kCaretNumberLabel, std::to_string(row + 1) + "/" + std::to_string(RoomCount()));
  const int room = ConditionRowElement(MultipleRoomList(), row);
  if (room < 0) return;
  // A row whose room is not marked cannot stay selected. This comes before the selected count is
  // read further down, so the count leaves it out.
  if (!IsMarkedElement(room)) platform::SetListSelected(list, row, false);
  std::string text = DescribedElement(model::kRooms, room);
  const int associated = model::GetAssociatedMultipleRoom(room);
  // A room with its own maximum shows that field; otherwise the multiple room it is associated
  // with is shown, if it has one.
  if (model::GetRoomMaxClasses(room) > 0) {
    char value[64] = {};
    model::FormatFieldValueText(model::kRooms, room, kMultipleRoomField, value, 40, 0);
    text += "\n" + platform::Utf8From1252(value);
  } else if (associated > 0 && associated < RoomCount()) {
    text += "\n" + services::LoadResString(kStrAssociatedRoom) + CodeAndLevel(model::kRooms, associated);
  }
  platform::SetItemText(dialog, kUnderCaretLabel, text);
  platform::SetItemText(dialog, kSelectedCount,
                        services::LoadResString(kStrSelectedCount) + std::to_string(platform::ListSelectedCount(list)));
}

void OnCreateMultipleRoom(WindowHandle dialog) {
  const int room = EditedRoom();
  OpenConditionList(dialog, MultipleRoomList(), model::kRooms, room);
  // The 2 is the bit that sets mark 3 (already associated) apart from mark 1 (may be associated),
  // as MarkAssociationChoice writes them.
  SelectMarkedRows(dialog, MultipleRoomList(), 2);
  SetUpNumberEdit(dialog, kMaximum, model::GetRoomMaxClasses(room));
  const int sharing = model::RoomSharing(model::RoomRecord(room));
  platform::CheckItem(dialog, kNotForSmaller,
                      (sharing & kNotForSmallerBit) != 0 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  std::string label = CodeAndLevel(model::kRooms, room);
  label.resize(11, ' ');
  platform::SetItemText(dialog, kRoomLabel, platform::ItemText(dialog, kRoomLabel) + label);
  const bool multiple = model::GetRoomMaxClasses(room) > 0;
  if (IncompatibleHoursDefined()) {
    // The low sharing bits pick one of the radios 500 to 503. A room that is not yet multiple has
    // no choice of its own to show and starts on 502.
    platform::CheckRadioItem(dialog, kFirstMaximumRadio, kLastMaximumRadio, multiple ? kFirstMaximumRadio + (sharing & 3) : kPairsRadio);
  } else {
    platform::CheckRadioItem(dialog, kFirstMaximumRadio, kLastMaximumRadio, kFirstMaximumRadio);
    // Without incompatible hours the ways of checking them make no difference, so the first one is
    // fixed and the others are disabled; StoreMaximum writes 0 in that case.
    for (int id = kFirstMaximumRadio + 1; id <= kLastMaximumRadio; ++id) platform::EnableItem(dialog, id, false);
  }
  if (multiple) {
    platform::SetItemText(dialog, kSmallerSum, ChainSumText(-1));
    platform::SetItemText(dialog, kLargerSum, ChainSumText(1));
  }
  ShowMultipleRoomCaret(dialog);
}

bool Checked(WindowHandle dialog, int id) { return platform::ItemCheck(dialog, id) == platform::CheckState::Checked; }

// Gives the offset from the first radio, which is the value stored in the low two sharing bits; 0
// also stands for no radio checked.
int ChosenRadio(WindowHandle dialog) {
  for (int id = kFirstMaximumRadio; id <= kLastMaximumRadio; ++id) {
    if (Checked(dialog, id)) return id - kFirstMaximumRadio;
  }
  return 0;
}

void OnRadio(WindowHandle dialog, int id) {
  if (id == kPairsRadio) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (model::PeriodHasTimeRange(p) == 0) {
        services::ShowErrorById(kStrPeriodsWithoutTimes);
        // One period without times is enough for the message, so it appears once however many
        // there are. The radio stays chosen.
        break;
      }
    }
  }
  // The check box goes only with the first radio. Here the radio wins and the box is cleared;
  // OnNotForSmaller keeps the same rule when the box is clicked.
  if (id != kFirstMaximumRadio && Checked(dialog, kNotForSmaller)) {
    platform::CheckItem(dialog, kNotForSmaller, platform::CheckState::Unchecked);
    services::ShowErrorById(kStrNotForSmallerNeedsEachCell);
  }
}

void OnNotForSmaller(WindowHandle dialog) {
  if (Checked(dialog, kNotForSmaller) && IncompatibleHoursDefined() && !Checked(dialog, kFirstMaximumRadio)) {
    platform::CheckItem(dialog, kNotForSmaller, platform::CheckState::Unchecked);
    services::ShowErrorById(kStrNotForSmallerNeedsEachCell);
  }
}

bool RowSelected(WindowHandle dialog, int room) {
  // List rows follow the display order of the rooms, so the room number must be turned into its
  // position first.
  return platform::ListSelected(ConditionListHandle(dialog), model::OrderPositionOf(model::kRooms, room));
}

// Every selected room has its whole ring of equivalent rooms selected.
bool RingsWhole(WindowHandle dialog) {
  for (int room = 1; room < RoomCount(); ++room) {
    if (!RowSelected(dialog, room)) continue;
    // Walks the ring of equivalent rooms until it returns to the starting room. With the ring 4,
    // 7, 9 and only 4 and 7 selected, the walk from 4 passes 7, fails at 9, reports that pair and
    // stops. A room without equivalents passes at once.
    for (int r = model::NextEquivalentRoom(room), step = 0; r > 0 && r < RoomCount() && r != room && step < RoomCount();
         r = model::NextEquivalentRoom(r), ++step) {
      if (RowSelected(dialog, r)) continue;
      services::ShowErrorByIdWithText(kStrEquivalentHalfAssociated,
                                      CodeAndLevel(model::kRooms, room) + "-" + CodeAndLevel(model::kRooms, r), '\n');
      return false;
    }
  }
  return true;
}

// The checks of Aceptar; false keeps the dialog open with nothing stored.
bool MayStore(WindowHandle dialog, int maximum) {
  // Rings matter only for a multiple room, because a maximum of 0 removes the associations anyway;
  // the question below warns about that when rows are selected.
  if (maximum > 0 && !RingsWhole(dialog)) return false;
  if (maximum == 0 && platform::ListSelectedCount(ConditionListHandle(dialog)) > 0 &&
      services::AskContinueById(kStrOrdinaryHasNoAssociated, '\n') != platform::kAnswerYes) {
    return false;
  }
  const int old = model::GetRoomMaxClasses(EditedRoom());
  if (maximum != old) {
    int flags = ~0;  // counted silently: the messages belong to the check after the store
    // The count already includes the old maximum, so only the difference is added. With a count of
    // 1270 and a maximum going from 5 to 14 the result is 1279 and passes; 15 gives 1280 and is
    // refused.
    if (model::CheckMultipleRooms(&flags) + maximum - old > kMaxRoomRecords) {
      services::ShowErrorById(kStrTooManyMultipleRooms);
      return false;
    }
  }
  return true;
}

void StoreMaximum(WindowHandle dialog, int maximum) {
  const int room = EditedRoom();
  if (maximum != model::GetRoomMaxClasses(room)) {
    model::SetRoomMultiple(model::RoomRecord(room), maximum);
    MarkModified();
  }
  for (int r = 0; r < RoomCount(); ++r) {
    // Unmarked rooms, such as those of another multiple room, are skipped, so their association is
    // not overwritten.
    if (!IsMarkedElement(r)) continue;
    // A marked room that is not selected gets 0, which releases it; a maximum of 0 releases all
    // the rooms of this one.
    const int associated = maximum > 0 && RowSelected(dialog, r) ? room : 0;
    if (associated == model::GetAssociatedMultipleRoom(r)) continue;
    model::RoomRecord(r)[147] = static_cast<std::uint8_t>(associated);
    MarkModified();
  }
  const int kindOfCheck = IncompatibleHoursDefined() ? ChosenRadio(dialog) : 0;
  // The way of checking is shared by the chain, so it is written to each of its rooms, the edited
  // one included. Their check box bit is kept: a value of 5 with choice 2 becomes (5 & ~3) | 2 =
  // 6.
  ForEachChainRoom(room, [kindOfCheck](int r) {
    const model::Record record = model::RoomRecord(r);
    model::SetRoomSharing(record, (model::RoomSharing(record) & ~3) | kindOfCheck);
  });
  const model::Record record = model::RoomRecord(room);
  // The check box bit, unlike the choice above, belongs to the edited room alone. The sharing
  // value is read again here because the loop has just changed its low bits.
  model::SetRoomSharing(record,
                        (model::RoomSharing(record) & ~kNotForSmallerBit) | (Checked(dialog, kNotForSmaller) ? kNotForSmallerBit : 0));
}

void AcceptMultipleRoom(WindowHandle dialog, int command) {
  const int maximum = TypedNumber(dialog, kMaximum);
  // A refusal returns without ending the dialog, so the user can correct the input.
  if (!MayStore(dialog, maximum)) return;
  StoreMaximum(dialog, maximum);
  ui::EndChoice(dialog, command, 1);
}

void DrawMultipleRoomRow(const platform::DrawItemInfo& item) {
  DrawConditionRow(item, MultipleRoomList());
  const int room = ConditionRowElement(MultipleRoomList(), item.item);
  if (room < 0 || model::GetRoomMaxClasses(room) > 0) return;
  const int side = ChainSide(model::GetAssociatedMultipleRoom(room));
  const int associated = model::GetAssociatedMultipleRoom(room);
  // A room associated with a smaller room of the chain gets "m" and with a larger one "M". Rooms
  // of this room, of none or of a room outside the chain get no letter.
  const char* letter = associated == EditedRoom() || side == 0 ? "" : side < 0 ? "m" : "M";
  if (*letter == '\0') return;
  item.canvas->SetBackMode(platform::BackMode::Transparent);
  // The letter goes into the extra characters reserved on the right of the row: with a character
  // width of 8 it starts 24 pixels from the edge. It is drawn transparently so the row's
  // background stays.
  item.canvas->TextOut(item.rect.right - (kMultipleRoomExtraCharacters - 1) * ui::ElementLists().charWidth, item.rect.top, letter);
}

std::intptr_t MultipleRoomProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateMultipleRoom(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureConditionRow(*m.measureItem, MultipleRoomList());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawMultipleRoomRow(*m.drawItem);
      return 1;
    case platform::Msg::ControlColour: return PaintNumberEdit(dialog, kMaximum, m.controlColour);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          // Disallowed selections are dealt with first, so the caret texts and the selected count
          // below show the resulting selection.
          if (m.notifyCode == platform::notify::kListSelChange) KeepAllowedSelection(dialog, MultipleRoomList());
          ShowMultipleRoomCaret(dialog);
          return 1;
        case 301:
          if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, kMaximum);
          return 1;
        case kNotForSmaller: OnNotForSmaller(dialog); return 1;
        case 1:
        case kAcceptButton: AcceptMultipleRoom(dialog, m.commandId); return 1;
        case 2: ui::EndChoice(dialog, m.commandId, -2); return 1;
        default:
          if (m.commandId >= kFirstMaximumRadio && m.commandId <= kLastMaximumRadio) {
            OnRadio(dialog, m.commandId);
            return 1;
          }
          // Commands that are neither this dialog's own nor one of the radios go to the common
          // handling of condition lists.
          ConditionListCommand(dialog, m, MultipleRoomList());
          return 1;
      }
    default: return 0;
  }
}

// Ordinary rooms without a multiple room may be associated (1); those of
// this room are (3).
void MarkAssociationChoice(int room) {
  std::uint8_t* marks = model::ElementMarkArray();
  // The mark array is shared in the model, so marks left by other uses are cleared first. Room 0,
  // rooms with their own maximum, rooms of another multiple room and the edited room while
  // unassociated all stay at 0 and cannot be chosen.
  for (int r = 0; r < RoomCount(); ++r) marks[r] = 0;
  for (int r = 1; r < RoomCount(); ++r) {
    if (model::GetRoomMaxClasses(r) != 0) continue;
    const int associated = model::GetAssociatedMultipleRoom(r);
    if (associated == room) marks[r] = 3;
    if (associated == 0 && r != room) marks[r] = 1;
  }
}

}  // namespace

// Gives 1 after acceptance and -2 when the room is refused, the dialog is cancelled or it cannot
// be opened. A room with equivalent rooms, with a nonzero field 61 or itself associated with a
// multiple room is refused before any marks change.
int ChooseMultipleRoom(WindowHandle owner, int room) {
  const model::Record r = model::RoomRecord(room);
  const int next = model::RoomEquivalentNext(r);
  if ((next > 0 && next < RoomCount()) || model::RoomField61(r) != 0) {
    services::ShowNoticeById(kStrNotEquivalentSeparatedMultiple);
    return -2;
  }
  const int associated = model::GetAssociatedMultipleRoom(room);
  if (associated >= 1) {
    services::ShowErrorText(services::LoadResString(kStrAssociatedWith) + DescribedElement(model::kRooms, associated));
    return -2;
  }
  // The marks and EditedRoom must both be set before the dialog runs, since its create handler
  // fills and selects the list from them.
  MarkAssociationChoice(room);
  EditedRoom() = room;
  int result = services::RunDialogWithHelp("ElijaAulaMul", owner, MultipleRoomProcedure, 31129);
  if (result == platform::kDialogFailed) result = -2;
  if (result > 0) {
    WarnEquivalentAndSeparated(room);
    // Cleared flags let the check give its notices afresh for the values just stored, whereas
    // MayStore counts with all flags set to stay silent.
    Editors().consistencyFlags = 0;
    model::CheckMultipleRoom(room, &Editors().consistencyFlags);
  }
  // Runs after a cancelled dialog too, not only after a store.
  RefreshElementTotals();
  return result;
}

}  // namespace editors
